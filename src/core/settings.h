#pragma once
#include <QString>
#include <QStringList>

// The settings file "koneksi_online.ini". It is read afresh each time it is
// needed and never written by the program (only `--init-database` writes a
// new one). Where it is:
//   1. the file given by --config (Settings::setPath), else
//   2. the file named by the environment variable TIRONA_CONFIG, else
//   3. the first of these that exists (places()):
//        "koneksi_online.ini" beside the program,
//        the user's config folder: ~/.config/tirona/koneksi_online.ini
//          (or $XDG_CONFIG_HOME/tirona/...),
//        /etc/tirona/koneksi_online.ini.
//      When none exists, the one beside the program is named in the message.
//
// Layout:
//   [database] host, port, user, password, name, socket, ssl, ssl_ca, ssl_cert, ssl_key, read_timeout
//   [links]    website, warga_jemaat, mpuk
//   [backup]   dump, folder
//   [update]   url, public_key
//   [workstation] key
class Settings {
public:
    static void setPath(const QString &path);
    static QString path();
    // The places searched when neither --config nor TIRONA_CONFIG names a file.
    static QStringList places();
    // The file a new settings file goes to when none is named: the user's.
    static QString userPath();

    // Reads the file now; throws SettingsError naming the file when it is missing.
    static Settings load();

    // A required value: throws SettingsError naming the file, section and key.
    QString required(const QString &section, const QString &key) const;
    // An optional value, or `fallback` when absent.
    QString value(const QString &section, const QString &key, const QString &fallback = QString()) const;
    bool has(const QString &section, const QString &key) const;

    const QString &file() const { return file_; }

private:
    QString file_;
    QStringList keys_;
    QStringList values_;
};

// The connection profile's values, as applied from the settings.
struct ConnectionProfile {
    QString host;
    int port = 3306;
    QString user;
    QString password;
    QString database;
    QString socket;
    QString sslCa, sslCert, sslKey;
    // "off": no TLS even to a remote server; "on": TLS to a local one too.
    QString ssl;
    // Seconds a statement may wait for the server's answer before the server
    // counts as lost ([database] read_timeout, 1 to 60; default 30): a server
    // that stopped answering never holds the program for minutes.
    int readTimeout = 30;

    // host, user and name are required; a socket may stand in for the host.
    static ConnectionProfile fromSettings(const Settings &s);
};
