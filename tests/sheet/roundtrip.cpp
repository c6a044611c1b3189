// The spreadsheet layer: workbooks written, saved, shown and read back, the
// reader's formats (.xlsx, .ods, .csv), dates, the stop at an empty column A,
// refused files, and sheet names the format accepts.
#include <sys/resource.h>
#include <xlsxwriter.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QTest>
#include <csignal>

#include "sheet/sheet.h"
#include "support/fixture.h"
#include "support/workbook.h"
#include "ui/screen.h"

namespace {

// Creates or truncates the file and writes the bytes in one call. An open failure is recorded
// against the running test.
void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns the file's whole contents. The truncation case uses it to cut a saved workbook in half.
QByteArray readFile(const QString &path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A zip archive with stored (uncompressed) entries: enough to build an .ods
// workbook by hand.
QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>> &entries) {
    // CRC-32 as each zip entry records it. It starts from all ones, folds in each byte low bit
    // first with the reflected polynomial, and inverts the result at the end.
    auto crc32 = [](const QByteArray &d) {
        quint32 c = 0xFFFFFFFFu;
        for (char ch : d) {
            c ^= quint8(ch);
            // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is XORed in without a branch.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    // Zip fields are little-endian: low byte first.
    auto le16 = [](QByteArray &b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    // A 32-bit field is written as its low 16 bits, then its high 16 bits.
    auto le32 = [&](QByteArray &b, quint32 v) {
        le16(b, quint16(v & 0xFFFF));
        le16(b, quint16(v >> 16));
    };
    QByteArray out, central;
    // Each entry adds a local header, its name and its raw data to out. It also adds a matching
    // record to central that points back at the header.
    for (const auto &[name, data] : entries) {
        // Taken before the header is appended, so it is where this entry's local header begins.
        const quint32 offset = quint32(out.size());
        const quint32 crc = crc32(data);
        QByteArray head;
        // Local header: signature, version needed, flags, compression method 0 (stored), then the
        // time and date fields, CRC and sizes.
        le32(head, 0x04034b50);
        le16(head, 20);
        le16(head, 0);
        le16(head, 0);
        le16(head, 0);
        le16(head, 0x21);
        le32(head, crc);
        // Compressed and uncompressed sizes are both the data length, because nothing is
        // compressed.
        le32(head, quint32(data.size()));
        le32(head, quint32(data.size()));
        le16(head, quint16(name.size()));
        le16(head, 0);
        out += head + name + data;
        // The central directory record repeats the header fields. It adds comment length, disk
        // number, attributes and the local header's offset.
        le32(central, 0x02014b50);
        le16(central, 20);
        le16(central, 20);
        le16(central, 0);
        le16(central, 0);
        le16(central, 0);
        le16(central, 0x21);
        le32(central, crc);
        le32(central, quint32(data.size()));
        le32(central, quint32(data.size()));
        le16(central, quint16(name.size()));
        le16(central, 0);
        le16(central, 0);
        le16(central, 0);
        le16(central, 0);
        le32(central, 0);
        le32(central, offset);
        central += name;
    }
    // The central directory starts right after the last entry's data. The end record needs this
    // offset and the directory's size.
    const quint32 cdOffset = quint32(out.size());
    out += central;
    QByteArray end;
    // End record: entry counts on this disk and in total, then the directory's size and offset,
    // and no comment. With three entries both counts are 3.
    le32(end, 0x06054b50);
    le16(end, 0);
    le16(end, 0);
    le16(end, quint16(entries.size()));
    le16(end, quint16(entries.size()));
    le32(end, quint32(central.size()));
    le32(end, cdOffset);
    le16(end, 0);
    return out + end;
}

// A minimal .ods with one sheet "Data" of three rows. It holds the mimetype entry first, then a
// manifest and content.xml.
QByteArray odsWorkbook() {
    // Row 2's date cell shows 05/03/2019 but carries an ISO date-value, so the reader must take
    // the attribute. Row 3 holds an escaped ampersand and a formula cell with a stored result.
    const QByteArray content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
        "<office:body><office:spreadsheet><table:table table:name=\"Data\">"
        "<table:table-row>"
        "<table:table-cell office:value-type=\"string\"><text:p>nik</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"string\"><text:p>tgl_input_daftar</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"string\"><text:p>sekpel</text:p></table:table-cell>"
        "</table:table-row>"
        "<table:table-row>"
        "<table:table-cell office:value-type=\"string\"><text:p>NK-10001</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"date\" "
        "office:date-value=\"2019-03-05\"><text:p>05/03/2019</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"float\" "
        "office:value=\"4\"><text:p>4</text:p></table:table-cell>"
        "</table:table-row>"
        "<table:table-row>"
        "<table:table-cell office:value-type=\"string\"><text:p>KEPALA &amp; "
        "ISTRI</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"float\" "
        "office:value=\"2.5\"><text:p>2.5</text:p></table:table-cell>"
        "<table:table-cell table:formula=\"of:=[.C2]*2\" office:value-type=\"float\" "
        "office:value=\"8\"><text:p>8</text:p></table:table-cell>"
        "</table:table-row>"
        "</table:table></office:spreadsheet></office:body></office:document-content>";
    const QByteArray manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.2\">"
        "<manifest:file-entry manifest:full-path=\"/\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "</manifest:manifest>";
    // The mimetype entry comes first and uncompressed, as ODF packages expect.
    return storedZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                      {"META-INF/manifest.xml", manifest},
                      {"content.xml", content}});
}

}  // namespace

class SheetTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Fixture::fresh(); }

    void writeThenReadBack() {
        QTemporaryDir dir;
        Sheet::Writer w;
        const QStringList caption = {"no_kwitansi", "periode", "tgl_bayar", "nij", "nama_gabung", "nominal"};
        // Captions go in row 2, so row 1 reads back empty while the row count still runs to the
        // last row.
        for (int c = 0; c < caption.size(); ++c) w.cell(2, c + 1) = caption[c];
        for (int r = 0; r < 30; ++r) {
            // For r = 0 the text is "1" plus "000000" = "1000000". It must come back as the same
            // text.
            w.cell(r + 3, 1) = QString("1%1").arg(r, 6, 10, QChar('0'));
            w.cell(r + 3, 2) = "2020-2021";
            w.cell(r + 3, 3) = "16/12/2026";
            w.cell(r + 3, 4) = QString("NJ-10000.%1").arg(r, 5, 10, QChar('0'));
            // Accents and curly quotes check that UTF-8 survives the round trip.
            w.cell(r + 3, 5) = QString::fromUtf8("JOSÉ ÖRNEK “%1”").arg(r);
            w.cell(r + 3, 6) = "0750000";  // texts stay texts: the leading zero survives
        }
        // Data rows 3 to 32 for r 0 to 29, below caption row 2: the highest row is 32.
        QCOMPARE(w.rowCount(), 32);
        // No ending was typed, so save appends .xlsx and returns the real path, which savedPath
        // repeats.
        const QString saved = w.save(dir.filePath("bayar_mpuk"));
        QCOMPARE(saved, dir.filePath("bayar_mpuk.xlsx"));
        QCOMPARE(w.savedPath(), saved);

        Sheet::Reader r(saved);
        QCOMPARE(r.rowCount(), 32);
        QCOMPARE(r.columnCount(), 6);
        for (int c = 0; c < caption.size(); ++c) QCOMPARE(r.text(2, c + 1), caption[c]);
        QCOMPARE(r.text(1, 1), QString());
        QCOMPARE(r.text(3, 1), QString("1000000"));
        // Row 32 is r = 29, and row 17 is r = 14.
        QCOMPARE(r.text(32, 4), QString("NJ-10000.00029"));
        QCOMPARE(r.text(17, 5), QString::fromUtf8("JOSÉ ÖRNEK “14”"));
        QCOMPARE(r.text(3, 6), QString("0750000"));
        // A date written as text stays text: it reads back as written and is not a date.
        QCOMPARE(r.text(3, 3), QString("16/12/2026"));
        QVERIFY(!r.isDate(3, 3));
        // Cells beyond the used range read as empty text rather than failing.
        QCOMPARE(r.text(99, 99), QString());
    }

    // An export of an empty list holds its caption rows only.
    void emptyExportHoldsOnlyCaptions() {
        QTemporaryDir dir;
        Sheet::Writer w;
        w.cell(2, 1) = "no_kwitansi";
        w.cell(2, 2) = "periode";
        const QString saved = w.save(dir.filePath("kosong.xlsx"));
        Sheet::Reader r(saved);
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.text(1, 1), QString());
        QCOMPARE(r.text(2, 1), QString("no_kwitansi"));
        // From row 3 on, column A is empty at once, so no rows come back.
        QCOMPARE(r.rowsUntilEmptyA(2, 3).size(), 0);
    }

    void dateCells() {
        QTemporaryDir dir;
        Sheet::Writer w;
        w.cell(1, 1) = "tgl";
        // setDate stores a real date cell, which reads back as ISO text with isDate true.
        w.setDate(2, 1, QDate(2026, 12, 16));
        // 1899-12-30 has no serial in the format, so it is stored as its dd/MM/yyyy text.
        w.setDate(3, 1, QDate(1899, 12, 30));  // the zero date is before the format's first day
        const QString saved = w.save(dir.filePath("tanggal.xlsx"));
        Sheet::Reader r(saved);
        QCOMPARE(r.text(2, 1), QString("2026-12-16"));
        QVERIFY(r.isDate(2, 1));
        QCOMPARE(r.text(3, 1), QString("30/12/1899"));

        // Cells of the format's built-in date and time formats and plain numbers,
        // as another program writes them.
        const QString other = dir.filePath("lain.xlsx");
        // libxlsxwriter writes this file directly, not through Sheet::Writer, and each cell
        // carries its own number format.
        lxw_workbook *wb = workbook_new(QFile::encodeName(other).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        lxw_format *date = workbook_add_format(wb);
        // Built-in format index 14 has no format string in the file, so the reader must know
        // built-in date formats by their index.
        format_set_num_format_index(date, 14);
        lxw_format *time = workbook_add_format(wb);
        format_set_num_format(time, "hh:mm");
        lxw_format *stamp = workbook_add_format(wb);
        format_set_num_format(stamp, "dd/mm/yyyy hh:mm");
        lxw_format *money = workbook_add_format(wb);
        format_set_num_format(money, "#,##0.00 \"day\"");  // quoted letters are no date
        lxw_datetime d = {2019, 3, 5, 0, 0, 0};
        worksheet_write_datetime(ws, 0, 0, &d, date);
        // 7.5 / 24 of a day is 0.3125, which reads as 07:30:00.
        worksheet_write_number(ws, 0, 1, 7.5 / 24, time);
        lxw_datetime s = {2019, 3, 5, 19, 45, 0};
        worksheet_write_datetime(ws, 0, 2, &s, stamp);
        // The d in the quoted word is literal text, not a day code. So 1250000 reads as a plain
        // number without decimals and is not a date.
        worksheet_write_number(ws, 0, 3, 1250000, money);
        // Unformatted numbers read as their shortest text: 4 and 2.25.
        worksheet_write_number(ws, 0, 4, 4, nullptr);
        worksheet_write_number(ws, 0, 5, 2.25, nullptr);
        worksheet_write_boolean(ws, 0, 6, 1, nullptr);
        // workbook_close writes the file; checking LXW_NO_ERROR ensures it exists before the
        // reader opens it.
        QCOMPARE(int(workbook_close(wb)), int(LXW_NO_ERROR));
        Sheet::Reader o(other);
        QCOMPARE(o.text(1, 1), QString("2019-03-05"));
        QVERIFY(o.isDate(1, 1));
        QCOMPARE(o.text(1, 2), QString("07:30:00"));
        QCOMPARE(o.text(1, 3), QString("2019-03-05 19:45:00"));
        QCOMPARE(o.text(1, 4), QString("1250000"));
        QVERIFY(!o.isDate(1, 4));
        QCOMPARE(o.text(1, 5), QString("4"));
        QCOMPARE(o.text(1, 6), QString("2.25"));
        QCOMPARE(o.text(1, 7), QString("TRUE"));
    }

    // The import reads row by row until the first empty cell in column A.
    void readingStopsAtFirstEmptyColumnA() {
        QTemporaryDir dir;
        Sheet::Writer w;
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 7; ++c) w.cell(r, c) = QString("r%1c%2").arg(r).arg(c);
        // Row 5 has B but no A, so reading stops there; row 6, after the gap, is never reached.
        w.cell(5, 2) = "B without A";
        w.cell(6, 1) = "after the gap";
        Sheet::Reader r(w.save(dir.filePath("import.xlsx")));
        // Seven columns from row 1: rows 1 to 4, each a list of seven texts.
        const QList<QStringList> rows = r.rowsUntilEmptyA(7);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0], (QStringList{"r1c1", "r1c2", "r1c3", "r1c4", "r1c5", "r1c6", "r1c7"}));
        QCOMPARE(rows[3][6], QString("r4c7"));
        // Starting at row 2 gives rows 2, 3 and 4.
        QCOMPARE(r.rowsUntilEmptyA(2, 2).size(), 3);
        // A sheet whose A1 is empty gives nothing.
        Sheet::Writer e;
        e.cell(1, 2) = "B1";
        e.cell(2, 1) = "A2";
        // Column A empty in row 1 ends the read before the filled A2.
        QCOMPARE(Sheet::Reader(e.save(dir.filePath("a1kosong.xlsx"))).rowsUntilEmptyA(7).size(), 0);
    }

    void odsWorkbook() {
        QTemporaryDir dir;
        const QString path = dir.filePath("rumah.ods");
        // The :: reaches the namespace-scope builder, which this slot of the same name hides.
        writeFile(path, ::odsWorkbook());
        Sheet::Reader r(path);
        QCOMPARE(r.text(1, 1), QString("nik"));
        QCOMPARE(r.text(2, 1), QString("NK-10001"));
        QCOMPARE(r.text(2, 2), QString("2019-03-05"));
        QVERIFY(r.isDate(2, 2));
        QCOMPARE(r.text(2, 3), QString("4"));
        QCOMPARE(r.text(3, 1), QString("KEPALA & ISTRI"));
        QCOMPARE(r.text(3, 2), QString("2.5"));
        // The formula cell reads as its stored office:value, not as the formula.
        QCOMPARE(r.text(3, 3), QString("8"));  // a formula with its stored result
        // Column A is filled in all three rows, and the sheet ends after row 3.
        QCOMPARE(r.rowsUntilEmptyA(3).size(), 3);
    }

    void csvFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Semicolons with a byte-order mark and CRLF line ends. Row 2 quotes a field holding the
        // separator and one with doubled quotes. Row 3 has an empty A, and row 4 has empty
        // trailing fields.
        QTest::newRow("semicolons, utf-8 with BOM") << QByteArray(
            "\xEF\xBB\xBFnik;nama_kk;alamat\r\nNK-00012;\"SIMANJUNTAK; B\";\"Jl. \"\"Baru\"\" "
            "1\"\r\n;x;y\r\nNK-9;;\r\n");
        // The same table with commas and LF line ends; both rows must give the same cells.
        QTest::newRow("commas, unix line ends") << QByteArray(
            "nik,nama_kk,alamat\nNK-00012,\"SIMANJUNTAK; B\",\"Jl. \"\"Baru\"\" 1\"\n,x,y\nNK-9,,\n");
    }
    void csvFile() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("rumah.csv");
        writeFile(path, bytes);
        Sheet::Reader r(path);
        QCOMPARE(r.text(1, 1), QString("nik"));
        QCOMPARE(r.text(2, 1), QString("NK-00012"));  // as written: no number made of it
        QCOMPARE(r.text(2, 2), QString("SIMANJUNTAK; B"));
        QCOMPARE(r.text(2, 3), QString("Jl. \"Baru\" 1"));
        // Row 3's empty A ends the read after two rows, while text still reaches row 4 directly.
        QCOMPARE(r.rowsUntilEmptyA(3).size(), 2);
        QCOMPARE(r.text(4, 1), QString("NK-9"));
        // Text in the old Windows code page reads as such.
        writeFile(path, QByteArray("nama\nJOS\xC9\n"));
        QCOMPARE(Sheet::Reader(path).text(2, 1), QString::fromUtf8("JOSÉ"));
    }

    // Missing, unreadable and malformed files are refused with a clear text,
    // shown in the general error box when a handler meets them.
    void refusedFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "tidakada.xlsx" << QByteArray() << "Maaf...File tidak ditemukan: ";
        QTest::newRow("text named xlsx") << "palsu.xlsx" << QByteArray("nik,nama\nNK-1,A\n")
                                         << "Maaf...File spreadsheet tidak dapat dibaca: ";
        // The header bytes of the old binary format, followed by 512 zero bytes.
        QTest::newRow("old binary xls")
            << "lama.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(512, '\0')
            << "Maaf...File spreadsheet tidak dapat dibaca: ";
        QTest::newRow("empty xlsx") << "kosong.xlsx" << QByteArray("")
                                    << "Maaf...File spreadsheet tidak dapat dibaca: ";
        QTest::newRow("truncated xlsx")
            << "potong.xlsx" << QByteArray("truncate") << "Maaf...File spreadsheet tidak dapat dibaca: ";
        QTest::newRow("zip without workbook") << "zip.xlsx" << storedZip({{"hello.txt", "hi"}})
                                              << "Maaf...File spreadsheet tidak dapat dibaca: ";
    }
    void refusedFiles() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // "truncate" is a marker, not content. A 50-row workbook is saved and only its first half
        // is written under the tested name, so the zip loses its end record.
        if (bytes == "truncate") {
            Sheet::Writer w;
            for (int r = 1; r <= 50; ++r) w.cell(r, 1) = QString("baris %1").arg(r);
            const QString whole = w.save(dir.filePath("utuh.xlsx"));
            const QByteArray all = readFile(whole);
            writeFile(path, all.left(all.size() / 2));
        } else if (name != "tidakada.xlsx") {
            writeFile(path, bytes);
        }
        // The reader throws Sheet::Error from its constructor. The message must start with the
        // row's text followed by the full path.
        bool threw = false;
        try {
            Sheet::Reader r(path);
        } catch (const Sheet::Error &e) {
            threw = true;
            QVERIFY2(e.message().startsWith(message + path), qPrintable(e.message()));
        }
        QVERIFY(threw);
        // guarded runs the same read the way a handler would and returns false on failure. The
        // failure must then appear exactly once, as an error.
        QVERIFY(!guarded([&] { Sheet::Reader r(path); }));
        QCOMPARE(Fixture::msgs().count(), 1);
        QVERIFY(Fixture::msgs().last().startsWith("error: " + message));
    }

    void saveNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("xlsx") << "hasil.xlsx"
                              << "hasil.xlsx";
        QTest::newRow("old ending") << "bayar_mpuk_16122026.xls"
                                    << "bayar_mpuk_16122026.xlsx";
        QTest::newRow("no ending") << "hasil export"
                                   << "hasil export.xlsx";
    }
    void saveNames() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir dir;
        Sheet::Writer w;
        w.cell(1, 1) = "x";
        // An .xls ending is replaced, not doubled, and a name without an ending gains .xlsx. The
        // file must be readable under the returned name.
        QCOMPARE(w.save(dir.filePath(typed)), dir.filePath(written));
        QCOMPARE(Sheet::Reader(dir.filePath(written)).text(1, 1), QString("x"));
    }

    // A report's name as the sheet's: within the format's 31 characters (cut
    // at a word) and without the characters it refuses in a name.
    void sheetNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("as it is") << "Laporan Pembayaran MPUK" << "Laporan Pembayaran MPUK";
        // The 37-character name is cut at the last space within 31 characters, leaving 28. A
        // single 32-letter word has no space and is cut at 31.
        QTest::newRow("too long") << "Persembahan Ibadah Hari Raya Gerejawi" << "Persembahan Ibadah Hari Raya";
        QTest::newRow("one long word") << "LAPORANPERSEMBAHANIBADAHHARIRAYA" << "LAPORANPERSEMBAHANIBADAHHARIRAY";
        // Quotes, colon, brackets, ? and * are dropped, and the slash becomes a space.
        QTest::newRow("refused characters") << "'Sektor/Rumah Tangga: [1]?*'" << "Sektor Rumah Tangga 1";
        QTest::newRow("none") << "" << "Sheet1";
    }
    void sheetNames() {
        QFETCH(QString, name);
        QFETCH(QString, sheet);
        QTemporaryDir dir;
        Sheet::Writer w(name);
        w.cell(1, 1) = "x";
        const QString path = w.save(dir.filePath("nama.xlsx"));
        // Workbook::read opens the saved file apart from Sheet::Reader to get the stored sheet
        // name.
        QCOMPARE(Workbook::read(path).sheet, sheet);
    }

    // A workbook streamed row by row reads as a kept one does (texts,
    // numbers, dates), shown before it is saved and saved after; a row above
    // the last one filled is refused.
    void streamedWorkbook() {
        QTemporaryDir dir;
        // Streamed mode writes rows as they come, so a row may be filled only at or below the last
        // one filled.
        Sheet::Writer w("Laporan Pembayaran MPUK", Sheet::Writer::Mode::Streamed);
        w.cell(2, 2) = "nominal";
        w.cell(2, 1) = "nij";  // the columns of a row in any order
        double total = 0;
        for (int r = 3; r <= 2002; ++r) {
            w.setValue(r, 1, QString("NJ-%1").arg(r));
            w.setValue(r, 2, r * 1000.0);
            w.setValue(r, 3, QDate(2026, 1, 1).addDays(r));
            // A null QString writes no cell, so the column count stays 3.
            w.setValue(r, 4, QVariant(QMetaType::fromType<QString>()));
            total += r * 1000.0;
        }
        QCOMPARE(w.rowCount(), 2002);
        // Row 10 lies above row 2002, which is already written, so the streamed writer throws
        // std::logic_error.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, w.cell(10, 1) = "late");
        // Unsaved, show writes a temporary .xlsx and hands it to the opener, which the fixture
        // records.
        const QString temp = w.show();
        QCOMPARE(Fixture::shownFiles(), QStringList{temp});
        const QString saved = w.save(dir.filePath("aliran.xls"));
        QCOMPARE(saved, dir.filePath("aliran.xlsx"));
        // After saving, even a row below the last one is refused.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, w.cell(3000, 1) = "after");
        for (const QString &path : {temp, saved}) {
            Sheet::Reader r(path);
            QCOMPARE(r.rowCount(), 2002);
            QCOMPARE(r.columnCount(), 3);
            QCOMPARE(r.text(2, 1), QString("nij"));
            QCOMPARE(r.text(2, 2), QString("nominal"));
            QCOMPARE(r.text(3, 1), QString("NJ-3"));
            // Row 1000 holds 1000 × 1000, written as a number and read as "1000000".
            QCOMPARE(r.text(1000, 2), QString("1000000"));
            // Row 2002 is 1 January 2026 plus 2002 days.
            QCOMPARE(r.text(2002, 3), QString("2031-06-26"));
            QVERIFY(r.isDate(2002, 3));
            QCOMPARE(r.text(10, 1), QString("NJ-10"));
        }
        const Workbook::Book book = Workbook::read(saved);
        QCOMPARE(book.sheet, QString("Laporan Pembayaran MPUK"));
        // total is the sum of r × 1000 for r 3 to 2002, 2,005,000,000, exact in a double.
        QCOMPARE(book.sum(2, 3, 2002), total);
        QCOMPARE(book.at(3, 3).typeId(), int(QMetaType::QDate));
        // The shown temporary file goes when the program ends; the saved one stays.
        QCOMPARE(Sheet::temporaryFiles(), QStringList{temp});
        // Deletes the registered temporary copy; the saved file is not registered and stays.
        Sheet::removeTemporaryFiles();
        QVERIFY(!QFile::exists(temp));
        QVERIFY(QFile::exists(saved));
    }

    void saveFailureIsAnError() {
        Sheet::Writer w;
        w.cell(1, 1) = "x";
        QVERIFY(!guarded([&] { w.save("/no/such/folder/hasil.xlsx"); }));
        QVERIFY(Fixture::msgs().last().startsWith(
            "error: Maaf...File spreadsheet tidak dapat disimpan: /no/such/folder/hasil.xlsx"));
        QCOMPARE(w.savedPath(), QString());
        QVERIFY(!guarded([&] { w.cell(0, 1) = "y"; }));
    }

    // A streamed workbook holds the cells a kept one holds, read through
    // openpyxl and through the reader: texts (blanks at the ends, markup and
    // control characters, accents), numbers (1,000,000, fractions, large and
    // tiny ones), dates (the format's first days, the zero date as its text,
    // no date), NULLs, a cell set twice and the columns of a row in any order.
    void streamedHoldsTheCellsOfKept() {
        // Each value goes to row index + 3. Index 7 lands on row 10, the zero date on row 4 and 1
        // March 1900 on row 8. The 22 values fill rows 3 to 24, and the dates around it straddle
        // the 29 February 1900 that the 1900 date system counts.
        const QList<QVariant> values = {
            QVariant(),
            QDate(1899, 12, 30),
            QDate(),
            QDate(1900, 1, 1),
            QDate(1900, 2, 28),
            QDate(1900, 3, 1),
            QDate(2024, 2, 29),
            1000000.0,
            QVariant(qlonglong(1000000)),
            -42,
            0.1,
            1234567.125,
            -2.5e-7,
            1e20,
            123456789012345.0,
            QString(" di depan"),
            QString("di belakang "),
            QString("a & b < c > \"d\" 'e'"),
            QString::fromUtf8("baris\tsatu\nbaris dua\rtiga \x01 akhir"),
            QString::fromUtf8("JOSÉ ÖRNEK “14”"),
            QString(),
            QString("0750000"),
        };
        // The same fill goes through both writers, so any difference comes from the mode.
        const auto fill = [&](Sheet::Writer &w) {
            w.cell(2, 2) = "nilai";
            w.cell(2, 1) = "no";
            for (int i = 0; i < values.size(); ++i) {
                const int row = i + 3;
                w.setValue(row, 2, values[i]);
                w.setNumber(row, 1, i);
            }
            // Row 25: column 1 gets 5, then "lima"; column 2 gets "dua", then 2; column 3 gets a
            // date, then is cleared. The last write holds, so column 3 ends empty.
            const int row = int(values.size()) + 3;  // set twice: the last one holds
            w.setNumber(row, 1, 5);
            w.putText(row, 1, "lima");
            w.putText(row, 2, "dua");
            w.setNumber(row, 2, 2);
            w.setDate(row, 3, QDate(2026, 12, 17));
            w.cell(row, 3).clear();
        };
        QTemporaryDir dir;
        Sheet::Writer kept("Laporan Pembayaran MPUK");
        fill(kept);
        Sheet::Writer streamed("Laporan Pembayaran MPUK", Sheet::Writer::Mode::Streamed);
        fill(streamed);
        const QString keptPath = kept.save(dir.filePath("disimpan.xlsx"));
        const QString streamedPath = streamed.save(dir.filePath("dialirkan.xlsx"));
        // Both files as any new file of the user (colleagues read a workbook saved in a shared folder).
        QCOMPARE(QFileInfo(streamedPath).permissions(), QFileInfo(keptPath).permissions());

        const Workbook::Book a = Workbook::read(keptPath), b = Workbook::read(streamedPath);
        QCOMPARE(b.sheet, a.sheet);
        QCOMPARE(b.rows.size(), a.rows.size());
        // Row by row, every value as Workbook::read sees it must match.
        for (int r = 0; r < a.rows.size(); ++r) QCOMPARE(b.rows[r], a.rows[r]);
        QCOMPARE(b.at(10, 2), QVariant(1000000.0));
        QCOMPARE(b.at(4, 2), QVariant(QString("30/12/1899")));
        QCOMPARE(b.at(8, 2), QVariant(QDate(1900, 3, 1)));
        QCOMPARE(b.at(25, 1), QVariant(QString("lima")));
        QCOMPARE(b.sum(2, 3, 25), a.sum(2, 3, 25));
        // Readers that trust the sheet's stated range (openpyxl read-only, as
        // data tools open workbooks) see every row and column.
        const auto range = [](const QString &path) {
            // Runs python3 with openpyxl in read-only mode, which takes the sheet's stated
            // dimension. It prints the first and last row and column.
            QProcess p;
            p.start("/usr/bin/python3", {"-c", "import openpyxl, sys\n"
                                               "ws = openpyxl.load_workbook(sys.argv[1], read_only=True).active\n"
                                               "print(ws.min_row, ws.max_row, ws.min_column, ws.max_column)",
                                         path});
            // Waits up to a minute.
            p.waitForFinished(60000);
            return p.readAllStandardOutput().trimmed();
        };
        QCOMPARE(range(streamedPath), range(keptPath));
        // Rows 2 (captions) to 25, and columns 1 to 2, because row 25's column 3 was cleared.
        QCOMPARE(range(streamedPath), QByteArray("2 25 1 2"));

        const Sheet::Reader x(keptPath), y(streamedPath);
        QCOMPARE(y.rowCount(), x.rowCount());
        QCOMPARE(y.columnCount(), x.columnCount());
        // Compares every cell both as text and by its date flag.
        for (int r = 1; r <= x.rowCount(); ++r)
            for (int c = 1; c <= x.columnCount(); ++c) {
                QCOMPARE(y.text(r, c), x.text(r, c));
                QCOMPARE(y.isDate(r, c), x.isDate(r, c));
            }
        Sheet::removeTemporaryFiles();
    }

    // A streamed workbook that cannot be completed (the disk full while the
    // second thread writes it, a text longer than a cell holds) is reported
    // when it is saved or shown; no file of the name is left and none is shown.
    void streamedFailureIsAnError_data() {
        QTest::addColumn<bool>("fileLimit");
        QTest::addColumn<QString>("reason");
        QTest::newRow("disk full") << true << qt_error_string(EFBIG);
        QTest::newRow("text too long") << false << QString::fromUtf8(lxw_strerror(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED));
    }
    void streamedFailureIsAnError() {
        QFETCH(bool, fileLimit);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Keeps the current file-size limit to restore afterwards.
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with EFBIG instead of ending the
        // process.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        {
            Sheet::Writer w("Laporan Pembayaran MPUK", Sheet::Writer::Mode::Streamed);
            // The limit is set before any cell is written, because the second thread writes while
            // cells are added.
            if (fileLimit) {
                // The file may not grow past 256 KB: texts that hardly compress fill it.
                rlimit small = before;
                small.rlim_cur = 256 * 1024;
                QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
            }
            // A linear congruential sequence gives six hex numbers per cell. Over 160,000 cells
            // these hardly compress and exceed 256 KB.
            quint32 seed = 7;
            for (int r = 1; r <= 20000; ++r)
                for (int c = 1; c <= 8; ++c) {
                    QByteArray t;
                    for (int i = 0; i < 6; ++i) t += QByteArray::number(seed = seed * 1664525u + 1013904223u, 16);
                    w.putText(r, c, t);
                }
            // 32768 characters is more than libxlsxwriter accepts in one string, so the save fails
            // with that library's message.
            if (!fileLimit) w.cell(20001, 1) = QString(32768, QLatin1Char('x'));
            const bool saved = guarded([&] { w.save(dir.filePath("gagal.xls")); });
            // Restored right after the save attempt, before any check can leave the test, so later
            // writes are not limited.
            setrlimit(RLIMIT_FSIZE, &before);
            QVERIFY(!saved);
            // The message names the streamed temporary file, which is the last one registered,
            // followed by the reason in parentheses.
            QCOMPARE(Fixture::msgs().last(), "error: Maaf...File spreadsheet tidak dapat disimpan: " +
                                                 Sheet::temporaryFiles().last() + " (" + reason + ")");
            // Neither the target name nor the temporary file is left behind.
            QVERIFY(!QFile::exists(dir.filePath("gagal.xlsx")));
            QVERIFY(!QFile::exists(Sheet::temporaryFiles().last()));
            // After the failure, show fails too and savedPath stays empty.
            QVERIFY(!guarded([&] { w.show(); }));
            QCOMPARE(w.savedPath(), QString());
        }
        // Restored only after the writer's scope has ended.
        std::signal(SIGXFSZ, oldSignal);
        QVERIFY(Fixture::shownFiles().isEmpty());
        Sheet::removeTemporaryFiles();
    }

    // Shown with the desktop's program: the saved file, or a temporary copy
    // when the user declined to save.
    void showWorkbook() {
        QTemporaryDir dir;
        Sheet::Writer w;
        w.cell(2, 1) = "no_kwitansi";
        // Before saving, show writes and opens a registered temporary copy.
        const QString temp = w.show();
        QCOMPARE(Fixture::shownFiles(), QStringList{temp});
        QVERIFY(temp.endsWith(".xlsx"));
        QCOMPARE(Sheet::Reader(temp).text(2, 1), QString("no_kwitansi"));

        const QString saved = w.save(dir.filePath("disimpan.xls"));
        // Once saved, show opens the saved file itself and makes no new copy.
        QCOMPARE(w.show(), saved);
        QCOMPARE(Fixture::shownFiles().last(), saved);
        // The temporary copy goes when the program ends; the saved file stays.
        QCOMPARE(Sheet::temporaryFiles(), QStringList{temp});
        Sheet::removeTemporaryFiles();
        QVERIFY(!QFile::exists(temp));
        QVERIFY(QFile::exists(saved));

        // No program to show it with.
        const Sheet::Opener recording = Sheet::opener();
        // An opener that returns false means no program can show the file, so show reports an
        // error naming the saved path.
        Sheet::setOpener([](const QString &) { return false; });
        const bool ok = guarded([&] { w.show(); });
        // Put back before any check, so a failed check still leaves the recording opener in place.
        Sheet::setOpener(recording);
        QVERIFY(!ok);
        QCOMPARE(Fixture::msgs().last(),
                 "error: Maaf...Tidak ada program untuk menampilkan spreadsheet: " + saved);
    }
};

QTEST_MAIN(SheetTest)
#include "roundtrip.moc"
