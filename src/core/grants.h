#pragma once
#include <QString>
#include <QStringList>

// The program's database account and its rights: the lists of
// db/app-privileges, used by scripts/run and by `tirona --init-database`:
// rows of the permanent tables on the program's database, and the scratch
// tables' rights (create and drop included) on its scratch schema.
namespace Grants {

enum class On { Tables, Scratch };

// The rights of one list, as db/app-privileges names them; throws DbError
// when the file cannot be read or a list is missing.
QStringList privileges(On on = On::Tables);

// The tables of the program's database on which the account also holds
// TRIGGER (the counting triggers run as the account), as db/app-privileges
// lists them under [triggers].
QStringList triggerTables();

// Account, host and database names are written into account statements,
// which take no parameters: only plain names pass. Throws DbError naming the
// value otherwise.
void checkName(const QString &what, const QString &value, bool hostPattern = false);

// A database name: plain (as above), and short enough that its scratch
// schema's name is one the server takes.
void checkDatabaseName(const QString &database);

// A database name as a grant names it: `_` and `%` are wildcards there and
// are escaped, so that the grant covers this one database and no other whose
// name matches it as a pattern.
QString grantPattern(const QString &database);

// The statements that give `user`@`host` exactly the listed rights on
// `database`, on its scratch schema and on the tables of [triggers] (which
// must exist): its earlier rights on those are revoked first; its rights
// elsewhere stay as they are.
QStringList statements(const QString &database, const QString &user, const QString &host);

}  // namespace Grants
