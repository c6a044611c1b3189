#pragma once
// Reading an executed statement's rows one at a time (internal to the
// statement layer): a result read whole into the client first, or read from
// the connection as the rows are asked for. Both protocols give each value as
// the text the server sent.
#include <mysql.h>

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class RowView;
class TConnection;

// Throws the driver's error as DbError; a lost connection is closed first.
[[noreturn]] void failConnection(TConnection &c, unsigned code, const char *text);

class RowReader {
public:
    virtual ~RowReader() = default;
    const QStringList &columns() const { return columns_; }
    // Rows known before they are read (a result read whole), else 0.
    virtual qint64 known() const = 0;
    // Prepares `view` for this reader's rows.
    void begin(RowView &view) const;
    // Reads the next row into `view` (valid until the next call); false after
    // the last. Throws DbError.
    virtual bool next(RowView &view) = 0;
    // The row in `view` as values.
    QVector<QVariant> decode(const RowView &view) const;

protected:
    void describe(const MYSQL_FIELD *fields, unsigned n);
    static void set(RowView &view, unsigned c, const char *data, unsigned long length, bool isNull);
    QStringList columns_;
    const MYSQL_FIELD *fields_ = nullptr;
    unsigned n_ = 0;
};

// The rows of the text statement just run on `m`; nullptr when it gave no
// result set. `whole`: read into the client at once, else as asked for.
std::unique_ptr<RowReader> textRows(TConnection &c, MYSQL *m, bool whole);

// The rows of the prepared statement just executed; nullptr when it gave no
// result set. `fail` reports the statement's error (and throws); the reader
// does not touch the statement after it was called.
std::unique_ptr<RowReader> statementRows(MYSQL_STMT *s, bool whole, std::function<void()> fail);
