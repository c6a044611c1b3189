// The manual update: a file signed with a test key, served from 127.0.0.1,
// replaces a copy of the program (through a redirect on the same host); a
// tampered file, a 404, a cut-off download, a closed port, a redirect to
// another host, a download slower than its time limit, an older program
// signed as such (a rollback) and one whose signed version is not the one
// offered each leave it unchanged, and no temporary file stays.
#include <sodium.h>

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "admin/about.h"
#include "admin/manualupdate.h"
#include "core/settings.h"
#include "support/dbaccount.h"
#include "support/fixture.h"

namespace {

// Answers GET requests from a table of paths; anything else is a 404.
class Server : public QTcpServer {
  public:
    // Default members give a plain 200 that sends the whole body with its true length. The tests
    // fill the members in declaration order, so {302, "", -1, "/x"} is a redirect and {200, b, -1,
    // {}, 100} is a body sent one byte at a time.
    struct Answer {
        int status = 200;
        QByteArray body;
        qint64 announced = -1;  // a Content-Length larger than the body: cut off
        QByteArray location;    // a redirect's target
        int trickleMs = 0;      // one byte of the body every so many milliseconds
    };
    // Keyed by the path exactly as the request line carries it, such as "/tirona.sig". Each
    // request looks the path up when it arrives, so a test may change the table after the server
    // is already listening.
    QHash<QString, Answer> answers;

    Server() {
        // No port is given, so the system picks a free one on the loopback address. The tests read
        // it back with serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Several connections can queue before this slot runs, so it takes all of them in one
            // pass.
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // peek leaves the bytes in the socket. A request that arrives in several
                    // pieces is therefore answered only once its header block, ending in a blank
                    // line, has fully arrived. readAll then discards the request.
                    const QByteArray request = s->peek(8192);
                    if (!request.contains("\r\n\r\n")) return;
                    s->readAll();
                    // The request line reads "GET /path HTTP/1.1", so the path is its second
                    // space-separated word. If that word is missing, the path is empty and the
                    // answer is a 404.
                    const QString path = QString::fromLatin1(request.split(' ').value(1));
                    const Answer a = answers.value(path, Answer{404, "not found"});
                    // With Connection: close, the body ends when the socket disconnects. If
                    // announced exceeds the body, for example 61000 for a 60000-byte body, the
                    // client is promised bytes that never arrive.
                    s->write(QString("HTTP/1.1 %1 X\r\nContent-Length: %2\r\n%3Connection: close\r\n\r\n")
                                 .arg(a.status)
                                 .arg(a.announced >= 0 ? a.announced : a.body.size())
                                 .arg(a.location.isEmpty() ? QString() : "Location: " + a.location + "\r\n")
                                 .toLatin1());
                    if (a.trickleMs <= 0) {
                        s->write(a.body);
                        s->disconnectFromHost();
                        return;
                    }
                    // The timer is a child of the socket, so it is destroyed when the socket is
                    // deleted after disconnecting.
                    auto *t = new QTimer(s);
                    // The lambda is not mutable, so a plain counter captured by value could not be
                    // advanced. The shared counter keeps the position from one tick to the next.
                    auto sent = std::make_shared<qint64>(0);
                    connect(t, &QTimer::timeout, s, [s, a, sent] {
                        // One byte is written per tick, and the disconnect comes on the tick after
                        // the last byte. For example, 200 bytes at 100 ms take about 20 s.
                        if (*sent < a.body.size()) s->write(a.body.mid((*sent)++, 1));
                        else s->disconnectFromHost();
                    });
                    t->start(a.trickleMs);
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
};

// A missing or unreadable file gives an empty array, so the content comparisons in the tests fail
// instead of passing.
QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class UpdateTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // One key pair is generated for the whole run. The wrong-key case overwrites pk and
    // regenerates both keys at its end.
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    QString program;

    // The publisher's signature of `data` offered as `version`.
    QByteArray sign(const QByteArray &data, const QByteArray &version = "9.0.1") {
        // The offered version is signed together with the file, after a fixed prefix and before a
        // newline. A signature made for "1.5.21" therefore does not verify when "9.0.1" is
        // offered.
        const QByteArray text = "tirona-update " + version + "\n" + data;
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char *>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(text.constData()), quint64(text.size()), sk);
        return sig;
    }

    void settings(quint16 port) {
        const QByteArray key = QByteArray(reinterpret_cast<const char *>(pk), sizeof pk).toBase64();
        Settings::setPath(writeTestSettings(
            dir.path(), QString("[update]\nurl=http://127.0.0.1:%1/tirona\npublic_key=%2\nfile=%3\ntimeout=3\n")
                            .arg(port)
                            .arg(QString::fromLatin1(key), program)));
    }

    // Runs "Update..." on the screen; returns the result text.
    QString update() {
        TFManualUpdate f(&Fixture::dm());
        f.showModal();
        // A marker string is returned in place of the result, so the caller's comparison fails
        // with a readable reason.
        if (!f.Label2->text().isEmpty()) return "the result text was not empty on opening";
        // The click runs the update, and the label text read right after it is taken as the
        // outcome.
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        return f.Label2->text();
    }

  private slots:
    void initTestCase() {
        // sodium_init returns 0, or 1 if already initialised, and -1 on failure.
        QVERIFY(sodium_init() >= 0);
        crypto_sign_keypair(pk, sk);
    }
    void init() {
        Fixture::fresh();
        program = dir.filePath("tirona");
        // The temporary folder lasts for the whole run, so the copy left by the previous test is
        // removed before a fresh 12-byte one is written.
        QFile::remove(program);
        QFile f(program);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old program\n");
        f.close();
        // Owner read, write and execute. The success test then checks that the replaced file is
        // still executable.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void aSignedFileReplacesTheProgram() {
        Server server;
        // Twelve bytes repeated 5000 times, which gives a 60000-byte file.
        const QByteArray fresh = QByteArray("new program ").repeated(5000);
        // Through a redirect on the same host.
        server.answers["/tirona"] = {302, "", -1, "/berkas/tirona"};
        // The first request is redirected to a relative path on the same host, and the file is
        // served there.
        server.answers["/berkas/tirona"] = {200, fresh};
        server.answers["/tirona.sig"] = {200, sign(fresh).toBase64()};
        server.answers["/tirona.version"] = {200, "9.0.1\n"};
        settings(server.serverPort());
        // A success is recognised only by this exact result text.
        QCOMPARE(update(), QString("Update Berhasil! Tutup lalu Buka kembali TIRONA"));
        QCOMPARE(readAll(program), fresh);
        QVERIFY(QFileInfo(program).isExecutable());
        // Only the settings file and the program may remain; a leftover download would appear in
        // this listing, hidden files included.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"koneksi_online.ini", "tirona"}));
    }

    // Each row names one fault, and the test body sets up the server for that fault.
    void anythingElseLeavesTheProgramUnchanged_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("tampered") << "tampered";
        QTest::newRow("404") << "404";
        QTest::newRow("signature 404") << "signature 404";
        QTest::newRow("cut off") << "cut off";
        QTest::newRow("closed port") << "closed port";
        QTest::newRow("wrong key") << "wrong key";
        QTest::newRow("redirect to another host") << "redirect";
        QTest::newRow("slow beyond the time limit") << "slow";
        QTest::newRow("older version, validly signed") << "rollback";
        QTest::newRow("newer version claimed, older signed") << "relabelled";
    }
    void anythingElseLeavesTheProgramUnchanged() {
        QFETCH(QString, fault);
        Server server;
        const QByteArray fresh = QByteArray("new program ").repeated(5000);
        QByteArray served = fresh;
        // A single byte is changed, while the signature still covers the unchanged file.
        if (fault == "tampered") served[100] = 'X';
        // In the cut-off case, 1000 more bytes are announced than are ever sent.
        server.answers["/tirona"] = {200, served, fault == "cut off" ? served.size() + 1000 : -1};
        // In the slow case, the signature matches the 200 bytes that are trickled, so only the
        // time limit can cause the rejection.
        if (fault != "signature 404") server.answers["/tirona.sig"] = {200, fault == "slow" ? sign(fresh.left(200)) : sign(fresh)};
        // The file path is removed after the others are set, so the plain 404 case still has a
        // valid signature to fetch.
        if (fault == "404") server.answers.remove("/tirona");
        // "localhost" is this machine too, but another host name than the one configured.
        if (fault == "redirect") {
            // The redirect target names localhost on the same port, serving the true file, so only
            // the change of host name can cause the rejection.
            server.answers["/tirona"] = {302, "", -1, QString("http://localhost:%1/lain").arg(server.serverPort()).toLatin1()};
            server.answers["/lain"] = {200, fresh};
        }
        // Every byte comes within the transfer time-out, the whole not within the limit.
        if (fault == "slow") server.answers["/tirona"] = {200, fresh.left(200), -1, {}, 100};
        // Every case offers 9.0.1 except the rollback case, which replaces it next.
        server.answers["/tirona.version"] = {200, "9.0.1"};
        if (fault == "rollback") {
            // The version and the signature agree on 1.5.21, so the file is validly signed and
            // still must not be installed.
            server.answers["/tirona.version"] = {200, "1.5.21"};
            server.answers["/tirona.sig"] = {200, sign(fresh, "1.5.21")};
        }
        // The server offers 9.0.1, but the signature covers 1.5.21.
        if (fault == "relabelled") server.answers["/tirona.sig"] = {200, sign(fresh, "1.5.21")};
        // The port is read before the server closes, so the settings point at a port that nothing
        // listens on.
        quint16 port = server.serverPort();
        if (fault == "closed port") server.close();
        if (fault == "wrong key") {
            unsigned char otherSk[crypto_sign_SECRETKEYBYTES];
            // Only pk is replaced, so the published key no longer matches sk, which signed the
            // files above.
            crypto_sign_keypair(pk, otherSk);
        }
        settings(port);
        QCOMPARE(update(), QString("Ups...Ada Masalah. Update Gagal!"));
        QCOMPARE(readAll(program), QByteArray("old program\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"koneksi_online.ini", "tirona"}));
        // Restores a matching key pair for the rows that follow.
        if (fault == "wrong key") crypto_sign_keypair(pk, sk);
    }

    // A companion program is looked up beside the program's own file: one
    // of that name in the folder the program was started from is never run.
    void companionsBesideTheProgramOnly() {
        const QString name = QString::fromLatin1(Companion::kAutoUpdate);
        QTemporaryDir elsewhere;
        const QString mark = elsewhere.filePath("started");
        // Each script appends its label to the mark file, so the file's contents show which copy
        // was run.
        auto script = [&mark](const QString &path, const QString &who) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(("#!/bin/sh\necho " + who + " >> '" + mark + "'\n").toUtf8());
            f.close();
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        };
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
        // No copy may exist beside the test binary yet, so the first start can only find the one
        // in the current folder.
        QVERIFY(!QFile::exists(beside));
        script(elsewhere.filePath(name), "current");
        const QString home = QDir::currentPath();
        // Restores the working folder and removes the script beside the binary, however the test
        // ends.
        const auto restore = qScopeGuard([&] {
            QDir::setCurrent(home);
            QFile::remove(beside);
        });
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        // Run from the folder that holds a copy, the start must fail and report exactly one error.
        const bool started = Companion::start(name);
        QCOMPARE(Fixture::msgs().all(), QStringList{"error: Maaf...Program " + name + " tidak dapat dijalankan"});
        QVERIFY(!started);

        script(beside, "beside");
        Fixture::msgs().clear();
        QVERIFY(Companion::start(name));
        // QTRY_VERIFY keeps the event loop running until the started script has written the mark.
        QTRY_VERIFY(QFile::exists(mark));
        QFile started2(mark);
        QVERIFY(started2.open(QIODevice::ReadOnly));
        // Only "beside" was written, so the copy in the working folder did not run.
        QCOMPARE(started2.readAll(), QByteArray("beside\n"));
        QCOMPARE(Fixture::msgs().all(), QStringList());
    }

    void aboutScreensShowTheirPanels() {
        TFDeveloper developer(&Fixture::dm());
        QCOMPARE(developer.windowTitle(), QString("Developer Team"));
        for (const char *role : {"Sistem Informasi Gereja", "Survey & Dokumentasi", "Penasihat", "Kordinator",
                                 "Ananlys & Programmer"})
            QVERIFY2(developer.Label1->text().contains(role), role);
        TFWhatisTirona what(&Fixture::dm());
        QCOMPARE(what.windowTitle(), QString("What is TIRONAS ?"));
        // Shown without any interaction, the dialog must end as rejected.
        QCOMPARE(what.showModal(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(UpdateTest)
#include "update.moc"
