/*
 * Runs a QTcpServer on the proxy's own thread and event loop. Every accepted client gets an
 * upstream socket to the target port and a pipe in each direction, whose writes may be delayed by
 * single-shot timers. The counters are atomics because the proxy thread updates them while the
 * test thread reads or resets them. port() starts the thread when needed and blocks on the
 * semaphore that run() releases once the server is listening.
 */
#include "support/netproxy.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

NetProxy::NetProxy(quint16 targetPort, int delayMs) : target_(targetPort), delay_(delayMs) {}

NetProxy::~NetProxy() { stop(); }

quint16 NetProxy::port() {
    // Starts only before the first run: after stop(), port_ is no longer zero, so the proxy is not
    // restarted.
    if (!isRunning() && !port_) start();
    // Acquire then release lets every later caller through at once.
    ready_.acquire();
    ready_.release();
    return port_;
}

void NetProxy::resetCounters() {
    turns_ = 0;
    connections_ = 0;
    lastWasReply_ = true;
}

void NetProxy::stop() {
    if (!isRunning()) return;
    quit();
    wait();
}

void NetProxy::run() {
    QTcpServer server;
    // Port 0 has the system pick a free port; the server and the sockets it accepts live on this
    // thread.
    server.listen(QHostAddress::LocalHost, 0);
    port_ = server.serverPort();
    QObject::connect(&server, &QTcpServer::newConnection, [this, &server] {
        while (QTcpSocket *client = server.nextPendingConnection()) {
            ++connections_;
            // The upstream socket is the client's child, so deleting the client deletes it too.
            auto *up = new QTcpSocket(client);
            up->connectToHost(QHostAddress::LocalHost, target_);
            // Blocks this event loop for up to 5 s while the upstream connects.
            up->waitForConnected(5000);
            // As the database client does: no Nagle delay on small messages.
            client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            up->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            pipe(client, up, true);
            pipe(up, client, false);
            // Either side closing closes the other, once what is under way has gone through.
            QObject::connect(client, &QTcpSocket::disconnected, up, [this, up] {
                // The close waits one delay so that data still on a timer goes out first.
                QTimer::singleShot(delay_, up, [up] { up->disconnectFromHost(); });
            });
            QObject::connect(up, &QTcpSocket::disconnected, client, [this, client] {
                QTimer::singleShot(delay_, client, [client] { client->disconnectFromHost(); });
            });
            QObject::connect(client, &QTcpSocket::disconnected, client, [this, client] {
                // Deletion comes 1 ms after the delayed close, so the close runs first.
                QTimer::singleShot(delay_ + 1, client, [client] { client->deleteLater(); });
            });
        }
    });
    ready_.release();
    exec();
}

void NetProxy::pipe(QTcpSocket *from, QTcpSocket *to, bool request) {
    QObject::connect(from, &QTcpSocket::readyRead, to, [this, from, to, request] {
        const QByteArray data = from->readAll();
        if (request) {
            // Only the first request after a reply counts as a turn: request, request, reply,
            // request gives 2. The initial true counts the very first request.
            if (lastWasReply_.exchange(false)) ++turns_;
        } else {
            lastWasReply_ = true;
        }
        // The data is captured by value for the timer; PreciseTimer keeps the delay close to
        // delayMs.
        if (delay_ <= 0) to->write(data);
        else QTimer::singleShot(delay_, Qt::PreciseTimer, to, [to, data] { to->write(data); });
    });
}
