/*
 * Implements two command-line modes that produce a workstation's settings file. initDatabaseMode
 * connects as an administrator and creates or checks the database and its scratch schema. It loads
 * the schema when the database has no tables and sets up the program's account with its rights and
 * counting triggers. It writes the settings file only when it knows the account's password.
 * joinDatabaseMode only tests an existing account's password against the database before writing
 * the file. Both refuse to overwrite an existing settings file and return 0 on success, 2 for
 * refused options, 3 for a database they cannot use and 1 on a database error.
 */
#include "app/initdatabase.h"
#include "app/console.h"

#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

#include "app/keptcounts.h"
#include "app/modes.h"
#include "core/connection.h"
#include "core/dberror.h"
#include "core/grants.h"
#include "core/query.h"
#include "core/scratch.h"
#include "core/sqlscript.h"
#include "session/accounts.h"
#include "session/login.h"

namespace {

using Console::complain;
using Console::say;

// Runs a single-value query and returns the first column of its first row as an integer, after
// binding each map entry to the parameter of that name. It is used for select count(*) checks, so
// the result is the count.
int count(TQuery &q, const QString &sql, const QVariantMap &params) {
    q.clear();
    q.add(sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.param(it.key()).setValue(it.value());
    q.open();
    q.first();
    return q.field(0).asInteger();
}

// A value in the settings file: quoted, so that ; and , stay in it.
QString iniValue(const QString &v) {
    // Backslashes are doubled before quotes are escaped, so the backslash added in front of a
    // quote is not doubled again: a"b\c becomes "a\"b\\c".
    QString out = v;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// The settings file, readable by this account only from the start.
void writeSettingsFile(const QString &path, const ConnectionProfile &p, const QString &writer) {
    // Missing parent folders are created so that a path in a new folder can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and puts it at path only on commit, so a failed write
    // leaves no partial settings file.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw DbError(QStringLiteral("Cannot write ") + path);
    // The owner-only mode is set before the password is written, and it is set again on the final
    // path after the commit.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString ini = QStringLiteral("; TIRONA connection settings, written by %1.\n[database]\n").arg(writer);
    ini += QStringLiteral("host=%1\nport=%2\n").arg(p.host).arg(p.port);
    if (!p.socket.isEmpty()) ini += QStringLiteral("socket=%1\n").arg(p.socket);
    // Only the password goes through iniValue; the other values are written unquoted.
    ini += QStringLiteral("user=%1\npassword=%2\nname=%3\n").arg(p.user, iniValue(p.password), p.database);
    if (!p.sslCa.isEmpty()) ini += QStringLiteral("ssl_ca=%1\n").arg(p.sslCa);
    if (!p.sslCert.isEmpty()) ini += QStringLiteral("ssl_cert=%1\n").arg(p.sslCert);
    if (!p.sslKey.isEmpty()) ini += QStringLiteral("ssl_key=%1\n").arg(p.sslKey);
    ini += QStringLiteral("[links]\nwebsite=\nwarga_jemaat=\nmpuk=\n");
    f.write(ini.toUtf8());
    if (!f.commit()) throw DbError(QStringLiteral("Cannot write ") + path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A server that honours DATA DIRECTORY lets an account that may create a
// table place its files in any folder the server may write.
void warnOfDataDirectory(TQuery &q) {
    q.clear();
    q.add(QStringLiteral("select @@have_symlink"));
    q.open();
    q.first();
    // Any value other than YES returns without printing a note.
    if (q.field(0).asString() != QLatin1String("YES")) return;
    say() << "Note: this server honours DATA DIRECTORY in CREATE TABLE, so the account could place its scratch "
          << "tables' files in any folder the server may write. Add symbolic-links=0 to the [mysqld] section of "
          << "the server's configuration and restart it to have that option ignored." << Qt::endl;
}

// The triggers that keep the register's counts run as the program's account
// (made anew, with the counts counted again, where they are not so yet). A
// server that does not let the administrator name another account as their
// definer leaves them running as the administrator, which is said.
void keepCounts(TQuery &q, const QString &database, const KeptCounts::Account &program) {
    // Nothing is done when KeptCounts::differing finds no trigger to change, so a rerun leaves
    // correct triggers alone.
    if (KeptCounts::differing(q, database, program).isEmpty()) return;
    try {
        KeptCounts::install(q, database, program);
        say() << "The register's counts are kept by triggers running as " << program.quoted() << "." << Qt::endl;
    } catch (const DbError &e) {
        // Only error 1227 leads to the fallback; any other error goes up to the caller's catch,
        // which ends the mode with 1.
        if (e.code() != 1227) throw;  // SUPER or SET USER needed to name another definer
        const KeptCounts::Account admin = KeptCounts::currentAccount(q);
        // The fallback installs the triggers with the connected administrator as their definer.
        KeptCounts::install(q, database, admin);
        say() << "Note: this server does not let " << admin.quoted() << " create triggers that run as "
              << program.quoted() << ", so the register's counting triggers run as " << admin.quoted()
              << ": while that account is missing, every change of a household or member fails. Run this again "
              << "as an administrator holding SET USER (or SUPER) to have them run as the program's account."
              << Qt::endl;
    }
}

}  // namespace

// Reads a password from standard input. Piped input is read as one line with no prompt. At a
// terminal, the prompt goes to stderr and echo is switched off for the read, then the saved
// terminal state is restored; TCSAFLUSH discards input typed but not yet read at each switch. The
// final newline on stderr replaces the line break that the unechoed Enter would have shown.
QString readSecret(const QString &prompt) {
    if (!isatty(STDIN_FILENO)) return readStdinLine();
    complain() << prompt << Qt::flush;
    termios old{};
    tcgetattr(STDIN_FILENO, &old);
    termios quiet = old;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    const QString s = readStdinLine();
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    complain() << Qt::endl;
    return s;
}

int initDatabaseMode(InitOptions o, const QString &adminPassword) {
    const QString version = QString::fromLatin1(TFLogin::kVersion);
    const bool local = !o.server.socket.isEmpty() || o.server.host == QLatin1String("localhost") ||
                       o.server.host == QLatin1String("127.0.0.1") || o.server.host == QLatin1String("::1");
    if (o.appHost.isEmpty()) o.appHost = local ? QStringLiteral("localhost") : QStringLiteral("%");
    if (o.settingsFile.isEmpty()) o.settingsFile = Settings::userPath();
    // The path is made absolute so that the messages and the written file name the same path,
    // whatever the working directory.
    o.settingsFile = QFileInfo(o.settingsFile).absoluteFilePath();
    try {
        Grants::statements(o.database, o.appUser, o.appHost);  // checks the names and reads both lists of rights
    } catch (const DbError &e) {
        complain() << "tirona: " << e.message() << Qt::endl;
        return 2;
    }
    // An existing settings file stops the mode before any connection is made, so nothing on the
    // server changes.
    if (QFileInfo::exists(o.settingsFile)) {
        complain() << "tirona: the settings file " << o.settingsFile
                   << " exists already and is left as it is; name a new one with --config FILE" << Qt::endl;
        return 2;
    }

    try {
        ConnectionProfile admin = o.server;
        admin.password = adminPassword;
        // The administrator connects with no database chosen, because the database may not exist
        // yet.
        admin.database.clear();
        TConnection c(QStringLiteral("init-database"));
        c.applyProfile(admin);
        c.connect();
        TQuery q(c, "QInit");

        const bool exists = count(q, QStringLiteral("select count(*) from information_schema.schemata where schema_name=:d"),
                                  {{QStringLiteral("d"), o.database}}) > 0;
        const int tables = exists ? count(q, QStringLiteral("select count(*) from information_schema.tables where table_schema=:d"),
                                          {{QStringLiteral("d"), o.database}})
                                  : 0;
        // The schema is loaded only into a database with no tables, such as a new database or an
        // existing empty one. A database that has tables is accepted only if its versi table lists
        // this program's version, and it is then left as it is.
        bool load = tables == 0;
        if (tables > 0) {
            const bool hasVersions =
                count(q, QStringLiteral("select count(*) from information_schema.tables where table_schema=:d and table_name='versi'"),
                      {{QStringLiteral("d"), o.database}}) > 0;
            QStringList versions;
            if (hasVersions) {
                q.clear();
                q.add(QStringLiteral("select versi from `%1`.versi order by versi").arg(o.database));
                q.open();
                for (q.first(); !q.eof(); q.next()) versions << q.field(QStringLiteral("versi")).asString();
            }
            // A versi table with no rows is reported as versions none, and a database without
            // versi is reported as foreign. In both cases the return of 3 comes before any create
            // statement.
            if (!versions.contains(version)) {
                complain() << "tirona: the database \"" << o.database << "\" holds "
                           << (hasVersions ? QStringLiteral("an older schema (versions %1)")
                                                 .arg(versions.isEmpty() ? QStringLiteral("none") : versions.join(QStringLiteral(", ")))
                                           : QStringLiteral("tables that are not this program's schema"))
                           << "; TIRONA " << version << " needs its own schema. Nothing was changed: upgrade the "
                           << "database first with tirona --upgrade-database (try --check first), or name another "
                           << "with --database." << Qt::endl;
                return 3;
            }
            say() << "Database \"" << o.database << "\" already holds the schema of TIRONA " << version
                  << "; left as it is." << Qt::endl;
        }
        if (!exists) {
            q.clear();
            q.add(QStringLiteral("create database `%1` character set utf8mb4 collate utf8mb4_unicode_ci").arg(o.database));
            q.execute();
        }
        // The schema of the workstations' scratch tables, beside it.
        q.clear();
        // The scratch schema is created with if not exists, so it is added to a database set up
        // without one, and a rerun changes nothing.
        q.add(QStringLiteral("create database if not exists `%1` character set utf8mb4 collate utf8mb4_unicode_ci")
                  .arg(Scratch::schemaOf(o.database)));
        q.execute();
        if (load) {
            // The schema's statements name no database: load them on a connection to it.
            ConnectionProfile inside = admin;
            inside.database = o.database;
            TConnection d(QStringLiteral("init-database-schema"));
            d.applyProfile(inside);
            d.connect();
            TQuery s(d, "QInitSchema");
            // schema.sql runs before reference.sql, whose rows need the tables that schema.sql
            // creates.
            SqlScript::run(s, SqlScript::dbFolder() + QStringLiteral("/schema.sql"));
            SqlScript::run(s, SqlScript::dbFolder() + QStringLiteral("/reference.sql"));
            say() << "Database \"" << o.database << "\" created with the schema and the reference rows." << Qt::endl;
        }

        // The program's account. An existing one keeps its password (the
        // workstations that use it go on working) and its rights elsewhere;
        // a new password only when asked for.
        const QString account = QStringLiteral("'%1'@'%2'").arg(o.appUser, o.appHost);
        const bool accountExists =
            count(q, QStringLiteral("select count(*) from mysql.user where user=:u and host=:h"),
                  {{QStringLiteral("u"), o.appUser}, {QStringLiteral("h"), o.appHost}}) > 0;
        const bool newPassword = !accountExists || o.resetPassword;
        // A 24-character password is generated only when the account is new or --reset-password is
        // given; otherwise the password stays empty and is never written.
        const QString password = newPassword ? Accounts::generatePassword(24) : QString();
        QStringList statements;
        if (!accountExists) statements << QStringLiteral("create user %1 identified by '%2'").arg(account, password);
        else if (o.resetPassword) statements << QStringLiteral("alter user %1 identified by '%2'").arg(account, password);
        // require ssl is applied to new and existing accounts alike whenever TLS is asked for.
        if (o.requireTls) statements << QStringLiteral("alter user %1 require ssl").arg(account);
        // A grant made before names were escaped covered every database the
        // name matched as a pattern: it goes.
        if (Grants::grantPattern(o.database) != o.database &&
            count(q, QStringLiteral("select count(*) from mysql.db where user=:u and host=:h and db=:d"),
                  {{QStringLiteral("u"), o.appUser}, {QStringLiteral("h"), o.appHost}, {QStringLiteral("d"), o.database}}) > 0)
            statements << QStringLiteral("revoke all privileges on `%1`.* from %2").arg(o.database, account);
        statements << Grants::statements(o.database, o.appUser, o.appHost);
        // The statements run in order, so the account exists before it is granted anything. A
        // failure stops at that statement, and the statements already run are not undone here.
        for (const QString &sql : statements) {
            q.clear();
            q.add(sql);
            q.execute();
        }
        say() << "Account " << account << " may read and change the rows of \"" << o.database
              << "\" (no table created, altered or dropped there; triggers only on "
              << Grants::triggerTables().join(QStringLiteral(" and ")) << ", whose counting triggers run as it) and "
              << "create and drop its scratch tables in \"" << Scratch::schemaOf(o.database) << "\", nothing more."
              << Qt::endl;
        // The counting triggers are handled after the account exists, because they are meant to
        // run as it.
        keepCounts(q, o.database, {o.appUser, o.appHost});
        warnOfDataDirectory(q);
        // Without a new password, the account's password is unknown here, so no settings file can
        // be written.
        if (!newPassword) {
            say() << "The account existed already and keeps its password: the workstations that use it go on "
                  << "working. No settings file was written. For another workstation copy the settings file of "
                  << "one that works, or write one with: tirona --join --config FILE --database " << o.database
                  << " --app-user " << o.appUser << " (asks for the account's password). --reset-password gives "
                  << "the account a new password instead; every workstation then needs the new settings file."
                  << Qt::endl;
            return 0;
        }
        if (accountExists)
            say() << "The account " << account << " has a new password: every workstation needs the new settings file."
                  << Qt::endl;
        // The settings keep the connection details and TLS paths from o.server and replace only
        // the user, password and database.
        ConnectionProfile app = o.server;
        app.user = o.appUser;
        app.password = password;
        app.database = o.database;
        writeSettingsFile(o.settingsFile, app, QStringLiteral("tirona --init-database"));
        say() << "Settings written to " << o.settingsFile << " (mode 0600). Add the first administrator with: "
              << "tirona --config " << o.settingsFile << " --create-admin NAME" << Qt::endl;
        return 0;
    } catch (const DbError &e) {
        complain() << "tirona: " << e.message() << Qt::endl;
    }
    return 1;
}

// Writes a settings file for an existing account without changing the server. Connecting with the
// given password checks it, so a wrong password ends in the catch with 1 before any file exists.
int joinDatabaseMode(InitOptions o, const QString &appPassword) {
    if (o.settingsFile.isEmpty()) o.settingsFile = Settings::userPath();
    o.settingsFile = QFileInfo(o.settingsFile).absoluteFilePath();
    if (QFileInfo::exists(o.settingsFile)) {
        complain() << "tirona: the settings file " << o.settingsFile
                   << " exists already and is left as it is; name a new one with --config FILE" << Qt::endl;
        return 2;
    }
    try {
        // The account's own password, tried before anything is written; the
        // account and the database are not changed.
        ConnectionProfile app = o.server;
        app.user = o.appUser;
        app.password = appPassword;
        app.database = o.database;
        TConnection c(QStringLiteral("join"));
        c.applyProfile(app);
        c.connect();
        TQuery q(c, "QJoin");
        const QString version = QString::fromLatin1(TFLogin::kVersion);
        // Returns 3 when versi does not list this program's version. The query runs as the account
        // itself, so an account that cannot read versi ends with 1 instead.
        if (count(q, QStringLiteral("select count(*) from versi where versi=:v"), {{QStringLiteral("v"), version}}) == 0) {
            complain() << "tirona: the database \"" << o.database << "\" does not admit TIRONA " << version
                       << "; no settings file was written." << Qt::endl;
            return 3;
        }
        // The scratch schema, where the account creates the workstation's
        // scratch tables at login: the account sees it only with rights on it.
        if (count(q, QStringLiteral("select count(*) from information_schema.schemata where schema_name=:s"),
                  {{QStringLiteral("s"), Scratch::schemaOf(o.database)}}) == 0) {
            complain() << "tirona: the account " << o.appUser << " has no scratch schema \"" << Scratch::schemaOf(o.database)
                       << "\" to use, so no login could make its scratch tables; no settings file was written. Set the "
                       << "database up with tirona --upgrade-database (an earlier set-up) or tirona --init-database." << Qt::endl;
            return 3;
        }
        // This is reached only after both checks pass, and the file holds the password that just
        // connected.
        writeSettingsFile(o.settingsFile, app, QStringLiteral("tirona --join"));
        say() << "Settings for the database \"" << o.database << "\" as " << o.appUser << " written to "
              << o.settingsFile << " (mode 0600); the account was not changed." << Qt::endl;
        return 0;
    } catch (const DbError &e) {
        complain() << "tirona: " << e.message() << Qt::endl;
    }
    return 1;
}
