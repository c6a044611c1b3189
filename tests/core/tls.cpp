// TLS to the database: a private server with a test certificate issued for
// "localhost". The certificate and the host name are verified against the
// configured authority; a server that is not on this machine is reached only
// over verified TLS unless the settings say ssl=off.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/connection.h"
#include "core/dberror.h"
#include "support/servers.h"

namespace {

bool run(const QString &dir, const QStringList &args) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("openssl %s: %s", qPrintable(args.join(' ')), p.readAll().constData());
        return false;
    }
    return true;
}

}  // namespace

class Tls : public QObject {
    Q_OBJECT
    QTemporaryDir certs_;
    PrivateServer server_;
    int port_ = 0;

    ConnectionProfile profile(const QString &host) const {
        ConnectionProfile p;
        p.host = host;
        p.port = port_;
        p.user = "tls_tester";
        p.password = "s3cret-for-this-test";
        return p;
    }
    QString ca() const { return certs_.filePath("ca.pem"); }

private slots:
    void initTestCase() {
        const QString d = certs_.path();
        QVERIFY(run(d, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Tirona Test CA",
                        "-keyout", "ca-key.pem", "-out", "ca.pem"}));
        QVERIFY(run(d, {"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost", "-keyout", "server-key.pem",
                        "-out", "server.csr"}));
        QFile ext(certs_.filePath("san.ext"));
        QVERIFY(ext.open(QIODevice::WriteOnly));
        ext.write("subjectAltName=DNS:localhost\n");
        ext.close();
        QVERIFY(run(d, {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca-key.pem",
                        "-CAcreateserial", "-days", "2", "-extfile", "san.ext", "-out", "server.pem"}));
        QString error;
        QVERIFY2(server_.install(&error), qPrintable(error));
        port_ = PrivateServer::freePort();
        QVERIFY2(server_.start(port_,
                               {"--bind-address=127.0.0.1,127.0.0.2", "--ssl-ca=" + ca(),
                                "--ssl-cert=" + certs_.filePath("server.pem"),
                                "--ssl-key=" + certs_.filePath("server-key.pem")},
                               &error),
                 qPrintable(error));
        TConnection root("tls-root");
        root.applyProfile(server_.rootProfile());
        root.connect();
        root.command("create user 'tls_tester'@'%' identified by 's3cret-for-this-test'");
    }

    void rightHostNameConnectsWrongOneIsRefused() {
        ConnectionProfile p = profile("localhost");
        p.sslCa = ca();
        TConnection c("tls-right");
        c.applyProfile(p);
        c.connect();
        QVERIFY2(!c.tlsCipher().isEmpty(), "connected without TLS");

        p.host = "127.0.0.1";  // the same server under a name its certificate does not carry
        TConnection wrong("tls-wrong");
        wrong.applyProfile(p);
        try {
            wrong.connect();
            QFAIL("a certificate for another host name was accepted");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains("TLS") && e.message().contains("127.0.0.1") &&
                         e.message().contains("ssl_ca"),
                     qPrintable(e.message()));
        }
        QVERIFY(!wrong.connected());
    }

    void remoteServerOnlyOverVerifiedTls() {
        // 127.0.0.2 is not this machine's name for itself: no plain connection,
        // and a certificate that no known authority signed is refused.
        TConnection untrusted("tls-untrusted");
        untrusted.applyProfile(profile("127.0.0.2"));
        QVERIFY_THROWS_EXCEPTION(DbError, untrusted.connect());

        ConnectionProfile p = profile("127.0.0.2");
        p.ssl = "off";  // stated in the settings: plain, on the office's own responsibility
        TConnection plain("tls-off");
        plain.applyProfile(p);
        plain.connect();
        QVERIFY(plain.tlsCipher().isEmpty());

        // Locally, without TLS settings, the connection stays plain.
        TConnection local("tls-local");
        local.applyProfile(profile("127.0.0.1"));
        local.connect();
        QVERIFY(local.tlsCipher().isEmpty());
    }
};

QTEST_MAIN(Tls)
#include "tls.moc"
