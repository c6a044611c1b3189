#pragma once
#include <QString>

#include "core/settings.h"

// `tirona --upgrade-database`: brings a congregation's existing database, as
// the earlier program left it, to this version's schema in place, with every
// row and every printed number kept.
//
// The target is db/schema.sql itself: it is loaded into a temporary database
// on the same server and compared table by table, column by column and key by
// key, so that whatever the schema gains later is added by the same run.
//  - --check changes nothing and prints the plan and every conflict.
//  - Otherwise: refuses while a session is live; backs the database up with
//    the program's own backup; converts every text column to utf8mb4 from the
//    character set it was stored in; adds columns, primary keys, unique and
//    other keys, new tables; clears the shared scratch tables and drops the
//    per-workstation ones left behind; counts the register into the kept
//    counts and makes their triggers, run as the program's account;
//    registers this version.
//  - Numbers stored twice stay: a unique key that existing rows break gets a
//    duplicate marker (`duplikat`, the row's id on every later copy, 0 on the
//    first and on every new row), so new numbers stay distinct and above the
//    highest while no printed number changes.
//  - Every step looks at the database as it is, so a run cut off anywhere is
//    completed by the next, and a run on an upgraded database changes nothing.
struct UpgradeOptions {
    ConnectionProfile server;  // host/port or socket, TLS files; user = the administrator
    QString database = QStringLiteral("tirona");
    bool check = false;
    bool clearActiveFlags = false;
    QString backupFolder = QStringLiteral(".");
};

// Exit status: 0 done (or nothing to do), 1 failure, 2 bad options,
// 4 refused because sessions are live.
int upgradeDatabaseMode(const UpgradeOptions &options, const QString &adminPassword);

// The name of the duplicate marker column.
inline constexpr const char *kDuplicateMarker = "duplikat";
