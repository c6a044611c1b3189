// The database backup: the placeholder refusal, a target whose name a shell
// would mangle, a wrong password reported as a failure (an earlier backup
// kept), the password kept off the command line, and a restore of the
// screen's backup into a fresh database that matches table for table.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "admin/backupdb.h"
#include "core/connection.h"
#include "core/settings.h"
#include "support/dbaccount.h"
#include "support/fixture.h"
#include "support/servers.h"

namespace {

// Returns an empty string when the file cannot be opened, so a missing file reads the same as an
// empty one in the checks below.
QString readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The message boxes shown (file choosers left out).
QStringList boxes() {
    QStringList out;
    for (const QString &m : Fixture::msgs().all())
        if (!m.startsWith("savefile:")) out << m;
    return out;
}

// Runs the screen's Backup with `target` typed into the field.
QStringList backupOnScreen(const QString &target) {
    TFBackupDB f(&Fixture::dm());
    f.showModal();
    // Clears first so only this run's messages come back. answerFile queues the path the file
    // chooser hands back when SpeedButton1 opens it.
    Fixture::msgs().clear();
    Fixture::msgs().answerFile(target);
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    // If the chosen path never reached the field, no Backup click happens. The one-item list
    // returned matches no expected list, so the failing comparison shows this text.
    if (f.Edit1->text() != target) return {"the chosen file did not reach the field"};
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    return boxes();
}

// Puts quotes, a semicolon, a backslash, a newline, accented letters, a binary blob, NULLs and
// dates into the database. A dump that mis-escapes any one of them would not restore to identical
// content.
void fillSomeOfEveryKind() {
    Fixture::exec("insert into gereja(nama_gereja,alamat)values(:n,:a)",
                  {{"n", "GEREJA \"LUMENARA\" O'Brien; DROP TABLE x"}, {"a", "Jl. Mawar 1\nRT 2 \\ RW 3: Ünïcödé"}});
    QByteArray photo(4096, '\0');
    // char(i * 7) wraps modulo 256, and since 7 is odd each run of 256 indexes hits every byte
    // value once. The 4096 bytes therefore hold all 256 values, zero included, 16 times.
    for (int i = 0; i < photo.size(); ++i) photo[i] = char(i * 7);
    Fixture::exec("insert into foto_default(foto)values(:f)", {{"f", photo}});
    for (int i = 0; i < 40; ++i)
        Fixture::exec("insert into header_kk(nik,nama_kk,alamat,tgl_input_daftar,sekpel,username)"
                      "values(:n,:k,:a,:t,:s,'tester')",
                      {{"n", QString("NK-%1").arg(10000 + i)},
                       {"k", QString("KEPALA %1 ' \" ;").arg(i)},
                       {"a", i % 3 ? QVariant(QString("Alamat %1").arg(i)) : QVariant()},
                       {"t", QDate(2020, 1, 1).addDays(i)},
                       {"s", i % 10 + 1}});
}

QString mariadbClient() {
    // Prefers the mariadb client and falls back to mysql. If neither is found the empty program
    // name makes QProcess fail to start, and the later waitForFinished check fails.
    QString c = QStandardPaths::findExecutable("mariadb");
    return c.isEmpty() ? QStandardPaths::findExecutable("mysql") : c;
}

QStringList serverArgs() {
    const ConnectionProfile p = Fixture::profile();
    // --no-defaults keeps the machine's option files out, so only the fixture profile reaches the
    // client. A socket, when set, is used instead of host and port.
    QStringList a{"--no-defaults", "--user=" + p.user};
    if (!p.password.isEmpty()) a << "--password=" + p.password;
    if (!p.socket.isEmpty())
        a << "--socket=" + p.socket;
    else
        a << "--host=" + p.host << "--port=" + QString::number(p.port);
    return a;
}

QStringList tables(const QString &db) {
    QStringList t;
    // Base tables only, views left out, ordered by name so two databases' lists can be compared
    // directly.
    for (const auto &r : Fixture::rows("select table_name from information_schema.tables where table_schema=:d "
                                       "and table_type='BASE TABLE' order by table_name",
                                       {{"d", db}}))
        t << r.value(0).toString();
    return t;
}

// Every row of a table as text, sorted.
QStringList content(const QString &db, const QString &table) {
    QStringList out;
    for (const auto &r : Fixture::rows(QString("select * from `%1`.`%2`").arg(db, table))) {
        QStringList cells;
        for (const QVariant &v : r)
            cells << (v.isNull() ? QString("<null>")
                                 : v.typeId() == QMetaType::QByteArray ? QString(v.toByteArray().toHex())
                                                                       : v.toString());
        out << cells.join('|');
    }
    // Sorting makes the comparison independent of the order the server returns rows in.
    out.sort();
    return out;
}

}  // namespace

// Each test starts on fresh fixture data, with settings naming the tirona_bk backup account and
// its real password; tests that change the settings cannot affect the next one.
class BackupTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The generated password of the tirona_bk account, as makeAppAccount returned it.
    QString password;
    // Folder exported as TMPDIR, so the tests can see whether the backup's option file is left
    // behind.
    QString tmp;

    void useSettings(const QString &backupPassword, const QString &toolFolder = QString()) {
        // The password is written in double quotes inside the [backup] section. A non-empty
        // `toolFolder` adds the folder where the dump tool is looked for.
        QString extra = QString("[backup]\nuser=tirona_bk\npassword=\"%1\"\n").arg(backupPassword);
        if (!toolFolder.isEmpty()) extra += "folder=" + toolFolder + "\n";
        Settings::setPath(writeTestSettings(dir.path(), extra));
    }

  private slots:
    void initTestCase() {
        // Called first so the fixture connection exists before makeAppAccount creates the account.
        Fixture::dm();
        password = makeAppAccount("tirona_bk");
        // The option file goes into the temporary folder: ours, to see it go.
        tmp = dir.filePath("tmp");
        QDir().mkpath(tmp);
        // Set process-wide before any test, so the screen and every child process started later
        // see this folder as their temporary folder.
        qputenv("TMPDIR", tmp.toLocal8Bit());
    }
    // Drops the backup account once, after the last test.
    void cleanupTestCase() { Fixture::exec("drop user if exists 'tirona_bk'@'localhost'"); }
    void init() {
        Fixture::fresh();
        useSettings(password);
    }

    void theUntouchedPlaceholderRunsNothing() {
        TFBackupDB f(&Fixture::dm());
        f.showModal();
        // The field still shows its placeholder text, which the Backup button must refuse.
        QCOMPARE(f.Edit1->text(), QString("Lokasi Backup"));
        QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
        QCOMPARE(Fixture::msgs().all(), QStringList{"error: Direktori Lokasi Backup tidak ditemukan"});
        QCOMPARE(f.Edit1->text(), QString("Lokasi Backup"));
        // An empty temporary folder shows that no option file was even written.
        QCOMPARE(QDir(tmp).entryList(QDir::Files), QStringList());

        // A folder that does not exist is refused the same way.
        Fixture::msgs().clear();
        // The chooser answers with a path inside a folder that does not exist.
        Fixture::msgs().answerFile(dir.filePath("no-such-folder/b.sql"));
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
        QCOMPARE(boxes(), QStringList{"error: Direktori Lokasi Backup tidak ditemukan"});
    }

    void aNameAShellWouldMangleIsWrittenAsNamedAndThePasswordStaysOffTheCommandLine() {
        // The dump tool is a wrapper that notes its arguments and its option
        // file, then runs the real tool.
        const QString tools = dir.filePath("tools");
        QDir().mkpath(tools);
        QString real = QStandardPaths::findExecutable("mariadb-dump");
        if (real.isEmpty()) real = QStandardPaths::findExecutable("mysqldump");
        const QString log = dir.filePath("tool.log");
        QFile wrapper(tools + "/mariadb-dump");
        QVERIFY(wrapper.open(QIODevice::WriteOnly));
        // The script prints each argument on its own line into the log. It takes the first
        // argument, strips the --defaults-extra-file= prefix from it, and appends that file's
        // permission mode while the file still exists. It then execs the real tool with the same
        // arguments, so the test relies on that option coming first.
        wrapper.write(QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n"
                              "f=\"${1#--defaults-extra-file=}\"; stat -c 'mode=%a' \"$f\" >> '%1'\n"
                              "exec '%2' \"$@\"\n")
                          .arg(log, real)
                          .toUtf8());
        wrapper.close();
        // Owner-only read, write and execute, enough for the screen to run it.
        wrapper.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        useSettings(password, tools);

        // The name holds a command substitution, backticks, both quote kinds and an ampersand. A
        // shell reading it would create a file named pwned in the target folder or the working
        // directory, which the checks below look for.
        const QString target = dir.filePath("back up $(touch pwned); `id` 'x' \"y\" & z.sql");
        QCOMPARE(backupOnScreen(target), QStringList{"info: Database Berhasil di backup"});
        QVERIFY(QFileInfo(target).size() > 0);
        QVERIFY(readAll(target).contains("CREATE TABLE `header_kk`"));
        QVERIFY(!QFileInfo::exists(dir.filePath("pwned")));
        QVERIFY(!QFileInfo::exists(QDir::current().filePath("pwned")));

        const QString args = readAll(log);
        QVERIFY2(args.contains("--user=tirona_bk\n"), qPrintable(args));
        QVERIFY2(args.contains("--extended-insert\n"), qPrintable(args));
        // Mode 600: the option file holding the password is readable and writable by its owner
        // only.
        QVERIFY2(args.contains("\nmode=600\n"), qPrintable(args));
        // The password must appear nowhere among the logged arguments.
        QVERIFY2(!args.contains(password), "the password reached the command line");
        // The option file is gone, and so is the partial file beside the target.
        QCOMPARE(QDir(tmp).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(dir.path()).entryList({"*.part-*"}, QDir::Files), QStringList());
    }

    // The old content must survive byte for byte, showing a failed dump is not written straight
    // over the target. No partial file or option file may be left either.
    void aWrongPasswordIsAFailureAndKeepsTheEarlierBackup() {
        const QString target = dir.filePath("kept.sql");
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("-- yesterday's backup\n");
        old.close();
        useSettings("wrong-" + password);
        QCOMPARE(backupOnScreen(target), QStringList{"error: Backup Database Gagal"});
        QCOMPARE(readAll(target), QString("-- yesterday's backup\n"));
        QCOMPARE(QDir(dir.path()).entryList({"*.part-*"}, QDir::Files), QStringList());
        QCOMPARE(QDir(tmp).entryList(QDir::Files), QStringList());

        // A tool that cannot be found fails the same way.
        useSettings(password, dir.filePath("no-tools-here"));
        QCOMPARE(backupOnScreen(target), QStringList{"error: Backup Database Gagal"});
    }

    // An impostor on the backup's server address: a server on 127.0.0.1 with
    // a self-signed certificate for that very address, which knows the
    // account. Named with the congregation's authority, the backup refuses it
    // before logging in and writes nothing; with the impostor's own
    // certificate as the authority the same settings back it up, so the
    // options do reach the tool.
    void anImpostorServerIsRefused() {
        QTemporaryDir certs;
        // Runs openssl inside the certificate folder and counts as success only when it exits with
        // 0 within 60 seconds.
        auto openssl = [&](const QStringList &args) {
            QProcess p;
            p.setWorkingDirectory(certs.path());
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start("openssl", args);
            return p.waitForFinished(60000) && p.exitCode() == 0;
        };
        // An unrelated self-signed authority that never signed the impostor's certificate.
        QVERIFY(openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Gereja CA",
                         "-keyout", "ca-key.pem", "-out", "ca.pem"}));
        QVERIFY(openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                         "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", "impostor-key.pem", "-out",
                         "impostor.pem"}));
        PrivateServer impostor;
        QString error;
        QVERIFY2(impostor.install(&error), qPrintable(error));
        // A fresh free port for the private server, so it does not clash with the fixture server.
        const int port = PrivateServer::freePort();
        QVERIFY2(impostor.start(port,
                                {"--bind-address=127.0.0.1", "--ssl-cert=" + certs.filePath("impostor.pem"),
                                 "--ssl-key=" + certs.filePath("impostor-key.pem")},
                                &error),
                 qPrintable(error));
        {
            // Kept inside a block so the root connection object is gone before the backups run.
            TConnection root("impostor-root");
            root.applyProfile(impostor.rootProfile());
            root.connect();
            // A jemaat database with one row holding 7, and the backup account granted on it. A
            // successful dump is then recognisable by that row.
            for (const QString &sql : {QString("create database jemaat"), QString("create table jemaat.palsu (x int)"),
                                       QString("insert into jemaat.palsu values (7)"),
                                       QString("create user 'tirona_bk'@'%' identified by '%1'").arg(password),
                                       QString("grant all on jemaat.* to 'tirona_bk'@'%'")})
                root.command(sql);
        }
        const QString target = dir.filePath("impostor.sql");
        // The order matters. First the unrelated authority must fail and leave no file; then the
        // impostor's own certificate as authority must write it. Run the other way round, the
        // first pass would leave the file behind.
        for (const QString &authority : {certs.filePath("ca.pem"), certs.filePath("impostor.pem")}) {
            Settings::setPath(writeTestSettings(
                dir.path(), QString("[backup]\nhost=127.0.0.1\nport=%1\nuser=tirona_bk\npassword=\"%2\"\nname=jemaat\n"
                                    "ssl_ca=%3\n")
                                .arg(port)
                                .arg(password, authority)));
            const bool genuine = authority.endsWith("impostor.pem");
            QCOMPARE(backupOnScreen(target),
                     QStringList{genuine ? "info: Database Berhasil di backup" : "error: Backup Database Gagal"});
            QCOMPARE(QFile::exists(target), genuine);
        }
        const QString dump = readAll(target);
        // On failure the last 400 characters of the dump are printed.
        QVERIFY2(dump.contains("INSERT INTO `palsu` VALUES") && dump.contains("(7)"), qPrintable(dump.right(400)));
    }

    void theScreensBackupRestoresIntoAFreshDatabaseTableForTable() {
        fillSomeOfEveryKind();
        const QString target = dir.filePath("BackupTirona161226.sql");
        QCOMPARE(backupOnScreen(target), QStringList{"info: Database Berhasil di backup"});

        const QString source = Fixture::databaseName();
        // Fifty characters plus "_restored" (9) is at most 59, within the server's 64-character
        // limit on database names.
        const QString copy = source.left(50) + "_restored";
        Fixture::exec(QString("drop database if exists `%1`").arg(copy));
        // utf8mb4 so the accented address restores unchanged.
        Fixture::exec(QString("create database `%1` character set utf8mb4 collate utf8mb4_unicode_ci").arg(copy));
        QProcess client;
        // The screen's dump is fed to the client's standard input, run against the empty copy.
        client.setStandardInputFile(target);
        client.start(mariadbClient(), serverArgs() << copy);
        QVERIFY(client.waitForFinished(60000));
        QVERIFY2(client.exitCode() == 0, client.readAllStandardError().constData());

        const QStringList names = tables(source);
        QVERIFY(names.contains("header_kk"));
        QCOMPARE(tables(copy), names);
        for (const QString &t : names) QCOMPARE(content(copy, t), content(source, t));
        // Exactly the 40 households of fillSomeOfEveryKind, so the fresh fixture held none in
        // header_kk.
        QCOMPARE(content(copy, "header_kk").size(), 40);
        Fixture::exec(QString("drop database `%1`").arg(copy));
    }

    void theCommandLineBacksUpForAnAdministratorOnly() {
        // Two users differing only in the third argument: the "10" one must be able to back up,
        // the "30" one must be refused.
        Fixture::addUser("kepala", "sandi-kepala", "10");
        Fixture::addUser("pegawai", "sandi-pegawai", "30");
        // The built program, found relative to the test binary's folder.
        const QString program = QCoreApplication::applicationDirPath() + "/../src/app/tirona";
        auto run = [&](const QString &user, const QString &pw, const QString &target) {
            QProcess p;
            // The password goes in on standard input through --password-stdin, so it never appears
            // among the arguments.
            p.start(program, {"--config", Settings::path(), "--user", user, "--password-stdin", "--backup", target});
            p.write((pw + "\n").toUtf8());
            p.closeWriteChannel();
            p.waitForFinished(60000);
            // Gives the exit code and the trimmed standard output as one pair, so a comparison
            // checks both.
            return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed());
        };
        const QString target = dir.filePath("nightly.sql");
        QCOMPARE(run("kepala", "sandi-kepala", target), std::make_pair(0, QString("Database Berhasil di backup")));
        QVERIFY(readAll(target).contains("CREATE TABLE `user`"));
        // Removed so the refused runs below can be shown to write nothing.
        QFile::remove(target);
        QCOMPARE(run("pegawai", "sandi-pegawai", target).first, 1);
        QCOMPARE(run("kepala", "salah", target).first, 1);
        QVERIFY(!QFileInfo::exists(target));
        // A wrong backup password: the login as kepala still succeeds, but the dump fails with
        // exit code 1 and the failure text.
        useSettings("wrong");
        QCOMPARE(run("kepala", "sandi-kepala", target), std::make_pair(1, QString("Backup Database Gagal")));
    }
};

QTEST_MAIN(BackupTest)
#include "backup.moc"
