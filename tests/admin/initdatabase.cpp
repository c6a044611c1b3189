// `tirona --init-database` on the test server: a new database gets the schema,
// the reference rows, its scratch schema, an account with only the listed
// rights and a 0600 settings file that works; a session runs on that account
// while dropping or creating tables beside the rows is refused; an existing
// schema is left as it is; an older one is reported and nothing changes; an
// existing settings file is not touched.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/credentials.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/grants.h"
#include "core/scratch.h"
#include "core/settings.h"
#include "session/kavero.h"
#include "session/login.h"
#include "support/fixture.h"
#include "transfers/transfers.h"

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

// The error number of `sql` executed on `dm` (0: it worked).
int executed(TDM &dm, const QString &sql) {
    dm.Q1.clear();
    dm.Q1.add(sql);
    try {
        dm.Q1.execute();
        return 0;
    } catch (const DbError &e) {
        return e.code();
    }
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
            for (const QString &name : {db, Scratch::schemaOf(db)})
                Fixture::exec(QString("drop database if exists `%1`").arg(name));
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

        // The account holds the listed rights on this database and on its
        // scratch schema, and nothing else.
        QStringList grants;
        for (const auto &row : Fixture::rows("show grants for 'tirona_init'@'localhost'")) grants << row.value(0).toString();
        QCOMPARE(grants.size(), 5);
        // The register's counting triggers run as the account.
        QCOMPARE(Fixture::rows("select definer,count(*) from information_schema.triggers where trigger_schema=:d group by definer",
                               {{"d", target()}}),
                 (QList<QVariantList>{{"tirona_init@localhost", 6}}));
        for (const char *table : {"detail_kk", "header_kk"})
            QVERIFY2(grants.contains(QString("GRANT TRIGGER ON `%1`.`%2` TO `tirona_init`@`localhost`").arg(target(), table)),
                     qPrintable(grants.join('\n')));
        QVERIFY2(grants[0].startsWith("GRANT USAGE ON *.*"), qPrintable(grants[0]));
        QVERIFY2(grants.contains(QString("GRANT SELECT, INSERT, UPDATE, DELETE ON `%1`.* TO `tirona_init`@`localhost`")
                                     .arg(Grants::grantPattern(target()))),
                 qPrintable(grants.join('\n')));
        QVERIFY2(grants.contains(QString("GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, DROP ON `%1`.* TO `tirona_init`@`localhost`")
                                     .arg(Grants::grantPattern(Scratch::schemaOf(target())))),
                 qPrintable(grants.join('\n')));
        QCOMPARE(Fixture::scalar("select default_collation_name from information_schema.schemata where schema_name=:s",
                                 {{"s", Scratch::schemaOf(target())}})
                     .toString(),
                 QString("utf8mb4_unicode_ci"));

        // What the program does works through the written settings; what it
        // never does is refused.
        Settings::setPath(settings);
        TDM dm("init-check");
        dm.applyProfileFromSettings();
        dm.ZConnection1.connect();
        auto run = [&](const QString &sql) { return executed(dm, sql); };
        QCOMPARE(run("insert into header_kk(nik,nama_kk)values('NK-10000','A')"), 0);
        QCOMPARE(run("update header_kk set nama_kk='B'"), 0);
        QCOMPARE(run("delete from header_kk"), 0);
        QCOMPARE(run("alter table header_kk add column x int"), 1142);
        QCOMPARE(run(QString("grant select on `%1`.* to 'tirona_init'@'localhost'").arg(target())), 1044);
        // Triggers only on the two register tables, whose counting triggers
        // run as the account.
        QVERIFY(run("create trigger t before insert on user for each row set new.nama='X'") != 0);
        QVERIFY(run("create trigger t before insert on ibadah_minggu for each row set new.tempat='X'") != 0);
        QVERIFY(run("select * from mysql.user") != 0);
        Settings::setPath(QString());
    }

    // On the account as set up a session runs: the login makes the
    // workstation's scratch tables, a work list fills, the logout drops them,
    // and two workstations keep theirs apart. Dropping the database or a
    // permanent table and creating or emptying tables beside the rows are
    // refused; on this server (symbolic links off) DATA DIRECTORY is ignored.
    void theAccountRunsASessionAndNothingMore() {
        const QString settings = dir.filePath("sesi.ini");
        QVERIFY2(initDatabase(settings).status == 0, "init-database failed");
        const QString db = target(), scratch = Scratch::schemaOf(db);
        Fixture::exec(QString("insert into `%1`.user(nama,username,pswd,id_kategori,active)values('ADMIN','admin1',:p,'10','T')")
                          .arg(db),
                      {{"p", Credentials::hash("geheim")}});
        Settings::setPath(settings);
        TDM office("init-office"), hall("init-hall");
        office.workstationKey = "kantor";
        hall.workstationKey = "aula";
        for (TDM *dm : {&office, &hall}) {
            dm->applyProfileFromSettings();
            dm->ZConnection1.connect();
            dm->registerWorkstation();
        }
        Settings::setPath(QString());
        QVERIFY(office.workstation != hall.workstation);
        auto lines = [&](TDM &dm) {
            return Fixture::scalar("select count(*) from " + dm.scratch("pinjam_barang_detail_temp_")).toInt();
        };
        auto tables = [&](TDM &dm) {
            return Fixture::scalar("select count(*) from information_schema.tables where table_schema=:s and table_name like :t",
                                   {{"s", scratch}, {"t", QString("%\\_%1").arg(dm.workstation)}})
                .toInt();
        };

        PickersInPlace pickers;
        TFLogin login(&office);
        TFkavero main(&office, &login, &login);
        login.setMainWindow(&main);
        TransferScreens screens(&office, &main);
        QStringList seen;
        Fixture::onModal("Fkavero", [&](TScreen *) {
            TFPeminjamanBarang *f = screens.FPeminjamanBarang;
            f->activate();
            f->Edit7->setText("KURSI");
            f->Edit8->setText("40");
            f->Button1->click();
            // The hall's workstation logs in meanwhile: its own tables, empty.
            const bool hallMade = Scratch::create(hall);
            seen << QString("office %1 tables, %2 lines; hall %3 (%4 tables, %5 lines)")
                        .arg(tables(office))
                        .arg(lines(office))
                        .arg(hallMade ? "made" : "failed")
                        .arg(tables(hall))
                        .arg(lines(hall));
            return 0;
        });
        Fixture::msgs().clear();
        login.Edit1->setText("admin1");
        login.Edit2->setText("geheim");
        login.Panel5Click();
        main.FormClose();
        for (const QString &m : Fixture::msgs().all()) QVERIFY2(!m.startsWith("error:"), qPrintable(m));
        QCOMPARE(seen, QStringList{"office 10 tables, 1 lines; hall made (10 tables, 0 lines)"});
        QCOMPARE(tables(office), 0);
        QCOMPARE(tables(hall), 10);

        QTemporaryDir elsewhere;
        const QString dataDirectory = QString(" data directory='%1'").arg(elsewhere.path());
        const QList<std::pair<QString, int>> refused = {
            {"drop database `" + db + "`", 1044},
            {"drop table `" + db + "`.header_kk", 1142},
            {"create table `" + db + "`.x(id int)", 1142},
            {"create table `" + db + "`.x(id int)" + dataDirectory, 1142},
            {"truncate table `" + db + "`.header_kk", 1142},
            {"alter table `" + db + "`.header_kk add column x int", 1142},
            {"create database `" + db + "_lain`", 1044},
            {"select count(*) from `" + Fixture::databaseName() + "`.user", 1142},
        };
        for (const auto &[sql, code] : refused) QVERIFY2(executed(office, sql) == code, qPrintable(sql));
        QCOMPARE(tableCount(db), tableCount(Fixture::databaseName()));
        // In the scratch schema the account creates tables, but their files
        // stay in the server's own folder.
        QCOMPARE(Fixture::scalar("select @@have_symlink").toString(), QString("DISABLED"));
        QCOMPARE(executed(office, "create table `" + scratch + "`.x(id int)" + dataDirectory), 0);
        QCOMPARE(executed(office, "create table `" + scratch + "`.y(id int) engine=MyISAM" + dataDirectory +
                                      QString(" index directory='%1'").arg(elsewhere.path())),
                 0);
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(executed(office, "drop table `" + scratch + "`.x, `" + scratch + "`.y"), 0);
        Scratch::drop(hall);
        QCOMPARE(tables(hall), 0);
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
        // Without its scratch schema no login could make its scratch tables: no file.
        Fixture::exec(QString("drop database `%1`").arg(Scratch::schemaOf(target())));
        const Run noScratch = tirona(dir.filePath("tanpa.ini"), {}, target(), "--join", password(first));
        QVERIFY2(noScratch.status == 3 && noScratch.err.contains("scratch schema"), qPrintable(noScratch.err));
        QVERIFY(!QFile::exists(dir.filePath("tanpa.ini")));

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
