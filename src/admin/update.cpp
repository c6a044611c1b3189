/*
 * Carries out the program update. Options::fromSettings turns the update section into URLs, a
 * decoded public key, the target file and a timeout. run downloads the file into a temporary file
 * beside the target, then fetches the version text and the signature. It verifies the signature
 * over version and file together, refuses anything not newer than the running version, and hands
 * the temporary file to replaceWith. download performs each blocking request with limits on
 * redirects, size and total time, and newer compares dotted versions.
 */
#include "admin/update.h"

#include <sodium.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QRegularExpression>
#include <QTimer>

#include "core/dberror.h"
#include "core/replace.h"
#include "core/settings.h"
#include "session/login.h"

namespace Update {

namespace {

const QString kSection = QStringLiteral("update");
constexpr qint64 kMaxSize = 512ll * 1024 * 1024;

QByteArray keyBytes(const QString &text) {
    const QByteArray t = text.trimmed().toLatin1();
    // Exactly 64 characters are tried as hex first, and only a result of 32 bytes is kept.
    // Everything else is decoded as base64, and that result must still be 32 bytes for
    // fromSettings to accept it.
    if (t.size() == 64) {
        const QByteArray hex = QByteArray::fromHex(t);
        if (hex.size() == 32) return hex;
    }
    return QByteArray::fromBase64(t, QByteArray::AbortOnBase64DecodingErrors);
}

}  // namespace

Options Options::fromSettings(const Settings &s) {
    Options o;
    o.url = QUrl(s.required(kSection, QStringLiteral("url")));
    const QString sig = s.value(kSection, QStringLiteral("signature"));
    // With no signature setting, .sig is appended to the file URL, so …/app gives …/app.sig. The
    // version URL gets .version the same way.
    o.signature = sig.isEmpty() ? QUrl(o.url.toString() + QStringLiteral(".sig")) : QUrl(sig);
    const QString version = s.value(kSection, QStringLiteral("version"));
    o.version = version.isEmpty() ? QUrl(o.url.toString() + QStringLiteral(".version")) : QUrl(version);
    o.current = QString::fromLatin1(TFLogin::kVersion);
    o.publicKey = keyBytes(s.required(kSection, QStringLiteral("public_key")));
    if (o.publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        throw SettingsError(QStringLiteral("Pengaturan \"public_key\" di bagian [update] pada file \"%1\" bukan kunci "
                                           "publik Ed25519.")
                                .arg(s.file()));
    o.file = s.value(kSection, QStringLiteral("file"), QCoreApplication::applicationFilePath());
    // A missing or non-numeric timeout reads as 0. Any value not above 0 keeps the 60000 ms
    // default, and 90 becomes 90000 ms.
    const int seconds = s.value(kSection, QStringLiteral("timeout")).toInt();
    if (seconds > 0) o.timeoutMs = seconds * 1000;
    return o;
}

bool newer(const QString &offered, const QString &current) {
    static const QRegularExpression dotted(QStringLiteral("^[0-9]{1,6}(\\.[0-9]{1,6}){0,5}$"));
    // Only offered is checked for form: one to six dot-separated numbers of at most six digits
    // each. Text like 1.5.23-beta is therefore never newer.
    if (!dotted.match(offered).hasMatch()) return false;
    const QStringList a = offered.split(QLatin1Char('.')), b = current.split(QLatin1Char('.'));
    for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
        // A missing part counts as 0. 1.5.23 against 1.5.9 is newer because 23 > 9, while 1.5
        // against 1.5.0 compares equal and returns false.
        const int x = a.value(i).toInt(), y = b.value(i).toInt();
        if (x != y) return x > y;
    }
    return false;
}

QByteArray download(const QUrl &url, int timeoutMs, QString &error) {
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        error = QStringLiteral("not a web address: ") + url.toString();
        return {};
    }
    QNetworkAccessManager net;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    // Redirects are followed only on the same host, never from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = net.get(request);
    QString refused;
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&, reply](const QUrl &to) {
        const QUrl next = reply->url().resolved(to);
        // Both ports default by the original URL's scheme, so an explicit 443 on an https address
        // matches an address that names no port.
        const bool sameHost = next.host().compare(url.host(), Qt::CaseInsensitive) == 0 &&
                              next.port(url.scheme() == QLatin1String("https") ? 443 : 80) ==
                                  url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
        const bool downgrade = url.scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https");
        if (sameHost && !downgrade) {
            emit reply->redirectAllowed();
        } else {
            refused = QStringLiteral("%1: redirected to another host (%2), refused").arg(url.toString(), next.toString());
            reply->abort();
        }
    });
    // The whole download, however slowly the bytes come, ends in timeoutMs.
    QTimer total;
    total.setSingleShot(true);
    QObject::connect(&total, &QTimer::timeout, reply, [&, reply] {
        refused = QStringLiteral("%1: not done within %2 s").arg(url.toString()).arg(timeoutMs / 1000);
        reply->abort();
    });
    total.start(timeoutMs);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxSize) reply->abort();
    });
    // The loop runs only while the reply is unfinished. It quits on finished, which comes after
    // success, error or any abort above.
    if (!reply->isFinished()) loop.exec();
    // deleteLater waits for a later event-loop pass, so the reply can still be read below.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Checked first because an abort from the redirect handler or the timer also leaves a network
    // error. This way the recorded reason is reported instead of a generic cancellation.
    if (!refused.isEmpty()) {
        error = refused;
        return {};
    }
    if (reply->error() != QNetworkReply::NoError) {
        error = QStringLiteral("%1: %2").arg(url.toString(), reply->errorString());
        return {};
    }
    if (status < 200 || status > 299) {
        error = QStringLiteral("%1: HTTP %2").arg(url.toString()).arg(status);
        return {};
    }
    const QByteArray data = reply->readAll();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // A body that differs from a declared Content-Length is refused; without the header, no length
    // check is made.
    if (length.isValid() && length.toLongLong() != data.size()) {
        error = QStringLiteral("%1: incomplete (%2 of %3 bytes)").arg(url.toString()).arg(data.size()).arg(length.toLongLong());
        return {};
    }
    return data;
}

Result run(const Options &o) {
    Result r;
    if (sodium_init() < 0) {
        r.detail = QStringLiteral("no cryptography library");
        return r;
    }
    const QFileInfo target(o.file);
    if (!target.isFile()) {
        r.detail = QStringLiteral("no program file at ") + o.file;
        return r;
    }
    // The download lands in a temporary file beside the program.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".update-XXXXXX"));
    if (!temp.open()) {
        r.detail = QStringLiteral("cannot write into %1: %2").arg(target.absolutePath(), temp.errorString());
        return r;
    }
    const QByteArray data = download(o.url, o.timeoutMs, r.detail);
    if (data.isEmpty()) {
        if (r.detail.isEmpty()) r.detail = QStringLiteral("the download is empty");
        return r;
    }
    // Every byte must be written, flushed and synced to disk before the version and signature are
    // fetched, so the file later put in place is complete on disk.
    if (temp.write(data) != data.size() || !temp.flush() || ::fsync(temp.handle()) != 0) {
        r.detail = QStringLiteral("cannot write %1").arg(temp.fileName());
        return r;
    }

    const QString version = QString::fromUtf8(download(o.version, o.timeoutMs, r.detail)).trimmed();
    if (version.isEmpty()) return r;
    QByteArray sig = download(o.signature, o.timeoutMs, r.detail);
    if (sig.isEmpty()) return r;
    // A body of exactly 64 bytes is used as the raw signature. Anything else is trimmed and read
    // as base64, and must then decode to 64 bytes.
    if (sig.size() != crypto_sign_BYTES) sig = QByteArray::fromBase64(sig.trimmed());
    // The version is signed with the file: an older signed program cannot
    // pass for a newer one.
    const QByteArray signedText = "tirona-update " + version.toUtf8() + "\n" + data;
    if (sig.size() != crypto_sign_BYTES ||
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(sig.constData()),
                                    reinterpret_cast<const unsigned char *>(signedText.constData()),
                                    quint64(signedText.size()),
                                    reinterpret_cast<const unsigned char *>(o.publicKey.constData())) != 0) {
        r.detail = QStringLiteral("the signature does not match the publisher's key");
        return r;
    }
    // The version check comes after verification, so the version compared is one the publisher
    // signed.
    if (!newer(version, o.current)) {
        r.detail = QStringLiteral("version %1 is not newer than this program's %2").arg(version, o.current);
        return r;
    }

    // The replacement keeps the target's permission bits, such as its executable flag.
    temp.setPermissions(QFile::permissions(target.absoluteFilePath()));
    // ok becomes true only here, when replaceWith succeeds; every earlier return leaves it false.
    r.ok = replaceWith(temp, target.absoluteFilePath(), r.detail);
    return r;
}

}  // namespace Update
