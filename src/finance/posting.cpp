/*
 * Posts the money of worship and dues records into the cash book in SQL alone. sources() lists
 * each posting table with its key, date, validation column and amount columns; difference() turns
 * one Source into a query of what is still to post per date and account; post() inserts one cash
 * entry per such date, then their journal rows, both from that same query. postRecord() runs
 * post() in a retried transaction behind the record's row lock, afterDelete() hands it to a
 * delete, and pendingSql() only tests whether a record has anything to post.
 */
#include "finance/posting.h"

#include "core/clock.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/numbering.h"
#include "core/transaction.h"
#include "finance/ledger.h"

namespace FinancePosting {

const QList<Source> &sources() {
    // Built once; source() returns pointers into this list, which stay valid for the whole run.
    // Only the dues receipts have no validation column and so post on save.
    static const QList<Source> s = {
        {"ibadah_minggu", "kode", "tgl", "validasi_1",
         {"kantong_rutin", "kantong_pembangunan", "persepuluhan", "syukur", "rvs", "kantong_lainlain"},
         "Persembahan Ibadah Minggu "},
        {"ibadah_hariraya_gerejawi", "kode", "tgl", "validasi_1",
         {"kantong_rutin", "kantong_pembangunan", "persepuluhan", "syukur", "rvs"},
         "Persembahan Ibadah Hari Raya Gerejawi "},
        {"ibadah_sektor", "kode", "tgl", "validasi", {"kolekte", "syukur"}, "Persembahan Ibadah Sektor "},
        {"ibadah_pelkat", "kode", "tgl", "validasi", {"total_kolekte", "total_syukur"}, "Persembahan Ibadah Pelkat "},
        {"ibadah_syukur", "kode", "tgl", "validasi", {"kolekte", "syukur"}, "Persembahan Ibadah Syukur "},
        {"mpag", "no_kwitansi", "tgl_bayar", "", {"total_nominal"}, "Iuran MPUK "},
    };
    return s;
}

const Source *source(const QString &table) {
    for (const Source &s : sources())
        if (s.table == table) return &s;
    return nullptr;
}

namespace {

// Per record date and account, what the record holds (T) and, negated, what
// the cash book already holds for it (P): their sum is what is still to be
// posted. A record whose date changed thus takes its money off the old date
// and puts it on the new one. `rollup` adds each date's total (the cash).
QString difference(const Source &s, bool rollup) {
    // One branch per bag column: the keu_kantong row whose kolom names that column takes the
    // record's amount, and any other kolom falls to else 0.
    QString cases;
    for (const QString &bag : s.bags)
        cases += QStringLiteral(" when '%1' then coalesce(s.%1,0)").arg(bag);
    const QString validated =
        s.validation.isEmpty() ? QString() : QStringLiteral(" and coalesce(s.%1,'')<>''").arg(s.validation);
    // A null record date falls back to :td, today. The journal rows credit the income accounts, so
    // P comes out negated: a bag posted at 500000 left debet-kredit = -500000, and if it now holds
    // 700000 the sum is 200000 still to post.
    const QString t =
        QStringLiteral("select coalesce(s.%1,:td) as d,b.kode_akun,cast(case b.kolom%2 else 0 end as decimal(15,2)) "
                       "as jumlah from keu_kantong b,%3 s where b.sumber=:su and b.kolom<>'kas' and s.%4=:ko%5")
            .arg(s.date, cases, s.table, s.key, validated);
    // urut>0 keeps the account rows and leaves out each entry's cash-side row (urut 0), which has
    // no bag to set against.
    const QString p = QStringLiteral(
        "select k.tgl_sumber,j.kode_akun,j.debet-j.kredit from keu_kas k,keu_jurnal j "
        "where k.sumber=:su and k.kode_sumber=:ko and j.no_kas=k.no_kas and j.urut>0");
    // Without rollup, accounts that net to zero are dropped; with rollup each date adds a row with
    // kode_akun null carrying that date's total, plus a grand-total row with both null.
    return QStringLiteral("select u.d,u.kode_akun,sum(u.jumlah) as jumlah from (%1 union all %2) u "
                          "group by u.d,u.kode_akun%3")
        .arg(t, p, rollup ? QStringLiteral(" with rollup") : QStringLiteral(" having sum(u.jumlah)<>0"));
}

}  // namespace

void post(TQuery &q, const QString &user, const QString &table, const QString &code) {
    const Source *s = source(table);
    if (!s) throw DbError(QStringLiteral("No posting is defined for \"%1\"").arg(table));
    const Numbering::Code number = Ledger::entryNumber(Clock::today());
    // One entry per record date with anything still to be posted, dated on
    // it, or today when its month is closed.
    q.clear();
    q.add(QStringLiteral("insert into keu_kas(no_kas,tgl,keterangan,akun_kas,jenis,jumlah,sumber,kode_sumber,tgl_sumber,"
                         "username)"));
    // The numbering expression gets d.nr-1, the date's position counted from 0 in date order.
    q.add(QStringLiteral("select %1,if(c.periode is null,d.d,:td),concat(:ke,:ko),a.kode_akun,")
              .arg(Numbering::nextSql(number, QStringLiteral("d.nr-1"))));
    // The date's net total decides the direction: 300000 gives Masuk 300000, -200000 gives Keluar
    // 200000.
    q.add(QStringLiteral("if(d.total>=0,'Masuk','Keluar'),abs(d.total),:su,:ko,d.d,:un"));
    q.add(QStringLiteral("from (select v.d,sum(v.jumlah) as total,row_number() over (order by v.d) as nr"));
    q.add(QStringLiteral("from (%1) v group by v.d) d").arg(difference(*s, false)));
    // Inner join: a source with no 'kas' row in keu_kantong inserts nothing, and post() returns at
    // the check below.
    q.add(QStringLiteral("join keu_kantong a on a.sumber=:su and a.kolom='kas'"));
    // A keu_tutup_buku row for the date's year-month marks the month closed; the entry is then
    // dated today while tgl_sumber keeps the record's date.
    q.add(QStringLiteral("left join keu_tutup_buku c on c.periode=date_format(d.d,'%Y-%m')"));
    Numbering::bindNext(q, number);
    q.param(QStringLiteral("td")).setDate(Clock::today());
    q.param(QStringLiteral("ke")).setText(s->what);
    q.param(QStringLiteral("ko")).setText(code);
    q.param(QStringLiteral("su")).setText(s->table);
    q.param(QStringLiteral("un")).setText(user);
    q.execute();
    // No date has anything left to post, as after a save that changed no amount, so there are no
    // journal rows to write either.
    if (q.rowsAffected() == 0) return;
    // Their journal rows: each account's difference, and the date's total
    // (the rollup row) on the cash account's side.
    q.clear();
    q.add(QStringLiteral("insert into keu_jurnal(no_kas,tgl,urut,kode_akun,uraian,debet,kredit)"));
    // Rollup rows (kode_akun null) become urut 0 on the entry's cash account, debit when positive;
    // account rows become urut 1, credit when positive. A date of 200000 on one bag gives the cash
    // account debet 200000 and the income account kredit 200000.
    q.add(QStringLiteral("select k.no_kas,k.tgl,if(d.kode_akun is null,0,1),coalesce(d.kode_akun,k.akun_kas),k.keterangan,"));
    q.add(QStringLiteral("if(d.kode_akun is null,greatest(d.jumlah,0),greatest(-d.jumlah,0)),"));
    q.add(QStringLiteral("if(d.kode_akun is null,greatest(-d.jumlah,0),greatest(d.jumlah,0))"));
    // The same difference, recomputed after the insert: the new entries have no journal rows yet,
    // so P still leaves them out and the figures match those just inserted. The grand-total row
    // has a null date, matches no tgl_sumber and drops out of the join.
    q.add(QStringLiteral("from keu_kas k join (%1) d on d.d=k.tgl_sumber").arg(difference(*s, true)));
    // The rollup form has no having clause, so zero rows are dropped here.
    q.add(QStringLiteral("where k.sumber=:su and k.kode_sumber=:ko and d.jumlah<>0"));
    // Only the entries just inserted lack journal rows; the record's earlier entries keep theirs
    // untouched.
    q.add(QStringLiteral("and not exists(select 1 from keu_jurnal j2 where j2.no_kas=k.no_kas)"));
    q.param(QStringLiteral("td")).setDate(Clock::today());
    q.param(QStringLiteral("ko")).setText(code);
    q.param(QStringLiteral("su")).setText(s->table);
    q.execute();
}

QString pendingSql(const Source &s, const QString &codeVar, const QString &flag) {
    // With no validation column any existing record counts; otherwise only one whose validation
    // column is non-empty.
    const QString validated = s.validation.isEmpty()
                                  ? QStringLiteral("exists(select 1 from %1 where %2=%3 collate utf8mb4_unicode_ci)")
                                        .arg(s.table, s.key, codeVar)
                                  : QStringLiteral("exists(select 1 from %1 where %2=%3 collate utf8mb4_unicode_ci "
                                                   "and coalesce(%4,'')<>'')")
                                        .arg(s.table, s.key, codeVar, s.validation);
    // A record also counts when it already has cash entries, so one left unvalidated or removed
    // after posting still has its reversal to post.
    return QStringLiteral("set %1=(%2 or exists(select 1 from keu_kas where sumber='%3' and kode_sumber=%4 "
                          "collate utf8mb4_unicode_ci))")
        .arg(flag, validated, s.table, codeVar);
}

void postRecord(TDM &dm, const QString &table, const QString &code) {
    const Source *s = source(table);
    if (!s) throw DbError(QStringLiteral("No posting is defined for \"%1\"").arg(table));
    TQuery &q = dm.Q10;
    // On retry the whole lambda runs again, clearing and rebuilding q each time.
    Transaction::retry(dm.ZConnection1, [&](Transaction &) {
        q.clear();
        // Locks the record's row before the difference is computed, so a second workstation waits
        // here instead of posting the same difference again. When the record is gone the select
        // finds nothing and post() posts the reversal.
        q.add(QStringLiteral("select %1 from %2 where %1=:ko for update").arg(s->key, s->table));
        q.param(QStringLiteral("ko")).setText(code);
        q.open();
        post(q, dm.userName, table, code);
    });
}

std::function<void(TQuery &, const TQuery &)> afterDelete(TDM &dm, const QString &table) {
    const Source *s = source(table);
    if (!s) throw DbError(QStringLiteral("No posting is defined for \"%1\"").arg(table));
    // The source is looked up now, so an unknown table throws when the callback is made, not at
    // delete time; the key column is copied into the lambda, while dm is captured by reference and
    // must outlive it.
    const QString key = s->key;
    // The deleted row's key column gives the code; post() then finds no record and reverses its
    // entries.
    return [&dm, table, key](TQuery &q, const TQuery &row) { post(q, dm.userName, table, row.field(key).asString()); };
}

}  // namespace FinancePosting
