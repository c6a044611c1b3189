#pragma once
#include <QSqlDatabase>
#include <QString>

#include "core/settings.h"

// The one database connection of a workstation (`ZConnection1`). The profile is
// applied from the settings file; connecting with wrong values throws DbError.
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
    bool connected() const;

    QSqlDatabase database() const;
    const QString &name() const { return name_; }

    // Re-applies per-session settings (the fixed clock) after each (re)connect.
    void applySession();

    // Set while a Transaction is open. A statement whose connection dropped is
    // then not run again on a new connection: the server has undone the
    // transaction's earlier statements, so the error must reach the caller.
    bool inTransaction() const { return transaction_; }

    // Counts the connects; statements prepared on an earlier one are stale.
    quint64 generation() const { return generation_; }
    void setInTransaction(bool on) { transaction_ = on; }

private:
    QString name_;
    ConnectionProfile profile_;
    int clockSubscription_ = 0;
    bool transaction_ = false;
    quint64 generation_ = 0;
};
