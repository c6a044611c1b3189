#pragma once
#include <QString>

// A database account with the program's rights (db/app-privileges) on the
// test database, for tests of what that account can do; removed and made
// again by each call. Returns the password.
QString makeAppAccount(const QString &user);

// A settings file for the test database in `folder`: [database] as the
// fixture connects, plus `extra` lines appended as they stand. Returns its path.
QString writeTestSettings(const QString &folder, const QString &extra = QString());
