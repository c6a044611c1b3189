#include "demo_worship.h"

#include <QRandomGenerator>

#include "core/formats.h"

namespace Demo {

namespace {

const QStringList kHolidays = {"Tahun Baru",   "Jumat Agung",   "Paskah",        "Kenaikan Tuhan Yesus",
                               "Kemerdekaan Indonesia", "Malam Natal", "Hari Natal I", "Hari Natal II",
                               "Malam Tahun Baru"};
// Month and day of each holiday (the movable feasts on a typical date).
const int kHolidayDates[][2] = {{1, 1}, {4, 3}, {4, 5}, {5, 14}, {8, 17}, {12, 24}, {12, 25}, {12, 26}, {12, 31}};
const QStringList kVerses = {"Yohanes 3:16", "Mazmur 23:1-6", "Roma 8:28", "Matius 5:1-12", "Yesaya 40:31",
                             "Lukas 2:1-20", "Filipi 4:4-7"};
const QStringList kThemes = {"KASIH YANG MEMULIHKAN", "HIDUP DALAM PENGHARAPAN", "SETIA DALAM PERKARA KECIL",
                             "BERSYUKUR DALAM SEGALA HAL", "GEREJA YANG MELAYANI"};
const QStringList kPreachers = {"PDT. MARIA SIHOMBING", "PDT. YOHANES TAMBUNAN", "VIK. DANIEL SITORUS",
                                "PNT. RUTH SIMANJUNTAK"};

double bag(QRandomGenerator &r, int from, int to) {
    return double(r.bounded(from, to)) * 1000;
}

}  // namespace

QVector<Worship> worship(const QString &prefix, int count, qint64 firstSeq, const QStringList &council,
                         const QString &church, quint64 seed, const QDate &today) {
    QRandomGenerator r(seed ^ (prefix == QLatin1String("IM") ? 0x5u : 0x7u));
    const bool sunday = prefix == QLatin1String("IM");
    const QStringList times = sunday ? QStringList{"07:00", "08:00", "09:00", "18:00"}
                                     : QStringList{"04:00", "07:00", "08:00", "09:00", "18:00"};
    const int positions = sunday ? 15 : 30;
    QDate lastSunday = today.addDays(-(today.dayOfWeek() % 7));
    QVector<Worship> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        Worship w;
        const int slot = i % int(times.size());
        w.jam = times[slot];
        if (sunday) {
            w.tgl = lastSunday.addDays(-7 * (i / int(times.size())));
            w.title = kThemes[r.bounded(int(kThemes.size()))];
        } else {
            const int k = (i / int(times.size())) % int(kHolidays.size());
            const int year = today.year() - 1 - i / int(times.size() * kHolidays.size());
            w.tgl = QDate(year, kHolidayDates[k][0], kHolidayDates[k][1]);
            w.title = kHolidays[k];
        }
        w.tempat = w.jam == QLatin1String("08:00") ? "BKL" : "SRO";
        w.ayat = kVerses[r.bounded(int(kVerses.size()))];
        w.preacherName = kPreachers[r.bounded(int(kPreachers.size()))];
        w.preacherKind = w.preacherName.startsWith("PDT") ? "Pendeta" : w.preacherName.startsWith("VIK") ? "Vikaris" : "Eksternal";
        w.preacherNumber = w.preacherKind == QLatin1String("Eksternal") ? "Eksternal" : "";
        w.church = w.preacherKind == QLatin1String("Eksternal") ? "GEREJA TETANGGA" : church;
        w.rutin = bag(r, 500, 3000);
        w.pembangunan = bag(r, 100, 1500);
        w.persepuluhan = bag(r, 0, 2000);
        w.syukur = bag(r, 0, 1000);
        w.rvs = bag(r, 0, 100);
        w.lainlain = sunday ? bag(r, 0, 200) : 0;
        w.attendance = r.bounded(80, 450);
        const qint64 seq = firstSeq + i;
        // Codes carry the day the record was entered: the Monday after the service.
        w.kode = prefix + "-" + Fmt::codeDate(std::min(w.tgl.addDays(1), today)) + "-" + Fmt::pad(seq, 5);
        if (!council.isEmpty()) {
            const int n = 3 + r.bounded(4);
            for (int d = 0; d < n; ++d)
                w.duty.push_back({QStringLiteral("P%1").arg(d == 1 ? 5 : d + 1 + (d > 1 ? r.bounded(positions - 5) : 0)),
                                  council[r.bounded(int(council.size()))], d + 1});
            // Each position at most once.
            for (int d = 0; d < w.duty.size(); ++d)
                for (int e = d + 1; e < w.duty.size(); ++e)
                    if (w.duty[e].petugas == w.duty[d].petugas) w.duty.remove(e--);
            if (w.tgl.daysTo(today) > 14) {
                w.validasi2 = council[r.bounded(int(council.size()))];
                w.validasi1 = council[r.bounded(int(council.size()))];
            }
        }
        out.push_back(w);
    }
    return out;
}

QVector<HomeService> homeServices(const QString &prefix, int count, qint64 firstSeq, const QStringList &council,
                                  const QStringList &members, quint64 seed, const QDate &today) {
    static const QStringList occasions = {"Ulang Tahun Kelahiran", "Ulang Tahun Perkawinan", "Syukur Baptis",
                                          "Masuk Rumah Baru", "Pekerjaan Baru", "Kelulusan Pendidikan"};
    static const QStringList pelkat = {"PA", "PT", "GP", "PKP", "PKB", "PKLU"};
    static const QStringList areas = {"Gabung", "Utara", "Selatan"};
    QRandomGenerator r(seed ^ (prefix == QLatin1String("IS") ? 0x11u : prefix == QLatin1String("IY") ? 0x13u : 0x17u));
    QVector<HomeService> out;
    out.reserve(count);
    auto any = [&r](const QStringList &l) { return l.isEmpty() ? QString() : l[r.bounded(int(l.size()))]; };
    for (int i = 0; i < count; ++i) {
        HomeService w;
        w.tgl = today.addDays(-2 - 2 * i);
        w.jam = prefix == QLatin1String("IP") ? "16:00:00" : "19:00:00";
        w.sekpel = 1 + r.bounded(10);
        w.ayat = any(kVerses);
        w.title = prefix == QLatin1String("IY") ? any(occasions) : any(kThemes);
        w.preacherName = any(kPreachers);
        w.preacherKind = w.preacherName.startsWith("PDT") ? "Pendeta" : w.preacherName.startsWith("VIK") ? "Vikaris"
                                                                                                        : "Eksternal";
        w.preacherNumber = w.preacherKind == QLatin1String("Eksternal") ? "Eksternal" : "";
        const QString member = any(members);
        w.hostKind = prefix == QLatin1String("IP") ? "Anggota" : "Jemaat";
        w.host = member.section('|', 0, 0);
        w.hostName = member.section('|', 1);
        w.liturgos = any(council);
        w.pkt = any(council);
        w.pelkat = pelkat[i % pelkat.size()];
        w.area = areas[r.bounded(int(areas.size()))];
        w.kelas = w.pelkat == QLatin1String("PA") ? "TK" : w.pelkat == QLatin1String("PT") ? "Dwi" : w.pelkat;
        w.kolekte = bag(r, 50, 800);
        w.syukur = bag(r, 0, 400);
        w.attendance = r.bounded(10, 80);
        if (w.tgl.daysTo(today) > 14) w.validasi = any(members).section('|', 0, 0);
        w.kode = prefix + "-" + Fmt::codeDate(std::min(w.tgl.addDays(1), today)) + "-" + Fmt::pad(firstSeq + i, 5);
        out.push_back(w);
    }
    return out;
}

}  // namespace Demo
