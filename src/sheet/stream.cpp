/*
 * Writes a one-worksheet .xlsx file as the caller fills it, without holding the sheet in memory.
 * The constructor writes the fixed package parts as whole deflated zip entries, then opens the
 * worksheet entry and starts a writing thread. row(), text(), number() and date() format XML into
 * a batch buffer; full batches are queued to the thread (run), which deflates them into the file
 * while the caller keeps filling, and the caller blocks in hand() while kQueued batches wait.
 * finish() ends the sheet, lets the thread drain the queue and end the stream, overwrites the
 * cells' range in the sheet's uncompressed beginning, fills in the entry's checksum and sizes and
 * appends the central directory. The first failure is kept in `reason`, later output becomes a
 * no-op, and the file is removed on failure or when the object is destroyed before finish().
 */
#include "sheet/stream.h"

#include "sheet/package.h"

#include <xlsxwriter.h>
#include <zlib.h>

#include <QDateTime>
#include <QFile>
#include <QtEndian>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Sheet {

namespace {

// A batch of formatted rows handed to the writing thread; at most kQueued
// wait for it (the memory a workbook of any length costs).
constexpr size_t kBatch = 256 * 1024;
// Once this many batches wait, hand() blocks the filling thread until the writing thread takes
// one.
constexpr size_t kQueued = 4;
// Room past a full batch: the row that fills it ends in it.
constexpr size_t kRoom = 64 * 1024;
// The longest text a cell holds, in characters.
constexpr qsizetype kMaxText = 32767;

// The sheet begins with the cells' range, known only at the end: it is
// written as it is first (room kept for the largest range, "A1:XFD1048576")
// in a block of its own, stored uncompressed, and overwritten in place then.
const char kSheetStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><dimension ref=\"";
const char kSheetViews[] =
    "/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
    "<sheetFormatPr defaultRowHeight=\"15\"/><sheetData>";
// The length of "A1:XFD1048576" (2 + 1 + 3 + 7): every range is padded to it, so the patched
// beginning has exactly the bytes of the first one.
constexpr size_t kRangeRoom = 13;

// The range is followed by spaces inside the tag: "A1" gets 11 and "A1:F250" gets 6, so every head
// built here has one length and patchHead can overwrite writeHead's bytes in place.
std::string sheetHead(const std::string &range) {
    std::string h = kSheetStart;
    h += range;
    h += '"';
    h.append(kRangeRoom - range.size(), ' ');
    return h + kSheetViews;
}

const char kSheetEnd[] =
    "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
    "footer=\"0.3\"/></worksheet>";

const char kXmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Declares the parts the constructor writes; cells are inline strings, so no shared-strings part
// is listed.
std::string contentTypes() {
    return std::string(kXmlHead) +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/xl/styles.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
           "<Override PartName=\"/xl/workbook.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
           "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
           "</Types>";
}

std::string packageRelations() {
    return std::string(kXmlHead) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
           "Target=\"xl/workbook.xml\"/></Relationships>";
}

// rId1 is the id workbook() gives its one sheet; rId2 links the styles below.
std::string workbookRelations() {
    return std::string(kXmlHead) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
           "Target=\"worksheets/sheet1.xml\"/>"
           "<Relationship Id=\"rId2\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
           "Target=\"styles.xml\"/></Relationships>";
}

// Style 1 shows a day number as dd/mm/yyyy.
std::string styles() {
    // date() refers to the second cellXfs entry as s="1"; 164 is the custom format's id that entry
    // uses.
    return std::string(kXmlHead) +
           "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
           "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
           "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
           "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "</styleSheet>";
}

// Declared ahead because workbook() escapes the sheet name with it.
char *escape(char *out, const char *p, qsizetype n);

// An empty name becomes "Sheet1"; the name is escaped like cell text.
std::string workbook(const QString &sheetName) {
    const QByteArray name = (sheetName.isEmpty() ? QStringLiteral("Sheet1") : sheetName).toUtf8();
    std::string w = std::string(kXmlHead) +
                    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                    "<bookViews><workbookView/></bookViews><sheets><sheet name=\"";
    // Seven bytes per byte is the longest replacement ("_x0001_"); the string is then cut to where
    // escape() stopped.
    std::string escaped(size_t(name.size()) * 7, '\0');
    escaped.resize(size_t(escape(escaped.data(), name.constData(), name.size()) - escaped.data()));
    return w + escaped + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets><calcPr fullCalcOnLoad=\"1\"/></workbook>";
}

// Bytes a cell's text cannot hold as they are: the markup characters, and
// the control characters other than tab and line feed (written _xHHHH_).
struct Escapes {
    // Bytes from 0x80 up are not marked, so UTF-8 sequences pass through unchanged; carriage
    // return is escaped.
    bool need[256] = {};
    Escapes() {
        for (int c = 0; c < 0x20; ++c) need[c] = c != '\t' && c != '\n';
        need[int('&')] = need[int('<')] = need[int('>')] = need[int('"')] = true;
    }
};
const Escapes kEscapes;

// N - 1 leaves out the literal's terminating NUL.
template <size_t N>
char *put(char *out, const char (&text)[N]) {
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}
char *put(char *out, const char *p, size_t n) {
    std::memcpy(out, p, n);
    return out + n;
}

// A text into cell content at `out` (room for 7 bytes per byte); returns its end.
char *escape(char *out, const char *p, qsizetype n) {
    // `from` marks the start of the pending run of plain bytes, copied in one piece before each
    // replacement: "a<b" becomes "a", "&lt;", "b".
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (!kEscapes.need[c]) continue;
        out = put(out, p + from, size_t(i - from));
        from = i + 1;
        switch (c) {
            case '&': out = put(out, "&amp;"); break;
            case '<': out = put(out, "&lt;"); break;
            case '>': out = put(out, "&gt;"); break;
            case '"': out = put(out, "&quot;"); break;
            // Control bytes as their code: 0x01 becomes "_x0001_" (seven characters; snprintf's
            // NUL lands where the next output goes).
            default: out += std::snprintf(out, 8, "_x%04X_", unsigned(c));
        }
    }
    return put(out, p + from, size_t(n - from));
}

// A text beginning or ending in one of these gets xml:space="preserve" in text().
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// 24 bytes cover any long long (at most 20 characters with the sign).
char *putInt(char *out, long long v) {
    return std::to_chars(out, out + 24, v).ptr;
}

// Whole numbers as their digits; others with 16 significant digits, as the
// C locale prints them with %.16G (room for 32 bytes).
char *putNumber(char *out, double v) {
    // Whole values under 1e15 in size print as digits: 1250000.0 gives "1250000". Negative zero is
    // left to the general form, giving "-0".
    if (std::fabs(v) < 1e15 && v == std::trunc(v) && !(v == 0 && std::signbit(v)))
        return putInt(out, static_cast<long long>(v));
    if (!std::isfinite(v)) return std::isnan(v) ? put(out, "NAN") : v < 0 ? put(out, "-INF") : put(out, "INF");
    // Sixteen significant digits in the shorter of fixed and exponent form, the exponent mark
    // upper-cased: 0.1 gives "0.1", 1e20 gives "1E+20".
    char *end = std::to_chars(out, out + 32, v, std::chars_format::general, 16).ptr;
    for (char *c = out; c < end; ++c)
        if (*c == 'e') *c = 'E';
    return end;
}

}  // namespace

// Traced: Julian day 2415021 gives 1, 2415079 gives 59, and 2415080 gives 60 + 1 = 61, leaving 60
// for the counted 29 February.
int SheetStream::serial(qint64 julianDay) {
    // Day 1 is 1 January 1900 (Julian day 2415021); the programs count a 29
    // February 1900, so from 1 March 1900 (2415080) on each day is one more.
    const qint64 s = julianDay - 2415020;
    return int(julianDay >= 2415080 ? s + 1 : s);
}

struct SheetStream::Impl {
    QString path;
    std::FILE *file = nullptr;
    // Entry offsets, the size checks and the central directory's position come from this count of
    // bytes written successfully.
    quint64 at = 0;  // bytes in the file
    std::vector<Package::ZipEntry> entries;
    // The file offset of the head text, just past its 5-byte stored-block header.
    quint64 headAt = 0;  // where the sheet's beginning lies in the file
    // firstRow 0 means no cell has been written yet; patchHead then writes "A1".
    int firstRow = 0, lastRow = 0, firstCol = 0, lastCol = 0;  // the cells' range
    int currentRow = 0;
    quint16 dosTime = 0, dosDate = 0;
    z_stream z{};
    bool zOpen = false;
    // Compressed and uncompressed byte counts of the entry being written, and the CRC-32 of its
    // uncompressed bytes.
    quint64 packed = 0, size = 0;
    quint32 crc = 0;
    std::vector<unsigned char> out = std::vector<unsigned char>(128 * 1024);

    // The caller's side: the batch being formatted (its first `used` bytes)
    // and the open row.
    std::string batch;
    size_t used = 0;
    // The current row's number as decimal text, copied into each cell's reference; 12 bytes hold
    // any int.
    char rowText[12] = {};
    int rowLength = 0;
    bool inRow = false;
    // A column's letters, at most three for the format's last column "XFD"; columnNames caches
    // them, column n at index n - 1.
    struct Name {
        char text[4];
        size_t size;
    };
    std::vector<Name> columnNames;

    // Between the two threads.
    std::mutex m;
    std::condition_variable ready, space;
    std::deque<std::string> queue, spare;
    bool closing = false, stopping = false;
    // Read without the lock on both threads by write() and deflateIn(); `reason` is only touched
    // under m.
    std::atomic<bool> failed{false};
    QString reason;  // the first failure (under m)
    std::thread writer;

    // Only the first failure's text is kept; later ones only keep `failed` set.
    void fail(const QString &why) {
        std::lock_guard<std::mutex> l(m);
        if (!failed) reason = why;
        failed = true;
    }
    // An errno of 0 becomes EIO, so a failed write always has a message.
    void failWrite() { fail(qt_error_string(errno ? errno : EIO)); }

    // After any failure every write is skipped, so later steps run on but add nothing; `at` only
    // advances for bytes written.
    void write(const void *p, size_t n) {
        if (failed || n == 0) return;
        if (std::fwrite(p, 1, n, file) != n) {
            failWrite();
            return;
        }
        at += n;
    }

    // A zip entry compressed as its bytes come: the local header first, its
    // sizes and checksum filled in when the entry ends.
    void beginEntry(const char *name) {
        // Method 8 is deflate. The local header is written before its checksum and sizes are
        // known; endEntry writes them at the header's offset 14.
        Package::ZipEntry e;
        e.name = name;
        e.method = 8;
        e.offset = quint32(at);
        e.time = dosTime;
        e.date = dosDate;
        entries.push_back(e);
        const QByteArray h = Package::localHeader(e);
        write(h.constData(), size_t(h.size()));
        z = z_stream{};
        // Negative window bits give raw deflate data, without zlib's header and trailer, as zip
        // entries hold it.
        if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            fail(QStringLiteral("zlib"));
            return;
        }
        zOpen = true;
        packed = size = 0;
        crc = quint32(crc32(0, nullptr, 0));
    }

    // Loops until deflate leaves room in `out`, and with Z_FINISH until the stream has ended. Runs
    // on the caller's thread for the fixed parts and on the writing thread for the sheet.
    void deflateIn(const char *p, size_t n, int flush) {
        if (failed || !zOpen) return;
        if (n > 0) crc = quint32(crc32(crc, reinterpret_cast<const Bytef *>(p), uInt(n)));  // (none: a new checksum)
        size += n;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(p));
        z.avail_in = uInt(n);
        int r = Z_OK;
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            r = deflate(&z, flush);
            if (r == Z_STREAM_ERROR) {
                fail(QStringLiteral("zlib"));
                return;
            }
            const size_t have = out.size() - z.avail_out;
            write(out.data(), have);
            packed += have;
        } while (z.avail_out == 0 || (flush == Z_FINISH && r != Z_STREAM_END));
    }

    // deflateEnd runs even after a failure so zlib's state is released. A size or offset past 32
    // bits cannot be recorded and fails as EFBIG.
    void endEntry() {
        if (!zOpen) return;
        deflateEnd(&z);
        zOpen = false;
        if (failed) return;
        if (size > 0xffffffffULL || packed > 0xffffffffULL || at > 0xffffffffULL) {
            errno = EFBIG;
            failWrite();
            return;
        }
        Package::ZipEntry &e = entries.back();
        e.crc = crc;
        e.packed = quint32(packed);
        e.size = quint32(size);
        uchar s[12];
        qToLittleEndian(e.crc, s);
        qToLittleEndian(e.packed, s + 4);
        qToLittleEndian(e.size, s + 8);
        // Offsets 14, 18 and 22 of a local header hold the CRC, compressed size and uncompressed
        // size; the file position returns to the end afterwards.
        if (fseeko(file, off_t(e.offset) + 14, SEEK_SET) != 0 || std::fwrite(s, 1, sizeof s, file) != sizeof s ||
            fseeko(file, 0, SEEK_END) != 0)
            failWrite();
    }

    // The sheet's beginning as a stored block of the deflated data.
    void writeHead() {
        // The head goes out before any deflate output as a stored block: byte 0 (not final, type
        // stored), then the length and its complement, little-endian. Its bytes bypass deflateIn,
        // so the checksum and sizes do not count them yet.
        const std::string h = sheetHead("A1");
        const quint16 n = quint16(h.size());
        const uchar block[5] = {0, uchar(n & 0xff), uchar(n >> 8), uchar(~n & 0xff), uchar((~n >> 8) & 0xff)};
        write(block, sizeof block);
        headAt = at;
        write(h.data(), h.size());
    }

    // The cells' range into the sheet's beginning; the entry's checksum and
    // sizes then count it.
    void patchHead() {
        // Must run after the writing thread has ended the stream, when crc and size are final, and
        // before endEntry records them.
        if (failed) return;
        std::string range = "A1";
        if (firstRow > 0) {
            const auto cell = [&](int col, int row) {
                const Name &name = columnName(col);
                return std::string(name.text, name.size) + std::to_string(row);
            };
            range = cell(firstCol, firstRow);
            // A single cell gives a bare reference such as "C5"; otherwise "A1:F250".
            if (lastRow != firstRow || lastCol != firstCol) range += ":" + cell(lastCol, lastRow);
        }
        const std::string h = sheetHead(range);
        if (fseeko(file, off_t(headAt), SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), file) != h.size() ||
            fseeko(file, 0, SEEK_END) != 0) {
            failWrite();
            return;
        }
        const uLong headCrc = crc32(0, reinterpret_cast<const Bytef *>(h.data()), uInt(h.size()));
        // The head's checksum is put in front of the rest's: crc32_combine(crc(head), crc(rest),
        // length of rest). The packed size counts the 5-byte block header as well.
        crc = quint32(crc32_combine(headCrc, crc, z_off_t(size)));
        size += h.size();
        packed += 5 + h.size();
    }

    void wholeEntry(const char *name, const std::string &data) {
        beginEntry(name);
        deflateIn(data.data(), data.size(), Z_FINISH);
        endEntry();
    }

    void centralDirectory() {
        // `at` is now the directory's offset, just past the last entry.
        const QByteArray c = Package::centralDirectory(entries, quint32(at));
        write(c.constData(), size_t(c.size()));
    }

    // The writing thread: each batch compressed into the sheet's entry.
    void run() {
        // Batches are deflated outside the lock, so the caller keeps filling meanwhile. `closing`
        // takes effect only once the queue is empty, then the stream is finished; `stopping`
        // returns at once with the stream unfinished.
        for (;;) {
            std::string b;
            {
                std::unique_lock<std::mutex> l(m);
                ready.wait(l, [&] { return !queue.empty() || closing || stopping; });
                if (stopping) return;
                if (queue.empty()) break;
                b = std::move(queue.front());
                queue.pop_front();
            }
            // Wakes the caller if it waits in hand() for a free place in the queue.
            space.notify_one();
            deflateIn(b.data(), b.size(), Z_NO_FLUSH);
            std::lock_guard<std::mutex> l(m);  // (kept at its size: growing it again fills less)
            spare.push_back(std::move(b));
        }
        deflateIn(nullptr, 0, Z_FINISH);
    }

    // `n` bytes of room at the end of the batch.
    char *room(size_t n) {
        // A request that would pass the batch's end hands the batch over first; one larger than an
        // empty batch grows it.
        if (used + n > batch.size()) {
            hand();
            if (used + n > batch.size()) batch.resize(used + n);
        }
        return batch.data() + used;
    }
    void filled(char *end) { used = size_t(end - batch.data()); }

    // Blocks while kQueued batches wait. After a failure the batch is dropped instead, so the
    // caller's further output is discarded. A spare batch from the writing thread is reused when
    // there is one.
    void hand() {
        if (used == 0) return;
        std::unique_lock<std::mutex> l(m);
        space.wait(l, [&] { return queue.size() < kQueued || failed; });
        if (failed) {
            used = 0;
            return;
        }
        batch.resize(used);
        queue.push_back(std::move(batch));
        batch = std::string();
        if (!spare.empty()) {
            batch = std::move(spare.front());
            spare.pop_front();
        }
        l.unlock();
        ready.notify_one();
        batch.resize(kBatch + kRoom);
        used = 0;
    }

    void stopWriter() {
        // Used when the object is destroyed before finish(): the thread leaves without draining
        // the queue, so it no longer touches the stream or file.
        if (!writer.joinable()) return;
        {
            std::lock_guard<std::mutex> l(m);
            stopping = true;
        }
        ready.notify_all();
        writer.join();
    }

    // Letters are built from the last to the first, each new one shifted in at the front: column
    // 28 gives 27 % 26 = "B", then (28 - 1) / 26 = 1 gives "A", so "AB". Every column up to `col`
    // is cached.
    const Name &columnName(int col) {
        while (int(columnNames.size()) < col) {
            Name name{};
            for (int n = int(columnNames.size()) + 1; n > 0; n = (n - 1) / 26) {
                std::memmove(name.text + 1, name.text, name.size);
                name.text[0] = char('A' + (n - 1) % 26);
                ++name.size;
            }
            columnNames.push_back(name);
        }
        return columnNames[size_t(col - 1)];
    }

    // A cell's beginning, its reference; room for kCellStart bytes.
    static constexpr size_t kCellStart = 24;
    // The first cell sets the range's top-left; after that only the columns widen and lastRow
    // follows the current row. Column 3 in row 12 gives `<c r="C12"`, left open for the caller's
    // attributes.
    char *cellStart(char *out, int col) {
        if (firstRow == 0) {
            firstRow = currentRow;
            firstCol = col;
        }
        lastRow = currentRow;
        firstCol = std::min(firstCol, col);
        lastCol = std::max(lastCol, col);
        const Name &name = columnName(col);
        out = put(out, "<c r=\"");
        out = put(out, name.text, name.size);
        out = put(out, rowText, size_t(rowLength));
        *out++ = '"';
        return out;
    }
};

// The DOS stamp packs years since 1980, month and day, and hour, minute and half the seconds
// (2:30:45 gives 2 << 11 | 30 << 5 | 22). If the file cannot be created, nothing more is written
// and opened() reports it.
SheetStream::SheetStream(const QString &path, const QString &sheetName) : d(std::make_unique<Impl>()) {
    d->path = path;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate day = now.date();
    const QTime t = now.time();
    d->dosDate = quint16(std::max(day.year() - 1980, 0) << 9 | day.month() << 5 | day.day());
    d->dosTime = quint16(t.hour() << 11 | t.minute() << 5 | t.second() / 2);
    d->file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!d->file) {
        d->failWrite();
        return;
    }
    d->wholeEntry("[Content_Types].xml", contentTypes());
    d->wholeEntry("_rels/.rels", packageRelations());
    d->wholeEntry("xl/workbook.xml", workbook(sheetName));
    d->wholeEntry("xl/_rels/workbook.xml.rels", workbookRelations());
    d->wholeEntry("xl/styles.xml", styles());
    d->beginEntry("xl/worksheets/sheet1.xml");
    d->writeHead();
    d->batch.resize(kBatch + kRoom);
    // The writing thread starts only when everything before succeeded; finish() and the destructor
    // join it only if it runs.
    if (!d->failed) d->writer = std::thread([this] { d->run(); });
}

// After finish() the file pointer is null, so a finished workbook stays; an unfinished one is
// closed and removed.
SheetStream::~SheetStream() {
    d->stopWriter();
    if (d->zOpen) deflateEnd(&d->z);
    if (d->file) {
        std::fclose(d->file);
        QFile::remove(d->path);
    }
}

bool SheetStream::opened() const {
    return d->file != nullptr;
}

// 32 bytes cover "</row>", the new row's tag and up to 11 digits. The batch is handed on here
// between rows once it reaches kBatch; room() hands it mid-row only when a cell does not fit.
void SheetStream::row(int row) {
    char *out = d->room(32);
    if (d->inRow) out = put(out, "</row>");
    const auto r = std::to_chars(d->rowText, d->rowText + sizeof d->rowText, row);
    d->rowLength = int(r.ptr - d->rowText);
    d->currentRow = row;
    out = put(out, "<row r=\"");
    out = put(out, d->rowText, size_t(d->rowLength));
    out = put(out, "\">");
    d->inRow = true;
    d->filled(out);
    if (d->used >= kBatch) d->hand();
}

// Empty text writes no cell. Past kMaxText bytes, characters are counted as bytes that are not
// UTF-8 continuation bytes (10xxxxxx): 40000 bytes of two-byte characters are 20000 characters and
// pass.
void SheetStream::text(int col, const char *utf8, qsizetype size) {
    if (size == 0) return;
    if (size > kMaxText) {
        qsizetype chars = 0;
        for (qsizetype i = 0; i < size; ++i) chars += (static_cast<unsigned char>(utf8[i]) & 0xc0) != 0x80;
        if (chars > kMaxText) {
            d->fail(QString::fromUtf8(lxw_strerror(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)));
            return;
        }
    }
    // Room for the reference, the markup and seven bytes per escaped byte.
    char *out = d->cellStart(d->room(Impl::kCellStart + 64 + size_t(size) * 7), col);
    // Blanks at either end are kept only when the text says so.
    out = isBlank(utf8[0]) || isBlank(utf8[size - 1]) ? put(out, " t=\"inlineStr\"><is><t xml:space=\"preserve\">")
                                                      : put(out, " t=\"inlineStr\"><is><t>");
    out = escape(out, utf8, size);
    d->filled(put(out, "</t></is></c>"));
}

// A cell without a type attribute is read as a number.
void SheetStream::number(int col, double value) {
    char *out = d->cellStart(d->room(Impl::kCellStart + 64), col);
    out = put(out, "><v>");
    out = putNumber(out, value);
    d->filled(put(out, "</v></c>"));
}

// Style 1 is the dd/mm/yyyy format from styles(); `serial` comes from serial().
void SheetStream::date(int col, int serial) {
    char *out = d->cellStart(d->room(Impl::kCellStart + 48), col);
    out = put(out, " s=\"1\"><v>");
    out = putInt(out, serial);
    d->filled(put(out, "</v></c>"));
}

// The sheet's end goes into the last batch, then `closing` lets the thread drain the queue and
// finish the stream; only then can the range be patched, the entry's sizes written and the
// directory appended. Returns "" on success, otherwise the first failure's text ("?" when it has
// none), the file removed.
QString SheetStream::finish() {
    if (d->file) {
        char *out = d->room(sizeof kSheetEnd + 8);
        if (d->inRow) out = put(out, "</row>");
        d->inRow = false;
        d->filled(put(out, kSheetEnd));
        d->hand();
        if (d->writer.joinable()) {
            {
                std::lock_guard<std::mutex> l(d->m);
                d->closing = true;
            }
            d->ready.notify_all();
            d->writer.join();
        }
        d->patchHead();
        d->endEntry();
        d->centralDirectory();
        if (std::fflush(d->file) != 0) d->failWrite();
        const int closed = std::fclose(d->file);
        d->file = nullptr;
        if (closed != 0) d->failWrite();
        if (d->failed) QFile::remove(d->path);
    }
    std::lock_guard<std::mutex> l(d->m);
    return d->failed ? (d->reason.isEmpty() ? QStringLiteral("?") : d->reason) : QString();
}

}  // namespace Sheet
