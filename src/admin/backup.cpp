/*
 * Backs up the database by running the server's dump tool without a shell. fromSettings resolves
 * each option from [backup], falling back to [database], and arguments turns those options into
 * the tool's command line. run writes the password into a private option file, has the tool dump
 * into a temporary file beside the target, and waits in a local event loop until the tool ends.
 * Only then does it move the finished dump over the target.
 */
#include "admin/backup.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "core/clock.h"
#include "core/connection.h"
#include "core/replace.h"
#include "core/settings.h"

namespace Backup {

namespace {

const QString kSection = QStringLiteral("backup");

// A value in an option file: quoted, with backslash and quote escaped.
QString optionValue(const QString &v) {
    // Backslashes are doubled first; otherwise the backslash added before a quote would be doubled
    // again. Example: a"b becomes "a\"b".
    QString out = v;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

}  // namespace

QString findTool(const QString &folder, const QString &name) {
    // With no name given, mariadb-dump is tried before mysqldump, and the first one found wins.
    const QStringList names = name.isEmpty() ? QStringList{QStringLiteral("mariadb-dump"), QStringLiteral("mysqldump")}
                                             : QStringList{name};
    for (const QString &n : names) {
        const QString found = folder.isEmpty() ? QStandardPaths::findExecutable(n)
                                               : QStandardPaths::findExecutable(n, {folder});
        if (!found.isEmpty()) return found;
    }
    // Not found: keep a path, so that the failure names what was looked for.
    return folder.isEmpty() ? names.first() : QDir(folder).filePath(names.first());
}

Options Options::fromSettings(const Settings &s) {
    Options o;
    const QString db = QStringLiteral("database");
    o.tool = findTool(s.value(kSection, QStringLiteral("folder")), s.value(kSection, QStringLiteral("tool")));
    const QString dbHost = s.value(db, QStringLiteral("host"), QStringLiteral("localhost"));
    o.host = s.value(kSection, QStringLiteral("host"), QStringLiteral("localhost"));
    // The database's port and socket carry over only to the same server: the same host name, or
    // localhost while [database] names a socket. Example: [database] host=db1 with no [backup]
    // host gives localhost, so the port stays 0 and no --port is passed.
    const bool sameServer = o.host == dbHost || (o.host == QLatin1String("localhost") && s.has(db, QStringLiteral("socket")));
    o.port = s.value(kSection, QStringLiteral("port"), sameServer ? s.value(db, QStringLiteral("port")) : QString())
                 .toInt();
    o.socket = s.value(kSection, QStringLiteral("socket"), sameServer ? s.value(db, QStringLiteral("socket")) : QString());
    // User and password move together, so a [backup] user is never paired with the [database]
    // password.
    if (s.has(kSection, QStringLiteral("user"))) {
        o.user = s.value(kSection, QStringLiteral("user"));
        o.password = s.value(kSection, QStringLiteral("password"));
    } else {
        o.user = s.value(db, QStringLiteral("user"));
        o.password = s.value(db, QStringLiteral("password"));
    }
    o.database = s.value(kSection, QStringLiteral("name"), s.value(db, QStringLiteral("name")));
    // Each TLS setting falls back on its own to the matching [database] value.
    for (auto [key, value] : {std::pair{"ssl", &o.ssl}, std::pair{"ssl_ca", &o.sslCa}, std::pair{"ssl_cert", &o.sslCert},
                              std::pair{"ssl_key", &o.sslKey}})
        *value = s.value(kSection, QString::fromLatin1(key), s.value(db, QString::fromLatin1(key)));
    return o;
}

bool Options::tls() const {
    ConnectionProfile p;
    p.host = host;
    const QString mode = ssl.trimmed().toLower();
    // ssl=off always disables TLS. Otherwise any non-local host uses it, while a local host needs
    // ssl=on or a named CA, certificate or key file. Only the host field is set on p for the
    // locality test.
    return mode != QLatin1String("off") && (!TConnection::isLocalHost(p) || mode == QLatin1String("on") ||
                                           !sslCa.isEmpty() || !sslCert.isEmpty() || !sslKey.isEmpty());
}

QStringList arguments(const Options &o, const QString &optionFile) {
    QStringList a;
    a << QStringLiteral("--defaults-extra-file=") + optionFile;
    // --single-transaction dumps InnoDB tables from one consistent snapshot without locking them.
    a << QStringLiteral("--extended-insert") << QStringLiteral("--single-transaction")
      << QStringLiteral("--no-tablespaces") << QStringLiteral("--default-character-set=utf8mb4");
    a << QStringLiteral("--user=") + o.user;
    a << QStringLiteral("--host=") + o.host;
    if (o.port > 0) a << QStringLiteral("--port=") + QString::number(o.port);
    if (!o.socket.isEmpty()) a << QStringLiteral("--socket=") + o.socket;
    if (o.tls()) {
        // A server that cannot show a certificate for its name, issued by the
        // configured authority, gets no password and gives no data.
        a << QStringLiteral("--ssl") << QStringLiteral("--ssl-verify-server-cert");
        if (!o.sslCa.isEmpty()) a << QStringLiteral("--ssl-ca=") + o.sslCa;
        if (!o.sslCert.isEmpty()) a << QStringLiteral("--ssl-cert=") + o.sslCert;
        if (!o.sslKey.isEmpty()) a << QStringLiteral("--ssl-key=") + o.sslKey;
    }
    // "--" ends the options, so a database name beginning with a dash is still read as the name.
    a << QStringLiteral("--") << o.database;
    return a;
}

QString proposedName() {
    return QStringLiteral("BackupTirona") + Clock::today().toString(QStringLiteral("ddMMyy"));
}

Result run(const Options &o, const QString &target) {
    Result r;
    const QFileInfo targetInfo(target);
    // Checked before any file is made, so a missing name leaves nothing behind.
    if (o.database.isEmpty()) {
        r.detail = QStringLiteral("no database named in the settings");
        return r;
    }

    // The password, readable by this account only, for as long as the tool runs.
    QTemporaryFile options(QDir::tempPath() + QStringLiteral("/tirona-dump-XXXXXX.cnf"));
    if (!options.open()) {
        r.detail = QStringLiteral("cannot write the option file: ") + options.errorString();
        return r;
    }
    // Permissions are narrowed before the password is written into the file.
    options.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    options.write("[client]\n");
    // With an empty password, the file holds only the [client] header.
    if (!o.password.isEmpty()) options.write(("password=" + optionValue(o.password) + "\n").toUtf8());
    // Flushed so the tool, which reads the file by name, sees its contents while the file stays
    // open here.
    options.flush();

    // The dump goes beside the target first.
    QTemporaryFile part(targetInfo.absoluteFilePath() + QStringLiteral(".part-XXXXXX"));
    if (!part.open()) {
        r.detail = QStringLiteral("cannot write into %1: %2").arg(targetInfo.absolutePath(), part.errorString());
        return r;
    }
    // Closed but kept: the QTemporaryFile still owns the name, and the tool's standard output is
    // truncated into that path.
    part.close();

    QProcess p;
    p.setProgram(o.tool);
    p.setArguments(arguments(o, options.fileName()));
    p.setStandardOutputFile(part.fileName(), QIODevice::Truncate);
    p.setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    bool ended = false;
    // ended covers a failure signalled inside start(), before loop.exec() could begin; without it
    // the loop would wait forever. Only FailedToStart ends the loop from errorOccurred, because
    // other errors are followed by finished.
    QObject::connect(&p, &QProcess::finished, &loop, [&] { ended = true; loop.quit(); });
    QObject::connect(&p, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            ended = true;
            loop.quit();
        }
    });
    p.start();
    if (!ended) loop.exec();

    if (p.error() == QProcess::FailedToStart) {
        r.detail = QStringLiteral("%1: %2").arg(o.tool, p.errorString());
        return r;
    }
    r.detail = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    const bool exitedWell = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    const qint64 size = QFileInfo(part.fileName()).size();
    // A dump of zero bytes fails even when the tool exited with 0. The tool's own error text, if
    // any, is kept as the detail.
    if (!exitedWell || size <= 0) {
        if (r.detail.isEmpty())
            r.detail = exitedWell ? QStringLiteral("the dump is empty")
                                  : QStringLiteral("the dump tool ended with status %1").arg(p.exitCode());
        return r;
    }
    // Only a finished, non-empty dump reaches this rename, and its outcome becomes ok.
    r.ok = replaceWith(part, targetInfo.absoluteFilePath(), r.detail);
    return r;
}

}  // namespace Backup
