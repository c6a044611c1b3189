/*
 * Wraps an executed statement's result in RowReader objects that fill a RowView one row at a time.
 * textRows wraps a plain query's result, either stored whole in the client or read as asked for.
 * statementRows wraps a prepared statement and binds every column to a text buffer. begin sets
 * each column's kind once from the field types, next points the view at the current row's bytes,
 * and decode turns the view into values through DbValue. Driver errors become DbError through
 * failConnection, which first closes a lost connection through TConnection::lost.
 */
#include "core/rowreader.h"

#include <algorithm>
#include <cstring>

#include "core/connection.h"
#include "core/dberror.h"
#include "core/dbvalue.h"
#include "core/query.h"

void failConnection(TConnection &c, unsigned code, const char *text) {
    // The text lives in the driver's handle: taken before a lost connection closes it.
    DbError error(QString::fromUtf8(text), int(code));
    // Only a lost-connection code closes the connection; any other error leaves it usable for the
    // next statement.
    if (DbError::isLostConnection(int(code))) c.lost();
    throw error;
}

// ---- RowReader -----------------------------------------------------------

void RowReader::describe(const MYSQL_FIELD *fields, unsigned n) {
    // fields points into the driver's result, so fields_, and with it begin and decode, is usable
    // only while that result lives.
    fields_ = fields;
    n_ = n;
    for (unsigned c = 0; c < n; ++c) columns_ << QString::fromUtf8(fields[c].name);
}

// Resets the view to n_ NULL columns with no data and classifies each column once, so next only
// has to point data_ and lengths_ at the row; types not listed, such as datetime and time, become
// Kind::Other.
void RowReader::begin(RowView &view) const {
    view.columns_ = &columns_;
    view.data_.assign(n_, nullptr);
    view.lengths_.assign(n_, 0);
    view.nulls_.assign(n_, true);
    view.kinds_.clear();
    for (unsigned c = 0; c < n_; ++c) {
        switch (fields_[c].type) {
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
                view.kinds_.push_back(fields_[c].charsetnr == 63 ? RowView::Kind::Other : RowView::Kind::Text);
                break;
            default:
                view.kinds_.push_back(RowView::Kind::Other);
        }
    }
}

void RowReader::set(RowView &view, unsigned c, const char *data, unsigned long length, bool isNull) {
    view.data_[c] = data;
    // A NULL keeps length 0, so text(c) gives an empty view even though its data pointer is null.
    view.lengths_[c] = isNull ? 0 : length;
    view.nulls_[c] = isNull;
}

QVector<QVariant> RowReader::decode(const RowView &view) const {
    QVector<QVariant> row(n_);
    for (unsigned c = 0; c < n_; ++c)
        row[c] = DbValue::fromText(fields_[c], view.data_[c], view.lengths_[c], view.nulls_[c]);
    return row;
}

namespace {

// ---- a text statement's rows -----------------------------------------------

class TextReader : public RowReader {
public:
    TextReader(TConnection &c, MYSQL *m, MYSQL_RES *res, bool whole) : conn_(c), m_(m), res_(res), whole_(whole) {
        describe(mysql_fetch_fields(res), mysql_num_fields(res));
    }
    // Rows not read are skipped (read and dropped) by the driver.
    ~TextReader() override { mysql_free_result(res_); }
    // A result read as asked for has no row count until its end, so 0 is reported.
    qint64 known() const override { return whole_ ? qint64(mysql_num_rows(res_)) : 0; }
    bool next(RowView &view) override {
        MYSQL_ROW r = mysql_fetch_row(res_);
        if (!r) {
            // The end, or a failure while the rows arrive.
            if (!whole_ && mysql_errno(m_) != 0) failConnection(conn_, mysql_errno(m_), mysql_error(m_));
            return false;
        }
        const unsigned long *len = mysql_fetch_lengths(res_);
        // r[c] is null for SQL NULL; lengths come from mysql_fetch_lengths because a value may
        // hold zero bytes.
        for (unsigned c = 0; c < n_; ++c) set(view, c, r[c], r[c] ? len[c] : 0, r[c] == nullptr);
        return true;
    }

private:
    TConnection &conn_;
    MYSQL *m_;
    MYSQL_RES *res_;
    bool whole_;
};

// ---- a prepared statement's rows ----------------------------------------------

class StatementReader : public RowReader {
public:
    StatementReader(MYSQL_STMT *s, MYSQL_RES *meta, bool whole, std::function<void()> fail)
        : s_(s), meta_(meta), whole_(whole), fail_(std::move(fail)) {
        // Storing the whole result fills max_length for each column, which the buffer sizes below
        // use; failed() throws, so nothing after it runs.
        if (whole && mysql_stmt_store_result(s) != 0) failed();
        describe(mysql_fetch_fields(meta), mysql_num_fields(meta));
        // Every column arrives as text into buffers sized by the longest value
        // when the whole result is known, else by a guess; a longer value is
        // read in place.
        out_.resize(n_);
        buf_.resize(n_);
        len_.resize(n_);
        isNull_.resize(n_);
        error_.resize(n_);
        for (unsigned c = 0; c < n_; ++c) {
            const unsigned long size =
                whole ? std::max<unsigned long>(fields_[c].max_length, 64) : std::min<unsigned long>(fields_[c].length, 256);
            buf_[c].resize(qsizetype(size + 1));
            MYSQL_BIND &b = out_[c];
            std::memset(&b, 0, sizeof b);
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = buf_[c].data();
            b.buffer_length = (unsigned long)buf_[c].size();
            b.length = &len_[c];
            b.is_null = &isNull_[c];
            b.error = &error_[c];
        }
        if (mysql_stmt_bind_result(s, out_.data())) failed();
    }
    ~StatementReader() override {
        if (meta_) mysql_free_result(meta_);
        if (!s_) return;
        if (!whole_ && !ended_) {
            // Rows not read are read and dropped: the connection is free again.
            for (int f = 0; f == 0 || f == MYSQL_DATA_TRUNCATED;) f = mysql_stmt_fetch(s_);
        }
        mysql_stmt_free_result(s_);
    }
    qint64 known() const override { return whole_ ? qint64(mysql_stmt_num_rows(s_)) : 0; }
    bool next(RowView &view) override {
        const int f = mysql_stmt_fetch(s_);
        if (f == MYSQL_NO_DATA) {
            ended_ = true;
            return false;
        }
        // 1 is the driver's error result; failed() throws, so the loop below runs only for a real
        // row.
        if (f == 1) failed();
        // Clearing drops the previous row's long values, which is why a view is valid only until
        // the next call.
        whole_values_.clear();
        for (unsigned c = 0; c < n_; ++c) {
            // Only columns the driver flagged in error_ are fetched again; len_[c] holds their
            // full length, and the copy lives in whole_values_ until the next row.
            if (f == MYSQL_DATA_TRUNCATED && error_[c] && !isNull_[c]) {
                whole_values_.emplace_back(qsizetype(len_[c]), Qt::Uninitialized);
                MYSQL_BIND one;
                std::memset(&one, 0, sizeof one);
                unsigned long l = 0;
                one.buffer_type = MYSQL_TYPE_STRING;
                one.buffer = whole_values_.back().data();
                one.buffer_length = (unsigned long)whole_values_.back().size();
                one.length = &l;
                mysql_stmt_fetch_column(s_, &one, c, 0);
                set(view, c, whole_values_.back().constData(), l, false);
            } else {
                set(view, c, buf_[c].constData(), len_[c], isNull_[c]);
            }
        }
        return true;
    }

private:
    // s_ and meta_ are cleared before fail_ runs, so the destructor frees nothing twice and never
    // fetches from a statement that fail_ has closed.
    [[noreturn]] void failed() {
        // The statement is closed by `fail_`: nothing of it is touched again.
        mysql_free_result(meta_);
        meta_ = nullptr;
        s_ = nullptr;
        fail_();
        throw DbError(QStringLiteral("Statement failed"));
    }

    MYSQL_STMT *s_;
    MYSQL_RES *meta_;
    bool whole_;
    bool ended_ = false;
    std::function<void()> fail_;
    std::vector<MYSQL_BIND> out_;
    std::vector<QByteArray> buf_;
    std::vector<unsigned long> len_;
    std::vector<my_bool> isNull_, error_;
    std::vector<QByteArray> whole_values_;  // values longer than their buffer, this row
};

}  // namespace

std::unique_ptr<RowReader> textRows(TConnection &c, MYSQL *m, bool whole) {
    // With whole, every row is copied into the client now; otherwise the rows stay on the
    // connection until mysql_fetch_row reads them.
    MYSQL_RES *res = whole ? mysql_store_result(m) : mysql_use_result(m);
    if (!res) {
        // A null result with a field count of 0 means the statement gives no rows (for example an
        // update), which is not an error.
        if (mysql_field_count(m) != 0) failConnection(c, mysql_errno(m), mysql_error(m));
        return nullptr;
    }
    return std::make_unique<TextReader>(c, m, res, whole);
}

std::unique_ptr<RowReader> statementRows(MYSQL_STMT *s, bool whole, std::function<void()> fail) {
    MYSQL_RES *meta = mysql_stmt_result_metadata(s);
    // Without result metadata the prepared statement produces no result set.
    if (!meta) return nullptr;
    return std::make_unique<StatementReader>(s, meta, whole, std::move(fail));
}
