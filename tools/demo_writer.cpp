/*
 * Buffers rows and writes them as multi-row inserts with named parameters. It also gives the demo
 * writers two lookups through the shared statement: one text value, and the next free sequence of
 * a table.
 */
#include "demo_writer.h"

#include <algorithm>

namespace Demo {

BatchInsert::BatchInsert(TConnection &c, QString table, QStringList columns, int rowsPerBatch)
    : q_(c, "QBatch"), table_(std::move(table)), columns_(std::move(columns)), max_(rowsPerBatch) {}

void BatchInsert::add(QVariantList row) {
    Q_ASSERT(row.size() == columns_.size());
    // The program writes empty text, never NULL, for an empty field.
    for (QVariant &v : row)
        if (v.typeId() == QMetaType::QString && v.toString().isNull()) v = QString(QLatin1String(""));
    rows_.push_back(std::move(row));
    // A full buffer is written at once, so callers only need to flush the remainder.
    if (int(rows_.size()) >= max_) flush();
}

void BatchInsert::flush() {
    if (rows_.isEmpty()) return;
    const int n = int(rows_.size());
    // With 500 rows per batch and 1200 rows, the first two batches share one text and the last 200
    // rows need a new one.
    if (preparedRows_ != n) {
        // The same text for every full batch, so it is prepared once.
        QStringList all;
        for (int r = 0; r < n; ++r) {
            QStringList one;
            // Placeholder :v<row>_<col>, bound below under the same name without the colon.
            for (int c = 0; c < columns_.size(); ++c) one << QStringLiteral(":v%1_%2").arg(r).arg(c);
            all << "(" + one.join(',') + ")";
        }
        q_.clear();
        q_.add("insert into " + table_ + "(" + columns_.join(',') + ")values" + all.join(','));
        preparedRows_ = n;
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < columns_.size(); ++c)
            q_.param(QStringLiteral("v%1_%2").arg(r).arg(c)).setValue(rows_[r][c]);
    q_.execute();
    written_ += n;
    rows_.clear();
}

QString Writer::text(const QString &sql) {
    q.clear();
    q.add(sql);
    q.open();
    return q.field(0).asString();
}

qint64 Writer::after(const QString &table, const QString &column, qint64 first) {
    // A stored maximum of 10041 gives 10042; text that does not parse as a number becomes 0, so
    // the result is then `first` whenever first is at least 1.
    return std::max<qint64>(first, text("select max(urut_" + column + ") from " + table).toLongLong() + 1);
}

}  // namespace Demo
