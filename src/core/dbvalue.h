#pragma once
// Values between Qt and the database driver (internal to the statement layer).
#include <mysql.h>

#include <QVariant>
#include <vector>

namespace DbValue {

// A column value as the driver delivers it in text form (both protocols give
// text here: the binary protocol's values are fetched into text buffers) as
// the Qt value the statement's rows hold: integers, doubles (also for
// DECIMAL), QDate / QDateTime / QTime (invalid for a zero date), QByteArray
// for binary columns, QString for text. NULL is a typed null QVariant.
QVariant fromText(const MYSQL_FIELD &f, const char *data, unsigned long length, bool isNull);

// Parameter values bound for one execution. The binds point into this
// object, so it lives until the statement has run.
class Binds {
public:
    explicit Binds(const QVariantList &values);
    MYSQL_BIND *data() { return binds_.empty() ? nullptr : binds_.data(); }
    unsigned count() const { return unsigned(binds_.size()); }

private:
    struct Slot {
        QByteArray bytes;
        MYSQL_TIME time{};
        long long integer = 0;
        double real = 0;
        unsigned long length = 0;
        my_bool isNull = 0;
    };
    std::vector<Slot> slots_;
    std::vector<MYSQL_BIND> binds_;
};

}  // namespace DbValue
