#include "support/faultproxy.h"

#include <QTcpSocket>

namespace {

// Kept on the sockets, in the proxy's thread: bytes of a request packet not
// yet complete (on the program's socket), and whether the next answer is to
// be lost (on the server's socket).
const char *const kPending = "faultPending";
const char *const kLoseAnswer = "faultLoseAnswer";

}  // namespace

FaultProxy::FaultProxy(quint16 targetPort) : NetProxy(targetPort, 0) {}

void FaultProxy::arm(int command, Moment moment) {
    armedAt_ = 0;
    moment_ = moment;
    seen_ = 0;
    fired_ = false;
    armedAt_ = command;
}

void FaultProxy::disarm() { armedAt_ = 0; }

void FaultProxy::breakConnection(QTcpSocket *a, QTcpSocket *b) {
    armedAt_ = 0;
    fired_ = true;
    ++faults_;
    a->abort();
    b->abort();
}

void FaultProxy::pipe(QTcpSocket *from, QTcpSocket *to, bool request) {
    QObject::connect(from, &QTcpSocket::readyRead, to, [this, from, to, request] {
        if (!request) {
            // The answer to the command the fault waits behind never arrives.
            if (from->property(kLoseAnswer).toBool()) {
                from->readAll();
                breakConnection(from, to);
                return;
            }
            to->write(from->readAll());
            return;
        }
        // Requests go on as whole packets, so that a command can be held back
        // before any of it reaches the server. A packet is three bytes of
        // length, one of sequence, the payload; a command opens with sequence 0.
        QByteArray buf = from->property(kPending).toByteArray() + from->readAll();
        qsizetype at = 0;
        while (buf.size() - at >= 4) {
            const qsizetype len = uchar(buf[at]) | uchar(buf[at + 1]) << 8 | uchar(buf[at + 2]) << 16;
            if (buf.size() - at < 4 + len) break;
            if (uchar(buf[at + 3]) == 0 && ++seen_ == armedAt_) {
                if (moment_ == BeforeServer) {
                    breakConnection(from, to);
                    return;
                }
                to->setProperty(kLoseAnswer, true);
            }
            to->write(buf.constData() + at, 4 + len);
            at += 4 + len;
        }
        from->setProperty(kPending, buf.mid(at));
    });
}
