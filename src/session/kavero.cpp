/*
 * Builds the main window from the shared menu tree and toolbar list and routes each menu entry
 * with a command, each toolbar button and the user-name click to a command. A menu choice goes
 * through chosen() and a button or click through perform(); both judge the command's Entry with
 * checks(), then run() calls the function stored by plug() or shows kNotBuilt. buildMenu() fills
 * entries_ once, in the constructor. menuAllowed_ holds each checked top menu's latest verdict.
 * FormActivate() opens a session and starts the keep-alive. FormClose(), reached through done() or
 * closeEvent(), ends the session once.
 */
#include "session/kavero.h"

#include <QProgressBar>

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dberror.h"
#include "core/dm.h"
#include "core/scratch.h"
#include "session/access.h"
#include "session/clicklabel.h"
#include "session/dashboard.h"
#include "session/login.h"
#include "session/pictures.h"
#include "session/usersession.h"
#include "ui/msg.h"

namespace {

// The object name lets style sheets and lookups by name find the label.
QLabel *label(const QString &text, const char *name, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// "Setup Tiap Desember (STD)" -> "MenuSetupTiapDesemberSTD"
QString menuName(const QString &caption) {
    // Keeps letters and digits only, so spaces, "&&" and brackets drop out. A sub-menu passes its
    // top menu's caption joined to its own, e.g. "Setup" under "Tools" gives "MenuToolsSetup".
    QString n;
    for (QChar c : caption)
        if (c.isLetterOrNumber()) n += c;
    return QStringLiteral("Menu") + n;
}

}  // namespace

TFkavero::TFkavero(TDM *dm, TFLogin *login, QWidget *parent) : TScreen(dm, parent), Login(login) {
    setObjectName(QStringLiteral("Fkavero"));
    setWindowTitle(QStringLiteral("Sistem Informasi Gereja - TIRONA"));
    // A frameless dialog, sized to the screen's available area in showEvent().
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setSizeGripEnabled(false);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Drawn inside the window rather than handed to the platform's own menu bar.
    MainMenu1->setNativeMenuBar(false);
    root->setMenuBar(MainMenu1);
    // Each top menu is kept by caption for topMenu() and menuOpening(). A disabled top menu passes
    // blocked as true, so every entry beneath it is recorded as unreachable. Only a top menu with
    // a key of its own gets the check on aboutToShow.
    for (const MenuNode &top : menuTree()) {
        QMenu *m = MainMenu1->addMenu(top.caption);
        m->setObjectName(menuName(top.caption));
        m->menuAction()->setEnabled(!top.disabled);
        topMenus_.insert(top.caption, m);
        buildMenu(m, top.children, top, top.disabled);
        // The node is captured by copy, so the handler holds its own caption and key.
        if (!top.key.isEmpty()) connect(m, &QMenu::aboutToShow, this, [this, top] { menuOpening(top); });
    }

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar1->setMovable(false);
    for (const ToolButtonDef &def : toolbarButtons()) {
        auto *b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(def.name));
        b->setToolTip(QString::fromUtf8(def.hint));
        b->setIcon(Pictures::tool(QString::fromLatin1(def.picture)));
        b->setAutoRaise(true);
        ToolBar1->addWidget(b);
        if (def.groupEnd) ToolBar1->addSeparator();
        // Cmd::None marks the "Refresh Grafik" button, which refreshes the dashboard instead of
        // performing a command. Every other button goes through perform() and so through the same
        // checks as its menu entry.
        const Cmd cmd = def.cmd;
        if (cmd == Cmd::None)
            on(b, &QToolButton::clicked, [this] { SpeedButton13Click(); });
        else
            connect(b, &QToolButton::clicked, this, [this, cmd] { perform(cmd); });
    }
    root->addWidget(ToolBar1);

    auto *header = new QFrame(this);
    header->setObjectName(QStringLiteral("MainHeader"));
    auto *headerLay = new QHBoxLayout(header);
    headerLay->setContentsMargins(24, 12, 24, 12);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(label(QStringLiteral("SISTEM INFORMASI MANAJEMEN LUMENARA"), "LabelJudul", header));
    titles->addWidget(label(QStringLiteral("tirona 1.4.21 -cloud"), "LabelVersi", header));
    headerLay->addLayout(titles);
    headerLay->addStretch(1);
    headerLay->addWidget(label(QStringLiteral("Username :"), "LabelUserCaption", header));
    // Clicking the name performs Cmd::UpdatePassword (connected at the end of the constructor),
    // which perform() runs without any check.
    LabelUser = new TClickLabel(QString(), header);
    LabelUser->setObjectName(QStringLiteral("LabelUser"));
    LabelUser->setTextFormat(Qt::PlainText);
    headerLay->addWidget(LabelUser);
    root->addWidget(header);

    auto *theme = new QFrame(this);
    theme->setObjectName(QStringLiteral("MainTheme"));
    auto *themeLay = new QHBoxLayout(theme);
    themeLay->setContentsMargins(24, 6, 24, 6);
    LabelTema = label(QStringLiteral("Tema Tahunan :"), "LabelTema", theme);
    LabelTemaIsi = label(QString(), "LabelTemaIsi", theme);
    // Stored texts (the theme, its period, the church's name) are shown as
    // they stand, never read as markup.
    LabelTema->setTextFormat(Qt::PlainText);
    LabelTemaIsi->setTextFormat(Qt::PlainText);
    LabelTemaIsi->setWordWrap(true);
    themeLay->addWidget(LabelTema);
    themeLay->addWidget(LabelTemaIsi, 1);
    root->addWidget(theme);

    Dashboard = new TDashboard(dm, this);
    root->addWidget(Dashboard, 1);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setTextVisible(false);
    Gauge1->hide();
    root->addWidget(Gauge1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel1 = label(QString(), "StatusPanel1", StatusBar1);
    StatusPanel1->setTextFormat(Qt::PlainText);
    StatusPanel2 = label(QString(), "StatusPanel2", StatusBar1);
    StatusPanel2->setMinimumWidth(140);
    StatusBar1->addWidget(StatusPanel1, 1);
    // Hidden until a keep-alive tick fails. It is added as a permanent widget before StatusPanel2,
    // so it sits just left of the workstation number.
    LabelKoneksi = label(kConnectionLost, "LabelKoneksi", StatusBar1);
    LabelKoneksi->setStyleSheet(QStringLiteral("color: white; background: #b00020; padding: 0 6px;"));
    LabelKoneksi->hide();
    StatusBar1->addPermanentWidget(LabelKoneksi);
    StatusBar1->addPermanentWidget(StatusPanel2);
    root->addWidget(StatusBar1);

    TimerTimeOut = new QTimer(this);
    TimerTimeOut->setObjectName(QStringLiteral("TimerTimeOut"));
    // 55 s while the connection is sound. keepAliveTick() drops it to 10 s during an outage and
    // restores it afterwards.
    TimerTimeOut->setInterval(55 * 1000);
    connect(TimerTimeOut, &QTimer::timeout, this, [this] { keepAliveTick(); });
    connect(LabelUser, &TClickLabel::clicked, this, [this] { perform(Cmd::UpdatePassword); });
}

// Walks one level of nodes and recurses into sub-menus, with blocked set once any enclosing menu
// is disabled. Every action with a command is connected to chosen(), but entries_ keeps one Entry
// per command. The first reachable entry for a command wins, and a stored unreachable entry is
// replaced by any later one. Each Entry takes its menu key and caption from the top-level node,
// whatever its depth.
void TFkavero::buildMenu(QMenu *menu, const QList<MenuNode> &nodes, const MenuNode &top, bool blocked) {
    for (const MenuNode &n : nodes) {
        if (n.separator) {
            menu->addSeparator();
            continue;
        }
        if (!n.children.isEmpty()) {
            QMenu *sub = menu->addMenu(n.caption);
            sub->setObjectName(menuName(top.caption + n.caption));
            sub->menuAction()->setEnabled(!n.disabled);
            buildMenu(sub, n.children, top, blocked || n.disabled);
            continue;
        }
        QAction *a = menu->addAction(n.caption);
        a->setEnabled(!n.disabled);
        if (n.cmd == Cmd::None) continue;
        const Cmd cmd = n.cmd;
        connect(a, &QAction::triggered, this, [this, cmd] { guarded([this, cmd] { chosen(cmd); }); });
        // Entries under a disabled menu cannot be chosen; the entry that can
        // be chosen describes the command.
        const bool reachable = !n.disabled && !blocked;
        // A command listed in several places keeps the reachable entry, so perform() and action()
        // describe the one that can be chosen.
        auto it = entries_.find(cmd);
        if (it != entries_.end() && !it->disabled) continue;
        Entry e;
        e.key = n.key;
        e.menuKey = top.key;
        e.topMenu = top.caption;
        e.photo = n.photo;
        e.disabled = !reachable;
        e.action = a;
        entries_.insert(cmd, e);
    }
}

void TFkavero::menuOpening(const MenuNode &top) {
    // The verdict stays false until the check has answered, so a check that does not complete
    // leaves the menu refused rather than keeping the previous opening's verdict.
    menuAllowed_[top.caption] = false;
    bool allowed = false;
    guarded([&] { allowed = Access::check(*DM, top.key); });
    // A refusal closes the menu through a queued hide. aboutToShow is emitted before the menu
    // appears, so hiding at once would be undone by the showing that follows.
    menuAllowed_[top.caption] = allowed;
    // A refused menu closes again: none of its entries may be chosen now.
    if (!allowed)
        if (QMenu *m = topMenus_.value(top.caption))
            QMetaObject::invokeMethod(m, &QMenu::hide, Qt::QueuedConnection);
}

// A menu key overrides the entry's own checks: an entry under a checked top menu reads only that
// menu's right, and its own key and photo flag are not consulted. Otherwise an empty key passes at
// once, and a photo entry also needs Access::photoReady().
bool TFkavero::checks(const Entry &e) {
    if (!e.menuKey.isEmpty()) return Access::check(*DM, e.menuKey);
    if (e.key.isEmpty()) return true;
    if (!Access::check(*DM, e.key)) return false;
    if (e.photo && !Access::photoReady(*DM)) return false;
    return true;
}

// Unknown or unreachable commands do nothing.
void TFkavero::chosen(Cmd cmd) {
    auto it = entries_.find(cmd);
    if (it == entries_.end() || it->disabled) return;
    // An entry of a checked menu needs the verdict of this session's opening
    // of that menu, and the right is read again as the entry runs: it may
    // have been taken away since the menu opened.
    if (!it->menuKey.isEmpty() && !menuAllowed_.value(it->topMenu)) return;
    // menuAllowed_.value() gives false for a menu not opened this session. A checked entry
    // therefore needs both the cached verdict and the fresh check in checks().
    if (!checks(*it)) return;
    run(cmd);
}

// Unlike chosen(), this does not consult menuAllowed_. A button can run a checked menu's command
// on a fresh Access::check alone, without the menu having been opened.
bool TFkavero::perform(Cmd cmd) {
    bool passed = false;
    guarded([&] {
        auto it = entries_.find(cmd);
        // A command without an Entry returns false, apart from UpdatePassword.
        if (it == entries_.end()) {
            // Commands outside the menu (the user name's click) run no check.
            if (cmd == Cmd::UpdatePassword) {
                passed = true;
                run(cmd);
            }
            return;
        }
        // passed is set before run(), so the return value reports only that the checks passed, not
        // what the screen did.
        if (it->disabled || !checks(*it)) return;
        passed = true;
        run(cmd);
    });
    return passed;
}

// Logout closes the dialog as Rejected, which reaches FormClose() through done().
void TFkavero::run(Cmd cmd) {
    if (cmd == Cmd::Logout) {
        done(QDialog::Rejected);
        return;
    }
    auto it = plugs_.find(cmd);
    // An empty stored function counts as not plugged. A command without a screen shows kNotBuilt
    // unless opensNothing() names it.
    if (it != plugs_.end() && *it)
        (*it)();
    else if (!opensNothing(cmd))
        Msg::info(QString::fromUtf8(kNotBuilt));
}

// A second plug for the same command replaces the first.
void TFkavero::plug(Cmd cmd, std::function<void()> open) {
    plugs_.insert(cmd, std::move(open));
}

const QString TFkavero::kConnectionLost = QStringLiteral("Koneksi ke database terputus, mencoba lagi...");

// The timer is stopped first, so no tick fires while this one waits on the server. It is restarted
// at the end only while a session is open.
void TFkavero::keepAliveTick() {
    TimerTimeOut->stop();
    bool sound = true;
    // A failed tick is the outage's one sign: a line in the status bar, no
    // box, and a try every 10 seconds until the server answers again. The
    // session goes on without a new login then.
    try {
        // The query is opened only to reach the server. Its result is not read.
        DM->QTimeOut.clear();
        DM->QTimeOut.add(QStringLiteral("select tou from timeout_"));
        DM->QTimeOut.open();
        UserSession::keepAlive(*DM);
    } catch (const DbError &) {
        sound = false;
    }
    LabelKoneksi->setVisible(!sound);
    // Trace: the interval is 55000. On a failure, 55000 is saved and the interval becomes 10000.
    // Further failures leave the saved value alone, since it is no longer 0. The first sound tick
    // restores 55000 and clears the saved value. An interval already at or below 10 s is never
    // shortened or saved.
    if (sound && keepAliveInterval_ > 0) {
        TimerTimeOut->setInterval(keepAliveInterval_);
        keepAliveInterval_ = 0;
    } else if (!sound && keepAliveInterval_ == 0 && TimerTimeOut->interval() > 10 * 1000) {
        keepAliveInterval_ = TimerTimeOut->interval();
        TimerTimeOut->setInterval(10 * 1000);
    }
    // After FormClose() has set inSession_ false, a late tick leaves the timer stopped.
    if (inSession_) TimerTimeOut->start();
}

// nullptr for a command that no menu entry carries.
QAction *TFkavero::action(Cmd cmd) const {
    auto it = entries_.find(cmd);
    return it == entries_.end() ? nullptr : it->action;
}

QMenu *TFkavero::topMenu(const QString &caption) const {
    return topMenus_.value(caption);
}

// inSession_ tells keepAliveTick() to keep rescheduling and lets FormClose() act once.
void TFkavero::FormActivate() {
    inSession_ = true;
    LabelUser->setText(DM->userName);
    TimerTimeOut->start();
    // The session's connection is kept by the keep-alive: the login screen's
    // periodic reconnect would close it under the open screens and stack an
    // error box every 10 seconds during an outage.
    if (Login) Login->TimerReconnect->stop();

    Dashboard->activate();

    // The church's first row and the active annual theme, in one read.
    DM->Q7.clear();
    // The one-row select with two left joins always yields exactly one row. has_gereja and
    // has_tema are null when the church table is empty or no theme is active, which is how each
    // case is told apart.
    DM->Q7.add(QStringLiteral("select g.one as has_gereja,g.nama_gereja,t.one as has_tema,t.periode,t.tema"));
    DM->Q7.add(QStringLiteral("from (select 1 as one) x"));
    DM->Q7.add(QStringLiteral("left join (select 1 as one,nama_gereja from gereja limit 1) g on 1=1"));
    DM->Q7.add(QStringLiteral(
        "left join (select 1 as one,periode,tema from tema_tahunan where aktif=:ak limit 1) t on 1=1"));
    // Only a theme marked "Ya" is read. limit 1 takes one if several are marked.
    DM->Q7.param(QStringLiteral("ak")).setText(QStringLiteral("Ya"));
    DM->Q7.open();
    // Without a church row the name is cleared on the dashboard only. The status panels are set
    // only when a row exists.
    if (DM->Q7.field(QStringLiteral("has_gereja")).isNull()) {
        Dashboard->setChurchName(QString());
    } else {
        const QString name = DM->Q7.field(QStringLiteral("nama_gereja")).asString();
        Dashboard->setChurchName(name);
        StatusPanel1->setText(QStringLiteral("TORV ") + name);
        StatusPanel2->setText(QString::number(DM->workstation));
    }
    if (!DM->Q7.field(QStringLiteral("has_tema")).isNull()) {
        LabelTema->setText(QStringLiteral("Tema ") + DM->Q7.field(QStringLiteral("periode")).asString() +
                           QStringLiteral(" :"));
        LabelTemaIsi->setText(DM->Q7.field(QStringLiteral("tema")).asString());
    }
}

void TFkavero::SpeedButton13Click() {
    Dashboard->refresh();
}

// inSession_ makes the logout run once, however many of done(), closeEvent() and direct calls
// reach it.
void TFkavero::FormClose() {
    if (!inSession_) return;
    inSession_ = false;
    // Nothing a session learnt about its user's rights outlives it.
    menuAllowed_.clear();
    // A failing statement ends the database part where it stands; the login
    // screen is made ready all the same, so the window can always close.
    guarded([this] {
        // The session flag is cleared before the session row ends and the scratch tables are
        // dropped. A failure stops the remaining steps.
        UserSession::clearFlag(*DM);
        UserSession::end(*DM);
        Scratch::drop(*DM);
    });
    // afterLogout() restarts the login screen's timers, including the reconnect that
    // FormActivate() stopped.
    if (Login) Login->afterLogout();
    TimerTimeOut->stop();
    LabelKoneksi->hide();
    // Restores the sound interval, so the next session starts at 55 s even if this one ended
    // during an outage.
    if (keepAliveInterval_ > 0) TimerTimeOut->setInterval(keepAliveInterval_);
    keepAliveInterval_ = 0;
}

// Every close through done(), including Logout, runs the logout before the dialog ends.
void TFkavero::done(int r) {
    FormClose();
    QDialog::done(r);
}

// Closing a hidden window runs the logout directly. A visible window's close is left to QDialog,
// which rejects it and so ends in done().
void TFkavero::closeEvent(QCloseEvent *e) {
    if (!isVisible()) {
        FormClose();
        e->accept();
        return;
    }
    QDialog::closeEvent(e);
}

void TFkavero::keyPressEvent(QKeyEvent *e) {
    // Escape does not log out; the window closes by "Logout", "Close" or the system.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void TFkavero::showEvent(QShowEvent *e) {
    // Fills the screen's available area, then adds the maximised state, before the dialog is
    // shown.
    if (QScreen *s = screen()) setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    QDialog::showEvent(e);
}
