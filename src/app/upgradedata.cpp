#include "app/upgradecontext.h"

#include <QRegularExpression>
#include <QSet>

#include "app/keptcounts.h"
#include "core/dberror.h"
#include "core/defaultphoto.h"
#include "core/grants.h"
#include "core/nameindex.h"
#include "core/scratch.h"

using UpgradeSchema::quote;

namespace UpgradeSteps {

// A household or member with the default photo stores none and shows the
// default photo: the copies stored before are cleared in one statement per
// table (what shows stays the same), and the table is rebuilt so that their
// room is given back.
void photosStep(Ctx &c) {
    if (!c.target.contains(QStringLiteral("foto_default"))) return;
    const QString copies =
        QStringLiteral("where foto=") + DefaultPhoto::personSql(c.t(QStringLiteral("foto_default")));
    for (const QString &name : {QStringLiteral("header_kk"), QStringLiteral("detail_kk")}) {
        const auto table = c.target.constFind(name);
        if (table == c.target.cend() || !table->column(QStringLiteral("foto"))) continue;
        const qint64 n = c.scalar(QStringLiteral("select count(*) from %1 %2").arg(c.t(name), copies));
        if (n == 0) continue;
        c.change(QStringLiteral("  %1: %2 copies of the default photo are cleared (they show the default photo "
                                "as before)")
                     .arg(name)
                     .arg(n));
        if (!c.apply) continue;
        c.exec(QStringLiteral("update %1 set foto=null %2").arg(c.t(name), copies));
        c.exec(QStringLiteral("alter table %1 force").arg(c.t(name)));
    }
}

// The shared work tables hold only the list of whichever workstation last
// filled them; per-workstation ones left by sessions that never ended are
// recreated at each login.
void scratchStep(Ctx &c) {
    for (const Table &s : c.schema) {
        if (!s.name.endsWith(QLatin1String("_temp")) || !c.target.contains(s.name)) continue;
        const qint64 rows = c.scalar(QStringLiteral("select count(*) from %1").arg(c.t(s.name)));
        if (rows == 0) continue;
        c.line(QStringLiteral("  shared work table %1: its %2 rows are cleared").arg(s.name).arg(rows));
        if (c.apply) c.exec(QStringLiteral("delete from %1").arg(c.t(s.name)));
    }
    QStringList bases;
    for (const QString &b : Scratch::bases()) bases << QRegularExpression::escape(b);
    const QRegularExpression scratch(QStringLiteral("^(%1)[0-9]+$").arg(bases.join(QLatin1Char('|'))));
    for (const Table &t : c.target) {
        if (c.schema.contains(t.name)) continue;
        if (!scratch.match(t.name).hasMatch()) {
            c.line(QStringLiteral("  table %1 is not part of the schema and is left as it is").arg(t.name));
            continue;
        }
        const qint64 rows = c.scalar(QStringLiteral("select count(*) from %1").arg(c.t(t.name)));
        c.line(QStringLiteral("  workstation table %1 left behind (%2 rows) is dropped").arg(t.name).arg(rows));
        if (c.apply) c.exec(QStringLiteral("drop table %1").arg(c.t(t.name)));
    }
}

// The scratch schema beside the database, and the program's account moved
// to it: an account whose rights on the database are the program's rows
// (SELECT, INSERT, UPDATE, DELETE), with or without the CREATE and DROP the
// earlier set-up gave it, gets exactly the rights of db/app-privileges on
// the two schemas. An account holding other rights there is named and left
// as it is.
void accountsStep(Ctx &c) {
    const QString scratch = Scratch::schemaOf(c.db);
    if (c.scalar(QStringLiteral("select count(*) from information_schema.schemata where schema_name=:s"),
                 {{QStringLiteral("s"), scratch}}) == 0) {
        c.change(QStringLiteral("  scratch schema %1 is created for the workstations' scratch tables").arg(scratch));
        if (c.apply)
            c.exec(QStringLiteral("create database %1 character set utf8mb4 collate utf8mb4_unicode_ci").arg(quote(scratch)));
    }
    // Each account's rights on the database (granted by its name or its
    // escaped pattern) and on the scratch schema.
    struct Rights {
        QSet<QString> tables, scratch;
        bool byName = false;  // granted on the name as a pattern (before names were escaped)
    };
    QMap<QString, Rights> accounts;
    c.open(QStringLiteral("select grantee,table_schema,privilege_type,is_grantable from information_schema.schema_privileges "
                          "where table_schema in (:d,:dp,:sp)"),
           {{QStringLiteral("d"), c.db},
            {QStringLiteral("dp"), Grants::grantPattern(c.db)},
            {QStringLiteral("sp"), Grants::grantPattern(scratch)}});
    for (; !c.q.eof(); c.q.next()) {
        Rights &r = accounts[c.q.field(0).asString()];
        const QString schema = c.q.field(1).asString();
        QString right = c.q.field(2).asString();
        if (c.q.field(3).asString() == QLatin1String("YES")) right += QStringLiteral(" (GRANT OPTION)");
        (schema == Grants::grantPattern(scratch) ? r.scratch : r.tables) << right;
        if (schema == c.db && schema != Grants::grantPattern(c.db)) r.byName = true;
    }
    const QStringList tablesList = Grants::privileges(Grants::On::Tables);
    const QSet<QString> rows(tablesList.begin(), tablesList.end());
    const QStringList scratchList = Grants::privileges(Grants::On::Scratch);
    const QSet<QString> earlier = rows + QSet<QString>{QStringLiteral("CREATE"), QStringLiteral("DROP")};
    const QSet<QString> wanted(scratchList.begin(), scratchList.end());
    static const QRegularExpression grantee(QStringLiteral("^'([^']*)'@'([^']*)'$"));
    for (auto it = accounts.begin(); it != accounts.end(); ++it) {
        const Rights &r = *it;
        if (r.tables == rows && r.scratch == wanted && !r.byName) continue;
        const auto m = grantee.match(it.key());
        bool program = m.hasMatch() && r.tables.contains(rows) && earlier.contains(r.tables) && wanted.contains(r.scratch);
        if (program) {
            try {
                Grants::checkName(QStringLiteral("Account name"), m.captured(1));
                Grants::checkName(QStringLiteral("Account host"), m.captured(2), true);
            } catch (const DbError &) {
                program = false;
            }
        }
        if (!program) {
            QStringList held = QStringList(r.tables.begin(), r.tables.end()) + QStringList(r.scratch.begin(), r.scratch.end());
            held.sort();
            held.removeDuplicates();
            c.line(QStringLiteral("  account %1 holds other rights (%2) and is left as it is; tirona --init-database "
                                  "--app-user NAME --app-host HOST gives it the program's rights")
                       .arg(it.key(), held.join(QStringLiteral(", "))));
            continue;
        }
        c.change(QStringLiteral("  account %1: %2 on the rows of %3 only; %4 on %5")
                     .arg(it.key(), tablesList.join(QStringLiteral(", ")), c.db, scratchList.join(QStringLiteral(", ")), scratch));
        if (!c.apply) continue;
        if (r.byName) c.exec(QStringLiteral("revoke all privileges on %1.* from %2").arg(quote(c.db), it.key()));
        for (const QString &sql : Grants::statements(c.db, m.captured(1), m.captured(2))) c.exec(sql);
    }
}

// ---- Counts kept with the register --------------------------------------
// The counts of jumlah_jemaat and jumlah_kk counted from the register, and
// the triggers that keep them made as this version writes them, run as the
// program's account (an account holding the program's rows on the database;
// the one they already run as when it is such an account). Every such
// account gets TRIGGER on the two register tables. Without one (a database
// still used through the earlier program's account) they run as the
// administrator running the upgrade until tirona --init-database names the
// program's account.
void countsStep(Ctx &c) {
    const QStringList needed{QStringLiteral("jumlah_jemaat"), QStringLiteral("jumlah_kk"), QStringLiteral("detail_kk"),
                             QStringLiteral("header_kk")};
    if (!c.schema.contains(needed[0])) return;
    for (const QString &t : needed)
        if (!c.target.contains(t)) {
            c.change(QStringLiteral("  the counts of the register are counted into jumlah_jemaat and jumlah_kk and kept "
                                    "by triggers on detail_kk and header_kk"));
            return;
        }
    QStringList program;
    {
        QMap<QString, QSet<QString>> rights;
        c.open(QStringLiteral("select grantee,privilege_type from information_schema.schema_privileges where table_schema=:p"),
               {{QStringLiteral("p"), Grants::grantPattern(c.db)}});
        for (; !c.q.eof(); c.q.next()) rights[c.q.field(0).asString()] << c.q.field(1).asString();
        const QStringList rows = Grants::privileges(Grants::On::Tables);
        for (auto it = rights.begin(); it != rights.end(); ++it)
            if (*it == QSet<QString>(rows.begin(), rows.end())) program << it.key();
    }
    static const QRegularExpression grantee(QStringLiteral("^'([^']*)'@'([^']*)'$"));
    auto account = [](const QString &g) {
        const auto m = grantee.match(g);
        return KeptCounts::Account{m.captured(1), m.captured(2)};
    };
    KeptCounts::Account definer;
    c.open(QStringLiteral("select definer from information_schema.triggers where trigger_schema=:d and trigger_name=:t"),
           {{QStringLiteral("d"), c.db}, {QStringLiteral("t"), KeptCounts::ofSchema().value(0).name}});
    const QString present = c.q.eof() ? QString() : c.q.field(0).asString();
    for (const QString &g : program)
        if (account(g).plain() == present) definer = account(g);
    if (definer.user.isEmpty() && !program.isEmpty()) definer = account(program.first());
    if (definer.user.isEmpty()) {
        definer = KeptCounts::currentAccount(c.q);
        c.line(QStringLiteral("  no account holds the program's rights on %1: the counting triggers run as %2 until "
                              "tirona --init-database names the program's account")
                   .arg(c.db, definer.plain()));
    }
    for (const QString &g : program)
        for (const QString &table : Grants::triggerTables()) {
            if (c.scalar(QStringLiteral("select count(*) from information_schema.table_privileges where grantee=:g and "
                                        "table_schema=:d and table_name=:t and privilege_type='TRIGGER'"),
                         {{QStringLiteral("g"), g}, {QStringLiteral("d"), c.db}, {QStringLiteral("t"), table}}) > 0)
                continue;
            c.change(QStringLiteral("  account %1: TRIGGER on %2 (the counting triggers run as the program's account)").arg(g, table));
            if (c.apply) c.exec(QStringLiteral("grant trigger on %1 to %2").arg(c.t(table), g));
        }
    const QStringList todo = KeptCounts::differing(c.q, c.db, definer);
    for (const QString &l : todo) c.change(QStringLiteral("  ") + l);
    if (!todo.isEmpty() && c.apply) KeptCounts::install(c.q, c.db, definer);
}
// ---- end of the counts kept with the register ---------------------------

void versionStep(Ctx &c, const QString &version) {
    QStringList known;
    if (c.target.contains(QStringLiteral("versi"))) {
        c.open(QStringLiteral("select versi from %1 order by versi").arg(c.t(QStringLiteral("versi"))));
        for (; !c.q.eof(); c.q.next()) known << c.q.field(0).asString();
    }
    if (known.contains(version)) return;
    c.change(QStringLiteral("  version %1 registered (the database admits: %2)")
                 .arg(version, known.isEmpty() ? QStringLiteral("none") : known.join(QStringLiteral(", "))));
    if (c.apply)
        c.exec(QStringLiteral("insert into %1(versi)values(:v)").arg(c.t(QStringLiteral("versi"))),
               {{QStringLiteral("v"), version}});
}

// Every member's name cut into the name index (the names of a database from
// before it, and those written by a program that does not keep it).
void namesStep(Ctx &c) {
    const QString members = QStringLiteral("detail_kk");
    if (!c.schema.contains(QStringLiteral("nama_trigram")) || !c.target.contains(members)) return;
    const qint64 missing = c.target[members].column(QStringLiteral("nama_basi"))
                               ? c.scalar(QStringLiteral("select count(*) from %1 where nama_basi=1").arg(c.t(members)))
                               : c.scalar(QStringLiteral("select count(*) from %1").arg(c.t(members)));
    if (missing == 0) return;
    c.change(QStringLiteral("  nama_trigram: the names of %1 members").arg(missing));
    if (c.apply) NameIndex::fill(c.q, c.t(members), c.t(QStringLiteral("nama_trigram")));
}

}  // namespace UpgradeSteps
