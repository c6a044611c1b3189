#pragma once
#include <QString>
#include <QStringList>

class Settings;

// The database backup, without widgets: runs the server's dump tool directly
// (no shell, arguments as separate items) and reports success only when the
// tool ended with status 0 and left a non-empty file. Used by the backup
// screen and by `tirona --backup FILE`.
//
// Settings, section [backup] (each optional):
//   folder    the dump tool's folder (default: the program search path)
//   tool      the tool's name (default: mariadb-dump, else mysqldump)
//   host      server (default: the local server, "localhost")
//   port, socket   (default: those of [database] when the server is the same)
//   user, password (default: the account of [database])
//   name      database (default: [database] name)
//   ssl, ssl_ca, ssl_cert, ssl_key   TLS, as in [database] (default: those of
//             [database]). Whenever TLS is used (a remote server, ssl=on or
//             a certificate file named) the files reach the tool and it
//             verifies the server's certificate and host name.
// The password reaches the tool through an option file of mode 0600 that is
// removed when the tool has ended; it never appears on a command line.
namespace Backup {

struct Options {
    QString tool;  // full path of the dump tool
    QString host;
    int port = 0;
    QString socket;
    QString user;
    QString password;
    QString database;
    QString ssl, sslCa, sslCert, sslKey;

    // Whether the tool talks TLS to the server (the connection's rule).
    bool tls() const;

    static Options fromSettings(const Settings &s);
};

// The dump tool in `folder` (default: the program search path) named `name`
// (default: mariadb-dump, else mysqldump); a path naming what was looked for
// when it is not there.
QString findTool(const QString &folder = QString(), const QString &name = QString());

// The tool's arguments (the option file comes first, as the tool requires).
QStringList arguments(const Options &o, const QString &optionFile);

struct Result {
    bool ok = false;
    QString detail;  // the tool's own error output, or why it could not start
};

// Writes the dump into `target`: first into a file beside it, renamed over
// `target` only on success, so a failed run leaves an earlier backup intact.
// Events keep being handled while the tool runs (the screen keeps painting);
// the call returns when the tool has ended.
Result run(const Options &o, const QString &target);

// The proposed file name: "BackupTirona" and today's date as ddMMyy.
QString proposedName();

}  // namespace Backup
