#include "core/userrow.h"

#include "core/query.h"

namespace UserRow {

bool find(TQuery &q, const QString &username) {
    q.clear();
    q.add(QStringLiteral("select * from user"));
    q.add(QStringLiteral("where username=:un"));
    q.param(QStringLiteral("un")).setText(username);
    q.open();
    for (q.first(); !q.eof(); q.next())
        if (q.field(QStringLiteral("username")).asString() == username) return true;
    return false;
}

}  // namespace UserRow
