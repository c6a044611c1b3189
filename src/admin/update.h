#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

class Settings;

// The program update, without widgets: downloads the new program file and its
// Ed25519 signature, verifies the signature against the public key of the
// settings and only then puts the file in place of the program (written
// beside it, then renamed over it, so the program file is always whole).
//
// Settings, section [update]:
//   url         the program file to download
//   version     the version of the file offered (default: url + ".version"), e.g. "1.5.23"
//   signature   the detached signature (default: url + ".sig"), 64 bytes or base64, of
//               "tirona-update " + version + "\n" followed by the file: the version
//               is signed with the file, and a file no newer than this program
//               (a rollback) is refused
//   public_key  the publisher's Ed25519 public key, base64 (or 64 hex digits)
//   file        the file to replace (default: this program's own file)
//   timeout     seconds for each download as a whole (default 60), however
//               slowly the bytes come
// A redirect is followed only to the same host and port (never from https to
// http); any other ends the update.
namespace Update {

struct Options {
    QUrl url;
    QUrl signature;
    QUrl version;
    QString current;       // this program's version (default: the one the login checks)
    QByteArray publicKey;  // 32 bytes
    QString file;
    int timeoutMs = 60000;

    // Throws SettingsError naming the key when one is missing or malformed.
    static Options fromSettings(const Settings &s);
};

struct Result {
    bool ok = false;
    QString detail;  // why it failed, for the log
};

// A download that is not a 2xx answer, is incomplete or larger than any
// program file, or fails verification leaves the file unchanged and removes
// the temporary file.
Result run(const Options &o);

// Whether version text `offered` is newer than `current` (dotted numbers).
bool newer(const QString &offered, const QString &current);

// The bytes of a download, or an error text in `error`.
QByteArray download(const QUrl &url, int timeoutMs, QString &error);

}  // namespace Update
