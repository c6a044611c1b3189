/*
 * Keeps the tallies in jumlah_jemaat and jumlah_kk, and the triggers that maintain them, in step
 * with the schema script. ofSchema parses the CREATE TRIGGER statements of schema.sql. differing
 * compares those triggers, and a recount of the register, with what the server holds and returns
 * lines of text. install drops and recreates each trigger as the given definer and refills both
 * count tables from the register under table locks in one transaction. Every helper clears the
 * shared TQuery before each statement, so a caller must finish reading one result before calling
 * the next helper.
 */
#include "app/keptcounts.h"

#include <QRegularExpression>

#include "core/dberror.h"
#include "core/query.h"
#include "core/sqlscript.h"

namespace KeptCounts {

namespace {

// Quotes an identifier in backticks and doubles any backtick inside, so a`b becomes `a``b` and a
// name cannot end its quoting early.
QString quote(const QString &name) { return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`'); }

void exec(TQuery &q, const QString &sql) {
    q.clear();
    q.add(sql);
    q.execute();
}

// Runs a query whose first row starts with an integer, such as a count(*), and returns that value.
qint64 scalar(TQuery &q, const QString &sql) {
    q.clear();
    q.add(sql);
    q.open();
    q.first();
    return q.field(0).asInteger();
}

// A table of kept counts: the register table it counts, its key columns
// (texts or numbers) and the number column whose non-NULL values it counts.
struct Kept {
    QString table, counts;
    QList<std::pair<QString, bool>> keys;  // column, is a text
    QString number, numberCount;
};

// Built once on first use. detail_kk is counted into jumlah_jemaat by five keys, with nij as the
// counted number; header_kk is counted into jumlah_kk by two keys, with nik.
const QList<Kept> &kept() {
    static const QList<Kept> all{
        {QStringLiteral("detail_kk"), QStringLiteral("jumlah_jemaat"),
         {{QStringLiteral("sts_hidup"), true}, {QStringLiteral("sekpel"), false}, {QStringLiteral("pelkat"), true},
          {QStringLiteral("sex"), true}, {QStringLiteral("sidi"), true}},
         QStringLiteral("nij"), QStringLiteral("jml_nij")},
        {QStringLiteral("header_kk"), QStringLiteral("jumlah_kk"),
         {{QStringLiteral("sts_hidup"), true}, {QStringLiteral("sekpel"), false}},
         QStringLiteral("nik"), QStringLiteral("jml_nik")}};
    return all;
}

QString in(const QString &db, const QString &table) { return quote(db) + QLatin1Char('.') + quote(table); }

// The rows the triggers write, counted from the register: keys k0, k1, ...
// (texts by their first 100 characters, grouped in the register's
// collation), n rows, m numbers.
QString groups(const QString &db, const Kept &k) {
    // For header_kk this builds select left(sts_hidup,100) k0,sekpel k1,count(*) n,count(nik) m
    // from `db`.`header_kk` group by 1,2. Grouping by position groups on the truncated text, not
    // on the full column.
    QStringList cols, by;
    for (int i = 0; i < k.keys.size(); ++i) {
        const auto &[col, text] = k.keys[i];
        cols << (text ? QStringLiteral("left(%1,100)").arg(col) : col) + QStringLiteral(" k%1").arg(i);
        by << QString::number(i + 1);
    }
    return QStringLiteral("select %1,count(*) n,count(%2) m from %3 group by %4")
        .arg(cols.join(QLatin1Char(',')), k.number, in(db, k.table), by.join(QLatin1Char(',')));
}

// Whether the kept counts equal the register's: every group of the register
// has its row with the same counts, and no other row counts anything.
bool consistent(TQuery &q, const QString &db) {
    for (const Kept &k : kept()) {
        QStringList on, nulls;
        for (int i = 0; i < k.keys.size(); ++i) {
            // The count table keeps a NULL key as '' or 0, and kunci_null holds one bit per key,
            // with bit i set when key i is NULL. For header_kk, a NULL sekpel alone gives 2 and
            // both keys NULL give 3.
            on << QStringLiteral("c.kunci_%1=ifnull(r.k%2,%3)").arg(k.keys[i].first).arg(i).arg(k.keys[i].second ? "''" : "0");
            nulls << QStringLiteral("(r.k%1 is null)<<%1").arg(i);
        }
        // Register groups that have no count row with the same keys, NULL mask, row count and
        // number count.
        const qint64 misses = scalar(q, QStringLiteral("select count(*) from (%1) r left join %2 c on %3 and c.kunci_null=(%4) "
                                                       "and c.jml=r.n and c.%5=r.m where c.jml is null")
                                            .arg(groups(db, k), in(db, k.counts), on.join(QStringLiteral(" and ")),
                                                 nulls.join(QLatin1Char('|')), k.numberCount));
        // Rows that count anything, minus the register's groups. Once every group has found its
        // row, any other value means leftover rows still count something.
        const qint64 extra = scalar(q, QStringLiteral("select (select count(*) from %1 where jml<>0 or %2<>0)-"
                                                      "(select count(*) from (%3) r)")
                                           .arg(in(db, k.counts), k.numberCount, groups(db, k)));
        if (misses != 0 || extra != 0) return false;
    }
    return true;
}

}  // namespace

QList<Trigger> ofSchema() {
    // Case-insensitive, and . matches newlines so the body, captured last, may span several lines.
    // Timing and event are upper-cased to compare with information_schema's values.
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+TRIGGER\\s+(\\w+)\\s+(BEFORE|AFTER)\\s+(INSERT|UPDATE|DELETE)\\s+ON\\s+(\\w+)\\s+FOR\\s+EACH\\s+ROW\\s+(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QList<Trigger> out;
    // Statements of the script that are not a CREATE TRIGGER of this form are skipped.
    for (const QString &s : SqlScript::statementsOfFile(SqlScript::dbFolder() + QStringLiteral("/schema.sql"))) {
        const auto m = create.match(s);
        if (m.hasMatch())
            out << Trigger{m.captured(1), m.captured(2).toUpper(), m.captured(3).toUpper(), m.captured(4),
                           m.captured(5).trimmed()};
    }
    return out;
}

QStringList differing(TQuery &q, const QString &db, const Account &definer) {
    q.clear();
    q.add(QStringLiteral("select trigger_name,action_statement,definer,action_timing,event_manipulation,event_object_table "
                         "from information_schema.triggers where trigger_schema=:d"));
    q.param(QStringLiteral("d")).setText(db);
    q.open();
    struct Present {
        QString body, definer, timing, event, table;
    };
    // Filled completely before consistent runs, because consistent reuses q and clears its result.
    QHash<QString, Present> present;
    for (q.first(); !q.eof(); q.next())
        present.insert(q.field(0).asString(), {q.field(1).asString().trimmed(), q.field(2).asString(), q.field(3).asString(),
                                               q.field(4).asString(), q.field(5).asString()});
    QStringList out;
    if (!consistent(q, db)) out << QStringLiteral("the counts of jumlah_jemaat and jumlah_kk are counted anew from the register");
    // Only the schema's triggers are compared, first by text and then by definer. A trigger in db
    // that the schema does not name is never listed.
    for (const Trigger &t : ofSchema()) {
        const auto it = present.constFind(t.name);
        if (it == present.cend())
            out << QStringLiteral("trigger %1 on %2 is created").arg(t.name, t.table);
        else if (it->body != t.body || it->timing != t.timing || it->event != t.event || it->table != t.table)
            out << QStringLiteral("trigger %1 on %2 is made as this version writes it").arg(t.name, t.table);
        else if (it->definer != definer.plain())
            out << QStringLiteral("trigger %1 on %2 runs as %3 (was %4)").arg(t.name, t.table, definer.plain(), it->definer);
    }
    return out;
}

Account currentAccount(TQuery &q) {
    q.clear();
    q.add(QStringLiteral("select current_user()"));
    q.open();
    q.first();
    const QString a = q.field(0).asString();
    // Split at the last @, so the host is what follows it.
    const qsizetype at = a.lastIndexOf(QLatin1Char('@'));
    return {a.left(at), a.mid(at + 1)};
}

void install(TQuery &q, const QString &db, const Account &definer) {
    QStringList locks;
    // All pairs are locked in a single LOCK TABLES, because each new LOCK TABLES releases the
    // locks held before it.
    for (const Kept &k : kept()) locks << in(db, k.table) + QStringLiteral(" write") << in(db, k.counts) + QStringLiteral(" write");
    // Locked, with the new counts in one transaction (committed before the
    // tables are unlocked), so that a run cut off leaves the old counts or
    // the new ones.
    exec(q, QStringLiteral("set autocommit=0"));
    try {
        exec(q, QStringLiteral("lock tables ") + locks.join(QLatin1Char(',')));
        for (const Trigger &t : ofSchema()) {
            // Each trigger is dropped and created again even when unchanged, so its definer always
            // becomes the given account.
            exec(q, QStringLiteral("drop trigger if exists %1.%2").arg(quote(db), quote(t.name)));
            exec(q, QStringLiteral("create definer=%1 trigger %2.%3 %4 %5 on %6 for each row %7")
                        .arg(definer.quoted(), quote(db), quote(t.name), t.timing, t.event, in(db, t.table), t.body));
        }
        for (const Kept &k : kept()) {
            QStringList cols, keys;
            for (int i = 0; i < k.keys.size(); ++i) {
                cols << k.keys[i].first;
                keys << QStringLiteral("k%1").arg(i);
            }
            // The count table is emptied and then refilled from groups, one row per register
            // group, with jml = n and the number count = m.
            exec(q, QStringLiteral("delete from %1").arg(in(db, k.counts)));
            exec(q, QStringLiteral("insert into %1(%2,jml,%3) select %4,n,m from (%5) r")
                        .arg(in(db, k.counts), cols.join(QLatin1Char(',')), k.numberCount, keys.join(QLatin1Char(',')),
                             groups(db, k)));
        }
        exec(q, QStringLiteral("commit"));
    } catch (const DbError &) {
        // Each undo step is tried on its own and its failure is ignored, so the tables are
        // unlocked and autocommit restored as far as the server allows. The original error is then
        // rethrown.
        for (const char *undo : {"rollback", "unlock tables", "set autocommit=1"}) {
            try {
                exec(q, QString::fromLatin1(undo));
            } catch (const DbError &) {
            }
        }
        throw;
    }
    exec(q, QStringLiteral("unlock tables"));
    exec(q, QStringLiteral("set autocommit=1"));
}

}  // namespace KeptCounts
