// The five offering reports over the generated services of each kind (2,000
// records each, about ten years of Sunday services): the report's rows read and
// laid out, which must take under a second, and the first page drawn as the
// preview shows it.
//
//   scripts/localdb start /dev/shm/bench-db 33490
//   export TIRONA_TEST_SOCKET=/dev/shm/bench-db/mysqld.sock
//   ninja -C build tirona-demo bench_offering_reports
//   QT_QPA_PLATFORM=offscreen build/bench/bench_offering_reports [--png DIR]
//
// --png DIR also writes the first and last page of each report as pictures to look at.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImage>
#include <QProcess>
#include <algorithm>
#include <cstdio>

#include "core/dm.h"
#include "core/query.h"
#include "report/document.h"
#include "support/fixture.h"
#include "congregation.h"
#include "worship/offering.h"

namespace {

const char *const kDatabase = "bench_offering";

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    Bench::ensureCongregation(kDatabase, 300);
    TDM dm("bench");
    dm.ZConnection1.applyProfile(Bench::profile(kDatabase));
    dm.ZConnection1.connect();

    const QString pictures = argc > 2 && QString(argv[1]) == "--png" ? QString(argv[2]) : QString();
    bool slow = false;
    for (Worship::Kind kind : {Worship::Minggu, Worship::Sektor, Worship::Pelkat, Worship::Syukur, Worship::HariRaya}) {
        const Offering::Definition &d = Offering::report(kind);
        const Offering::Choice all{QDate(1990, 1, 1), QDate(2100, 12, 31), QString()};
        QVector<double> ms, firstPage;
        int pages = 0, lines = 0;
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer e;
            e.start();
            const Report::Document doc = Offering::layout(dm, d, all);
            ms << e.nsecsElapsed() / 1e6;
            e.restart();
            const QImage first = doc.render(0, 96);
            if (first.isNull()) qFatal("first page not drawn");
            if (i == 0 && !pictures.isEmpty()) {
                first.save(pictures + "/" + d.screen + ".png");
                doc.render(doc.pageCount() - 1, 96).save(pictures + "/" + d.screen + "-last.png");
            }
            firstPage << e.nsecsElapsed() / 1e6;
            pages = doc.pageCount();
            lines = dm.QReport.recordCount();
        }
        std::sort(ms.begin(), ms.end());
        std::sort(firstPage.begin(), firstPage.end());
        const double median = ms[ms.size() / 2];
        slow = slow || median >= 1000;
        std::printf("%-48s %5d lines %4d pages: laid out median %6.1f ms (max %6.1f), first page drawn %5.1f ms%s\n",
                    qPrintable(d.title), lines, pages, median, ms.last(), firstPage[firstPage.size() / 2],
                    median >= 1000 ? "  TOO SLOW" : "");
    }
    return slow ? 1 : 0;
}
