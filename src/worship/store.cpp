#include "worship/store.h"

#include "core/clock.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/numbering.h"
#include "core/transaction.h"
#include "worship/kinds.h"

namespace WorshipStore {

namespace {

constexpr qint64 kFirst = 10000;

void bindHeader(TQuery &q, const Worship::Config &c, const Record &r, const QString &userName) {
    for (const QString &col : columns(c)) q.param(col).setValue(r.values.value(col));
    q.param(QStringLiteral("username")).setText(userName);
}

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

Numbering::Code code(const Worship::Config &c, const QDate &day) {
    return {c.table, QStringLiteral("kode"), c.prefix + QLatin1Char('-') + Fmt::codeDate(day) + QStringLiteral("-#####"),
            kFirst};
}

QString nextCode(TDM &dm, const Worship::Config &c, const QDate &day) {
    const Numbering::Code k = code(c, day);
    return Numbering::format(k, Numbering::highest(dm, k) + 1);
}

Outcome save(TDM &dm, const Worship::Config &c, Record &r) {
    TQuery &q = dm.Q10;
    const QStringList cols = columns(c);
    const QString shown = r.kode;
    Outcome outcome = Outcome::Updated;
    // The whole save runs again when another workstation took the same
    // number at the same moment (the conflict may surface only at COMMIT).
    Transaction::retry(dm.ZConnection1, [&](Transaction &) {
        r.kode = shown;
        q.clear();
        q.add(QStringLiteral("select kode from %1").arg(c.table));
        q.add(QStringLiteral("where kode=:ko"));
        q.param(QStringLiteral("ko")).setText(r.kode);
        q.open();
        if (q.isEmpty()) {
            QStringList params;
            for (const QString &col : cols) params << QLatin1Char(':') + col;
            r.kode = Numbering::save(dm, code(c, Clock::today()), [&](const QString &kode) {
                q.clear();
                q.add(QStringLiteral("insert into %1(kode,%2,username)values(:ko,%3,:username)")
                          .arg(c.table, cols.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
                q.param(QStringLiteral("ko")).setText(kode);
                bindHeader(q, c, r, dm.userName);
                q.execute();
            });
            outcome = Outcome::Inserted;
        } else {
            QStringList sets;
            for (const QString &col : cols) sets << col + QStringLiteral("=:") + col;
            q.clear();
            q.add(QStringLiteral("update %1 set %2,username=:username").arg(c.table, sets.join(QLatin1Char(','))));
            q.add(QStringLiteral("where kode=:ko"));
            q.param(QStringLiteral("ko")).setText(r.kode);
            bindHeader(q, c, r, dm.userName);
            q.execute();
            q.clear();
            q.add(QStringLiteral("delete from %1").arg(c.detail));
            q.add(QStringLiteral("where kode=:ko"));
            q.param(QStringLiteral("ko")).setText(r.kode);
            q.execute();
            outcome = Outcome::Updated;
        }
        insertOfficers(q, c, r.kode, r.officers);
    });
    return outcome;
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
