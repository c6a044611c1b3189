#pragma once
// The test fixture every test links.
//
// scripts/test starts one private MariaDB for the run and passes its socket in
// TIRONA_TEST_SOCKET and the account in TIRONA_TEST_USER (the user running the
// tests, admitted by socket authentication; default root). TIRONA_TEST_HOST /
// TIRONA_TEST_PORT / TIRONA_TEST_PASSWORD reach a server over TCP instead. Each test executable gets its own database "t_<test name>",
// created from db/schema.sql when the executable starts, so executables may
// run in parallel. Each test case calls Fixture::fresh() in its init(): every
// row deleted, reference rows reloaded, scratch tables dropped, the clock fixed
// (2026-12-16 10:00), the message recorder emptied, the session values set
// (user "tester", workstation registered anew), the recorded print previews
// (Report::previewed()) and shown workbooks (shownFiles()) emptied.
//
// Running one test by hand:
//   scripts/localdb start /dev/shm/mydb
//   export TIRONA_TEST_SOCKET=/dev/shm/mydb/mysqld.sock TIRONA_TEST_USER=$(id -un)
//   QT_QPA_PLATFORM=offscreen build/tests/test_core_query
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/dm.h"
#include "ui/recorder.h"
#include "ui/screen.h"

class Fixture {
public:
    // The connected data module of the test (created on first use).
    static TDM &dm();
    // A second data module on the same database, as another workstation
    // (registered with its own key).
    static std::unique_ptr<TDM> second(const QString &workstationKey = QStringLiteral("test-ws-2"));
    // The connection profile of the test database.
    static ConnectionProfile profile();
    static QString databaseName();

    // Fresh state for a test case (see above).
    static void fresh();
    static QDateTime defaultNow();

    // The message recorder installed for the whole run.
    static MsgRecorder &msgs();

    // Test-side SQL for arranging and checking data (parameters as :name).
    static void exec(const QString &sql, const QVariantMap &params = {});
    static QVariant scalar(const QString &sql, const QVariantMap &params = {});
    static QList<QVariantList> rows(const QString &sql, const QVariantMap &params = {});

    // Runs `work(dm, worker)` on `workers` threads at once, each with its own
    // data module on the test database, as separate workstations saving at the
    // same moment. Returns the texts of the database errors that ended a worker.
    // `profileOf(worker)`, when given, chooses each worker's server (the
    // nodes of a cluster).
    static QStringList concurrently(int workers, const std::function<void(TDM &, int)> &work,
                                    const std::function<ConnectionProfile(int)> &profileOf = {});

    // The values of a new member of household `nik` named `name`, every
    // field filled, as MemberStore::insert takes them.
    static QVariantMap memberValues(const QString &nik, const QString &name);

    // Users and rights. `category` is an id_kategori value.
    static void addUser(const QString &username, const QString &password, const QString &category,
                        const QString &active = QStringLiteral("T"));
    static void grant(const QString &category, const QString &menu);

    // Modal screens: instead of a modal loop, a screen shown modally runs the
    // action scripted for its objectName (then counts as closed). Unscripted
    // screens close at once. opened() lists the objectNames shown, in order.
    static void onModal(const QString &objectName, std::function<int(TScreen *)> action);
    static QStringList opened();

    // Workbooks a screen asked the desktop to show (Sheet::open), in order;
    // nothing is opened during tests. Emptied by fresh().
    static QStringList shownFiles();

    // A control by objectName below `root`; fails the test when missing. A
    // control of `root` itself comes before a namesake on a screen that root
    // owns (a search screen's "BitBtn2" is not its editor's), however deep a
    // scrolling area has put root's own controls.
    template <class T>
    static T *find(QObject *root, const QString &name) {
        const QList<T *> all = root->findChildren<T *>(name);
        for (T *w : all)
            if (ownerScreen(w) == root) return w;
        if (all.isEmpty()) missing(root, name);
        return all.first();
    }

private:
    static QObject *ownerScreen(QObject *control);
    [[noreturn]] static void missing(QObject *root, const QString &name);
};
