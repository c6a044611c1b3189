#pragma once
#include <QString>
#include <functional>

class TQuery;

// The `user` row of a login name. The server compares names without regard
// to case; the row is the one whose name is exactly the name given.
namespace UserRow {

// On `q`: "select * from user" / "where username=:un"; open. True when the
// exact name is among the rows, which is then `q`'s current row.
bool find(TQuery &q, const QString &username);

// The same read with further columns after the row's own (e.g. a scalar
// subquery, so that one round trip brings both): `columns` is the select
// list's tail, `bind` sets the parameters it names. The read always yields a
// row, also for a name that is not there (its own columns NULL then), so the
// further columns can be read on `q.first()` whatever the answer.
bool find(TQuery &q, const QString &username, const QString &columns, const std::function<void(TQuery &)> &bind);

}  // namespace UserRow
