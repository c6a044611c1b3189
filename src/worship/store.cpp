/*
 * Saves and reads coded worship records without widgets. saveCoded does the writing in three steps
 * on dm.Q10. It binds every value into session variables, runs one compound statement that updates
 * or inserts, replaces the detail rows and checks for pending posting, and then reads the
 * variables back. The steps share state only through those session variables, so they must run in
 * order on the same connection. save adapts a Record to saveCoded; nextCode previews a code, and
 * version, reread and officers read stored data.
 */
#include "worship/store.h"

#include <QRandomGenerator>
#include <QThread>

#include "core/changedelsewhere.h"
#include "core/clock.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/dberror.h"
#include "core/numbering.h"
#include "core/numberingsql.h"
#include "worship/kinds.h"
#include "finance/posting.h"

namespace WorshipStore {

namespace {

// This starting running number is passed into every code pattern; the first code gets it.
constexpr qint64 kFirst = 10000;
constexpr int kAttempts = 25;

}  // namespace

QStringList columns(const Worship::Config &c) {
    // This order fixes the header columns; the title, kind and number column names come from the
    // kind's config.
    QStringList out = {"tgl",       "jam",       "tempat",    "ayat",         c.titleColumn, c.kindColumn,
                       "nama_pf",   "nama_gereja", "pianis",  "prokantor",    "kantoria",    "multimedia",
                       "kantong_rutin", "kantong_pembangunan", "persepuluhan", "syukur",    "rvs",
                       "jml_jemaat", "keterangan", "validasi_1", "validasi_2", "soundman1",  "soundman2",
                       c.numberColumn};
    if (c.otherBags) out << QStringLiteral("kantong_lainlain");
    return out;
}

Numbering::Code code(const QString &table, const QString &prefix, const QDate &day) {
    // The pattern is the prefix, '-', the date text, '-' and five '#' positions holding the
    // running number.
    return {table, QStringLiteral("kode"), prefix + QLatin1Char('-') + Fmt::codeDate(day) + QStringLiteral("-#####"),
            kFirst};
}

QString nextCode(TDM &dm, const QString &table, const QString &prefix, const QDate &day) {
    const Numbering::Code k = code(table, prefix, day);
    // The code is computed on the client and only previews the next one; saveCoded numbers new
    // records on the server, so the stored code can differ from this one.
    return Numbering::format(k, Numbering::highest(dm, k) + 1);
}

QString nextCode(TDM &dm, const Worship::Config &c, const QDate &day) {
    return nextCode(dm, c.table, c.prefix, day);
}

// Three round trips whatever the record holds: the values go into user
// variables of the session (as parameters), one compound statement saves the
// record and its detail rows on the server in one transaction (undone whole
// when any of its statements fails), and one read brings back the code and
// whether it was new. A conflict with another workstation (a code taken
// meanwhile, a deadlock) runs the compound statement again, which reads the
// running number afresh.
Outcome saveCoded(TDM &dm, const QString &table, const QString &prefix, QString &kode, const QVariantMap &values,
                  const Details &details, qint64 version) {
    TQuery &q = dm.Q10;
    const QStringList cols = values.keys();
    // New codes take today's date, not the record's. The two fixed parts of the pattern are bound
    // below as @save_b and @save_a for the numbering on the server.
    const Numbering::Code k = code(table, prefix, Clock::today());
    const auto fixed = Numbering::fixedParts(k);

    // 1. The values.
    QStringList sets = {QStringLiteral("@save_shown=:ko"), QStringLiteral("@save_un=:un"),
                        QStringLiteral("@save_b=:b"), QStringLiteral("@save_a=:a"),
                        QStringLiteral("@save_ver=:ver")};
    // The variables are named by position in cols (QVariantMap keys, sorted), and the update and
    // insert below use the same cols, so names and columns stay paired.
    for (int i = 0; i < cols.size(); ++i) sets << QStringLiteral("@save_v%1=:v%1").arg(i);
    // Detail values become @save_dR_C; two officers with three columns give @save_d0_0 through
    // @save_d1_2.
    for (int r = 0; r < details.rows.size(); ++r)
        for (int c = 0; c < details.columns.size(); ++c) sets << QStringLiteral("@save_d%1_%2=:d%1_%2").arg(r).arg(c);
    q.clear();
    // A single set statement carries every value, whatever the record holds.
    q.add(QStringLiteral("set ") + sets.join(QLatin1Char(',')));
    q.param(QStringLiteral("ko")).setText(kode);
    q.param(QStringLiteral("un")).setText(dm.userName);
    q.param(QStringLiteral("b")).setText(fixed.first);
    q.param(QStringLiteral("a")).setText(fixed.second);
    // A version of -1 turns the check off through "@save_ver<0" in the update.
    q.param(QStringLiteral("ver")).setInteger(version);
    for (int i = 0; i < cols.size(); ++i) q.param(QStringLiteral("v%1").arg(i)).setValue(values.value(cols[i]));
    for (int r = 0; r < details.rows.size(); ++r)
        for (int c = 0; c < details.columns.size(); ++c)
            q.param(QStringLiteral("d%1_%2").arg(r).arg(c)).setValue(details.rows[r].value(c));
    q.execute();

    // 2. The save.
    QStringList updates, vars;
    for (int i = 0; i < cols.size(); ++i) {
        updates << cols[i] + QStringLiteral("=@save_v%1").arg(i);
        vars << QStringLiteral("@save_v%1").arg(i);
    }
    q.clear();
    q.add(QStringLiteral("begin not atomic"));
    // On any SQL error the handler rolls back and re-raises, so the client receives the error and
    // the retry loop can see it.
    q.add(QStringLiteral("declare exit handler for sqlexception begin rollback; resignal; end;"));
    q.add(QStringLiteral("start transaction;"));
    // The variables carry the connection's collation; the codes are compared
    // in the tables' own (db/schema.sql).
    q.add(QStringLiteral("set @save_ko=@save_shown collate utf8mb4_unicode_ci;"));
    // A stored record is updated only while its version is the one loaded
    // (the version always moves, so a matched row is a changed row); when it
    // moved on, nothing is written: @save_new=2.
    q.add(QStringLiteral("if exists(select 1 from %1 where kode=@save_ko collate utf8mb4_unicode_ci) then").arg(table));
    q.add(QStringLiteral("update %1 set %2,username=@save_un,versi_baris=versi_baris+1 where kode=@save_ko collate "
                         "utf8mb4_unicode_ci and (@save_ver<0 or versi_baris=@save_ver);")
              .arg(table, updates.join(QLatin1Char(','))));
    q.add(QStringLiteral("set @save_new=if(row_count()>0,0,2);"));
    // The old detail rows are deleted only when the update matched; a stale version leaves them
    // untouched.
    if (!details.table.isEmpty())
        q.add(QStringLiteral("if @save_new=0 then delete from %1 where kode=@save_ko collate utf8mb4_unicode_ci; end if;")
                  .arg(details.table));
    q.add(QStringLiteral("else"));
    // The next code is taken inside the transaction and stored in @save_ko, so a rerun after a
    // conflict reads the number afresh.
    q.add(Numbering::nextCodeSql(k, QStringLiteral("@save_ko"), QStringLiteral("@save_b"), QStringLiteral("@save_a")) +
          QLatin1Char(';'));
    q.add(QStringLiteral("insert into %1(kode,%2,username)values(@save_ko,%3,@save_un);")
              .arg(table, cols.join(QLatin1Char(',')), vars.join(QLatin1Char(','))));
    q.add(QStringLiteral("set @save_new=1;"));
    q.add(QStringLiteral("end if;"));
    // @save_post is reset on every run so that a stale version reads back as 0 and posts nothing.
    q.add(QStringLiteral("set @save_post=0;"));
    q.add(QStringLiteral("if @save_new<2 then"));
    // With a detail table but no rows, the old rows are deleted and none are inserted.
    if (!details.table.isEmpty() && !details.rows.isEmpty()) {
        QStringList rows;
        for (int r = 0; r < details.rows.size(); ++r) {
            QStringList v = {QStringLiteral("@save_ko")};
            for (int c = 0; c < details.columns.size(); ++c) v << QStringLiteral("@save_d%1_%2").arg(r).arg(c);
            rows << QLatin1Char('(') + v.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        q.add(QStringLiteral("insert into %1(kode,%2)values").arg(details.table, details.columns.join(QLatin1Char(','))) +
              rows.join(QLatin1Char(',')) + QLatin1Char(';'));
    }
    // Whether the cash book must follow this save: a record whose offerings
    // were validated (or already posted) posts its difference below.
    const FinancePosting::Source *posting = FinancePosting::source(table);
    // "do 0;" keeps the if body non-empty when there is neither a posting source nor any detail
    // rows to insert.
    if (posting) q.add(FinancePosting::pendingSql(*posting, QStringLiteral("@save_ko"), QStringLiteral("@save_post")) + QLatin1Char(';'));
    else q.add(QStringLiteral("do 0;"));
    q.add(QStringLiteral("end if;"));
    q.add(QStringLiteral("commit;"));
    q.add(QStringLiteral("end"));
    // Only the compound statement is rerun; the session variables from step 1 are still set.
    for (int attempt = 1;; ++attempt) {
        try {
            q.execute();
            break;
        } catch (const DbError &e) {
            if (!e.isConflict() || attempt >= kAttempts) throw;
            // The wait is random, below 1000+3000*min(attempt,10) microseconds: under 4000 on the
            // first retry and under 31000 from the tenth onward.
            QThread::usleep(quint64(QRandomGenerator::global()->bounded(1000 + 3000 * std::min(attempt, 10))));
        }
    }

    // 3. What was saved.
    q.clear();
    q.add(QStringLiteral("select @save_ko as kode,@save_new as inserted,@save_post as post"));
    q.open();
    kode = q.field(QStringLiteral("kode")).asString();
    const qint64 saved = q.field(QStringLiteral("inserted")).asInteger();
    // A changed record returns before any posting, and kode keeps the shown code.
    if (saved == 2) return Outcome::ChangedElsewhere;
    const Outcome outcome = saved == 1 ? Outcome::Inserted : Outcome::Updated;
    // Posting runs after the commit, outside the save's transaction.
    if (q.field(QStringLiteral("post")).asInteger() == 1) FinancePosting::postRecord(dm, table, kode);
    return outcome;
}

Outcome save(TDM &dm, const Worship::Config &c, Record &r) {
    QVariantMap values;
    // Only the kind's columns are taken; other keys in r.values are ignored.
    for (const QString &col : columns(c)) values.insert(col, r.values.value(col));
    // The officer detail columns nimp, petugas and urut match the order of each row's
    // QVariantList.
    Details officers{c.detail, {QStringLiteral("nimp"), QStringLiteral("petugas"), QStringLiteral("urut")}, {}};
    for (const Officer &o : r.officers) officers.rows << QVariantList{o.nimp, o.petugas, o.urut};
    return saveCoded(dm, c.table, c.prefix, r.kode, values, officers, r.version);
}

qint64 version(TDM &dm, const QString &table, const QString &kode) {
    return ChangedElsewhere::version(dm.Q10, table, QStringLiteral("kode"), kode);
}

void reread(TQuery &q, const QString &table, const QString &kode) {
    q.clear();
    q.add(QStringLiteral("select * from %1 where kode=:ko").arg(table));
    q.param(QStringLiteral("ko")).setText(kode);
    q.open();
}

void officers(TDM &dm, const Worship::Config &c, const QString &kode) {
    TQuery &q = dm.Q2;
    q.clear();
    // Inner joins through majelis and detail_kk drop officers without those rows; ordering by i.id
    // returns them in the order they were inserted.
    q.add(QStringLiteral("select i.petugas,d.nama_gabung,i.nimp,i.urut from %1 i,majelis m,detail_kk d").arg(c.detail));
    q.add(QStringLiteral("where d.nij=m.nij and m.nimp=i.nimp"));
    q.add(QStringLiteral("and i.kode=:ko"));
    q.add(QStringLiteral("order by i.id"));
    q.param(QStringLiteral("ko")).setText(kode);
    q.open();
}

}  // namespace WorshipStore
