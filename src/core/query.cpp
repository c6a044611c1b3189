#include "core/query.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/connection.h"
#include "core/dberror.h"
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

int nativeCode(const QSqlError &e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? code : 0;
}

QString errorText(const QSqlError &e) {
    QString t = e.databaseText();
    if (t.isEmpty()) t = e.driverText();
    if (t.isEmpty()) t = e.text();
    return t;
}

bool connectionLost(int code) { return code == 2006 || code == 2013; }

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
TQuery::~TQuery() = default;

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
    if (!parsedSql_.order.contains(key))
        throw DbError(QStringLiteral("Parameter \"%1\" not found in statement %2").arg(name, name_));
    return params_[key];
}

void TQuery::open() { run(true); }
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
    if (!conn_.connected()) throw DbError(QStringLiteral("Not connected to the database"), 2006);
    BusyScope busy;
    try {
        runOnce(fetch);
    } catch (const DbError &e) {
        if (!connectionLost(e.code()) || conn_.inTransaction()) throw;
        // The server dropped the connection: open it again and prepare once more.
        conn_.reconnect();
        runOnce(fetch);
    }
}

void TQuery::runOnce(bool fetch) {
    bool ok;
    QSqlQuery plain(conn_.database());
    QSqlQuery *qp = &plain;
    if (parsedSql_.order.isEmpty()) {
        plain.setForwardOnly(true);
        ok = plain.exec(parsedSql_.text);
    } else {
        if (!prepared_ || preparedText_ != parsedSql_.text || preparedGeneration_ != conn_.generation()) {
            prepared_ = std::make_unique<QSqlQuery>(conn_.database());
            prepared_->setForwardOnly(true);
            preparedText_.clear();
            if (!prepared_->prepare(parsedSql_.text)) {
                const QSqlError e = prepared_->lastError();
                prepared_.reset();
                throw DbError(errorText(e), nativeCode(e));
            }
            preparedText_ = parsedSql_.text;
            preparedGeneration_ = conn_.generation();
        }
        qp = prepared_.get();
        for (int i = 0; i < parsedSql_.order.size(); ++i) qp->bindValue(i, params_.value(parsedSql_.order[i]).value());
        ok = qp->exec();
    }
    QSqlQuery &q = *qp;
    if (!ok) {
        const QSqlError e = q.lastError();
        if (qp == prepared_.get()) prepared_.reset();
        throw DbError(errorText(e), nativeCode(e));
    }
    rowsAffected_ = q.numRowsAffected();
    lastInsertId_ = q.lastInsertId();
    if (!fetch) {
        q.finish();
        return;
    }

    QStringList columns;
    QHash<QString, int> index;
    QVector<QVector<QVariant>> rows;
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int c = 0; c < n; ++c) {
        columns << rec.fieldName(c);
        const QString key = rec.fieldName(c).toLower();
        if (!index.contains(key)) index.insert(key, c);
    }
    while (q.next()) {
        QVector<QVariant> row(n);
        for (int c = 0; c < n; ++c) row[c] = q.value(c);
        rows.push_back(std::move(row));
    }
    if (q.lastError().isValid()) {
        const QSqlError e = q.lastError();
        if (qp == prepared_.get()) prepared_.reset();
        throw DbError(errorText(e), nativeCode(e));
    }
    q.finish();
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
