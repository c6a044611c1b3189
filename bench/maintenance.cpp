// The daily member maintenance over 50,000 generated members, through a
// small TCP proxy on 127.0.0.1 that delays every message by half the round
// trip each way, so that each round trip to the server costs what it costs
// across a network ("Cloud DB"). Prints the wall time, the round trips (the
// turns of the conversation: client speaks after the server spoke), the
// longest pause of the progress bar, and checks that the final state equals
// the one the member-by-member updates give.
//
// Needs the test database server with TCP on 127.0.0.1 (scripts/localdb
// listens on the port given when started):
//   scripts/localdb start /dev/shm/bench-db 33490
//   export TIRONA_TEST_SOCKET=/dev/shm/bench-db/mysqld.sock TIRONA_BENCH_PORT=33490
//   QT_QPA_PLATFORM=offscreen build/bench/bench_maintenance [members] [rtt-ms]
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QProgressBar>
#include <cstdio>
#include <functional>

#include "core/clock.h"
#include "core/dm.h"
#include "session/charts.h"
#include "session/pelkat.h"
#include "support/fixture.h"
#include "support/netproxy.h"

namespace {

// ---- Generated congregation -----------------------------------------------

void generate(int members) {
    // Generates four members to a household: seq 6 gives NK-10001 and NJ-10001.10002. rand is
    // seeded per row by seq, so the same members come back each run. Every hundredth birth date is
    // the zero date the reference turns into NULL, and every twentieth member has died. pelkat
    // starts NULL, so on the first day every member that decide places gets a new group.
    Fixture::exec(
        "insert into detail_kk(nik,nij,nama_gabung,sex,nikah,tgl_lahir,sekpel,sts_hidup,pelkat) "
        "select concat('NK-',lpad(10000+(seq div 4),5,'0')),"
        "concat('NJ-',lpad(10000+(seq div 4),5,'0'),'.',lpad(10000+(seq mod 4),5,'0')),"
        "concat('ANGGOTA ',seq),if(seq mod 2=0,'Pria','Wanita'),"
        "if(rand(seq)<0.55,'SUDAH',if(rand(seq*7)<0.95,'BELUM','')),"
        "if(seq mod 100=0,'1899-12-30',date_sub('2026-12-16',interval floor(rand(seq*13)*32000) day)),"
        "1+(seq mod 10),if(seq mod 20=0,'Meninggal','Hidup'),NULL "
        "from seq_0_to_" +
        QString::number(members - 1));
    // One household row for each member whose nij ends in .10000, the first of each four, taking
    // that member's sekpel.
    Fixture::exec(
        "insert into header_kk(nik,sekpel,sts_hidup) select distinct nik,sekpel,'Hidup' from detail_kk "
        "where nij like '%.10000'");
    // 300 council members, two permit periods each around today.
    Fixture::exec(
        "insert into majelis(nimp,sts_aktif,ijin) select concat('MJ-',lpad(10000+seq,5,'0'),'-1'),"
        "if(seq mod 10=0,'Selesai','Aktif'),elt(1+(seq mod 3),'Y','P','') from seq_0_to_299");
    // Two periods per council member (seq div 2). Each starts seq mod 61 - 40 days from the
    // statement's fixed day and ends 20 days later. So seq 0 runs from 40 to 20 days before it,
    // seq 30 from 10 before to 10 after, and seq 50 from 10 to 30 after. The cast to signed keeps
    // the subtraction out of unsigned arithmetic, which cannot go below zero.
    Fixture::exec(
        "insert into majelis_ijin(nimp,tgl_mulai,tgl_selesai) "
        "select concat('MJ-',lpad(10000+(seq div 2),5,'0'),'-1'),"
        "date_add('2026-12-16',interval cast(seq mod 61 as signed)-40 day),date_add('2026-12-16',interval "
        "cast(seq mod 61 as signed)-20 day) "
        "from seq_0_to_599");
    // 3,000 transfers, half of them incoming; some names match nobody.
    Fixture::exec(
        "insert into attestasi(no_att,sts_att,nama,nij_nik) select 100000+seq,"
        "if(seq mod 2=0,'MASUK','KELUAR'),concat('ANGGOTA ',(seq*13) mod " +
        QString::number(members + members / 5) + "),'' from seq_0_to_2999");
}

// ---- The member-by-member reference ----------------------------------------

// The reclassification rules as the client applied them member by member:
// the new group, or an empty text when the member keeps the group held.
QString decide(int umur, const QString &nikah, const QString &sex) {
    const bool belum = nikah == QLatin1String("BELUM");
    const bool sudah = nikah == QLatin1String("SUDAH");
    auto bySex = [&sex]() -> QString {
        if (sex == QLatin1String("Wanita")) return QStringLiteral("PKP");
        if (sex == QLatin1String("Pria")) return QStringLiteral("PKB");
        return QString();
    };
    // Rules are tried in order and the first that holds decides. Traced: 40 and BELUM gives GP;
    // 40, SUDAH and Pria gives PKB; 30 with an empty nikah passes every rule and keeps its group.
    // A sex other than the two gives an empty text from bySex, so that member keeps its group too.
    if (umur <= 12) return QStringLiteral("PA");
    if (umur <= 17) return QStringLiteral("PT");
    if (umur <= 35 && belum) return QStringLiteral("GP");
    if (umur >= 36 && umur <= 45 && belum) return QStringLiteral("GP");
    if (umur >= 36 && umur <= 59) return bySex();
    if (umur <= 35 && sudah) return bySex();
    if (umur >= 60) return QStringLiteral("PKLU");
    return QString();
}

// The transfer link and the reclassification as one statement per row, on
// the direct connection. Returns the number of statements sent.
long referenceRun(TDM &dm) {
    // Runs the same three steps in the same order: permits, transfer links, reclassification.
    // statements counts every select and update sent, so the work can be priced at the proxy's
    // delay.
    long statements = 0;
    dm.Q1.clear();
    // Only active council members whose permit is not empty take part, so a member at an empty
    // permit stays there. Sorted by start, a member's later period is written last, and its state
    // is the one left.
    dm.Q1.add("select c.nimp,c.tgl_mulai,c.tgl_selesai from majelis_ijin c,majelis m");
    dm.Q1.add("where c.nimp=m.nimp and m.ijin<>:ij");
    dm.Q1.add("and m.sts_aktif=:sa order by c.tgl_mulai");
    dm.Q1.param("ij").setText(QStringLiteral(""));
    dm.Q1.param("sa").setText("Aktif");
    dm.Q1.open();
    ++statements;
    const QDateTime now = Clock::now();
    for (dm.Q1.first(); !dm.Q1.eof(); dm.Q1.next()) {
        const QDateTime mulai(dm.Q1.field("tgl_mulai").asDate(), QTime(0, 0));
        const QDateTime selesai(dm.Q1.field("tgl_selesai").asDate(), QTime(0, 0));
        dm.Q2.clear();
        dm.Q2.add("update majelis set ijin=:ij");
        dm.Q2.add("where nimp=:ni");
        // Before the period gives P, inside it (end day included) Y, and after it empty. now comes
        // from Clock, which is fixed to the next morning for the second day.
        dm.Q2.param("ij").setText(now < mulai      ? QStringLiteral("P")
                                  : now <= selesai ? QStringLiteral("Y")
                                                   : QStringLiteral(""));
        dm.Q2.param("ni").setText(dm.Q1.field("nimp").asString());
        dm.Q2.execute();
        ++statements;
    }
    dm.Q1.clear();
    dm.Q1.add("select nama from attestasi");
    dm.Q1.add("where sts_att=:sa");
    dm.Q1.param("sa").setText("MASUK");
    dm.Q1.open();
    ++statements;
    // For each incoming name, the member with exactly that name is looked up. A name matching
    // nobody leaves nij null, which is written as empty text, with sekpel NULL.
    for (dm.Q1.first(); !dm.Q1.eof(); dm.Q1.next()) {
        dm.Q2.clear();
        dm.Q2.add("select nij,sekpel,nama_gabung from detail_kk");
        dm.Q2.add("where nama_gabung=:ng");
        dm.Q2.param("ng").setValue(dm.Q1.field("nama").value());
        dm.Q2.open();
        dm.Q3.clear();
        dm.Q3.add("update attestasi set nij_nik=:nn,sekpel=:se");
        // The update matches by name, so every transfer row carrying that name gets the same link.
        dm.Q3.add("where nama=:na");
        QString nij = dm.Q2.field("nij").asString();
        dm.Q3.param("nn").setText(nij.isNull() ? QStringLiteral("") : nij);
        if (dm.Q2.isEmpty() || dm.Q2.field("sekpel").isNull())
            dm.Q3.param("se").setNull(QMetaType::fromType<int>());
        else
            dm.Q3.param("se").setInteger(dm.Q2.field("sekpel").asInteger());
        dm.Q3.param("na").setValue(dm.Q1.field("nama").value());
        dm.Q3.execute();
        // One select and one update per incoming transfer.
        statements += 2;
    }
    dm.Q1.clear();
    dm.Q1.add(
        "select nij,sex,nikah,timestampdiff(year,nullif(tgl_lahir,:zd),curdate()) as umur from detail_kk");
    dm.Q1.add("order by id");
    dm.Q1.param("zd").setDate(QDate(1899, 12, 30));
    dm.Q1.open();
    ++statements;
    for (dm.Q1.first(); !dm.Q1.eof(); dm.Q1.next()) {
        const QString group =
            decide(int(dm.Q1.field("umur").asInteger()), dm.Q1.field("nikah").asString(),
                   dm.Q1.field("sex").asString());
        // A member that keeps its group costs no statement.
        if (group.isEmpty()) continue;
        dm.Q2.clear();
        dm.Q2.add("update detail_kk set pelkat=:pe");
        dm.Q2.add("where nij=:ni");
        dm.Q2.param("pe").setText(group);
        dm.Q2.param("ni").setValue(dm.Q1.field("nij").value());
        dm.Q2.execute();
        ++statements;
    }
    return statements;
}

// Rows whose values the reference run still changes after the run under test.
struct Differences {
    // Each count is the rows of one table whose value the reference changed. All three at zero
    // mean the run under test had already left what the reference leaves.
    long members = 0, transfers = 0, council = 0, referenceStatements = 0;
    double referenceSeconds = 0;
};

Differences compareWithReference() {
    // The snapshot holds the state the run under test left. The reference then runs on top of it
    // on the direct connection, and changed rows are counted with null-safe, case-sensitive
    // comparison. The reference's result stays in the database, so the next day starts from it.
    Fixture::exec("drop table if exists snap_kk");
    Fixture::exec("drop table if exists snap_att");
    Fixture::exec("drop table if exists snap_mj");
    Fixture::exec("create table snap_mj as select nimp,ijin from majelis");
    Fixture::exec("create table snap_kk as select id,pelkat from detail_kk");
    Fixture::exec("create table snap_att as select no_att,nij_nik,sekpel from attestasi");
    Differences d;
    QElapsedTimer t;
    t.start();
    d.referenceStatements = referenceRun(Fixture::dm());
    d.referenceSeconds = t.elapsed() / 1000.0;
    d.members = Fixture::scalar(
                    "select count(*) from detail_kk d join snap_kk s on d.id=s.id "
                    "where not (binary d.pelkat <=> binary s.pelkat)")
                    .toLongLong();
    d.transfers = Fixture::scalar(
                      "select count(*) from attestasi a join snap_att s on a.no_att=s.no_att "
                      "where not (binary a.nij_nik <=> binary s.nij_nik and a.sekpel <=> s.sekpel)")
                      .toLongLong();
    d.council = Fixture::scalar(
                    "select count(*) from majelis m join snap_mj s on m.nimp=s.nimp "
                    "where not (binary m.ijin <=> binary s.ijin)")
                    .toLongLong();
    return d;
}

struct Measure {
    double seconds = 0;
    long turns = 0;
    double longestPause = 0;  // ms the bar stood still while the run went on
    int barMax = 0;
    QStringList steps;  // "name: seconds, round trips"
};

// The three steps as run() runs them, each timed on its own.
Measure measure(NetProxy &proxy, TDM &dm) {
    QProgressBar bar;
    QElapsedTimer t;
    qint64 last = 0, pause = 0;
    // Records the longest gap between two advances of the bar. Values of zero or less are skipped,
    // so a reset doesn't count as progress. last starts at the timer's start, so the first gap
    // includes the two steps before the reclassification.
    QObject::connect(&bar, &QProgressBar::valueChanged, [&](int v) {
        if (v <= 0) return;
        const qint64 now = t.nsecsElapsed();
        pause = std::max(pause, now - last);
        last = now;
    });
    Measure m;
    proxy.resetCounters();
    t.start();
    // Runs one step and appends its time and the proxy's turns during it. Turns are read before
    // and after, so each step gets only its own.
    auto step = [&](const char *name, const std::function<void()> &fn) {
        const qint64 start = t.nsecsElapsed();
        const long turns = proxy.turns();
        fn();
        m.steps << QString("%1 %2 s, %3 round trips")
                       .arg(QString::fromLatin1(name))
                       .arg((t.nsecsElapsed() - start) / 1e9, 0, 'f', 2)
                       .arg(proxy.turns() - turns);
    };
    step("permit refresh", [&] { PelkatMaintenance::refreshPermits(dm); });
    step("transfer link", [&] { PelkatMaintenance::linkTransfers(dm); });
    step("reclassification", [&] { PelkatMaintenance::reclassify(dm, &bar); });
    m.seconds = t.nsecsElapsed() / 1e9;
    m.turns = proxy.turns();
    // The time since the bar last moved is included, so a stall at the end also counts.
    m.longestPause = std::max(pause, t.nsecsElapsed() - last) / 1e6;
    m.barMax = bar.maximum();
    return m;
}

// Twenty updates of a nij no generated member has (theirs start at NJ-10000 or NJ-99999), so
// nothing changes. The averages give one statement's time and round trips, with turns rounded
// down.
double perStatement(NetProxy &proxy, TDM &dm, long &turnsEach) {
    const int n = 20;
    proxy.resetCounters();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
        dm.Q2.clear();
        dm.Q2.add("update detail_kk set pelkat=:pe");
        dm.Q2.add("where nij=:ni");
        dm.Q2.param("pe").setText("PA");
        dm.Q2.param("ni").setText("NJ-00000.00000");
        dm.Q2.execute();
    }
    turnsEach = proxy.turns() / n;
    return t.nsecsElapsed() / 1e9 / n;
}

double timeCharts(NetProxy *proxy, TDM &dm, long &turns) {
    TCharts charts(&dm);
    // The grouped count is chosen by the text of its choice before the timer starts.
    charts.ComboBox1->setCurrentIndex(TCharts::choices().indexOf("Jumlah Jemaat Pelkat GP"));
    // With no proxy the refresh runs on the given connection and reports no turns.
    if (proxy) proxy->resetCounters();
    QElapsedTimer t;
    t.start();
    charts.refresh();
    turns = proxy ? proxy->turns() : 0;
    return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // Defaults are 50,000 members and a 20 ms round trip, half of which the proxy adds in each
    // direction.
    const int members = argc > 1 ? QString(argv[1]).toInt() : 50000;
    const int rtt = argc > 2 ? QString(argv[2]).toInt() : 20;
    const quint16 serverPort = quint16(qEnvironmentVariableIntValue("TIRONA_BENCH_PORT"));
    if (!serverPort) {
        std::fprintf(stderr, "set TIRONA_BENCH_PORT to the database server's TCP port on 127.0.0.1\n");
        return 2;
    }
    Fixture::fresh();
    NetProxy proxy(serverPort, rtt / 2);
    proxy.start();

    QElapsedTimer t;
    t.start();
    generate(members);
    std::printf(
        "generated %d members, %lld households, %lld permit periods, %lld transfers (%lld incoming) in %.1f "
        "s\n",
        members, Fixture::scalar("select count(*) from header_kk").toLongLong(),
        Fixture::scalar("select count(*) from majelis_ijin").toLongLong(),
        Fixture::scalar("select count(*) from attestasi").toLongLong(),
        Fixture::scalar("select count(*) from attestasi where sts_att='MASUK'").toLongLong(),
        t.elapsed() / 1000.0);

    // The connection under test uses the fixture's account over TCP through the proxy. Fixture::dm
    // stays on the direct connection for setup and for the reference.
    TDM far(QStringLiteral("bench-far"));
    ConnectionProfile p = Fixture::profile();
    p.socket.clear();
    p.host = QStringLiteral("127.0.0.1");
    p.port = proxy.port();
    far.ZConnection1.applyProfile(p);
    far.ZConnection1.connect();

    long turnsEach = 0;
    // Measured before the first day and used to price the reference at the proxy's delay: 40,000
    // statements at 21 ms each would come to about 840 s.
    const double each = perStatement(proxy, far, turnsEach);
    std::printf("round trip through the proxy: %d ms; one update statement: %.1f ms, %ld round trips\n", rtt,
                each * 1000, turnsEach);

    bool ok = true;
    auto report = [&](const char *what, const Measure &m, const Differences &d) {
        std::printf(
            "%s: %.2f s, %ld round trips, progress bar over %d members, longest pause of the bar %.0f ms "
            "(the steps before it included)\n",
            what, m.seconds, m.turns, m.barMax, m.longestPause);
        std::printf("  %s\n", qPrintable(m.steps.join("; ")));
        std::printf(
            "  member-by-member reference: %ld statements (%.1f s on the local socket, about %.0f s at %d "
            "ms)\n",
            d.referenceStatements, d.referenceSeconds, d.referenceStatements * each, rtt);
        std::printf(
            "  rows the reference still changed afterwards: %ld members, %ld transfers, %ld council "
            "members\n",
            d.members, d.transfers, d.council);
        // Both days must leave nothing for the reference to change.
        ok = ok && d.members == 0 && d.transfers == 0 && d.council == 0;
    };

    // First day: no member has a group yet, no transfer is linked.
    Measure first = measure(proxy, far);
    report("first day (every member changes)", first, compareWithReference());

    // A normal next day: a few new members and transfers, birthdays crossing a boundary.
    Clock::fix(QDateTime(QDate(2026, 12, 17), QTime(7, 30)));
    // 25 new unmarried women without a group, born seq × 400 days before the new day, so their
    // ages spread from 0 to about 26 years.
    Fixture::exec(
        "insert into detail_kk(nik,nij,nama_gabung,sex,nikah,tgl_lahir,sekpel,sts_hidup) "
        "select 'NK-99999',concat('NJ-99999.',lpad(10000+seq,5,'0')),concat('BARU ',seq),'Wanita','BELUM',"
        "date_sub('2026-12-17',interval seq*400 day),3,'Data Baru' from seq_0_to_24");
    // Five incoming transfers named BARU 0 to BARU 4, each matching one of the new members by
    // name.
    Fixture::exec(
        "insert into attestasi(no_att,sts_att,nama,nij_nik) select 200000+seq,'MASUK',concat('BARU ',seq),'' "
        "from seq_0_to_4");
    // 13, 18, 36, 46 and 60 are each the first age past a boundary of decide (12, 17, 35, 45 and
    // 59), so these members may change group today.
    const long crossing =
        Fixture::scalar(
            "select count(*) from detail_kk where month(tgl_lahir)=12 and day(tgl_lahir)=17 "
            "and timestampdiff(year,tgl_lahir,'2026-12-17') in (13,18,36,46,60)")
            .toLongLong();
    Measure normal = measure(proxy, far);
    std::printf("normal day: 25 new members, 5 new incoming transfers, %ld birthdays crossing a boundary\n",
                crossing);
    report("normal day", normal, compareWithReference());

    long chartTurns = 0;
    // Both calls write chartTurns, so the printed count is the one through the proxy.
    const double chartsNear = timeCharts(nullptr, Fixture::dm(), chartTurns);
    const double chartsFar = timeCharts(&proxy, far, chartTurns);
    std::printf(
        "dashboard refresh (three grouped counts) over %d members: %.0f ms local, %.0f ms at %d ms (%ld "
        "round trips)\n",
        members, chartsNear, chartsFar, rtt, chartTurns);

    // Only the snapshot tables from the comparisons are dropped; the generated members stay.
    far.ZConnection1.disconnect();
    proxy.stop();
    Fixture::exec("drop table if exists snap_kk");
    Fixture::exec("drop table if exists snap_att");
    Fixture::exec("drop table if exists snap_mj");
    std::printf(ok ? "final state equals the member-by-member updates\n" : "FINAL STATE DIFFERS\n");
    return ok ? 0 : 1;
}
