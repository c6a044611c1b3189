// An election under load through the delaying proxy (20 ms round trip by
// default): 60 candidates, 8 voting workstations on their own connections
// casting 2,000 votes at once while the operator's monitoring screen polls
// the turnout over the same network. Reports the votes per second held and
// the round trips of one vote, and checks that "Hitung!" equals, candidate by
// candidate, what the workstations recorded.
//
//   scripts/localdb start /dev/shm/bench-db 33490
//   export TIRONA_TEST_SOCKET=/dev/shm/bench-db/mysqld.sock TIRONA_BENCH_PORT=33490
//   QT_QPA_PLATFORM=offscreen build/bench/bench_election [rtt-ms] [votes]
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMutex>
#include <QRandomGenerator>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "core/dberror.h"
#include "core/dm.h"
#include "core/grants.h"
#include "core/query.h"
#include "election/screens.h"
#include "election/store.h"
#include "support/fixture.h"
#include "support/netproxy.h"

namespace {

// The program's own database account, as every workstation connects.
QString account, password;

// Opens a workstation's own connection as the program's account, over TCP to the given proxy port:
// the socket is cleared so that the host and port are used. account and password must be set
// before the first call, and the caller owns the returned data module.
std::unique_ptr<TDM> farAway(const QString &name, quint16 port) {
    auto dm = std::make_unique<TDM>(name);
    ConnectionProfile p = Fixture::profile();
    p.user = account;
    p.password = password;
    p.socket.clear();
    p.host = "127.0.0.1";
    p.port = port;
    dm->ZConnection1.applyProfile(p);
    dm->ZConnection1.connect();
    return dm;
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // The proxy is given half the round trip for each direction: 20 gives 10 ms each way, and an
    // odd 25 gives 12 by integer division.
    const int rtt = argc > 1 ? QString(argv[1]).toInt() : 20;
    const int votes = argc > 2 ? QString(argv[2]).toInt() : 2000;
    const int candidates = 60, workstations = 8;
    const quint16 serverPort = quint16(qEnvironmentVariableIntValue("TIRONA_BENCH_PORT"));
    if (!serverPort) {
        std::fprintf(stderr, "set TIRONA_BENCH_PORT to the database server's TCP port on 127.0.0.1\n");
        return 2;
    }
    Fixture::fresh();
    // One household holding the candidates NJ-10000.10000 to NJ-10000.10059. seq_0_to_59 gives 60
    // rows, as many as candidates.
    Fixture::exec("insert into header_kk(nik,nama_kk,sekpel) values('NK-10000','KELUARGA CALON',1)");
    Fixture::exec("insert into detail_kk(nik,nij,nama_gabung,sekpel) select 'NK-10000',concat('NJ-10000.',10000+seq),"
                  "concat('CALON ',seq+1),seq%10+1 from seq_0_to_59");
    // Each candidate's council row, MJ-10000-1 to MJ-10059-1: the identifiers the workstations
    // pick from and the count is keyed by.
    Fixture::exec("insert into majelis(nimp,nij,pnt_dkn) select concat('MJ-',10000+seq,'-1'),"
                  "concat('NJ-10000.',10000+seq),'Pnt' from seq_0_to_59");
    TDM &local = Fixture::dm();
    // The election is prepared on the local connection before any workstation connects. lock
    // returns the election's identifier, which every vote uses.
    Election::transferCouncil(local);
    Election::showAttendance(local.QVote, 0, {}, {});
    const QString nv = Election::lock(local, local.QVote);
    Election::openForVoting(local, "KETUA I");

    // The program's rights, for a workstation reaching the server over TCP.
    account = "bench_election";
    password = "bench-election-pw";
    Fixture::exec("drop user if exists 'bench_election'@'127.0.0.1'");
    Fixture::exec("create user 'bench_election'@'127.0.0.1' identified by 'bench-election-pw'");
    for (const QString &g : Grants::statements(Fixture::databaseName(), account, "127.0.0.1")) Fixture::exec(g);
    NetProxy proxy(serverPort, rtt / 2);
    proxy.start();
    const quint16 port = proxy.port();
    std::printf("round trip through the proxy: %d ms; election %s, %d candidates\n", rtt, qPrintable(nv), candidates);

    // m serializes opening and closing each connection and guards cast and errors. finished is
    // atomic because the polling loop reads it without the lock.
    QMutex m;
    QMap<QString, int> cast;
    QStringList errors;
    std::atomic<int> finished{0};
    std::vector<std::thread> voters;
    QElapsedTimer clock;
    clock.start();
    for (int w = 0; w < workstations; ++w) {
        voters.emplace_back([&, w] {
            QMap<QString, int> mine;
            try {
                std::unique_ptr<TDM> dm;
                {
                    QMutexLocker l(&m);
                    dm = farAway(QString("voter-%1").arg(w), port);
                }
                // Seeded by w + 1, so each workstation picks the same candidates on every run.
                QRandomGenerator pick(quint32(w + 1));
                // Votes are dealt by stride: workstation w casts w, w+8, w+16 and so on. 2,000
                // votes give 250 each, and any rest goes to the lowest workstations.
                for (int i = w; i < votes; i += workstations) {
                    // bounded gives 0 to 59, so the candidate is MJ-10000-1 to MJ-10059-1.
                    const QString nimp = QString("MJ-%1-1").arg(10000 + pick.bounded(candidates));
                    // Only votes reported as recorded are counted, so cast holds what the store
                    // accepted.
                    if (Election::vote(*dm, nv, "KETUA I", nimp) == Election::Cast::Recorded) ++mine[nimp];
                }
                QMutexLocker l(&m);
                dm.reset();
            } catch (const DbError &e) {
                QMutexLocker l(&m);
                errors << e.message();
            }
            // finished is raised only after the merge, so once the loop sees all workstations,
            // cast is complete.
            QMutexLocker l(&m);
            for (auto it = mine.begin(); it != mine.end(); ++it) cast[it.key()] += it.value();
            ++finished;
        });
    }
    // The operator, far away too: the monitoring screen's refresh.
    std::unique_ptr<TDM> operatorDm;
    {
        QMutexLocker l(&m);
        operatorDm = farAway("operator", port);
    }
    TFMonitoringPHMJ monitor(operatorDm.get());
    monitor.activate();
    int polls = 0;
    // The operator refreshes back to back, with no pause, until every workstation has merged.
    // polls counts the refreshes.
    while (finished.load() < workstations) {
        monitor.Timer1Timer();
        ++polls;
    }
    for (std::thread &t : voters) t.join();
    // Timed from before the first workstation connected, so connection setup is included.
    const double seconds = clock.elapsed() / 1000.0;
    const QString progress = monitor.Label17->text();

    int total = 0;
    for (int n : cast) total += n;
    TFPenghitunganPHMJ counting(&local);
    counting.activate();
    // Hitung! leaves its result in Q5, read as identifier and votes. += adds up any identifier
    // that appears more than once.
    counting.SpeedButton1Click();
    QMap<QString, int> counted;
    const TQuery &q = local.Q5;
    for (int r = 0; r < q.recordCount(); ++r)
        counted[q.value(r, q.fieldIndex("nimp")).asString()] += int(q.value(r, q.fieldIndex("jml")).asInteger());

    // One more vote, cast after the count on the operator's connection. The proxy's turns since
    // the reset are the round trips of a single vote.
    proxy.resetCounters();
    Election::vote(*operatorDm, nv, "KETUA I", "MJ-10000-1");
    const long tripsPerVote = proxy.turns();

    std::printf("%d votes recorded by %d workstations in %.2f s: %.1f votes/s\n", total, workstations, seconds,
                total / seconds);
    std::printf("one vote: %ld round trips; the operator polled the turnout %d times (last: %s)\n", tripsPerVote,
                polls, qPrintable(progress));
    std::printf("Hitung! equals what the workstations recorded: %s\n", counted == cast ? "yes" : "NO");
    for (const QString &e : errors) std::fprintf(stderr, "error: %s\n", qPrintable(e));
    operatorDm.reset();
    proxy.stop();
    // Success needs the count to match, no errors, and every requested vote recorded.
    return counted == cast && errors.isEmpty() && total == votes ? 0 : 1;
}
