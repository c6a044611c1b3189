#include <xlsxwriter.h>

#include <QDesktopServices>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include "sheet/sheet.h"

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

void Writer::check(int row, int col) {
    // The format's limits: 1,048,576 rows and 16,384 columns.
    if (row < 1 || col < 1 || row > 1048576 || col > 16384)
        throw Error(QStringLiteral("Maaf...Sel (%1, %2) di luar lembar kerja").arg(row).arg(col));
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

Writer::Writer(const QString &sheetName) : sheet_(sheetNameFor(sheetName)) {}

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

QString Writer::text(int row, int col) const {
    auto t = texts_.find({row, col});
    if (t != texts_.end()) return t->second;
    auto v = numbers_.find({row, col});
    if (v != numbers_.end()) return QString::number(v->second, 'g', 15);
    auto d = dates_.find({row, col});
    return d != dates_.end() ? d->second.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

int Writer::rowCount() const {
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
    if (!wb) throw Error(QStringLiteral("Maaf...File spreadsheet tidak dapat dibuat: ") + path);
    const QByteArray sheet = sheet_.toUtf8();
    lxw_worksheet *ws = workbook_add_worksheet(wb, sheet.isEmpty() ? nullptr : sheet.constData());
    if (!ws) {
        workbook_close(wb);
        throw Error(QStringLiteral("Maaf...File spreadsheet tidak dapat dibuat: ") + path);
    }
    lxw_format *dateFormat = workbook_add_format(wb);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    lxw_error err = LXW_NO_ERROR;
    for (const auto &[pos, text] : texts_) {
        if (text.isEmpty()) continue;
        const QByteArray utf8 = text.toUtf8();
        err = worksheet_write_string(ws, lxw_row_t(pos.first - 1), lxw_col_t(pos.second - 1),
                                     utf8.constData(), nullptr);
        if (err != LXW_NO_ERROR) break;
    }
    for (const auto &[pos, value] : numbers_) {
        if (err != LXW_NO_ERROR) break;
        err = worksheet_write_number(ws, lxw_row_t(pos.first - 1), lxw_col_t(pos.second - 1), value, nullptr);
    }
    for (const auto &[pos, date] : dates_) {
        if (err != LXW_NO_ERROR) break;
        if (date.isValid() && date.year() >= 1900) {
            lxw_datetime dt = {date.year(), date.month(), date.day(), 0, 0, 0};
            err = worksheet_write_datetime(ws, lxw_row_t(pos.first - 1), lxw_col_t(pos.second - 1), &dt,
                                           dateFormat);
        } else if (date.isValid()) {
            // Before the format's first day (the zero date): written as its text.
            const QByteArray utf8 = date.toString(QStringLiteral("dd/MM/yyyy")).toUtf8();
            err = worksheet_write_string(ws, lxw_row_t(pos.first - 1), lxw_col_t(pos.second - 1),
                                         utf8.constData(), nullptr);
        }
    }
    const lxw_error closed = workbook_close(wb);
    if (err == LXW_NO_ERROR) err = closed;
    if (err != LXW_NO_ERROR)
        throw Error(QStringLiteral("Maaf...File spreadsheet tidak dapat disimpan: %1 (%2)")
                        .arg(path, QString::fromUtf8(lxw_strerror(err))));
}

QString Writer::save(const QString &path) {
    if (path.trimmed().isEmpty()) throw Error(QStringLiteral("Maaf...Nama file belum diisi"));
    const QString name = fileName(path);
    write(name);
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
    if (path.isEmpty()) {
        QTemporaryFile tmp(QDir::tempPath() + QStringLiteral("/tirona_XXXXXX.xlsx"));
        tmp.setAutoRemove(false);  // the spreadsheet program reads it after we return
        if (!tmp.open())
            throw Error(QStringLiteral("Maaf...File sementara tidak dapat dibuat di ") + QDir::tempPath());
        path = tmp.fileName();
        tmp.close();
        rememberTemporary(path);
        write(path);
    }
    if (!open(path))
        throw Error(QStringLiteral("Maaf...Tidak ada program untuk menampilkan spreadsheet: ") + path);
    return path;
}

}  // namespace Sheet
