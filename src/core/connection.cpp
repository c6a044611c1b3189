#include "core/connection.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/clock.h"
#include "core/dberror.h"

TConnection::TConnection(const QString &connectionName) : name_(connectionName) {
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name_);
    clockSubscription_ = Clock::subscribe([this] {
        if (connected()) applySession();
    });
}

TConnection::~TConnection() {
    Clock::unsubscribe(clockSubscription_);
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase TConnection::database() const { return QSqlDatabase::database(name_, false); }

void TConnection::applyProfile(const ConnectionProfile &profile) {
    profile_ = profile;
    QSqlDatabase db = database();
    db.setHostName(profile.host);
    db.setPort(profile.port);
    db.setUserName(profile.user);
    db.setPassword(profile.password);
    db.setDatabaseName(profile.database);
    QStringList opts{QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"), QStringLiteral("MYSQL_OPT_READ_TIMEOUT=600"),
                     QStringLiteral("MYSQL_OPT_WRITE_TIMEOUT=600")};
    if (!profile.socket.isEmpty()) opts << QStringLiteral("UNIX_SOCKET=") + profile.socket;
    if (!profile.sslCa.isEmpty()) opts << QStringLiteral("SSL_CA=") + profile.sslCa;
    if (!profile.sslCert.isEmpty()) opts << QStringLiteral("SSL_CERT=") + profile.sslCert;
    if (!profile.sslKey.isEmpty()) opts << QStringLiteral("SSL_KEY=") + profile.sslKey;
    db.setConnectOptions(opts.join(QLatin1Char(';')));
}

void TConnection::connect() {
    QSqlDatabase db = database();
    if (db.isOpen()) return;
    if (!db.open()) {
        const QSqlError e = db.lastError();
        bool ok = false;
        const int code = e.nativeErrorCode().toInt(&ok);
        QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        throw DbError(text, ok ? code : 0);
    }
    ++generation_;
    applySession();
}

void TConnection::disconnect() {
    transaction_ = false;
    QSqlDatabase db = database();
    if (db.isOpen()) db.close();
}

void TConnection::reconnect() {
    disconnect();
    connect();
}

bool TConnection::connected() const { return database().isOpen(); }

void TConnection::applySession() {
    QSqlQuery q(database());
    bool ok = q.exec(QStringLiteral("SET NAMES utf8mb4"));
    if (ok) {
        if (Clock::isFixed())
            ok = q.exec(QStringLiteral("SET timestamp = %1").arg(Clock::fixedMoment().toSecsSinceEpoch()));
        else
            ok = q.exec(QStringLiteral("SET timestamp = DEFAULT"));
    }
    if (!ok) {
        const QSqlError e = q.lastError();
        throw DbError(e.databaseText().isEmpty() ? e.text() : e.databaseText(), e.nativeErrorCode().toInt());
    }
}
