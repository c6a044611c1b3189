// The upgrade of a large congregation kept by the earlier program: the
// generated demo congregation (every member with a photo) written into the
// earlier program's tables (texts in Windows-1252, no keys, MyISAM and
// InnoDB), with some numbers stored twice, then `tirona --upgrade-database`
// on it. Prints the wall time and the program's peak resident memory, for a
// tenth of the size and for the whole, so that memory that grows with the
// database shows. (The backup's dump tool runs as a process of its own.)
//
//   scripts/localdb start /dev/shm/bench-db
//   export TIRONA_TEST_SOCKET=/dev/shm/bench-db/mysqld.sock TIRONA_TEST_USER=$(id -un)
//   QT_QPA_PLATFORM=offscreen build/bench/bench_upgrade [households]   (default 12000: about 50,000 members)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "congregation.h"
#include "support/earlier.h"

namespace {

void exec(TQuery &q, const QString &sql) {
    q.clear();
    q.add(sql);
    q.execute();
}

// The demo congregation of `households` written into a new database `target`
// in the earlier program's form.
qint64 writeEarlier(const QString &demo, const QString &target) {
    TDM admin("bench-admin");
    ConnectionProfile server = Bench::profile(demo);
    server.database.clear();
    admin.ZConnection1.applyProfile(server);
    admin.ZConnection1.connect();
    exec(admin.QTemp, "drop database if exists " + target);
    exec(admin.QTemp, "create database " + target + " character set latin1");

    TDM dm("bench-earlier");
    dm.ZConnection1.applyProfile(Bench::profile(target));
    dm.ZConnection1.connect();
    // Texts go into the code page as the server converts them.
    exec(dm.QTemp, "set sql_mode=''");
    Earlier::createTables(dm.QTemp);
    TQuery &q = dm.QTemp;
    q.clear();
    q.add("select e.table_name,group_concat(concat('`',e.column_name,'`') order by e.ordinal_position) "
          "from information_schema.columns e join information_schema.columns d "
          "on d.table_schema=:d and d.table_name=e.table_name and d.column_name=e.column_name "
          "where e.table_schema=:t group by e.table_name");
    q.param("d").setText(demo);
    q.param("t").setText(target);
    q.open();
    QList<QPair<QString, QString>> copies;
    for (q.first(); !q.eof(); q.next()) copies << qMakePair(q.field(0).asString(), q.field(1).asString());
    for (const auto &[table, columns] : copies)
        exec(q, QStringLiteral("insert into `%1`(%2) select %2 from `%3`.`%1`").arg(table, columns, demo));
    // Years of use: numbers stored twice, a user left active.
    exec(q, "insert into header_kk select * from header_kk limit 40");
    exec(q, "insert into mpag select * from mpag limit 40");
    exec(q, "insert into ibadah_minggu select * from ibadah_minggu limit 40");
    exec(q, "insert into `user`(nama,username,pswd,id_kategori,active)values('KASIR','kasir','kasir','10','Y')");
    q.clear();
    q.add("select count(*) from detail_kk");
    q.open();
    return q.field(0).asInteger();
}

struct Measured {
    double seconds = 0;
    long peakKb = 0;
    int status = -1;
};

Measured upgrade(const QString &database, const QString &backups) {
    const ConnectionProfile p = Bench::profile(database);
    QStringList args{"--upgrade-database", "--database", database, "--admin-user", p.user,
                     "--backup-folder", backups, "--clear-active-flags"};
    if (!p.socket.isEmpty())
        args << "--socket" << p.socket;
    else
        args << "--host" << p.host << "--port" << QString::number(p.port);
    QElapsedTimer t;
    t.start();
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationDirPath() + "/../src/app/tirona", args);
    run.write((p.password + "\n").toUtf8());
    run.closeWriteChannel();
    Measured m;
    // The program's high-water mark of resident memory, read while it runs.
    QFile status(QStringLiteral("/proc/%1/status").arg(run.processId()));
    while (!run.waitForFinished(20)) {
        if (!status.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:")) m.peakKb = qMax(m.peakKb, line.mid(6).trimmed().split(' ').value(0).toLong());
        status.close();
    }
    m.seconds = t.nsecsElapsed() / 1e9;
    m.status = run.exitCode();
    return m;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int households = argc > 1 ? QString(argv[1]).toInt() : 12000;
    QTemporaryDir backups;
    std::printf("%10s %10s %10s %12s\n", "households", "members", "seconds", "peak MB");
    for (const int n : {households / 10, households}) {
        const QString demo = QStringLiteral("bench_upgrade_demo_%1").arg(n);
        const QString target = QStringLiteral("bench_upgrade_%1").arg(n);
        Bench::ensureCongregation(demo, n);
        const qint64 members = writeEarlier(demo, target);
        const Measured m = upgrade(target, backups.path());
        if (m.status != 0) {
            std::fprintf(stderr, "the upgrade of %s ended with status %d\n", qPrintable(target), m.status);
            return 1;
        }
        std::printf("%10d %10lld %10.1f %12.1f\n", n, members, m.seconds, m.peakKb / 1024.0);
        std::fflush(stdout);
    }
    return 0;
}
