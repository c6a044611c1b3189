#include "session/pelkat.h"

#include <QProgressBar>

#include "core/clock.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/formats.h"
#include "session/gaugerun.h"
#include "ui/msg.h"

namespace PelkatMaintenance {

// The new group of the member row, first rule that matches, as an SQL
// expression over `detail_kk`; NULL where the member keeps the group held.
// The age is whole years from the date of birth to today (0 without a date);
// texts are compared byte for byte.
QString groupSql() {
    const QString umur = QStringLiteral("coalesce(timestampdiff(year,nullif(tgl_lahir,:zd),curdate()),0)");
    const QString belum = QStringLiteral("binary nikah='BELUM'");
    const QString sudah = QStringLiteral("binary nikah='SUDAH'");
    const QString bySex = QStringLiteral("case when binary sex='Wanita' then 'PKP' when binary sex='Pria' then 'PKB' end");
    return QStringLiteral("case when %1<=12 then 'PA' when %1<=17 then 'PT'"
                          " when %1<=35 and %2 then 'GP' when %1 between 36 and 45 and %2 then 'GP'"
                          " when %1 between 36 and 59 then %4 when %1<=35 and %3 then %4"
                          " when %1>=60 then 'PKLU' end")
        .arg(umur, belum, sudah, bySex);
}

// One statement: for every serving council member whose `ijin` is not empty,
// the state that the period starting last gives (a date counts as its
// midnight; of periods starting the same day, the one ending last); only
// members whose state changes are written.
void refreshPermits(TDM &dm) {
    const QString state = QStringLiteral(
        "case when :now<timestamp(coalesce(p.tgl_mulai,:zd)) then 'P'"
        " when :now<=timestamp(coalesce(p.tgl_selesai,:zd)) then 'Y' else '' end");
    dm.Q2.clear();
    dm.Q2.add(QStringLiteral("update majelis m join (select nimp,tgl_mulai,tgl_selesai,"));
    dm.Q2.add(QStringLiteral("row_number() over (partition by nimp order by tgl_mulai desc,tgl_selesai desc) as rn"));
    dm.Q2.add(QStringLiteral("from majelis_ijin) p on p.nimp=m.nimp and p.rn=1"));
    dm.Q2.add(QStringLiteral("set m.ijin=") + state);
    dm.Q2.add(QStringLiteral("where m.ijin<>:ij and m.sts_aktif=:sa and binary m.ijin<>binary ") + state);
    dm.Q2.param(QStringLiteral("now")).setDateTime(Clock::now());
    dm.Q2.param(QStringLiteral("zd")).setDate(Fmt::zeroDate());
    dm.Q2.param(QStringLiteral("ij")).setText(QStringLiteral(""));
    dm.Q2.param(QStringLiteral("sa")).setText(QStringLiteral("Aktif"));
    dm.Q2.execute();
}

void linkTransfers(TDM &dm) {
    dm.Q3.clear();
    dm.Q3.add(QStringLiteral("update attestasi a join (select b.nama,"));
    dm.Q3.add(QStringLiteral(
        "(select d.nij from detail_kk d where d.nama_gabung=b.nama order by d.id limit 1) as nij,"));
    dm.Q3.add(QStringLiteral(
        "(select d.sekpel from detail_kk d where d.nama_gabung=b.nama order by d.id limit 1) as sekpel"));
    dm.Q3.add(QStringLiteral("from attestasi b where b.sts_att=:sa group by b.nama) m on a.nama=m.nama"));
    dm.Q3.add(QStringLiteral("set a.nij_nik=coalesce(m.nij,:nn),a.sekpel=m.sekpel"));
    dm.Q3.param(QStringLiteral("sa")).setText(QStringLiteral("MASUK"));
    // An empty text, not a null one: a null text would travel as NULL.
    dm.Q3.param(QStringLiteral("nn")).setText(QStringLiteral(""));
    dm.Q3.execute();
}

// Every member of the register, in `id` order, whatever their living status.
// The age is the server's count of whole years to today; a missing birth date
// (NULL or the zero date) counts as age 0. Only members whose group changes
// are written, gathered per group into batches.
// One statement over the register; the bar shows the register's size and
// ends full. Only members whose group changes are written.
void reclassify(TDM &dm, QProgressBar *Gauge1) {
    dm.Q1.clear();
    dm.Q1.add(QStringLiteral("select count(*) as n from detail_kk"));
    dm.Q1.open();
    const int count = int(dm.Q1.field(QStringLiteral("n")).asInteger());
    if (count == 0) return;
    TGaugeRun gauge(Gauge1, count);
    const QString group = groupSql();
    dm.Q2.clear();
    dm.Q2.add(QStringLiteral("update detail_kk set pelkat=") + group);
    dm.Q2.add(QStringLiteral("where nij is not null and ") + group + QStringLiteral(" is not null"));
    dm.Q2.add(QStringLiteral("and (pelkat is null or binary pelkat<>binary ") + group + QStringLiteral(")"));
    dm.Q2.param(QStringLiteral("zd")).setDate(Fmt::zeroDate());
    dm.Q2.execute();
    gauge.finish();
}

void run(TDM &dm, QProgressBar *Gauge1) {
    try {
        refreshPermits(dm);
        linkTransfers(dm);
        reclassify(dm, Gauge1);
    } catch (const DbError &) {
        if (Gauge1) Gauge1->hide();
        Msg::error(QStringLiteral("Query Automation Gagal!"));
    }
}

}  // namespace PelkatMaintenance
