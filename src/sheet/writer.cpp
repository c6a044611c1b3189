/*
 * Writes one worksheet of texts, numbers and dates into an .xlsx file, in one of two modes. Kept
 * mode holds every cell in maps keyed by (row, column) and writes them all with libxlsxwriter when
 * write() is called. Streamed mode gathers only the current row in a Stream and hands it to a
 * SheetStream when check() sees a later row, so rows must come in non-decreasing order. finish()
 * completes the streamed file as a temporary workbook, save() copies it to the chosen name and
 * show() opens it. Temporary workbooks are listed and removed by a post routine when the
 * application ends.
 */
#include <xlsxwriter.h>

#include <QDesktopServices>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <stdexcept>

#include "sheet/sheet.h"
#include "sheet/stream.h"

#include <cstring>

namespace Sheet {

namespace {
// One Opener shared by setOpener(), opener() and open(); it stays default-constructed until
// setOpener() replaces it.
Opener &installed() {
    static Opener o;
    return o;
}
}  // namespace

void setOpener(Opener o) {
    installed() = std::move(o);
}
Opener opener() {
    return installed();
}

bool open(const QString &path) {
    // An installed opener takes over; otherwise the desktop's default program gets the file as a
    // URL built from its absolute path.
    if (installed()) return installed()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

namespace {
// The format refuses []:*?/\ in a sheet's name, a leading or trailing
// apostrophe and more than 31 characters.
QString sheetNameFor(const QString &name) {
    // Example: "Laporan: Jan/Feb" has ':' and '/' turned into spaces, then simplified() collapses
    // the result to "Laporan Jan Feb". Control characters become spaces too.
    QString n = name;
    for (QChar &c : n)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    n = n.simplified();
    while (n.startsWith(QLatin1Char('\''))) n.remove(0, 1);
    constexpr int kMax = 31;
    // A long name is cut at its last space within the first 31 characters when that space lies
    // past position 15, else at 31: with spaces at 10 and 25 in a 40-character name, 25 characters
    // are kept.
    if (n.size() > kMax) {
        const int space = n.lastIndexOf(QLatin1Char(' '), kMax);
        n = n.left(space > kMax / 2 ? space : kMax);
    }
    while (n.endsWith(QLatin1Char('\'')) || n.endsWith(QLatin1Char(' '))) n.chop(1);
    return n;
}
}  // namespace

// The streamed workbook: its package, and the row being filled, whose cells
// go to the package in column order once a later row is filled.
struct Writer::Stream {
    // None is what an invalid date leaves in streamed mode: it writes nothing, but when set last
    // it hides a value set earlier in the same column.
    enum class Kind { Text, Number, Date, None };
    struct Cell {
        int col;
        Kind kind;
        double value;  // a number; a date's Julian day
        // Texts are offsets into `bytes` rather than pointers, so they stay valid when later
        // appends reallocate the buffer.
        size_t at = 0, size = 0;  // a text's bytes in `bytes`
    };
    std::unique_ptr<SheetStream> book;  // none once the file is complete
    QString path;  // the file written: the temporary one until saved
    bool shown = false;  // the temporary file was shown (a program may still read it)
    QString error;  // why the file could not be completed
    std::vector<Cell> cells;  // of the row being filled, in the order set
    std::string bytes;

    void add(int col, Kind kind, double value = 0) { cells.push_back({col, kind, value}); }
    void addText(int col, const char *utf8, size_t size) {
        cells.push_back({col, Kind::Text, 0, bytes.size(), size});
        bytes.append(utf8, size);
    }
    // Drops the column's earlier cells of this row, which a text from cell() replaces.
    void forget(int col) {
        cells.erase(std::remove_if(cells.begin(), cells.end(), [col](const Cell &c) { return c.col == col; }),
                    cells.end());
    }
};

namespace {
[[noreturn]] void cannotCreate(const QString &path) {
    throw Error(QStringLiteral("Maaf...File spreadsheet tidak dapat dibuat: ") + path);
}

[[noreturn]] void cannotSave(const QString &path, const QString &why) {
    throw Error(QStringLiteral("Maaf...File spreadsheet tidak dapat disimpan: %1 (%2)").arg(path, why));
}

[[noreturn]] void cannotSave(const QString &path, lxw_error err) {
    cannotSave(path, QString::fromUtf8(lxw_strerror(err)));
}

// Copies the written workbook to a new file of the chosen name. The file
// gets the permissions of any new file of the user's (a copy would keep the
// temporary file's owner-only ones, and colleagues could not open a workbook
// saved in a shared folder).
bool copyAsNew(const QString &from, const QString &to) {
    QFile in(from), out(to);
    // NewOnly makes the open fail if `to` exists, which is why save() removes it first; a short
    // write or a failed flush removes the partial copy.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    char buf[1 << 16];
    for (qint64 n; (n = in.read(buf, sizeof buf)) > 0;)
        if (out.write(buf, n) != n) {
            out.remove();
            return false;
        }
    if (!out.flush()) {
        out.remove();
        return false;
    }
    return true;
}

// A new temporary file name ending ".xlsx", removed when the program ends.
QString temporaryWorkbook() {
    QTemporaryFile tmp(QDir::tempPath() + QStringLiteral("/tirona_XXXXXX.xlsx"));
    tmp.setAutoRemove(false);  // the spreadsheet program reads it after we return
    if (!tmp.open()) throw Error(QStringLiteral("Maaf...File sementara tidak dapat dibuat di ") + QDir::tempPath());
    const QString path = tmp.fileName();
    tmp.close();
    // Closed and listed, so the file outlives this function yet is removed when the application
    // ends.
    rememberTemporary(path);
    return path;
}

lxw_worksheet *addSheet(lxw_workbook *wb, const QString &name) {
    const QByteArray sheet = name.toUtf8();
    // An empty name passes null, so libxlsxwriter gives the sheet its default name.
    return workbook_add_worksheet(wb, sheet.isEmpty() ? nullptr : sheet.constData());
}

lxw_format *dateFormatOf(lxw_workbook *wb) {
    lxw_format *f = workbook_add_format(wb);
    format_set_num_format(f, "dd/mm/yyyy");
    return f;
}

// The cells into the sheet: texts, numbers, dates (in the streamed mode all
// of one row). Stops at the first error and returns it.
lxw_error writeCells(lxw_worksheet *ws, lxw_format *dateFormat,
                     const std::map<std::pair<int, int>, QString> &texts,
                     const std::map<std::pair<int, int>, double> &numbers,
                     const std::map<std::pair<int, int>, QDate> &dates) {
    // Cells go in map order, texts then numbers then dates; the 1-based positions become the
    // library's 0-based ones. Empty texts and invalid dates write nothing and leave err unchanged.
    lxw_error err = LXW_NO_ERROR;
    for (const auto &[pos, text] : texts) {
        if (text.isEmpty()) continue;
        const QByteArray utf8 = text.toUtf8();
        err = worksheet_write_string(ws, lxw_row_t(pos.first - 1), lxw_col_t(pos.second - 1), utf8.constData(),
                                     nullptr);
        if (err != LXW_NO_ERROR) return err;
    }
    for (const auto &[pos, value] : numbers) {
        err = worksheet_write_number(ws, lxw_row_t(pos.first - 1), lxw_col_t(pos.second - 1), value, nullptr);
        if (err != LXW_NO_ERROR) return err;
    }
    for (const auto &[pos, date] : dates) {
        // A date from 1900 on becomes a date-time with the dd/mm/yyyy format, e.g. 15 March 2024
        // gives {2024, 3, 15, 0, 0, 0}.
        if (date.isValid() && date.year() >= 1900) {
            lxw_datetime dt = {date.year(), date.month(), date.day(), 0, 0, 0};
            err = worksheet_write_datetime(ws, lxw_row_t(pos.first - 1), lxw_col_t(pos.second - 1), &dt, dateFormat);
        } else if (date.isValid()) {
            // Before the format's first day (the zero date): written as its text.
            const QByteArray utf8 = date.toString(QStringLiteral("dd/MM/yyyy")).toUtf8();
            err = worksheet_write_string(ws, lxw_row_t(pos.first - 1), lxw_col_t(pos.second - 1), utf8.constData(),
                                         nullptr);
        }
        if (err != LXW_NO_ERROR) return err;
    }
    return err;
}
}  // namespace

void Writer::check(int row, int col) {
    // The format's limits: 1,048,576 rows and 16,384 columns.
    if (row < 1 || col < 1 || row > 1048576 || col > 16384)
        throw Error(QStringLiteral("Maaf...Sel (%1, %2) di luar lembar kerja").arg(row).arg(col));
    // In streamed mode, a cell after finish() has no SheetStream left to go to.
    if (stream_ && !stream_->book) throw std::logic_error("streamed workbook: a cell after it was written");
    // A later row first flushes the cells gathered so far, while last_ still holds their row:
    // cells on rows 3, 3, 5 send row 3 when the 5 arrives, then last_ becomes 5. An earlier row
    // throws, as its cells were already handed on.
    if (stream_ && row != last_) {
        if (row < last_)
            throw std::logic_error(QStringLiteral("streamed workbook: row %1 after row %2").arg(row).arg(last_).toStdString());
        flush();
    }
    last_ = std::max(last_, row);
}

Writer::Writer(const QString &sheetName, Mode mode) : sheet_(sheetNameFor(sheetName)) {
    if (mode == Mode::Kept) return;
    // The Stream is owned by `s` until the file is open, so a throw from temporaryWorkbook() or
    // cannotCreate() frees it.
    auto s = std::make_unique<Stream>();
    s->path = temporaryWorkbook();
    s->book = std::make_unique<SheetStream>(s->path, sheet_);
    if (!s->book->opened()) cannotCreate(s->path);
    stream_ = s.release();
}

Writer::~Writer() {
    delete stream_;  // an unfinished file goes with it
}

// Example: a number in column 3, putText "A" in column 1, then putText "" in column 3 sort to
// 1:"A", 3:number, 3:""; the number is skipped as set again later and the empty text writes
// nothing, so only column 1 is sent.
void Writer::flush() {
    // cell()'s texts join the row's other cells (none share a column).
    Stream &s = *stream_;
    for (const auto &[pos, text] : texts_) {
        const QByteArray utf8 = text.toUtf8();
        s.addText(pos.second, utf8.constData(), size_t(utf8.size()));
    }
    texts_.clear();
    auto &cells = s.cells;
    // The check skips sorting when columns came left to right; stable_sort keeps the setting order
    // within a column, so the cell set last wins.
    if (!std::is_sorted(cells.begin(), cells.end(), [](const Stream::Cell &a, const Stream::Cell &b) { return a.col < b.col; }))
        std::stable_sort(cells.begin(), cells.end(), [](const Stream::Cell &a, const Stream::Cell &b) { return a.col < b.col; });
    bool open = false;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Stream::Cell &c = cells[i];
        if (i + 1 < cells.size() && cells[i + 1].col == c.col) continue;  // set again later
        if (c.kind == Stream::Kind::None || (c.kind == Stream::Kind::Text && c.size == 0)) continue;
        // The row is opened only before its first written cell, so a row of empty cells sends
        // nothing.
        if (!open) s.book->row(last_);
        open = true;
        switch (c.kind) {
            case Stream::Kind::Text:
                s.book->text(c.col, s.bytes.data() + c.at, qsizetype(c.size));
                break;
            case Stream::Kind::Number:
                s.book->number(c.col, c.value);
                break;
            case Stream::Kind::Date:
                s.book->date(c.col, SheetStream::serial(qint64(c.value)));
                break;
            case Stream::Kind::None:
                break;
        }
    }
    cells.clear();
    s.bytes.clear();
}

QString Writer::finish() {
    // Only the first call finishes the file; later calls, such as show() after save(), return the
    // same path or throw the same kept error.
    if (stream_->book) {
        flush();
        const QString why = stream_->book->finish();
        stream_->book.reset();
        if (!why.isEmpty()) stream_->error = why;
    }
    if (!stream_->error.isEmpty()) cannotSave(stream_->path, stream_->error);
    return stream_->path;
}

// Returns a reference into texts_, created empty when absent; the position's other cells are
// dropped first, in streamed mode all earlier cells of the column in the current row.
QString &Writer::cell(int row, int col) {
    check(row, col);
    if (stream_) {
        stream_->forget(col);
    } else {
        dates_.erase({row, col});
        numbers_.erase({row, col});
    }
    return texts_[{row, col}];
}

void Writer::setDate(int row, int col, const QDate &date) {
    check(row, col);
    texts_.erase({row, col});
    if (stream_) {
        // Streamed dates keep their Julian day as the value; a valid date before 1900 goes as
        // dd/MM/yyyy text, and an invalid one as None, hiding any earlier cell of the column.
        if (date.isValid() && date.year() >= 1900) {
            stream_->add(col, Stream::Kind::Date, double(date.toJulianDay()));
        } else if (date.isValid()) {
            const QByteArray utf8 = date.toString(QStringLiteral("dd/MM/yyyy")).toUtf8();
            stream_->addText(col, utf8.constData(), size_t(utf8.size()));
        } else {
            stream_->add(col, Stream::Kind::None);
        }
        return;
    }
    numbers_.erase({row, col});
    dates_[{row, col}] = date;
}

void Writer::setNumber(int row, int col, double value) {
    check(row, col);
    texts_.erase({row, col});
    if (stream_) {
        stream_->add(col, Stream::Kind::Number, value);
        return;
    }
    dates_.erase({row, col});
    numbers_[{row, col}] = value;
}

void Writer::setValue(int row, int col, const QVariant &value) {
    // A null value leaves an empty text, which writes no cell. Date-times and times become text,
    // as only whole dates get a date cell here.
    if (value.isNull()) {
        cell(row, col).clear();
        return;
    }
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            setNumber(row, col, value.toDouble());
            break;
        case QMetaType::QDate:
            setDate(row, col, value.toDate());
            break;
        case QMetaType::QDateTime:
            cell(row, col) = value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            break;
        case QMetaType::QTime:
            cell(row, col) = value.toTime().toString(QStringLiteral("HH:mm:ss"));
            break;
        case QMetaType::QByteArray:
            cell(row, col) = QString::fromUtf8(value.toByteArray());
            break;
        default:
            cell(row, col) = value.toString();
    }
}

void Writer::putText(int row, int col, QByteArrayView utf8) {
    // Without a stream the bytes go through cell() as a QString; with one they are copied straight
    // into the row without a conversion.
    if (!stream_) {
        cell(row, col) = QString::fromUtf8(utf8);
        return;
    }
    check(row, col);
    if (!texts_.empty()) texts_.erase({row, col});
    stream_->addText(col, utf8.data(), size_t(utf8.size()));
}

QString Writer::text(int row, int col) const {
    auto t = texts_.find({row, col});
    if (t != texts_.end()) return t->second;
    if (stream_) {
        // Only the current row is readable in streamed mode, since earlier rows were handed to the
        // SheetStream; the reverse scan finds the value set last.
        if (row != last_) return {};
        for (auto c = stream_->cells.rbegin(); c != stream_->cells.rend(); ++c) {
            if (c->col != col) continue;
            switch (c->kind) {
                case Stream::Kind::Text:
                    return QString::fromUtf8(stream_->bytes.data() + c->at, qsizetype(c->size));
                case Stream::Kind::Number:
                    // 15 significant digits: 25000 gives "25000", 0.1 gives "0.1".
                    return QString::number(c->value, 'g', 15);
                case Stream::Kind::Date:
                    return QDate::fromJulianDay(qint64(c->value)).toString(QStringLiteral("dd/MM/yyyy"));
                case Stream::Kind::None:
                    return {};
            }
        }
        return {};
    }
    auto v = numbers_.find({row, col});
    if (v != numbers_.end()) return QString::number(v->second, 'g', 15);
    auto d = dates_.find({row, col});
    return d != dates_.end() ? d->second.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

int Writer::rowCount() const {
    // Streamed: the highest row started. Kept: the highest row among the maps, which order by row
    // first, counting empty texts and invalid dates too.
    if (stream_) return last_;
    int n = 0;
    if (!texts_.empty()) n = texts_.rbegin()->first.first;
    if (!dates_.empty()) n = std::max(n, dates_.rbegin()->first.first);
    if (!numbers_.empty()) n = std::max(n, numbers_.rbegin()->first.first);
    return n;
}

QString Writer::fileName(const QString &path) {
    // Examples: " data.XLS " gives "data.XLSx", "rekap" gives "rekap.xlsx", and "a.xlsx" is kept.
    QString p = path.trimmed();
    if (p.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) return p;
    if (p.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) return p + QLatin1Char('x');
    return p + QStringLiteral(".xlsx");
}

void Writer::write(const QString &path) const {
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook *wb = workbook_new(name.constData());
    if (!wb) cannotCreate(path);
    lxw_worksheet *ws = addSheet(wb, sheet_);
    if (!ws) {
        // Closed to free the workbook before the throw.
        workbook_close(wb);
        cannotCreate(path);
    }
    lxw_error err = writeCells(ws, dateFormatOf(wb), texts_, numbers_, dates_);
    // workbook_close() writes out and frees the workbook; its error counts only if writing the
    // cells went well.
    const lxw_error closed = workbook_close(wb);
    if (err == LXW_NO_ERROR) err = closed;
    if (err != LXW_NO_ERROR) cannotSave(path, err);
}

QString Writer::save(const QString &path) {
    if (path.trimmed().isEmpty()) throw Error(QStringLiteral("Maaf...Nama file belum diisi"));
    const QString name = fileName(path);
    if (stream_) {
        // The finished file becomes the named one; a temporary file not shown
        // goes at once.
        const QString written = finish();
        // Saving to the file already written copies nothing. Otherwise the target is removed for
        // copyAsNew()'s NewOnly open, and the source is removed only if no program was shown it
        // and it is not an earlier save, since after a save stream_->path is the saved file.
        if (QFileInfo(written).absoluteFilePath() != QFileInfo(name).absoluteFilePath()) {
            QFile::remove(name);
            if (!copyAsNew(written, name)) cannotSave(name, LXW_ERROR_CREATING_XLSX_FILE);
            if (!stream_->shown && saved_.isEmpty()) QFile::remove(written);
            stream_->path = name;
        }
    } else {
        write(name);
    }
    saved_ = name;
    return name;
}

namespace {
QStringList g_temporary;
}

// The post routine is added with the first path; removeTemporaryFiles() empties the list, so a
// later path adds it again.
void rememberTemporary(const QString &path) {
    // Removed when the program ends (QCoreApplication's destruction runs it).
    if (g_temporary.isEmpty()) qAddPostRoutine(removeTemporaryFiles);
    g_temporary << path;
}

QStringList temporaryFiles() { return g_temporary; }

void removeTemporaryFiles() {
    for (const QString &p : std::as_const(g_temporary)) QFile::remove(p);
    g_temporary.clear();
}

QString Writer::show() {
    // The saved file is shown if there is one. Otherwise streamed mode finishes its temporary file
    // and marks it shown so save() keeps it, while kept mode writes a new temporary file on each
    // call.
    QString path = saved_;
    if (path.isEmpty() && stream_) {
        path = finish();
        stream_->shown = true;
    } else if (path.isEmpty()) {
        path = temporaryWorkbook();
        write(path);
    }
    if (!open(path))
        throw Error(QStringLiteral("Maaf...Tidak ada program untuk menampilkan spreadsheet: ") + path);
    return path;
}

}  // namespace Sheet
