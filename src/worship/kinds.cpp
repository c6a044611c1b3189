/*
 * Holds the fixed settings for each worship kind, plus a few word lists. Each config is a
 * function-local static, built on the first call and returned by reference. Editors and search
 * screens that keep `const` references to a config therefore stay valid for the program's life.
 * The configs are aggregate-initialised by position, so every value must follow the order of the
 * struct's members.
 */
#include "worship/kinds.h"

namespace Worship {

// Gives P1 to Pn: `positions(3)` yields P1, P2, P3, and zero or less yields an empty list.
QStringList positions(int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i) out << QStringLiteral("P%1").arg(i);
    return out;
}

QStringList places() {
    return {QStringLiteral("SRO Saroa"), QStringLiteral("BKL Bukit Lanor")};
}

// Every call returns the same object, built once.
const Config &minggu() {
    static const Config c{
        Minggu,
        "IM",
        "ibadah_minggu",
        "ibadah_minggu_detail",
        "ibadah_minggu_detail_temp_",
        "Ibadah Minggu",
        "FIbadahMinggu",
        "Ibadah >> Ibadah Minggu",
        "FCariIbadahMinggu",
        "Ibadah >> Ibadah Minggu >> Pencarian",
        "IBADAH HARI MINGGU",
        {"07:00", "08:00", "09:00", "18:00"},
        {"08:00"},
        {"Pendeta", "Vikaris", "Mahasiswa Praktek", "Majelis", "Eksternal"},
        15,
        "tema_kotbah",
        "Tema Khotbah",
        {},
        "pf",
        "nip_pf",
        true,
        true,
        true,
        "order by i.id",
        false,
    };
    return c;
}

const Config &hariRaya() {
    static const Config c{
        HariRaya,
        "IG",
        "ibadah_hariraya_gerejawi",
        "ibadah_hariraya_gerejawi_detail",
        "ibadah_hariraya_gerejawi_detail_temp_",
        "Ibadah Hari Raya Gerejawi",
        "FIbadahHariRayaGerejawi",
        "Ibadah >> Ibadah Hari Raya Gerejawi/Ibadah Khusus",
        "FCariIbadahHariRayaGerejawi",
        "Ibadah >> Ibadah Hari Raya Gerejawi >> Pencarian",
        "IBADAH HARI RAYA GEREJAWI",
        {"04:00", "07:00", "08:00", "09:00", "18:00"},
        {"08:00"},
        {"Pendeta", "Vikaris", "Majelis", "Mahasiswa Praktek", "Eksternal"},
        30,
        "judul_ibadah",
        "Jenis Ibadah",
        {"Tahun Baru", "Jumat Agung", "Paskah", "Kenaikan Tuhan Yesus", "Kemerdekaan Indonesia", "Malam Natal",
         "Hari Natal I", "Hari Natal II", "Malam Tahun Baru"},
        "sts_pf",
        "pf",
        false,
        false,
        false,
        "order by i.petugas",
        true,
    };
    return c;
}

// PA and PT split into their classes; any other group is its own single class.
QStringList classesOf(const QString &pelkat) {
    if (pelkat == QLatin1String("PA")) return {"TK", "Kecil A", "Kecil B", "Tanggung", "Pra PT"};
    if (pelkat == QLatin1String("PT")) return {"Eka Junior", "Eka Senior", "Dwi"};
    return {pelkat};
}

QStringList occasions() {
    return {"Ulang Tahun Kelahiran", "Ulang Tahun Perkawinan", "Syukur Baptis",        "Syukur Sidi",
            "Masuk Rumah Baru",      "Kenaikan Jabatan/Pangkat", "Pekerjaan Baru", "Kelulusan Pendidikan",
            "Dan Lain-Lain"};
}

// The empty title list gives the sector editor a typed theme in `Edit5` and its attendance in
// `Edit14`.
const HomeConfig &sektor() {
    static const HomeConfig c{
        Sektor,
        "IS",
        "ibadah_sektor",
        "Ibadah Sektor",
        "FIbadahSektor",
        "Ibadah >> Ibadah Sektor",
        "FCariIbadahSektor",
        "Ibadah >> Ibadah Sektor >> Pencarian",
        "IBADAH SEKTOR PELAYANAN",
        {"Pendeta", "Jemaat", "Presbiter"},
        "",
        "tuan_rumah",
        "NIP/NIJ",
        "NIP/NIV/NIM/NIMP",
        "tema_kotbah",
        "Tema Kotbah",
        {},
        true,
        true,
        "Kordinator Sektor",
        true,
        true,
    };
    return c;
}

// `occasions()` as the title items gives the thanksgiving editor the occasion combo `ComboBox4`
// and its attendance in `Edit5`. It also gives its search screen the occasion filter.
const HomeConfig &syukur() {
    static const HomeConfig c{
        Syukur,
        "IY",
        "ibadah_syukur",
        "Ibadah Syukur",
        "FIbadahSyukur",
        "Ibadah >> Ibadah Syukur",
        "FCariIbadahSyukur",
        "Ibadah >> Ibadah Syukur >> Pencarian",
        "IBADAH PENGUCAPAN SYUKUR",
        {"Pendeta", "Vikaris", "Mahasiswa Praktek", "Jemaat"},
        "tuan_rumah",
        "nij",
        "No.Induk",
        "No.Induk",
        "judul_ibadah",
        "Jenis Ibadah",
        occasions(),
        false,
        false,
        "Majelis Bertugas",
        false,
        false,
    };
    return c;
}

}  // namespace Worship
