#pragma once
#include <QString>

class TQuery;

// The `user` row of a login name. The server compares names without regard
// to case; the row is the one whose name is exactly the name given.
namespace UserRow {

// On `q`: "select * from user" / "where username=:un"; open. True when the
// exact name is among the rows, which is then `q`'s current row.
bool find(TQuery &q, const QString &username);

}  // namespace UserRow
