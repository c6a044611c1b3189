#include "app/keptcounts.h"

#include <QRegularExpression>

#include "core/dberror.h"
#include "core/query.h"
#include "core/sqlscript.h"

namespace KeptCounts {

namespace {

QString quote(const QString &name) { return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`'); }

void exec(TQuery &q, const QString &sql) {
    q.clear();
    q.add(sql);
    q.execute();
}

qint64 scalar(TQuery &q, const QString &sql) {
    q.clear();
    q.add(sql);
    q.open();
    q.first();
    return q.field(0).asInteger();
}

// The rows the triggers write, counted from the register: texts by their
// first 100 characters, grouped in the register's collation.
QString memberGroups(const QString &members) {
    return QStringLiteral("select left(sts_hidup,100) a,sekpel b,left(pelkat,100) c,left(sex,100) d,left(sidi,100) e,"
                          "count(*) n,count(nij) m from %1 group by 1,2,3,4,5")
        .arg(members);
}
QString householdGroups(const QString &households) {
    return QStringLiteral("select left(sts_hidup,100) a,sekpel b,count(*) n,count(nik) m from %1 group by 1,2").arg(households);
}

// Whether the kept counts equal the register's: every group of the register
// has its row with the same counts, and no other row counts anything.
bool consistent(TQuery &q, const QString &db) {
    const QString members = quote(db) + QStringLiteral(".detail_kk"), households = quote(db) + QStringLiteral(".header_kk");
    const QString memberCounts = quote(db) + QStringLiteral(".jumlah_jemaat"),
                  householdCounts = quote(db) + QStringLiteral(".jumlah_kk");
    const qint64 memberMisses = scalar(
        q, QStringLiteral("select count(*) from (%1) r left join %2 k on k.kunci_sts_hidup=ifnull(r.a,'') and "
                          "k.kunci_sekpel=ifnull(r.b,0) and k.kunci_pelkat=ifnull(r.c,'') and k.kunci_sex=ifnull(r.d,'') and "
                          "k.kunci_sidi=ifnull(r.e,'') and k.kunci_null=((r.a is null)|(r.b is null)<<1|(r.c is null)<<2|"
                          "(r.d is null)<<3|(r.e is null)<<4) and k.jml=r.n and k.jml_nij=r.m where k.jml is null")
               .arg(memberGroups(members), memberCounts));
    const qint64 memberRows = scalar(q, QStringLiteral("select (select count(*) from %1 where jml<>0 or jml_nij<>0)-"
                                                       "(select count(*) from (%2) r)")
                                            .arg(memberCounts, memberGroups(members)));
    const qint64 householdMisses = scalar(
        q, QStringLiteral("select count(*) from (%1) r left join %2 k on k.kunci_sts_hidup=ifnull(r.a,'') and "
                          "k.kunci_sekpel=ifnull(r.b,0) and k.kunci_null=((r.a is null)|(r.b is null)<<1) and k.jml=r.n "
                          "and k.jml_nik=r.m where k.jml is null")
               .arg(householdGroups(households), householdCounts));
    const qint64 householdRows = scalar(q, QStringLiteral("select (select count(*) from %1 where jml<>0 or jml_nik<>0)-"
                                                          "(select count(*) from (%2) r)")
                                               .arg(householdCounts, householdGroups(households)));
    return memberMisses == 0 && memberRows == 0 && householdMisses == 0 && householdRows == 0;
}

}  // namespace

QList<Trigger> ofSchema() {
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+TRIGGER\\s+(\\w+)\\s+(BEFORE|AFTER)\\s+(INSERT|UPDATE|DELETE)\\s+ON\\s+(\\w+)\\s+FOR\\s+EACH\\s+ROW\\s+(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QList<Trigger> out;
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
    QHash<QString, Present> present;
    for (q.first(); !q.eof(); q.next())
        present.insert(q.field(0).asString(), {q.field(1).asString().trimmed(), q.field(2).asString(), q.field(3).asString(),
                                               q.field(4).asString(), q.field(5).asString()});
    QStringList out;
    if (!consistent(q, db)) out << QStringLiteral("the counts of jumlah_jemaat and jumlah_kk are counted anew from the register");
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
    const qsizetype at = a.lastIndexOf(QLatin1Char('@'));
    return {a.left(at), a.mid(at + 1)};
}

void install(TQuery &q, const QString &db, const Account &definer) {
    const QString members = quote(db) + QStringLiteral(".detail_kk"), households = quote(db) + QStringLiteral(".header_kk");
    const QString memberCounts = quote(db) + QStringLiteral(".jumlah_jemaat"),
                  householdCounts = quote(db) + QStringLiteral(".jumlah_kk");
    // Locked, with the new counts in one transaction (committed before the
    // tables are unlocked), so that a run cut off leaves the old counts or
    // the new ones.
    exec(q, QStringLiteral("set autocommit=0"));
    try {
        exec(q, QStringLiteral("lock tables %1 write,%2 write,%3 write,%4 write")
                    .arg(members, households, memberCounts, householdCounts));
        for (const Trigger &t : ofSchema()) {
            exec(q, QStringLiteral("drop trigger if exists %1.%2").arg(quote(db), quote(t.name)));
            exec(q, QStringLiteral("create definer=%1 trigger %2.%3 %4 %5 on %2.%6 for each row %7")
                        .arg(definer.quoted(), quote(db), quote(t.name), t.timing, t.event, quote(t.table), t.body));
        }
        exec(q, QStringLiteral("delete from %1").arg(memberCounts));
        exec(q, QStringLiteral("insert into %1(sts_hidup,sekpel,pelkat,sex,sidi,jml,jml_nij) select a,b,c,d,e,n,m from (%2) r")
                    .arg(memberCounts, memberGroups(members)));
        exec(q, QStringLiteral("delete from %1").arg(householdCounts));
        exec(q, QStringLiteral("insert into %1(sts_hidup,sekpel,jml,jml_nik) select a,b,n,m from (%2) r")
                    .arg(householdCounts, householdGroups(households)));
        exec(q, QStringLiteral("commit"));
    } catch (const DbError &) {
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
