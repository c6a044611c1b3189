// `tirona --init-database` on the test server: a new database gets the schema,
// the reference rows, an account with only the listed rights and a 0600
// settings file that works; an existing schema is left as it is; an older one
// is reported and nothing changes; an existing settings file is not touched.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/dberror.h"
#include "core/dm.h"
#include "core/grants.h"
#include "core/settings.h"
#include "support/fixture.h"

namespace {

struct Run {
    int status;
    QString out, err;
};

QString target() { return Fixture::databaseName().left(50) + "_init"; }
// A second congregation on the same server whose name the first one's
// matches when `_` is read as a wildcard.
QString neighbour() { return Fixture::databaseName().left(50) + "Xinit"; }

// `tirona --init-database` (or `mode`) for `database`; `secret` goes to
// standard input (the administrator's password unless given).
Run tirona(const QString &settings, const QStringList &more = {}, const QString &database = target(),
           const QString &mode = "--init-database", const QString &secret = QString()) {
    const ConnectionProfile p = Fixture::profile();
    QStringList args{mode, "--config", settings, "--database", database, "--app-user", "tirona_init"};
    if (mode == "--init-database") args << "--admin-user" << p.user;
    if (!p.socket.isEmpty())
        args << "--socket" << p.socket;
    else
        args << "--host" << p.host << "--port" << QString::number(p.port);
    QProcess t;
    t.start(QCoreApplication::applicationDirPath() + "/../src/app/tirona", args + more);
    t.write(((secret.isNull() ? p.password : secret) + "\n").toUtf8());
    t.closeWriteChannel();
    t.waitForFinished(120000);
    return {t.exitCode(), QString::fromUtf8(t.readAllStandardOutput()), QString::fromUtf8(t.readAllStandardError())};
}

Run initDatabase(const QString &settings, const QStringList &more = {}) { return tirona(settings, more); }

// The error number of `sql` run through the settings file (0: it worked).
int through(const QString &settings, const QString &sql) {
    Settings::setPath(settings);
    int code = 0;
    try {
        TDM dm("init-through");
        dm.applyProfileFromSettings();
        dm.ZConnection1.connect();
        dm.Q1.clear();
        dm.Q1.add(sql);
        dm.Q1.open();
    } catch (const DbError &e) {
        code = e.code();
    }
    Settings::setPath(QString());
    return code;
}

QString password(const QString &settings) {
    Settings::setPath(settings);
    const QString pw = Settings::load().required("database", "password");
    Settings::setPath(QString());
    return pw;
}

int tableCount(const QString &db) {
    return Fixture::scalar("select count(*) from information_schema.tables where table_schema=:d", {{"d", db}}).toInt();
}

}  // namespace

class InitDatabaseTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

  private slots:
    void dropAll() {
        for (const QString &db : {target(), neighbour(), target() + "2"})
            Fixture::exec(QString("drop database if exists `%1`").arg(db));
        Fixture::exec("drop user if exists 'tirona_init'@'localhost'");
    }
    void init() {
        Fixture::fresh();
        dropAll();
    }
    void cleanupTestCase() { dropAll(); }

    void aNewDatabaseGetsSchemaAccountAndSettings() {
        const QString settings = dir.filePath("baru/koneksi_online.ini");
        const Run r = initDatabase(settings);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(tableCount(target()), tableCount(Fixture::databaseName()));
        QCOMPARE(Fixture::scalar(QString("select count(*) from `%1`.versi where versi='1.5.22'").arg(target())).toInt(), 1);
        QCOMPARE(Fixture::scalar(QString("select nm_kategori from `%1`.kategori_user where id_kategori='10'").arg(target()))
                     .toString(),
                 QString("Admin"));
        // Mode 0600: the owner's read and write, nothing for group and others.
        QCOMPARE(int(QFileInfo(settings).permissions() & 0x0777), int(QFileDevice::ReadUser | QFileDevice::WriteUser));

        // The account holds the listed rights on this database and nothing else.
        QStringList grants;
        for (const auto &row : Fixture::rows("show grants for 'tirona_init'@'localhost'")) grants << row.value(0).toString();
        QCOMPARE(grants.size(), 2);
        QVERIFY2(grants[0].startsWith("GRANT USAGE ON *.*"), qPrintable(grants[0]));
        QCOMPARE(grants[1], QString("GRANT %1 ON `%2`.* TO `tirona_init`@`localhost`")
                                .arg(Grants::privileges().join(", "), Grants::grantPattern(target())));

        // What the program does works through the written settings; what it
        // never does is refused.
        Settings::setPath(settings);
        TDM dm("init-check");
        dm.applyProfileFromSettings();
        dm.ZConnection1.connect();
        auto run = [&](const QString &sql) {
            dm.Q1.clear();
            dm.Q1.add(sql);
            try {
                dm.Q1.execute();
                return 0;
            } catch (const DbError &e) {
                return e.code();
            }
        };
        QCOMPARE(run("insert into header_kk(nik,nama_kk)values('NK-10000','A')"), 0);
        QCOMPARE(run("update header_kk set nama_kk='B'"), 0);
        QCOMPARE(run("create table if not exists mpag_detail_temp_9 (id int primary key auto_increment)"), 0);
        QCOMPARE(run("drop table if exists mpag_detail_temp_9"), 0);
        QCOMPARE(run("delete from header_kk"), 0);
        QCOMPARE(run("alter table header_kk add column x int"), 1142);
        QCOMPARE(run(QString("grant select on `%1`.* to 'tirona_init'@'localhost'").arg(target())), 1044);
        QVERIFY(run("create trigger t before insert on header_kk for each row set new.nama_kk='X'") != 0);
        QVERIFY(run("select * from mysql.user") != 0);
        Settings::setPath(QString());
    }

    void anExistingSchemaIsLeftAndAnExistingSettingsFileUntouched() {
        const QString first = dir.filePath("satu.ini");
        QCOMPARE(initDatabase(first).status, 0);
        Fixture::exec(QString("insert into `%1`.header_kk(nik)values('NK-10005')").arg(target()));

        const QByteArray before = [&] { QFile f(first); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        const Run again = initDatabase(first);
        QCOMPARE(again.status, 2);
        QVERIFY2(again.err.contains("exists already"), qPrintable(again.err));
        QFile f(first);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);

        const Run other = initDatabase(dir.filePath("dua.ini"));
        QCOMPARE(other.status, 0);
        QVERIFY2(other.out.contains("left as it is"), qPrintable(other.out));
        QCOMPARE(Fixture::scalar(QString("select count(*) from `%1`.header_kk").arg(target())).toInt(), 1);
    }

    // `_` in a grant is a wildcard: the account of one congregation must not
    // reach another's database whose name matches it as a pattern.
    void theGrantCoversItsOwnDatabaseOnly() {
        Fixture::exec(QString("create database `%1`").arg(neighbour()));
        Fixture::exec(QString("create table `%1`.user (username varchar(20), pswd varchar(128))").arg(neighbour()));
        Fixture::exec(QString("insert into `%1`.user values ('kepala','rahasia')").arg(neighbour()));
        const QString settings = dir.filePath("pola.ini");
        QVERIFY2(initDatabase(settings).status == 0, "init-database failed");
        QCOMPARE(through(settings, "select count(*) from user"), 0);
        QCOMPARE(through(settings, QString("select pswd from `%1`.user").arg(neighbour())), 1142);
        QCOMPARE(through(settings, QString("update `%1`.user set pswd='x'").arg(neighbour())), 1142);
    }

    // Setting up again (another workstation, another database) leaves the
    // account's password and its other rights; a new password only on request.
    void anExistingAccountKeepsPasswordAndRights() {
        const QString first = dir.filePath("kantor1.ini");
        QCOMPARE(initDatabase(first).status, 0);
        const QString probe = "select count(*) from header_kk";

        const Run again = initDatabase(dir.filePath("kantor2.ini"));
        QVERIFY2(again.status == 0, qPrintable(again.err));
        QVERIFY2(again.out.contains("keeps its password") && again.out.contains("--join"), qPrintable(again.out));
        QVERIFY(!QFile::exists(dir.filePath("kantor2.ini")));
        QCOMPARE(through(first, probe), 0);

        // Another database for the same account: the first keeps its rights.
        QCOMPARE(tirona(dir.filePath("lain.ini"), {}, target() + "2").status, 0);
        QCOMPARE(through(first, probe), 0);
        QCOMPARE(through(first, QString("select count(*) from `%1`.header_kk").arg(target() + "2")), 0);

        // --join writes a file for the password the account has, after trying it.
        const Run wrong = tirona(dir.filePath("salah.ini"), {}, target(), "--join", "bukan-itu");
        QCOMPARE(wrong.status, 1);
        QVERIFY(!QFile::exists(dir.filePath("salah.ini")));
        const QString joined = dir.filePath("kantor3.ini");
        const Run join = tirona(joined, {}, target(), "--join", password(first));
        QVERIFY2(join.status == 0, qPrintable(join.err));
        QCOMPARE(int(QFileInfo(joined).permissions() & 0x0777), int(QFileDevice::ReadUser | QFileDevice::WriteUser));
        QCOMPARE(through(joined, probe), 0);

        // --reset-password: a new file works, the old ones are refused.
        const QString renewed = dir.filePath("baru.ini");
        const Run reset = initDatabase(renewed, {"--reset-password"});
        QVERIFY2(reset.status == 0 && reset.out.contains("new password"), qPrintable(reset.out + reset.err));
        QCOMPARE(through(renewed, probe), 0);
        QCOMPARE(through(first, probe), 1045);
    }

    void anOlderSchemaIsReportedAndLeftUnchanged() {
        QCOMPARE(initDatabase(dir.filePath("tiga.ini")).status, 0);
        Fixture::exec(QString("update `%1`.versi set versi='1.4.21'").arg(target()));
        Fixture::exec(QString("drop table `%1`.workstation").arg(target()));
        const int tables = tableCount(target());
        const Run r = initDatabase(dir.filePath("empat.ini"));
        QCOMPARE(r.status, 3);
        QVERIFY2(r.err.contains("older schema (versions 1.4.21)") && r.err.contains("Nothing was changed") &&
                     r.err.contains("tirona --upgrade-database"),
                 qPrintable(r.err));
        QCOMPARE(tableCount(target()), tables);
        QVERIFY(!QFile::exists(dir.filePath("empat.ini")));
    }
};

QTEST_MAIN(InitDatabaseTest)
#include "initdatabase.moc"
