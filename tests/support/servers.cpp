/*
 * Sets up throwaway MariaDB servers in a private folder of their own. The constructor makes the
 * folder; install() fills its data folder with mariadb-install-db or copies another server's data.
 * start() launches mariadbd on that data and polls until a root connection over the socket
 * succeeds. stop() ends the process, and the destructor also removes the folder. Each server has
 * its own socket, pid file, error log and temporary folder, all under its folder, so several can
 * run at once.
 */
#include "support/servers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <unistd.h>

#include "core/connection.h"
#include "core/dberror.h"

namespace {

QString baseDir() {
    const QDir shm(QStringLiteral("/dev/shm"));
    // /dev/shm is used when it exists and is writable, the system's temporary folder otherwise.
    if (shm.exists() && QFileInfo(shm.path()).isWritable()) return shm.path();
    return QDir::tempPath();
}

// Only the last 1500 bytes of the file are kept, enough for an error message; an unreadable file
// gives an empty string.
QString tail(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QByteArray all = f.readAll();
    return QString::fromUtf8(all.right(1500));
}

QString userName() {
    const QByteArray u = qgetenv("USER");
    // When USER is unset, the numeric user id is used instead.
    return u.isEmpty() ? QString::number(getuid()) : QString::fromLocal8Bit(u);
}

}  // namespace

PrivateServer::PrivateServer() {
    QTemporaryDir t(baseDir() + QStringLiteral("/tirona-private-XXXXXX"));
    // Auto-removal is off so the folder outlives the QTemporaryDir; the destructor removes it
    // instead.
    t.setAutoRemove(false);
    dir_ = t.path();
}

PrivateServer::~PrivateServer() {
    stop();
    // Removes only a path that carries the folder's own marker.
    if (!dir_.isEmpty() && dir_.contains(QLatin1String("tirona-private-"))) QDir(dir_).removeRecursively();
}

int PrivateServer::freePort() {
    QTcpServer s;
    // Binding port 0 has the system pick a free port; the listener closes when s goes out of
    // scope.
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

bool PrivateServer::install(QString *error, const PrivateServer *seedFrom) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (seedFrom) {
        // cp -a copies the data folder with its permissions and timestamps kept.
        p.start(QStringLiteral("cp"), {QStringLiteral("-a"), seedFrom->dir_ + QStringLiteral("/data"), dir_ + QStringLiteral("/data")});
    } else {
        p.start(QStringLiteral("mariadb-install-db"),
                {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dir_ + QStringLiteral("/data"),
                 QStringLiteral("--user=") + userName(), QStringLiteral("--auth-root-authentication-method=normal"),
                 QStringLiteral("--skip-test-db")});
    }
    // Waits up to 2 minutes; on failure the error holds the last 1500 characters of the merged
    // output plus the process's error string.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        if (error) *error = QString::fromUtf8(p.readAll()).right(1500) + p.errorString();
        return false;
    }
    return true;
}

bool PrivateServer::start(int port, const QStringList &options, QString *error, int seconds) {
    port_ = port;
    // A starting server clears every leftover temporary-table file in its
    // temporary folder: each server gets one of its own, so that never takes
    // the tables of the run's other servers out from under them.
    QDir(dir_).mkpath(QStringLiteral("tmp"));
    QStringList args{QStringLiteral("--no-defaults"),
                     QStringLiteral("--datadir=") + dir_ + QStringLiteral("/data"),
                     QStringLiteral("--socket=") + socket(),
                     QStringLiteral("--pid-file=") + dir_ + QStringLiteral("/mysqld.pid"),
                     QStringLiteral("--user=") + userName(),
                     QStringLiteral("--log-error=") + dir_ + QStringLiteral("/error.log"),
                     QStringLiteral("--tmpdir=") + dir_ + QStringLiteral("/tmp"),
                     QStringLiteral("--character-set-server=utf8mb4"),
                     QStringLiteral("--collation-server=utf8mb4_unicode_ci"),
                     QStringLiteral("--innodb-flush-log-at-trx-commit=0"),
                     QStringLiteral("--innodb-doublewrite=0"),
                     QStringLiteral("--innodb-buffer-pool-size=64M"),
                     QStringLiteral("--innodb-log-file-size=16M"),
                     QStringLiteral("--skip-name-resolve")};
    // With a port, the server listens on loopback only; without one, networking is off and only
    // the socket serves.
    if (port > 0) args << QStringLiteral("--port=%1").arg(port) << QStringLiteral("--bind-address=127.0.0.1");
    else args << QStringLiteral("--skip-networking");
    // The caller's options come after the built-in ones.
    args << options;
    process_ = std::make_unique<QProcess>();
    // The server's error output goes through to the test's; its standard output is discarded.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->setStandardOutputFile(QProcess::nullDevice());
    process_->start(QStringLiteral("mariadbd"), args);
    if (!process_->waitForStarted(10000)) {
        if (error) *error = process_->errorString();
        return false;
    }
    QElapsedTimer t;
    t.start();
    // Polls every 50 ms until the time runs out or the process exits. The socket file must exist,
    // and then a root connection must succeed, before the server counts as started.
    while (t.elapsed() < seconds * 1000) {
        if (process_->state() == QProcess::NotRunning) break;
        if (QFile::exists(socket())) {
            TConnection c(QStringLiteral("probe"));
            c.applyProfile(rootProfile());
            try {
                c.connect();
                return true;
            } catch (const DbError &) {
            }
        }
        QThread::msleep(50);
    }
    // On failure the tail of the server's error log explains why, and stop() ends whatever is
    // still running.
    if (error) *error = QStringLiteral("server did not start:\n") + tail(dir_ + QStringLiteral("/error.log"));
    stop();
    return false;
}

bool PrivateServer::running() const { return process_ && process_->state() == QProcess::Running; }

void PrivateServer::stop() {
    if (!process_) return;
    if (process_->state() != QProcess::NotRunning) {
        // Asks the server to end, waits 30 s, then kills it and waits 5 s more.
        process_->terminate();
        if (!process_->waitForFinished(30000)) {
            process_->kill();
            process_->waitForFinished(5000);
        }
    }
    process_.reset();
}

// Root through the socket, with no password set.
ConnectionProfile PrivateServer::rootProfile() const {
    ConnectionProfile p;
    p.socket = socket();
    p.host = QStringLiteral("localhost");
    p.user = QStringLiteral("root");
    return p;
}
