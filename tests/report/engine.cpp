// The report engine: layout of a definition over rows into pages, the shared
// heading, captions, counts and footers, PDF output, barcodes and the preview.
#include <QBuffer>
#include <QPainter>
#include <QAction>
#include <QLabel>
#include <QSpinBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "core/dberror.h"
#include "report/barcode.h"
#include "report/barcodelabel.h"
#include "report/previewwindow.h"
#include "report/report.h"
#include "support/fixture.h"

using namespace Report;

namespace {

// Rows in memory shaped like the member list.
Rows members(int n) {
    QVector<QVector<QVariant>> data;
    for (int i = 1; i <= n; ++i)
        data.append({QStringLiteral("NK-%1").arg(10000 + (i - 1) / 4),
                     QStringLiteral("NJ-%1.%2").arg(10000 + (i - 1) / 4).arg(i, 5, 10, QLatin1Char('0')),
                     QStringLiteral("ANGGOTA %1").arg(i), QDate(1980, 1, 1).addDays(i),
                     i % 2 ? QStringLiteral("Pria") : QStringLiteral("Wanita"), (i - 1) % 10 + 1});
    return Rows({QStringLiteral("nik"), QStringLiteral("nij"), QStringLiteral("nama_gabung"),
                 QStringLiteral("tgl_lahir"), QStringLiteral("sex"), QStringLiteral("sekpel")},
                data);
}

List memberList() {
    List r(QStringLiteral("LAPORAN WARGA JEMAAT"), Landscape);
    r.columns({{"NIK", "nik", 30},
               {"NIJ", "nij", 35},
               {"Nama Lengkap", "nama_gabung"},
               {"Tgl.Lahir", "tgl_lahir", 25},
               {"Sex", "sex", 20},
               {"SekPel", "sekpel", 15, Qt::AlignHCenter}});
    r.count(QStringLiteral("Jumlah Jemaat :"));
    r.footer(PageNo::Hal);
    return r;
}

const QStringList kCaptions = {"NIK", "NIJ", "Nama Lengkap", "Tgl.Lahir", "Sex", "SekPel"};

// The page region `mm` painted at `dpi`.
QImage renderRegion(const Document &doc, int page, const QRectF &mm, int dpi) {
    // s is pixels per millimetre, from 25.4 mm per inch. At 600 dpi s is about 23.62, so a region
    // 96 mm wide becomes an image ceil(2267.7) = 2268 pixels wide.
    const double s = dpi / 25.4;
    QImage img(qCeil(mm.width() * s), qCeil(mm.height() * s), QImage::Format_RGB32);
    // Dots per metre is dpi / 0.0254, for example about 23622 at 600 dpi. Setting it gives the
    // image the logical dpi it is painted at, so point-sized fonts come out at their true size in
    // the region.
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    // Format_RGB32 starts with undefined contents. A white fill makes every unpainted pixel read
    // as light to the decoder's gray < 128 test.
    img.fill(Qt::white);
    QPainter p(&img);
    // The offset is in pixels (mm times s), so the region's top-left corner lands at the image
    // origin. Whatever paintPage draws outside the image is clipped.
    p.translate(-mm.x() * s, -mm.y() * s);
    doc.paintPage(p, page);
    p.end();
    return img;
}

// Reads a Code 39 symbol from one row of pixels: the widths of the bars and
// spaces, each classed narrow or wide, matched against the Code 39 table.
// Returns the text between the start and stop characters, or "" when the
// pattern is not valid Code 39.
QString decodeCode39(const QImage &img, int y) {
    // Built once, on the first call, through a static local initialised by a lambda. Each key has
    // nine characters, one per bar or space of a symbol character, with '1' for wide and '0' for
    // narrow.
    static const QHash<QString, QChar> table = [] {
        const char *rows[][2] = {
            {"000110100", "0"}, {"100100001", "1"}, {"001100001", "2"}, {"101100000", "3"},
            {"000110001", "4"}, {"100110000", "5"}, {"001110000", "6"}, {"000100101", "7"},
            {"100100100", "8"}, {"001100100", "9"}, {"100001001", "A"}, {"001001001", "B"},
            {"101001000", "C"}, {"000011001", "D"}, {"100011000", "E"}, {"001011000", "F"},
            {"000001101", "G"}, {"100001100", "H"}, {"001001100", "I"}, {"000011100", "J"},
            {"100000011", "K"}, {"001000011", "L"}, {"101000010", "M"}, {"000010011", "N"},
            {"100010010", "O"}, {"001010010", "P"}, {"000000111", "Q"}, {"100000110", "R"},
            {"001000110", "S"}, {"000010110", "T"}, {"110000001", "U"}, {"011000001", "V"},
            {"111000000", "W"}, {"010010001", "X"}, {"110010000", "Y"}, {"011010000", "Z"},
            {"010000101", "-"}, {"110000100", "."}, {"011000100", " "}, {"010010100", "*"},
            {"010101000", "$"}, {"010100010", "/"}, {"010001010", "+"}, {"000101010", "%"}};
        QHash<QString, QChar> t;
        // The value is the first character of the second string in each pair.
        for (auto &r : rows) t.insert(QString::fromLatin1(r[0]), QLatin1Char(r[1][0]));
        return t;
    }();
    // runs holds pixel widths of alternating bars and spaces, always starting with a bar. Leading
    // white is skipped, so a quiet zone before the symbol adds nothing.
    QVector<int> runs;
    bool dark = false;
    int run = 0;
    bool started = false;
    for (int x = 0; x < img.width(); ++x) {
        // A pixel counts as a bar when its gray level is below 128.
        const bool d = qGray(img.pixel(x, y)) < 128;
        if (!started) {
            if (!d) continue;
            started = true;
            dark = true;
            run = 0;
        }
        // The current run grows while the colour stays the same. A change closes it and starts a
        // new run of length 1 in the other colour.
        if (d == dark)
            ++run;
        else {
            runs << run;
            dark = d;
            run = 1;
        }
    }
    // A trailing white run is never pushed, so a valid list ends on a bar. A bar that runs to the
    // image edge is pushed here.
    if (started && dark) runs << run;  // the last bar
    // Each character is nine elements plus one narrow gap, and the last character has no gap, so a
    // valid length is 10k − 1. Start and stop alone give 19; "*A*" gives 29, and (29 + 1) % 10 ==
    // 0.
    if (runs.size() < 19 || (runs.size() + 1) % 10 != 0) return QString();
    const int lo = *std::min_element(runs.begin(), runs.end());
    const int hi = *std::max_element(runs.begin(), runs.end());
    // Code 39 needs wide elements clearly wider than narrow ones. With lo = 3 and hi = 5 the ratio
    // is 1.67, which is refused.
    if (hi < lo * 1.8) return QString();  // no wide elements: not Code 39
    // Runs above the midpoint are wide. With narrow 3 px and wide 8 px the threshold is 5.5.
    const double threshold = (lo + hi) / 2.0;
    QString text;
    // Steps over nine elements plus the inter-character gap at i + 9. For the final character i +
    // 9 equals runs.size(), so there is no gap to check.
    for (int i = 0; i + 9 <= runs.size(); i += 10) {
        QString bits;
        for (int k = 0; k < 9; ++k) bits += runs[i + k] > threshold ? QLatin1Char('1') : QLatin1Char('0');
        if (!table.contains(bits)) return QString();
        // The gap between characters must be narrow, otherwise the element grouping is off by one
        // and the read is rejected.
        if (i + 9 < runs.size() && runs[i + 9] > threshold) return QString();  // gaps are narrow
        text += table.value(bits);
    }
    // The symbol must begin and end with the '*' start/stop character, which the table maps like
    // any other pattern. Only the text between them is returned.
    if (text.size() < 2 || !text.startsWith(QLatin1Char('*')) || !text.endsWith(QLatin1Char('*')))
        return QString();
    return text.mid(1, text.size() - 2);
}

// Counts FormActivate calls. This lets the tests see whether Report::show reactivated the screen:
// once after a preview, never after a failed heading read.
class PrintingScreen : public TScreen {
public:
    using TScreen::TScreen;
    void FormActivate() override { ++activations; }
    int activations = 0;
};

}  // namespace

class ReportEngineTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function, so each test starts from the state
    // Fixture::fresh() sets up.
    void init() { Fixture::fresh(); }

    // Two cases for the heading. Without a gereja row, the placeholder texts are shown. With one
    // inserted row, that row's name and address are shown.
    void headingLines_data() {
        QTest::addColumn<bool>("withRow");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("empty gereja") << false << "Nama Gereja belum dimasukkan"
                                      << "Alamat Gereja belum dimasukkan";
        QTest::newRow("gereja row") << true << "JEMAAT IMANUEL"
                                    << "Jl. Merdeka 12, Lomi";
    }
    void headingLines() {
        QFETCH(bool, withRow);
        QFETCH(QString, name);
        QFETCH(QString, address);
        if (withRow)
            Fixture::exec("insert into gereja(nama_gereja,alamat)values(:n,:a)",
                          {{"n", name}, {"a", address}});
        // Three in-memory rows fit on one page, so only page 0 is inspected.
        const Document doc = memberList().layout(&Fixture::dm(), members(3));
        const Page &p = doc.pages()[0];
        // Logo at the left, then "Veldoria", name and address as lines 1 to 3, one under the other.
        const QVector<Item> pics = p.ofKind(Item::Picture);
        QCOMPARE(pics.size(), 1);
        const Item *l1 = p.find("Veldoria");
        const Item *l2 = p.find(name);
        const Item *l3 = p.find(address);
        QVERIFY(l1 && l2 && l3);
        QVERIFY(l1->y < l2->y && l2->y < l3->y);
        QVERIFY(pics[0].x < l1->x);
        // Item::x is a float, so the margin constant is cast for QCOMPARE, which needs matching
        // types.
        QCOMPARE(pics[0].x, float(kMarginMm));
        // Title, print date and time below the heading.
        const Item *title = p.find("LAPORAN WARGA JEMAAT");
        QVERIFY(title && title->y > l3->y);
        // lines() joins the items on one line with spaces. The title and print date share a line,
        // while the time and the filter caption are lines of their own.
        QVERIFY(p.lines().contains("LAPORAN WARGA JEMAAT Tanggal : 16/12/2026"));
        QVERIFY(p.lines().contains("Jam : 10:00:00"));
        // No filter was set, so the filter caption stands alone.
        QVERIFY(p.lines().contains("Filter :"));
    }

    // With two gereja rows, readHeading takes the first one inserted.
    void headingWithTwoRowsTakesTheFirst() {
        Fixture::exec(
            "insert into gereja(nama_gereja,alamat)values('PERTAMA','Alamat 1'),('KEDUA','Alamat 2')");
        const Heading h = readHeading(&Fixture::dm());
        QCOMPARE(h.name, QString("PERTAMA"));
        QCOMPARE(h.address, QString("Alamat 1"));
    }

    // A query returning no rows still yields one page, with the column captions, the placeholder
    // heading, the filter text as given, a count of 0 and the page-1 footer.
    void emptyResultPrintsOnePage() {
        List r = memberList();
        r.filter("Filter : Warga Jemaat Sektor Pelayanan : 4");
        // add appends SQL text (the long-list test adds a select and an order-by line), so the
        // query is cleared first.
        Fixture::dm().QReport.clear();
        Fixture::dm().QReport.add("select nik,nij,nama_gabung,tgl_lahir,sex,sekpel from detail_kk");
        Fixture::dm().QReport.open();
        const Document doc = r.layout(&Fixture::dm(), Fixture::dm().QReport);
        QCOMPARE(doc.pageCount(), 1);
        const Page &p = doc.pages()[0];
        for (const QString &c : kCaptions) QVERIFY2(p.hasText(c), qPrintable(c));
        QVERIFY(p.hasText("Nama Gereja belum dimasukkan"));
        QVERIFY(p.lines().contains("Filter : Warga Jemaat Sektor Pelayanan : 4"));
        QVERIFY(p.lines().contains("Jumlah Jemaat : 0"));
        QVERIFY(p.lines().last().endsWith(" Hal. 1"));
    }

    // 120 members from the database over several landscape pages.
    void longListOverSeveralPages() {
        // Household keys change every fifth row: i = 1..4 give NK-10000 and i = 5..9 give
        // NK-10001. Names and nij are zero-padded to three and five digits, so sorting by nij
        // keeps i order and names compare as strings.
        for (int i = 1; i <= 120; ++i)
            Fixture::exec(
                "insert into detail_kk(nik,nij,nama_gabung,tgl_lahir,sex,sekpel,sts_hidup)"
                "values(:nk,:nj,:n,:t,'Pria',:s,'Hidup')",
                {{"nk", QString("NK-%1").arg(10000 + i / 5)},
                 {"nj", QString("NJ-X.%1").arg(i, 5, 10, QChar('0'))},
                 {"n", QString("ANGGOTA %1").arg(i, 3, 10, QChar('0'))},
                 {"t", QDate(1990, 5, 17)},
                 {"s", i % 10 + 1}});
        TQuery &q = Fixture::dm().QReport;
        q.clear();
        q.add("select nik,nij,nama_gabung,tgl_lahir,sex,sekpel from detail_kk");
        // Ordering by nij puts the names in insertion order, which the final per-index comparison
        // relies on.
        q.add("order by nij");
        q.open();
        const Document doc = memberList().layout(&Fixture::dm(), q);
        // 120 rows must take at least three landscape pages. The message shows the actual page
        // count.
        QVERIFY2(doc.pageCount() >= 3, qPrintable(QString::number(doc.pageCount())));
        QStringList names;
        for (int i = 0; i < doc.pageCount(); ++i) {
            const Page &p = doc.pages()[i];
            for (const QString &c : kCaptions)
                QVERIFY2(p.hasText(c), qPrintable(QString("%1 on page %2").arg(c).arg(i + 1)));
            QVERIFY(p.hasText("Veldoria"));
            QVERIFY(p.hasText("LAPORAN WARGA JEMAAT"));
            // Each page's last line ends with its own 1-based page number, for example " Hal. 3"
            // on the third page.
            QVERIFY2(p.lines().last().endsWith(QString(" Hal. %1").arg(i + 1)), qPrintable(p.lines().last()));
            const bool last = i == doc.pageCount() - 1;
            // The count line appears only on the last page.
            QCOMPARE(p.hasText("Jumlah Jemaat :"), last);
            for (const QString &t : p.texts())
                if (t.startsWith("ANGGOTA ")) names << t;
            // Nothing runs into the footer or off the page.
            const Item *footerRule = nullptr;
            // The footer rule is the Line item drawn with a pen thinner than 0.21. The loop keeps
            // the last such item on the page.
            for (const Item &it : p.items())
                if (it.kind == Item::Line && it.pen < 0.21f) footerRule = &it;
            QVERIFY(footerRule);
            for (const Item &it : p.items())
                if (it.kind == Item::Text && it.text.startsWith("ANGGOTA "))
                    QVERIFY(it.y + it.h <= footerRule->y + 0.01);
        }
        // Every row exactly once, in order, and the count over all of them.
        QCOMPARE(names.size(), 120);
        // Every row appears exactly once across all pages and in query order, with none lost or
        // repeated at page breaks.
        for (int i = 0; i < 120; ++i) QCOMPARE(names[i], QString("ANGGOTA %1").arg(i + 1, 3, 10, QChar('0')));
        QVERIFY(doc.pages().last().lines().contains("Jumlah Jemaat : 120"));
        QVERIFY(doc.pages()[0].hasText("17/05/1990"));
    }

    // 215.9 × 279.4 mm is US Letter (8.5 × 11 in). Landscape swaps the sides.
    void pageSetUp_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSizeF>("paper");
        QTest::newRow("portrait") << int(Portrait) << QSizeF(215.9, 279.4);
        QTest::newRow("landscape") << int(Landscape) << QSizeF(279.4, 215.9);
    }
    void pageSetUp() {
        QFETCH(int, orientation);
        QFETCH(QSizeF, paper);
        List r("LAPORAN KEPALA KELUARGA", Orientation(orientation));
        r.columns({{"NIK", "nik", 30}, {"Nama", "nama_gabung"}});
        r.count("Jumlah :").footer(PageNo::Halaman);
        const Document doc = r.layout(&Fixture::dm(), members(200));
        QCOMPARE(doc.paperMm(), paper);
        // The list width is the paper width less 25.4, which is 12.7 on each side. For landscape
        // that is 279.4 − 25.4 = 254.
        QCOMPARE(r.width(), paper.width() - 25.4);
        // The content area is the paper inset by 12.7 on all four sides.
        const QRectF content(12.7, 12.7, paper.width() - 25.4, paper.height() - 25.4);
        QCOMPARE(doc.contentMm(), content);
        double lowest = 0;
        for (const Page &p : doc.pages())
            for (const Item &it : p.items()) {
                // Rects are normalized because line items can have a negative width or height.
                // Both corners must lie inside the content area, with a 0.01 tolerance.
                const QRectF rc = it.rect().normalized();
                const QRectF inside = content.adjusted(-0.01, -0.01, 0.01, 0.01);
                QVERIFY2(inside.contains(rc.topLeft()) && inside.contains(rc.bottomRight()),
                         qPrintable(QString("%1 at %2,%3 %4x%5")
                                        .arg(it.text)
                                        .arg(rc.x())
                                        .arg(rc.y())
                                        .arg(rc.width())
                                        .arg(rc.height())));
                lowest = std::max(lowest, rc.bottom());
            }
        // The footer sits at the bottom margin.
        QVERIFY(lowest > content.bottom() - 6);
        // 200 rows make at least two pages, and PageNo::Halaman formats the footer as " Halaman :
        // n".
        QVERIFY(doc.pages()[1].lines().last().endsWith(" Halaman : 2"));
        // A rendered page has the paper's proportions.
        const QImage img = doc.render(0, 50);
        // At 50 dpi a landscape page is 279.4 / 25.4 × 50 = 550 by 215.9 / 25.4 × 50 = 425 pixels.
        QCOMPARE(img.size(), QSize(qRound(paper.width() / 25.4 * 50), qRound(paper.height() / 25.4 * 50)));
    }

    // The test reads the PDF back with external tools and skips when pdftotext is missing.
    void pdfReadsBack() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext is not installed");
        Fixture::exec("insert into gereja(nama_gereja,alamat)values('JEMAAT IMANUEL','Jl. Merdeka 12')");
        List r = memberList();
        r.filter("Filter : Semua Warga Jemaat");
        const Document doc = r.layout(&Fixture::dm(), members(60));
        QTemporaryDir dir;
        const QString pdf = dir.filePath("daftar.pdf");
        QVERIFY(doc.savePdf(pdf));
        QProcess p;
        // -layout keeps the line layout, and "-" sends the text to standard output.
        p.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // pdftotext ends each page with a form feed. SkipEmptyParts drops the empty part after the
        // last one, so the parts match the page count.
        const QStringList pages = text.split(QChar('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), doc.pageCount());
        QVERIFY(text.contains("JEMAAT IMANUEL"));
        QVERIFY(text.contains("Filter : Semua Warga Jemaat"));
        // The trailing space keeps ANGGOTA 10 to 19 from matching in place of ANGGOTA 1.
        QVERIFY(pages[0].contains("ANGGOTA 1 "));
        QVERIFY(pages[1].contains("Hal. 2"));
        QVERIFY(pages.last().contains("Jumlah Jemaat : 60"));
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(30000));
        // 792 × 612 points is 11 × 8.5 inches at 72 points per inch, which is landscape Letter.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression("Page size:\\s+792 x 612 pts")));
        // A folder that does not exist is refused, not crashed on.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QVERIFY(!doc.savePdf(dir.filePath("no/such/folder/x.pdf")));
    }

    // Cases: plain digits, a label already wrapped in '*' (decoded without the stars), and letters
    // with '-' and '.'.
    void code39Decodes_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        QTest::newRow("registration") << "1000005032019"
                                      << "1000005032019";
        QTest::newRow("font sample with start/stop") << "*12345678900*"
                                                     << "12345678900";
        QTest::newRow("letters and punctuation") << "KTS-10.2"
                                                 << "KTS-10.2";
    }
    void code39Decodes() {
        QFETCH(QString, label);
        QFETCH(QString, expected);
        // A single band with no heading holds the barcode and a text line under it.
        Definition r;
        r.setHeading(false);
        r.detail()
            .barcode(QRectF(10, 5, 90, 12), [label](const Ctx &) { return label; })
            .text(10, 18, 90, Code39::payload(label));
        // This layout overload takes rows and a Heading directly, with no data module.
        // Rows::blank() is the row source here.
        const Document doc = r.layout(Rows::blank(), Heading());
        const QVector<Item> codes = doc.pages()[0].ofKind(Item::Barcode);
        QCOMPARE(codes.size(), 1);
        // The region is widened by 3 on each side so white precedes the first bar. At 600 dpi the
        // narrow elements span several pixels, which lets the decoder tell them from wide ones.
        const QImage img = renderRegion(doc, 0, codes[0].rect().adjusted(-3, 0, 3, 0), 600);
        QCOMPARE(decodeCode39(img, img.height() / 2), expected);
        // A different text gives a different symbol.
        Definition other;
        other.setHeading(false);
        other.detail().barcode(QRectF(10, 5, 90, 12), [](const Ctx &) { return QString("1000005032018"); });
        const Document d2 = other.layout(Rows::blank(), Heading());
        QVERIFY(decodeCode39(renderRegion(d2, 0, codes[0].rect().adjusted(-3, 0, 3, 0), 600),
                             img.height() / 2) != expected);
    }

    // The screen label shows the same symbol.
    void barcodeLabelDecodes() {
        // grab() paints the widget into a pixmap. Row 20 is the middle of its 40-pixel height.
        TBarcodeLabel label;
        label.resize(900, 40);
        label.setText("*12345678900*");
        const QImage img = label.grab().toImage();
        QCOMPARE(decodeCode39(img, 20), QString("12345678900"));
        // A label without stars still decodes, so the widget's output carries the start and stop
        // characters in both cases.
        label.setText("1000005032019");
        QCOMPARE(decodeCode39(label.grab().toImage(), 20), QString("1000005032019"));
    }

    // '#' has no entry in Code 39, so bars returns nothing and fills err. A text made only of
    // table characters returns bars, and passing err is optional.
    void code39RefusesWhatItCannotCarry() {
        QString err;
        QVERIFY(Code39::bars("ABC#", &err).isEmpty());
        QVERIFY(!err.isEmpty());
        QVERIFY(!Code39::bars("ABC-1.2").isEmpty());
    }

    // The heading-free definition groups rows by nik. The group header pairs a caption with the
    // nik value and puts column captions 5 below it. The footer prints c.count, the running row
    // count over the report.
    void groupsHeadersAndFooters() {
        Definition r(Landscape, "LAPORAN WARGA JEMAAT");
        Group &g = r.group("nik");
        g.header.pair(0, 0, 40, 60, "Nama Kepala Keluarga", column("nik"))
            .captions({{"NIJ", "nij", 40}, {"Nama", "nama_gabung"}}, 5);
        g.footer.value(0, 0, 60, [](const Ctx &c) { return QString("subtotal %1").arg(c.count); });
        r.detail().fields({{"NIJ", "nij", 40}, {"Nama", "nama_gabung"}});
        // The summary sums sekpel over all rows: members(10) has sekpel 1 to 10, so the sum is 55.
        r.summary().value(0, 0, 60, [](const Ctx &c) {
            return QString("total %1 sektor %2").arg(c.count).arg(c.sum("sekpel"));
        });
        const Document doc = r.layout(members(10), Heading());
        const QStringList lines = doc.pages()[0].lines();
        // Households of four: NK-10000 (1-4), NK-10001 (5-8), NK-10002 (9-10).
        QCOMPARE(lines.filter("Nama Kepala Keluarga :").size(), 3);
        QCOMPARE(lines.filter(QRegularExpression("^subtotal")),
                 QStringList({"subtotal 4", "subtotal 8", "subtotal 10"}));
        // indexOf returns a qsizetype, so it is cast to int for the index arithmetic.
        const int h2 = int(lines.indexOf("Nama Kepala Keluarga : NK-10001"));
        QVERIFY(h2 > 0);
        // Order within the page: the previous group's footer, this group's header, its captions,
        // then its first row.
        QVERIFY(lines[h2 - 1] == "subtotal 4");
        QVERIFY(lines[h2 + 1] == "NIJ Nama");
        QVERIFY(lines[h2 + 2].startsWith("NJ-10001.00005 ANGGOTA 5"));
        QCOMPARE(lines.last(), QString("total 10 sektor 55"));
    }

    // Each group's footer counts and sums its own rows, nested groups alike,
    // also when a group runs over a page break; the summary keeps the totals.
    void groupSubtotals() {
        // Kolekte per sector: 10 + 20 + 5 = 35, 100 + 1 + 1 = 102 and 0, for a total of 137.
        // Households NK-1 and NK-3 total 30 and 102.
        const QVector<QVector<QVariant>> data = {{1, "NK-1", 10}, {1, "NK-1", 20}, {1, "NK-2", 5},
                                                 {2, "NK-3", 100}, {2, "NK-3", 1}, {2, "NK-3", 1},
                                                 {3, "NK-4", 0}};
        const Rows rows({"sekpel", "nik", "kolekte"}, data);
        // A 5-high detail keeps everything on one page. A 70-high detail forces page breaks inside
        // groups, and the footers must come out the same.
        for (double detailHeight : {5.0, 70.0}) {
            Definition r(Portrait);
            r.setHeading(false);
            Group &sector = r.group("sekpel");
            Group &household = r.group("nik");
            // groupCount and groupSum cover only the current group's rows, unlike c.count and
            // c.sum, which keep running over the report.
            sector.footer.value(0, 0, 120, [](const Ctx &c) {
                return QString("sektor %1: %2 rows %3").arg(c.text("sekpel")).arg(c.groupCount()).arg(c.groupSum("kolekte"));
            });
            household.footer.value(0, 0, 60, [](const Ctx &c) { return "kk " + c.text("nik"); })
                .value(60, 0, 20, groupCount())
                .value(80, 0, 30, groupAmount("kolekte", 0, true));
            r.detail().field(0, 0, 60, "nik").height(detailHeight);
            r.summary().value(0, 0, 60, [](const Ctx &c) { return QString("total %1 %2").arg(c.count).arg(c.sum("kolekte")); });
            const Document doc = r.layout(rows, Heading());
            QStringList lines;
            for (const Page &p : doc.pages()) lines += p.lines();
            const QStringList footers = lines.filter(QRegularExpression("^(kk|sektor|total)"));
            // Inner household footers come before the footer of the sector that contains them, and
            // the summary comes last.
            QCOMPARE(footers, QStringList({"kk NK-1 2 30", "kk NK-2 1 5", "sektor 1: 3 rows 35", "kk NK-3 3 102",
                                           "sektor 2: 3 rows 102", "kk NK-4 1", "sektor 3: 1 rows 0", "total 7 137"}));
            if (detailHeight > 50) QVERIFY(doc.pageCount() >= 3);
        }
    }

    void groupHeaderRepeatsOnNewPageWhenAsked() {
        Definition r(Portrait);
        r.setHeading(false);
        // The key function returns a constant, so all rows form one group whose header would
        // otherwise print only once.
        Group &g = r.group([](const Ctx &) { return QString("one"); });
        g.header.text(0, 0, 50, "KEPALA");
        g.reprintOnNewPage = true;
        r.detail().field(0, 0, 60, "nama_gabung").height(10);
        const Document doc = r.layout(members(60), Heading());
        QVERIFY(doc.pageCount() >= 2);
        // With reprintOnNewPage, the header appears exactly once on every page.
        for (const Page &p : doc.pages()) QCOMPARE(p.texts().count("KEPALA"), 1);
    }

    // A group header never ends a page: it moves over with the group's first row.
    void groupHeaderKeepsWithItsFirstRow() {
        // Several detail heights move where the page break falls relative to each header.
        for (double detailHeight : {4.0, 5.0, 6.0, 7.0, 9.0}) {
            Definition r(Portrait);
            r.setHeading(false);
            Group &g = r.group("nik");
            g.header.field(0, 0, 60, "nik").height(12);
            r.detail().field(10, 0, 60, "nama_gabung").height(detailHeight);
            const Document doc = r.layout(members(150), Heading());
            QVERIFY(doc.pageCount() > 2);
            int headers = 0;
            for (const Page &p : doc.pages()) {
                const QStringList texts = p.texts();
                QVERIFY(!texts.isEmpty());
                // Headers are the only texts starting with "NK-", so a page may never end on one.
                QVERIFY2(!texts.last().startsWith("NK-"), qPrintable(QString("detail height %1").arg(detailHeight)));
                headers += int(texts.filter(QRegularExpression("^NK-")).size());
            }
            // 150 rows in households of four give ceil(150 / 4) = 38 headers in total, none lost
            // or duplicated by moving.
            QCOMPARE(headers, 38);  // households of four rows: 150 rows make 38
        }
    }

    void wrappedTextGrowsTheBand() {
        Definition r;
        r.setHeading(false);
        // Sixty words make a text far wider than the 30-wide wrapping column.
        const QString longText = QString("kata ").repeated(60).trimmed();
        r.detail()
            .text(0, 0, 40, "A")
            .value(
                40, 0, 30, [&](const Ctx &c) { return c.row == 0 ? longText : QString("pendek"); },
                Style().wrap());
        // The same detail band receives a third item, so each row has exactly one "end".
        r.detail().text(80, 0, 20, "end");
        const Document doc = r.layout(members(2), Heading());
        const Page &p = doc.pages()[0];
        QVector<const Item *> ends;
        for (const Item &it : p.items())
            if (it.text == "end") ends << &it;
        QCOMPARE(ends.size(), 2);
        const double line = Style().lineHeight();
        // The first row's text needs many lines of 30 mm; the second row starts below it.
        QVERIFY2(ends[1]->y - ends[0]->y > 8 * line, qPrintable(QString::number(ends[1]->y - ends[0]->y)));
        const Item *wrapped = p.find(longText);
        QVERIFY(wrapped && wrapped->h > 8 * line);
    }

    void richTextAndPictures() {
        // An all-red photo is encoded as JPEG in memory to feed the picture item.
        QImage photo(60, 80, QImage::Format_RGB32);
        photo.fill(Qt::red);
        QByteArray jpeg;
        QBuffer buf(&jpeg);
        buf.open(QIODevice::WriteOnly);
        photo.save(&buf, "JPEG");
        Definition r;
        r.setHeading(false);
        r.detail()
            .rich(QRectF(0, 0, 100, 5),
                  [](const Ctx &) { return QString("<p><b>Ibadah</b> berjalan baik</p><p>kedua</p>"); })
            .picture(QRectF(120, 0, 30, 40),
                     [jpeg](const Ctx &c) { return c.row == 0 ? jpeg : QByteArray("not a picture"); });
        const Document doc = r.layout(members(2), Heading());
        const Page &p = doc.pages()[0];
        QCOMPARE(p.ofKind(Item::Picture).size(), 1);  // the second row's bytes are no picture
        // The rich text's two paragraphs are flattened into one line of plain text.
        QVERIFY(p.lines().contains("Ibadah berjalan baik kedua"));
        // Rendering shows the photo's red inside its box.
        const Item pic = p.ofKind(Item::Picture)[0];
        const QImage img = doc.render(0, 100);
        // The centre is in mm and becomes pixels at 100 / 25.4 per mm. The colour bounds leave
        // room for JPEG error around pure red.
        const QPointF c = pic.rect().center() * (100 / 25.4);
        QCOMPARE(QColor(img.pixel(c.toPoint())).red() > 200 && QColor(img.pixel(c.toPoint())).green() < 60,
                 true);
    }

    void worshipStampAndFilterSentence() {
        Definition r(Portrait, "IBADAH HARI MINGGU");
        // churchHeading returns the y below the heading it drew, and the title block starts there.
        double y = churchHeading(r.pageHeader());
        // Stamp::Worship labels the stamp "Tanggal Cetak" and "Jam Cetak" in place of "Tanggal"
        // and "Jam".
        titleBlock(r.pageHeader(), y, "IBADAH HARI MINGGU", Stamp::Worship);
        const Document doc = r.layout(&Fixture::dm(), Rows());
        const QStringList lines = doc.pages()[0].lines();
        QVERIFY(lines.contains("IBADAH HARI MINGGU Tanggal Cetak : 16/12/2026"));
        QVERIFY(lines.contains("Jam Cetak : 10:00:00"));
    }

    void headingFailureShowsErrorAndNoPreview() {
        PrintingScreen screen(&Fixture::dm());
        // Renaming the table makes the heading read fail inside Report::show.
        Fixture::exec("rename table gereja to gereja_saved");
        const bool ok = guarded([&] { Report::show(&screen, memberList(), members(3)); });
        // The table is restored before any check, so a failed QVERIFY, which returns early, cannot
        // leave it renamed.
        Fixture::exec("rename table gereja_saved to gereja");
        QVERIFY(!ok);
        // The failure gives one error message that names the table, no recorded preview and no
        // reactivation of the screen.
        QCOMPARE(Fixture::msgs().count(), 1);
        QVERIFY(Fixture::msgs().last().startsWith("error: "));
        QVERIFY(Fixture::msgs().last().contains("gereja"));
        QCOMPARE(previewed().size(), 0);
        QCOMPARE(screen.activations, 0);
    }

    void previewRecordsUnderTestsAndReactivates() {
        PrintingScreen screen(&Fixture::dm());
        // Here show records the document in previewed() and reactivates the screen once.
        Report::show(&screen, memberList(), members(5));
        QCOMPARE(previewed().size(), 1);
        QCOMPARE(screen.activations, 1);
        QVERIFY(previewed()[0].pages()[0].lines().contains("Jumlah Jemaat : 5"));
    }

    // The preview window renders a page only when it comes into view: a long
    // report opens with the first pages rendered, paging renders the page
    // shown, and its save button writes the PDF.
    void previewWindowRendersPagesWhenShown() {
        // 3000 rows give more than 60 pages, enough to show that rendering is lazy.
        const Document doc = memberList().layout(&Fixture::dm(), members(3000));
        QVERIFY(doc.pageCount() > 60);
        std::unique_ptr<PreviewWindow> dlg(createPreview(doc, nullptr));
        // The preview is not modal, and the caller owns it through unique_ptr.
        QVERIFY(!dlg->isModal());
        dlg->resize(1000, 720);
        dlg->show();
        QCoreApplication::processEvents();
        PageView *view = dlg->view();
        // repaint() paints at once, so rendered() reflects what is visible now.
        view->viewport()->repaint();
        QVERIFY(view->rendered() >= 1);
        // Only the pages in view are rendered, at most 3 of the 60 and more.
        QVERIFY2(view->rendered() <= 3, qPrintable(QString::number(view->rendered())));
        auto *pageNo = dlg->findChild<QSpinBox *>("PageNo");
        QCOMPARE(pageNo->maximum(), doc.pageCount());
        // The spin box is 1-based and currentPage is 0-based, so the last page reads as pageCount
        // there.
        dlg->findChild<QAction *>("LastPage")->trigger();
        view->viewport()->repaint();
        QCOMPARE(view->currentPage(), doc.pageCount() - 1);
        QCOMPARE(pageNo->value(), doc.pageCount());
        // Jumping to the end renders only the pages shown there, not those in between.
        QVERIFY(view->rendered() <= 6);
        // A spin box value of 10 shows page index 9.
        pageNo->setValue(10);
        view->viewport()->repaint();
        QCOMPARE(view->currentPage(), 9);
        // What is shown is the document's page: its texts drawn, not blank.
        const QImage shot = view->viewport()->grab().toImage();
        // Every second pixel in each direction is sampled. More than 200 pixels darker than 80
        // shows that text was drawn.
        int dark = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2) dark += qGray(shot.pixel(x, y)) < 80;
        QVERIFY(dark > 200);

        QTemporaryDir dir;
        // answerFile supplies the save dialog's answer. The name is given without a suffix, and
        // the saved file gains ".pdf".
        Fixture::msgs().answerFile(dir.filePath("laporan"));
        dlg->findChild<QAction *>("SavePdf")->trigger();
        QVERIFY(QFile::exists(dir.filePath("laporan.pdf")));
        QCOMPARE(Fixture::msgs().last(), "info: File PDF sudah disimpan: " + dir.filePath("laporan.pdf"));
    }

    // A long report laid out while it is previewed: the first page shows
    // before the rest is laid out and the count reads "n+"; turning to a page
    // lays out up to it; the background finishes the rest; every page equals
    // the one laid out at once.
    void previewLaysOutAsPagesAreNeeded() {
        // full is laid out at once as the reference. start returns a document whose pages are laid
        // out later, with none ready yet.
        const List r = memberList();
        const Document full = r.layout(&Fixture::dm(), members(3000));
        const Document doc = r.start(&Fixture::dm(), members(3000));
        QVERIFY(!doc.isComplete());
        QCOMPARE(doc.pagesReady(), 0);
        std::unique_ptr<PreviewWindow> dlg(createPreview(doc, nullptr));
        dlg->resize(1000, 720);
        dlg->show();
        QCoreApplication::processEvents();
        PageView *view = dlg->view();
        view->viewport()->repaint();
        auto *count = dlg->findChild<QLabel *>("PageCount");
        auto *pageNo = dlg->findChild<QSpinBox *>("PageNo");
        QVERIFY(view->rendered() >= 1);
        // When first shown, fewer than five pages are laid out.
        QVERIFY2(view->pages() < 5, qPrintable(QString::number(view->pages())));
        QVERIFY(!doc.isComplete());
        // While layout is incomplete, the count label shows the known page count followed by "+".
        QCOMPARE(count->text(), QString(" / %1+ ").arg(view->pages()));
        QCOMPARE(pageNo->maximum(), view->pages());

        // showPage takes a 0-based index, so page 30 appears as 31 in the spin box. It lays out at
        // least up to that page but not all of them.
        view->showPage(30);
        view->viewport()->repaint();
        QCOMPARE(view->currentPage(), 30);
        QVERIFY(doc.pagesReady() > 30);
        QVERIFY(!doc.isComplete());
        QCOMPARE(pageNo->value(), 31);
        QCOMPARE(count->text(), QString(" / %1+ ").arg(view->pages()));

        // QTRY polls while processing events, giving the background layout up to 30 s to finish.
        QTRY_VERIFY_WITH_TIMEOUT(doc.isComplete(), 30000);
        // Once complete, the "+" goes and the limits match the full layout.
        QCOMPARE(count->text(), QString(" / %1 ").arg(full.pageCount()));
        QCOMPARE(pageNo->maximum(), full.pageCount());
        QCOMPARE(doc.pageCount(), full.pageCount());
        // Incremental layout gives the same lines on every page as layout done at once.
        for (int i = 0; i < full.pageCount(); ++i) QCOMPARE(doc.pages()[i].lines(), full.pages()[i].lines());
    }

    // "Halaman terakhir" lays out the rest at once and shows the last page;
    // the PDF of a report still in the making holds every page.
    void lastPageAndPdfTakeEveryPage() {
        const List r = memberList();
        // The page count of a complete layout of the same rows is the reference.
        const int total = r.layout(&Fixture::dm(), members(2000)).pageCount();
        {
            const Document doc = r.start(&Fixture::dm(), members(2000));
            std::unique_ptr<PreviewWindow> dlg(createPreview(doc, nullptr));
            dlg->show();
            QCoreApplication::processEvents();
            QVERIFY(!doc.isComplete());
            // The LastPage action lays out the rest synchronously: the document is complete right
            // after the trigger.
            dlg->findChild<QAction *>("LastPage")->trigger();
            QVERIFY(doc.isComplete());
            dlg->view()->viewport()->repaint();
            QCOMPARE(dlg->view()->currentPage(), total - 1);
            QCOMPARE(dlg->findChild<QSpinBox *>("PageNo")->value(), total);
            QCOMPARE(dlg->findChild<QLabel *>("PageCount")->text(), QString(" / %1 ").arg(total));
        }
        // Without pdfinfo only the PDF half is skipped. The first half has already run.
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) QSKIP("pdfinfo is not installed");
        const Document doc = r.start(&Fixture::dm(), members(2000));
        std::unique_ptr<PreviewWindow> dlg(createPreview(doc, nullptr));
        dlg->show();
        QCoreApplication::processEvents();
        QVERIFY(!doc.isComplete());
        QTemporaryDir dir;
        Fixture::msgs().answerFile(dir.filePath("laporan"));
        // Saving while layout is incomplete still writes every page, which pdfinfo's Pages line
        // confirms.
        dlg->findChild<QAction *>("SavePdf")->trigger();
        QProcess info;
        info.start("pdfinfo", {dir.filePath("laporan.pdf")});
        QVERIFY(info.waitForFinished(30000));
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(out.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(total))), qPrintable(out));
    }
};

// QTEST_MAIN supplies main for this test object. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(ReportEngineTest)
#include "engine.moc"
