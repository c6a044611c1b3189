// Under load: an open election with 60 candidates, 8 voting workstations on
// their own connections casting 2,000 votes at once while the operator's
// monitoring screen polls the turnout. Afterwards "Hitung!" shows, candidate
// by candidate, exactly the votes the workstations recorded: none lost, none
// doubled. Prints the votes per second held.
#include <QElapsedTimer>
#include <QMutex>
#include <QRandomGenerator>
#include <QThread>
#include <atomic>
#include <thread>

#include "election.h"

class Load : public QObject {
    Q_OBJECT
  private slots:
    void init() { Fixture::fresh(); }

    void eightWorkstationsCastTwoThousandVotes() {
        const int candidates = 60, workstations = 8, votes = 2000;
        addCouncil(candidates);
        const QString nv = lockElection();
        QVERIFY(!nv.isEmpty());
        Election::openForVoting(Fixture::dm(), "KETUA I");

        // Each workstation's own record of what it cast, candidate -> votes.
        QMap<QString, int> cast;
        QMutex m;
        std::atomic<int> finished{0};
        QStringList errors;
        QElapsedTimer clock;
        clock.start();
        std::thread voters([&] {
            errors = Fixture::concurrently(workstations, [&](TDM &dm, int w) {
                QMap<QString, int> mine;
                QRandomGenerator pick(quint32(w + 1));
                struct Done {
                    std::atomic<int> &n;
                    ~Done() { ++n; }
                } done{finished};
                for (int i = 0; i < votes / workstations; ++i) {
                    const QString nimp = QString("MJ-%1-1").arg(10000 + pick.bounded(candidates));
                    if (Election::vote(dm, nv, "KETUA I", nimp) == Election::Cast::Recorded) ++mine[nimp];
                }
                QMutexLocker l(&m);
                for (auto it = mine.begin(); it != mine.end(); ++it) cast[it.key()] += it.value();
            });
        });
        // The operator meanwhile: the monitoring screen's refresh, as fast as it goes.
        TFMonitoringPHMJ monitor(&Fixture::dm());
        monitor.activate();
        int polls = 0;
        while (finished.load() < workstations) {
            monitor.Timer1Timer();
            ++polls;
        }
        voters.join();
        const double seconds = clock.elapsed() / 1000.0;
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        int total = 0;
        for (int n : cast) total += n;
        QCOMPARE(total, votes);
        QVERIFY(polls > 0);
        qInfo("%d votes from %d workstations in %.2f s: %.0f votes/s; the operator polled the turnout %d times",
              votes, workstations, seconds, votes / seconds, polls);

        TFPenghitunganPHMJ counting(&Fixture::dm());
        counting.activate();
        counting.SpeedButton1->click();
        QMap<QString, int> counted;
        const TQuery *q = counting.DBGrid1->source();
        for (int r = 0; r < q->recordCount(); ++r)
            counted[grid(counting.DBGrid1, r, "nimp")] += grid(counting.DBGrid1, r, "jml").toInt();
        QCOMPARE(counted, cast);
        for (int r = 1; r < q->recordCount(); ++r)
            QVERIFY(grid(counting.DBGrid1, r - 1, "jml").toInt() >= grid(counting.DBGrid1, r, "jml").toInt());

        monitor.Timer1Timer();
        QCOMPARE(monitor.Label20->text(), QString::number(candidates));
        QCOMPARE(monitor.Label17->text(), Election::progress(votes, candidates));
    }

    // The operator submits while the workstations are still voting: every
    // vote a workstation saw recorded is in the submitted count, and every
    // vote after the submit is refused. Nothing is lost or counted late.
    void submitWhileVotesArrive() {
        addCouncil(10);
        const QString nv = lockElection();
        Election::openForVoting(Fixture::dm(), "KETUA I");
        const int workstations = 4;
        std::atomic<int> recorded{0}, refused{0}, finished{0};
        QStringList errors;
        std::thread voters([&] {
            errors = Fixture::concurrently(workstations, [&](TDM &dm, int w) {
                struct Done {
                    std::atomic<int> &n;
                    ~Done() { ++n; }
                } done{finished};
                QRandomGenerator pick(quint32(w + 11));
                for (int i = 0; i < 5000; ++i) {
                    const QString nimp = QString("MJ-%1-1").arg(10000 + pick.bounded(10));
                    if (Election::vote(dm, nv, "KETUA I", nimp) == Election::Cast::Recorded) {
                        ++recorded;
                        QThread::msleep(2);  // voters come one after another
                    } else {
                        ++refused;
                        return;
                    }
                }
            });
        });
        TFPenghitunganPHMJ c(&Fixture::dm());
        c.activate();
        while (recorded.load() < 200 && finished.load() < workstations) QThread::msleep(5);
        c.SpeedButton1->click();
        int submitted = -1, tries = 0;
        while (c.result() != QDialog::Accepted && ++tries < 500) {
            int shown = 0;
            for (int n : Election::tallied(Fixture::dm().Q5)) shown += n;
            Fixture::msgs().answerConfirm(true);
            c.SpeedButton3->click();  // a changed count is shown again for the next try
            if (c.result() == QDialog::Accepted) submitted = shown;
        }
        voters.join();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QVERIFY2(submitted > 0, "the submit never went through");
        QCOMPARE(refused.load(), workstations);
        QCOMPARE(Fixture::scalar("select count(*) from vote_phmj_pemilihan").toInt(), recorded.load());
        QCOMPARE(submitted, recorded.load());
        QCOMPARE(Fixture::scalar("select count(*) from vote_phmj_validasi_detail where status='T'").toInt(), 1);
    }
};

QTEST_MAIN(Load)
#include "load.moc"
