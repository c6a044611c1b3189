#include "worship/kinds.h"

namespace Worship {

QStringList positions(int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i) out << QStringLiteral("P%1").arg(i);
    return out;
}

QStringList places() {
    return {QStringLiteral("SRO Saroa"), QStringLiteral("BKL Bukit Lanor")};
}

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

}  // namespace Worship
