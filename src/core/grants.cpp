/*
 * Builds the grant and revoke statements that set the program account's rights, from the lists in
 * the app-privileges file under the database folder. listOf() reads the file anew for each list,
 * so statements() reads it three times. Names pass through checkName() before they go into
 * statement text. The database and its scratch schema get schema-wide rights with wildcard
 * characters escaped, and each [triggers] table gets TRIGGER.
 */
#include "core/grants.h"

#include <QFile>
#include <QRegularExpression>

#include "core/dberror.h"
#include "core/scratch.h"
#include "core/sqlscript.h"

namespace Grants {

namespace {

// The lines of one list of db/app-privileges.
QStringList listOf(const QString &wanted) {
    const QString path = SqlScript::dbFolder() + QStringLiteral("/app-privileges");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("Cannot read %1").arg(path));
    QStringList out;
    QString section;
    static const QRegularExpression word(QStringLiteral("^[A-Z][A-Z ]*$"));
    static const QRegularExpression table(QStringLiteral("^[a-z_]+$"));
    // Every non-blank line not starting with # is checked, not only those in the wanted section. A
    // malformed line in any list therefore fails every call.
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // A line starting with [ opens a section, and its whole text, brackets included, is the
        // section name until the next one.
        if (line.startsWith(QLatin1Char('['))) {
            section = line;
            continue;
        }
        // Lines under [triggers] must be lower-case table names. Lines in other sections must be
        // upper-case words, possibly with spaces.
        const bool tables = section == QLatin1String("[triggers]");
        if (!(tables ? table : word).match(line).hasMatch())
            throw DbError(QStringLiteral("%1: not a %2: %3").arg(path, tables ? QStringLiteral("table") : QStringLiteral("right"), line));
        if (section.isEmpty()) throw DbError(QStringLiteral("%1: %2 stands in no list").arg(path, line));
        if (section == wanted) out << line;
    }
    // An absent or empty section throws, so a grant is never built with an empty right list.
    if (out.isEmpty()) throw DbError(QStringLiteral("%1 lists nothing under %2").arg(path, wanted));
    return out;
}

}  // namespace

QStringList privileges(On on) { return listOf(on == On::Tables ? QStringLiteral("[tables]") : QStringLiteral("[scratch]")); }

QStringList triggerTables() { return listOf(QStringLiteral("[triggers]")); }

void checkName(const QString &what, const QString &value, bool hostPattern) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9_.%-]{1,255}$"));
    if (!(hostPattern ? host : plain).match(value).hasMatch())
        throw DbError(QStringLiteral("%1 \"%2\" may hold only letters, digits and _%3").arg(what, value,
                                                                                        hostPattern ? QStringLiteral(" . - %") : QString()));
}

void checkDatabaseName(const QString &database) {
    checkName(QStringLiteral("Database name"), database);
    // Beyond the plain-name check, the length is capped so that the derived scratch schema name
    // stays within what the server accepts.
    if (database.size() > Scratch::kLongestDatabaseName)
        throw DbError(QStringLiteral("Database name \"%1\" is longer than %2 characters: its scratch schema %3 "
                                     "would be too long a name")
                          .arg(database)
                          .arg(Scratch::kLongestDatabaseName)
                          .arg(Scratch::schemaOf(database)));
}

QString grantPattern(const QString &database) {
    QString out = database;
    // Backslashes are doubled first, so the backslashes added next before _ and % are not doubled
    // themselves: my_db becomes my\_db.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('_'), QStringLiteral("\\_")).replace(QLatin1Char('%'), QStringLiteral("\\%"));
    return out;
}

QStringList statements(const QString &database, const QString &user, const QString &host) {
    checkDatabaseName(database);
    checkName(QStringLiteral("Account name"), user);
    checkName(QStringLiteral("Account host"), host, true);
    const QString account = QStringLiteral("'%1'@'%2'").arg(user, host);
    QStringList out;
    // Both levels get the same sequence: the database with the [tables] rights, then its scratch
    // schema with the [scratch] rights.
    for (const auto &[schema, on] : {std::pair{database, On::Tables}, std::pair{Scratch::schemaOf(database), On::Scratch}}) {
        const QString level = QStringLiteral("`%1`.*").arg(grantPattern(schema));
        // A revoke of rights the account does not hold on that level fails: a
        // right granted first gives each revoke something to take away.
        out << QStringLiteral("grant select on %1 to %2 with grant option").arg(level, account)
            << QStringLiteral("revoke all privileges on %1 from %2").arg(level, account)
            << QStringLiteral("revoke grant option on %1 from %2").arg(level, account)
            << QStringLiteral("grant %1 on %2 to %3").arg(privileges(on).join(QStringLiteral(", ")), level, account);
    }
    // Table-level grants name the database as it is (no pattern).
    for (const QString &table : triggerTables()) {
        // Each trigger table gets the same grant, revoke, revoke, grant sequence, ending with
        // TRIGGER, which removes the account's earlier table-level rights there.
        const QString level = QStringLiteral("`%1`.`%2`").arg(database, table);
        out << QStringLiteral("grant select on %1 to %2 with grant option").arg(level, account)
            << QStringLiteral("revoke all privileges on %1 from %2").arg(level, account)
            << QStringLiteral("revoke grant option on %1 from %2").arg(level, account)
            << QStringLiteral("grant trigger on %1 to %2").arg(level, account);
    }
    // The statements are only built here; the caller runs them in list order.
    return out;
}

}  // namespace Grants
