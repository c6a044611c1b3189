#pragma once
// A proxy between the program and the database server that breaks the
// connection at a chosen moment: the n-th command the program sends after the
// proxy was armed, either before the server sees it or after the server has
// carried it out (its answer lost on the way back). What the program meets is
// what a dropped network or a crashed server gives it, at exactly that point.
//
//   FaultProxy proxy(serverPort);
//   profile.host = "127.0.0.1"; profile.port = proxy.port();
//   proxy.arm(3, FaultProxy::AfterServer);  ... work ...  proxy.fired();
//
// Commands are counted from the wire: every client packet that opens a new
// exchange (sequence number 0), on whichever connection the program uses.
#include <atomic>

#include "support/netproxy.h"

class FaultProxy : public NetProxy {
public:
    enum Moment { BeforeServer, AfterServer };

    explicit FaultProxy(quint16 targetPort);

    // Breaks the connection at the `command`-th command from now.
    void arm(int command, Moment moment);
    void disarm();
    // Whether the armed fault has happened; how many faults have, in all.
    bool fired() const { return fired_; }
    long faults() const { return faults_; }
    // Commands seen since the last arm().
    long commands() const { return seen_; }

protected:
    void pipe(QTcpSocket *from, QTcpSocket *to, bool request) override;

private:
    void breakConnection(QTcpSocket *a, QTcpSocket *b);

    std::atomic<int> armedAt_{0};
    std::atomic<int> moment_{BeforeServer};
    std::atomic<long> seen_{0};
    std::atomic<bool> fired_{false};
    std::atomic<long> faults_{0};
};
