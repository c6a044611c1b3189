// The household import: workbooks from several producers (the program's own
// writer, openpyxl, an .ods as the office suite saves it, a CSV export) each
// with text, number and date cells; an
// empty A1; a failing row that leaves nothing behind and is named; a workbook
// whose cells cannot be read refused instead of read as empty; a sheet with
// one far cell; the command line.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "admin/importdata.h"
#include "core/settings.h"
#include "sheet/sheet.h"
#include "support/dbaccount.h"
#include "support/fixture.h"
#include "ui/grid.h"

namespace {

// One household row as the generators write it. The fields follow kCaption's column order; the
// seventh column, username, is always "admin".
struct Household {
    QString nik, nama, bis, alamat;
    QDate tgl;
    int sekpel;
};

// Builds `n` households numbered from `first`. For example, i = 13 gives NK-20013, KEPALA 13
// O'NEIL, Ibu (odd i), Jl. Kenari 14 with "Blok C", 2020-05-14 and sekpel 4. With the default
// start every number is NK- and five digits.
QList<Household> households(int n, int first = 20000) {
    QList<Household> out;
    for (int i = 0; i < n; ++i)
        out << Household{QString("NK-%1").arg(first + i), QString("KEPALA %1 O'NEIL").arg(i), i % 2 ? "Ibu" : "Bpk",
                         QString("Jl. Kenari %1, \"Blok C\"").arg(i + 1), QDate(2020, 5, 1).addDays(i), i % 10 + 1};
    return out;
}

// The caption row, seven columns A to G, in the column order the import reads.
const QStringList kCaption{"nik", "nama_kk", "bpk_ibu_sdr", "alamat", "tgl_input_daftar", "sekpel", "username"};

QString ownWriter(const QString &path, const QList<Household> &rows) {
    Sheet::Writer w;
    // Row 1 holds the captions and data starts at row 2; the writer's rows and columns count from
    // 1.
    for (int c = 0; c < kCaption.size(); ++c) w.cell(1, c + 1) = kCaption[c];
    for (int r = 0; r < rows.size(); ++r) {
        const Household &h = rows[r];
        w.cell(r + 2, 1) = h.nik;
        w.cell(r + 2, 2) = h.nama;
        w.cell(r + 2, 3) = h.bis;
        w.cell(r + 2, 4) = h.alamat;
        // The date goes in as a date cell, while sekpel goes in as text, so the import must accept
        // a number written as text.
        w.setDate(r + 2, 5, h.tgl);
        w.cell(r + 2, 6) = QString::number(h.sekpel);
        w.cell(r + 2, 7) = "admin";
    }
    return w.save(path);
}

// openpyxl as Debian ships it: numbers as numbers, dates as date cells,
// inline strings and absolute part names in the package.
QString openpyxl(const QString &path, const QList<Household> &rows, const QString &farCell = QString(),
                 const QString &morePython = QString()) {
    // Builds a Python script that appends the captions and then one row per household: strings for
    // text, datetime.date for the date and an integer for sekpel. The name is wrapped in double
    // quotes because it holds an apostrophe; the address uses single quotes with its double quotes
    // escaped.
    QString py = "import openpyxl, datetime, sys\nwb = openpyxl.Workbook()\nws = wb.active\nws.append(" +
                 QString("['%1']").arg(kCaption.join("','")) + ")\n";
    for (const Household &h : rows)
        py += QString("ws.append([%1, %2, '%3', %4, datetime.date(%5, %6, %7), %8, 'admin'])\n")
                  .arg("'" + h.nik + "'", "\"" + h.nama + "\"", h.bis, "'" + QString(h.alamat).replace("\"", "\\\"") + "'")
                  .arg(h.tgl.year())
                  .arg(h.tgl.month())
                  .arg(h.tgl.day())
                  .arg(h.sekpel);
    // An optional single string cell at `farCell`, used to stretch the sheet's used range.
    if (!farCell.isEmpty()) py += QString("ws['%1'] = 'far away'\n").arg(farCell);
    // Extra statements run just before saving, for example to overwrite a cell with a formula.
    py += morePython + "wb.save(sys.argv[1])\n";
    QProcess p;
    p.start("/usr/bin/python3", {"-c", py, path});
    p.waitForFinished(60000);
    // qFatal ends the whole test run, since without the file no test of it can go on.
    if (p.exitCode() != 0) qFatal("openpyxl: %s", p.readAllStandardError().constData());
    return path;
}

// An .ods as the office suite saves it: typed cells (strings, floats, dates),
// its number styles in styles.xml and the date column formatted through the
// column's default cell style. The sector cells are plain numbers.
QString ods(const QString &path, const QList<Household> &rows) {
    QJsonArray data;
    // The rows reach the script as one compact JSON array in argv[3], and the captions as a
    // comma-joined list in argv[2].
    for (const Household &h : rows)
        data.append(QJsonArray{h.nik, h.nama, h.bis, h.alamat, h.tgl.toString(Qt::ISODate), h.sekpel, "admin"});
    // The script writes content.xml with string cells, a date cell carrying its ISO value plus a
    // day/month/year text, and a float cell for sekpel. The mimetype entry is written first from a
    // bare ZipInfo, which Python stores uncompressed, as ODF packages expect.
    static const char *const kScript = R"(
import json, sys, zipfile
from xml.sax.saxutils import escape
NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
      'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
      'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
      'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
      'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
      'xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" '
      'xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"')
def text(v):
    return ('<table:table-cell office:value-type="string" calcext:value-type="string"><text:p>%s</text:p>'
            '</table:table-cell>' % escape(v))
def row(cells):
    return '<table:table-row table:style-name="ro1">' + ''.join(cells) + '</table:table-row>'
body = row(text(c) for c in sys.argv[2].split(','))
for r in json.loads(sys.argv[3]):
    y, m, d = r[4].split('-')
    body += row([text(r[0]), text(r[1]), text(r[2]), text(r[3]),
                 '<table:table-cell office:value-type="date" office:date-value="%s" calcext:value-type="date">'
                 '<text:p>%s/%s/%s</text:p></table:table-cell>' % (r[4], d, m, y),
                 '<table:table-cell office:value-type="float" office:value="%d" calcext:value-type="float">'
                 '<text:p>%d</text:p></table:table-cell>' % (r[5], r[5]),
                 text(r[6])])
content = ('<?xml version="1.0" encoding="UTF-8"?><office:document-content %s office:version="1.3">'
    '<office:automatic-styles>'
    '<style:style style:name="co1" style:family="table-column"><style:table-column-properties '
    'fo:break-before="auto" style:column-width="0.889in"/></style:style>'
    '<style:style style:name="ro1" style:family="table-row"><style:table-row-properties style:row-height="0.178in" '
    'fo:break-before="auto" style:use-optimal-row-height="true"/></style:style>'
    '<style:style style:name="ta1" style:family="table" style:master-page-name="Default"><style:table-properties '
    'table:display="true" style:writing-mode="lr-tb"/></style:style>'
    '<number:date-style style:name="N37" number:automatic-order="true"><number:day number:style="long"/>'
    '<number:text>/</number:text><number:month number:style="long"/><number:text>/</number:text>'
    '<number:year number:style="long"/></number:date-style>'
    '<style:style style:name="ce1" style:family="table-cell" style:parent-style-name="Default" '
    'style:data-style-name="N37"/></office:automatic-styles><office:body><office:spreadsheet>'
    '<table:table table:name="Sheet1" table:style-name="ta1">'
    '<table:table-column table:style-name="co1" table:number-columns-repeated="4" table:default-cell-style-name="Default"/>'
    '<table:table-column table:style-name="co1" table:default-cell-style-name="ce1"/>'
    '<table:table-column table:style-name="co1" table:number-columns-repeated="2" table:default-cell-style-name="Default"/>'
    '%s</table:table></office:spreadsheet></office:body></office:document-content>') % (NS, body)
styles = ('<?xml version="1.0" encoding="UTF-8"?><office:document-styles %s office:version="1.3"><office:styles>'
    '<number:number-style style:name="N0"><number:number number:min-integer-digits="1"/></number:number-style>'
    '<style:style style:name="Default" style:family="table-cell"/></office:styles></office:document-styles>') % NS
manifest = ('<?xml version="1.0" encoding="UTF-8"?><manifest:manifest '
    'xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">'
    '<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
    '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
    '<manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/></manifest:manifest>')
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.spreadsheet')
    z.writestr('META-INF/manifest.xml', manifest, zipfile.ZIP_DEFLATED)
    z.writestr('styles.xml', styles, zipfile.ZIP_DEFLATED)
    z.writestr('content.xml', content, zipfile.ZIP_DEFLATED)
)";
    QProcess p;
    p.start("/usr/bin/python3", {"-c", QString::fromUtf8(kScript), path, kCaption.join(','),
                                 QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact))});
    p.waitForFinished(60000);
    if (p.exitCode() != 0) qFatal("ods: %s", p.readAllStandardError().constData());
    return path;
}

QString csvExport(const QString &path, const QList<Household> &rows) {
    // Semicolon-separated with CRLF line ends. Only the address is quoted, with its inner quotes
    // doubled, and the date is written day first, e.g. 14/05/2020.
    QString text = kCaption.join(';') + "\r\n";
    for (const Household &h : rows)
        text += QString("%1;%2;%3;\"%4\";%5;%6;admin\r\n")
                    .arg(h.nik, h.nama, h.bis, QString(h.alamat).replace("\"", "\"\""), h.tgl.toString("dd/MM/yyyy"))
                    .arg(h.sekpel);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    return path;
}

using Producer = QString (*)(const QString &, const QList<Household> &);

// Runs `py` (a Python 3 script) with `args`; fails the test when it fails.
void python(const QString &py, const QStringList &args) {
    QProcess p;
    // The script goes in through -c, and `args` become its sys.argv[1] onward.
    p.start("/usr/bin/python3", QStringList{"-c", py} + args);
    QVERIFY(p.waitForFinished(120000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
}

// The files a hostile or careless producer makes, each in `dir`.
QString hostile(const QString &kind, const QString &dir) {
    // Three households make each file. The csv kinds get a .csv name and all others .xlsx.
    const QList<Household> rows = households(3);
    const QString path = dir + "/" + kind + (kind.startsWith("csv") ? ".csv" : ".xlsx");
    // Row 1 holds captions, so B3 is the second household's name. openpyxl saves a string
    // beginning with "=" as a formula with no stored result.
    if (kind == "formula") return openpyxl(path, rows, QString(), "ws['B3'] = '=UPPER(\"budi\")'\n");
    if (kind == "csvquote" || kind == "csvcells") {
        QByteArray text = "nik;nama_kk;bpk_ibu_sdr;alamat;tgl_input_daftar;sekpel;username\r\n"
                          "NK-20000;BUDI;Bpk;Jl. A;01/05/2020;1;admin\r\n";
        // csvquote opens a quote after NK-20001 that is never closed, so the reader runs from row
        // 3, column B to the end of the file. csvcells adds kMaxCells one-cell lines after the 14
        // cells of the first two rows, giving kMaxCells + 14 cells, past the limit.
        text += kind == "csvquote" ? QByteArray("NK-20001;\"ANI;Ibu;Jl. B;01/05/2020;2;admin\r\n"
                                                "NK-20002;EDI;Bpk;Jl. C;01/05/2020;3;admin\r\n")
                                   : QByteArray("NK-20001\n").repeated(Sheet::Reader::kMaxCells);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    }
    // The remaining kinds start from a file of the program's own writer and rework that package.
    const QString own = ownWriter(dir + "/asal-" + kind + ".xlsx", rows);
    if (kind == "string") {
        // Rewrites sheet1.xml so B3's shared-string index becomes 9999, far more strings than
        // three households produce. The pattern only matches if B3 was saved as a shared string
        // (t="s").
        python("import re, sys, zipfile\n"
               "src = zipfile.ZipFile(sys.argv[1]); dst = zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED)\n"
               "for i in src.infolist():\n"
               "    data = src.read(i.filename)\n"
               "    if i.filename.endswith('sheet1.xml'):\n"
               "        data = re.sub(rb'(<c r=\"B3\"[^>]*t=\"s\"[^>]*><v>)[0-9]+', rb'\\g<1>9999', data)\n"
               "    dst.writestr(i, data)\n"
               "dst.close()\n",
               {own, path});
        return path;
    }
    // "big": a part of 130 MB of zeros, a few hundred KB packed; "lying": the
    // same part declared as 1000 bytes.
    python("import struct, sys, zipfile\n"
           "src = zipfile.ZipFile(sys.argv[1]); dst = zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED)\n"
           "for i in src.infolist(): dst.writestr(i, src.read(i.filename))\n"
           "dst.writestr('xl/media/big.bin', bytes(130 * 1024 * 1024))\n"
           "dst.close()\n"
           "if sys.argv[3] == 'lying':\n"
           "    b = bytearray(open(sys.argv[2], 'rb').read())\n"
           "    name = b'xl/media/big.bin'\n"
           "    b[b.find(name) - 30 + 22:b.find(name) - 30 + 26] = struct.pack('<I', 1000)\n"
           "    b[b.rfind(name) - 46 + 24:b.rfind(name) - 46 + 28] = struct.pack('<I', 1000)\n"
           "    open(sys.argv[2], 'wb').write(b)\n",
           {own, path, kind});
    // For "lying", the script patched the size field of the entry's local header (the first
    // occurrence of its name) and of its central directory entry (the last occurrence), so the
    // unpacked bytes outgrow what both state. "big" keeps its true size, which is already over the
    // limit.
    return path;
}

// Loads `path` through the screen as a person would.
QStringList load(const QString &path) {
    // Opens the import screen, queues `path` as the open-file chooser's answer and clicks Button1.
    // It returns only the message boxes, with the chooser entries left out.
    TFImportData f(&Fixture::dm());
    f.showModal();
    Fixture::msgs().clear();
    Fixture::msgs().answerFile(path);
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    QStringList boxes;
    for (const QString &m : Fixture::msgs().all())
        if (!m.startsWith("openfile:")) boxes << m;
    return boxes;
}

// Counts the stored households; this overload takes no arguments, unlike the generator above.
int households() { return Fixture::scalar("select count(*) from header_kk").toInt(); }

void addExisting(const QString &nik) {
    // A minimal stored household with name ADA and sector 1, used to seed an earlier row or a
    // duplicate.
    Fixture::exec("insert into header_kk(nik,nama_kk,sekpel)values(:n,'ADA',1)", {{"n", nik}});
}

}  // namespace

// Registers the function-pointer type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Producer)

class ImportTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

  private slots:
    // Every test starts from fresh fixture data with no households.
    void init() { Fixture::fresh(); }

    void twentyFiveHouseholdsFromEachProducer_data() {
        QTest::addColumn<Producer>("producer");
        QTest::addColumn<QString>("file");
        QTest::newRow("own writer") << Producer(ownWriter) << "own.xlsx";
        // openpyxl has two more defaulted parameters, so it does not fit Producer. The
        // capture-free lambda converts to a plain function pointer of that type.
        QTest::newRow("openpyxl") << Producer([](const QString &p, const QList<Household> &r) { return openpyxl(p, r); })
                                  << "openpyxl.xlsx";
        QTest::newRow("ods") << Producer(ods) << "calc.ods";
        QTest::newRow("csv export") << Producer(csvExport) << "export.csv";
    }
    void twentyFiveHouseholdsFromEachProducer() {
        QFETCH(Producer, producer);
        QFETCH(QString, file);
        // One household already stored, so 25 imported plus it makes 26. The list must show the
        // earlier one too.
        addExisting("NK-10000");
        const QList<Household> rows = households(25);
        const QString path = producer(dir.filePath(file), rows);

        QCOMPARE(load(path), QStringList());
        QCOMPARE(households(), 26);
        // The caption row must not be stored as a household.
        QCOMPARE(Fixture::scalar("select count(*) from header_kk where nik='nik'").toInt(), 0);
        // Row 13 is checked column by column; by the values traced at households that is NK-20013,
        // Ibu, 2020-05-14, sekpel 4.
        const Household &h = rows[13];
        QCOMPARE(Fixture::rows("select nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel,username from header_kk "
                               "where nik=:n",
                               {{"n", h.nik}}),
                 (QList<QVariantList>{{h.nama, h.bis, h.alamat, h.tgl, h.sekpel, "admin"}}));
        // The list shows every household, the earlier one too.
        QCOMPARE(Fixture::dm().QImport.recordCount(), 26);
    }

    void anEmptyA1InsertsNothingAndListsWhatIsStored() {
        addExisting("NK-10000");
        addExisting("NK-10001");
        Sheet::Writer w;
        // A1 stays empty while B1 and the second row are filled. The test expects nothing to be
        // read, yet the list still shows the two stored households.
        w.cell(1, 2) = "nama_kk";
        w.cell(2, 1) = "NK-20000";
        w.cell(2, 2) = "TIDAK DIBACA";
        QCOMPARE(load(w.save(dir.filePath("a1kosong.xlsx"))), QStringList());
        QCOMPARE(households(), 2);
        QCOMPARE(Fixture::dm().QImport.recordCount(), 2);
    }

    void aFailingRowLeavesNothingAndIsNamed() {
        addExisting("NK-20012");  // row 14 of the sheet repeats it
        // Numbers run NK-20000 to NK-20024. NK-20012 is item 12, which lands on sheet row 12 + 2 =
        // 14 after the caption row. Only the seeded household remains, so the 12 rows before the
        // failure are not kept either.
        const QStringList boxes = load(ownWriter(dir.filePath("gagal.xlsx"), households(25)));
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith("error: Import dibatalkan, tidak ada data yang disimpan. Baris 14 (nik NK-20012): "),
                 qPrintable(boxes[0]));
        QVERIFY2(boxes[0].contains("Duplicate entry"), qPrintable(boxes[0]));
        QCOMPARE(households(), 1);
        QCOMPARE(Fixture::dm().QImport.recordCount(), 1);

        // A value the column cannot hold fails the same way.
        QList<Household> rows = households(5);
        Sheet::Writer w;
        for (int r = 0; r < rows.size(); ++r) {
            w.cell(r + 1, 1) = rows[r].nik;
            w.cell(r + 1, 6) = r == 3 ? "tiga" : "3";
        }
        const QStringList second = load(w.save(dir.filePath("sektor.xlsx")));
        QCOMPARE(second.size(), 1);
        QVERIFY2(second[0].contains("Baris 4 (nik NK-20003)"), qPrintable(second[0]));
        QCOMPARE(households(), 1);
    }

    // A household number that is not "NK-" and five digits is refused before
    // anything is stored: a sequence of twenty digits would break every
    // household number given after it.
    void aNumberOutOfItsFormIsRefused_data() {
        QTest::addColumn<QString>("nik");
        QTest::newRow("overflowing") << "NK-18446744073709551615";
        QTest::newRow("short") << "NK-1234";
        QTest::newRow("other prefix") << "MJ-12345";
        QTest::newRow("trailing text") << "NK-12345x";
    }
    void aNumberOutOfItsFormIsRefused() {
        QFETCH(QString, nik);
        QList<Household> rows = households(4);
        // Item 2 lands on sheet row 4 after the caption row. The rows before it are well formed,
        // yet the count must stay 0.
        rows[2].nik = nik;
        const QStringList boxes = load(ownWriter(dir.filePath("nomor.xlsx"), rows));
        QCOMPARE(boxes, QStringList{QString("error: Import dibatalkan, tidak ada data yang disimpan. Baris 4, kolom A: "
                                            "nomor KK \"%1\" bukan \"NK-\" diikuti lima angka.")
                                        .arg(nik)});
        QCOMPARE(households(), 0);
    }

    // What the file does not hold (a formula's result, a shared string, the
    // end of a quoted CSV field) is refused naming its row and column, and
    // files too large to read are refused before or while unpacking; nothing
    // is stored.
    void unreadCellsAndOversizedFilesAreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("formula without result") << "formula" << "baris 3, kolom B: rumus tanpa hasil tersimpan";
        QTest::newRow("missing shared string") << "string" << "baris 3, kolom B: teks nomor 9999 tidak ada";
        QTest::newRow("unterminated quote") << "csvquote" << "baris 3, kolom B: tanda kutip tidak ditutup";
        QTest::newRow("CSV over the cell limit") << "csvcells" << "lebih dari 1000000 sel";
        QTest::newRow("declared unpacked size") << "big" << "isi file lebih dari 128 MB setelah dibuka";
        QTest::newRow("actual unpacked size") << "lying" << "isi zip lebih besar dari ukuran yang dinyatakannya";
    }
    void unreadCellsAndOversizedFilesAreRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        // Each hostile file must be refused within 20 seconds with exactly one box that begins
        // with the file error and names the reason, and nothing may be stored.
        const QString path = hostile(kind, dir.path());
        QElapsedTimer t;
        t.start();
        const QStringList boxes = load(path);
        // The time bound shows the 130 MB part and the million-cell CSV are given up early rather
        // than read through.
        QVERIFY2(t.elapsed() < 20000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith("error: Maaf...File") && boxes[0].contains(why), qPrintable(boxes[0]));
        QCOMPARE(households(), 0);
    }

    // A package whose sheet holds values the reader cannot reach is refused,
    // never read as an empty sheet.
    void cellsThatCannotBeReadAreRefusedNotReadAsEmpty() {
        const QString good = openpyxl(dir.filePath("asal.xlsx"), households(3));
        const QString broken = dir.filePath("rusak.xlsx");
        QProcess p;
        // Copies the package uncompressed while pointing the workbook's relationship for sheet1 at
        // a part that does not exist, so the sheet's cells cannot be reached.
        p.start("/usr/bin/python3",
                {"-c",
                 "import sys, zipfile\n"
                 "src = zipfile.ZipFile(sys.argv[1]); dst = zipfile.ZipFile(sys.argv[2], 'w')\n"
                 "for i in src.infolist():\n"
                 "    data = src.read(i.filename)\n"
                 "    if i.filename.endswith('workbook.xml.rels'):\n"
                 "        data = data.replace(b'worksheets/sheet1.xml', b'worksheets/elsewhere.xml')\n"
                 "    dst.writestr(i, data)\n"
                 "dst.close()\n",
                 good, broken});
        QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
        const QStringList boxes = load(broken);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith("error: Maaf...File spreadsheet tidak dapat dibaca") &&
                     boxes[0].contains("tidak dapat dibaca)"),
                 qPrintable(boxes[0]));
        QCOMPARE(households(), 0);
    }

    // One cell at the sheet's far corner neither hangs the reader nor
    // changes what is imported; the command line imports it the same way.
    void aFarCellIsReadQuicklyAndTheCommandLineImports() {
        // XFD1048576 is the last cell a sheet allows: column 16384, row 1048576, as the read below
        // checks.
        const QString path = openpyxl(dir.filePath("jauh.xlsx"), households(3), "XFD1048576");
        QElapsedTimer t;
        t.start();
        const Sheet::Reader r(path);
        // Opening the reader must take under 5 seconds, so it does not walk the whole range up to
        // the far cell.
        QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(r.text(1048576, 16384), QString("far away"));
        // Four rows: the captions and three households. Reading stops at the empty A5, long before
        // the far cell's row.
        QCOMPARE(r.rowsUntilEmptyA(7).size(), 4);

        // A user with third argument "10", as in the backup test, runs the import from the command
        // line with the password on standard input. The expected output reports the three
        // households and exit code 0.
        Fixture::addUser("kepala", "sandi-kepala", "10");
        QTemporaryDir conf;
        const QString settings = writeTestSettings(conf.path());
        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + "/../src/app/tirona",
                {"--config", settings, "--user", "kepala", "--password-stdin", "--import", path});
        p.write("sandi-kepala\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QString("3 data header_kk berhasil di-import"));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(households(), 3);
    }
};

QTEST_MAIN(ImportTest)
#include "import.moc"
