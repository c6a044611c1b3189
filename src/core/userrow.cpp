/*
 * Reads a user row by exact login name, optionally with extra columns fetched in the same query.
 */
#include "core/userrow.h"

#include "core/query.h"

namespace UserRow {

bool find(TQuery &q, const QString &username) { return find(q, username, QString(), {}); }

bool find(TQuery &q, const QString &username, const QString &columns, const std::function<void(TQuery &)> &bind) {
    q.clear();
    if (columns.isEmpty()) {
        q.add(QStringLiteral("select * from user"));
        q.add(QStringLiteral("where username=:un"));
    } else {
        q.add(QStringLiteral("select u.*,") + columns);
        // Left-joining the one-row derived table keeps one row even when no user matches.
        q.add(QStringLiteral("from (select 1 as one) one left join user u on u.username=:un"));
    }
    q.param(QStringLiteral("un")).setText(username);
    if (bind) bind(q);
    q.open();
    // The server matches names regardless of case, so the rows are scanned for a case-exact name,
    // and q is left on the match.
    for (q.first(); !q.eof(); q.next())
        if (const Field f = q.field(QStringLiteral("username")); !f.isNull() && f.asString() == username) return true;
    return false;
}

}  // namespace UserRow
