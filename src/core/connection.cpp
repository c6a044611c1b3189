#include "core/connection.h"

#include <algorithm>

#include <mysql.h>
#include <poll.h>

#include <mutex>

#include "core/clock.h"
#include "core/dberror.h"
#include "core/query.h"

namespace {

const char *const kSqlMode = "STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION";

void libraryInit() {
    static std::once_flag once;
    std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
}

bool isTlsError(unsigned code) { return code == 2026 /* CR_SSL_CONNECTION_ERROR */; }

}  // namespace

TConnection::TConnection(const QString &connectionName) : name_(connectionName) {
    libraryInit();
    clockSubscription_ = Clock::subscribe([this] {
        if (connected()) applyClock();
    });
}

TConnection::~TConnection() {
    Clock::unsubscribe(clockSubscription_);
    abandonStream();
    if (mysql_) mysql_close(mysql_);
}

void TConnection::applyProfile(const ConnectionProfile &profile) { profile_ = profile; }

bool TConnection::isLocalHost(const ConnectionProfile &p) {
    if (!p.socket.isEmpty()) return true;
    const QString h = p.host.trimmed().toLower();
    return h.isEmpty() || h == QLatin1String("localhost") || h == QLatin1String("127.0.0.1") ||
           h == QLatin1String("::1");
}

void TConnection::connect() {
    if (mysql_) return;
    MYSQL *m = mysql_init(nullptr);
    if (!m) throw DbError(QStringLiteral("Out of memory"));
    // Every statement of the program is interactive: a server that stops
    // answering (paused, a cable pulled) counts as lost after readTimeout
    // seconds, and the screen gets its error instead of freezing for minutes.
    // The server gives up a lock wait before that (applyClock).
    const unsigned connectTimeout = 5, ioTimeout = unsigned(std::clamp(profile_.readTimeout, 1, 60));
    mysql_optionsv(m, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_optionsv(m, MYSQL_OPT_READ_TIMEOUT, &ioTimeout);
    mysql_optionsv(m, MYSQL_OPT_WRITE_TIMEOUT, &ioTimeout);
    mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    my_bool off = 0;
    mysql_optionsv(m, MYSQL_OPT_RECONNECT, &off);  // the statement layer decides what runs again

    const ConnectionProfile &p = profile_;
    QByteArray socket = p.socket.toUtf8();
    if (socket.isEmpty()) {
        const unsigned tcp = MYSQL_PROTOCOL_TCP;
        mysql_optionsv(m, MYSQL_OPT_PROTOCOL, &tcp);
    }
    const QString ssl = p.ssl.trimmed().toLower();
    const bool tlsOff = ssl == QLatin1String("off");
    const bool remote = !isLocalHost(p);
    const bool tls = !tlsOff && (remote || ssl == QLatin1String("on") || !p.sslCa.isEmpty() ||
                                 !p.sslCert.isEmpty() || !p.sslKey.isEmpty());
    const QByteArray ca = p.sslCa.toUtf8(), cert = p.sslCert.toUtf8(), key = p.sslKey.toUtf8();
    if (tls) {
        mysql_ssl_set(m, key.isEmpty() ? nullptr : key.constData(), cert.isEmpty() ? nullptr : cert.constData(),
                      ca.isEmpty() ? nullptr : ca.constData(), nullptr, nullptr);
        my_bool on = 1;
        mysql_optionsv(m, MYSQL_OPT_SSL_ENFORCE, &on);
        // The certificate and the host name it is issued for are checked
        // whenever there is something to check them against: the configured
        // authority, or for a remote server the system's authorities.
        my_bool verify = (!ca.isEmpty() || remote) ? 1 : 0;
        mysql_optionsv(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verify);
    }

    const QByteArray host = p.host.toUtf8(), user = p.user.toUtf8(), password = p.password.toUtf8(),
                     db = p.database.toUtf8();
    ++roundTrips_;
    if (!mysql_real_connect(m, host.isEmpty() ? nullptr : host.constData(), user.constData(),
                            password.constData(), db.isEmpty() ? nullptr : db.constData(), unsigned(p.port),
                            socket.isEmpty() ? nullptr : socket.constData(), 0)) {
        const unsigned code = mysql_errno(m);
        QString text = QString::fromUtf8(mysql_error(m));
        mysql_close(m);
        if (isTlsError(code) || (tls && text.contains(QLatin1String("SSL"), Qt::CaseInsensitive)))
            text = QStringLiteral("Koneksi aman (TLS) ke server database \"%1\" gagal: %2\n"
                                  "Sertifikat server harus diterbitkan untuk nama host ini dan dikenal oleh "
                                  "ssl_ca di bagian [database] file pengaturan.")
                       .arg(p.host, text);
        throw DbError(text, int(code));
    }
    mysql_ = m;
    wanted_ = true;
    lostInTransaction_ = false;
    ++generation_;
    applySession();
}

void TConnection::settle() {
    if (streaming_) streaming_->readAll();
}

void TConnection::abandonStream() {
    if (streaming_) streaming_->abandon(QStringLiteral("Koneksi ke database ditutup sebelum semua data terbaca."));
}

void TConnection::disconnect() {
    abandonStream();
    wanted_ = false;
    transaction_ = false;
    lostInTransaction_ = false;
    if (mysql_) mysql_close(mysql_);
    mysql_ = nullptr;
}

void TConnection::reconnect() {
    disconnect();
    connect();
}

QString TConnection::tlsCipher() const {
    if (!mysql_) return QString();
    const char *c = mysql_get_ssl_cipher(mysql_);
    return c ? QString::fromLatin1(c) : QString();
}

namespace {
// The clock and the statement rules of the session, as SET assignments.
// A lock wait gives up well before the read time-out, so a statement waiting
// for a lock ends with the server's own error rather than a lost connection.
QString clockSettings(int readTimeout) {
    // Month and day names the server writes (monthname(), dayname()) are Indonesian.
    QString sql = QStringLiteral("sql_mode='%1',lc_time_names='id_ID',innodb_lock_wait_timeout=%2,timestamp=")
                      .arg(QLatin1String(kSqlMode))
                      .arg(std::max(1, std::clamp(readTimeout, 1, 60) * 2 / 3));
    sql += Clock::isFixed() ? QString::number(Clock::fixedMoment().toSecsSinceEpoch()) : QStringLiteral("DEFAULT");
    return sql;
}
}  // namespace

// The session's settings in one statement (one round trip at connecting).
void TConnection::applySession() {
    command(QStringLiteral("SET SESSION tx_isolation='READ-COMMITTED',") + clockSettings(profile_.readTimeout));
}

void TConnection::applyClock() {
    command(QStringLiteral("SET ") + clockSettings(profile_.readTimeout));
}

void TConnection::command(const QString &sql) {
    settle();
    if (!mysql_) throw DbError(QStringLiteral("Not connected to the database"), 2006);
    const QByteArray text = sql.toUtf8();
    ++roundTrips_;
    if (mysql_real_query(mysql_, text.constData(), text.size()) != 0) {
        const int code = int(mysql_errno(mysql_));
        const QString message = QString::fromUtf8(mysql_error(mysql_));
        if (DbError::isLostConnection(code)) lost();
        throw DbError(message, code);
    }
    if (MYSQL_RES *r = mysql_store_result(mysql_)) mysql_free_result(r);
}

void TConnection::lost() {
    abandonStream();
    if (transaction_) lostInTransaction_ = true;
    if (mysql_) mysql_close(mysql_);
    mysql_ = nullptr;
}

void TConnection::ensureAlive() {
    settle();
    if (mysql_) {
        // Nothing is outstanding, so a readable socket means the server has
        // closed it (or said its last words before closing it).
        pollfd pfd{};
        pfd.fd = int(mysql_get_socket(mysql_));
        pfd.events = POLLIN | POLLRDHUP;
        if (pfd.fd < 0 || ::poll(&pfd, 1, 0) == 0) return;
        lost();
    }
    if (!wanted_) throw DbError(QStringLiteral("Not connected to the database"), 2006);
    if (transaction_ || lostInTransaction_)
        throw DbError(QStringLiteral("Koneksi ke database terputus; transaksi dibatalkan oleh server."), 2013);
    connect();
}
