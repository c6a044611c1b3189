/*
 * Test helpers that set up outside state. makeAppAccount drops and recreates a localhost account
 * with a fresh 20-character password and the grants Grants::statements lists for the fixture's
 * database. writeTestSettings writes an owner-only settings file from the fixture's connection
 * profile.
 */
#include "support/dbaccount.h"

#include <QDir>
#include <QFile>

#include "core/grants.h"
#include "session/accounts.h"
#include "support/fixture.h"

QString makeAppAccount(const QString &user) {
    const QString password = Accounts::generatePassword(20);
    const QString account = QStringLiteral("'%1'@'localhost'").arg(user);
    // Dropping first lets a repeated call for the same user succeed, and it resets the password
    // and grants each time.
    Fixture::exec(QStringLiteral("drop user if exists %1").arg(account));
    Fixture::exec(QStringLiteral("create user %1 identified by '%2'").arg(account, password));
    for (const QString &s : Grants::statements(Fixture::databaseName(), user, QStringLiteral("localhost")))
        Fixture::exec(s);
    return password;
}

QString writeTestSettings(const QString &folder, const QString &extra) {
    const ConnectionProfile p = Fixture::profile();
    QString ini = QStringLiteral("[database]\nhost=%1\nport=%2\nuser=%3\npassword=\"%4\"\nname=%5\n")
                      .arg(p.host)
                      .arg(p.port)
                      .arg(p.user, p.password, p.database);
    if (!p.socket.isEmpty()) ini += QStringLiteral("socket=%1\n").arg(p.socket);
    // extra is appended after the [database] lines without a separator, so it must supply its own
    // newlines.
    ini += extra;
    const QString path = QDir(folder).filePath(QStringLiteral("koneksi_online.ini"));
    QFile f(path);
    // A failed open aborts the whole process through qFatal instead of returning a path.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    f.write(ini.toUtf8());
    // Permissions are narrowed after the write, leaving the file that holds the password readable
    // by its owner only.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}
