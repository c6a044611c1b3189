#pragma once
// How the demo generator writes: multi-row inserts and the state every
// subsystem's writer shares (the connection, a statement, the photo, the
// seed and the day). Each demo_<subsystem>.cpp writes its own tables with it.
#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include "core/query.h"

class TConnection;

namespace Demo {

// Multi-row inserts of `columns`, at most `rowsPerBatch` rows (fewer when the
// rows carry large photos) per statement, one prepared statement per size.
class BatchInsert {
  public:
    BatchInsert(TConnection &c, QString table, QStringList columns, int rowsPerBatch);

    void add(QVariantList row);
    void flush();
    qint64 written() const { return written_; }

  private:
    TQuery q_;
    QString table_;
    QStringList columns_;
    int max_;
    QVector<QVariantList> rows_;
    int preparedRows_ = 0;
    qint64 written_ = 0;
};

struct Writer {
    TConnection &conn;
    TQuery &q;
    QString user = QStringLiteral("demo");
    QByteArray photo;  // the default photo every person carries
    int perBatch = 1;  // rows per statement of the tables with photos
    quint64 seed = 1;
    QDate day;

    // The first column of the first row of `sql`, as text.
    QString text(const QString &sql);
    // The sequence after the highest `urut_<column>` stored in `table`, at least `first`.
    qint64 after(const QString &table, const QString &column, qint64 first);
};

}  // namespace Demo
