/*
 * Builds SQL from added lines and runs it on a TConnection. Named ":param" markers become '?'
 * placeholders. A statement without parameters goes as plain text; one with parameters becomes a
 * server-side prepared statement, reused while its text and the connection generation stay the
 * same. Results pass through take() into rows_, columns_ and index_, which field() and value()
 * read; openEach() hands rows to a callback instead, and openStream() hands them to a RowStream.
 * RowsModel shows those rows to Qt views, and take() and close() reset it around every change. A
 * dropped connection is retried once, only for a read-only statement outside a transaction.
 */
#include "core/query.h"

#include <mysql.h>

#include <algorithm>
#include <cstring>

#include "core/connection.h"
#include "core/dberror.h"
#include "core/dbvalue.h"
#include "core/formats.h"
#include "core/rowreader.h"

// Called with true when a statement starts and with false when it ends. BusyScope's destructor
// sends false even when the run throws.
std::function<void(bool)> Busy::hook;

namespace {

struct BusyScope {
    BusyScope() {
        if (Busy::hook) Busy::hook(true);
    }
    ~BusyScope() {
        if (Busy::hook) Busy::hook(false);
    }
};

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Statements that cannot change anything: run again by themselves when the
// connection dropped under them.
bool readsOnly(const QString &sql) {
    // Skips leading spaces and '(' so that "(select ...) union ..." counts as a read. A statement
    // that begins with a comment counts as a write, which only means it is not sent again.
    int i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == QLatin1Char('('))) ++i;
    int j = i;
    while (j < sql.size() && sql[j].isLetter()) ++j;
    const QString word = sql.mid(i, j - i).toLower();
    return word == QLatin1String("select") || word == QLatin1String("show") || word == QLatin1String("explain") ||
           word == QLatin1String("describe") || word == QLatin1String("desc");
}

}  // namespace

// ---- Field ---------------------------------------------------------------

QString Field::asString() const {
    // NULL reads as an empty string, whatever the column's type.
    if (v_.isNull()) return QString();
    switch (v_.metaType().id()) {
        case QMetaType::QByteArray:
            return QString::fromUtf8(v_.toByteArray());
        case QMetaType::QDate:
            return Fmt::shortDate(v_.toDate());
        case QMetaType::QDateTime:
            return v_.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        case QMetaType::QTime:
            return v_.toTime().toString(QStringLiteral("HH:mm:ss"));
        case QMetaType::Double:
        case QMetaType::Float:
            // A field shows a stored amount as typed: "1000000", never "1e+06".
            return Fmt::plainNumber(v_.toDouble());
        default:
            return v_.toString();
    }
}

qint64 Field::asInteger() const {
    if (v_.isNull()) return 0;
    bool ok = false;
    const qint64 i = v_.toLongLong(&ok);
    if (ok) return i;
    // A value that is not an integer as it stands is parsed as a number and truncated: " 12.7"
    // gives 12. Anything unparsable gives 0.
    const double d = v_.toString().trimmed().toDouble(&ok);
    return ok ? static_cast<qint64>(d) : 0;
}

double Field::asFloat() const {
    if (v_.isNull()) return 0.0;
    bool ok = false;
    const double d = v_.toDouble(&ok);
    return ok ? d : 0.0;
}

QDate Field::asDate() const {
    if (v_.isNull()) return Fmt::zeroDate();
    if (v_.metaType().id() == QMetaType::QDateTime) return v_.toDateTime().date();
    QDate d = v_.toDate();
    // A text value such as "2019-03-05 10:00:00" is read from its first ten characters as an ISO
    // date.
    if (!d.isValid()) d = QDate::fromString(v_.toString().left(10), Qt::ISODate);
    return d.isValid() ? d : Fmt::zeroDate();
}

QDateTime Field::asDateTime() const {
    if (v_.isNull()) return QDateTime(Fmt::zeroDate(), QTime(0, 0));
    if (v_.metaType().id() == QMetaType::QDate) return QDateTime(v_.toDate(), QTime(0, 0));
    QDateTime dt = v_.toDateTime();
    return dt.isValid() ? dt : QDateTime(Fmt::zeroDate(), QTime(0, 0));
}

QTime Field::asTime() const {
    if (v_.isNull()) return QTime(0, 0);
    QTime t = v_.toTime();
    if (!t.isValid()) t = QTime::fromString(v_.toString(), QStringLiteral("HH:mm:ss"));
    return t.isValid() ? t : QTime(0, 0);
}

QByteArray Field::asBytes() const { return v_.isNull() ? QByteArray() : v_.toByteArray(); }

// ---- RowsModel -----------------------------------------------------------

int RowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : q_.recordCount(); }
int RowsModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(q_.columns().size());
}

QVariant RowsModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= q_.recordCount()) return {};
    const QVariant &v = q_.rows()[index.row()][index.column()];
    // The edit role returns the raw value; only the display role is formatted, and byte values
    // show as "(BLOB)".
    if (role == Qt::EditRole) return v;
    if (role != Qt::DisplayRole) return {};
    if (v.metaType().id() == QMetaType::QByteArray) return QStringLiteral("(BLOB)");
    return Field(v).asString();
}

QVariant RowsModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal && section < q_.columns().size()) return q_.columns()[section];
    // Row headers count from 1.
    if (o == Qt::Vertical) return section + 1;
    return {};
}

// Wrapping the change between begin and end of the reset keeps attached views from reading rows
// while they are being replaced.
void RowsModel::reset(std::function<void()> change) {
    beginResetModel();
    change();
    endResetModel();
}

// ---- TQuery --------------------------------------------------------------

TQuery::TQuery(TConnection &connection, const char *name) : conn_(connection), name_(QString::fromLatin1(name)) {}
// The stream reads through this statement's handle, so it finishes reading and is detached before
// the statement is closed.
TQuery::~TQuery() {
    // A stream of this statement reads its rows through the statement's handle.
    if (auto s = stream_.lock()) {
        s->readAll();
        s->owner_ = nullptr;
    }
    dropStatement();
}

// Both reset `parsed_` so that the next parse() rebuilds the placeholder text. clear() also drops
// bound values.
void TQuery::clear() {
    lines_.clear();
    params_.clear();
    parsed_ = false;
}

void TQuery::add(const QString &line) {
    lines_ << line;
    parsed_ = false;
}

// Rebuilds the statement only after a change. Each ":name" outside quotes becomes '?', and its
// lower-cased name is appended to `order` once per occurrence: "a=:W or b=:w" gives "a=? or b=?"
// with order [w, w], so one value is bound twice.
void TQuery::parse() const {
    if (parsed_) return;
    const QString text = sql();
    Parsed p;
    p.text.reserve(text.size());
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            p.text += c;
            // Inside '…' and "…" a backslash carries the next character, so an escaped quote does
            // not end the literal; backticks have no escapes.
            if (c == QLatin1Char('\\') && quote != QLatin1Char('`') && i + 1 < text.size()) {
                p.text += text[++i];
            } else if (c == quote) {
                quote = QChar();
            }
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            p.text += c;
            continue;
        }
        // A colon after another colon, or one not followed by a name character, stays literal, so
        // "::x" is left as it is.
        const bool prevColon = i > 0 && text[i - 1] == QLatin1Char(':');
        if (c == QLatin1Char(':') && !prevColon && i + 1 < text.size() && isNameChar(text[i + 1])) {
            int j = i + 1;
            while (j < text.size() && isNameChar(text[j])) ++j;
            p.order << text.mid(i + 1, j - i - 1).toLower();
            p.text += QLatin1Char('?');
            i = j - 1;
            continue;
        }
        p.text += c;
    }
    p.names = QSet<QString>(p.order.begin(), p.order.end());
    parsedSql_ = std::move(p);
    parsed_ = true;
}

QStringList TQuery::paramNames() const {
    parse();
    QStringList names;
    for (const QString &n : parsedSql_.order)
        if (!names.contains(n)) names << n;
    return names;
}

// Names are case-insensitive. A name the statement lacks throws, and the first call creates an
// unbound entry.
Param &TQuery::param(const QString &name) {
    parse();
    const QString key = name.toLower();
    if (!parsedSql_.names.contains(key))
        throw DbError(QStringLiteral("Parameter \"%1\" not found in statement %2").arg(name, name_));
    return params_[key];
}

void TQuery::open() { run(true); }

void TQuery::openEach(const std::function<void(const RowView &)> &row) {
    // `each_` points at the caller's callback only while it runs, and it is cleared on both the
    // normal and the throwing path.
    each_ = &row;
    try {
        run(true);
    } catch (...) {
        each_ = nullptr;
        throw;
    }
    each_ = nullptr;
}

std::shared_ptr<RowStream> TQuery::openStream() {
    // `streamed_` tells runOnce() to leave the rows on the server for the stream rather than read
    // them all.
    streamed_ = true;
    try {
        run(true);
    } catch (...) {
        streamed_ = false;
        throw;
    }
    streamed_ = false;
    // A statement that returns no result set (an insert, say) has nothing to stream.
    if (!opened_) throw DbError(QStringLiteral("Statement %1 gives no rows to read").arg(name_));
    return std::move(opened_);
}

void TQuery::execute() { run(false); }

void TQuery::close() {
    // Pending rows of an earlier statement are settled before the rows are dropped.
    conn_.settle();
    auto change = [this] {
        rows_.clear();
        columns_.clear();
        index_.clear();
        pos_ = 0;
        open_ = false;
    };
    if (model_) model_->reset(change);
    else change();
}

void TQuery::run(bool fetch) {
    parse();
    // Every placeholder must have a value before anything is sent.
    for (const QString &n : parsedSql_.order) {
        if (!params_.value(n).bound())
            throw DbError(QStringLiteral("Parameter \"%1\" of statement %2 has no value").arg(n, name_));
    }
    BusyScope busy;
    // Rows still arriving for an earlier statement are read first.
    conn_.settle();
    // The run count is handed to each RowStream created by this run.
    ++runs_;
    conn_.ensureAlive();
    try {
        runOnce(fetch);
    } catch (const DbError &e) {
        // Inside a transaction the server has dropped the transaction with the connection, so the
        // error goes up unchanged.
        if (!e.isLostConnection() || conn_.inTransaction()) throw;
        if (!readsOnly(parsedSql_.text)) {
            // The server may have applied the statement before the connection
            // went: sending it again could store a record twice. Open a new
            // connection for the next action and let the caller decide.
            try {
                // A failed reconnect is ignored here so that the lost-connection message, with its
                // code, is what the caller sees.
                conn_.ensureAlive();
            } catch (const DbError &) {
            }
            throw DbError(QStringLiteral("Koneksi ke database terputus saat data sedang disimpan; perintah tidak "
                                         "diulang otomatis. Periksa apakah data sudah tersimpan sebelum "
                                         "mengulanginya.\n(%1)")
                              .arg(e.message()),
                          e.code());
        }
        // A read is sent once more on a fresh connection, and a second failure propagates.
        conn_.ensureAlive();
        runOnce(fetch);
    }
}

void TQuery::runOnce(bool fetch) {
    const bool whole = !(fetch && streamed_);
    std::unique_ptr<RowReader> reader = parsedSql_.order.isEmpty() ? runText(whole) : runPrepared(whole);
    // No result set: when fetching, the query is opened with no columns and no rows.
    if (!reader) {
        take({}, {}, fetch);
        return;
    }
    if (!fetch) return;
    if (!whole) {
        // The rows are read as they are asked for, through the stream.
        opened_ = std::shared_ptr<RowStream>(new RowStream(conn_, std::move(reader), this, runs_));
        stream_ = opened_;
        take(opened_->columns(), {}, true);
        return;
    }
    RowView view;
    reader->begin(view);
    QVector<QVector<QVariant>> rows;
    if (each_) {
        while (reader->next(view)) (*each_)(view);
    } else {
        // Rows given to the callback are not kept, so after openEach() the query holds columns but
        // no rows.
        rows.reserve(reader->known());
        while (reader->next(view)) rows.push_back(reader->decode(view));
    }
    const QStringList columns = reader->columns();
    reader.reset();
    take(columns, std::move(rows), true);
}

void TQuery::dropStatement() {
    if (stmt_) mysql_stmt_close(stmt_);
    stmt_ = nullptr;
    stmtReady_ = false;
    stmtText_.clear();
}

namespace {
const qsizetype kDirectLimit = 8000;
}  // namespace

// A statement without parameters travels as text: one round trip.
std::unique_ptr<RowReader> TQuery::runText(bool whole) {
    MYSQL *m = conn_.handle();
    const QByteArray sql = parsedSql_.text.toUtf8();
    conn_.countRoundTrip();
    if (mysql_real_query(m, sql.constData(), (unsigned long)sql.size()) != 0)
        failConnection(conn_, mysql_errno(m), mysql_error(m));
    std::unique_ptr<RowReader> reader = textRows(conn_, m, whole);
    // For a result set this is its row count; otherwise it is the number of rows changed. An
    // insert id of 0 becomes a null value.
    rowsAffected_ = reader ? reader->known() : qint64(mysql_affected_rows(m));
    const my_ulonglong id = mysql_insert_id(m);
    lastInsertId_ = id ? QVariant(qlonglong(id)) : QVariant();
    return reader;
}

// A statement with parameters is a server-side prepared statement. Its first
// run prepares and executes in one round trip; running the same text again
// executes the prepared statement: one round trip, no reset.
std::unique_ptr<RowReader> TQuery::runPrepared(bool whole) {
    MYSQL *m = conn_.handle();
    const QByteArray sql = parsedSql_.text.toUtf8();
    // A cached statement is dropped when its last preparation failed, when the text differs, or
    // when the connection was reopened since it was prepared.
    if (stmt_ && (!stmtReady_ || stmtText_ != sql || stmtGeneration_ != conn_.generation())) dropStatement();
    QVariantList values;
    values.reserve(parsedSql_.order.size());
    // Values follow placeholder order, so a repeated name supplies its value at each place it
    // appears.
    for (const QString &n : parsedSql_.order) values << params_.value(n).value();
    DbValue::Binds binds(values);

    // Prefers the statement's own error and falls back to the connection's. It drops the statement
    // so that the next run prepares afresh.
    auto fail = [this] {
        unsigned code = mysql_stmt_errno(stmt_);
        QByteArray text = mysql_stmt_error(stmt_);
        if (code == 0 && conn_.handle()) {
            // A failure while the rows arrive is the connection's.
            code = mysql_errno(conn_.handle());
            text = mysql_error(conn_.handle());
        }
        dropStatement();
        failConnection(conn_, code, text.constData());
    };
    int rc;
    if (!stmt_) {
        stmt_ = mysql_stmt_init(m);
        if (!stmt_) failConnection(conn_, mysql_errno(m), mysql_error(m));
        my_bool update = 1;
        mysql_stmt_attr_set(stmt_, STMT_ATTR_UPDATE_MAX_LENGTH, &update);
        // The limit counts the bytes of the UTF-8 text.
        if (sql.size() > kDirectLimit) {
            // A long text (a multi-row insert) is prepared on its own first:
            // the driver sends the prepare-and-execute pair in one buffer,
            // which fails once the text outgrows it.
            conn_.countRoundTrip();
            if (mysql_stmt_prepare(stmt_, sql.constData(), (unsigned long)sql.size())) fail();
            if (mysql_stmt_bind_param(stmt_, binds.data())) fail();
            conn_.countRoundTrip();
            rc = mysql_stmt_execute(stmt_);
        } else {
            unsigned count = binds.count();
            // execute_direct needs the parameter count set before the values are bound.
            mysql_stmt_attr_set(stmt_, STMT_ATTR_PREBIND_PARAMS, &count);
            if (mysql_stmt_bind_param(stmt_, binds.data())) fail();
            conn_.countRoundTrip();
            rc = mariadb_stmt_execute_direct(stmt_, sql.constData(), size_t(sql.size()));
        }
        // Only a successful run caches the text and generation that allow the next run to skip
        // preparation.
        if (rc == 0) {
            stmtReady_ = true;
            stmtText_ = sql;
            stmtGeneration_ = conn_.generation();
        }
    } else {
        // Values are bound again on each run because they may have changed since the last one.
        if (mysql_stmt_bind_param(stmt_, binds.data())) fail();
        conn_.countRoundTrip();
        rc = mysql_stmt_execute(stmt_);
    }
    if (rc != 0) fail();

    rowsAffected_ = qint64(mysql_stmt_affected_rows(stmt_));
    const my_ulonglong id = mysql_stmt_insert_id(stmt_);
    lastInsertId_ = id ? QVariant(qlonglong(id)) : QVariant();
    return statementRows(stmt_, whole, fail);
}

void TQuery::take(QStringList columns, QVector<QVector<QVariant>> rows, bool fetch) {
    if (!fetch) return;
    QHash<QString, int> index;
    // Lookup is case-insensitive, and the first of duplicated names wins: "select a.id, b.id"
    // gives field("id") column 0.
    for (int c = 0; c < columns.size(); ++c) {
        const QString key = columns[c].toLower();
        if (!index.contains(key)) index.insert(key, c);
    }
    auto change = [&] {
        columns_ = std::move(columns);
        index_ = std::move(index);
        rows_ = std::move(rows);
        pos_ = 0;
        open_ = true;
    };
    if (model_) model_->reset(change);
    else change();
}

Field TQuery::field(const QString &column) const {
    const int c = index_.value(column.toLower(), -1);
    if (c < 0) throw DbError(QStringLiteral("Field \"%1\" not found in statement %2").arg(column, name_));
    return field(c);
}

Field TQuery::field(int column) const {
    // A position or column out of range gives an empty Field, which reads as NULL (zero, empty,
    // zero date).
    if (pos_ < 0 || pos_ >= rows_.size() || column < 0 || column >= columns_.size()) return Field();
    return Field(rows_[pos_][column]);
}

Field TQuery::value(int row, int column) const {
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size()) return Field();
    return Field(rows_[row][column]);
}

Field TQuery::value(int row, const QString &column) const { return value(row, fieldIndex(column)); }

RowsModel *TQuery::model() {
    // Created on first request; from then on take() and close() reset it around every change of
    // rows.
    if (!model_) model_ = std::make_unique<RowsModel>(*this);
    return model_.get();
}
