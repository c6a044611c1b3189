#pragma once
// What the treasury tests share: the figures the books must show, computed
// here on their own from the records and the journal, and records of every
// kind saved through their stores.
#include <QTest>

#include "finance/ledger.h"
#include "finance/posting.h"
#include "transfers/store.h"
#include "worship/worship.h"

namespace FinanceTest {

// Money in sen from a whole-rupiah amount, to write expectations plainly.
constexpr Money::Sen rp(qint64 rupiah) { return rupiah * 100; }

inline Money::Sen senOf(const QVariant &v) { return Money::fromValue(v.toString()); }

// The movement (debet less kredit) of an account over a period, from the journal.
inline Money::Sen movement(const QString &akun, const QDate &from, const QDate &to) {
    return senOf(Fixture::scalar("select cast(coalesce(sum(j.debet-j.kredit),0) as char) from keu_jurnal j,keu_kas k "
                                 "where k.no_kas=j.no_kas and j.kode_akun=:ak and k.tgl between :t1 and :t2",
                                 {{"ak", akun}, {"t1", from}, {"t2", to}}));
}

// What the records hold for a period: the validated worship offerings of
// every kind and every dues receipt, added up from the records themselves.
inline Money::Sen recorded(const QDate &from, const QDate &to) {
    return senOf(Fixture::scalar(
        "select cast(coalesce(sum(x),0) as char) from ("
        " select tgl as t,cast(coalesce(kantong_rutin,0)+coalesce(kantong_pembangunan,0)+coalesce(persepuluhan,0)"
        "  +coalesce(syukur,0)+coalesce(rvs,0)+coalesce(kantong_lainlain,0) as decimal(15,2)) as x"
        "  from ibadah_minggu where validasi_1<>''"
        " union all select tgl,cast(coalesce(kantong_rutin,0)+coalesce(kantong_pembangunan,0)+coalesce(persepuluhan,0)"
        "  +coalesce(syukur,0)+coalesce(rvs,0) as decimal(15,2)) from ibadah_hariraya_gerejawi where validasi_1<>''"
        " union all select tgl,cast(coalesce(kolekte,0)+coalesce(syukur,0) as decimal(15,2)) from ibadah_sektor"
        "  where validasi<>''"
        " union all select tgl,cast(coalesce(kolekte,0)+coalesce(syukur,0) as decimal(15,2)) from ibadah_syukur"
        "  where validasi<>''"
        " union all select tgl,cast(coalesce(total_kolekte,0)+coalesce(total_syukur,0) as decimal(15,2))"
        "  from ibadah_pelkat where validasi<>''"
        " union all select tgl_bayar,cast(total_nominal as decimal(15,2)) from mpag) u where t between :t1 and :t2",
        {{"t1", from}, {"t2", to}}));
}

// Every journal entry balances.
inline void booksBalance() {
    QCOMPARE(Fixture::scalar("select count(*) from (select no_kas from keu_jurnal group by no_kas "
                             "having sum(debet)<>sum(kredit)) u")
                 .toInt(),
             0);
}

// A record of one of the home or category kinds, or a church-holiday
// record, saved through the worship store: `amounts` by column, `validated`
// fills the kind's final validation. Returns its code (`kode` when given).
inline QString saveWorship(const QString &table, const QString &prefix, const QDate &tgl,
                           const QVariantMap &amounts, bool validated, QString kode = "[Auto]") {
    const FinancePosting::Source *s = FinancePosting::source(table);
    QVariantMap v = amounts;
    v["tgl"] = tgl;
    v[s->validation] = validated ? "NJ-10000.10001" : "";
    WorshipStore::saveCoded(Fixture::dm(), table, prefix, kode, v);
    return kode;
}

inline QString saveReceipt(const QDate &tgl, const QList<double> &amounts, QString number = "[Auto]") {
    TransferStore::Receipt r;
    r.number = number;
    r.periode = "2026-2026";
    r.tglBayar = tgl;
    for (int i = 0; i < amounts.size(); ++i)
        r.payers << QVariantMap{{"nij", QString("NJ-10000.1000%1").arg(i)}, {"nominal", amounts[i]}};
    TransferStore::saveReceipt(Fixture::dm(), r);
    return r.number;
}

}  // namespace FinanceTest
