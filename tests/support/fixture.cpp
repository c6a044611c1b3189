/*
 * Keeps all process-wide test state in one lazily built State: the data module connected to this
 * executable's own database, a query of the fixture's own on that connection, the list of schema
 * tables, the message recorder, scripted modal actions, and the screens and workbooks recorded as
 * opened. dm() builds it on first use. It recreates the database, loads the schema, notes the
 * permanent tables and installs the modal and sheet-opener hooks, and most helpers call it first.
 * fresh() resets data and session between test cases. exec(), rows() and scalar() all run through
 * the one shared query, while concurrently() and second() give each worker or workstation a data
 * module of its own.
 */
#include "support/fixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QTest>
#include <QWidget>
#include <mutex>
#include <thread>

#include "core/clock.h"
#include "core/credentials.h"
#include "core/dberror.h"
#include "core/formats.h"
#include "core/scratch.h"
#include "core/sqlscript.h"
#include "report/pieces.h"
#include "report/preview.h"
#include "sheet/sheet.h"

namespace {

struct State {
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TQuery> q;  // the fixture's own statement on the test connection
    // Noted once, right after the schema loads; fresh() empties only these tables and drops every
    // other one.
    QStringList permanent;      // tables of the schema
    MsgRecorder *recorder = nullptr;
    // Keyed by a screen's objectName; the hook installed in dm() looks actions up here.
    QHash<QString, std::function<int(TScreen *)>> modal;
    QStringList opened;
    QStringList shown;  // workbooks handed to the desktop
};

// A function-local static, built on the first call.
State &st() {
    static State s;
    return s;
}

// The environment variable overrides the executable's name; any character other than a letter,
// digit or underscore becomes "_", so "test-core query" turns into "test_core_query".
QString testName() {
    QString n = qEnvironmentVariable("TIRONA_TEST_NAME");
    if (n.isEmpty()) n = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    // "t_" + the name + "_scratch" stays within the server's 64 characters.
    return n.left(Scratch::kLongestDatabaseName - 2);
}

// Connects with no database chosen, because the test database may not exist yet. Both the test
// database and its scratch schema are dropped and made anew, so nothing is left from an earlier
// run; any failure ends the whole run through qFatal.
void createDatabase() {
    ConnectionProfile p = Fixture::profile();
    p.database.clear();
    TConnection admin(QStringLiteral("fixture-admin"));
    admin.applyProfile(p);
    try {
        admin.connect();
    } catch (const DbError &e) {
        qFatal("test database server not reachable (set TIRONA_TEST_SOCKET; see tests/support/fixture.h): %s",
               qPrintable(e.message()));
    }
    const QString db = Fixture::databaseName();
    try {
        for (const QString &name : {db, Scratch::schemaOf(db)}) {
            admin.command(QStringLiteral("drop database if exists `%1`").arg(name));
            admin.command(QStringLiteral("create database `%1` character set utf8mb4 collate utf8mb4_unicode_ci").arg(name));
        }
    } catch (const DbError &e) {
        qFatal("cannot create the test database: %s", qPrintable(e.message()));
    }
}

// Each map key binds the parameter of the same name, so the keys must match the :names used in the
// SQL.
void bindAll(TQuery &q, const QVariantMap &params) {
    for (auto it = params.begin(); it != params.end(); ++it) q.param(it.key()).setValue(it.value());
}

}  // namespace

QString Fixture::databaseName() { return QStringLiteral("t_") + testName(); }

ConnectionProfile Fixture::profile() {
    ConnectionProfile p;
    p.socket = qEnvironmentVariable("TIRONA_TEST_SOCKET");
    p.host = qEnvironmentVariable("TIRONA_TEST_HOST", QStringLiteral("localhost"));
    p.port = qEnvironmentVariableIntValue("TIRONA_TEST_PORT");
    // An unset or non-positive port falls back to 3306.
    if (p.port <= 0) p.port = 3306;
    p.user = qEnvironmentVariable("TIRONA_TEST_USER", QStringLiteral("root"));
    p.password = qEnvironmentVariable("TIRONA_TEST_PASSWORD");
    p.database = databaseName();
    return p;
}

TDM &Fixture::dm() {
    State &s = st();
    if (s.dm) return *s.dm;
    // The database is made before the data module connects to it.
    createDatabase();
    Fmt::useProgramLocale();  // as the program does at start
    s.dm = std::make_unique<TDM>(QStringLiteral("test"));
    // Connections must go before Qt's own globals do.
    qAddPostRoutine([] {
        st().q.reset();
        st().dm.reset();
    });
    s.dm->ZConnection1.applyProfile(profile());
    s.dm->ZConnection1.connect();
    s.q = std::make_unique<TQuery>(s.dm->ZConnection1, "QFixture");
    try {
        SqlScript::run(*s.q, SqlScript::dbFolder() + QStringLiteral("/schema.sql"));
    } catch (const DbError &e) {
        qFatal("db/schema.sql does not load: %s", qPrintable(e.message()));
    }
    // The tables are noted before any test can add one, so fresh() can tell the schema's tables
    // from tables a test created.
    for (const QVariantList &r : rows(QStringLiteral("show full tables where table_type='BASE TABLE'")))
        s.permanent << r.value(0).toString();
    if (!s.recorder) s.recorder = new MsgRecorder;
    // Each modally shown screen is recorded first, then runs its scripted action; an unscripted
    // screen returns Rejected at once.
    TScreen::setModalHook([](TScreen *screen) {
        st().opened << screen->objectName();
        auto it = st().modal.find(screen->objectName());
        if (it == st().modal.end()) return int(QDialog::Rejected);
        return it.value()(screen);
    });
    // Records the workbook's path and reports success without opening anything.
    Sheet::setOpener([](const QString &path) {
        st().shown << path;
        return true;
    });
    s.dm->workstationKey = QStringLiteral("test-ws-1");
    return *s.dm;
}

// The counter gives every extra data module a distinct name; each one registers under its own
// workstation key as user "tester2", and the caller owns it.
std::unique_ptr<TDM> Fixture::second(const QString &workstationKey) {
    static int n = 0;
    auto d = std::make_unique<TDM>(QStringLiteral("test-second-%1").arg(++n));
    d->ZConnection1.applyProfile(profile());
    d->ZConnection1.connect();
    d->workstationKey = workstationKey;
    d->registerWorkstation();
    d->userName = QStringLiteral("tester2");
    return d;
}

QDateTime Fixture::defaultNow() { return QDateTime(QDate(2026, 12, 16), QTime(10, 0)); }

void Fixture::fresh() {
    TDM &d = dm();
    State &s = st();
    // The clock is fixed before anything else, so every later step of the reset sees defaultNow().
    Clock::fix(defaultNow());
    // Scratch tables and anything else a test created.
    const QString scratch = Scratch::quoted(d.scratchSchema());
    // Dropping and re-creating the scratch schema removes every scratch table at once.
    exec(QStringLiteral("drop database if exists ") + scratch);
    exec(QStringLiteral("create database %1 character set utf8mb4 collate utf8mb4_unicode_ci").arg(scratch));
    for (const QVariantList &r : rows(QStringLiteral("show full tables where table_type='BASE TABLE'"))) {
        const QString t = r.value(0).toString();
        if (!s.permanent.contains(t)) exec(QStringLiteral("drop table `%1`").arg(t));
    }
    // The counts kept by the register's triggers last: deleting the register
    // counts its rows out of them.
    static const QStringList kept{QStringLiteral("jumlah_jemaat"), QStringLiteral("jumlah_kk")};
    for (const QString &t : s.permanent)
        if (!kept.contains(t)) exec(QStringLiteral("delete from `%1`").arg(t));
    for (const QString &t : kept) exec(QStringLiteral("delete from `%1`").arg(t));
    // Reference rows are loaded only after every table has been emptied, so they start from a
    // clean state.
    SqlScript::run(*s.q, SqlScript::dbFolder() + QStringLiteral("/reference.sql"));
    d.userName = QStringLiteral("tester");
    d.workstationKey = QStringLiteral("test-ws-1");
    // Registers the workstation again, since the delete above emptied whatever table held its
    // earlier record.
    d.registerWorkstation();
    s.recorder->clear();
    s.recorder->defaultConfirm = false;
    s.modal.clear();
    s.opened.clear();
    s.shown.clear();
    Report::clearPreviewed();
    Report::forgetHeading();
}

MsgRecorder &Fixture::msgs() {
    dm();
    return *st().recorder;
}

void Fixture::exec(const QString &sql, const QVariantMap &params) {
    dm();
    TQuery &q = *st().q;
    // The single shared query is cleared and refilled on every call, so its earlier statement and
    // results are gone.
    q.clear();
    q.add(sql);
    bindAll(q, params);
    q.execute();
}

QList<QVariantList> Fixture::rows(const QString &sql, const QVariantMap &params) {
    dm();
    TQuery &q = *st().q;
    q.clear();
    q.add(sql);
    bindAll(q, params);
    q.open();
    QList<QVariantList> out;
    // Each result row is copied into a plain QVariantList.
    for (const auto &r : q.rows()) out << QVariantList(r.begin(), r.end());
    return out;
}

QVariant Fixture::scalar(const QString &sql, const QVariantMap &params) {
    const auto r = rows(sql, params);
    // The first column of the first row; a null QVariant when there is no row or no column.
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

QStringList Fixture::concurrently(int workers, const std::function<void(TDM &, int)> &work,
                                  const std::function<ConnectionProfile(int)> &profileOf) {
    // With no profileOf, dm() makes sure the database exists before the workers connect to it by
    // profile().
    if (!profileOf) dm();
    const ConnectionProfile p = profileOf ? ConnectionProfile() : profile();
    std::mutex lock;  // data modules are made and removed one at a time
    QStringList errors;
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            std::unique_ptr<TDM> d;
            try {
                {
                    std::lock_guard<std::mutex> guard(lock);
                    d = std::make_unique<TDM>(QStringLiteral("concurrent-%1").arg(w));
                    d->ZConnection1.applyProfile(profileOf ? profileOf(w) : p);
                }
                // Connecting and the work run outside the lock, so the workers really overlap.
                d->ZConnection1.connect();
                work(*d, w);
            } catch (const DbError &e) {
                std::lock_guard<std::mutex> guard(lock);
                errors << e.message();
            }
            // The data module is destroyed under the lock whether the work succeeded or not; if
            // construction failed, d is empty and reset does nothing.
            std::lock_guard<std::mutex> guard(lock);
            d.reset();
        });
    }
    // Every worker is joined before the errors are returned.
    for (std::thread &t : threads) t.join();
    return errors;
}

QVariantMap Fixture::memberValues(const QString &nik, const QString &name) {
    // Every listed key gets a fixed placeholder; only "nik" and "ng" take the arguments.
    QVariantMap v;
    for (const char *k : {"nd", "nt", "nb", "tl", "al", "nh", "su", "ic", "nic", "sk", "pe", "ba", "tb", "si", "ts",
                          "nk", "tn", "gd", "pa", "ju", "ge", "pk", "em", "ba1", "ski", "tm", "sb", "un", "sx"})
        v.insert(k, QStringLiteral("x"));
    for (const char *k : {"tgl", "ti", "tglb", "tgls", "tgln", "tglm"}) v.insert(k, QDate(2000, 1, 1));
    v.insert("sh", QStringLiteral("Hidup"));
    v.insert("se", QStringLiteral("3"));
    v.insert("fo", QByteArray(""));
    v.insert("nik", nik);
    v.insert("ng", name);
    return v;
}

void Fixture::addUser(const QString &username, const QString &password, const QString &category,
                      const QString &active) {
    // The name doubles as the user name; an empty password is stored as a null parameter and any
    // other is stored as Credentials::hash() of it.
    exec(QStringLiteral("insert into user(nama,username,pswd,id_kategori,active)values(:n,:u,:p,:k,:a)"),
         {{"n", username}, {"u", username}, {"p", password.isEmpty() ? QString() : Credentials::hash(password)},
          {"k", category}, {"a", active}});
}

void Fixture::grant(const QString &category, const QString &menu) {
    exec(QStringLiteral("insert into hak_akses(id_kategori,menu)values(:k,:m)"), {{"k", category}, {"m", menu}});
}

void Fixture::onModal(const QString &objectName, std::function<int(TScreen *)> action) {
    st().modal.insert(objectName, std::move(action));
}

QStringList Fixture::opened() { return st().opened; }

QStringList Fixture::shownFiles() {
    dm();
    return st().shown;
}

// The window a control sits on: its nearest ancestor that is a window of its own.
QObject *Fixture::ownerScreen(QObject *control) {
    // The search starts at the parent, so a control that is itself a window is never its own
    // owner.
    for (QObject *p = control->parent(); p; p = p->parent())
        if (auto *w = qobject_cast<QWidget *>(p); w && w->isWindow()) return w;
    return nullptr;
}

void Fixture::missing(QObject *root, const QString &name) {
    // qFatal ends the process, which find() relies on before it calls all.first().
    qFatal("control \"%s\" not found below \"%s\"", qPrintable(name), qPrintable(root->objectName()));
}
