#pragma once
#include <QAbstractTableModel>
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

struct st_mysql_stmt;   // the driver's statement handle (MYSQL_STMT)

class TConnection;
class TQuery;
class RowReader;

// While a statement runs the program shows the busy cursor; the screen layer
// installs the hook (core has no widgets).
struct Busy {
    static std::function<void(bool)> hook;
};

// The value of one column of the current row. NULL (and a missing current row)
// reads as "", 0, 0.0 or the zero date.
class Field {
public:
    explicit Field(QVariant v = QVariant()) : v_(std::move(v)) {}
    bool isNull() const { return v_.isNull(); }
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QTime asTime() const;
    QByteArray asBytes() const;
    const QVariant &value() const { return v_; }

private:
    QVariant v_;
};

// A named parameter of a statement. Setting it marks it bound; every marker in
// the text must be bound before the statement runs.
class Param {
public:
    // A text is never NULL: a null QString travels as the empty text.
    void setText(const QString &v) { set(v.isNull() ? QStringLiteral("") : v); }
    void setDate(const QDate &v) { set(v); }
    void setDateTime(const QDateTime &v) { set(v); }
    void setTime(const QTime &v) { set(v); }
    void setInteger(qint64 v) { set(v); }
    void setFloat(double v) { set(v); }
    void setBlob(const QByteArray &v) { set(v.isNull() ? QByteArray("") : v); }
    // A typed NULL (text by default).
    void setNull(QMetaType type = QMetaType::fromType<QString>()) { set(QVariant(type)); }
    void setValue(const QVariant &v) { set(v); }

    bool bound() const { return bound_; }
    const QVariant &value() const { return v_; }

private:
    void set(const QVariant &v) {
        v_ = v;
        bound_ = true;
    }
    QVariant v_;
    bool bound_ = false;
};

// The rows of an opened statement as a table model (the statement's data
// source). Grids and reports read it; it follows every open() of its statement.
class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowsModel(TQuery &q) : q_(q) {}
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void reset(std::function<void()> change);

private:
    TQuery &q_;
};

// One row of a statement read in place (TQuery::openEach): each field as the
// text the server sent (numbers in decimal, dates as yyyy-MM-dd), valid only
// while the row is handed over; nothing is decoded or kept.
class RowView {
public:
    enum class Kind { Text, Number, Date, Other };
    int size() const { return int(columns_->size()); }
    const QStringList &columns() const { return *columns_; }
    bool isNull(int c) const { return nulls_[size_t(c)]; }
    QByteArrayView text(int c) const { return {data_[size_t(c)], qsizetype(lengths_[size_t(c)])}; }
    Kind kind(int c) const { return kinds_[size_t(c)]; }

private:
    friend class RowReader;
    const QStringList *columns_ = nullptr;
    std::vector<const char *> data_;
    std::vector<unsigned long> lengths_;
    std::vector<bool> nulls_;
    std::vector<Kind> kinds_;
};

// The rows of a statement opened as a stream (TQuery::openStream), read from
// the connection as they are asked for: the first rows can be used while the
// server still sends the rest. Until the last row has arrived the stream holds
// the connection; any other statement sent on it first reads the rest of the
// rows into the stream. A stream dropped before its end reads and drops the
// rest. Once complete, the rows are also the statement's rows (unless the
// statement has run again since).
class RowStream {
public:
    ~RowStream();
    RowStream(const RowStream &) = delete;
    RowStream &operator=(const RowStream &) = delete;

    const QStringList &columns() const { return columns_; }
    // The rows read so far.
    int count() const { return int(rows_.size()); }
    const QVector<QVector<QVariant>> &rows() const { return rows_; }
    // Whether every row has been read (or reading failed).
    bool complete() const { return !reader_; }
    // Whether the row exists: reads on until it has arrived or the rows end.
    bool has(int row);
    void readAll();
    // What went wrong while the rows were read ("" when nothing did): the
    // rows end there.
    const QString &failure() const { return failure_; }

private:
    friend class TQuery;
    friend class TConnection;
    RowStream(TConnection &c, std::unique_ptr<RowReader> reader, TQuery *owner, quint64 run);
    void readTo(int row);
    void end();
    // The connection closes: the rest of the rows is lost.
    void abandon(const QString &why);

    TConnection &conn_;
    std::unique_ptr<RowReader> reader_;
    QStringList columns_;
    QVector<QVector<QVariant>> rows_;
    QString failure_;
    TQuery *owner_;
    quint64 run_;
    bool reading_ = false;
};

// A named, reusable SQL statement on the shared connection: clear, add lines,
// bind named parameters, then open (rows are fetched to the client, current
// row on the first) or execute. Failures throw DbError with the server's text.
class TQuery {
public:
    TQuery(TConnection &connection, const char *name);
    ~TQuery();
    TQuery(const TQuery &) = delete;
    TQuery &operator=(const TQuery &) = delete;

    const QString &name() const { return name_; }

    void clear();
    void add(const QString &line);
    QString sql() const { return lines_.join(QLatin1Char('\n')); }

    // The parameter named by a ":name" marker of the text; an unknown name is an error.
    Param &param(const QString &name);
    QStringList paramNames() const;

    void open();
    // Runs the statement and hands each row to `row` in place as it is read
    // (for exports of many rows: no value is decoded or kept); afterwards the
    // statement is open with its columns and no rows.
    void openEach(const std::function<void(const RowView &)> &row);
    // Runs the statement and returns its rows as a stream, read as they are
    // asked for (a long report shows its first page before its last row has
    // arrived). The statement is open with its columns; its rows follow once
    // the stream is complete.
    std::shared_ptr<RowStream> openStream();
    void execute();
    void close();
    bool active() const { return open_; }

    // Rows touched by the last execute(); the auto-increment value it generated.
    qint64 rowsAffected() const { return rowsAffected_; }
    QVariant lastInsertId() const { return lastInsertId_; }

    // Navigation over the fetched rows.
    int recordCount() const { return int(rows_.size()); }
    void first() { pos_ = 0; }
    void last() { pos_ = rows_.isEmpty() ? 0 : int(rows_.size()) - 1; }
    void next() {
        if (pos_ < rows_.size()) ++pos_;
    }
    void prior() {
        if (pos_ > 0) --pos_;
    }
    bool eof() const { return pos_ >= rows_.size(); }
    bool isEmpty() const { return rows_.isEmpty(); }
    int recNo() const { return pos_; }
    void moveTo(int row) { pos_ = qBound(0, row, int(rows_.size())); }

    // Column of the current row, by name (case-insensitive) or position.
    Field field(const QString &column) const;
    Field field(int column) const;
    bool hasField(const QString &column) const { return index_.contains(column.toLower()); }
    int fieldIndex(const QString &column) const { return index_.value(column.toLower(), -1); }

    const QStringList &columns() const { return columns_; }
    const QVector<QVector<QVariant>> &rows() const { return rows_; }
    Field value(int row, int column) const;
    Field value(int row, const QString &column) const;

    // The statement's data source (created on first use).
    RowsModel *model();

private:
    struct Parsed {
        QString text;           // the SQL with each marker replaced by '?'
        QStringList order;      // marker names in order of appearance (repeats kept)
        QSet<QString> names;    // the distinct names
    };
    void parse() const;
    void run(bool fetch);
    void runOnce(bool fetch);

    TConnection &conn_;
    QString name_;
    QStringList lines_;
    mutable bool parsed_ = false;
    mutable Parsed parsedSql_;
    QHash<QString, Param> params_;
    QStringList columns_;
    QHash<QString, int> index_;
    QVector<QVector<QVariant>> rows_;
    int pos_ = 0;
    bool open_ = false;
    qint64 rowsAffected_ = 0;
    QVariant lastInsertId_;
    std::unique_ptr<RowsModel> model_;
    // The server-side prepared statement, kept while the text and the
    // connection stay the same, so running it again is one round trip (the
    // first run prepares and executes in one round trip as well).
    st_mysql_stmt *stmt_ = nullptr;
    QByteArray stmtText_;
    quint64 stmtGeneration_ = 0;
    bool stmtReady_ = false;
    void dropStatement();
    std::unique_ptr<RowReader> runText(bool whole);
    std::unique_ptr<RowReader> runPrepared(bool whole);
    void take(QStringList columns, QVector<QVector<QVariant>> rows, bool fetch);
    const std::function<void(const RowView &)> *each_ = nullptr;  // openEach's receiver while it runs
    bool streamed_ = false;                                        // openStream is running
    std::weak_ptr<RowStream> stream_;                              // the last stream opened
    std::shared_ptr<RowStream> opened_;                            // the stream openStream returns
    quint64 runs_ = 0;                                             // statements run, to tell a stream's rows current
    friend class RowStream;
};
