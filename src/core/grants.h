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

// The statements that give `user`@`host` exactly the listed rights on
// `database`: earlier rights on any object are revoked first.
QStringList statements(const QString &database, const QString &user, const QString &host);

}  // namespace Grants
