#include "core/query.h"

#include <mysql.h>

#include <algorithm>
#include <cstring>

#include "core/connection.h"
#include "core/dberror.h"
#include "core/dbvalue.h"
#include "core/formats.h"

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
    if (role == Qt::EditRole) return v;
    if (role != Qt::DisplayRole) return {};
    if (v.metaType().id() == QMetaType::QByteArray) return QStringLiteral("(BLOB)");
    return Field(v).asString();
}

QVariant RowsModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal && section < q_.columns().size()) return q_.columns()[section];
    if (o == Qt::Vertical) return section + 1;
    return {};
}

void RowsModel::reset(std::function<void()> change) {
    beginResetModel();
    change();
    endResetModel();
}

// ---- TQuery --------------------------------------------------------------

TQuery::TQuery(TConnection &connection, const char *name) : conn_(connection), name_(QString::fromLatin1(name)) {}
TQuery::~TQuery() { dropStatement(); }

void TQuery::clear() {
    lines_.clear();
    params_.clear();
    parsed_ = false;
}

void TQuery::add(const QString &line) {
    lines_ << line;
    parsed_ = false;
}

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

Param &TQuery::param(const QString &name) {
    parse();
    const QString key = name.toLower();
    if (!parsedSql_.names.contains(key))
        throw DbError(QStringLiteral("Parameter \"%1\" not found in statement %2").arg(name, name_));
    return params_[key];
}

void TQuery::open() { run(true); }

void TQuery::openEach(const std::function<void(const RowView &)> &row) {
    each_ = &row;
    try {
        run(true);
    } catch (...) {
        each_ = nullptr;
        throw;
    }
    each_ = nullptr;
}

void TQuery::beginEach(RowView &view, const QStringList &columns, const MYSQL_FIELD *fields, unsigned n) const {
    view.columns_ = &columns;
    view.data_.assign(n, nullptr);
    view.lengths_.assign(n, 0);
    view.nulls_.assign(n, true);
    view.kinds_.clear();
    for (unsigned c = 0; c < n; ++c) {
        switch (fields[c].type) {
            case MYSQL_TYPE_TINY:
            case MYSQL_TYPE_SHORT:
            case MYSQL_TYPE_LONG:
            case MYSQL_TYPE_INT24:
            case MYSQL_TYPE_LONGLONG:
            case MYSQL_TYPE_FLOAT:
            case MYSQL_TYPE_DOUBLE:
            case MYSQL_TYPE_DECIMAL:
            case MYSQL_TYPE_NEWDECIMAL:
                view.kinds_.push_back(RowView::Kind::Number);
                break;
            case MYSQL_TYPE_DATE:
            case MYSQL_TYPE_NEWDATE:
                view.kinds_.push_back(RowView::Kind::Date);
                break;
            case MYSQL_TYPE_STRING:
            case MYSQL_TYPE_VAR_STRING:
            case MYSQL_TYPE_VARCHAR:
            case MYSQL_TYPE_BLOB:
            case MYSQL_TYPE_TINY_BLOB:
            case MYSQL_TYPE_MEDIUM_BLOB:
            case MYSQL_TYPE_LONG_BLOB:
                // Binary columns (charset 63) are bytes, not text.
                view.kinds_.push_back(fields[c].charsetnr == 63 ? RowView::Kind::Other : RowView::Kind::Text);
                break;
            default:
                view.kinds_.push_back(RowView::Kind::Other);
        }
    }
}
void TQuery::execute() { run(false); }

void TQuery::close() {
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
    for (const QString &n : parsedSql_.order) {
        if (!params_.value(n).bound())
            throw DbError(QStringLiteral("Parameter \"%1\" of statement %2 has no value").arg(n, name_));
    }
    BusyScope busy;
    conn_.ensureAlive();
    try {
        runOnce(fetch);
    } catch (const DbError &e) {
        if (!e.isLostConnection() || conn_.inTransaction()) throw;
        if (!readsOnly(parsedSql_.text)) {
            // The server may have applied the statement before the connection
            // went: sending it again could store a record twice. Open a new
            // connection for the next action and let the caller decide.
            try {
                conn_.ensureAlive();
            } catch (const DbError &) {
            }
            throw DbError(QStringLiteral("Koneksi ke database terputus saat data sedang disimpan; perintah tidak "
                                         "diulang otomatis. Periksa apakah data sudah tersimpan sebelum "
                                         "mengulanginya.\n(%1)")
                              .arg(e.message()),
                          e.code());
        }
        conn_.ensureAlive();
        runOnce(fetch);
    }
}

void TQuery::runOnce(bool fetch) {
    if (parsedSql_.order.isEmpty()) runText(fetch);
    else runPrepared(fetch);
}

void TQuery::dropStatement() {
    if (stmt_) mysql_stmt_close(stmt_);
    stmt_ = nullptr;
    stmtReady_ = false;
    stmtText_.clear();
}

namespace {

const qsizetype kDirectLimit = 8000;

[[noreturn]] void failConnection(TConnection &c, unsigned code, const char *text) {
    if (DbError::isLostConnection(int(code))) c.lost();
    throw DbError(QString::fromUtf8(text), int(code));
}

}  // namespace

// A statement without parameters travels as text: one round trip.
void TQuery::runText(bool fetch) {
    MYSQL *m = conn_.handle();
    const QByteArray sql = parsedSql_.text.toUtf8();
    conn_.countRoundTrip();
    if (mysql_real_query(m, sql.constData(), (unsigned long)sql.size()) != 0)
        failConnection(conn_, mysql_errno(m), mysql_error(m));
    MYSQL_RES *res = mysql_store_result(m);
    if (!res && mysql_field_count(m) != 0) failConnection(conn_, mysql_errno(m), mysql_error(m));
    rowsAffected_ = res ? qint64(mysql_num_rows(res)) : qint64(mysql_affected_rows(m));
    const my_ulonglong id = mysql_insert_id(m);
    lastInsertId_ = id ? QVariant(qlonglong(id)) : QVariant();
    QStringList columns;
    QVector<QVector<QVariant>> rows;
    if (res && fetch) {
        const unsigned n = mysql_num_fields(res);
        const MYSQL_FIELD *fields = mysql_fetch_fields(res);
        for (unsigned c = 0; c < n; ++c) columns << QString::fromUtf8(fields[c].name);
        RowView view;
        if (each_) beginEach(view, columns, fields, n);
        else rows.reserve(qsizetype(mysql_num_rows(res)));
        while (MYSQL_ROW r = mysql_fetch_row(res)) {
            const unsigned long *len = mysql_fetch_lengths(res);
            if (each_) {
                for (unsigned c = 0; c < n; ++c) {
                    view.data_[c] = r[c];
                    view.lengths_[c] = r[c] ? len[c] : 0;
                    view.nulls_[c] = r[c] == nullptr;
                }
                (*each_)(view);
                continue;
            }
            QVector<QVariant> row(n);
            for (unsigned c = 0; c < n; ++c) row[c] = DbValue::fromText(fields[c], r[c], len[c], r[c] == nullptr);
            rows.push_back(std::move(row));
        }
    }
    if (res) mysql_free_result(res);
    take(std::move(columns), std::move(rows), fetch);
}

// A statement with parameters is a server-side prepared statement. Its first
// run prepares and executes in one round trip; running the same text again
// executes the prepared statement: one round trip, no reset.
void TQuery::runPrepared(bool fetch) {
    MYSQL *m = conn_.handle();
    const QByteArray sql = parsedSql_.text.toUtf8();
    if (stmt_ && (!stmtReady_ || stmtText_ != sql || stmtGeneration_ != conn_.generation())) dropStatement();
    QVariantList values;
    values.reserve(parsedSql_.order.size());
    for (const QString &n : parsedSql_.order) values << params_.value(n).value();
    DbValue::Binds binds(values);

    auto fail = [this] {
        const unsigned code = mysql_stmt_errno(stmt_);
        const QByteArray text = mysql_stmt_error(stmt_);
        dropStatement();
        failConnection(conn_, code, text.constData());
    };
    int rc;
    if (!stmt_) {
        stmt_ = mysql_stmt_init(m);
        if (!stmt_) failConnection(conn_, mysql_errno(m), mysql_error(m));
        my_bool update = 1;
        mysql_stmt_attr_set(stmt_, STMT_ATTR_UPDATE_MAX_LENGTH, &update);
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
            mysql_stmt_attr_set(stmt_, STMT_ATTR_PREBIND_PARAMS, &count);
            if (mysql_stmt_bind_param(stmt_, binds.data())) fail();
            conn_.countRoundTrip();
            rc = mariadb_stmt_execute_direct(stmt_, sql.constData(), size_t(sql.size()));
        }
        if (rc == 0) {
            stmtReady_ = true;
            stmtText_ = sql;
            stmtGeneration_ = conn_.generation();
        }
    } else {
        if (mysql_stmt_bind_param(stmt_, binds.data())) fail();
        conn_.countRoundTrip();
        rc = mysql_stmt_execute(stmt_);
    }
    if (rc != 0) fail();

    rowsAffected_ = qint64(mysql_stmt_affected_rows(stmt_));
    const my_ulonglong id = mysql_stmt_insert_id(stmt_);
    lastInsertId_ = id ? QVariant(qlonglong(id)) : QVariant();
    MYSQL_RES *meta = mysql_stmt_result_metadata(stmt_);
    if (!meta) {
        take({}, {}, fetch);
        return;
    }
    if (mysql_stmt_store_result(stmt_) != 0) {
        mysql_free_result(meta);
        fail();
    }
    const unsigned n = mysql_num_fields(meta);
    const MYSQL_FIELD *fields = mysql_fetch_fields(meta);
    QStringList columns;
    QVector<QVector<QVariant>> rows;
    if (fetch) {
        // Every column arrives as text into buffers sized by the longest value.
        std::vector<MYSQL_BIND> out(n);
        std::vector<QByteArray> buf(n);
        std::vector<unsigned long> len(n);
        std::vector<my_bool> isNull(n), error(n);
        for (unsigned c = 0; c < n; ++c) {
            columns << QString::fromUtf8(fields[c].name);
            buf[c].resize(qsizetype(std::max<unsigned long>(fields[c].max_length, 64) + 1));
            MYSQL_BIND &b = out[c];
            std::memset(&b, 0, sizeof b);
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = buf[c].data();
            b.buffer_length = (unsigned long)buf[c].size();
            b.length = &len[c];
            b.is_null = &isNull[c];
            b.error = &error[c];
        }
        if (mysql_stmt_bind_result(stmt_, out.data())) {
            mysql_free_result(meta);
            fail();
        }
        RowView view;
        std::vector<QByteArray> whole;  // values longer than their buffer, read in place
        if (each_) beginEach(view, columns, fields, n);
        else rows.reserve(qsizetype(mysql_stmt_num_rows(stmt_)));
        for (;;) {
            const int f = mysql_stmt_fetch(stmt_);
            if (f == MYSQL_NO_DATA) break;
            if (f == 1) {
                mysql_free_result(meta);
                fail();
            }
            if (each_) {
                whole.clear();
                for (unsigned c = 0; c < n; ++c) {
                    view.data_[c] = buf[c].constData();
                    view.lengths_[c] = isNull[c] ? 0 : len[c];
                    view.nulls_[c] = isNull[c];
                    if (f == MYSQL_DATA_TRUNCATED && error[c] && !isNull[c]) {
                        whole.emplace_back(qsizetype(len[c]), Qt::Uninitialized);
                        MYSQL_BIND one;
                        std::memset(&one, 0, sizeof one);
                        unsigned long l = 0;
                        one.buffer_type = MYSQL_TYPE_STRING;
                        one.buffer = whole.back().data();
                        one.buffer_length = (unsigned long)whole.back().size();
                        one.length = &l;
                        mysql_stmt_fetch_column(stmt_, &one, c, 0);
                        view.data_[c] = whole.back().constData();
                        view.lengths_[c] = l;
                    }
                }
                (*each_)(view);
                continue;
            }
            QVector<QVariant> row(n);
            for (unsigned c = 0; c < n; ++c) {
                if (f == MYSQL_DATA_TRUNCATED && error[c] && !isNull[c]) {
                    QByteArray whole(qsizetype(len[c]), Qt::Uninitialized);
                    MYSQL_BIND one;
                    std::memset(&one, 0, sizeof one);
                    unsigned long l = 0;
                    one.buffer_type = MYSQL_TYPE_STRING;
                    one.buffer = whole.data();
                    one.buffer_length = (unsigned long)whole.size();
                    one.length = &l;
                    mysql_stmt_fetch_column(stmt_, &one, c, 0);
                    row[c] = DbValue::fromText(fields[c], whole.constData(), l, false);
                } else {
                    row[c] = DbValue::fromText(fields[c], buf[c].constData(), len[c], isNull[c]);
                }
            }
            rows.push_back(std::move(row));
        }
    }
    mysql_free_result(meta);
    mysql_stmt_free_result(stmt_);
    take(std::move(columns), std::move(rows), fetch);
}

void TQuery::take(QStringList columns, QVector<QVector<QVariant>> rows, bool fetch) {
    if (!fetch) return;
    QHash<QString, int> index;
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
    if (pos_ < 0 || pos_ >= rows_.size() || column < 0 || column >= columns_.size()) return Field();
    return Field(rows_[pos_][column]);
}

Field TQuery::value(int row, int column) const {
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size()) return Field();
    return Field(rows_[row][column]);
}

Field TQuery::value(int row, const QString &column) const { return value(row, fieldIndex(column)); }

RowsModel *TQuery::model() {
    if (!model_) model_ = std::make_unique<RowsModel>(*this);
    return model_.get();
}
