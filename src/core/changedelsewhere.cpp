/*
 * Reads one row's versi_baris, the value a save checks to see whether another workstation changed
 * the row.
 */
#include "core/changedelsewhere.h"

#include "core/query.h"

namespace ChangedElsewhere {

qint64 version(TQuery &q, const QString &table, const QString &key, const QString &value) {
    q.clear();
    // Table and key column are put into the SQL text; only the key value is bound as a parameter.
    q.add(QStringLiteral("select versi_baris from %1 where %2=:k").arg(table, key));
    q.param(QStringLiteral("k")).setText(value);
    q.open();
    return q.isEmpty() ? -1 : q.field(QStringLiteral("versi_baris")).asInteger();
}

}  // namespace ChangedElsewhere
