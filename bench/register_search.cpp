// Search as you type in the register, on a large generated congregation:
// the member picker's list query and the household search's name filter, per
// keystroke, as the screens run them (query, rows to the client, grid model).
// Also the opening of the household screen and of the household search.
//
// The congregation is generated once into the database "bench_register_<households>" by
// tirona-demo (built beside this benchmark) and reused while it is there:
//   scripts/localdb start /dev/shm/bench-db 33490
//   scripts/localdb sql /dev/shm/bench-db -e "create user bench@'127.0.0.1' identified by 'b';
//     create user bench@localhost identified by 'b'; grant all on *.* to bench@'127.0.0.1', bench@localhost"
//   export TIRONA_TEST_USER=bench TIRONA_TEST_PASSWORD=b   (TCP needs an account with a password)
//   export TIRONA_TEST_SOCKET=/dev/shm/bench-db/mysqld.sock
//   ninja -C build tirona-demo bench_register_search
//   QT_QPA_PLATFORM=offscreen build/bench/bench_register_search [households]
// With TIRONA_BENCH_PORT set to the server's TCP port the screens talk to it
// through the delaying proxy (TIRONA_BENCH_RTT ms round trip, 20 by default),
// as a workstation across the network does, and each keystroke's round trips
// are counted.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "core/dm.h"
#include "core/query.h"
#include "register/carinij.h"
#include "register/cariwargajemaat.h"
#include "register/detailjemaat.h"
#include "register/penambahanjemaat.h"
#include "register/wargajemaat.h"
#include "congregation.h"
#include "support/fixture.h"
#include "support/netproxy.h"
#include "ui/grid.h"

namespace {


double medianOf(QVector<double> s) {
    std::sort(s.begin(), s.end());
    return s.isEmpty() ? 0 : s[s.size() / 2];
}

// The proxy when the benchmark runs across the "network", else none.
NetProxy *proxy = nullptr;

long turns() {
    return proxy ? proxy->turns() : 0;
}

struct Timings {
    QVector<double> ms;
    QVector<double> trips;
    long startTurns = 0;
    QElapsedTimer e;
    void begin() {
        startTurns = turns();
        e.restart();
    }
    void end() {
        ms << e.nsecsElapsed() / 1e6;
        trips << double(turns() - startTurns);
    }
    double median() const { return medianOf(ms); }
    double max() const { return ms.isEmpty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

double elapsedMs(const QElapsedTimer &t) {
    return t.nsecsElapsed() / 1e6;
}

qint64 count(TDM &dm, const QString &table) {
    dm.QTemp.clear();
    dm.QTemp.add("select count(*) as n from " + table);
    dm.QTemp.open();
    return dm.QTemp.field("n").asInteger();
}

void report(const char *what, const QStringList &typed, const Timings &t, int rowsFirst) {
    std::printf("  %-44s median %6.1f ms  max %6.1f ms  (%d keystrokes, %d rows after the first)", what,
                t.median(), t.max(), int(typed.size()), rowsFirst);
    if (proxy) std::printf("  %.0f round trips each", medianOf(t.trips));
    std::printf("\n");
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int households = argc > 1 ? QString(argv[1]).toInt() : 12500;
    const QString kDatabase = QStringLiteral("bench_register_%1").arg(households);
    Bench::ensureCongregation(kDatabase, households);

    TDM dm("bench");
    ConnectionProfile where = Bench::profile(kDatabase);
    proxy = Bench::throughProxy(where);
    dm.ZConnection1.applyProfile(where);
    dm.ZConnection1.connect();
    dm.userName = "bench";
    std::printf("congregation: %lld households, %lld members (%lld living)\n", count(dm, "header_kk"),
                count(dm, "detail_kk"), count(dm, "detail_kk where sts_hidup='Hidup'"));

    TFCariNIJ FCariNIJ(&dm);
    TFPenambahanJemaat FPenambahanJemaat(&dm);
    TFDetailJemaat FDetailJemaat(&dm, &FPenambahanJemaat);
    TFCariWargaJemaat FCariWargaJemaat(&dm, &FCariNIJ);
    TFWargaJemaat FWargaJemaat(&dm, &FDetailJemaat, &FCariWargaJemaat);
    FCariNIJ.resize(560, 460);

    // Names typed letter by letter: a common one, a family name, and text that
    // matches nobody (the whole register is read for it).
    // The last two match nobody: one with letters few names hold, one whose
    // three-letter pieces many names hold.
    const QList<QStringList> words = {{"M", "MA", "MAR", "MARI", "MARIA"},
                                      {"S", "SI", "SIR", "SIRE", "SIREG", "SIREGA", "SIREGAR"},
                                      {"Q", "QX", "QXZ", "QXZW"},
                                      {"Y", "YO", "YOH", "YOHA", "YOHAN", "YOHANI", "YOHANIS"}};

    // ---- the member picker -------------------------------------------------
    TFCariNIJ::Context c;
    c.select = "select nij,nama_gabung,sekpel from detail_kk";
    FCariNIJ.registerContext("Bench.Picker", c);
    std::printf("member picker (FCariNIJ, at most %d rows listed):\n", TFCariNIJ::kListLimit);
    // The list statement as it was before the name index (no order asked),
    // timed beside each keystroke.
    auto previous = [&](const QString &typed) {
        dm.Q11.clear();
        dm.Q11.add(c.select);
        dm.Q11.add("where nama_gabung like :ng and sts_hidup=:sh");
        dm.Q11.add(QStringLiteral("limit %1").arg(TFCariNIJ::kListLimit));
        dm.Q11.param("ng").setText('%' + typed + '%');
        dm.Q11.param("sh").setText("Hidup");
        dm.Q11.open();
        return dm.Q11.recordCount();
    };
    TScreen::setModalHook([&](TScreen *) {
        for (const QStringList &word : words) {
            Timings t, before;
            int firstRows = 0;
            QStringList each;
            for (const QString &typed : word) {
                QVector<double> now, old;
                int rows = 0;
                double trips = 0;
                for (int run = 0; run < 3; ++run) {
                    // (Untimed: another text first, so that the timed one is a change.)
                    if (run) FCariNIJ.Edit1->setText(typed + '#');
                    const long startTurns = turns();
                    QElapsedTimer e;
                    e.start();
                    FCariNIJ.Edit1->setText(typed);  // one keystroke: the list query runs
                    FCariNIJ.DBGrid1->viewport()->repaint();
                    now << elapsedMs(e);
                    trips = double(turns() - startTurns);
                    rows = dm.Q10.recordCount();
                    e.restart();
                    if (previous(typed) != rows) qFatal("the list of \"%s\" differs from before", qPrintable(typed));
                    old << elapsedMs(e);
                }
                t.ms << medianOf(now);
                t.trips << trips;
                before.ms << medianOf(old);
                if (t.ms.size() == 1) firstRows = rows;
                each << QStringLiteral("%1 %2/%3").arg(typed).arg(t.ms.last(), 0, 'f', 1).arg(before.ms.last(), 0, 'f', 1);
            }
            report(qPrintable("typing " + word.last()), word, t, firstRows);
            std::printf("    each keystroke, now/before (ms): %s\n", qPrintable(each.join(", ")));
            std::printf("    the statement before the name index: median %.1f ms, max %.1f ms\n", before.median(),
                        before.max());
        }
        return 0;
    });
    FCariNIJ.open("Bench.Picker");
    {
        // With the row limit the server walks an index that starts with sts_hidup;
        // it is fast only when that index also holds nama_gabung, so that names are
        // tested in the index (index condition pushdown) and not row by row.
        dm.Q11.clear();
        dm.Q11.add("explain select nij,nama_gabung,sekpel from detail_kk");
        dm.Q11.add("where nama_gabung like :ng and sts_hidup=:sh");
        dm.Q11.add(QStringLiteral("limit %1").arg(TFCariNIJ::kListLimit));
        dm.Q11.param("ng").setText("%QXZW%");
        dm.Q11.param("sh").setText("Hidup");
        dm.Q11.open();
        std::printf("  plan: index %s, %s\n", qPrintable(dm.Q11.field("key").asString()),
                    qPrintable(dm.Q11.field("Extra").asString()));
        dm.QTemp.clear();
        dm.QTemp.add("show index from detail_kk where Key_name=:k");
        dm.QTemp.param("k").setText(dm.Q11.field("key").asString());
        dm.QTemp.open();
        QStringList cols;
        for (int r = 0; r < dm.QTemp.recordCount(); ++r) cols << dm.QTemp.value(r, "Column_name").asString();
        std::printf("  plan: that index holds (%s)\n", qPrintable(cols.join(", ")));
    }

    // The same first keystroke without the row limit, for comparison.
    {
        Timings t;
        for (int i = 0; i < 5; ++i) {
            t.begin();
            dm.Q11.clear();
            dm.Q11.add("select nij,nama_gabung,sekpel from detail_kk");
            dm.Q11.add("where nama_gabung like :ng and sts_hidup=:sh");
            dm.Q11.param("ng").setText("%M%");
            dm.Q11.param("sh").setText("Hidup");
            dm.Q11.open();
            t.end();
        }
        std::printf("  %-44s median %6.1f ms  max %6.1f ms  (%d rows)\n", "(\"M\" without the row limit)",
                    t.median(), t.max(), dm.Q11.recordCount());
    }

    // ---- the household screen and the household search -------------------
    TScreen::setModalHook([](TScreen *) { return 0; });
    std::printf("household screen and search:\n");
    {
        QElapsedTimer e;
        e.start();
        FWargaJemaat.activate();
        std::printf("  %-44s %6.1f ms\n", "opening FWargaJemaat", elapsedMs(e));
        e.restart();
        FCariWargaJemaat.activate();
        std::printf("  %-44s %6.1f ms  (%d households listed, no photos)\n", "opening FCariWargaJemaat",
                    elapsedMs(e), dm.Q6.recordCount());
        e.restart();
        dm.Q11.clear();
        dm.Q11.add("select * from header_kk");
        dm.Q11.open();
        std::printf("  %-44s %6.1f ms  (for comparison)\n", "(the same list with every photo)", elapsedMs(e));
        dm.Q11.close();
    }
    QTest::mouseClick(FCariWargaJemaat.RadioButton1, Qt::LeftButton);
    for (const QStringList &word : words) {
        FCariWargaJemaat.Edit1->clear();
        Timings t;
        int firstRows = 0;
        for (const QString &typed : word) {
            t.begin();
            QTest::keyClick(FCariWargaJemaat.Edit1, typed.back().toLatin1());  // the list query runs
            FCariWargaJemaat.DBGrid1->viewport()->repaint();
            t.end();
            if (t.ms.size() == 1) firstRows = dm.Q6.recordCount();
        }
        report(qPrintable("typing " + word.last()), word, t, firstRows);
    }
    return 0;
}
