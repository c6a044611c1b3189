// The yearly financial report of a large generated congregation: a year of
// cash-book postings from its worship records and dues, and the office's own
// entries. The report's figures (one statement) and its layout as "Preview"
// runs them, the workbook as "MS-Excel" fills and writes it, and the other
// three reports over the same year. Targets, as for the other reports: the
// preview under a second, the workbook under five.
//
//   scripts/localdb start /dev/shm/bench-db 33490
//   export TIRONA_TEST_SOCKET=/dev/shm/bench-db/mysqld.sock
//   ninja -C build tirona-demo bench_finance_report
//   QT_QPA_PLATFORM=offscreen build/bench/bench_finance_report [households]
// With TIRONA_BENCH_PORT set to the server's TCP port the reports read through
// the delaying proxy (TIRONA_BENCH_RTT ms round trip, 20 by default), as a
// workstation across the network does (an account with a password, see
// register_search.cpp).
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "congregation.h"
#include "finance/reports.h"
#include "sheet/sheet.h"

namespace {
double median(QVector<double> s) {
    std::sort(s.begin(), s.end());
    return s[s.size() / 2];
}
}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int households = argc > 1 ? QString(argv[1]).toInt() : 12000;
    const QString database = "bench_finance";
    Bench::ensureCongregation(database, households);
    ConnectionProfile where = Bench::profile(database);
    NetProxy *proxy = Bench::throughProxy(where);
    TDM dm("bench");
    dm.ZConnection1.applyProfile(where);
    dm.ZConnection1.connect();
    dm.userName = "bench";

    dm.QTemp.clear();
    dm.QTemp.add("select year(max(tgl)) as y,count(*) as n from keu_kas");
    dm.QTemp.open();
    const int year = int(dm.QTemp.field("y").asInteger());
    dm.QTemp.clear();
    dm.QTemp.add("select count(*) as n from keu_kas where year(tgl)=:y");
    dm.QTemp.param("y").setInteger(year);
    dm.QTemp.open();
    const qint64 entries = dm.QTemp.field("n").asInteger();
    if (entries == 0) qFatal("no cash book in %s: generate it again with the current tirona-demo", qPrintable(database));
    std::printf("year %d: %lld cash-book entries\n", year, entries);

    bool slow = false;
    QTemporaryDir dir;
    const QList<QPair<const char *, FinanceReports::Choice>> reports = {
        {"yearly summary", {FinanceReports::Kind::Year, {}, {}, {}, year}},
        {"cash book (office cash)", {FinanceReports::Kind::CashBook, "1-1100", QDate(year, 1, 1), QDate(year, 12, 31), year}},
        {"income and expenditure", {FinanceReports::Kind::Income, {}, QDate(year, 1, 1), QDate(year, 12, 31), year}},
        {"balances", {FinanceReports::Kind::Balances, {}, QDate(year, 1, 1), QDate(year, 12, 31), year}},
    };
    for (const auto &[name, choice] : reports) {
        QVector<double> preview, first, sheet;
        int pages = 0, rows = 0;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer e;
            e.start();
            const FinanceReports::Table t = FinanceReports::table(dm, choice);
            const Report::Document doc = FinanceReports::layout(dm, t);
            doc.layOutTo(0);
            first << e.nsecsElapsed() / 1e6;
            pages = doc.pageCount();  // every page laid out
            preview << e.nsecsElapsed() / 1e6;
            rows = int(t.rows.size());
            e.restart();
            Sheet::Writer w;
            FinanceReports::fillSheet(w, FinanceReports::table(dm, choice));
            w.save(dir.filePath("laporan.xlsx"));
            sheet << e.nsecsElapsed() / 1e6;
        }
        const double p = median(preview), f = median(first), s = median(sheet);
        const bool tooSlow = p >= 1000 || f >= 300 || s >= 5000;
        slow = slow || tooSlow;
        std::printf("%-26s %6d rows %4d pages: first page (figures + page 1) %7.1f ms [target < 300], every page %7.1f ms "
                    "[target < 1000], workbook %7.1f ms [target < 5000]%s\n",
                    name, rows, pages, f, p, s, tooSlow ? "  TOO SLOW" : "");
    }
    if (proxy) proxy->stop();
    return slow ? 1 : 0;
}
