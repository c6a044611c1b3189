#pragma once
#include <QString>
#include <QStringList>

// The program's database account and its rights: one list (db/app-privileges)
// used by scripts/run and by `tirona --init-database`.
namespace Grants {

// The rights, as listed in db/app-privileges; throws DbError when the list
// cannot be read.
QStringList privileges();

// Account, host and database names are written into account statements,
// which take no parameters: only plain names pass. Throws DbError naming the
// value otherwise.
void checkName(const QString &what, const QString &value, bool hostPattern = false);

// A database name as a grant names it: `_` and `%` are wildcards there and
// are escaped, so that the grant covers this one database and no other whose
// name matches it as a pattern.
QString grantPattern(const QString &database);

// The statements that give `user`@`host` exactly the listed rights on
// `database`: its earlier rights on that database are revoked first; its
// rights elsewhere stay as they are.
QStringList statements(const QString &database, const QString &user, const QString &host);

}  // namespace Grants
