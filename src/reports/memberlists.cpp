#include "reports/memberlists.h"

namespace MemberLists {

using Report::ListReport;

const QStringList kSectors = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
const QStringList kPelkat = {"PA", "PT", "GP", "PKP", "PKB", "PKLU"};

namespace {

const QString kTitle = QStringLiteral("LAPORAN WARGA JEMAAT");
const QString kSidiSentence = QStringLiteral(" (Warga Sidi Jemaat)");

// The member base: households joined to their members. Only the columns the
// lists print are read (the member rows also hold photos).
const QString kMemberColumns = QStringLiteral(
    "h.nik,h.nama_kk,h.tgl_input_daftar,d.nij,d.nama_gabung,d.tgl_lahir,d.sex,d.sts_kel,d.sekpel,"
    "d.pelkat,d.baptis,d.sidi,d.gol_darah,d.no_hp,d.sts_hidup,d.alamat");
const QStringList kMemberBase = {"select " + kMemberColumns + " from header_kk h,detail_kk d", "where h.nik=d.nik"};
// The same base walked in household order through the members' living-status
// index: the rows leave the server in the list's order from the first one, so
// the preview shows its first page while the rest still arrives (left to
// itself the server sorts the whole register before the first row). For the
// lists of a living status where no other index narrows the rows.
const QStringList kMemberBaseInOrder = {
    "select straight_join " + kMemberColumns + " from detail_kk d force index (ix_detail_kk_hidup_nik),header_kk h",
    "where h.nik=d.nik"};
// Household order: the household number (the same in both tables), the member number.
const QStringList kHouseholdOrder = {"order by d.nik,d.nij,d.sekpel"};
const QVariantMap kLiving = {{"sh", "Hidup"}, {"si", "SUDAH"}};

Report::Columns memberColumns(bool withNik) {
    Report::Columns c;
    if (withNik) c.append({"NIK", "nik", 22});
    c += Report::Columns{{"NIJ", "nij", 28},
                         {"Nama Lengkap", "nama_gabung"},
                         {"Tgl.Lahir", "tgl_lahir", 19},
                         {"Sex", "sex", 13},
                         {"Sts.Kel", "sts_kel", 28},
                         {"SekPel", "sekpel", 13, Qt::AlignHCenter},
                         {"Pelkat", "pelkat", 13, Qt::AlignHCenter},
                         {"Baptis?", "baptis", 15},
                         {"Sidi?", "sidi", 13},
                         {"Gol.Darah", "gol_darah", 18, Qt::AlignHCenter},
                         {"No.Telp", "no_hp", 28}};
    return c;
}

// The flat member list: one line per member under the page's captions.
ListReport flat(const QString &screen, const QString &caption) {
    ListReport r;
    r.screen = screen;
    r.caption = caption;
    r.select = kMemberBaseInOrder;
    r.params = kLiving;
    r.order = kHouseholdOrder;
    r.title = kTitle;
    r.orientation = Report::Landscape;
    r.columns = memberColumns(true);
    r.countCaption = QStringLiteral("Jumlah Jemaat :");
    return r;
}

ReportFilter sidi() {
    return ReportFilter::check("Sidi", {"and d.sidi=:si"}, {}, kSidiSentence);
}
ReportFilter sex(const QString &sentence) {
    return ReportFilter::checkList("Sex", {"Pria", "Wanita"}, {"and d.sex=:sx"}, bindText({"sx"}), sentence);
}

}  // namespace

ListReport semuaJemaat() {
    ListReport r = flat("FRepWargaJemaat", "Laporan Warga Jemaat");
    r.filters = {
        ReportFilter::radio("Semua Warga Jemaat", {"and d.sts_hidup=:sh"}, {}, "Filter : Semua Warga Jemaat"),
        ReportFilter::radio("Semua Warga Sidi Jemaat", {"and d.sts_hidup=:sh and d.sidi=:si"}, {},
                            "Filter : Semua Warga Sidi Jemaat", "(Sudah SIDI)"),
        ReportFilter::checkList("SekPel", kSectors, {"and h.sekpel=:hse and d.sekpel=:dse"},
                                bindInteger({"hse", "dse"}), " Sektor Pelayanan %1"),
        ReportFilter::checkList("PelKat", kPelkat, {"and d.pelkat=:pe"}, bindText({"pe"}),
                                " Pelayanan Kategorial %1"),
    };
    // A sector or group narrows the rows through its own index.
    r.selectFor = [](const FilterChoice &c) {
        return c.has("SekPel") || c.has("PelKat") ? kMemberBase : kMemberBaseInOrder;
    };
    // The sector names the filter when both are chosen.
    r.sentence = [](const FilterChoice &c) {
        QString s = c.has("Semua Warga Sidi Jemaat") ? QStringLiteral("Filter : Semua Warga Sidi Jemaat")
                                                     : QStringLiteral("Filter : Semua Warga Jemaat");
        if (c.has("SekPel"))
            s += " Sektor Pelayanan " + c.item("SekPel");
        else if (c.has("PelKat"))
            s += " Pelayanan Kategorial " + c.item("PelKat");
        return s;
    };
    // Members under their household: a group per household number (two heads
    // of the same name stay two households), the captions under each.
    r.columns = memberColumns(false);
    r.groupBy = "nik";
    r.captionsUnderGroup = true;
    r.groupHeader = [](Report::Band &b) {
        const Report::Style st = Report::Style().size(9);
        const Report::Style bold = st.bold();
        const double cw = Report::textWidth(bold, "Nama Kepala Keluarga :") + 2;
        const double dw = Report::textWidth(st, "Tgl.Input Daftar :") + 2;
        b.text(0, 1, cw, "Nama Kepala Keluarga :", bold);
        b.field(cw, 1, 95, "nama_kk", bold);
        b.field(cw + 97, 1, 32, "nik", bold);
        b.text(cw + 135, 1, dw, "Tgl.Input Daftar :", st);
        b.field(cw + 135 + dw, 1, 25, "tgl_input_daftar", st);
        const double y = 1 + st.lineHeight();
        b.text(0, y, cw, "Alamat :", st);
        b.field(cw, y, 200, "alamat", st);
        b.height(y + st.lineHeight() + 0.5);
    };
    return r;
}

ListReport perSektor() {
    ListReport r = flat("FRepJemaatPerSektor", "Laporan Jemaat Per Sektor");
    r.select = kMemberBase;  // the sector's index narrows the rows
    r.filters = {
        ReportFilter::list("SekPel", kSectors, {"and d.sts_hidup=:sh and d.sekpel=:se"}, bindText({"se"}),
                           "Filter : Warga Jemaat Sektor Pelayanan : %1"),
        ReportFilter::checkList("PelKat", kPelkat, {"and d.pelkat=:pe"}, bindText({"pe"}),
                                " & Pelayanan Kategorial : %1"),
        sex(" & Jenis Kelamin : %1"),
        sidi(),
    };
    return r;
}

ListReport perPelkat() {
    ListReport r = flat("FRepJemaatPerPelkat", "Laporan Jemaat Per Pelkat");
    r.filters = {
        ReportFilter::list("PelKat", kPelkat, {"and d.sts_hidup=:sh and d.pelkat=:pe"}, bindText({"pe"}),
                           "Filter : Warga Jemaat Pelayanan Kategorial : %1"),
        ReportFilter::checkList("Wilayah", {"Utara", "Selatan"}, {"and d.sekpel>=:s1 and d.sekpel<=:s2"},
                                bindMapped({{"Utara", {{"s1", 1}, {"s2", 5}}}, {"Selatan", {{"s1", 6}, {"s2", 10}}}}),
                                " Wilayah %1"),
        sex(" Jenis Kelamin : %1"),
        sidi(),
    };
    r.select = kMemberBase;  // the group's index narrows the rows
    r.order = {"order by d.sekpel,h.nik,d.nij"};
    return r;
}

ListReport perGolDarah() {
    ListReport r = flat("FRepJemaatPerGolDarah", "Laporan Jemaat Per Gol.Darah");
    r.filters = {
        ReportFilter::list("Gol.Darah", {"A", "B", "AB", "O"}, {"and d.sts_hidup=:sh and d.gol_darah=:gd"},
                           bindText({"gd"}), "Filter : Warga Jemaat Golongan Darah : %1"),
        sidi(),
    };
    return r;
}

ListReport stsHidup() {
    ListReport r = flat("FRepJemaatStsHidup", "Laporan Jemaat Status Hidup");
    r.filters = {
        ReportFilter::list("Status Hidup", {"Hidup", "Meninggal", "Attestasi", "Unknown"}, {"and d.sts_hidup=:sh"},
                           bindText({"sh"}), "Filter : Warga Jemaat Status Hidup : %1"),
    };
    return r;
}

ListReport kepalaKeluarga() {
    ListReport r;
    r.screen = "FRepKK";
    r.caption = "Laporan Kepala Keluarga";
    r.statement = &TDM::Q1;
    // Households of any living status; the columns printed (the rows also hold photos).
    r.select = {"select nik,nama_kk,alamat,sekpel from header_kk"};
    r.order = {"order by sekpel,nama_kk"};
    r.filters = {ReportFilter::checkList("Sektor", kSectors, {"where sekpel=:se"}, bindText({"se"}),
                                         "Filter : Sektor Pelayanan %1")
                     .withOrder({"order by nama_kk"})};
    r.noFilter = "Filter : Semua Sektor Pelayanan";
    r.title = "LAPORAN KEPALA KELUARGA";
    r.columns = {{"NIK", "nik", 30},
                 {"Nama Kepala Keluarga", "nama_kk", 62},
                 {"Alamat", "alamat"},
                 {"SekPel", "sekpel", 14, Qt::AlignHCenter}};
    r.countCaption = "Jumlah Kepala Keluarga :";
    return r;
}

}  // namespace MemberLists
