#include <xlsxwriter.h>

#include <QDesktopServices>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <memory>
#include <stdexcept>

#include "sheet/sheet.h"

#include <cstring>

namespace Sheet {

namespace {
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
    if (installed()) return installed()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

namespace {
// The format refuses []:*?/\ in a sheet's name, a leading or trailing
// apostrophe and more than 31 characters.
QString sheetNameFor(const QString &name) {
    QString n = name;
    for (QChar &c : n)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    n = n.simplified();
    while (n.startsWith(QLatin1Char('\''))) n.remove(0, 1);
    constexpr int kMax = 31;
    if (n.size() > kMax) {
        const int space = n.lastIndexOf(QLatin1Char(' '), kMax);
        n = n.left(space > kMax / 2 ? space : kMax);
    }
    while (n.endsWith(QLatin1Char('\'')) || n.endsWith(QLatin1Char(' '))) n.chop(1);
    return n;
}
}  // namespace

struct Writer::Stream {
    lxw_workbook *wb = nullptr;
    lxw_worksheet *ws = nullptr;
    lxw_format *dateFormat = nullptr;
    QString path;  // the file written: the temporary one until saved
    bool shown = false;  // the temporary file was shown (a program may still read it)
    lxw_error error = LXW_NO_ERROR;
    QByteArray text;  // putText's bytes with their closing zero
};

namespace {
[[noreturn]] void cannotCreate(const QString &path) {
    throw Error(QStringLiteral("Maaf...File spreadsheet tidak dapat dibuat: ") + path);
}

[[noreturn]] void cannotSave(const QString &path, lxw_error err) {
    throw Error(QStringLiteral("Maaf...File spreadsheet tidak dapat disimpan: %1 (%2)")
                    .arg(path, QString::fromUtf8(lxw_strerror(err))));
}

// A new temporary file name ending ".xlsx", removed when the program ends.
QString temporaryWorkbook() {
    QTemporaryFile tmp(QDir::tempPath() + QStringLiteral("/tirona_XXXXXX.xlsx"));
    tmp.setAutoRemove(false);  // the spreadsheet program reads it after we return
    if (!tmp.open()) throw Error(QStringLiteral("Maaf...File sementara tidak dapat dibuat di ") + QDir::tempPath());
    const QString path = tmp.fileName();
    tmp.close();
    rememberTemporary(path);
    return path;
}

lxw_worksheet *addSheet(lxw_workbook *wb, const QString &name) {
    const QByteArray sheet = name.toUtf8();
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
    if (stream_ && !stream_->wb) throw std::logic_error("streamed workbook: a cell after it was written");
    if (stream_ && row != last_) {
        if (row < last_)
            throw std::logic_error(QStringLiteral("streamed workbook: row %1 after row %2").arg(row).arg(last_).toStdString());
        flush();
    }
    last_ = std::max(last_, row);
}

Writer::Writer(const QString &sheetName, Mode mode) : sheet_(sheetNameFor(sheetName)) {
    if (mode == Mode::Kept) return;
    auto s = std::make_unique<Stream>();
    s->path = temporaryWorkbook();
    const QByteArray name = QFile::encodeName(s->path);
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    s->wb = workbook_new_opt(name.constData(), &options);
    if (!s->wb) cannotCreate(s->path);
    s->ws = addSheet(s->wb, sheet_);
    if (!s->ws) {
        workbook_close(s->wb);
        cannotCreate(s->path);
    }
    s->dateFormat = dateFormatOf(s->wb);
    stream_ = s.release();
}

Writer::~Writer() {
    if (!stream_) return;
    if (stream_->wb) workbook_close(stream_->wb);
    delete stream_;
}

void Writer::flush() {
    if (stream_->error == LXW_NO_ERROR)
        stream_->error = writeCells(stream_->ws, stream_->dateFormat, texts_, numbers_, dates_);
    texts_.clear();
    numbers_.clear();
    dates_.clear();
}

QString Writer::finish() {
    if (stream_->wb) {
        flush();
        const lxw_error closed = workbook_close(stream_->wb);
        stream_->wb = nullptr;
        if (stream_->error == LXW_NO_ERROR) stream_->error = closed;
    }
    if (stream_->error != LXW_NO_ERROR) cannotSave(stream_->path, stream_->error);
    return stream_->path;
}

QString &Writer::cell(int row, int col) {
    check(row, col);
    dates_.erase({row, col});
    numbers_.erase({row, col});
    return texts_[{row, col}];
}

void Writer::setDate(int row, int col, const QDate &date) {
    check(row, col);
    texts_.erase({row, col});
    numbers_.erase({row, col});
    dates_[{row, col}] = date;
}

void Writer::setNumber(int row, int col, double value) {
    check(row, col);
    texts_.erase({row, col});
    dates_.erase({row, col});
    numbers_[{row, col}] = value;
}

void Writer::setValue(int row, int col, const QVariant &value) {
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
    if (!stream_) {
        cell(row, col) = QString::fromUtf8(utf8);
        return;
    }
    check(row, col);
    if (utf8.isEmpty() || stream_->error != LXW_NO_ERROR) return;
    stream_->text.resize(utf8.size());  // (QByteArray keeps a closing zero)
    std::memcpy(stream_->text.data(), utf8.data(), size_t(utf8.size()));
    stream_->error = worksheet_write_string(stream_->ws, lxw_row_t(row - 1), lxw_col_t(col - 1),
                                            stream_->text.constData(), nullptr);
}

QString Writer::text(int row, int col) const {
    auto t = texts_.find({row, col});
    if (t != texts_.end()) return t->second;
    auto v = numbers_.find({row, col});
    if (v != numbers_.end()) return QString::number(v->second, 'g', 15);
    auto d = dates_.find({row, col});
    return d != dates_.end() ? d->second.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

int Writer::rowCount() const {
    if (stream_) return last_;
    int n = 0;
    if (!texts_.empty()) n = texts_.rbegin()->first.first;
    if (!dates_.empty()) n = std::max(n, dates_.rbegin()->first.first);
    if (!numbers_.empty()) n = std::max(n, numbers_.rbegin()->first.first);
    return n;
}

QString Writer::fileName(const QString &path) {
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
        workbook_close(wb);
        cannotCreate(path);
    }
    lxw_error err = writeCells(ws, dateFormatOf(wb), texts_, numbers_, dates_);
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
        if (QFileInfo(written).absoluteFilePath() != QFileInfo(name).absoluteFilePath()) {
            QFile::remove(name);
            if (!QFile::copy(written, name)) cannotSave(name, LXW_ERROR_CREATING_XLSX_FILE);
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
