#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class TQuery;

// The counts kept with the register (jumlah_jemaat, jumlah_kk) and the
// triggers on detail_kk and header_kk that keep them, as db/schema.sql
// writes them. A trigger runs as its definer, and every write of its table
// fails while that account is missing or lacks TRIGGER on the table: the
// set-up makes the program's own account their definer (it holds TRIGGER on
// the two tables, db/app-privileges [triggers]), since the program cannot
// work without that account anyway, and a backup made with it includes them.
namespace KeptCounts {

struct Account {
    QString user, host;
    QString quoted() const { return QStringLiteral("'%1'@'%2'").arg(user, host); }
    // As information_schema names a definer: user@host.
    QString plain() const { return user + QLatin1Char('@') + host; }
};

struct Trigger {
    QString name, timing, event, table, body;
};

// The triggers of db/schema.sql.
QList<Trigger> ofSchema();

// What is not yet as it should be in `db`: each trigger missing, with
// another body or run by another definer than `definer`, as a line of text.
QStringList differing(TQuery &q, const QString &db, const Account &definer);

// The account running the statements (the administrator).
Account currentAccount(TQuery &q);

// The schema's triggers made anew in `db` as `definer`, and the counts
// counted anew from the register, while the register's tables are locked
// (a workstation writing meanwhile waits, and no write goes uncounted).
void install(TQuery &q, const QString &db, const Account &definer);

}  // namespace KeptCounts
