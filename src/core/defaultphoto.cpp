/*
 * Reads the single default-photo row on a statement the caller supplies, and builds SQL fragments
 * that compare against that photo or substitute it inside the statement that uses them. person()
 * and wedding() both go through open(), which replaces whatever the statement held.
 */
#include "core/defaultphoto.h"

#include "core/query.h"

namespace DefaultPhoto {

bool open(TQuery &q) {
    q.clear();
    q.add(QStringLiteral("select * from foto_default"));
    q.open();
    q.first();
    return !q.isEmpty();
}

// found is set from open() before the column is read; pass null to skip it.
static QByteArray column(TQuery &q, const QString &name, bool *found) {
    const bool there = open(q);
    if (found) *found = there;
    return q.field(name).asBytes();
}

QByteArray person(TQuery &q, bool *found) {
    return column(q, QStringLiteral("foto"), found);
}

QByteArray wedding(TQuery &q, bool *found) {
    return column(q, QStringLiteral("foto_nikah"), found);
}

// The first row, as every reader of the default photo takes it.
QString personSql(const QString &table) {
    return QStringLiteral("(select foto from %1 limit 1)").arg(table);
}

QString storedSql(const QString &param) {
    return QStringLiteral("nullif(:%1,%2)").arg(param, personSql());
}

QString shownSql(const QString &column) {
    return QStringLiteral("coalesce(%1,%2)").arg(column, personSql());
}

}  // namespace DefaultPhoto
