#pragma once
// Private MariaDB servers that a test starts for itself (a server with a test
// certificate, the nodes of a local cluster), each in a folder of its own
// under /dev/shm (or $TMPDIR), listening on its socket and, when a port is
// given, on 127.0.0.1. Stopped and removed with the object.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/settings.h"

class PrivateServer {
public:
    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer &) = delete;
    PrivateServer &operator=(const PrivateServer &) = delete;

    // Creates the data folder (a copy of `seedFrom`'s when given, which is
    // much quicker than installing one) and returns false with `error` set
    // when the system tables cannot be made.
    bool install(QString *error, const PrivateServer *seedFrom = nullptr);
    // Starts the server with `options` added and waits up to `seconds` until
    // root can log in on its socket; false with `error` (the log's tail) if not.
    bool start(int port, const QStringList &options, QString *error, int seconds = 60);
    void stop();
    bool running() const;

    QString dir() const { return dir_; }
    QString socket() const { return dir_ + QStringLiteral("/mysqld.sock"); }
    int port() const { return port_; }
    // root over the socket, no database chosen.
    ConnectionProfile rootProfile() const;

    // A TCP port that was free a moment ago.
    static int freePort();

private:
    QString dir_;
    int port_ = 0;
    std::unique_ptr<QProcess> process_;
};
