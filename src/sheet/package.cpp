/*
 * Reads a workbook's zip package into memory, repairs two .xlsx habits that the spreadsheet reader
 * skips, and can write the result back as a zip of stored entries. entries() unpacks every part
 * through orcus. relativeTargets and sharedInlineStrings edit those parts as text in place and
 * report whether they changed anything; readable() rebuilds the zip with localHeader and
 * centralDirectory only when one of them did. checkUnpackedSize walks the zip's own records
 * without orcus and inflates deflated entries only to count their bytes, stopping once the limit
 * is passed. holdsCellValues scans the unpacked sheet XML for any value markup.
 */
#include "sheet/package.h"

#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
#include <zlib.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

#include "sheet/sheet.h"

namespace Sheet::Package {

namespace {

// One part: its path inside the zip and its unpacked bytes.
struct Entry {
    QByteArray name;
    QByteArray data;
};

// Unpacks every part in directory order and holds all their bytes at once; Reader::readWorkbook
// bounds their total with checkUnpackedSize before it calls readable(). A part that cannot be read
// throws Sheet::Error naming that part.
std::vector<Entry> entries(const QByteArray &package) {
    orcus::zip_archive_stream_blob stream(reinterpret_cast<const uint8_t *>(package.constData()),
                                          size_t(package.size()));
    orcus::zip_archive zip(&stream);
    // load() parses the zip directory; no entry can be counted or read before it.
    zip.load();
    std::vector<Entry> out;
    for (size_t i = 0; i < zip.get_file_entry_count(); ++i) {
        const std::string_view name = zip.get_file_entry_name(i);
        std::vector<unsigned char> buf;
        if (!zip.read_file_entry(name, buf)) throw Error(QStringLiteral("isi zip rusak: ") + QString::fromUtf8(name));
        out.push_back({QByteArray(name.data(), qsizetype(name.size())),
                       QByteArray(reinterpret_cast<const char *>(buf.data()), qsizetype(buf.size()))});
    }
    return out;
}

// Little-endian, as every zip field is: 0x0800 appends the bytes 00 then 08.
void put16(QByteArray &b, quint16 v) {
    b.append(char(v & 0xff)).append(char(v >> 8));
}
// Low half first, so 0x04034b50 appends the bytes 50 4b 03 04.
void put32(QByteArray &b, quint32 v) {
    put16(b, quint16(v & 0xffff));
    put16(b, quint16(v >> 16));
}

// A zip of stored (uncompressed) entries, which every zip reader accepts.
QByteArray storedZip(const std::vector<Entry> &files) {
    QByteArray out;
    // Collects each entry's header fields, because the central directory written after all the
    // data repeats them.
    std::vector<ZipEntry> zipped;
    for (const Entry &e : files) {
        ZipEntry z;
        z.name = e.name;
        // CRC-32 of the unpacked bytes, computed with zlib's crc32 starting from 0. The method
        // stays 0 (stored), so the packed size and the unpacked size are both the data's length.
        z.crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(e.data.constData()), uInt(e.data.size())));
        z.packed = z.size = quint32(e.data.size());
        // The output's size before this local header is appended is exactly where the header
        // begins, so offsets stay correct as headers and data accumulate.
        z.offset = quint32(out.size());
        out += localHeader(z);
        out += e.data;
        zipped.push_back(z);
    }
    // The directory begins where the last entry's data ends, and its end record records that
    // offset.
    out += centralDirectory(zipped, quint32(out.size()));
    return out;
}

// "/xl/worksheets/sheet1.xml" seen from the folder "xl/" is "worksheets/sheet1.xml".
QString relativeTo(const QString &folder, const QString &absolute) {
    // Splitting with SkipEmptyParts drops leading and trailing slashes, so "xl/" and "/xl/" both
    // give ["xl"], and a root folder "" gives an empty list.
    QStringList from = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList to = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Drops the leading folders that both paths share. Example: "xl/" against
    // "/xl/worksheets/sheet1.xml" leaves from=[] and to=["worksheets","sheet1.xml"].
    while (!from.isEmpty() && !to.isEmpty() && from.first() == to.first()) {
        from.removeFirst();
        to.removeFirst();
    }
    QStringList parts;
    // Each folder still left in `from` must be climbed out of: "xl/" against "/docProps/app.xml"
    // gives "../docProps/app.xml".
    for (int i = 0; i < from.size(); ++i) parts << QStringLiteral("..");
    return (parts + to).join(QLatin1Char('/'));
}

}  // namespace

namespace {

// Absolute relationship targets made relative to their source's folder.
bool relativeTargets(std::vector<Entry> &files) {
    // Captures only targets that begin with "/", slash included; relative targets do not match and
    // stay as they are.
    static const QRegularExpression target(QStringLiteral("Target=\"(/[^\"]*)\""));
    bool changed = false;
    for (Entry &e : files) {
        if (!e.name.endsWith(".rels")) continue;
        // "xl/_rels/workbook.xml.rels" describes parts seen from "xl/".
        const QString name = QString::fromUtf8(e.name);
        // Everything before the last "_rels/" is the source's folder. For the package's root
        // "_rels/.rels" this index is 0, so the folder is "" and "/xl/workbook.xml" becomes
        // "xl/workbook.xml".
        const int rels = name.lastIndexOf(QStringLiteral("_rels/"));
        if (rels < 0) continue;
        const QString folder = name.left(rels);
        const QString xml = QString::fromUtf8(e.data);
        QString fixed;
        qsizetype last = 0;
        // Copies the text between matches unchanged and replaces only capture group 1, so the
        // attribute name and its quotes remain.
        for (auto it = target.globalMatch(xml); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            fixed += xml.mid(last, m.capturedStart(1) - last);
            fixed += relativeTo(folder, m.captured(1));
            last = m.capturedEnd(1);
        }
        // `last` is still 0 only when nothing matched, since a captured target always ends after
        // the text `Target="`; such a part is left untouched and does not count as changed.
        if (last == 0) continue;
        fixed += xml.mid(last);
        e.data = fixed.toUtf8();
        changed = true;
    }
    return changed;
}

// The first part with exactly this path, or null. The pointer points into `files` and is valid
// only until the vector grows.
Entry *entry(std::vector<Entry> &files, const QByteArray &name) {
    for (Entry &e : files)
        if (e.name == name) return &e;
    return nullptr;
}

// Inline strings (t="inlineStr") become shared strings, which the reader
// knows: the <is> of each cell moves as it stands into an <si> of the shared
// string table (both hold the same rich text), created when missing.
bool sharedInlineStrings(std::vector<Entry> &files) {
    // Group 1 and group 2 keep the cell's other attributes (such as r= and s=) from before and
    // after the type, and group 3 is the content of <is>. The lazy match, with dots matching line
    // breaks, ends at the first </is> that is followed by </c>; a cell holding anything else next
    // to <is>, such as a formula, does not match and stays inline.
    static const QRegularExpression cell(
        QStringLiteral("<c\\b([^>]*?)\\st=\"inlineStr\"([^>]*)>\\s*<is>(.*?)</is>\\s*</c>"),
        QRegularExpression::DotMatchesEverythingOption);
    // The character after "<si" must be a space, ">" or "/", so that only string items are
    // counted.
    static const QRegularExpression si(QStringLiteral("<si[ >/]"));
    Entry *table = entry(files, "xl/sharedStrings.xml");
    QString added;
    // New strings are numbered after the existing ones: with 3 <si> already in the table, the
    // first moved cell gets index 3. With no table, numbering starts at 0.
    qsizetype next = table ? QString::fromUtf8(table->data).count(si) : 0;
    for (Entry &e : files) {
        // Only sheet XML parts; ".rels" files under xl/worksheets/ do not end in ".xml" and are
        // skipped.
        if (!e.name.startsWith("xl/worksheets/") || !e.name.endsWith(".xml")) continue;
        const QString xml = QString::fromUtf8(e.data);
        QString fixed;
        qsizetype last = 0;
        for (auto it = cell.globalMatch(xml); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            fixed += xml.mid(last, m.capturedStart() - last);
            // The whole cell becomes a shared-string cell whose <v> holds `next`. `added` grows in
            // the same order, so the n-th appended <si> has exactly that index.
            fixed += QStringLiteral("<c%1 t=\"s\"%2><v>%3</v></c>").arg(m.captured(1), m.captured(2)).arg(next++);
            added += QStringLiteral("<si>") + m.captured(3) + QStringLiteral("</si>");
            last = m.capturedEnd();
        }
        if (last == 0) continue;
        fixed += xml.mid(last);
        e.data = fixed.toUtf8();
    }
    // No inline string was found in any sheet, so no part changed.
    if (added.isEmpty()) return false;
    if (table) {
        QString xml = QString::fromUtf8(table->data);
        // The moved strings go in just before the table's last closing tag; a table without one
        // throws instead of being written half-edited.
        const qsizetype end = xml.lastIndexOf(QStringLiteral("</sst>"));
        if (end < 0) throw Error(QStringLiteral("daftar teks rusak"));
        xml.insert(end, added);
        table->data = xml.toUtf8();
        return true;
    }
    // No table existed, so one is created. It is then made known through the workbook's
    // relationships and the package's content types; each replace does nothing when that part or
    // its closing tag is absent.
    files.push_back({"xl/sharedStrings.xml",
                     (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                     "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">") +
                      added + QStringLiteral("</sst>"))
                         .toUtf8()});
    if (Entry *rels = entry(files, "xl/_rels/workbook.xml.rels"))
        rels->data.replace("</Relationships>",
                           "<Relationship Id=\"rIdInlineStrings\" Type=\"http://schemas.openxmlformats.org/"
                           "officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                           "</Relationships>");
    if (Entry *types = entry(files, "[Content_Types].xml"))
        types->data.replace("</Types>",
                            "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
                            "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/></Types>");
    return true;
}

// Reads 4 little-endian bytes starting at `at`; every caller first makes sure that at+4 stays
// within the array.
quint32 get32(const QByteArray &b, qsizetype at) {
    const auto *p = reinterpret_cast<const uchar *>(b.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 get16(const QByteArray &b, qsizetype at) {
    const auto *p = reinterpret_cast<const uchar *>(b.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}

// Whole megabytes, rounded down: 10485760 bytes gives "10".
QString megabytes(qint64 bytes) { return QString::number(bytes / (1024 * 1024)); }

// The bytes one entry unpacks to, counted without keeping them; stops past `room`.
qint64 unpackedSize(const QByteArray &package, qsizetype dataAt, qint64 packed, int method, qint64 room) {
    // The declared data range must lie inside the package before zlib is given a pointer into it.
    if (dataAt < 0 || packed < 0 || dataAt + packed > package.size()) throw Error(QStringLiteral("isi zip rusak"));
    // A stored entry unpacks to exactly its packed bytes.
    if (method == 0) return packed;
    if (method != 8) throw Error(QStringLiteral("isi zip dengan pemadatan yang tidak dikenal"));
    // Zero-initialising leaves zalloc, zfree and opaque null, which zlib takes as its default
    // allocator.
    z_stream z{};
    // Negative window bits select raw deflate, with no zlib header or trailer, which is how zip
    // stores method 8.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw Error(QStringLiteral("zlib"));
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(package.constData() + dataAt));
    z.avail_in = uInt(packed);
    // The output goes into one 64 KiB scratch buffer per thread, which is overwritten on every
    // round; only its length is counted.
    static thread_local unsigned char out[1 << 16];
    qint64 total = 0;
    int rc = Z_OK;
    // Stops at the stream's end, at an error, or once the count has passed `room`. In the last
    // case the returned total is above `room`, and the caller reads that as over the limit without
    // inflating further.
    while (rc == Z_OK && total <= room) {
        z.next_out = out;
        z.avail_out = sizeof out;
        rc = inflate(&z, Z_NO_FLUSH);
        total += qint64(sizeof out - z.avail_out);
        // A buffer error with all input consumed means the data ended before the stream did; the
        // loop stops, and the check below refuses it.
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    inflateEnd(&z);
    // A stream that ended early or was corrupt, within `room`, is refused. Once past `room` the
    // total is returned even though the stream did not finish.
    if (rc != Z_STREAM_END && total <= room) throw Error(QStringLiteral("isi zip rusak"));
    return total;
}

}  // namespace

// Works in two passes. It first sums the sizes the central directory declares, which costs no
// inflating, and then inflates each entry to count what it actually gives.
void checkUnpackedSize(const QByteArray &package, qint64 limit) {
    // The end record of the zip directory: its last 22 bytes, before a comment.
    qsizetype end = -1;
    // The end record is at least 22 bytes from the end, and it may be followed by a comment of up
    // to 65535 bytes, so the search runs backwards across that window only. A package shorter than
    // 22 bytes never enters the loop and is refused as not a zip.
    for (qsizetype at = package.size() - 22; at >= 0 && at >= package.size() - 22 - 65535; --at)
        if (get32(package, at) == 0x06054b50) {
            end = at;
            break;
        }
    if (end < 0) throw Error(QStringLiteral("bukan paket zip"));
    // The total entry count is at offset 10 of the end record, and the directory's start offset is
    // at offset 16.
    const int count = get16(package, end + 10);
    qsizetype at = get32(package, end + 16);
    qint64 declared = 0, actual = 0;
    struct Part {
        qsizetype local;
        qint64 packed, size;
        int method;
    };
    std::vector<Part> parts;
    for (int i = 0; i < count; ++i) {
        // Each central header has 46 fixed bytes; their bounds and the header signature are
        // checked before any field is read.
        if (at < 0 || at + 46 > package.size() || get32(package, at) != 0x02014b50)
            throw Error(QStringLiteral("isi zip rusak"));
        // Fields of the central header: local header offset at 42, packed size at 20, unpacked
        // size at 24, method at 10.
        const Part p{qsizetype(get32(package, at + 42)), qint64(get32(package, at + 20)),
                     qint64(get32(package, at + 24)), get16(package, at + 10)};
        // 0xFFFFFFFF: the size is kept in a 64-bit extra field, 4 GB or more.
        declared += p.size == 0xFFFFFFFFLL ? limit + 1 : p.size;
        if (declared > limit)
            throw Error(QStringLiteral("isi file lebih dari %1 MB setelah dibuka").arg(megabytes(limit)));
        parts.push_back(p);
        // The next header follows this one's name, extra field and comment, whose lengths are at
        // offsets 28, 30 and 32.
        at += 46 + get16(package, at + 28) + get16(package, at + 30) + get16(package, at + 32);
    }
    for (const Part &p : parts) {
        // The local header has 30 fixed bytes. Its own name and extra lengths, at offsets 26 and
        // 28, decide where the data begins, and they may differ from those in the directory.
        if (p.local < 0 || p.local + 30 > package.size() || get32(package, p.local) != 0x04034b50)
            throw Error(QStringLiteral("isi zip rusak"));
        const qsizetype dataAt = p.local + 30 + get16(package, p.local + 26) + get16(package, p.local + 28);
        // What an entry unpacks to may not pass what its directory declared.
        const qint64 got = unpackedSize(package, dataAt, p.packed, p.method, std::min(p.size, limit - actual));
        // Output beyond the declared size is refused even when the total would still fit under the
        // limit.
        if (got > p.size) throw Error(QStringLiteral("isi zip lebih besar dari ukuran yang dinyatakannya"));
        actual += got;
        if (actual > limit) throw Error(QStringLiteral("isi file lebih dari %1 MB setelah dibuka").arg(megabytes(limit)));
    }
}

// Both repairs run in separate statements before the test, so neither is skipped because the other
// already changed something. When one did, every part is rewritten uncompressed.
QByteArray readable(const QByteArray &package) {
    std::vector<Entry> files = entries(package);
    const bool targets = relativeTargets(files);
    const bool strings = sharedInlineStrings(files);
    return targets || strings ? storedZip(files) : QByteArray();
}

QByteArray localHeader(const ZipEntry &e) {
    QByteArray h;
    put32(h, 0x04034b50);
    // Field order of a local file header: signature, version, flags, method, time, date, CRC,
    // packed size, unpacked size, name length, extra length.
    put16(h, 20);      // version needed
    put16(h, 0x0800);  // names in UTF-8
    put16(h, e.method);
    put16(h, e.time);
    put16(h, e.date);
    put32(h, e.crc);
    put32(h, e.packed);
    put32(h, e.size);
    put16(h, quint16(e.name.size()));
    // There is no extra field, so the file's data begins right after the name.
    put16(h, 0);
    return h + e.name;
}

// `at` is the offset where this directory will sit in the finished archive; the end record stores
// it.
QByteArray centralDirectory(const std::vector<ZipEntry> &entries, quint32 at) {
    QByteArray c;
    for (const ZipEntry &e : entries) {
        put32(c, 0x02014b50);
        put16(c, 20);  // made by
        put16(c, 20);  // needed
        put16(c, 0x0800);
        put16(c, e.method);
        put16(c, e.time);
        put16(c, e.date);
        put32(c, e.crc);
        put32(c, e.packed);
        put32(c, e.size);
        put16(c, quint16(e.name.size()));
        put16(c, 0);  // extra field
        put16(c, 0);  // comment
        put16(c, 0);  // disk
        put16(c, 0);  // internal attributes
        put32(c, 0);  // external attributes
        put32(c, e.offset);
        c += e.name;
    }
    // Measured before the end record is appended, so the size covers only the headers.
    const quint32 size = quint32(c.size());
    put32(c, 0x06054b50);
    // Disk numbers are 0: a single-part archive.
    put16(c, 0);
    put16(c, 0);
    // Entries on this disk and entries in total, which are the same count.
    put16(c, quint16(entries.size()));
    put16(c, quint16(entries.size()));
    put32(c, size);
    put32(c, at);
    put16(c, 0);
    return c;
}

bool holdsCellValues(const QByteArray &package, bool ods) {
    // Matches <v, <is or <f, with an optional namespace prefix, followed by a space or ">", so
    // that longer tag names beginning with those letters do not count.
    static const QRegularExpression xlsxValue(QStringLiteral("<(\\w+:)?(v|is|f)[ >]"));
    // An .ods cell holds a value when it has a value type or a text paragraph right after its
    // opening tag.
    static const QRegularExpression odsValue(QStringLiteral("<table:table-cell[^>]*(office:value-type|>\\s*<text:p)"));
    // Unpacks the whole package again through entries().
    for (const Entry &e : entries(package)) {
        // An .ods keeps all its sheets in content.xml; an .xlsx keeps each sheet in a part whose
        // path contains "worksheets/".
        const bool sheet = ods ? e.name == "content.xml" : e.name.contains("worksheets/");
        if (sheet && QString::fromUtf8(e.data).contains(ods ? odsValue : xlsxValue)) return true;
    }
    return false;
}

}  // namespace Sheet::Package
