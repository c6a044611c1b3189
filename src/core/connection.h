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

private:
    QString name_;
    ConnectionProfile profile_;
    int clockSubscription_ = 0;
};
