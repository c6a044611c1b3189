#pragma once
// A TCP proxy on 127.0.0.1 between the program and the database server, for
// benchmarks and tests. Every message is forwarded `delayMs` later in each
// direction (half the round trip it is meant to add), and the proxy counts the
// round trips: the turns of the conversation, where the client speaks again
// after the server has spoken.
//
//   NetProxy proxy(serverPort, 10);     // 20 ms round trip
//   proxy.start();
//   profile.host = "127.0.0.1"; profile.port = proxy.port();
//   ... proxy.resetCounters(); work(); proxy.turns();
//
// It runs its own event loop on a thread of its own, so the program under
// test may block on the connection.
#include <QSemaphore>
#include <QThread>
#include <atomic>

class QTcpSocket;

class NetProxy : public QThread {
public:
    NetProxy(quint16 targetPort, int delayMs);
    ~NetProxy() override;

    // The port the proxy listens on (waits until it does).
    quint16 port();
    // Round trips and connections accepted since the last reset.
    long turns() const { return turns_; }
    long connections() const { return connections_; }
    void resetCounters();
    void stop();

protected:
    void run() override;
    // Forwards what `from` receives to `to` after the delay. `request` is
    // true for the client-to-server direction.
    virtual void pipe(QTcpSocket *from, QTcpSocket *to, bool request);

    quint16 target_;
    int delay_;

private:
    quint16 port_ = 0;
    QSemaphore ready_;
    std::atomic<long> turns_{0};
    std::atomic<long> connections_{0};
    std::atomic<bool> lastWasReply_{true};
};
