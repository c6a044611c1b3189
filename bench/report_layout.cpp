// Lays out a member list of 50,000 rows (about 1,350 landscape pages) and
// reports the time taken and the peak memory of the process; then times the
// print preview of that document (window built, shown and its first pages
// rendered) and paging to its last page.
//
//   QT_QPA_PLATFORM=offscreen bench_report_layout [rows] [--pdf file] [--png file]
//
// --pdf also writes the whole document as PDF (timed); --png writes the first
// page as an image to look at.
#include <sys/resource.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QTextStream>
#include <cstdio>
#include <memory>

#include "report/previewwindow.h"
#include "report/report.h"

namespace {

// Reads the process's peak resident set size so far; on Linux getrusage reports ru_maxrss in
// kilobytes, hence the divisions by 1024 below. The peak never falls, so the difference between
// two readings is how far the high-water mark rose, not how much memory is in use now.
long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Each row's twelve values follow the order of the twelve field names at the return. For example,
// i = 5 gives household 10000 + 5/4 = 10001, so "NK-10001" and "NJ-10001.10001" (10000 + 5 % 4),
// and the name "RUT 5 SIMANJUNTAK" from names[5].
Report::Rows generate(int n) {
    static const char *names[] = {"MARIA", "YOHANES", "PETRUS", "SARA", "DAVID", "RUT", "ESTER", "MARKUS"};
    static const char *blood[] = {"A", "B", "AB", "O"};
    static const char *pelkat[] = {"PA", "PT", "GP", "PKP", "PKB", "PKLU"};
    QVector<QVector<QVariant>> data;
    data.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Integer division puts four consecutive rows in each household, and the first of the four
        // is marked "Kepala Keluarga".
        const int household = 10000 + i / 4;
        // The birth date is (i*37) % 25000 days after 1950-01-01, so it stays within 25,000 days
        // of that start. The sekpel value is an int from 1 to 10, not a string.
        data.append({QStringLiteral("NK-%1").arg(household),
                     QStringLiteral("NJ-%1.%2").arg(household).arg(10000 + i % 4),
                     QStringLiteral("%1 %2 SIMANJUNTAK").arg(QString::fromLatin1(names[i % 8])).arg(i),
                     QDate(1950, 1, 1).addDays((i * 37) % 25000),
                     i % 2 ? QStringLiteral("Pria") : QStringLiteral("Wanita"),
                     i % 4 == 0 ? QStringLiteral("Kepala Keluarga") : QStringLiteral("Anak"), i % 10 + 1,
                     QString::fromLatin1(pelkat[i % 6]), QStringLiteral("SUDAH"),
                     i % 3 ? QStringLiteral("SUDAH") : QStringLiteral("BELUM"),
                     QString::fromLatin1(blood[i % 4]), QStringLiteral("0812%1").arg(1000000 + i)});
    }
    // The second entry of each column passed to columns() refers to one of these field names.
    return Report::Rows({"nik", "nij", "nama_gabung", "tgl_lahir", "sex", "sts_kel", "sekpel", "pelkat",
                         "baptis", "sidi", "gol_darah", "no_hp"},
                        data);
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // Any argument that is not a complete flag is read as the row count, and that includes a
    // trailing --pdf or --png with no file after it. toInt returns 0 for text that is not a
    // number.
    int n = 50000;
    QString pdf, png;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--pdf") && i + 1 < args.size())
            pdf = args[++i];
        else if (args[i] == QLatin1String("--png") && i + 1 < args.size())
            png = args[++i];
        else
            n = args[i].toInt();
    }
    QTextStream out(stdout);
    // Taken before the rows are built, so the later readings show the row data and the laid-out
    // document separately.
    const long base = peakKb();
    QElapsedTimer t;
    t.start();
    Report::Rows rows = generate(n);
    // restart() returns the elapsed milliseconds and starts timing again, so each phase gets its
    // own time.
    const qint64 genMs = t.restart();
    const long afterRows = peakKb();

    Report::List r(QStringLiteral("LAPORAN WARGA JEMAAT"), Report::Landscape);
    r.filter(QStringLiteral("Filter : Semua Warga Jemaat"));
    r.columns({{"NIK", "nik", 22},
               {"NIJ", "nij", 28},
               {"Nama Lengkap", "nama_gabung"},
               {"Tgl.Lahir", "tgl_lahir", 21},
               {"Sex", "sex", 13},
               {"Sts.Kel", "sts_kel", 25},
               {"SekPel", "sekpel", 12, Qt::AlignHCenter},
               {"Pelkat", "pelkat", 12},
               {"Baptis?", "baptis", 14},
               {"Sidi?", "sidi", 14},
               {"Gol.Darah", "gol_darah", 15},
               {"No.Telp", "no_hp", 24}});
    r.count(QStringLiteral("Jumlah Jemaat :"));
    r.footer(Report::PageNo::Hal);
    const Report::Document doc =
        r.layout(rows, {QStringLiteral("GPIB JEMAAT IMANUEL"), QStringLiteral("Jl. Merdeka 12, Lomi")});
    const qint64 layoutMs = t.restart();
    const long afterLayout = peakKb();
    qint64 items = 0;
    // The total item count over all pages is printed alongside the page count as a measure of the
    // document's size.
    for (const Report::Page &p : doc.pages()) items += p.items().size();

    // The document's share is estimated as the rise in peak RSS between the rows and the layout.
    out << "rows:            " << n << "\n"
        << "pages:           " << doc.pageCount() << "\n"
        << "items:           " << items << "\n"
        << "generate rows:   " << genMs << " ms\n"
        << "layout:          " << layoutMs << " ms\n"
        << "peak RSS start:  " << base / 1024 << " MB\n"
        << "peak RSS rows:   " << afterRows / 1024 << " MB\n"
        << "peak RSS layout: " << afterLayout / 1024 << " MB (document: ~" << (afterLayout - afterRows) / 1024
        << " MB)\n";
    out.flush();
    // The preview of the whole document: opened, shown, first pages painted.
    t.restart();
    {
        // The enclosing block destroys the preview before the PNG and PDF steps run.
        std::unique_ptr<Report::PreviewWindow> preview(Report::createPreview(doc, nullptr));
        preview->resize(1280, 900);
        preview->show();
        // Lets the events left pending by show() run before the forced repaint. repaint() paints
        // synchronously, so the timing includes the painting.
        QCoreApplication::processEvents();
        preview->view()->viewport()->repaint();
        out << "preview opened:  " << t.elapsed() << " ms (" << doc.pageCount() << " pages, "
            << preview->view()->rendered() << " rendered)\n";
        t.restart();
        // Twenty page turns are each painted at once, and the total is divided by 20.0 to give the
        // time per turn.
        for (int i = 0; i < 20; ++i) {
            preview->view()->showPage(preview->view()->currentPage() + 1);
            preview->view()->viewport()->repaint();
        }
        out << "paging:          " << t.elapsed() / 20.0 << " ms per page turned\n";
        t.restart();
        // Page indices start at zero, so pageCount() - 1 is the last page.
        preview->view()->showPage(doc.pageCount() - 1);
        preview->view()->viewport()->repaint();
        out << "to last page:    " << t.elapsed() << " ms\n";
    }
    out.flush();

    // Renders page index 0 to an image and saves it to the path given after --png.
    if (!png.isEmpty()) doc.render(0, 110).save(png);
    if (!pdf.isEmpty()) {
        t.restart();
        // Runs after the preview has closed, so the peak RSS printed here is the highest reached
        // over the whole run.
        const bool ok = doc.savePdf(pdf);
        out << "pdf:             " << (ok ? "written" : "FAILED") << " in " << t.elapsed() << " ms, peak RSS "
            << peakKb() / 1024 << " MB\n";
    }
    return 0;
}
