/*
 * Generates reproducible worship records and writes them in batches. worship() builds Sunday or
 * church-holiday services, and homeServices() builds sector, thanksgiving and category services;
 * each draws from its own random stream, made by XOR-ing the seed with a per-prefix constant.
 * writeWorship() collects the active council numbers and the living members and asks the writer
 * for the next free sequence of each table. It then feeds the generated records to BatchInsert in
 * the column order each table expects. Every bounded() draw advances the stream, so adding,
 * removing or reordering a draw changes every later record made from the same seed.
 */
#include "demo_worship.h"

#include "demo_congregation.h"
#include "demo_officers.h"
#include "demo_writer.h"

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

// A whole-thousand amount drawn from [from, to) thousands, so bag(r, 500, 3000) gives 500000 to
// 2999000.
double bag(QRandomGenerator &r, int from, int to) {
    return double(r.bounded(from, to)) * 1000;
}

}  // namespace

QVector<Worship> worship(const QString &prefix, int count, qint64 firstSeq, const QStringList &council,
                         const QString &church, quint64 seed, const QDate &today) {
    // Sunday and holiday records XOR the seed with different constants, so one seed still gives
    // each kind a different stream.
    QRandomGenerator r(seed ^ (prefix == QLatin1String("IM") ? 0x5u : 0x7u));
    const bool sunday = prefix == QLatin1String("IM");
    const QStringList times = sunday ? QStringList{"07:00", "08:00", "09:00", "18:00"}
                                     : QStringList{"04:00", "07:00", "08:00", "09:00", "18:00"};
    const int positions = sunday ? 15 : 30;
    // Qt numbers Monday 1 to Sunday 7, so % 7 is the number of days since the last Sunday: a
    // Sunday gives 0 (today itself) and a Wednesday gives 3.
    QDate lastSunday = today.addDays(-(today.dayOfWeek() % 7));
    QVector<Worship> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        Worship w;
        // Records fill the times of one date in turn: with four Sunday times, i 0-3 share the
        // latest Sunday and i 4-7 fall a week earlier.
        const int slot = i % int(times.size());
        w.jam = times[slot];
        if (sunday) {
            w.tgl = lastSunday.addDays(-7 * (i / int(times.size())));
            w.title = kThemes[r.bounded(int(kThemes.size()))];
        } else {
            // Each holiday takes five records, one per time, starting from last year; after all
            // nine holidays (45 records) the year steps back, so i 0-4 fall on 1 January of
            // today.year()-1 and i 45 on 1 January a year earlier.
            const int k = (i / int(times.size())) % int(kHolidays.size());
            const int year = today.year() - 1 - i / int(times.size() * kHolidays.size());
            w.tgl = QDate(year, kHolidayDates[k][0], kHolidayDates[k][1]);
            w.title = kHolidays[k];
        }
        // The 08:00 service is placed at "BKL" and every other time at "SRO".
        w.tempat = w.jam == QLatin1String("08:00") ? "BKL" : "SRO";
        w.ayat = kVerses[r.bounded(int(kVerses.size()))];
        w.preacherName = kPreachers[r.bounded(int(kPreachers.size()))];
        // The kind follows the title prefix of the drawn name; only external preachers get the
        // number text "Eksternal" and the neighbouring church, while the others get an empty
        // number and `church`.
        w.preacherKind = w.preacherName.startsWith("PDT") ? "Pendeta" : w.preacherName.startsWith("VIK") ? "Vikaris" : "Eksternal";
        w.preacherNumber = w.preacherKind == QLatin1String("Eksternal") ? "Eksternal" : "";
        w.church = w.preacherKind == QLatin1String("Eksternal") ? "GEREJA TETANGGA" : church;
        w.rutin = bag(r, 500, 3000);
        w.pembangunan = bag(r, 100, 1500);
        w.persepuluhan = bag(r, 0, 2000);
        w.syukur = bag(r, 0, 1000);
        w.rvs = bag(r, 0, 100);
        // Only Sunday records draw this amount; holiday records skip the draw and keep 0, matching
        // the extra column writeWorship adds for Sundays.
        w.lainlain = sunday ? bag(r, 0, 200) : 0;
        w.attendance = r.bounded(80, 450);
        // Sequences run on from firstSeq, so the caller must pass the number after those already
        // stored; the code date is clamped to today, so a service dated today never gets a future
        // date in its code.
        const qint64 seq = firstSeq + i;
        // Codes carry the day the record was entered: the Monday after the service.
        w.kode = prefix + "-" + Fmt::codeDate(std::min(w.tgl.addDays(1), today)) + "-" + Fmt::pad(seq, 5);
        // With an empty council the record gets no duty lines and no validations, and fewer
        // numbers are drawn from the stream.
        if (!council.isEmpty()) {
            // Three to six duty lines: the first is P1, the second P5 and the rest
            // P(d+1+0..positions-6), so d = 2 on a Sunday gives P3 to P12. A repeat such as a
            // second P5 is dropped below and the earlier line kept, so urut may skip numbers; one
            // council member can still hold several positions.
            const int n = 3 + r.bounded(4);
            for (int d = 0; d < n; ++d)
                w.duty.push_back({QStringLiteral("P%1").arg(d == 1 ? 5 : d + 1 + (d > 1 ? r.bounded(positions - 5) : 0)),
                                  council[r.bounded(int(council.size()))], d + 1});
            // Each position at most once.
            for (int d = 0; d < w.duty.size(); ++d)
                for (int e = d + 1; e < w.duty.size(); ++e)
                    if (w.duty[e].petugas == w.duty[d].petugas) w.duty.remove(e--);
            // Only services more than 14 days before today carry both validations; the second is
            // drawn before the first, and swapping the two draws would change which names they get
            // for a seed.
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
    // Sector, thanksgiving and every other prefix XOR the seed with different constants, so each
    // kind has its own stream.
    QRandomGenerator r(seed ^ (prefix == QLatin1String("IS") ? 0x11u : prefix == QLatin1String("IY") ? 0x13u : 0x17u));
    QVector<HomeService> out;
    out.reserve(count);
    // Picks a random entry, or a null string without drawing when the list is empty;
    // BatchInsert::add then stores that null as empty text.
    auto any = [&r](const QStringList &l) { return l.isEmpty() ? QString() : l[r.bounded(int(l.size()))]; };
    for (int i = 0; i < count; ++i) {
        HomeService w;
        // Services fall every two days, counting back from two days before today: i 0 is today-2
        // and i 1 is today-4.
        w.tgl = today.addDays(-2 - 2 * i);
        w.jam = prefix == QLatin1String("IP") ? "16:00:00" : "19:00:00";
        w.sekpel = 1 + r.bounded(10);
        w.ayat = any(kVerses);
        w.title = prefix == QLatin1String("IY") ? any(occasions) : any(kThemes);
        w.preacherName = any(kPreachers);
        w.preacherKind = w.preacherName.startsWith("PDT") ? "Pendeta" : w.preacherName.startsWith("VIK") ? "Vikaris"
                                                                                                        : "Eksternal";
        w.preacherNumber = w.preacherKind == QLatin1String("Eksternal") ? "Eksternal" : "";
        // Members arrive as "number|name"; section 0 is the number and section 1 onward is the
        // name, so a '|' inside the name stays part of it.
        const QString member = any(members);
        w.hostKind = prefix == QLatin1String("IP") ? "Anggota" : "Jemaat";
        w.host = member.section('|', 0, 0);
        w.hostName = member.section('|', 1);
        w.liturgos = any(council);
        w.pkt = any(council);
        // The category cycles through the six groups by index rather than by draw, and the class
        // maps PA to TK and PT to Dwi and keeps the others unchanged.
        w.pelkat = pelkat[i % pelkat.size()];
        w.area = areas[r.bounded(int(areas.size()))];
        w.kelas = w.pelkat == QLatin1String("PA") ? "TK" : w.pelkat == QLatin1String("PT") ? "Dwi" : w.pelkat;
        w.kolekte = bag(r, 50, 800);
        w.syukur = bag(r, 0, 400);
        w.attendance = r.bounded(10, 80);
        // Older services get a validating member's number, taken from `members` rather than the
        // council; only they consume this draw.
        if (w.tgl.daysTo(today) > 14) w.validasi = any(members).section('|', 0, 0);
        w.kode = prefix + "-" + Fmt::codeDate(std::min(w.tgl.addDays(1), today)) + "-" + Fmt::pad(firstSeq + i, 5);
        out.push_back(w);
    }
    return out;
}


// Returns the number of header records written; duty and detail lines are not counted.
qint64 writeWorship(Writer &w, const QVector<Household> &all, const Officers &off, int count) {
    const QString &user = w.user;
    QStringList active;
    // Only council members whose status is "Aktif" can be drawn for duty or validation.
    for (const CouncilMember &c : off.council)
        if (c.status == QLatin1String("Aktif")) active << c.nimp;
    // The church name for preachers who are not external.
    const QString church = w.text("select nama_gereja from gereja");
    qint64 written = 0;
    // The two tables keep the preacher kind and number in differently named columns; the tuple
    // names them for the positions where the row puts preacherKind and preacherNumber.
    for (const auto &[prefix, table, kindColumn, numberColumn] :
         {std::tuple<QString, QString, QString, QString>{"IM", "ibadah_minggu", "pf", "nip_pf"},
          {"IG", "ibadah_hariraya_gerejawi", "sts_pf", "pf"}}) {
        const bool sunday = prefix == QLatin1String("IM");
        // Codes continue after the highest stored urut_kode, and never below 10000.
        const qint64 first = w.after(table, "kode", 10000);
        // The column order must match the row built below one for one, since BatchInsert asserts
        // equal sizes; kantong_lainlain goes last in both, and only for Sundays.
        QStringList cols = {"kode", "tgl", "jam", "tempat", "ayat", sunday ? "tema_kotbah" : "judul_ibadah",
                            kindColumn, numberColumn, "nama_pf", "nama_gereja", "pianis", "prokantor", "kantoria",
                            "multimedia", "soundman1", "soundman2", "kantong_rutin", "kantong_pembangunan",
                            "persepuluhan", "syukur", "rvs", "jml_jemaat", "keterangan", "validasi_1",
                            "validasi_2", "username"};
        if (sunday) cols << "kantong_lainlain";
        BatchInsert wh(w.conn, table, cols, 500);
        BatchInsert wd(w.conn, table + "_detail", {"kode", "nimp", "petugas", "urut"}, 1000);
        // Both kinds get the same seed; worship() separates their streams by prefix.
        for (const Worship &r : worship(prefix, count, first, active, church, w.seed, w.day)) {
            QVariantList row = {r.kode, r.tgl, r.jam, r.tempat, r.ayat, r.title, r.preacherKind,
                                r.preacherNumber, r.preacherName, r.church, "", "", "", "", "", "",
                                r.rutin, r.pembangunan, r.persepuluhan, r.syukur, r.rvs, r.attendance,
                                "", r.validasi1, r.validasi2, user};
            if (sunday) row << r.lainlain;
            wh.add(row);
            for (const WorshipDuty &d : r.duty) wd.add({r.kode, d.nimp, d.petugas, d.urut});
        }
        // Writes the partial last batches; a BatchInsert writes on its own only when its buffer is
        // full.
        wh.flush();
        wd.flush();
        written += wh.written();
    }
    // Sector, thanksgiving and category services, hosted by living members.
    QStringList hosts;
    // Hosts are living members as "nij|namaGabung", the format homeServices splits.
    for (const Household &h : all)
        for (const Member &m : h.members)
            if (m.stsHidup == QLatin1String("Hidup")) hosts << m.nij + "|" + m.namaGabung;
    for (const QString prefix : {"IS", "IY", "IP"}) {
        const QString table = prefix == "IS" ? "ibadah_sektor" : prefix == "IY" ? "ibadah_syukur" : "ibadah_pelkat";
        const qint64 first = w.after(table, "kode", 10000);
        const auto services = homeServices(prefix, count, first, active, hosts, w.seed, w.day);
        // Category services go to a header table holding the totals and to a detail table with one
        // line per service under the same code.
        if (prefix == "IP") {
            BatchInsert hp(w.conn, table,
                           {"kode", "tgl", "jam", "pelkat", "validasi", "total_kolekte", "total_syukur", "username"},
                           500);
            BatchInsert dp(w.conn, "ibadah_pelkat_detail",
                           {"kode", "wilayah", "tempat", "kelas", "sts_tuan_rumah", "tuan_rumah", "nama_tuan_rumah",
                            "ayat", "sts_pf", "pf", "nama_pf", "liturgos", "nama_liturgos", "pkt", "nama_pkt",
                            "kolekte", "syukur", "keterangan", "jml_jemaat"},
                           500);
            for (const HomeService &s : services) {
                hp.add({s.kode, s.tgl, s.jam, s.pelkat, s.validasi, s.kolekte, s.syukur, user});
                dp.add({s.kode, s.area, "Gereja", s.kelas, s.hostKind, s.host, s.hostName, s.ayat, s.preacherKind,
                        s.preacherNumber, s.preacherName, "", "", "", "", s.kolekte, s.syukur, "", s.attendance});
            }
            hp.flush();
            dp.flush();
            written += hp.written();
            // Skips the single-table path used by sector and thanksgiving services.
            continue;
        }
        const bool sector = prefix == "IS";
        QStringList cols = {"kode",    "tgl", "jam",     "sekpel",   "tuan_rumah", "nama_tuan_rumah", "ayat",
                            sector ? "tema_kotbah" : "judul_ibadah", "sts_pf", "pf", "nama_pf", "liturgos", "pkt",
                            "kolekte", "syukur", "jml_jemaat", "keterangan", "validasi", "username"};
        // Thanksgiving rows put the host kind in tuan_rumah and the member number in the extra nij
        // column; sector rows put the number in tuan_rumah and have no nij.
        if (!sector) cols << "nij";
        BatchInsert hs(w.conn, table, cols, 500);
        for (const HomeService &s : services) {
            QVariantList row = {s.kode, s.tgl, s.jam, s.sekpel, sector ? s.host : s.hostKind, s.hostName, s.ayat,
                                s.title, s.preacherKind, s.preacherNumber, s.preacherName, s.liturgos, s.pkt,
                                s.kolekte, s.syukur, s.attendance, "", s.validasi, user};
            if (!sector) row << s.host;
            hs.add(row);
        }
        hs.flush();
        written += hs.written();
    }
    return written;
}

}  // namespace Demo
