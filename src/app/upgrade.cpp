/*
 * Upgrades an existing database in place to this version's schema, or with the check option only
 * reports what it would do. It loads schema.sql into a separate reference database, named after
 * the target cut to 40 characters plus _upgrade_schema, and reads both structures into a shared
 * Ctx. It then runs a fixed list of steps twice over that Ctx: first with apply false, to collect
 * report lines, conflicts and the work flag, and then with apply true, rereading the target before
 * each step. The apply pass runs only after the checks for active users, a backup and the clearing
 * of active flags. Exit codes are 0 when the upgrade is done or there is nothing to do, 1 on
 * failure, 2 for a bad name or a database that is not TIRONA, and 4 when the database is in use.
 */
#include "app/upgrade.h"
#include "app/console.h"

#include <csignal>
#include <functional>

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QThread>
#include <QTextStream>

#include "admin/backup.h"
#include "app/upgradecontext.h"
#include "app/upgradeschema.h"
#include "core/connection.h"
#include "core/dberror.h"
#include "core/grants.h"
#include "core/nameindex.h"
#include "core/query.h"
#include "core/scratch.h"
#include "core/sqlscript.h"
#include "session/login.h"
#include "session/usersession.h"

using namespace UpgradeSchema;
using UpgradeSteps::Ctx;
using namespace UpgradeSteps;

namespace {

using Console::complain;
using Console::say;

// Cuts the run off after a step, exactly as a killed process would end: the
// tests use it to prove that the next run completes any interrupted one.
void reached(const QString &step, int n = 0) {
    // Matches the variable against the bare step name, or against "step:n" when n is given. For
    // example, with the value "shape:2" the process dies right after the second table's alter.
    // SIGKILL cannot be caught, so no cleanup runs and the reference database stays behind until
    // the next run drops it.
    const QString stop = qEnvironmentVariable("TIRONA_UPGRADE_STOP_AFTER");
    if (stop.isEmpty()) return;
    if ((n == 0 && stop == step) || (n > 0 && stop == QStringLiteral("%1:%2").arg(step).arg(n))) {
        // Flushes first so the lines printed so far are not lost with the kill.
        say() << Qt::flush;
        std::raise(SIGKILL);
    }
}

// Name of the invisible column that marks later copies: shapeStep leaves it alone, duplicatesStep
// adds and fills it, and keysStep appends it to unique keys.
const QString kMarker = QString::fromLatin1(kDuplicateMarker);

// The value of `column` as the upgraded table compares it: text in the
// schema's character set and collation, a generated column by its expression
// while it does not exist yet. Empty when it cannot be known before the column
// is added.
QString valueOf(const Table &target, const Table &schema, const QString &column) {
    // The schema column decides how the value is compared, and the target column decides what is
    // stored.
    const Column *s = schema.column(column);
    const Column *c = target.column(column);
    if (c) {
        // For example, a latin1 column compared under a utf8mb4 unicode collation can make values
        // equal that were distinct before. This is why duplicates are searched under the new
        // collation.
        if (c->isText() && s && s->isText() && c->collation != s->collation)
            return QStringLiteral("convert(%1 using %2) collate %3").arg(quote(c->name), s->charset, s->collation);
        return quote(c->name);
    }
    // A generated column missing from the target is evaluated from its expression, so the key can
    // be checked before the column exists.
    if (s && !s->generation.isEmpty()) return QLatin1Char('(') + s->generation + QLatin1Char(')');
    // An empty result makes duplicatesOf skip the whole key.
    return QString();
}

// How a person recognises a row: its first three text columns.
QString rowLabel(const Table &target) {
    QStringList cols;
    for (const Column &c : target.columns)
        if (c.isText() && cols.size() < 3) cols << quote(c.name);
    // A table without text columns is labelled by an empty string literal, so the SQL stays valid.
    return cols.isEmpty() ? QStringLiteral("''") : QStringLiteral("concat_ws(' | ',%1)").arg(cols.join(QLatin1Char(',')));
}

QString primaryColumn(const Table &t) {
    const Key *k = t.key(QStringLiteral("PRIMARY"));
    // Composite or absent primary keys give an empty name, which idsStep and duplicatesStep treat
    // as having no usable id.
    return k && k->names.size() == 1 ? k->names.first() : QString();
}

// True only within one family when the target is not smaller. For example, int to bigint is true
// and bigint to int is false. For integers the sign must also match, so int unsigned to bigint is
// false; blobs and floats ignore the sign. Any other type, such as varchar, counts only if the
// column types are identical.
bool widening(const Column &from, const Column &to) {
    static const QStringList ints{"tinyint", "smallint", "mediumint", "int", "bigint"};
    static const QStringList blobs{"tinyblob", "blob", "mediumblob", "longblob"};
    static const QStringList floats{"float", "double"};
    const bool sameSign = from.columnType.contains(QLatin1String("unsigned")) == to.columnType.contains(QLatin1String("unsigned"));
    for (const QStringList *kind : {&ints, &blobs, &floats}) {
        const qsizetype a = kind->indexOf(from.dataType), b = kind->indexOf(to.dataType);
        if (a >= 0 && b >= 0) return a <= b && (kind != &ints || sameSign);
    }
    return from.columnType == to.columnType;
}

// --- the steps ---------------------------------------------------------------

// Rows that share or lack the value of a primary key column the schema gives
// the table (an id that only orders rows) get new values above the highest.
void idsStep(Ctx &c) {
    for (const Table &s : c.schema) {
        const auto it = c.target.constFind(s.name);
        const QString pk = primaryColumn(s);
        // Acts only where the schema's single primary key column exists in the target without
        // already being the target's primary key. This is the case in which duplicate or null
        // values would block adding the key in shapeStep.
        if (it == c.target.cend() || pk.isEmpty() || primaryColumn(*it) == pk || !it->column(pk)) continue;
        const QString col = quote(pk);
        const qint64 missing = c.scalar(QStringLiteral("select count(*) from %1 where %2 is null").arg(c.t(s.name), col));
        c.open(QStringLiteral("select %2,count(*) from %1 where %2 is not null group by %2 having count(*)>1")
                   .arg(c.t(s.name), col));
        QList<QPair<QVariant, qint64>> shared;
        // Each group contributes count minus one rows that must move: a value stored on three rows
        // gives 2.
        for (; !c.q.eof(); c.q.next()) shared << qMakePair(c.q.field(0).value(), c.q.field(1).asInteger() - 1);
        if (missing == 0 && shared.isEmpty()) continue;
        qint64 extra = 0;
        for (const auto &s2 : shared) extra += s2.second;
        c.change(QStringLiteral("  %1: %2 rows without %3 and %4 rows repeating one get new values of %3 above the "
                                "highest (%3 only orders the rows)")
                     .arg(s.name).arg(missing).arg(pk).arg(extra));
        // The check pass stops at the report.
        if (!c.apply) continue;
        // The user variable starts at the current maximum and only grows, so every new value is
        // distinct from all stored ones.
        c.exec(QStringLiteral("set @upgrade_next=(select coalesce(max(%2),0) from %1)").arg(c.t(s.name), col));
        c.exec(QStringLiteral("update %1 set %2=(@upgrade_next:=@upgrade_next+1) where %2 is null").arg(c.t(s.name), col));
        // The first row in the table's order keeps its value, the later ones move.
        for (const auto &s2 : shared) {
            // The counter restarts for each shared value, so exactly one row per value keeps it.
            // Trace: with a maximum of 10, two null rows get 11 and 12, and value 7 on three rows
            // leaves one at 7 and gives the others 13 and 14.
            c.exec(QStringLiteral("set @upgrade_seen=0"));
            c.exec(QStringLiteral("update %1 set %2=if((@upgrade_seen:=@upgrade_seen+1)>1,"
                                  "(@upgrade_next:=@upgrade_next+1),%2) where %2=:v")
                       .arg(c.t(s.name), col),
                   {{QStringLiteral("v"), s2.first}});
        }
    }
}

// One statement per table: engine, character set, columns converted,
// widened and added, the primary key.
void shapeStep(Ctx &c) {
    // Counts the applied alters, so reached can stop the run after the n-th table.
    int done = 0;
    for (const Table &s : c.schema) {
        const auto it = c.target.constFind(s.name);
        if (it == c.target.cend()) continue;
        const Table &t = *it;
        QStringList clauses, notes, converted, kept, types;
        if (t.engine.compare(s.engine, Qt::CaseInsensitive) != 0) {
            clauses << QStringLiteral("engine=") + s.engine;
            notes << QStringLiteral("engine %1 -> %2").arg(t.engine, s.engine);
        }
        // Takes the character set from the collation prefix: utf8mb4_unicode_ci gives utf8mb4.
        const QString charset = s.collation.section(QLatin1Char('_'), 0, 0);
        if (t.collation != s.collation)
            clauses << QStringLiteral("default character set %1 collate %2").arg(charset, s.collation);

        // Longest texts and missing values, where a column's kind changes.
        QStringList probes;
        for (const Column &col : t.columns) {
            const Column *r = s.column(col.name);
            if (r && r->isText()) probes << QStringLiteral("max(char_length(%1))").arg(quote(col.name));
            if (r && !r->nullable) probes << QStringLiteral("sum(%1 is null)").arg(quote(col.name));
        }
        QHash<QString, qint64> probe;
        if (!probes.isEmpty()) {
            // One scan of the table yields every longest length and null count needed below.
            c.open(QStringLiteral("select %1 from %2").arg(probes.join(QLatin1Char(',')), c.t(t.name)));
            int i = 0;
            for (const Column &col : t.columns) {
                const Column *r = s.column(col.name);
                if (r && r->isText()) probe[QStringLiteral("len:") + col.name] = c.q.field(i++).asInteger();
                if (r && !r->nullable) probe[QStringLiteral("null:") + col.name] = c.q.field(i++).asInteger();
            }
        }

        QStringList unreadable;
        for (const Column &col : t.columns) {
            if (col.name == kMarker) continue;
            const Column *r = s.column(col.name);
            // Text is recoded when its collation differs from the schema column's, or from the
            // table default when the schema has no text column of that name.
            const bool recode = col.isText() && col.collation != (r && r->isText() ? r->collation : s.collation);
            if (recode) converted << QStringLiteral("%1 (%2)").arg(col.name, col.charset);
            // Only latin1 sources are scanned for bytes without a character.
            if (recode && col.charset == QLatin1String("latin1")) unreadable << col.name;
            // Generated columns keep the definition they have; missing ones are added by the loop
            // below.
            if (r && !r->generation.isEmpty()) continue;
            QString def;
            // Columns the schema does not know keep their type and nullability and are only
            // recoded.
            if (!r) {
                if (recode)
                    def = QStringLiteral("%1 %2 character set %3 collate %4%5").arg(quote(col.name), col.columnType, charset,
                                                                                    s.collation,
                                                                                    col.nullable ? QString() : QStringLiteral(" not null"));
            } else {
                // The INVISIBLE word is removed from both extras, so a difference in visibility
                // alone never triggers a modify.
                const bool same = col.columnType == r->columnType && col.collation == r->collation &&
                                  col.nullable == r->nullable && col.defaultValue == r->defaultValue &&
                                  QString(col.extra).remove(QStringLiteral("INVISIBLE")).trimmed() ==
                                      QString(r->extra).remove(QStringLiteral("INVISIBLE")).trimmed();
                // A column the schema makes not null may become so only when no stored row holds
                // null.
                const bool nullsFit = r->nullable || probe.value(QStringLiteral("null:") + col.name) == 0;
                if (same) continue;
                if (r->isText()) {
                    const qint64 longest = probe.value(QStringLiteral("len:") + col.name);
                    // The schema's definition is used only if nothing would be cut or rejected.
                    // For example, a varchar(60) with a longest value of 55 may become
                    // varchar(50)? No: 55 > 50, so it keeps varchar(60), is converted to the new
                    // collation only, and gets a note.
                    if (longest <= r->maxChars && nullsFit) {
                        def = definitionWithCharset(*r);
                        if (col.columnType != r->columnType)
                            types << QStringLiteral("%1 %2 -> %3").arg(col.name, col.columnType, r->columnType);
                    } else if (col.collation != r->collation) {
                        def = QStringLiteral("%1 %2 character set %3 collate %4").arg(quote(col.name), col.columnType,
                                                                                     r->charset, r->collation);
                        notes << QStringLiteral("%1 kept as %2: its longest value has %3 characters (the schema has %4)")
                                     .arg(col.name, col.columnType)
                                     .arg(longest)
                                     .arg(r->columnType);
                    }
                } else if (!col.isText() && widening(col, *r) && nullsFit) {
                    def = r->definition;
                    if (col.columnType != r->columnType)
                        types << QStringLiteral("%1 %2 -> %3").arg(col.name, col.columnType, r->columnType);
                } else {
                    if (recode)
                        def = QStringLiteral("%1 %2 character set %3 collate %4").arg(quote(col.name), col.columnType,
                                                                                     charset, s.collation);
                    kept << QStringLiteral("%1 kept as %2 (the schema has %3)").arg(col.name, col.columnType, r->columnType);
                }
            }
            if (!def.isEmpty()) clauses << QStringLiteral("modify ") + def;
        }
        QString previous;
        QStringList added;
        // Missing columns are placed at their schema position. previous follows every schema
        // column, present or not, so a missing first column goes "first" and the others go after
        // their predecessor.
        for (const Column &r : s.columns) {
            if (!t.column(r.name)) {
                clauses << QStringLiteral("add column %1 %2").arg(r.definition, previous.isEmpty() ? QStringLiteral("first")
                                                                                               : QStringLiteral("after ") + quote(previous));
                added << r.name;
            }
            previous = r.name;
        }
        const Key *pk = s.key(QStringLiteral("PRIMARY"));
        const Key *ownPk = t.key(QStringLiteral("PRIMARY"));
        // Keys are compared by column names, so a target key over other columns is dropped and
        // replaced.
        if (pk && (!ownPk || ownPk->names != pk->names)) {
            // A primary key of its own over other columns gives way to the schema's.
            if (ownPk) clauses << QStringLiteral("drop primary key");
            clauses << QStringLiteral("add primary key (%1)").arg(pk->columns.join(QLatin1Char(',')));
            notes << QStringLiteral("primary key (%1)%2")
                         .arg(pk->names.join(QLatin1Char(',')),
                              ownPk ? QStringLiteral(" in place of (%1)").arg(ownPk->names.join(QLatin1Char(',')))
                                    : QString());
        }
        // A table that needs no statement still reports its kept columns, through c.line rather
        // than c.change.
        if (clauses.isEmpty()) {
            for (const QString &k : kept) c.line(QStringLiteral("  %1: %2").arg(t.name, k));
            continue;
        }
        if (!types.isEmpty()) notes << QStringLiteral("types: ") + types.join(QStringLiteral(", "));
        notes << kept;
        c.change(QStringLiteral("  %1:").arg(t.name));
        if (!converted.isEmpty())
            c.change(QStringLiteral("    text converted to %1: %2").arg(charset, converted.join(QStringLiteral(", "))));
        if (!added.isEmpty()) c.change(QStringLiteral("    columns added: %1").arg(added.join(QStringLiteral(", "))));
        for (const QString &n : notes) c.change(QStringLiteral("    ") + n);

        // Bytes for which the code page has no character: kept as the control
        // characters of the same number, so that nothing is lost; listed.
        if (!unreadable.isEmpty() && !c.apply) {
            QStringList tests, which;
            for (const QString &col : unreadable) {
                // The (..)* prefix keeps matches on byte boundaries of the hex text. For example,
                // the bytes A8 1F give "A81F", whose "81" starts at an odd offset and is not
                // matched.
                tests << QStringLiteral("hex(%1) regexp '^(..)*(81|8D|8F|90|9D)'").arg(quote(col));
                which << QStringLiteral("if(hex(%1) regexp '^(..)*(81|8D|8F|90|9D)',%2,null)").arg(quote(col), QLatin1Char('\'') + col + QLatin1Char('\''));
            }
            c.open(QStringLiteral("select concat_ws(', ',%1),%2 from %3 where %4")
                       .arg(which.join(QLatin1Char(',')), rowLabel(t), c.t(t.name), tests.join(QStringLiteral(" or "))));
            for (; !c.q.eof(); c.q.next())
                c.conflict(QStringLiteral("    unreadable byte (0x81, 0x8D, 0x8F, 0x90 or 0x9D has no character in "
                                          "Windows-1252; kept as the control character of that number) in %1 of row: %2")
                               .arg(c.q.field(0).asString(), c.q.field(1).asString()));
        }
        if (c.apply) {
            // All clauses go into one alter, so each table changes in a single statement.
            c.exec(QStringLiteral("alter table %1 %2").arg(c.t(t.name), clauses.join(QStringLiteral(", "))));
            reached(QStringLiteral("shape"), ++done);
        }
    }
}

void tablesStep(Ctx &c) {
    // The database's own default: the work tables each login creates take it.
    c.open(QStringLiteral("select d.default_collation_name,r.default_character_set_name,r.default_collation_name "
                          "from information_schema.schemata d join information_schema.schemata r "
                          "where d.schema_name=:d and r.schema_name=:r"),
           {{QStringLiteral("d"), c.db}, {QStringLiteral("r"), c.ref}});
    // from is the target's default collation; charset and to come from the reference database.
    const QString from = c.q.field(0).asString(), charset = c.q.field(1).asString(), to = c.q.field(2).asString();
    if (from != to) {
        c.change(QStringLiteral("  database default %1 -> %2").arg(from, to));
        if (c.apply)
            c.exec(QStringLiteral("alter database %1 character set %2 collate %3").arg(quote(c.db), charset, to));
    }
    for (const Table &s : c.schema) {
        if (c.target.contains(s.name)) continue;
        c.change(QStringLiteral("  new table %1").arg(s.name));
        // create table like copies the reference table's columns and keys, taken from the freshly
        // loaded schema.
        if (c.apply) c.exec(QStringLiteral("create table %1 like %2").arg(c.t(s.name), qualified(c.ref, s.name)));
    }
}

// The unique keys that the stored rows break, with those rows.
QHash<QString, QStringList> duplicatesOf(Ctx &c, const Table &t, const Table &s) {
    QHash<QString, QStringList> out;
    for (const Key &k : s.keys) {
        // Only unique keys other than the primary key, and only those the target does not have
        // yet, can be broken by stored rows.
        if (!k.unique || k.name == QLatin1String("PRIMARY") || t.key(k.name)) continue;
        QStringList values, present;
        for (const QString &n : k.names) {
            const QString v = valueOf(t, s, n);
            if (v.isEmpty()) break;
            values << v;
            present << v + QStringLiteral(" is not null");
        }
        if (values.size() != k.names.size()) continue;
        const QString tuple = values.join(QLatin1Char(','));
        const QString where = present.join(QStringLiteral(" and "));
        // Lists every row of each colliding group, including the one that keeps its value. Rows
        // with a null part are excluded because nulls never collide in a unique key.
        c.open(QStringLiteral("select concat_ws(' / ',%1),%2 from %3 where %4 and (%1) in "
                              "(select %1 from %3 where %4 group by %1 having count(*)>1) order by %1")
                   .arg(tuple, rowLabel(t), c.t(t.name), where));
        for (; !c.q.eof(); c.q.next())
            out[k.name] << QStringLiteral("%1 = %2: %3").arg(k.names.join(QLatin1Char('+')), c.q.field(0).asString(),
                                                              c.q.field(1).asString());
    }
    return out;
}

// Numbers stored more than once stay as they are: the later copies carry
// their row id as duplicate marker, and the unique key covers the marker.
void duplicatesStep(Ctx &c) {
    for (const Table &s : c.schema) {
        const auto it = c.target.constFind(s.name);
        if (it == c.target.cend()) continue;
        const QHash<QString, QStringList> dups = duplicatesOf(c, *it, s);
        if (dups.isEmpty()) continue;
        for (auto d = dups.begin(); d != dups.end(); ++d) {
            c.change(QStringLiteral("  %1: key %2 admits the %3 rows that share a value, the later ones marked as "
                                    "copies; every new value stays distinct:")
                         .arg(s.name, d.key())
                         .arg(d->size()));
            for (const QString &row : *d) c.conflict(QStringLiteral("    ") + row);
        }
        if (!c.apply) continue;
        const QString pk = primaryColumn(*it);
        // In the apply pass this throws, so the top-level handler reports that the upgrade stopped
        // after the steps done so far.
        if (pk.isEmpty()) throw DbError(QStringLiteral("%1 has no single-column primary key").arg(s.name));
        // The marker is invisible and defaults to 0, so select * and inserts without a column list
        // do not see it. A rerun after a kill finds it present and does not add it again.
        if (!it->column(kMarker))
            c.exec(QStringLiteral("alter table %1 add column %2 bigint unsigned not null default 0 invisible")
                       .arg(c.t(s.name), quote(kMarker)));
        for (auto d = dups.begin(); d != dups.end(); ++d) {
            const Key *k = s.key(d.key());
            QStringList cols, on;
            int i = 0;
            for (const QString &n : k->names) {
                cols << QStringLiteral("%1 as k%2").arg(quote(n)).arg(i);
                on << QStringLiteral("a.%1=d.k%2").arg(quote(n)).arg(i++);
            }
            QStringList present;
            for (const QString &n : k->names) present << quote(n) + QStringLiteral(" is not null");
            // In each group, the row with the smallest primary key keeps marker 0, and every other
            // row gets its own primary key as marker. For example, ids 4, 9 and 12 sharing a value
            // get markers 0, 9 and 12, so value plus marker is unique.
            c.exec(QStringLiteral("update %1 a join (select %2,min(%3) as keep from %1 where %4 group by %5 having count(*)>1) d "
                                  "on %6 set a.%7=a.%3 where a.%3<>d.keep")
                       .arg(c.t(s.name), cols.join(QLatin1Char(',')), quote(pk), present.join(QStringLiteral(" and ")),
                            k->columns.join(QLatin1Char(',')), on.join(QStringLiteral(" and ")), quote(kMarker)));
        }
    }
}

void keysStep(Ctx &c) {
    for (const Table &s : c.schema) {
        const auto it = c.target.constFind(s.name);
        if (it == c.target.cend()) continue;
        QStringList clauses, names;
        for (const Key &k : s.keys) {
            if (k.name == QLatin1String("PRIMARY") || it->key(k.name)) continue;
            QStringList cols = k.columns;
            // A marker that is set on some row shows the key must admit copies.
            if (k.unique && it->column(kMarker) &&
                c.scalar(QStringLiteral("select count(*) from %1 where %2<>0").arg(c.t(s.name), quote(kMarker))) > 0)
                cols << quote(kMarker);
            clauses << QStringLiteral("add %1 %2 (%3)").arg(k.unique ? QStringLiteral("unique key") : QStringLiteral("key"),
                                                            quote(k.name), cols.join(QLatin1Char(',')));
            names << k.name;
        }
        // s.constraints and s.constraintNames are parallel lists read by the same index.
        for (int i = 0; i < s.constraints.size(); ++i) {
            if (it->constraintNames.contains(s.constraintNames[i])) continue;
            clauses << QStringLiteral("add ") + s.constraints[i];
            names << s.constraintNames[i];
        }
        if (clauses.isEmpty()) continue;
        c.change(QStringLiteral("  %1: %2").arg(s.name, names.join(QStringLiteral(", "))));
        // Keys and constraints for one table go into one alter.
        if (c.apply) c.exec(QStringLiteral("alter table %1 %2").arg(c.t(s.name), clauses.join(QStringLiteral(", "))));
    }
}

// Users whose `active` flag is set, and whether a keep-alive shows them live.
struct Active {
    QString user;
    bool live = false;
};
QList<Active> activeUsers(Ctx &c) {
    QList<Active> out;
    // Without a user table nobody is listed, and the upgrade is never blocked for that reason.
    if (!c.target.contains(QStringLiteral("user"))) return out;
    // A user counts as live only if sesi_user exists and holds a terakhir newer than
    // kSilentMinutes ago; otherwise the flag alone is reported.
    const bool sessions = c.target.contains(QStringLiteral("sesi_user"));
    c.open(QStringLiteral("select u.username,%1 from %2 u where u.active='Y' order by u.username")
               .arg(sessions ? QStringLiteral("exists(select 1 from %1 s where s.username=u.username and "
                                              "s.terakhir>now()-interval %2 minute)")
                                   .arg(c.t(QStringLiteral("sesi_user")))
                                   .arg(UserSession::kSilentMinutes)
                             : QStringLiteral("0"),
                    c.t(QStringLiteral("user"))));
    for (; !c.q.eof(); c.q.next()) out << Active{c.q.field(0).asString(), c.q.field(1).asInteger() != 0};
    return out;
}

using Step = std::function<void(Ctx &)>;

}  // namespace

int upgradeDatabaseMode(const UpgradeOptions &o, const QString &adminPassword) {
    const QString version = QString::fromLatin1(TFLogin::kVersion);
    try {
        // An invalid name ends the run with code 2 before any connection is made.
        Grants::checkDatabaseName(o.database);
    } catch (const DbError &e) {
        complain() << "tirona: " << e.message() << Qt::endl;
        return 2;
    }
    // The length cut keeps the derived name short however long the target name is.
    const QString ref = o.database.left(40) + QStringLiteral("_upgrade_schema");
    try {
        ConnectionProfile admin = o.server;
        admin.password = adminPassword;
        admin.database.clear();
        // The admin connection has no default database, so both the target and the reference
        // database are addressed by qualified names.
        TConnection conn(QStringLiteral("upgrade-database"));
        conn.applyProfile(admin);
        conn.connect();
        TQuery q(conn, "QUpgrade");
        // apply starts false, so the first pass over the steps only reports.
        Ctx c{q, o.database, ref, false, {}, {}, {}, false, 0};

        // A run that was killed leaves its last statement running on the
        // server until it ends: wait for it, then look at the result.
        for (bool said = false;; said = true) {
            // Polls every two seconds for an alter or update on the target still running from a
            // killed run. The notice is printed only once.
            c.open(QStringLiteral("select count(*) from information_schema.processlist where id<>connection_id() "
                                  "and command='Query' and (info like :a or info like :u)"),
                   {{QStringLiteral("a"), QStringLiteral("alter table %1.%%").arg(quote(o.database))},
                    {QStringLiteral("u"), QStringLiteral("update %1.%%").arg(quote(o.database))}});
            if (c.q.field(0).asInteger() == 0) break;
            if (!said) say() << "Waiting for a statement of an earlier run to end on the server ..." << Qt::endl;
            QThread::sleep(2);
        }
        c.reread();
        // The versi table marks a database this program can upgrade. Without it the run ends with
        // code 2 and nothing changed.
        if (!c.target.contains(QStringLiteral("versi"))) {
            complain() << "tirona: the database \"" << o.database << "\" "
                       << (c.target.isEmpty() ? QStringLiteral("is empty or missing: create it with --init-database")
                                              : QStringLiteral("holds no table versi and is not a TIRONA database"))
                       << "; nothing was changed." << Qt::endl;
            return 2;
        }

        // This version's schema, loaded where it can be compared.
        c.exec(QStringLiteral("drop database if exists ") + quote(ref));
        c.exec(QStringLiteral("create database %1 character set utf8mb4 collate utf8mb4_unicode_ci").arg(quote(ref)));
        {
            ConnectionProfile inside = admin;
            inside.database = ref;
            TConnection d(QStringLiteral("upgrade-schema"));
            d.applyProfile(inside);
            d.connect();
            TQuery s(d, "QUpgradeSchema");
            SqlScript::run(s, SqlScript::dbFolder() + QStringLiteral("/schema.sql"));
        }
        c.schema = read(q, ref, true);
        struct Named {
            const char *name;
            const char *title;
            Step step;
        };
        // The order matters: ids makes the key column unique before shape adds the primary key,
        // and duplicates sets markers before keys decides whether unique keys must include the
        // marker.
        const QList<Named> steps{
            {"ids", "Row ids", idsStep},
            {"shape", "Tables brought to the schema", shapeStep},
            {"tables", "Tables added", tablesStep},
            {"duplicates", "Values stored more than once (kept as they are)", duplicatesStep},
            {"keys", "Keys added", keysStep},
            {"photos", "Default photos", photosStep},
            {"names", "Name index", namesStep},
            {"scratch", "Work tables", scratchStep},
            {"accounts", "Scratch schema and the program's account", accountsStep},
            {"counts", "Counts kept with the register", countsStep},
            {"version", "Version", [&](Ctx &x) { versionStep(x, version); }},
        };

        // The plan, from the database as it is.
        say() << (o.check ? "Check of" : "Upgrade of") << " the database \"" << o.database << "\" to TIRONA " << version
              << (o.check ? " (nothing is changed)" : "") << Qt::endl;
        // Read before either pass, so the same list serves the report and the refusal below.
        const QList<Active> active = activeUsers(c);
        if (!active.isEmpty()) {
            QStringList names;
            for (const Active &a : active)
                names << a.user + (a.live ? QStringLiteral(" (working now: keep-alive within %1 minutes)")
                                                .arg(UserSession::kSilentMinutes)
                                          : QString());
            say() << "Users marked active: " << names.join(QStringLiteral(", ")) << Qt::endl;
        }
        // Check pass: each step fills c.report, and only steps with lines get a heading.
        for (const Named &n : steps) {
            c.report.clear();
            n.step(c);
            if (c.report.isEmpty()) continue;
            say() << n.title << ":" << Qt::endl;
            for (const QString &l : c.report) say() << l << Qt::endl;
        }
        say() << "Conflicts: " << c.conflicts << (c.conflicts ? " (listed above; every row is kept)" : "") << Qt::endl;
        // The reference database is dropped on every early return, so nothing is left behind.
        if (!c.work) {
            say() << "The database already holds the schema of TIRONA " << version << "; nothing "
                  << (o.check ? "to do." : "was changed.") << Qt::endl;
            c.exec(QStringLiteral("drop database ") + quote(ref));
            return 0;
        }
        if (o.check) {
            say() << "Nothing was changed. Run without --check to upgrade." << Qt::endl;
            c.exec(QStringLiteral("drop database ") + quote(ref));
            return 0;
        }

        // No upgrade under a working session.
        bool live = false;
        for (const Active &a : active) live = live || a.live;
        // A live session always refuses. Flags that are merely set refuse only without
        // clearActiveFlags. The exit code is 4.
        if (live || (!active.isEmpty() && !o.clearActiveFlags)) {
            complain() << "tirona: the database is in use or users are still marked active (listed above). Everybody "
                          "must log out of TIRONA and of the earlier program first. A flag stays set when a program "
                          "ended without logging out: once nobody works any more, clear those flags with "
                          "--clear-active-flags (or set them to \"T\" in the user administration) and run again. "
                          "Nothing was changed."
                       << Qt::endl;
            c.exec(QStringLiteral("drop database ") + quote(ref));
            return 4;
        }

        // The backup comes first.
        Backup::Options b;
        b.tool = Backup::findTool();
        b.host = admin.host;
        // The port is sent as 0 when a socket is used.
        b.port = admin.socket.isEmpty() ? admin.port : 0;
        b.socket = admin.socket;
        b.user = admin.user;
        b.password = adminPassword;
        b.database = o.database;
        const QString file = QDir(o.backupFolder).absoluteFilePath(
            QStringLiteral("%1-%2-%3-before-upgrade.sql")
                .arg(Backup::proposedName(), QDateTime::currentDateTime().toString(QStringLiteral("HHmmss")), o.database));
        say() << "Backing up to " << file << " ..." << Qt::endl;
        // A failed backup ends with code 1 before anything in the target has changed.
        const Backup::Result done = Backup::run(b, file);
        if (!done.ok) {
            complain() << "tirona: the backup failed (" << done.detail << "); nothing was changed." << Qt::endl;
            c.exec(QStringLiteral("drop database ") + quote(ref));
            return 1;
        }
        say() << "Backup written: " << file << Qt::endl;
        reached(QStringLiteral("backup"));

        // Flags are cleared only after the backup, so the backup keeps them as they were.
        if (!active.isEmpty()) {
            c.exec(QStringLiteral("update %1 set active='T' where active='Y'").arg(c.t(QStringLiteral("user"))));
            say() << "Active flags cleared." << Qt::endl;
        }

        // Apply pass: each step sees the target reread, because the steps before it changed the
        // structure.
        c.apply = true;
        for (const Named &n : steps) {
            c.reread();
            c.report.clear();
            n.step(c);
            say() << "Done: " << n.title << Qt::endl;
            reached(QString::fromLatin1(n.name));
        }
        c.exec(QStringLiteral("drop database ") + quote(ref));
        say() << "The database \"" << o.database << "\" now holds the schema of TIRONA " << version
              << ". The backup taken before is " << file << "." << Qt::endl;
        return 0;
    } catch (const DbError &e) {
        complain() << "tirona: " << e.message() << Qt::endl
                   << "The upgrade stopped there; what was done stays done. Run it again to complete it." << Qt::endl;
    }
    return 1;
}
