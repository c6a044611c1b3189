// `tirona --upgrade-database` on a database as the earlier program leaves it
// (tests/support/earlier): --check lists every conflict and changes nothing;
// the upgrade refuses while a user is marked active, backs up first, keeps
// every row and every text (each byte 0x80-0xFF), keeps numbers stored twice
// while new saves get numbers above them, lets the plain password log in, opens
// every screen, and a second run changes nothing; a run cut off after any step
// is completed by the next with the same end state.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app/wiring.h"
#include "core/clock.h"
#include "core/dm.h"
#include "core/grants.h"
#include "core/query.h"
#include "core/scratch.h"
#include "core/sqlscript.h"
#include "election/store.h"
#include "officers/councilstore.h"
#include "register/cariwargajemaat.h"
#include "register/households.h"
#include "register/members.h"
#include "registrations/store.h"
#include "session/commands.h"
#include "session/kavero.h"
#include "session/login.h"
#include "support/earlier.h"
#include "support/fixture.h"
#include "support/keptcounts.h"
#include "transfers/store.h"
#include "worship/store.h"

namespace {

// Holds the outcome of one run of the tool: its exit code, whether it crashed instead of exiting,
// and both output streams decoded as UTF-8.
struct Run {
    int status = -1;
    bool killed = false;
    QString out, err;
};

QString db() { return Fixture::databaseName(); }

// A single query on the fixture's connection, created on first use and shared by every helper in
// this file.
TQuery &q() {
    static TQuery query(Fixture::dm().ZConnection1, "QUpgradeTest");
    return query;
}

// Runs the program as its own process, logged in as the profile's user. more appends flags such as
// --check. stopAfter sets TIRONA_UPGRADE_STOP_AFTER and schemaFolder sets TIRONA_DB_DIR, both only
// for that process.
Run upgrade(const QString &backups, const QStringList &more = {}, const QString &stopAfter = QString(),
            const QString &schemaFolder = QString()) {
    const ConnectionProfile p = Fixture::profile();
    QStringList args{"--upgrade-database", "--database", db(), "--admin-user", p.user, "--backup-folder", backups};
    // A socket in the profile is used in place of host and port.
    if (!p.socket.isEmpty())
        args << "--socket" << p.socket;
    else
        args << "--host" << p.host << "--port" << QString::number(p.port);
    QProcess t;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!stopAfter.isEmpty()) env.insert("TIRONA_UPGRADE_STOP_AFTER", stopAfter);
    if (!schemaFolder.isEmpty()) env.insert("TIRONA_DB_DIR", schemaFolder);
    t.setProcessEnvironment(env);
    // The binary is located relative to the folder of the test executable.
    t.start(QCoreApplication::applicationDirPath() + "/../src/app/tirona", args + more);
    // The password is written to standard input, and closing the write channel then ends that
    // input.
    t.write((p.password + "\n").toUtf8());
    t.closeWriteChannel();
    // Waits at most 300000 ms, that is five minutes, before reading the results.
    t.waitForFinished(300000);
    Run r;
    // The cut-off test expects a crash exit from any run that is given a stop step, so a crash is
    // recorded separately from the exit code.
    r.killed = t.exitStatus() == QProcess::CrashExit;
    r.status = t.exitCode();
    r.out = QString::fromUtf8(t.readAllStandardOutput());
    r.err = QString::fromUtf8(t.readAllStandardError());
    return r;
}

// The test database with this version's schema again, then fresh.
void currentSchema() {
    // The earlier tables are dropped first. The database default is then set back before
    // schema.sql runs, and the fixture's fresh state follows once the schema exists.
    Earlier::dropTables(q());
    Fixture::exec(QStringLiteral("alter database `%1` character set utf8mb4 collate utf8mb4_unicode_ci").arg(db()));
    SqlScript::run(q(), SqlScript::dbFolder() + "/schema.sql");
    Fixture::fresh();
}

// The accounts of an earlier set-up: the program's with CREATE and DROP on
// the database itself (granted on the name as a pattern), and a reader's.
void earlierAccounts() {
    // The scratch schema is dropped so that the upgrade has to create it, as the --check output
    // lists.
    Fixture::exec("drop database if exists " + Scratch::quoted(Scratch::schemaOf(db())));
    for (const char *account : {"'tirona_lama'@'localhost'", "'pembaca'@'localhost'"}) {
        // Dropping each account first lets every test recreate both with the same password and no
        // leftover rights.
        Fixture::exec(QString("drop user if exists %1").arg(account));
        Fixture::exec(QString("create user %1 identified by 'kata-sandi-lama'").arg(account));
    }
    // The program's account gets CREATE and DROP on the database itself. After the upgrade, the
    // test expects row rights here and CREATE and DROP on the scratch schema instead.
    Fixture::exec(QString("grant select, insert, update, delete, create, drop on `%1`.* to 'tirona_lama'@'localhost'").arg(db()));
    // The reader's right is granted on the name as a pattern, and the upgrade must leave it
    // exactly as it was.
    Fixture::exec(QString("grant select on `%1`.* to 'pembaca'@'localhost'").arg(Grants::grantPattern(db())));
}

QStringList grantsOf(const QString &account) {
    QStringList out;
    // The lines are sorted, so comparisons and positional checks do not depend on the order the
    // server returns them in.
    for (const QVariantList &row : Fixture::rows("show grants for " + account)) out << row.value(0).toString();
    out.sort();
    return out;
}

// The test database as the earlier program leaves it.
void earlierDatabase() {
    // Each step needs the previous one: the current schema is reset, the old accounts are made,
    // and the earlier tables are created and filled. Only then is the default switched to latin1,
    // which --check reports as the default to convert.
    currentSchema();
    earlierAccounts();
    Earlier::createTables(q());
    Earlier::fillSample(q());
    Fixture::exec(QStringLiteral("alter database `%1` character set latin1 collate latin1_swedish_ci").arg(db()));
}

QStringList fingerprint() { return Earlier::fingerprint(q(), db()); }

// Only the columns of `before`, for comparing rows across the upgrade.
QMap<QString, QStringList> sameColumns(const QMap<QString, QStringList> &after, const QMap<QString, QStringList> &before) {
    // Each row is a string of "column=value" cells joined by bars. For example, the after row
    // "nik=NK-1|foto=x|asal=L" is cut down to "nik=NK-1|foto=x" when before's rows have only nik
    // and foto. Tables absent from before are dropped.
    QMap<QString, QStringList> out;
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (!before.contains(it.key())) continue;
        QSet<QString> keep;
        // The kept column names come from before's first row. If before's table has no rows, the
        // set stays empty and every cell is kept.
        if (!before[it.key()].isEmpty())
            for (const QString &cell : before[it.key()].first().split('|')) keep << cell.section('=', 0, 0);
        QStringList rows;
        for (const QString &row : *it) {
            QStringList cells;
            for (const QString &cell : row.split('|'))
                if (keep.isEmpty() || keep.contains(cell.section('=', 0, 0))) cells << cell;
            rows << cells.join('|');
        }
        // Rows are sorted, so row order in the database does not affect the comparison.
        rows.sort();
        out.insert(it.key(), rows);
    }
    return out;
}

qint64 sequence(const QString &table, const QString &code) {
    // Each pattern captures a kind's running number. "NK-10003" gives 10003, "IM-10022019-10006"
    // gives 10006, and "1000008/MPUK-LMR/..." gives 1000008.
    static const QHash<QString, QRegularExpression> at{
        {"header_kk", QRegularExpression("^NK-(\\d+)$")},
        {"registrasi", QRegularExpression("^REG-(\\d+)-")},
        {"majelis", QRegularExpression("^MJ-(\\d+)-")},
        {"ibadah_minggu", QRegularExpression("^IM-\\d{8}-(\\d+)$")},
        {"ibadah_sektor", QRegularExpression("^IS-\\d{8}-(\\d+)$")},
        {"ibadah_pelkat", QRegularExpression("^IP-\\d{8}-(\\d+)$")},
        {"ibadah_syukur", QRegularExpression("^IY-\\d{8}-(\\d+)$")},
        {"ibadah_hariraya_gerejawi", QRegularExpression("^IG-\\d{8}-(\\d+)$")},
        {"daftar_katekisasi_sidi", QRegularExpression("^(\\d+)/")},
        {"vote_phmj_validasi", QRegularExpression("^(\\d+)$")},
        {"mpag", QRegularExpression("^(\\d+)/")},
        {"attestasi", QRegularExpression("^(\\d+)/")},
        {"pinjam_barang", QRegularExpression("^(\\d+)/")},
        {"daftar_baptis", QRegularExpression("^(\\d+)/")},
        {"daftar_nikah", QRegularExpression("^(\\d+)/")},
    };
    const auto m = at.value(table).match(code);
    // A code that does not match its table's pattern gives -1.
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

}  // namespace

class UpgradeTest : public QObject {
    Q_OBJECT
    QTemporaryDir backups;
    // The settings file the login reads, written once into the backup folder.
    QString ini;

    // Only .sql files count, so the settings file in the same folder never counts as a backup.
    QStringList backupFiles() { return QDir(backups.path()).entryList({"*.sql"}, QDir::Files); }

  private slots:
    void initTestCase() {
        QVERIFY(backups.isValid());
        Fixture::dm();
        const ConnectionProfile p = Fixture::profile();
        ini = backups.filePath("koneksi_online.ini");
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The socket line, when present, goes at the end of the [database] section, before
        // [workstation].
        f.write(QStringLiteral("[database]\nhost=%1\nport=%2\nuser=%3\npassword=%4\nname=%5\n%6[workstation]\nkey=test-ws-1\n")
                    .arg(p.host)
                    .arg(p.port)
                    .arg(p.user, p.password, p.database,
                         p.socket.isEmpty() ? QString() : QStringLiteral("socket=%1\n").arg(p.socket))
                    .toUtf8());
    }
    void init() {
        // Backups from earlier tests are removed, so each count here covers only the current test.
        for (const QString &f : backupFiles()) QFile::remove(backups.filePath(f));
    }
    void cleanupTestCase() {
        // Leaves the database with this version's schema and removes both accounts the tests
        // created.
        currentSchema();
        Fixture::exec("drop user if exists 'tirona_lama'@'localhost', 'pembaca'@'localhost'");
    }

    void checkListsEveryConflictAndChangesNothing() {
        earlierDatabase();
        const QStringList before = fingerprint();
        const Run r = upgrade(backups.path(), {"--check"});
        // --check must exit 0 without crashing, change no fingerprint and write no backup.
        QVERIFY2(r.status == 0 && !r.killed, qPrintable(r.err));
        QCOMPARE(fingerprint(), before);
        QCOMPARE(backupFiles(), QStringList());
        // Every listed line must appear in standard output. A failure prints the missing line
        // followed by the whole output.
        for (const QString &expected : QStringList{
                 "Users marked active: kasir",
                 "nik = NK-10003: NK-10003 | FRAN\u00C7OIS L\u00C9VY",
                 "nik = NK-10003: NK-10003 | ANDR\u00C9 \u201CBENNY\u201D",
                 "urut_nik = 10003: NK-10003",
                 "no_kwitansi = 1000008/MPUK-LMR/2019-2019/01022019: 1000008/MPUK-LMR/2019-2019/01022019 | 2019-2019",
                 "kode = IM-10022019-10006: IM-10022019-10006",
                 "urut_kode = 10005: IM-03022019-10005",
                 "urut_kode = 10005: IM-10022019-10005",
                 "id_kategori+menu = 10 / Semua Menu",
                 "tgl = 2020-01-06",
                 "in alamat of row: NK-10002 | NJ-10002.10002\n",
                 "detail_kk: 0 rows without id and 1 rows repeating one get new values of id",
                 "shared work table ibadah_pelkat_detail_temp: its 1 rows are cleared",
                 "shared work table ibadah_hariraya_gerejawi_detail_temp: its 1 rows are cleared",
                 "shared work table vote_phmj_validasi_detail_temp: its 1 rows are cleared",
                 "workstation table mpag_detail_temp_3 left behind (1 rows) is dropped",
                 "new table sesi_user",
                 "new table workstation",
                 "database default latin1_swedish_ci -> utf8mb4_unicode_ci",
                 "engine MyISAM -> InnoDB",
                 "primary key (row_id) in place of (id_kategori)",
                 "text converted to utf8mb4: nik (latin1), nama_kk (latin1)",
                 "version 1.5.22 registered (the database admits: 1.5.20, 1.5.21)",
                 "header_kk: 5 copies of the default photo are cleared (they show the default photo as before)",
                 "detail_kk: 3 copies of the default photo are cleared (they show the default photo as before)",
                 "scratch schema " + db() + "_scratch is created for the workstations' scratch tables",
                 "account 'tirona_lama'@'localhost': SELECT, INSERT, UPDATE, DELETE on the rows of " + db() +
                     " only; SELECT, INSERT, UPDATE, DELETE, CREATE, DROP on " + db() + "_scratch",
                 "account 'pembaca'@'localhost' holds other rights (SELECT) and is left as it is",
                 "the counts of the register are counted into jumlah_jemaat and jumlah_kk and kept by triggers",
                 "Nothing was changed."})
            QVERIFY2(r.out.contains(expected), qPrintable(expected + "\n---\n" + r.out));
    }

    void refusedWhileAUserIsMarkedActive() {
        earlierDatabase();
        const QStringList before = fingerprint();
        Run r = upgrade(backups.path());
        // Exit code 4 marks the refusal. The error stream must name the flag that clears the marks
        // and state that nothing was changed.
        QCOMPARE(r.status, 4);
        QVERIFY2(r.err.contains("--clear-active-flags") && r.err.contains("Nothing was changed"), qPrintable(r.err));
        QCOMPARE(fingerprint(), before);
        QCOMPARE(backupFiles(), QStringList());

        // A session that still sends its keep-alive is never cleared away.
        QCOMPARE(upgrade(backups.path(), {"--clear-active-flags"}).status, 0);
        // The version row the successful run registered is removed, so the last check can show
        // that the refused run registers nothing.
        Fixture::exec("delete from versi where versi='1.5.22'");
        // A session whose last keep-alive is the current time, together with admin marked active.
        Fixture::exec("insert into sesi_user(username,workstation,terakhir)values('admin',4,sysdate())");
        Fixture::exec("update user set active='Y' where username='admin'");
        r = upgrade(backups.path(), {"--clear-active-flags"});
        QCOMPARE(r.status, 4);
        // The refusal names admin as working now, even though --clear-active-flags was given.
        QVERIFY2(r.out.contains("admin (working now"), qPrintable(r.out));
        QCOMPARE(Fixture::scalar("select count(*) from versi where versi='1.5.22'").toInt(), 0);
    }

    void upgradeKeepsEverythingAndTheProgramWorksOnIt() {
        earlierDatabase();
        // The expected rows start from the earlier contents and are then adjusted for each change
        // that --check announced.
        QMap<QString, QStringList> expected = Earlier::contents(q(), db());
        // In user rows, the active mark Y is expected to read T after --clear-active-flags.
        expected["user"].replaceInStrings("active=Y", "active=T");
        for (const char *t : {"ibadah_pelkat_detail_temp", "ibadah_hariraya_gerejawi_detail_temp",
                                 "vote_phmj_validasi_detail_temp"})
            expected[QString::fromLatin1(t)].clear();
        // The leftover workstation table is expected to be dropped, and 1.5.22 to be registered.
        expected.remove("mpag_detail_temp_3");
        expected["versi"] << "versi=1.5.22";
        // Households and members store no copy of the default photo; each
        // shows the photo it showed.
        const QString defaultCopy = "foto=" + Fixture::scalar("select md5(foto) from foto_default").toString();
        // These counts match the 5 and 3 copies that --check reported.
        QCOMPARE(expected["header_kk"].filter(defaultCopy).size(), 5);
        QCOMPARE(expected["detail_kk"].filter(defaultCopy).size(), 3);
        expected["header_kk"].replaceInStrings(defaultCopy, "foto=NULL");
        expected["detail_kk"].replaceInStrings(defaultCopy, "foto=NULL");
        // The bytes of each photo are taken now, so that after the upgrade the stores can be
        // checked to still show the same photo, including the default photo where a copy was
        // cleared.
        QMap<QString, QByteArray> shownBefore, householdsBefore;
        for (const QVariantList &row : Fixture::rows("select nij,foto from detail_kk where foto is not null"))
            shownBefore.insert(row[0].toString(), row[1].toByteArray());
        for (const QVariantList &row : Fixture::rows("select nik,foto from header_kk"))
            householdsBefore.insert(row[0].toString(), row[1].toByteArray());
        // Codes that were printed before the upgrade. The end of the test checks that each one
        // still exists and that no new save reuses it.
        QStringList legacyCodes;
        for (const QVariantList &row : Fixture::rows("select kode from ibadah_minggu union all select nik from header_kk "
                                                     "union all select no_kwitansi from mpag"))
            legacyCodes << row.value(0).toString();

        const QStringList reader = grantsOf("'pembaca'@'localhost'");
        const Run r = upgrade(backups.path(), {"--clear-active-flags"});
        QVERIFY2(r.status == 0 && !r.killed, qPrintable(r.err + r.out));
        // The fixture's connection is reopened before the test reads what the separate process
        // changed.
        Fixture::dm().ZConnection1.reconnect();

        // The program's account: rows of the database, its tables in the
        // scratch schema; the reader's account as it was.
        QStringList moved = grantsOf("'tirona_lama'@'localhost'");
        // Five grant lines, sorted. "DELETE ON" sorts before "DELETE, CREATE" because a space
        // precedes a comma, then the two TRIGGER lines come in table order, and USAGE comes last.
        QCOMPARE(moved.size(), 5);
        QCOMPARE(moved.mid(0, 2),
                 (QStringList{QString("GRANT SELECT, INSERT, UPDATE, DELETE ON `%1`.* TO `tirona_lama`@`localhost`")
                                  .arg(Grants::grantPattern(db())),
                              QString("GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, DROP ON `%1`.* TO `tirona_lama`@`localhost`")
                                  .arg(Grants::grantPattern(db() + "_scratch"))}));
        QCOMPARE(moved.mid(2, 2), (QStringList{QString("GRANT TRIGGER ON `%1`.`detail_kk` TO `tirona_lama`@`localhost`").arg(db()),
                                               QString("GRANT TRIGGER ON `%1`.`header_kk` TO `tirona_lama`@`localhost`").arg(db())}));
        QVERIFY(moved[4].startsWith("GRANT USAGE ON *.*"));
        QCOMPARE(grantsOf("'pembaca'@'localhost'"), reader);

        // The register's counts, counted and kept by triggers that run as
        // the program's account.
        QCOMPARE(Fixture::rows("select definer,count(*) from information_schema.triggers where trigger_schema=database() "
                               "group by definer"),
                 (QList<QVariantList>{{"tirona_lama@localhost", 6}}));
        // This must not be empty, so the equality checks below compare real counts.
        QVERIFY(!KeptCounts::countedMembers().isEmpty());
        QCOMPARE(KeptCounts::members(), KeptCounts::countedMembers());
        QCOMPARE(KeptCounts::households(), KeptCounts::countedHouseholds());

        // The backup came first, and it holds the rows as they were.
        QCOMPARE(backupFiles().size(), 1);
        // The single backup file must be the one the run reported.
        const QString backup = backups.filePath(backupFiles().first());
        QVERIFY2(r.out.contains("Backup written: " + backup), qPrintable(r.out));
        QFile dump(backup);
        QVERIFY(dump.open(QIODevice::ReadOnly));
        const QString dumped = QString::fromUtf8(dump.readAll());
        // The dump holds the workstation table that the upgrade drops, so it was written before
        // the drop, and the converted name reads back as UTF-8.
        QVERIFY(dumped.contains("CREATE TABLE `mpag_detail_temp_3`"));
        QVERIFY(dumped.contains("SITOMPUL M\u00DCLLER"));

        // Every row and every text, as Unicode; the repeated id moved, the first kept it.
        QMap<QString, QStringList> after = sameColumns(Earlier::contents(q(), db()), expected);
        // Removes the id cell wherever it sits. For example, "nij=x|id=3|a=b" becomes "nij=x|a=b",
        // and "id=3|nij=x" becomes "|nij=x".
        auto withoutId = [](QStringList rows) {
            for (QString &row : rows) row.remove(QRegularExpression("(^|\\|)id=[^|]*"));
            rows.sort();
            return rows;
        };
        after["detail_kk"] = withoutId(after["detail_kk"]);
        expected["detail_kk"] = withoutId(expected["detail_kk"]);
        // The same tables must be present before and after, and each one is then compared row by
        // row.
        QCOMPARE(after.keys(), expected.keys());
        for (const QString &t : expected.keys()) QCOMPARE(after[t], expected[t]);
        // The ids are checked directly, because withoutId hid them from the row comparison.
        QCOMPARE(Fixture::scalar("select id from detail_kk where nij='NJ-10002.10001'").toInt(), 3);
        QCOMPARE(Fixture::scalar("select id from detail_kk where nij='NJ-10003.10001'").toInt(), 7);
        // This address holds one character for each byte from 0x80 to 0xFF, 128 in all, each one
        // read as Windows-1252.
        const QString bytes = Fixture::scalar("select alamat from detail_kk where nij='NJ-10002.10002'").toString();
        QCOMPARE(bytes.size(), 128);
        for (int b = 0x80; b <= 0xFF; ++b)
            QCOMPARE(bytes.at(b - 0x80), Earlier::fromCp1252(QByteArray(1, char(b))).at(0));
        // Bytes 0x80 to 0x83 read as the euro sign, U+0081, a low quotation mark and the florin
        // sign, and 0xFF reads as ÿ.
        QCOMPARE(bytes.left(4), QString("\u20AC\u0081\u201A\u0192"));
        QCOMPARE(bytes.right(1), QString("\u00FF"));
        for (auto it = shownBefore.cbegin(); it != shownBefore.cend(); ++it) {
            // The member is read into Q6, and its shown photo must be byte-for-byte the photo
            // stored before the upgrade.
            MemberStore::read(Fixture::dm().Q6, it.key());
            QVERIFY2(Fixture::dm().Q6.field(MemberStore::kShownPhoto).asBytes() == it.value(), qPrintable(it.key()));
        }
        for (auto it = householdsBefore.cbegin(); it != householdsBefore.cend(); ++it)
            QVERIFY2(HouseholdStore::read(Fixture::dm().Q6, it.key()).foto == it.value(), qPrintable(it.key()));

        // The plain password logs in and is hashed; the plain PIN admits its
        // owner and is hashed.
        Fixture::dm().registerWorkstation();
        // The settings file written in initTestCase supplies the connection and the workstation
        // key for the login.
        Settings::setPath(ini);
        TFLogin login(&Fixture::dm());
        // The main window is created up front and handed to the login, which opens it once the
        // login succeeds.
        auto *main = new TFkavero(&Fixture::dm(), &login, &login);
        login.setMainWindow(main);
        plugEverySubsystem(Fixture::dm(), main);
        QStringList failed;
        // This handler runs when the main window would be shown modally. It walks the whole menu
        // and then logs out, so the login call below returns.
        Fixture::onModal("Fkavero", [&](TScreen *) {
            // Every command of the menu on the upgraded database.
            std::function<void(const QList<MenuNode> &, const MenuNode &)> walk = [&](const QList<MenuNode> &nodes,
                                                                                     const MenuNode &top) {
                for (const MenuNode &n : nodes) {
                    // Disabled entries and separators are skipped, and submenus are walked with
                    // the same top menu.
                    if (n.disabled || n.separator) continue;
                    if (!n.children.isEmpty()) {
                        walk(n.children, top);
                        continue;
                    }
                    // Logout would end the session partway through the walk. The two year-setting
                    // commands are also left out.
                    if (n.cmd == Cmd::None || n.cmd == Cmd::Logout || n.cmd == Cmd::SetupTahunBerganti ||
                        n.cmd == Cmd::SetupTahunSaatIni)
                        continue;
                    // Messages are cleared first, so each error is charged to the command that
                    // raised it.
                    Fixture::msgs().clear();
                    // For a top menu with a key, its aboutToShow is emitted first, as opening that
                    // menu would do, before its command is triggered.
                    if (!top.key.isEmpty()) emit main->topMenu(top.caption)->aboutToShow();
                    main->action(n.cmd)->trigger();
                    // Error messages that contain "masih kosong" are not counted as failures.
                    for (const QString &m : Fixture::msgs().all())
                        if (m.startsWith("error:") && !m.contains("masih kosong")) failed << n.caption + ": " + m;
                }
            };
            for (const MenuNode &top : menuTree())
                if (!top.disabled) walk(top.children, top);
            // Logging out closes the main window and returns control to the login.
            main->perform(Cmd::Logout);
            return 0;
        });
        // Setting the index by code does not emit activated, which Qt emits only for user choices,
        // so it is emitted by hand for both boxes.
        login.ComboBox1->setCurrentIndex(0);
        emit login.ComboBox1->activated(0);
        login.ComboBox2->setCurrentIndex(0);
        emit login.ComboBox2->activated(0);
        login.Edit1->setText("admin");
        login.Edit2->setText("rahasia");
        // Return in the password field submits the login.
        QTest::keyClick(login.Edit2, Qt::Key_Return);
        // The settings path is reset so that later tests do not read this file.
        Settings::setPath(QString());
        QVERIFY2(Fixture::opened().contains("Fkavero"), qPrintable(Fixture::msgs().all().join(" | ")));
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join("\n")));
        // More than 40 screens were opened during the menu walk.
        QVERIFY(Fixture::opened().size() > 40);
        // The plain password was replaced by an Argon2id hash at login.
        QVERIFY(Fixture::scalar("select pswd from user where username='admin'").toString().startsWith("$argon2id$"));
        // The plain PIN still admits its owner and is stored hashed afterwards.
        QVERIFY(CouncilStore::pinMatches(Fixture::dm(), "MJ-10004-1", "1234"));
        QVERIFY(Fixture::scalar("select pswd from majelis where nimp='MJ-10004-1'").toString().startsWith("$argon2id$"));

        // New saves of each numbered kind: above the highest stored, and no
        // printed number changed.
        TDM &dm = Fixture::dm();
        // The new saves are recorded as made by admin.
        dm.userName = "admin";
        const QDate today = Clock::today();
        QMap<QString, QString> saved;
        // Households get their own numbering, so a new one is saved to check its code.
        saved["header_kk"] = HouseholdStore::insert(dm, {{"nk", "BARU"}, {"bis", "BPK"}, {"al", "Jl. Baru"}, {"tid", today},
                                                         {"se", 1}, {"fo", QByteArray("")}, {"un", "admin"}});
        const MemberStore::Numbers member = MemberStore::insert(dm, Fixture::memberValues("NK-10003", "BARU"), today);
        saved["registrasi"] = member.noReg;
        // The sample's household NK-10003 already has member 10001, so the new member must be
        // 10002.
        QCOMPARE(member.nij, QString("NJ-10003.10002"));
        for (const auto &[table, prefix] : {std::pair{"ibadah_minggu", "IM"}, std::pair{"ibadah_sektor", "IS"},
                                            std::pair{"ibadah_pelkat", "IP"}, std::pair{"ibadah_syukur", "IY"},
                                            std::pair{"ibadah_hariraya_gerejawi", "IG"}}) {
            // "[Auto]" asks the store to number the record, and the generated code is read back
            // from the same variable.
            QString kode = "[Auto]";
            WorshipStore::saveCoded(dm, table, prefix, kode, {{"tgl", today}});
            saved[table] = kode;
        }
        TransferStore::Receipt receipt;
        receipt.number = "[Auto]";
        receipt.periode = "2019-2019";
        receipt.tglBayar = today;
        receipt.payers = {{{"nij", "NJ-10001.10001"}, {"nominal", 50000.0}}};
        TransferStore::saveReceipt(dm, receipt);
        saved["mpag"] = receipt.number;
        TransferStore::Letter letter;
        letter.number = "[Auto]";
        letter.head = {{"sts_att", "MASUK"}, {"tgl", today}, {"no_srt_masuk", "1"}, {"nij_nik", "NK-10001"}, {"nama", "X"},
                       {"alamat_lama", ""}, {"sekpel", 1}, {"pindah_ke_dari_jemaat", "Jemaat Masuk"}, {"alamat_baru", ""}};
        TransferStore::saveLetter(dm, letter);
        saved["attestasi"] = letter.number;
        TransferStore::Loan loan;
        loan.number = "[Auto]";
        loan.head = {{"tgl", today}, {"sts_peminjam", "Jemaat"}, {"nij", "NJ-10001.10001"}, {"nama", "X"},
                     {"keperluan", "PESTA"}, {"sekpel", 1}, {"sts_lengkap", "Tidak"}};
        TransferStore::saveLoan(dm, loan);
        saved["pinjam_barang"] = loan.number;
        CouncilStore::Record council;
        council.nimp = "[Auto]";
        council.nij = "NJ-10002.10001";
        council.sex = "Pria";
        council.status = "Aktif";
        council.start = today;
        QCOMPARE(CouncilStore::save(dm, council), CouncilStore::Outcome::Inserted);
        saved["majelis"] = council.nimp;
        // One save each for the three registration kinds, with every column given a value.
        for (const auto *kind : {&Registrations::baptism(), &Registrations::catechism(), &Registrations::marriage()}) {
            QVariantMap values;
            // Columns starting with tgl_ get today, those starting with jam_ (except
            // jam_pelaksanaan) get 09:00, foto gets one byte, and every other column gets an empty
            // string.
            for (const auto &[column, param] : kind->columns)
                values.insert(param, column.startsWith("tgl_") ? QVariant(today)
                                     : column.startsWith("jam_") && column != "jam_pelaksanaan" ? QVariant(QTime(9, 0))
                                     : column == "foto" ? QVariant(QByteArray("x"))
                                                        : QVariant(QString("")));
            values.insert("va", Registrations::validation(false, false));
            saved[kind->table] = Registrations::save(dm, *kind, "[Auto]", values, today).number;
        }
        // The upgrade cleared this work table, so the vote is locked with no attendance rows.
        TQuery &noAttendance = dm.Q6;
        noAttendance.clear();
        noAttendance.add("select * from vote_phmj_validasi_detail_temp");
        noAttendance.open();
        saved["vote_phmj_validasi"] = Election::lock(dm, noAttendance);
        // One save for each kind the sample records a highest number for, so no numbered kind is
        // left unchecked.
        QCOMPARE(saved.size(), Earlier::sampleHighest().size());
        for (auto it = saved.begin(); it != saved.end(); ++it) {
            const qint64 highest = Earlier::sampleHighest().value(it.key());
            // For example, a new code "IM-<date>-10007" gives 10007, which must be above the
            // sample's highest for that table. A failure shows the table, the code and the
            // highest.
            QVERIFY2(sequence(it.key(), it.value()) > highest,
                     qPrintable(QString("%1: %2 after %3").arg(it.key(), it.value()).arg(highest)));
            QVERIFY2(!legacyCodes.contains(it.value()), qPrintable(it.value()));
        }
        QStringList codes;
        for (const QVariantList &row : Fixture::rows("select kode from ibadah_minggu union all select nik from header_kk "
                                                     "union all select no_kwitansi from mpag"))
            codes << row.value(0).toString();
        // removeOne removes a single match at a time, so a code stored twice must still be present
        // twice.
        for (const QString &c : legacyCodes) QVERIFY2(codes.removeOne(c), qPrintable(c));

        // A second run changes nothing and says so.
        const QStringList upgraded = fingerprint();
        // The run is given no flags; the active marks were already cleared by the first run.
        const Run again = upgrade(backups.path());
        QCOMPARE(again.status, 0);
        QVERIFY2(again.out.contains("already holds the schema of TIRONA 1.5.22; nothing was changed"), qPrintable(again.out));
        QCOMPARE(fingerprint(), upgraded);
        // A run that changes nothing writes no backup, so there is still exactly one.
        QCOMPARE(backupFiles().size(), 1);
    }

    // The target is the schema file itself: a table, a column and a unique key
    // that a later version adds reach a database already upgraded, and a new
    // unique key that the stored rows break admits them.
    void whatTheSchemaGainsLaterIsAddedToo() {
        // Two households are inserted. Both will get the same default value in the new column,
        // which breaks the new unique key.
        currentSchema();
        for (const QString &nik : {"NK-10001", "NK-10002"}) Fixture::exec("insert into header_kk(nik)values(:n)", {{"n", nik}});
        QTemporaryDir later;
        QString schema = [] {
            QFile f(SqlScript::dbFolder() + "/schema.sql");
            f.open(QIODevice::ReadOnly);
            return QString::fromUtf8(f.readAll());
        }();
        // The patched schema adds a column with a default of 'LAMA' at the start of header_kk and
        // a unique key on that column after the existing one.
        schema.replace("CREATE TABLE header_kk (\n", "CREATE TABLE header_kk (\n  asal varchar(10) NOT NULL DEFAULT 'LAMA',\n");
        schema.replace("  UNIQUE KEY uq_header_kk_urut (urut_nik)", "  UNIQUE KEY uq_header_kk_urut (urut_nik),\n  UNIQUE KEY uq_header_kk_asal (asal)");
        // A new table with an invisible auto-increment primary key.
        schema += "\nCREATE TABLE kas_baru (\n  nomor varchar(20),\n  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY\n"
                  ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;\n";
        QFile out(later.filePath("schema.sql"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(schema.toUtf8());
        out.close();
        // The folder given as TIRONA_DB_DIR holds app-privileges as well as the patched schema.
        QVERIFY(QFile::copy(SqlScript::dbFolder() + "/app-privileges", later.filePath("app-privileges")));

        // The fourth argument points both runs at the patched folder, and --check must list the
        // new column and the new table.
        const Run check = upgrade(backups.path(), {"--check"}, {}, later.path());
        QVERIFY2(check.status == 0 && check.out.contains("columns added: asal") && check.out.contains("new table kas_baru"),
                 qPrintable(check.out + check.err));
        const Run r = upgrade(backups.path(), {}, {}, later.path());
        QVERIFY2(r.status == 0, qPrintable(r.out + r.err));
        // Rows that existed before get the column's default value.
        QCOMPARE(Fixture::rows("select nik,asal from header_kk order by nik"),
                 (QList<QVariantList>{{"NK-10001", "LAMA"}, {"NK-10002", "LAMA"}}));
        // Judged by its indexed columns, the key lies on asal and duplikat, which lets the two
        // LAMA rows stand.
        QCOMPARE(Fixture::scalar("select group_concat(column_name order by seq_in_index) from information_schema.statistics "
                                 "where table_schema=database() and index_name='uq_header_kk_asal'")
                     .toString(),
                 QString("asal,duplikat"));
        // The new table is created empty.
        QCOMPARE(Fixture::scalar("select count(*) from kas_baru").toInt(), 0);
        // A third run against the same folder finds nothing to change.
        QVERIFY(upgrade(backups.path(), {}, {}, later.path()).out.contains("nothing was changed"));
    }

    // Counts that went wrong (written past the triggers) are counted anew
    // from the register by the next run, which then finds nothing to do.
    void countsThatWentWrongAreCountedAnew() {
        currentSchema();
        // Rows include null sector and null pelkat values, along with a deceased member.
        Fixture::exec("insert into header_kk(nik,sekpel,sts_hidup)values('NK-10001',1,'Hidup'),('NK-10002',null,'Hidup')");
        Fixture::exec("insert into detail_kk(nij,sts_hidup,sekpel,pelkat,sex,sidi)values"
                      "('NJ-10001.00001','Hidup',1,'PA','Pria',null),('NJ-10001.00002','Hidup',null,null,'Wanita','SUDAH'),"
                      "(null,'Meninggal',1,'PA','Pria','SUDAH')");
        // The counts are computed from the register before they are damaged.
        const QStringList members = KeptCounts::countedMembers(), households = KeptCounts::countedHouseholds();
        // The count rows are damaged by hand, with sector 1 raised by 5 and the household counts
        // deleted.
        Fixture::exec("update jumlah_jemaat set jml=jml+5 where sekpel=1");
        Fixture::exec("delete from jumlah_kk");
        // The damage is confirmed to be visible before the upgrade runs.
        QVERIFY(KeptCounts::members() != members);
        const Run r = upgrade(backups.path(), {});
        // The run must report the recount and then match the counts computed before the damage.
        QVERIFY2(r.status == 0 && r.out.contains("counts of jumlah_jemaat and jumlah_kk are counted anew"), qPrintable(r.out + r.err));
        QCOMPARE(KeptCounts::members(), members);
        QCOMPARE(KeptCounts::households(), households);
        QVERIFY(upgrade(backups.path(), {}).out.contains("nothing was changed"));
    }

    void aRunCutOffAfterAnyStepIsCompletedByTheNext() {
        earlierDatabase();
        // One uninterrupted upgrade sets the end state that every interrupted run must reach.
        QCOMPARE(upgrade(backups.path(), {"--clear-active-flags"}).status, 0);
        const QStringList whole = fingerprint();
        const QMap<QString, QStringList> rows = Earlier::contents(q(), db());
        for (const QString &stop : {"backup", "ids", "shape:1", "shape:20", "shape", "tables", "duplicates", "keys", "photos", "names",
                                    "scratch", "accounts", "counts", "version"}) {
            // Each stop starts from a freshly built earlier database.
            earlierDatabase();
            const Run cut = upgrade(backups.path(), {"--clear-active-flags"}, stop);
            // A run given a stop step must crash rather than exit.
            QVERIFY2(cut.killed, qPrintable(stop + ": " + cut.out + cut.err));
            // The next run, given no stop step, must finish the upgrade.
            const Run rest = upgrade(backups.path(), {"--clear-active-flags"});
            QVERIFY2(rest.status == 0, qPrintable(stop + ": " + rest.err));
            // The schema and the rows must both equal the uninterrupted result.
            QVERIFY2(fingerprint() == whole, qPrintable(stop));
            QVERIFY2(Earlier::contents(q(), db()) == rows, qPrintable(stop));
        }
    }
};

QTEST_MAIN(UpgradeTest)
#include "upgrade.moc"
