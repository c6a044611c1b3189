#pragma once
#include <QString>

#include "core/settings.h"

// `tirona --init-database`: prepares a congregation's own server. With an
// administrator account of the server (its password typed once, never
// stored) it creates the database with the schema and the reference rows, the
// program's account with only the rights of db/app-privileges, and writes a
// new settings file of mode 0600 for that account.
//  - A database that already holds this version's schema is left as it is
//    (the account and the settings file are still made).
//  - A database with an older schema, or other tables, is reported and left
//    untouched; nothing else is done (exit status 3).
//  - An existing settings file is never overwritten (exit status 2).
//  - An existing account keeps its password and its rights on other
//    databases; its rights on this database are set anew. Without a new
//    password no settings file can be written (`resetPassword` gives one; every
//    workstation then needs the new file; `joinDatabaseMode` writes a file for
//    the password the account has).
struct InitOptions {
    ConnectionProfile server;  // host/port or socket, TLS files; user = the administrator
    QString database = QStringLiteral("tirona");
    QString appUser = QStringLiteral("tirona");
    QString appHost;        // empty: "localhost" for a local server, else "%"
    QString settingsFile;   // empty: the user's settings file
    bool requireTls = false;
    bool resetPassword = false;
};
int initDatabaseMode(InitOptions options, const QString &adminPassword);

// `tirona --join`: a settings file for another workstation of an existing
// database, with the program's account and its password (typed). Connects
// with them first; touches neither the account nor the database.
int joinDatabaseMode(InitOptions options, const QString &appPassword);

// A password typed at the terminal without echo (one line of standard input
// when that is no terminal). The prompt goes to standard error.
QString readSecret(const QString &prompt);
