// The year rollover ("Setup Tahun Berganti") on the large generated
// congregation, directly and through the delaying proxy, side by side with
// the previous form (the register read to the client, one update per
// distinct birthday per 500 members). Checks that both leave every row the
// same, and prints the limit: the round trips times the round trip plus the
// server's own time for the statement (measured directly).
//
//   scripts/localdb start /dev/shm/bench-db 33490
//   scripts/localdb sql /dev/shm/bench-db -e "create user bench@'127.0.0.1' identified by 'b';
//     create user bench@localhost identified by 'b'; grant all on *.* to bench@'127.0.0.1', bench@localhost"
//   export TIRONA_TEST_USER=bench TIRONA_TEST_PASSWORD=b
//   export TIRONA_TEST_SOCKET=/dev/shm/bench-db/mysqld.sock TIRONA_BENCH_PORT=33490
//   ninja -C build tirona-demo bench_rollover
//   QT_QPA_PLATFORM=offscreen build/bench/bench_rollover [households] [rtt-ms] [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProgressBar>
#include <algorithm>
#include <cstdio>

#include "congregation.h"
#include "core/clock.h"
#include "session/rollover.h"
#include "support/netproxy.h"

namespace {

// The previous form: the register read once in `nij` order, members sharing
// a birthday written together, 500 to a statement.
void previousForm(TDM &dm, int year) {
    const int kSize = 500;
    QStringList markers;
    for (int i = 1; i <= kSize; ++i) markers << QStringLiteral(":n%1").arg(i);
    const QString condition = "where nij in (" + markers.join(',') + ")";
    auto write = [&](const QString &value, const QStringList &nijs) {
        dm.Q2.clear();
        dm.Q2.add("update detail_kk set tgl_lahir_now=:va");
        dm.Q2.add(condition);
        dm.Q2.param("va").setText(value);
        for (int i = 0; i < kSize; ++i) {
            Param &p = dm.Q2.param(QStringLiteral("n%1").arg(i + 1));
            if (i < nijs.size()) p.setText(nijs[i]);
            else p.setNull();
        }
        dm.Q2.execute();
    };
    dm.Q1.clear();
    dm.Q1.add("select nij,tgl_lahir from detail_kk");
    dm.Q1.add("order by nij");
    dm.Q1.open();
    QHash<QString, QStringList> pending;
    QStringList order;
    for (dm.Q1.first(); !dm.Q1.eof(); dm.Q1.next()) {
        const Field nij = dm.Q1.field("nij");
        if (nij.isNull()) continue;
        const QString v = Rollover::birthdayIn(year, dm.Q1.field("tgl_lahir").asDate());
        if (!pending.contains(v)) order << v;
        QStringList &batch = pending[v];
        batch << nij.asString();
        if (batch.size() == kSize) {
            write(v, batch);
            batch.clear();
        }
    }
    for (const QString &v : order)
        if (!pending.value(v).isEmpty()) write(v, pending.value(v));
}

void currentForm(TDM &dm) {
    QProgressBar bar;
    Fixture::msgs().answerConfirm(true);
    Rollover::SetupTahunBerganti1Click(dm, &bar);
    if (Fixture::msgs().all().join('|').contains("Gagal")) qFatal("the rollover failed");
    Fixture::msgs().clear();
}

struct Cost {
    double ms = 0;
    long trips = 0;
};

double median(QVector<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Moves every birthday back to the current year, then times `f`.
template <class F>
Cost timed(TDM &reset, NetProxy *proxy, F &&f) {
    reset.Q1.clear();
    reset.Q1.add("update detail_kk set tgl_lahir_now=concat('2026',substr(tgl_lahir_now,5))");
    reset.Q1.execute();
    if (proxy) proxy->resetCounters();
    QElapsedTimer t;
    t.start();
    f();
    return {t.nsecsElapsed() / 1e6, proxy ? proxy->turns() : 0};
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int households = argc > 1 ? QString(argv[1]).toInt() : 12500;
    const int rtt = argc > 2 ? QString(argv[2]).toInt() : 20;
    const int runs = argc > 3 ? QString(argv[3]).toInt() : 3;
    const quint16 serverPort = quint16(qEnvironmentVariableIntValue("TIRONA_BENCH_PORT"));
    if (!serverPort) {
        std::fprintf(stderr, "set TIRONA_BENCH_PORT to the database server's TCP port on 127.0.0.1\n");
        return 2;
    }
    const QString database = QStringLiteral("bench_cong_%1").arg(households);
    Bench::ensureCongregation(database, households);
    Clock::fix(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));

    TDM direct("bench-direct");
    direct.ZConnection1.applyProfile(Bench::profile(database));
    direct.ZConnection1.connect();
    NetProxy proxy(serverPort, rtt / 2);
    proxy.start();
    TDM far("bench-far");
    ConnectionProfile p = Bench::profile(database);
    p.socket.clear();
    p.host = "127.0.0.1";
    p.port = proxy.port();
    far.ZConnection1.applyProfile(p);
    far.ZConnection1.connect();
    direct.QTemp.clear();
    direct.QTemp.add("select count(*) as n from detail_kk");
    direct.QTemp.open();
    std::printf("congregation: %d households, %lld members; round trip through the proxy %d ms; median of %d\n",
                households, direct.QTemp.field("n").asInteger(), rtt, runs);

    QVector<double> prevDirect, prevFar, nowDirect, nowFar;
    long prevTrips = 0, nowTrips = 0;
    for (int r = 0; r < runs; ++r) {
        prevDirect << timed(direct, nullptr, [&] { previousForm(direct, 2027); }).ms;
        nowDirect << timed(direct, nullptr, [&] { currentForm(direct); }).ms;
        const Cost pf = timed(direct, &proxy, [&] { previousForm(far, 2027); });
        const Cost nf = timed(direct, &proxy, [&] { currentForm(far); });
        prevFar << pf.ms;
        nowFar << nf.ms;
        prevTrips = pf.trips;
        nowTrips = nf.trips;
    }

    // Row for row: the state the current form left, rewritten by the previous form.
    direct.Q1.clear();
    direct.Q1.add("drop table if exists snap_rollover");
    direct.Q1.execute();
    direct.Q1.clear();
    direct.Q1.add("create table snap_rollover as select id,tgl_lahir_now from detail_kk");
    direct.Q1.execute();
    previousForm(direct, 2027);
    direct.QTemp.clear();
    direct.QTemp.add(
        "select count(*) as n from detail_kk d join snap_rollover s on s.id=d.id "
        "where not (binary d.tgl_lahir_now <=> binary s.tgl_lahir_now)");
    direct.QTemp.open();
    const qint64 differ = direct.QTemp.field("n").asInteger();
    direct.Q1.clear();
    direct.Q1.add("drop table snap_rollover");
    direct.Q1.execute();

    const double limit = nowTrips * double(rtt) + median(nowDirect);
    std::printf("%-34s %10s %10s %12s\n", "year rollover", "direct ms", "at rtt ms", "round trips");
    std::printf("%-34s %10.0f %10.0f %12ld\n", "previous form", median(prevDirect), median(prevFar), prevTrips);
    std::printf("%-34s %10.0f %10.0f %12ld\n", "now", median(nowDirect), median(nowFar), nowTrips);
    std::printf("limit (round trips x rtt + direct): %.0f ms; ratio %.2f\n", limit, median(nowFar) / limit);
    std::printf("rows the previous form still changed afterwards: %lld\n", differ);
    direct.ZConnection1.disconnect();
    far.ZConnection1.disconnect();
    proxy.stop();
    return differ == 0 ? 0 : 1;
}
