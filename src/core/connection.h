#pragma once
#include <QString>
#include <atomic>

#include "core/settings.h"

struct st_mysql;  // the driver's connection handle (MYSQL)
class RowStream;

// The one database connection of a workstation (`ZConnection1`), on MariaDB
// Connector/C. The profile is applied from the settings file; connecting with
// wrong values throws DbError.
//
// Each (re)connect sets the session up: utf8mb4 travels in the handshake;
// READ COMMITTED, then the strict sql_mode (over-long or invalid input is an
// error, never silently cut) with the fixed clock follow.
//
// TLS: with `ssl_ca` set, the server's certificate and its host name are
// verified; `ssl_cert`/`ssl_key` add a client certificate. A server that is
// not on this machine is only reached over TLS with its certificate verified
// (against `ssl_ca`, else the system's authorities) unless the settings say
// `ssl=off`.
class TConnection {
public:
    explicit TConnection(const QString &connectionName);
    ~TConnection();
    TConnection(const TConnection &) = delete;
    TConnection &operator=(const TConnection &) = delete;

    void applyProfile(const ConnectionProfile &profile);
    const ConnectionProfile &profile() const { return profile_; }

    void connect();
    void disconnect();
    // Closes and opens again with the same profile.
    void reconnect();
    bool connected() const { return mysql_ != nullptr; }

    st_mysql *handle() const { return mysql_; }
    const QString &name() const { return name_; }

    // Re-applies per-session settings (READ COMMITTED, strict mode, the fixed clock).
    void applySession();

    // A statement without rows and without values, as text (transaction
    // control, session settings). Throws DbError; never run again by itself.
    void command(const QString &sql);

    // Before a statement is sent: when the server has closed an idle
    // connection (restart, time-out, kill), opens a new one, so that nothing
    // that writes is ever sent into a dead connection. Inside a transaction
    // the transaction is gone with the connection: that is an error.
    void ensureAlive();
    // The driver reported a lost connection: the handle is closed; the next
    // ensureAlive() opens a new one.
    void lost();

    // Set while a Transaction is open. A statement whose connection dropped is
    // then not run again on a new connection: the server has undone the
    // transaction's earlier statements, so the error must reach the caller.
    bool inTransaction() const { return transaction_; }
    void setInTransaction(bool on) {
        transaction_ = on;
        if (!on) lostInTransaction_ = false;
    }

    // A statement's rows still arriving (RowStream) hold the connection until
    // their last row; settle() reads them (into the stream) so that the
    // connection is free for the next statement. Every statement settles first.
    void hold(RowStream *s) { streaming_ = s; }
    void release(RowStream *s) {
        if (streaming_ == s) streaming_ = nullptr;
    }
    void settle();

    // Counts the connects; statements prepared on an earlier one are stale.
    quint64 generation() const { return generation_; }

    // Requests sent to the server that wait for its answer (statements,
    // prepares, executions, session set-up): the round trips of the
    // statement layer, for benchmarks and tests.
    quint64 roundTrips() const { return roundTrips_; }
    void countRoundTrip() { ++roundTrips_; }

    // Whether the current connection is encrypted (the cipher, or empty).
    QString tlsCipher() const;

    // True when `host` is this machine (a socket, localhost, 127.0.0.1, ::1).
    static bool isLocalHost(const ConnectionProfile &p);

private:
    void applyClock();
    QString name_;
    ConnectionProfile profile_;
    st_mysql *mysql_ = nullptr;
    int clockSubscription_ = 0;
    bool transaction_ = false;
    bool lostInTransaction_ = false;
    bool wanted_ = false;  // connected by the program and not closed by it since
    quint64 generation_ = 0;
    RowStream *streaming_ = nullptr;
    void abandonStream();
    std::atomic<quint64> roundTrips_{0};
};
