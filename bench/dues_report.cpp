// The dues report over a year of payments of a large generated congregation
// (12,000 households, about 50,000 members, each living member paid for once):
// the report's statements and layout as "Preview" runs them, and the workbook
// export as "MS-Excel" fills and writes it: the statement, then the workbook
// filled and saved with every cell kept until it is written, and streamed
// row by row from the decoded rows (the previous forms), and the rows read in
// place and streamed as they arrive (the form the screen uses), side by side,
// and the statement read in place with nothing written: the limit (one round
// trip and the server's time). The screen's workbook is then compared cell by
// cell with the one every cell was kept for.
// Targets: layout under 2 s, export under 5 s and within 1.5x of the limit.
//
//   scripts/localdb start /dev/shm/bench-db 33490
//   export TIRONA_TEST_SOCKET=/dev/shm/bench-db/mysqld.sock
//   ninja -C build tirona-demo bench_dues_report
//   QT_QPA_PLATFORM=offscreen build/bench/bench_dues_report [households] [--compare]
//   TIRONA_BENCH_PORT=33490 ... build/bench/bench_dues_report [households]   (through the 20 ms proxy)
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "congregation.h"
#include "sheet/sheet.h"
#include "transfers/repmpag.h"

namespace {
double ms(const QElapsedTimer &t) {
    return t.nsecsElapsed() / 1e6;
}
}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int households = argc > 1 && QString(argv[1]) != "--compare" ? QString(argv[1]).toInt() : 12000;
    // TIRONA_BENCH_DATABASE names an already generated congregation to use instead.
    const QString database =
        qEnvironmentVariableIsSet("TIRONA_BENCH_DATABASE") ? qEnvironmentVariable("TIRONA_BENCH_DATABASE") : "bench_dues";
    Bench::ensureCongregation(database, households);
    TDM dm("bench");
    ConnectionProfile where = Bench::profile(database);
    std::unique_ptr<NetProxy> proxy(Bench::throughProxy(where));
    dm.ZConnection1.applyProfile(where);
    dm.ZConnection1.connect();
    dm.userName = "bench";

    DuesReport::Filter f;
    f.byPeriod = true;
    dm.QTemp.clear();
    dm.QTemp.add("select periode,count(*) as n from mpag m,mpag_detail d where m.no_kwitansi=d.no_kwitansi");
    dm.QTemp.add("group by periode order by n desc");
    dm.QTemp.open();
    if (dm.QTemp.isEmpty()) qFatal("no dues in %s: generate it again with the current tirona-demo", qPrintable(database));
    f.period = dm.QTemp.field("periode").asString();
    std::printf("period %s: %lld payment lines\n", qPrintable(f.period), dm.QTemp.field("n").asInteger());

    QVector<double> layout, statement, kept, streamed, bare, now, filled;
    int pages = 0, lines = 0;
    quint64 trips = 0;
    QTemporaryDir dir;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer e;
        e.start();
        const qint64 living = DuesReport::livingMembers(dm, f);
        DuesReport::lines(dm, f, true);
        const Report::Document doc = DuesReport::definition(f, living).layout(&dm, Report::Rows(dm.QReport));
        layout << ms(e);
        pages = doc.pageCount();
        lines = dm.QReport.recordCount();

        const quint64 before = dm.ZConnection1.roundTrips();
        e.restart();
        DuesReport::lines(dm, f, false);
        statement << ms(e);
        trips = dm.ZConnection1.roundTrips() - before;

        e.restart();
        {
            Sheet::Writer w;
            DuesReport::fillSheet(w, dm.QReport);
            w.save(dir.filePath("kept.xls"));
        }
        kept << ms(e);
        e.restart();
        {
            Sheet::Writer w("Laporan Pembayaran MPUK", Sheet::Writer::Mode::Streamed);
            DuesReport::fillSheet(w, dm.QReport);
            w.save(dir.filePath("streamed.xls"));
        }
        streamed << ms(e);

        // The statement's rows read in place and dropped: what the server and
        // the transfer cost, with nothing done on the client.
        e.restart();
        long seen = 0;
        dm.QReport.openEach([&](const RowView &) { ++seen; });
        bare << ms(e);
        if (seen != lines) qFatal("read in place: %ld rows, not %d", seen, lines);
        // The export as "MS-Excel" runs it now: each row read in place and
        // streamed into the workbook.
        e.restart();
        {
            Sheet::Writer w("Laporan Pembayaran MPUK", Sheet::Writer::Mode::Streamed);
            DuesReport::exportLines(dm, f, w);
            filled << ms(e);
            w.save(dir.filePath("now.xls"));
        }
        now << ms(e);
    }
    auto median = [](QVector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    {
        // "Preview" as the screen runs it: the living members, the heading,
        // the lines streamed and the first page laid out from the first ones.
        QVector<double> first;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer e;
            e.start();
            const Report::List def = DuesReport::definition(f, DuesReport::livingMembers(dm, f));
            const Report::Heading heading = def.headingFor(&dm);
            const Report::Document doc = def.start(Report::Rows(DuesReport::streamLines(dm, f)), heading);
            doc.layOutTo(0);
            first << ms(e);
        }
        std::sort(first.begin(), first.end());
        std::printf("dues report \"Preview\" to its first page laid out: %.0f ms (%.0f-%.0f) [target < 300]\n", first[1],
                    first[0], first[2]);
    }
    std::printf("dues report: %d lines, %d pages; preview (statements + layout) %.0f ms [target < 2000]\n", lines,
                pages, median(layout));
    const double st = median(statement), keptMs = median(kept), streamedMs = median(streamed);
    std::printf("workbook export: statement %.0f ms (%llu round trips)\n", st, (unsigned long long)trips);
    std::printf("  cells kept, then written (previous form): %.0f ms, export %.0f ms\n", keptMs, st + keptMs);
    std::printf("  rows decoded, then streamed:              %.0f ms, export %.0f ms\n", streamedMs, st + streamedMs);
    const double bareMs = median(bare), nowMs = median(now);
    std::printf("  rows read in place and streamed (now):    export %.0f ms [target < 5000]\n", nowMs);
    std::printf("    of it the rows read and filled %.0f ms, then the file completed and saved %.0f ms\n",
                median(filled), nowMs - median(filled));
    std::printf("  the statement read in place, nothing written: %.0f ms; limit %llu x 20 ms + that (direct) \n",
                bareMs, (unsigned long long)trips);
    // The statement read in place holds the round trip's delay already.
    std::printf("  export / limit: %.2f [target <= 1.5]\n", nowMs / bareMs);

    // With --compare: the screen's workbook holds the cells of the previous
    // form, one by one (read back by the program's reader: about a minute).
    if (!app.arguments().contains("--compare")) return median(layout) < 2000 && nowMs < 5000 ? 0 : 1;
    const Sheet::Reader keptBook(dir.filePath("kept.xlsx")), nowBook(dir.filePath("now.xlsx"));
    int differ = 0;
    if (keptBook.rowCount() != nowBook.rowCount() || keptBook.columnCount() != nowBook.columnCount()) differ = -1;
    for (int r = 1; differ == 0 && r <= keptBook.rowCount(); ++r)
        for (int c = 1; c <= keptBook.columnCount(); ++c)
            if (keptBook.text(r, c) != nowBook.text(r, c) || keptBook.isDate(r, c) != nowBook.isDate(r, c)) {
                std::printf("  differs at row %d column %d: \"%s\" / \"%s\"\n", r, c, qPrintable(keptBook.text(r, c)),
                            qPrintable(nowBook.text(r, c)));
                ++differ;
                break;
            }
    std::printf("  the screen's workbook against every cell kept: %d rows x %d columns, %s\n", nowBook.rowCount(),
                nowBook.columnCount(), differ == 0 ? "the same cells" : "DIFFERENT");
    return median(layout) < 2000 && nowMs < 5000 && differ == 0 ? 0 : 1;
}
