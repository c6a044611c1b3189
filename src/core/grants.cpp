#include "core/grants.h"

#include <QFile>
#include <QRegularExpression>

#include "core/dberror.h"
#include "core/sqlscript.h"

namespace Grants {

QStringList privileges() {
    const QString path = SqlScript::dbFolder() + QStringLiteral("/app-privileges");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("Cannot read %1").arg(path));
    QStringList out;
    static const QRegularExpression word(QStringLiteral("^[A-Z][A-Z ]*$"));
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (!word.match(line).hasMatch()) throw DbError(QStringLiteral("%1: not a right: %2").arg(path, line));
        out << line;
    }
    if (out.isEmpty()) throw DbError(QStringLiteral("%1 lists no rights").arg(path));
    return out;
}

void checkName(const QString &what, const QString &value, bool hostPattern) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9_.%-]{1,255}$"));
    if (!(hostPattern ? host : plain).match(value).hasMatch())
        throw DbError(QStringLiteral("%1 \"%2\" may hold only letters, digits and _%3").arg(what, value,
                                                                                        hostPattern ? QStringLiteral(" . - %") : QString()));
}

QString grantPattern(const QString &database) {
    QString out = database;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('_'), QStringLiteral("\\_")).replace(QLatin1Char('%'), QStringLiteral("\\%"));
    return out;
}

QStringList statements(const QString &database, const QString &user, const QString &host) {
    checkName(QStringLiteral("Database name"), database);
    checkName(QStringLiteral("Account name"), user);
    checkName(QStringLiteral("Account host"), host, true);
    const QString account = QStringLiteral("'%1'@'%2'").arg(user, host);
    const QString on = QStringLiteral("`%1`.*").arg(grantPattern(database));
    // A revoke of rights the account does not hold on that level fails: a
    // right granted first gives each revoke something to take away.
    return {QStringLiteral("grant select on %1 to %2 with grant option").arg(on, account),
            QStringLiteral("revoke all privileges on %1 from %2").arg(on, account),
            QStringLiteral("revoke grant option on %1 from %2").arg(on, account),
            QStringLiteral("grant %1 on %2 to %3").arg(privileges().join(QStringLiteral(", ")), on, account)};
}

}  // namespace Grants
