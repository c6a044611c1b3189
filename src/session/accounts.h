#pragma once
#include <QString>

class TDM;

// Setting up accounts from the command line (the program's --create-admin
// mode and the unattended tour); screens keep users through the user
// administration.
namespace Accounts {

// The category that holds the right "Semua Menu" (the lowest id when several
// do); empty when none does.
QString administratorCategory(TDM &dm);

// Adds an administrator: a user in that category, not active, with the
// password stored as a hash. Throws DbError when the name is taken or no
// category holds "Semua Menu".
void createAdministrator(TDM &dm, const QString &username, const QString &password);

// Removes a user row (the tour's temporary account).
void removeUser(TDM &dm, const QString &username);

// A random password of `length` letters and digits (no look-alikes).
QString generatePassword(int length = 14);

}  // namespace Accounts
