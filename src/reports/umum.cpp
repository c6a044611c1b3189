/*
 * Produces two congregation summaries that run straight from the main window. Umum1Click checks
 * through guard that detail_kk has a row, has read fill a Figures on QWJUmum from the kept count
 * tables and the council table, and draws one page with general; every printed number comes from
 * Figures. UmumSektor1Click also passes guard, then sums living members per sector and group on Q5
 * and shows sectorReport over those rows. share, ratio and the two ratio tests format the
 * council-to-household figures and choose the red style.
 */
#include "reports/umum.h"

#include <cmath>

#include "core/dm.h"
#include "core/formats.h"
#include "core/query.h"
#include "report/listreport.h"
#include "report/pieces.h"
#include "report/preview.h"
#include "ui/msg.h"
#include "ui/screen.h"

namespace Umum {

namespace {

const QString kHidup = QStringLiteral("Hidup");
const QString kSudah = QStringLiteral("SUDAH");
const QString kAktif = QStringLiteral("Aktif");

}  // namespace

// limit 1 makes this an existence test: one row is enough. An empty detail_kk shows the error and
// returns false, so no report is built.
bool guard(TDM &dm) {
    dm.QWJUmum.clear();
    dm.QWJUmum.add("select nij from detail_kk");
    dm.QWJUmum.add("limit 1");
    dm.QWJUmum.open();
    if (dm.QWJUmum.recordCount() == 0) {
        Msg::error("Data Warga Jemaat tidak dapat di Generate karena masih kosong");
        return false;
    }
    return true;
}

Figures read(TDM &dm) {
    // A handful of small reads whose cost does not grow with the register:
    // members by sector, group, sex and confirmation and households by sector
    // from the counts kept with the register (jumlah_jemaat, jumlah_kk);
    // council members by office and by their member's sector and living
    // status (one lookup per council member).
    TQuery &q = dm.QWJUmum;
    Figures f;
    // Maps sekpel 1 to 10 onto sectors[0] to sectors[9], so 3 goes to sectors[2]. Any other value
    // gives nullptr, and such rows reach only the congregation totals.
    auto sector = [&f](const Field &v) -> Figures::Sector * {
        const qint64 s = v.asInteger();
        return s >= 1 && s <= 10 ? &f.sectors[s - 1] : nullptr;
    };

    // Groups are read first so that groups keeps urutan_pelkat's id order and groupAt finds each
    // name's index. Counts for a pelkat not listed there add to the totals but to no group.
    q.clear();
    q.add("select id,pelkat from urutan_pelkat");
    q.add("order by id");
    q.open();
    QHash<QString, int> groupAt;
    for (int i = 0; i < q.recordCount(); ++i) {
        f.groups.append({q.value(i, "pelkat").asString()});
        groupAt.insert(f.groups.last().pelkat, i);
    }

    q.clear();
    q.add("select c.sekpel,c.pelkat,c.sex,c.sidi,cast(sum(c.jml_nij) as signed) as jml from jumlah_jemaat c");
    q.add("where c.sts_hidup=:sh");
    q.add("group by c.sekpel,c.pelkat,c.sex,c.sidi");
    q.add("having sum(c.jml)>0");
    q.param("sh").setText(kHidup);
    q.open();
    // Each row is one combination of sector, group, sex and confirmation. A row for sector 2, PKP,
    // Pria, SUDAH with 40 adds 40 to jemaat and sidi, to the PKP group's total and pria, and to
    // sectors[1]'s jemaat, sidi and pria. A sex other than Pria or Wanita counts only in the
    // totals.
    for (int i = 0; i < q.recordCount(); ++i) {
        const qint64 n = q.value(i, "jml").asInteger();
        const bool pria = q.value(i, "sex").asString() == QLatin1String("Pria");
        const bool wanita = q.value(i, "sex").asString() == QLatin1String("Wanita");
        const bool sidi = q.value(i, "sidi").asString() == kSudah;
        f.jemaat += n;
        if (sidi) f.sidi += n;
        auto g = groupAt.constFind(q.value(i, "pelkat").asString());
        if (g != groupAt.constEnd()) {
            Figures::Group &grp = f.groups[g.value()];
            grp.total += n;
            if (pria) grp.pria += n;
            if (wanita) grp.wanita += n;
        }
        if (Figures::Sector *s = sector(q.value(i, "sekpel"))) {
            s->jemaat += n;
            if (sidi) s->sidi += n;
            if (pria) s->pria += n;
            if (wanita) s->wanita += n;
        }
    }

    // Living households per sector; sectors outside 1 to 10 count only in f.kk.
    q.clear();
    q.add("select k.sekpel,cast(sum(k.jml_nik) as signed) as jml from jumlah_kk k");
    q.add("where k.sts_hidup=:sh");
    q.add("group by k.sekpel");
    q.add("having sum(k.jml)>0");
    q.param("sh").setText(kHidup);
    q.open();
    for (int i = 0; i < q.recordCount(); ++i) {
        const qint64 n = q.value(i, "jml").asInteger();
        f.kk += n;
        if (Figures::Sector *s = sector(q.value(i, "sekpel"))) s->kk += n;
    }

    // Every active council member counts for the congregation; in a sector
    // only those whose member record is living and in that sector.
    q.clear();
    // The left join keeps council members with no matching detail_kk row; such a row carries no
    // member's living status, so it counts in the totals only. An office other than Pnt or Dkn
    // counts in majelis alone.
    q.add("select m.pnt_dkn,d.sekpel,d.sts_hidup,count(m.nij) as jml from majelis m left join detail_kk d on m.nij=d.nij");
    q.add("where m.sts_aktif=:sa");
    q.add("group by m.pnt_dkn,d.sekpel,d.sts_hidup");
    q.param("sa").setText(kAktif);
    q.open();
    for (int i = 0; i < q.recordCount(); ++i) {
        const qint64 n = q.value(i, "jml").asInteger();
        const QString office = q.value(i, "pnt_dkn").asString();
        f.majelis += n;
        if (office == QLatin1String("Pnt")) f.penatua += n;
        if (office == QLatin1String("Dkn")) f.diaken += n;
        if (q.value(i, "sts_hidup").asString() == kHidup)
            if (Figures::Sector *s = sector(q.value(i, "sekpel"))) s->majelis += n;
    }
    return f;
}

// Council members per 100 households: 4 and 30 give 4/30*100, printed as 13.33 %. With no
// households the result is -.
QString share(qint64 majelis, qint64 kk) {
    if (kk == 0) return QStringLiteral("-");
    return Fmt::amount(double(majelis) / double(kk) * 100.0, 2) + QStringLiteral(" %");
}

// Households per pair of council members: 4 and 30 give 30/(4/2)=15, printed as 2 : 15. With no
// council members there is no pair, so the result is -.
QString ratio(qint64 majelis, qint64 kk) {
    if (majelis == 0) return QStringLiteral("-");
    return QStringLiteral("2 : ") + Fmt::amount(double(kk) / (double(majelis) / 2.0), 0);
}

// Red only when strictly above 15: 10 council members make 5 pairs, so 76 households give 15.2 and
// print red, while 75 give exactly 15 and do not.
bool congregationRatioHigh(qint64 majelis, qint64 kk) {
    return majelis > 0 && double(kk) / (double(majelis) / 2.0) > 15.0;
}

bool sectorRatioHigh(qint64 majelis, qint64 kk) {
    return majelis > 0 && std::nearbyint(double(kk) / (double(majelis) / 2.0)) >= 16.0;  // halves to even
}

Report::Definition general(const Figures &f) {
    using Report::Style;
    Report::Definition r(Report::Portrait, QStringLiteral("LAPORAN WARGA JEMAAT [UMUM]"));
    Report::Band &b = r.title();
    double y = Report::churchHeading(b);
    y = Report::titleBlock(b, y + 1, QStringLiteral("LAPORAN WARGA JEMAAT [UMUM]")) + 3;
    const Style st = Style().size(9);
    const Style bold = st.bold();
    const Style red = bold.color(0xffd01010);
    const double lh = st.lineHeight() + 0.4;
    auto n = [](qint64 v) { return Fmt::amount(double(v), 0); };
    // Writes caption, colon and value at fixed x positions and moves y down by lh, so the calls
    // below stack in order.
    auto line = [&](const QString &caption, const QString &value, const Style &s) {
        b.text(0, y, 62, caption, st);
        b.text(62, y, 3, ":", st);
        b.text(66, y, 80, value, s);
        y += lh;
    };
    line("Total Jumlah Kepala Keluarga", n(f.kk) + " KK", bold);
    line("Total Jumlah Jemaat", n(f.jemaat) + " Orang", bold);
    line("Total Jumlah Warga Sidi", n(f.sidi) + " Orang", bold);
    line("Total Jumlah Majelis", QString::number(f.majelis) + " Orang", bold);
    line("[Jumlah Penatua / Diaken]", QString::number(f.penatua) + " / " + QString::number(f.diaken), st);
    line("% Total Majelis vs KK", share(f.majelis, f.kk), bold);
    line("Total Perbandingan Pelayanan", ratio(f.majelis, f.kk), congregationRatioHigh(f.majelis, f.kk) ? red : bold);

    y += 2;
    b.text(0, y, 120, "Berdasarkan Pelayanan Kategorial :", bold.underline());
    y += lh + 0.5;
    const double gw = b.width() / 6;
    // Up to six groups sit side by side, each in a sixth of the width; any later group is not
    // printed. For PKP the men's count, and for PKB the women's count, print as the fixed text
    // 000.
    for (int i = 0; i < f.groups.size() && i < 6; ++i) {
        const Figures::Group &g = f.groups[i];
        const double x = i * gw;
        b.text(x, y, gw - 2, g.pelkat, bold.center());
        b.text(x, y + lh, gw - 2, n(g.total) + " Orang", st.center());
        const QString men = g.pelkat == "PKP" ? QStringLiteral("000 P / ") : QString::number(g.pria) + " P /";
        const QString women = g.pelkat == "PKB" ? QStringLiteral("000 W") : QString::number(g.wanita) + " W";
        b.text(x, y + 2 * lh, gw / 2 - 1, men, st.right());
        b.text(x + gw / 2, y + 2 * lh, gw / 2 - 2, women, st.left());
    }
    b.rule(y - 1, 0.2);
    y += 3 * lh + 1;
    b.rule(y, 0.2);
    y += 2;

    b.text(0, y, 120, "Berdasarkan Sektor Pelayanan :", bold.underline());
    y += lh + 0.5;
    const double colW = b.width() / 2;
    const Style small = Style().size(8);
    const Style smallBold = small.bold();
    const Style smallRed = smallBold.color(0xffd01010);
    const double sl = small.lineHeight() + 0.2;
    const double blockTop = y;
    double blockH = 0;
    // Sectors 1 to 5 fill the left half and 6 to 10 the right, each block placed (s%5) block
    // heights below blockTop. blockH is still 0 while sector 1 is drawn, which does no harm
    // because its offset is 0. After that it is one block's height: a heading line, six small rows
    // and 1 spare.
    for (int s = 0; s < 10; ++s) {
        const Figures::Sector &sec = f.sectors[s];
        const double x = (s < 5 ? 0 : colW) + 2;
        double by = blockTop + (s % 5) * blockH;
        const double start = by;
        b.text(x, by, 14, QString::number(s + 1) + " :", bold);
        b.text(x + 14, by, colW - 20, "P: " + QString::number(sec.pria) + " | W: " + QString::number(sec.wanita), st);
        by += lh;
        auto row = [&](const QString &caption, const QString &value, const Style &vs) {
            b.text(x + 6, by, 36, caption, small);
            b.text(x + 42, by, colW - 50, value, vs);
            by += sl;
        };
        row("Jml. KK :", n(sec.kk) + " KK", small);
        row("Jml. Jemaat :", n(sec.jemaat) + " Orang", small);
        row("Jml. Wrg. Sidi :", n(sec.sidi) + " Orang", small);
        row("Jml. Majelis :", QString::number(sec.majelis) + " Orang", small);
        row("% Majelis vs KK :", share(sec.majelis, sec.kk), small);
        row("Perb.Pelayanan ->", ratio(sec.majelis, sec.kk),
            sectorRatioHigh(sec.majelis, sec.kk) ? smallRed : smallBold);
        blockH = by - start + 1.0;
    }
    y = blockTop + 5 * blockH + 1;
    b.rule(y, 0.2);
    y += 1.5;
    const Style note = Style().size(8).italic();
    for (const char *t : {"* Status Jemaat : Hidup", "** Status Majelis : Aktif", "*** % Majelis vs KK = Min 12,95 %",
                          "**** Perbandingan Pelayanan = Max 2:15"}) {
        b.text(0, y, 120, QString::fromUtf8(t), note);
        y += note.lineHeight();
    }
    Report::pageFooter(r.pageFooter());
    return r;
}

// The page is drawn from Figures alone, so the preview gets blank rows.
void Umum1Click(TScreen *owner) {
    TDM &dm = *owner->dm();
    if (!guard(dm)) return;
    Report::show(owner, general(read(dm)), Report::Rows::blank());
}

// Groups the rows by sekpel under a Sekpel heading, with the captions under each heading; page
// numbers and filtering are turned off.
Report::Definition sectorReport() {
    Report::ListReport r;
    r.title = "LAPORAN WARGA JEMAAT [UMUM - SEKTOR PELAYANAN]";
    r.columns = {{"PELKAT", "pelkat", 40}, {"Jumlah", "jml", 30, Qt::AlignRight}};
    r.groupBy = "sekpel";
    r.captionsUnderGroup = true;
    r.groupHeader = [](Report::Band &b) {
        const Report::Style bold = Report::Style().size(10).bold();
        b.text(0, 2, 20, "Sekpel :", bold);
        b.field(20, 2, 20, "sekpel", bold);
        b.height(2 + bold.lineHeight() + 0.5);
    };
    r.pageNo = Report::PageNo::None;
    r.filtered = false;
    return r.definition(QString());
}

// Ordered by sekpel so that each sector's rows sit together for the grouping, and by group id
// within a sector. The condition on c leaves out groups that have no count rows, and having drops
// groups with no living members.
void UmumSektor1Click(TScreen *owner) {
    TDM &dm = *owner->dm();
    if (!guard(dm)) return;
    TQuery &q = dm.Q5;
    q.clear();
    q.add("select c.sekpel,u.id,u.pelkat,cast(sum(c.jml) as signed) as jml from urutan_pelkat u left join jumlah_jemaat c on "
          "u.pelkat=c.pelkat");
    q.add("where c.sts_hidup=:sh");
    q.add("group by c.sekpel,u.pelkat");
    q.add("having sum(c.jml)>0");
    q.add("order by c.sekpel,u.id");
    q.param("sh").setText(kHidup);
    q.open();
    Report::show(owner, sectorReport(), Report::Rows(q));
}

}  // namespace Umum
