#include "session/pelkat.h"

#include <QHash>
#include <QProgressBar>
#include <QStringList>

#include "core/clock.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/words.h"
#include "session/gaugerun.h"
#include "session/memberbatch.h"
#include "ui/msg.h"

namespace PelkatMaintenance {

namespace {

const QStringList &groupOrder() {
    static const QStringList order = Words::pelkat();
    return order;
}


}  // namespace

QString decide(int umur, const QString &nikah, const QString &sex) {
    const bool belum = nikah == QLatin1String("BELUM");
    const bool sudah = nikah == QLatin1String("SUDAH");
    auto bySex = [&sex]() -> QString {
        if (sex == QLatin1String("Wanita")) return QStringLiteral("PKP");
        if (sex == QLatin1String("Pria")) return QStringLiteral("PKB");
        return QString();
    };
    if (umur <= 12) return QStringLiteral("PA");
    if (umur <= 17) return QStringLiteral("PT");
    if (umur <= 35 && belum) return QStringLiteral("GP");
    if (umur >= 36 && umur <= 45 && belum) return QStringLiteral("GP");
    if (umur >= 36 && umur <= 59) return bySex();
    if (umur <= 35 && sudah) return bySex();
    if (umur >= 60) return QStringLiteral("PKLU");
    return QString();
}

// Each permit period of a serving member whose `ijin` is not empty gives a
// state, earliest start first; the period that starts last decides. Only
// members whose `ijin` then differs from what it holds are written, once.
void refreshPermits(TDM &dm) {
    dm.Q1.clear();
    dm.Q1.add(QStringLiteral(
        "select c.nimp,c.tgl_mulai,c.tgl_selesai,m.nimp as m_nimp,m.ijin from majelis_ijin c,majelis m"));
    dm.Q1.add(QStringLiteral("where c.nimp=m.nimp and m.ijin<>:ij"));
    dm.Q1.add(QStringLiteral("and m.sts_aktif=:sa order by c.tgl_mulai"));
    // An empty text, not a null one: a null text would travel as NULL.
    dm.Q1.param(QStringLiteral("ij")).setText(QStringLiteral(""));
    dm.Q1.param(QStringLiteral("sa")).setText(QStringLiteral("Aktif"));
    dm.Q1.open();
    // "now" carries the time of day and a date counts as its midnight, so a
    // period whose last day is today has already ended.
    const QDateTime now = Clock::now();
    QStringList order;              // council members met, each once
    QHash<QString, QString> state;  // the state their last period gives
    QHash<QString, QString> held;   // `ijin` as it stands
    for (dm.Q1.first(); !dm.Q1.eof(); dm.Q1.next()) {
        const QDateTime mulai(dm.Q1.field(QStringLiteral("tgl_mulai")).asDate(), QTime(0, 0));
        const QDateTime selesai(dm.Q1.field(QStringLiteral("tgl_selesai")).asDate(), QTime(0, 0));
        QString ij = QStringLiteral("");
        if (now < mulai)
            ij = QStringLiteral("P");
        else if (now <= selesai)
            ij = QStringLiteral("Y");
        const QString nimp = dm.Q1.field(QStringLiteral("m_nimp")).asString();
        if (!state.contains(nimp)) order << nimp;
        state.insert(nimp, ij);
        held.insert(nimp, dm.Q1.field(QStringLiteral("ijin")).asString());
    }
    for (const QString &nimp : order) {
        if (state.value(nimp) == held.value(nimp)) continue;
        dm.Q2.clear();
        dm.Q2.add(QStringLiteral("update majelis set ijin=:ij"));
        dm.Q2.add(QStringLiteral("where nimp=:ni"));
        dm.Q2.param(QStringLiteral("ij")).setText(state.value(nimp));
        dm.Q2.param(QStringLiteral("ni")).setText(nimp);
        dm.Q2.execute();
    }
}

// Each incoming transfer takes the member number and sector of the first
// member (lowest `id`) whose full name equals the transfer's name, or the
// empty number and no sector when no member has that name; every transfer row
// with that name gets them. One statement does it for every name at once,
// names compared as the server compares them (as "where nama=:na" would);
// the server leaves rows that already hold their values unwritten.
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
void reclassify(TDM &dm, QProgressBar *Gauge1) {
    dm.Q1.clear();
    dm.Q1.add(
        QStringLiteral("select nij,sex,nikah,pelkat,timestampdiff(year,nullif(tgl_lahir,:zd),curdate()) as "
                       "umur from detail_kk"));
    dm.Q1.add(QStringLiteral("order by id"));
    dm.Q1.param(QStringLiteral("zd")).setDate(Fmt::zeroDate());
    dm.Q1.open();
    const int count = dm.Q1.recordCount();
    if (count == 0) return;

    const int cNij = dm.Q1.fieldIndex(QStringLiteral("nij"));
    const int cSex = dm.Q1.fieldIndex(QStringLiteral("sex"));
    const int cNikah = dm.Q1.fieldIndex(QStringLiteral("nikah"));
    const int cPelkat = dm.Q1.fieldIndex(QStringLiteral("pelkat"));
    const int cUmur = dm.Q1.fieldIndex(QStringLiteral("umur"));

    TGaugeRun gauge(Gauge1, count);
    MemberBatch writes(dm.Q2, QStringLiteral("update detail_kk set pelkat=:va"));
    for (int row = 0; row < count; ++row) {
        gauge.step();
        const QString group = decide(int(dm.Q1.value(row, cUmur).asInteger()),
                                     dm.Q1.value(row, cNikah).asString(), dm.Q1.value(row, cSex).asString());
        if (group.isEmpty()) continue;
        const Field nij = dm.Q1.value(row, cNij);
        // "where nij=NULL" matches nobody: such a row is never written.
        if (nij.isNull()) continue;
        const Field held = dm.Q1.value(row, cPelkat);
        if (!held.isNull() && held.asString() == group) continue;
        writes.add(group, nij.asString());
    }
    writes.flush(groupOrder());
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
