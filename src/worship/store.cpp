#include "worship/store.h"

#include "core/clock.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/numbering.h"
#include "core/transaction.h"
#include "worship/kinds.h"
#include "finance/posting.h"

namespace WorshipStore {

namespace {

constexpr qint64 kFirst = 10000;

void insertOfficers(TQuery &q, const Worship::Config &c, const QString &kode, const QList<Officer> &officers) {
    if (officers.isEmpty()) return;
    // One statement for every line; the placeholders are numbered by the program.
    QStringList rows;
    for (int i = 0; i < officers.size(); ++i) rows << QStringLiteral("(:ko,:ni%1,:pe%1,:ur%1)").arg(i);
    q.clear();
    q.add(QStringLiteral("insert into %1(kode,nimp,petugas,urut)values").arg(c.detail) + rows.join(QLatin1Char(',')));
    q.param(QStringLiteral("ko")).setText(kode);
    for (int i = 0; i < officers.size(); ++i) {
        q.param(QStringLiteral("ni%1").arg(i)).setText(officers[i].nimp);
        q.param(QStringLiteral("pe%1").arg(i)).setText(officers[i].petugas);
        q.param(QStringLiteral("ur%1").arg(i)).setInteger(officers[i].urut);
    }
    q.execute();
}

}  // namespace

QStringList columns(const Worship::Config &c) {
    QStringList out = {"tgl",       "jam",       "tempat",    "ayat",         c.titleColumn, c.kindColumn,
                       "nama_pf",   "nama_gereja", "pianis",  "prokantor",    "kantoria",    "multimedia",
                       "kantong_rutin", "kantong_pembangunan", "persepuluhan", "syukur",    "rvs",
                       "jml_jemaat", "keterangan", "validasi_1", "validasi_2", "soundman1",  "soundman2",
                       c.numberColumn};
    if (c.otherBags) out << QStringLiteral("kantong_lainlain");
    return out;
}

Numbering::Code code(const QString &table, const QString &prefix, const QDate &day) {
    return {table, QStringLiteral("kode"), prefix + QLatin1Char('-') + Fmt::codeDate(day) + QStringLiteral("-#####"),
            kFirst};
}

QString nextCode(TDM &dm, const QString &table, const QString &prefix, const QDate &day) {
    const Numbering::Code k = code(table, prefix, day);
    return Numbering::format(k, Numbering::highest(dm, k) + 1);
}

QString nextCode(TDM &dm, const Worship::Config &c, const QDate &day) {
    return nextCode(dm, c.table, c.prefix, day);
}

Outcome saveCoded(TDM &dm, const QString &table, const QString &prefix, QString &kode, const QVariantMap &values,
                  const std::function<void(TQuery &, const QString &, bool)> &details) {
    TQuery &q = dm.Q10;
    const QStringList cols = values.keys();
    auto bind = [&] {
        for (const QString &col : cols) q.param(col).setValue(values.value(col));
        q.param(QStringLiteral("username")).setText(dm.userName);
    };
    const QString shown = kode;
    Outcome outcome = Outcome::Updated;
    // The whole save runs again when another workstation took the same
    // number at the same moment (the conflict may surface only at COMMIT).
    Transaction::retry(dm.ZConnection1, [&](Transaction &) {
        kode = shown;
        q.clear();
        q.add(QStringLiteral("select kode from %1").arg(table));
        q.add(QStringLiteral("where kode=:ko"));
        q.param(QStringLiteral("ko")).setText(kode);
        q.open();
        const bool inserted = q.isEmpty();
        if (inserted) {
            QStringList params;
            for (const QString &col : cols) params << QLatin1Char(':') + col;
            kode = Numbering::save(dm, code(table, prefix, Clock::today()), [&](const QString &k) {
                q.clear();
                q.add(QStringLiteral("insert into %1(kode,%2,username)values(:ko,%3,:username)")
                          .arg(table, cols.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
                q.param(QStringLiteral("ko")).setText(k);
                bind();
                q.execute();
            });
        } else {
            QStringList sets;
            for (const QString &col : cols) sets << col + QStringLiteral("=:") + col;
            q.clear();
            q.add(QStringLiteral("update %1 set %2,username=:username").arg(table, sets.join(QLatin1Char(','))));
            q.add(QStringLiteral("where kode=:ko"));
            q.param(QStringLiteral("ko")).setText(kode);
            bind();
            q.execute();
        }
        outcome = inserted ? Outcome::Inserted : Outcome::Updated;
        if (details) details(q, kode, inserted);
        FinancePosting::post(q, dm.userName, table, kode);
    });
    return outcome;
}

Outcome save(TDM &dm, const Worship::Config &c, Record &r) {
    QVariantMap values;
    for (const QString &col : columns(c)) values.insert(col, r.values.value(col));
    return saveCoded(dm, c.table, c.prefix, r.kode, values, [&](TQuery &q, const QString &kode, bool inserted) {
        if (!inserted) {
            q.clear();
            q.add(QStringLiteral("delete from %1").arg(c.detail));
            q.add(QStringLiteral("where kode=:ko"));
            q.param(QStringLiteral("ko")).setText(kode);
            q.execute();
        }
        insertOfficers(q, c, kode, r.officers);
    });
}

void officers(TDM &dm, const Worship::Config &c, const QString &kode) {
    TQuery &q = dm.Q2;
    q.clear();
    q.add(QStringLiteral("select i.petugas,d.nama_gabung,i.nimp,i.urut from %1 i,majelis m,detail_kk d").arg(c.detail));
    q.add(QStringLiteral("where d.nij=m.nij and m.nimp=i.nimp"));
    q.add(QStringLiteral("and i.kode=:ko"));
    q.add(QStringLiteral("order by i.id"));
    q.param(QStringLiteral("ko")).setText(kode);
    q.open();
}

}  // namespace WorshipStore
