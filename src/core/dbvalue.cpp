/*
 * Converts values both ways between the MariaDB client library and Qt. fromText reads one cell of
 * a text-protocol result: metaTypeOf chooses a QVariant type from the column metadata, and then
 * the characters are parsed into that type, with parseDate, parseTime and digits reading dates and
 * times by fixed positions. Binds goes the other way. It turns a QVariantList of statement
 * parameters into a MYSQL_BIND array whose buffers, lengths and null flags all point into a
 * parallel vector of Slots held by the same object.
 */
#include "core/dbvalue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>

namespace DbValue {

namespace {

// Fixed-width digits at `p` (no sign); -1 when a character is not a digit.
int digits(const char *p, int n) {
    // Example: digits("2024",4) gives 2024, and a leading zero is fine, so "05" gives 5.
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

QDate parseDate(const char *p, unsigned long n) {
    // Expects "YYYY-MM-DD" at the start; anything shorter or without dashes at offsets 4 and 7
    // gives an invalid date.
    if (n < 10 || p[4] != '-' || p[7] != '-') return QDate();
    const int y = digits(p, 4), m = digits(p + 5, 2), d = digits(p + 8, 2);
    // "0000-00-00" and forms such as "2020-05-00" give an invalid QDate instead of a date.
    if (y <= 0 || m <= 0 || d <= 0) return QDate();  // the zero date and its partial forms
    return QDate(y, m, d);
}

QTime parseTime(const char *p, unsigned long n) {
    // Expects "HH:MM:SS" with exactly two hour digits.
    if (n < 8 || p[2] != ':' || p[5] != ':') return QTime();
    const int h = digits(p, 2), mi = digits(p + 3, 2), s = digits(p + 6, 2);
    if (h < 0 || mi < 0 || s < 0) return QTime();
    int ms = 0;
    // At most three fraction digits are read as milliseconds: ".5" gives 500 and ".123456" gives
    // 123, while later digits are ignored.
    if (n > 9 && p[8] == '.') {
        int scale = 100;
        for (unsigned long i = 9; i < n && i < 12 && p[i] >= '0' && p[i] <= '9'; ++i, scale /= 10)
            ms += (p[i] - '0') * scale;
    }
    return QTime(h, mi, s, ms);
}

// Small integer types all fit in int whatever their sign; unsigned 32-bit columns need uint, and
// DECIMAL text is read as a double.
QMetaType metaTypeOf(const MYSQL_FIELD &f) {
    const bool isUnsigned = f.flags & UNSIGNED_FLAG;
    switch (f.type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_YEAR:
            return QMetaType::fromType<int>();
        case MYSQL_TYPE_LONG:
            return isUnsigned ? QMetaType::fromType<uint>() : QMetaType::fromType<int>();
        case MYSQL_TYPE_LONGLONG:
            return isUnsigned ? QMetaType::fromType<qulonglong>() : QMetaType::fromType<qlonglong>();
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE:
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_NEWDECIMAL:
            return QMetaType::fromType<double>();
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_NEWDATE:
            return QMetaType::fromType<QDate>();
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_TIMESTAMP:
            return QMetaType::fromType<QDateTime>();
        case MYSQL_TYPE_TIME:
            return QMetaType::fromType<QTime>();
        case MYSQL_TYPE_BIT:
            return QMetaType::fromType<QByteArray>();
        default:
            // Remaining types become UTF-8 text, except columns whose character set number is 63,
            // which stay raw bytes.
            return f.charsetnr == 63 ? QMetaType::fromType<QByteArray>() : QMetaType::fromType<QString>();
    }
}

}  // namespace

QVariant fromText(const MYSQL_FIELD &f, const char *data, unsigned long n, bool isNull) {
    const QMetaType type = metaTypeOf(f);
    // A NULL cell still carries its column's type but no parsed value.
    if (isNull || !data) return QVariant(type);
    switch (type.id()) {
        case QMetaType::Int:
            // fromRawData wraps the driver's buffer without copying it; the wrapper only lives for
            // the parse.
            return QByteArray::fromRawData(data, qsizetype(n)).toInt();
        case QMetaType::UInt:
            return QByteArray::fromRawData(data, qsizetype(n)).toUInt();
        case QMetaType::LongLong:
            return QByteArray::fromRawData(data, qsizetype(n)).toLongLong();
        case QMetaType::ULongLong:
            return QByteArray::fromRawData(data, qsizetype(n)).toULongLong();
        case QMetaType::Double:
            return QByteArray::fromRawData(data, qsizetype(n)).toDouble();
        case QMetaType::QDate:
            return parseDate(data, n);
        case QMetaType::QDateTime: {
            const QDate d = parseDate(data, n);
            if (!d.isValid()) return QDateTime();
            // Time starts after "YYYY-MM-DD " at offset 11; a text with no time part gets
            // midnight.
            return QDateTime(d, n > 11 ? parseTime(data + 11, n - 11) : QTime(0, 0));
        }
        case QMetaType::QTime:
            return parseTime(data, n);
        case QMetaType::QByteArray:
            // Unlike the numeric cases, this copies the bytes, so the result outlives the driver's
            // row buffer.
            return QByteArray(data, qsizetype(n));
        default:
            return QString::fromUtf8(data, qsizetype(n));
    }
}

// Both vectors are sized once here and never resized, so the addresses taken into slots_ below
// stay where they are.
Binds::Binds(const QVariantList &values) : slots_(size_t(values.size())), binds_(size_t(values.size())) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const QVariant &v = values[qsizetype(i)];
        Slot &s = slots_[i];
        MYSQL_BIND &b = binds_[i];
        // Only the bind is zeroed; fields not set below, such as is_unsigned and is_null, are left
        // at 0.
        std::memset(&b, 0, sizeof b);
        b.length = &s.length;
        // A null parameter is sent as MYSQL_TYPE_NULL with its is_null flag set, and nothing is
        // put in the buffer.
        if (v.isNull()) {
            b.buffer_type = MYSQL_TYPE_NULL;
            s.isNull = 1;
            b.is_null = &s.isNull;
            continue;
        }
        // Points the bind at the slot's MYSQL_TIME; the date and time fields are filled per case
        // below.
        auto setTime = [&](enum_field_types t, enum_mysql_timestamp_type tt) {
            b.buffer_type = t;
            s.time.time_type = tt;
            b.buffer = &s.time;
            s.length = sizeof s.time;
        };
        switch (v.metaType().id()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
                // Bool and every signed or small integer is widened to 64 bits, so true is sent as
                // 1.
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                s.integer = v.toLongLong();
                b.buffer = &s.integer;
                break;
            case QMetaType::ULong:
            case QMetaType::ULongLong:
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.is_unsigned = 1;
                // The 64 bits are kept unchanged: 18446744073709551615 is stored as -1, and
                // is_unsigned makes the server read it as unsigned again.
                s.integer = static_cast<long long>(v.toULongLong());
                b.buffer = &s.integer;
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                b.buffer_type = MYSQL_TYPE_DOUBLE;
                s.real = v.toDouble();
                b.buffer = &s.real;
                break;
            case QMetaType::QDate: {
                setTime(MYSQL_TYPE_DATE, MYSQL_TIMESTAMP_DATE);
                const QDate d = v.toDate();
                // Only a valid date writes year, month and day into the slot.
                if (d.isValid()) {
                    s.time.year = unsigned(d.year());
                    s.time.month = unsigned(d.month());
                    s.time.day = unsigned(d.day());
                }
                break;
            }
            case QMetaType::QDateTime: {
                setTime(MYSQL_TYPE_DATETIME, MYSQL_TIMESTAMP_DATETIME);
                const QDateTime dt = v.toDateTime();
                if (dt.isValid()) {
                    const QDate d = dt.date();
                    const QTime t = dt.time();
                    s.time.year = unsigned(d.year());
                    s.time.month = unsigned(d.month());
                    s.time.day = unsigned(d.day());
                    s.time.hour = unsigned(t.hour());
                    s.time.minute = unsigned(t.minute());
                    s.time.second = unsigned(t.second());
                    // The driver wants microseconds: 250 ms becomes 250000.
                    s.time.second_part = (unsigned long)t.msec() * 1000;
                }
                break;
            }
            case QMetaType::QTime: {
                setTime(MYSQL_TYPE_TIME, MYSQL_TIMESTAMP_TIME);
                const QTime t = v.toTime();
                if (t.isValid()) {
                    s.time.hour = unsigned(t.hour());
                    s.time.minute = unsigned(t.minute());
                    s.time.second = unsigned(t.second());
                    s.time.second_part = (unsigned long)t.msec() * 1000;
                }
                break;
            }
            case QMetaType::QByteArray:
                b.buffer_type = MYSQL_TYPE_BLOB;
                s.bytes = v.toByteArray();
                // The buffer points into the slot's own QByteArray, so the bytes live as long as
                // this Binds.
                b.buffer = s.bytes.data();
                s.length = (unsigned long)s.bytes.size();
                break;
            default:
                // Strings and every other type are sent as the UTF-8 form of toString().
                b.buffer_type = MYSQL_TYPE_STRING;
                s.bytes = v.toString().toUtf8();
                b.buffer = s.bytes.data();
                s.length = (unsigned long)s.bytes.size();
                break;
        }
    }
}

}  // namespace DbValue
