/*
 * Builds the council report definitions. base fills one ListReport shared by every variant: the
 * query on the data module's QReport, a select split into clause lines, default parameters for
 * living members with status "Aktif", the order and landscape columns. Each public function names
 * its screen and caption and adds filters, each carrying an extra condition line and a way to bind
 * its parameters from the chosen entry. leaveReport lays out a free-form Definition of title,
 * column header, detail and footer bands. CutiPelayananClick fills Q1 with the leave periods of
 * members on leave and previews them with it.
 */
#include "reports/council.h"

#include "core/dm.h"
#include "core/query.h"
#include "core/words.h"
#include "report/pieces.h"
#include "report/preview.h"
#include "ui/screen.h"

namespace CouncilReports {

using Report::ListReport;

namespace {

// Every council list: living members whose council row has the status
// asked for ("Aktif" unless the screen chooses another).
ListReport base(const QString &screen, const QString &caption) {
    ListReport r;
    r.screen = screen;
    r.caption = caption;
    // A pointer to member: it names which of a data module's queries to use, not the query of one
    // particular module.
    r.statement = &TDM::QReport;
    // Joins council rows to family member rows on nij; d.* supplies the name, birth date, sex,
    // sector and pelkat columns used below.
    r.select = {"select m.nimp,m.nij,d.*,m.pnt_dkn,m.sts_aktif,m.periode from majelis m,detail_kk d",
                "where m.nij=d.nij", "and d.sts_hidup=:sh and m.sts_aktif=:sa"};
    // Both are always bound; perStatus rebinds sa to the chosen status.
    r.params = {{"sh", "Hidup"}, {"sa", "Aktif"}};
    r.order = {"order by m.nimp,m.nij,d.sekpel"};
    r.title = "LAPORAN MAJELIS JEMAAT";
    r.orientation = Report::Landscape;
    // The office stands just before the name.
    r.columns = {{"NIJ", "nij", 30},
                 {"NIMP", "nimp", 26},
                 {"Nama Lengkap",
                  [](const Report::Ctx &c) { return c.text("pnt_dkn") + ". " + c.text("nama_gabung"); }},
                 {"Tgl.Lahir", "tgl_lahir", 22},
                 {"Sex", "sex", 16},
                 {"SekPel", "sekpel", 14, Qt::AlignHCenter},
                 {"Pelkat", "pelkat", 14, Qt::AlignHCenter},
                 {"Status", "sts_aktif", 18, Qt::AlignHCenter},
                 {"Periode", "periode", 22}};
    r.countCaption = "Jumlah Majelis :";
    return r;
}

// Maps each region name to its first and last sector as s1 and s2, the bounds the region condition
// tests. A name repeated in Words::regions() keeps the bounds of its last entry.
FilterParams regionBounds() {
    QHash<QString, QVariantMap> byRegion;
    for (const Words::Region &w : Words::regions()) byRegion.insert(w.name, {{"s1", w.first}, {"s2", w.last}});
    return bindMapped(byRegion);
}

// The names in Words::regions() order, the same names that key regionBounds.
QStringList regionNames() {
    QStringList names;
    for (const Words::Region &w : Words::regions()) names << w.name;
    return names;
}

}  // namespace

ListReport semua() {
    ListReport r = base("FRepMajelis", "Laporan Majelis Jemaat");
    r.noFilter = "Filter : Semua Warga Jemaat";
    return r;
}

ListReport perSektor() {
    ListReport r = base("FRepMajelisSektor", "Laporan Majelis Per Sektor");
    // Two radio lists: a region binds a sector range, a sector binds one sector converted to an
    // integer for :se.
    r.filters = {ReportFilter::radioList("Wilayah", regionNames(), {"and d.sekpel>=:s1 and d.sekpel<=:s2"},
                                         regionBounds(), "Filter : Majelis Jemaat Wilayah %1"),
                 ReportFilter::radioList("Sektor", Words::sectors(), {"and d.sekpel=:se"}, bindInteger({"se"}),
                                         "Filter : Majelis Jemaat Sektor Pelayanan %1")};
    return r;
}

ListReport perSex() {
    ListReport r = base("FRepMajelisSex", "Laporan Majelis Per Jenis Kelamin");
    r.filters = {ReportFilter::list("Jenis Kelamin", Words::sexes(), {"and d.sex=:se"}, bindText({"se"}),
                                    "Filter : Majelis Jemaat Jenis Kelamin %1")};
    return r;
}

// Pairs each office name shown with the stored pnt_dkn value at the same position, so pntDkn()
// must have at least as many entries as officeNames().
ListReport perJabatan() {
    ListReport r = base("FRepMajelisJabatan", "Laporan Majelis Per Jabatan");
    QHash<QString, QVariantMap> byOffice;
    const QStringList names = Words::officeNames(), values = Words::pntDkn();
    for (int i = 0; i < names.size(); ++i) byOffice.insert(names[i], {{"pd", values[i]}});
    r.filters = {ReportFilter::list("Jabatan", names, {"and m.pnt_dkn=:pd"}, bindMapped(byOffice),
                                    "Filter : Majelis Jemaat Jabatan %1")};
    return r;
}

ListReport perStatus() {
    ListReport r = base("FRepMajelisStatus", "Laporan Majelis Per Status Aktif");
    // The status chosen replaces the serving status of the base condition.
    r.filters = {ReportFilter::list("Status", Words::officerStatus(), {}, bindText({"sa"}),
                                    "Filter : Majelis Jemaat Status %1")};
    return r;
}

// Positions are in the same units as r.width(). Each detail block is three lines between rules:
// with a line height of 4, the second line sits at 5.5, the third at 10, the closing rule at 15
// and the band ends at 15.5.
Report::Definition leaveReport() {
    using namespace Report;
    Definition r(Portrait, "Laporan Cuti/Ijin Pelayanan Majelis");
    const double w = r.width();
    const Style st = Style().size(9);
    const Style bold = st.bold();
    const double lh = st.lineHeight();

    Band &t = r.title();
    double y = churchHeading(t, 0, true);
    t.text(0, y + 1, w, "Laporan Cuti/Ijin Pelayanan Majelis", Style().size(12).bold().center());
    y = printStamp(t, 0, y + 2 + Style().size(12).lineHeight(), Stamp::Print);
    t.rule(y + 1).height(y + 2);

    const Columns cols = {{"NIMP", "nimp", 40},
                          {"Tgl.Mulai", "tgl_mulai", 25},
                          {"Tgl.Selesai", "tgl_selesai", 25},
                          {"Tujuan/Kegiatan", "tujuan_kegiatan"},
                          {"Alasan", "alasan", 50}};
    r.columnHeader().rule(0).captions(cols, 0.6, bold).rule(lh + 1.2).height(lh + 1.6);

    Band &d = r.detail();
    d.rule(0);
    d.text(0, 1, 14, "Nama :", bold);
    d.value(14, 1, w - 14,
            [](const Ctx &c) { return c.text("nimp") + "  " + c.text("pnt_dkn") + ". " + c.text("nama_gabung"); },
            bold);
    const double y2 = 1.5 + lh;
    d.pair(0, y2, 20, 25, "Tgl.Mulai", column("tgl_mulai"), st);
    d.pair(50, y2, 22, 25, "Tgl.Selesai", column("tgl_selesai"), st);
    // The purpose value takes the width left after 102 + 16.
    d.pair(102, y2, 16, w - 118, "Tujuan", column("tujuan_kegiatan"), st);
    const double y3 = y2 + lh + 0.5;
    d.pair(0, y3, 20, w - 20, "Alasan", column("alasan"), st);
    d.rule(y3 + lh + 1).height(y3 + lh + 1.5);

    Band &f = r.pageFooter();
    f.rule(0);
    pageFooter(f, PageNo::None);
    return r;
}

// Q1 is cleared and rebuilt on each click. Leave rows join council rows on nimp and family member
// rows on nij, limited to members whose status is "Cuti".
void CutiPelayananClick(TScreen *owner) {
    TDM &dm = *owner->dm();
    TQuery &q = dm.Q1;
    q.clear();
    q.add("select c.nimp,m.pnt_dkn,d.nama_gabung,c.tgl_mulai,c.tgl_selesai,c.tujuan_kegiatan,c.alasan "
          "from cuti_majelis c,majelis m,detail_kk d");
    q.add("where c.nimp=m.nimp and m.nij=d.nij");
    q.add("and m.sts_aktif=:sa");
    q.param("sa").setText("Cuti");
    q.open();
    Report::show(owner, leaveReport(), Report::Rows(q));
}

}  // namespace CouncilReports
