/*
 * Runs the login screen. Choosing the church and then the branch connects to the database, checks
 * that this version is admitted, finds or registers the workstation and enables the name and
 * password fields. Panel5Click() reads the user row with its lockout, maintenance and session
 * columns in one query. It refuses wrong, locked or already active names, begins the session, may
 * run the day's maintenance and creates scratch tables before showing the main window.
 * TimerIndikator repaints the two lamps; TimerReconnect and TimerTimeOut run their database work
 * through timerWork(). Closing the screen stops all timers and emits programEnd().
 */
#include "session/login.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/credentials.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/lockout.h"
#include "core/scratch.h"
#include "core/settings.h"
#include "core/userrow.h"
#include "session/clicklabel.h"
#include "session/kavero.h"
#include "session/maintenance.h"
#include "session/pictures.h"
#include "session/usersession.h"
#include "ui/msg.h"

// Looked up in the versi table at each connection; a version that is not listed there cannot log
// in.
const char *const TFLogin::kVersion = "1.5.22";

// A static, assignable function: LinkClick() hands each accepted address to whatever is stored
// here, by default QDesktopServices.
std::function<void(const QUrl &)> TFLogin::urlOpener = [](const QUrl &url) {
    QDesktopServices::openUrl(url);
};

namespace {

// The one church and the one branch the combo boxes offer. ComboBox2Change() applies the settings
// profile only when index 0 is chosen in both.
const char *const kChurch = "Lumenara Lomi";
const char *const kBranch = "Gereja Induk";

QLabel *label(const QString &text, const char *name, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

TFLogin::TFLogin(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName(QStringLiteral("FLogin"));
    setWindowTitle(QStringLiteral("Sistem Informasi Gereja - TIRONA"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setSizeGripEnabled(false);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Product band.
    auto *brand = new QFrame(this);
    brand->setObjectName(QStringLiteral("LoginBrand"));
    auto *brandLay = new QHBoxLayout(brand);
    brandLay->setContentsMargins(28, 18, 28, 18);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(label(QStringLiteral("TIRONA"), "BrandTitle", brand));
    titles->addWidget(label(QStringLiteral("sistem informasi manajemen lumenara"), "BrandSubtitle", brand));
    brandLay->addLayout(titles);
    brandLay->addStretch(1);
    auto *version = new QHBoxLayout;
    version->setSpacing(0);
    version->addWidget(label(QString::fromLatin1(kVersion), "LabelVersion", brand));
    version->addWidget(label(QStringLiteral("-Version"), "LabelVersionCaption", brand));
    brandLay->addLayout(version);
    brandLay->setAlignment(version, Qt::AlignBottom);
    root->addWidget(brand);

    // Input panel and connection state side by side.
    auto *body = new QHBoxLayout;
    body->setContentsMargins(24, 20, 24, 16);
    body->setSpacing(24);

    auto *form = new QFrame(this);
    form->setObjectName(QStringLiteral("LoginPanel"));
    auto *formLay = new QVBoxLayout(form);
    formLay->setContentsMargins(0, 0, 0, 0);
    formLay->setSpacing(0);
    formLay->addWidget(label(QStringLiteral("Log On"), "LoginHeader", form));
    auto *grid = new QGridLayout;
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    ComboBox1 = new QComboBox(form);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItem(QString::fromUtf8(kChurch));
    // Nothing is preselected; only a user's choice raises activated and so ComboBox1Change().
    ComboBox1->setCurrentIndex(-1);
    ComboBox2 = new QComboBox(form);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Edit1 = new QLineEdit(form);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(form);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    grid->addWidget(label(QStringLiteral("GEREJA"), "LabelGerejaCaption", form), 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(ComboBox2, 1, 1);
    grid->addWidget(label(QStringLiteral("Username"), "LabelUsername", form), 2, 0);
    grid->addWidget(Edit1, 2, 1);
    grid->addWidget(label(QStringLiteral("Password"), "LabelPassword", form), 3, 0);
    grid->addWidget(Edit2, 3, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    Panel5 = new QPushButton(QStringLiteral("LOGIN"), form);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel6 = new QPushButton(QStringLiteral("CLOSE"), form);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    // With autoDefault off, Enter in a field presses neither button. Enter in the password field
    // reaches Panel5Click() through returnPressed instead.
    for (QPushButton *b : {Panel5, Panel6}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
        b->setCursor(Qt::PointingHandCursor);
    }
    buttons->addStretch(1);
    buttons->addWidget(Panel5);
    buttons->addWidget(Panel6);
    grid->addLayout(buttons, 4, 0, 1, 2);
    Gauge1 = new QProgressBar(form);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setTextVisible(false);
    Gauge1->setFixedHeight(10);
    grid->addWidget(Gauge1, 5, 0, 1, 2);
    formLay->addLayout(grid);
    formLay->addStretch(1);
    body->addWidget(form, 3);

    auto *state = new QFrame(this);
    state->setObjectName(QStringLiteral("LoginState"));
    auto *stateLay = new QVBoxLayout(state);
    stateLay->setContentsMargins(16, 14, 16, 14);
    stateLay->setSpacing(6);
    auto *indicators = new QGridLayout;
    indicators->setHorizontalSpacing(8);
    ImageNetwork = label(QString(), "ImageNetwork", state);
    ImageDatabase = label(QString(), "ImageDatabase", state);
    Label7 = label(QStringLiteral("NETWORK"), "Label7", state);
    Label8 = label(QStringLiteral("DATABASE"), "Label8", state);
    indicators->addWidget(ImageNetwork, 0, 0);
    indicators->addWidget(Label7, 0, 1);
    indicators->addWidget(ImageDatabase, 1, 0);
    indicators->addWidget(Label8, 1, 1);
    indicators->setColumnStretch(1, 1);
    stateLay->addLayout(indicators);
    auto *rule = new QFrame(state);
    rule->setObjectName(QStringLiteral("LoginRule"));
    rule->setFrameShape(QFrame::HLine);
    stateLay->addWidget(rule);
    Label6 = label(QStringLiteral("GEREJA : "), "Label6", state);
    Label6->setTextFormat(Qt::PlainText);  // shows the church's stored name
    Label6->setWordWrap(true);
    Label9 = label(QStringLiteral("Location :"), "Label9", state);
    stateLay->addWidget(Label6);
    stateLay->addWidget(Label9);
    auto *device = new QHBoxLayout;
    device->setSpacing(4);
    device->addWidget(label(QStringLiteral("Device ID :"), "LabelDeviceCaption", state));
    Label10 = label(QString(), "Label10", state);
    device->addWidget(Label10);
    device->addStretch(1);
    stateLay->addLayout(device);
    stateLay->addStretch(1);
    body->addWidget(state, 2);
    root->addLayout(body, 1);

    // Links.
    auto *links = new QFrame(this);
    links->setObjectName(QStringLiteral("LoginLinks"));
    auto *linksLay = new QHBoxLayout(links);
    linksLay->setContentsMargins(24, 8, 24, 8);
    linksLay->setSpacing(14);
    linksLay->addWidget(label(QStringLiteral("Additional Link :"), "LabelLinks", links));
    LabelWebsite = new TClickLabel(QStringLiteral("Website"), links);
    LabelWebsite->setObjectName(QStringLiteral("LabelWebsite"));
    LabelWargaJemaat = new TClickLabel(QStringLiteral("Warga Jemaat"), links);
    LabelWargaJemaat->setObjectName(QStringLiteral("LabelWargaJemaat"));
    LabelMPUK = new TClickLabel(QStringLiteral("MPUK"), links);
    LabelMPUK->setObjectName(QStringLiteral("LabelMPUK"));
    for (QLabel *l : {static_cast<QLabel *>(LabelWebsite), static_cast<QLabel *>(LabelWargaJemaat),
                      static_cast<QLabel *>(LabelMPUK)}) {
        l->setProperty("link", true);
        linksLay->addWidget(l);
    }
    linksLay->addStretch(1);
    root->addWidget(links);

    setMinimumSize(640, 400);
    resize(720, 440);

    TimerIndikator = new QTimer(this);
    TimerIndikator->setObjectName(QStringLiteral("TimerIndikator"));
    // Ticks every 10 ms; setIndicator() returns early while a lamp's state is unchanged.
    TimerIndikator->setInterval(10);
    TimerReconnect = new QTimer(this);
    TimerReconnect->setObjectName(QStringLiteral("TimerReconnect"));
    TimerReconnect->setInterval(10 * 1000);
    TimerTimeOut = new QTimer(this);
    TimerTimeOut->setObjectName(QStringLiteral("TimerTimeOut"));
    TimerTimeOut->setInterval(55 * 1000);

    // activated fires only on a user's choice, never on the setCurrentIndex() calls below.
    on(ComboBox1, &QComboBox::activated, [this] { ComboBox1Change(); });
    on(ComboBox2, &QComboBox::activated, [this] { ComboBox2Change(); });
    on(Panel5, &QPushButton::clicked, [this] { Panel5Click(); });
    on(Edit2, &QLineEdit::returnPressed, [this] { Panel5Click(); });
    // Enter in the user name moves to the password field; Enter there logs in.
    connect(Edit1, &QLineEdit::returnPressed, Edit2, qOverload<>(&QWidget::setFocus));
    connect(Panel6, &QPushButton::clicked, this, [this] { Panel6Click(); });
    on(LabelWebsite, &TClickLabel::clicked, [this] { LinkClick(QStringLiteral("website")); });
    on(LabelWargaJemaat, &TClickLabel::clicked, [this] { LinkClick(QStringLiteral("warga_jemaat")); });
    on(LabelMPUK, &TClickLabel::clicked, [this] { LinkClick(QStringLiteral("mpuk")); });
    connect(TimerIndikator, &QTimer::timeout, this, [this] { TimerIndikatorTimer(); });
    // Both database timers go through timerWork(), whose timerBusy_ flag is shared, so a reconnect
    // and a keep-alive tick never run inside each other.
    connect(TimerReconnect, &QTimer::timeout, this, [this] { timerWork([this] { TimerReconnectTimer(); }); });
    connect(TimerTimeOut, &QTimer::timeout, this, [this] { timerWork([this] { TimerTimeOutTimer(); }); });

    // Until a branch is chosen, the branch box and gauge stay hidden, the user fields stay
    // disabled and both lamps show off.
    ComboBox2->hide();
    Gauge1->hide();
    userFields(false);
    setIndicator(Label7, ImageNetwork, 0, false);
    setIndicator(Label8, ImageDatabase, 1, false);
}

// The fields are cleared on every call, so enabling or disabling them never leaves earlier text
// behind.
void TFLogin::userFields(bool enabled) {
    Edit1->clear();
    Edit2->clear();
    Edit1->setEnabled(enabled);
    Edit2->setEnabled(enabled);
}

// which picks the picture: 0 for network, any other value for database.
void TFLogin::setIndicator(QLabel *caption, QLabel *picture, int which, bool on) {
    const QString state = on ? QStringLiteral("on") : QStringLiteral("off");
    // The dynamic property "indicator" holds the lamp's last state. An unchanged state returns
    // before the repolish and picture load, so most 10 ms ticks cost only the comparison.
    if (caption->property("indicator").toString() == state) return;
    caption->setProperty("indicator", state);
    caption->style()->unpolish(caption);
    caption->style()->polish(caption);
    picture->setPixmap(
        Pictures::indicator(which == 0 ? Pictures::Indicator::Network : Pictures::Indicator::Database, on));
}

// Returns the screen to its state before a branch is chosen; it also serves when the version is
// refused. TimerReconnect keeps running and the connection is left as it is.
void TFLogin::FormActivate() {
    Gauge1->hide();
    userFields(false);
    TimerIndikator->stop();
    TimerTimeOut->stop();
    ComboBox2->hide();
    Label10->clear();
    Label6->setText(QStringLiteral("GEREJA : "));
    Label7->setText(QStringLiteral("NETWORK"));
    Label8->setText(QStringLiteral("DATABASE"));
    setIndicator(Label7, ImageNetwork, 0, false);
    setIndicator(Label8, ImageDatabase, 1, false);
    Label9->setText(QStringLiteral("Location :"));
}

// Any choice resets the screen. Only index 0 fills and shows the branch box, with no branch
// preselected, so a second choice is needed to connect.
void TFLogin::ComboBox1Change() {
    FormActivate();
    if (ComboBox1->currentIndex() == 0) {
        ComboBox2->clear();
        ComboBox2->addItem(QString::fromUtf8(kBranch));
        ComboBox2->setCurrentIndex(-1);
        ComboBox2->show();
    }
}

// Any existing connection is closed first, so the connection below starts afresh.
void TFLogin::ComboBox2Change() {
    Gauge1->hide();
    TConnection &conn = DM->ZConnection1;
    if (conn.connected()) conn.disconnect();
    if (ComboBox1->currentIndex() == 0 && ComboBox2->currentIndex() == 0) {
        try {
            // Loads the connection profile from the settings file. A SettingsError leaves the
            // fields disabled and shows its message.
            DM->applyProfileFromSettings();
        } catch (const SettingsError &e) {
            // Without a usable settings file there is nothing to connect to.
            userFields(false);
            Msg::error(e.message());
            return;
        }
        Label9->setText(QStringLiteral("Location : Cloud DB"));
    }
    // A failed connection shows through the version query below; its own
    // message names the cause better than the query's.
    std::optional<DbError> connectError;
    // A connection error is held rather than thrown, because the version query runs regardless.
    try {
        conn.connect();
    } catch (const DbError &e) {
        connectError = e;
    }

    // One read: whether this version is admitted, this workstation's number
    // once it is registered, and the church's name.
    if (DM->workstationKey.isEmpty()) DM->workstationKey = TDM::defaultWorkstationKey();
    try {
        DM->Q1.clear();
        // Each column is a scalar subquery, so the select returns exactly one row. ve counts
        // matching versions, ws is null for an unregistered workstation and nama_gereja is null
        // without a church row.
        DM->Q1.add(QStringLiteral("select (select count(*) from versi where versi=:ve) as ve,"));
        DM->Q1.add(QStringLiteral("(select id from workstation where mkey=:mk) as ws,"));
        DM->Q1.add(QStringLiteral("(select nama_gereja from gereja limit 1) as nama_gereja"));
        DM->Q1.param(QStringLiteral("ve")).setText(QString::fromLatin1(kVersion));
        DM->Q1.param(QStringLiteral("mk")).setText(DM->workstationKey);
        DM->Q1.open();
    } catch (const DbError &e) {
        // The held connection error is rethrown only when the query failed and the connection is
        // still down. A query error on a live connection is rethrown as it came.
        if (connectError && !conn.connected()) throw *connectError;
        throw;
    }
    // A count of 0 refuses the version, resets the screen and leaves the fields disabled.
    if (DM->Q1.field(QStringLiteral("ve")).asInteger() == 0) {
        Msg::error(QStringLiteral("Maaf...Versi TIRONA masih belum yang ter-update"));
        FormActivate();
        return;
    }

    const Field ws = DM->Q1.field(QStringLiteral("ws"));
    const QString church = DM->Q1.field(QStringLiteral("nama_gereja")).asString();
    // A null ws registers this workstation through DM; otherwise the stored id becomes
    // DM->workstation.
    if (ws.isNull())
        DM->registerWorkstation();
    else
        DM->workstation = int(ws.asInteger());
    Label10->setText(QString::number(DM->workstation));
    Label6->setText(QStringLiteral("GEREJA : TORV ") + church);

    // The timers start only after a successful read; an early return skips them.
    TimerReconnect->start();
    TimerIndikator->start();
    TimerTimeOut->start();

    userFields(true);
    Edit1->setFocus();
}

// Reads the church table again and shows its first row's name.
void TFLogin::showChurch() {
    DM->Q8.clear();
    DM->Q8.add(QStringLiteral("select nama_gereja from gereja"));
    DM->Q8.open();
    DM->Q8.first();
    Label6->setText(QStringLiteral("GEREJA : TORV ") +
                    DM->Q8.field(QStringLiteral("nama_gereja")).asString());
}

// After a refusal the fields are cleared for a new try and the lamp and keep-alive timers are
// restarted. The church name is then read afresh.
void TFLogin::resetAfterRefusal() {
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
    TimerIndikator->start();
    TimerTimeOut->start();
    showChurch();
}

// A connection exists only after a branch has been chosen and connected, so its absence is
// reported as a missing choice.
void TFLogin::Panel5Click() {
    if (!DM->ZConnection1.connected()) {
        Msg::error(QStringLiteral("Maaf...Anda belum memilih Nama atau Tipe Gereja"));
        return;
    }
    const QString typedUser = Edit1->text();
    const QString typedPassword = Edit2->text();
    try {
        // Guessing: after a few wrong passwords for a name (known or not) the
        // name is locked for some minutes; the check runs all the same, so a
        // locked answer takes as long as any other.
        const bool found = findUser(typedUser);
        // The read answers for a name that is not there too: its further
        // columns are on the first row either way.
        TQuery &row = DM->Q1;
        // When the name was not found, row.first() runs before each read, so the further columns
        // come from the one row the query returns.
        const auto extra = [&row, found](const char *name) {
            if (!found) row.first();
            return row.field(QString::fromLatin1(name)).asInteger();
        };
        // A locked name is refused whatever its password. The password is still compared, and the
        // failure is not counted again.
        const int failures = int(extra("gagal"));
        const bool lockedOut = Lockout::locked(failures);
        const bool doneToday = extra("done_today") > 0;
        const bool heldElsewhere = extra("held_elsewhere") > 0;
        // An unknown name is checked against no stored value: the check takes
        // as long as for a known one.
        const QString stored = found ? row.field(QStringLiteral("pswd")).asString() : QString();
        // The flag must equal "Y" exactly; an unknown name is never active.
        const bool active = found && row.field(QStringLiteral("active")).asString() == QLatin1String("Y");
        const bool right = Credentials::matches(stored, typedPassword);
        // Only a wrong password on an unlocked name adds a failure, whether or not the name
        // exists. Both refusals end in resetAfterRefusal().
        if (lockedOut || !right) {
            if (!lockedOut) Lockout::failed(*DM, Lockout::kLogin, typedUser);
            Msg::error(lockedOut ? Lockout::message() : QStringLiteral("Maaf...Username atau Password anda salah!"));
            resetAfterRefusal();
            return;
        }
        // The flag counts only while the session that set it still lives on
        // another workstation: a session of this workstation ended with the
        // program, and one without keep-alive for minutes ended unseen.
        if (active && heldElsewhere) {
            Msg::error(QStringLiteral("User ini sedang aktif!"));
            resetAfterRefusal();
            return;
        }

        // The flag, the session row and the end of the failed tries' count in
        // one statement.
        DM->userName = typedUser;
        UserSession::begin(*DM);

        // A password kept from before hashing (or hashed with weaker settings)
        // is stored as a fresh hash now that it has been typed correctly.
        if (Credentials::needsRehash(stored)) {
            // The new hash is made from the password just typed, which was found to match.
            DM->Q1.clear();
            DM->Q1.add(QStringLiteral("update user set pswd=:ps"));
            DM->Q1.add(QStringLiteral("where username=:un"));
            DM->Q1.param(QStringLiteral("ps")).setText(Credentials::hash(typedPassword));
            DM->Q1.param(QStringLiteral("un")).setText(typedUser);
            DM->Q1.execute();
        }

        // Short-circuit order: claimTodaysRun() runs only when the read showed no row for today,
        // and only the workstation whose insert succeeds runs the maintenance, with Gauge1 as its
        // bar.
        if (!doneToday && claimTodaysRun()) {
            Msg::info(QStringLiteral("Klik OK untuk proses Update PELKAT"));
            Maintenance::run(*DM, Gauge1);
        }

        // A failed scratch-table creation is reported, but the login goes on.
        if (!Scratch::create(*DM)) Msg::error(QStringLiteral("Maaf...Temp Table failed to be created"));
    } catch (const DbError &) {
        // Any database error from the read through the maintenance ends the attempt with this
        // message. The typed name and password stay in their fields.
        Msg::error(QStringLiteral("Network atau Database tidak Connect!"));
        return;
    }

    if (Main) Main->showModal();
    TimerTimeOut->stop();
}

// The user's row on Q1 (the name compared exactly as typed), read together
// with whether today's maintenance has been started (`done_today`), the
// name's failed tries (`gagal`) and whether a living session of the name is
// on another workstation (`held_elsewhere`): one round trip.
bool TFLogin::findUser(const QString &typedUser) {
    // The extra columns are appended to the user select. The binder fills their parameters:
    // today's date for done_today, and the typed name for both the failure count and the session
    // columns, whether or not a row for it exists.
    return UserRow::find(DM->Q1, typedUser,
                         QStringLiteral("(select count(*) from check_update_pelkat where tgl=:tg) as done_today,") +
                             Lockout::failuresColumn() + QStringLiteral(" as gagal,") + UserSession::loginColumns(),
                         [this, &typedUser](TQuery &q) {
                             q.param(QStringLiteral("tg")).setDate(Clock::today());
                             Lockout::bindFailures(q, Lockout::kLogin, typedUser);
                             UserSession::bindLoginColumns(*DM, q, typedUser);
                         });
}

bool TFLogin::claimTodaysRun() {
    // The day's row is unique: when two workstations log in at the same
    // moment, one insert stores it and the other meets a duplicate key and
    // leaves the maintenance to the first.
    DM->Q7.clear();
    DM->Q7.add(QStringLiteral("insert into check_update_pelkat(tgl)values(:tg)"));
    DM->Q7.param(QStringLiteral("tg")).setDate(Clock::today());
    try {
        DM->Q7.execute();
    } catch (const DbError &e) {
        // A duplicate means another workstation holds today's run.
        if (e.isDuplicateKey()) return false;
        // On a cluster the same meeting surfaces as a deadlock: the row of
        // the other workstation is there then.
        if (e.code() != 1213) throw;
        // For the one other code accepted, the day's row is looked up. If it is present, another
        // workstation holds the run; if it is absent, the original error is rethrown. Any other
        // error propagates to Panel5Click().
        DM->Q5.clear();
        DM->Q5.add(QStringLiteral("select * from check_update_pelkat"));
        DM->Q5.add(QStringLiteral("where tgl=:tg"));
        DM->Q5.param(QStringLiteral("tg")).setDate(Clock::today());
        DM->Q5.open();
        if (DM->Q5.recordCount() == 0) throw;
        return false;
    }
    return true;
}

// Called by the main window's logout; the two timers that the session stopped run again.
void TFLogin::afterLogout() {
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
    TimerTimeOut->start();
    TimerReconnect->start();  // stopped while the main window was open
}

void TFLogin::Panel6Click() {
    close();
}

// Escape and the dialog's reject go through close(), so they end the program the same way as
// CLOSE.
void TFLogin::reject() {
    close();
}

// The close is always accepted: the timers stop and programEnd() is emitted.
void TFLogin::closeEvent(QCloseEvent *e) {
    TimerIndikator->stop();
    TimerReconnect->stop();
    TimerTimeOut->stop();
    e->accept();
    emit programEnd();
}

// The address is read from the [links] section under key. fromUserInput() reads an address without
// a scheme as http, so it passes; a file path or any other scheme raises SettingsError.
void TFLogin::LinkClick(const QString &key) {
    const Settings s = Settings::load();
    const QString text = s.required(QStringLiteral("links"), key).trimmed();
    const QUrl url = QUrl::fromUserInput(text);
    // Only web pages: the address is handed to the desktop, which would also
    // start programs for other kinds of address.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        throw SettingsError(
            QStringLiteral("Pengaturan \"%1\" di bagian [links] pada file \"%2\" bukan alamat web "
                           "(http:// atau https://).")
                .arg(key, s.file()));
    urlOpener(url);
}

// Counts a non-loopback interface whose hardware address is not all zeros. "00:00:00:00:00:00"
// strips to empty and is skipped, while "0A:1B:..." strips to "A1B..." and counts.
bool TFLogin::networkPresent() {
    const auto all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : all) {
        if (i.flags().testFlag(QNetworkInterface::IsLoopBack) || i.type() == QNetworkInterface::Loopback)
            continue;
        const QString mac = i.hardwareAddress();
        if (mac.isEmpty()) continue;
        if (QString(mac).remove(QLatin1Char(':')).remove(QLatin1Char('0')).isEmpty()) continue;
        return true;
    }
    return false;
}

// The database lamp follows connected() alone; no query is run.
void TFLogin::TimerIndikatorTimer() {
    setIndicator(Label7, ImageNetwork, 0, networkPresent());
    setIndicator(Label8, ImageDatabase, 1, DM->ZConnection1.connected());
}

// Every 10 s while running; the main window stops it for the length of a session.
void TFLogin::TimerReconnectTimer() {
    DM->ZConnection1.reconnect();
}

// Opened only to keep the connection in use; the result is not read.
void TFLogin::TimerTimeOutTimer() {
    DM->QTimeOut.clear();
    DM->QTimeOut.add(QStringLiteral("select tou from timeout_"));
    DM->QTimeOut.open();
}

// A tick that arrives while either timed job is still inside guarded() is dropped, not queued.
void TFLogin::timerWork(const std::function<void()> &work) {
    if (timerBusy_) return;
    timerBusy_ = true;
    guarded(work);
    timerBusy_ = false;
}
