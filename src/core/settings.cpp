/*
 * Finds and reads the connection settings file and turns it into a ConnectionProfile. path picks
 * the file in this order: a path given to setPath, then an environment variable, then the first
 * existing file among the program's folder, the user's config folder and the system folder. load
 * reads every key into parallel lists with lowercased "section/key" names, so has, value and
 * required ignore case, and fromSettings reads the database section through them.
 */
#include "core/settings.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "core/dberror.h"

namespace {
// Set only by setPath; while it is empty the file is searched for.
QString g_path;
}

void Settings::setPath(const QString &path) { g_path = path; }

namespace {
const QString kFileName = QStringLiteral("koneksi_online.ini");
}

QString Settings::userPath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An empty or unset XDG_CONFIG_HOME falls back to ~/.config, following the XDG base directory
    // convention.
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/tirona/") + kFileName;
}

QStringList Settings::places() {
    // Without an application object, the current directory is used in place of the program's
    // folder.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return {QDir(dir).filePath(kFileName), userPath(), QStringLiteral("/etc/tirona/") + kFileName};
}

QString Settings::path() {
    if (!g_path.isEmpty()) return g_path;
    const QString env = qEnvironmentVariable("TIRONA_CONFIG");
    if (!env.isEmpty()) return env;
    const QStringList all = places();
    for (const QString &p : all)
        if (QFileInfo(p).isFile()) return p;
    // When no file exists the first place is returned, so load reports it as missing.
    return all.first();
}

Settings Settings::load() {
    Settings s;
    s.file_ = QFileInfo(path()).absoluteFilePath();
    if (!QFileInfo(s.file_).isFile()) {
        // Only a searched-for file lists every place that was tried; an explicit path names just
        // itself.
        if (g_path.isEmpty() && qEnvironmentVariable("TIRONA_CONFIG").isEmpty())
            throw SettingsError(QStringLiteral("File pengaturan \"%1\" tidak ditemukan (dicari di: %2).")
                                    .arg(kFileName, places().join(QStringLiteral(", "))));
        throw SettingsError(QStringLiteral("File pengaturan \"%1\" tidak ditemukan.").arg(s.file_));
    }
    QSettings ini(s.file_, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw SettingsError(QStringLiteral("File pengaturan \"%1\" tidak dapat dibaca.").arg(s.file_));
    // allKeys gives "section/key" names; a key outside any section has no section part, so no
    // lookup with a section can reach it.
    for (const QString &k : ini.allKeys()) {
        s.keys_ << k.toLower();
        const QVariant v = ini.value(k);
        // A value with commas comes back as a list; keep the text as written.
        s.values_ << (v.metaType().id() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(','))
                                                                 : v.toString());
    }
    return s;
}

bool Settings::has(const QString &section, const QString &key) const {
    return keys_.contains((section + QLatin1Char('/') + key).toLower());
}

QString Settings::value(const QString &section, const QString &key, const QString &fallback) const {
    const int i = keys_.indexOf((section + QLatin1Char('/') + key).toLower());
    // keys_ and values_ share indices; if a key appears in two spellings of case, the first one
    // read wins.
    return i < 0 ? fallback : values_[i];
}

QString Settings::required(const QString &section, const QString &key) const {
    const QString v = value(section, key);
    // A value of only spaces counts as not filled in, though the untrimmed value is returned.
    if (v.trimmed().isEmpty())
        throw SettingsError(QStringLiteral("Pengaturan \"%1\" di bagian [%2] belum diisi pada file \"%3\".")
                                .arg(key, section, file_));
    return v;
}

ConnectionProfile ConnectionProfile::fromSettings(const Settings &s) {
    ConnectionProfile p;
    p.socket = s.value(QStringLiteral("database"), QStringLiteral("socket"));
    // With a socket, host is optional and defaults to localhost; without one, host must be set.
    p.host = p.socket.isEmpty() ? s.required(QStringLiteral("database"), QStringLiteral("host"))
                                : s.value(QStringLiteral("database"), QStringLiteral("host"), QStringLiteral("localhost"));
    p.port = s.value(QStringLiteral("database"), QStringLiteral("port"), QStringLiteral("3306")).toInt();
    // A missing, non-numeric, zero or negative port becomes 3306.
    if (p.port <= 0) p.port = 3306;
    p.user = s.required(QStringLiteral("database"), QStringLiteral("user"));
    p.password = s.value(QStringLiteral("database"), QStringLiteral("password"));
    p.database = s.required(QStringLiteral("database"), QStringLiteral("name"));
    p.sslCa = s.value(QStringLiteral("database"), QStringLiteral("ssl_ca"));
    p.sslCert = s.value(QStringLiteral("database"), QStringLiteral("ssl_cert"));
    p.sslKey = s.value(QStringLiteral("database"), QStringLiteral("ssl_key"));
    p.ssl = s.value(QStringLiteral("database"), QStringLiteral("ssl"));
    const int timeout = s.value(QStringLiteral("database"), QStringLiteral("read_timeout")).toInt();
    // A read_timeout that is missing, not a number or not positive leaves the profile's default;
    // larger values are capped, so 120 gives 60.
    if (timeout > 0) p.readTimeout = std::min(timeout, 60);
    return p;
}
