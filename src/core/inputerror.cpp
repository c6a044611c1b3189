#include "core/inputerror.h"

#include <QRegularExpression>

#include "core/dberror.h"

namespace InputError {

namespace {

bool isInputError(int code) {
    switch (code) {
        case 1048:  // Column 'x' cannot be null
        case 1264:  // Out of range value for column 'x'
        case 1265:  // Data truncated for column 'x'
        case 1292:  // Incorrect date value: '...' for column `db`.`t`.`x`
        case 1366:  // Incorrect integer value: '...' for column `db`.`t`.`x`
        case 1406:  // Data too long for column 'x'
            return true;
        default:
            return false;
    }
}

}  // namespace

QString column(const DbError &e) {
    if (!isInputError(e.code())) return QString();
    // The server quotes the column as 'x', or as `db`.`table`.`x`.
    static const QRegularExpression quoted(QStringLiteral("[Cc]olumn\\s+(?:`[^`]*`\\.)*[`']([^`']+)[`']"));
    const QRegularExpressionMatch m = quoted.match(e.message());
    return m.hasMatch() ? m.captured(1) : QString();
}

QString message(const DbError &e, const QHash<QString, QString> &captions) {
    if (!isInputError(e.code())) return QString();
    const QString col = column(e);
    const QString field = captions.value(col, col.isEmpty() ? QStringLiteral("?") : col);
    QString what;
    switch (e.code()) {
        case 1406:
            what = QStringLiteral("terlalu panjang");
            break;
        case 1264:
            what = QStringLiteral("di luar batas nilai yang dapat disimpan");
            break;
        case 1292:
            what = QStringLiteral("bukan tanggal atau waktu yang benar");
            break;
        case 1048:
            what = QStringLiteral("harus diisi");
            break;
        default:
            what = QStringLiteral("tidak sesuai jenis isiannya");
            break;
    }
    return QStringLiteral("Maaf...Isian \"%1\" %2! Data tidak disimpan.").arg(field, what);
}

}  // namespace InputError
