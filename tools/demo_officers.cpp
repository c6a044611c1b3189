/*
 * Generates the church's officers from one seed and writes them with their organisation. officers
 * draws pastors, vicars and practice students with made-up names and dates. It then picks council
 * members from the households' living, confirmed adults. writeOfficers inserts all four groups.
 * writeOrganisation builds the board, the service groups, the annual theme and the Sunday roster
 * from the council members marked active.
 */
#include "demo_officers.h"

#include <random>

#include "core/words.h"
#include "demo_writer.h"
#include "officers/groupstore.h"
#include "officers/rules.h"

namespace Demo {

namespace {

const QStringList kFirst = {"YOHANES", "PETRUS", "MARIA",  "RUTH",   "DANIEL",  "DEBORA",  "SAMUEL",
                            "ESTER",   "MARKUS", "HANA",   "LUKAS",  "LIDIA",   "ELIA",    "NAOMI"};
const QStringList kLast = {"SIMANJUNTAK", "WOWOR", "PATTIASINA", "SITORUS", "MANAFE", "TAMBUNAN", "HALIM"};
const QStringList kPlaces = {"JAKARTA", "MEDAN", "MANADO", "AMBON", "KUPANG", "TARUTUNG"};
const QStringList kColleges = {"STT JAKARTA", "UKIT TOMOHON", "UKSW SALATIGA", "STT HKBP PEMATANGSIANTAR"};

}  // namespace

Officers officers(const QVector<Household> &households, int council, qint64 firstCouncilSeq, quint64 seed,
                  const QDate &today, const QString &tag) {
    // Every name, date and office comes from this one generator in a fixed order, so inserting a
    // draw or reordering the loops changes everything drawn after it.
    std::mt19937_64 rng(seed * 7919 + 13);
    auto pick = [&](const QStringList &l) { return l[int(rng() % quint64(l.size()))]; };
    auto person = [&](const QString &prefix, int i, const QString &status, const QString &extra) {
        Officer o;
        // Example: prefix "PDT", tag "A" and i 0 give "PDTA-1"; the tag is what keeps a second
        // run's numbers distinct.
        o.number = prefix + tag + "-" + QString::number(i + 1);
        o.name = pick(kFirst) + " " + pick(kLast);
        o.place = pick(kPlaces);
        o.status = status;
        o.extra = extra;
        // Born 30 to 59 whole years and up to 364 more days before today; started up to 7 years
        // and 364 days ago, ending five years after the start.
        o.born = today.addYears(-30 - int(rng() % 30)).addDays(-int(rng() % 365));
        o.start = today.addYears(-int(rng() % 8)).addDays(-int(rng() % 365));
        o.end = o.start.addYears(5);
        return o;
    };
    Officers out;
    const QStringList pastorStatus = {"Aktif", "Aktif", "Aktif", "Mutasi", "Mutasi", "Emeritus"};
    const QStringList positions = {"KMJ", "PJ", "HONORER"};
    for (int i = 0; i < pastorStatus.size(); ++i) {
        // Six pastors, whose positions cycle through the three by index.
        Officer o = person("PDT", i, pastorStatus[i], positions[i % 3]);
        o.name = "PDT. " + o.name;
        out.pastors << o;
    }
    const QStringList vicarStatus = {"Aktif", "Aktif", "Peneguhan", "Mutasi", "Aktif"};
    // Vicars take "1" or "2" as extra, alternating by index; the first five of the eight students
    // are active.
    for (int i = 0; i < vicarStatus.size(); ++i) out.vicars << person("VIK", i, vicarStatus[i], QString::number(i % 2 + 1));
    for (int i = 0; i < 8; ++i) out.students << person("MHS", i, i < 5 ? "Aktif" : "Selesai", pick(kColleges));

    // Living, confirmed members of 25 and more, every k-th one, until the council is full.
    QVector<const Member *> adults;
    for (const Household &h : households)
        for (const Member &m : h.members)
            if (m.stsHidup == QLatin1String("Hidup") && m.sidi == QLatin1String("SUDAH") &&
                m.tglLahir.addYears(25) <= today)
                adults << &m;
    if (adults.isEmpty() || council <= 0) return out;
    // Taking every step-th adult spreads the council over the households. Example: 120 adults for
    // 25 seats gives step 4 and indexes 0, 4, ..., 96. With 30 adults the step is 1 and the first
    // 25 are taken; fewer adults than seats gives fewer members.
    const int step = std::max<qsizetype>(1, adults.size() / council);
    qint64 seq = firstCouncilSeq;
    // The sequence stops at 99999, so a start near that limit yields a smaller council.
    for (int i = 0; i < adults.size() && out.council.size() < council && seq <= 99999; i += step) {
        const Member &m = *adults[i];
        CouncilMember c;
        c.nimp = ::Officers::councilNumber(seq++, m.sex);
        c.nij = m.nij;
        c.office = rng() % 2 ? "Pnt" : "Dkn";
        // About one in ten has ended: started 1 March seven years back and ended 28 February two
        // years back. The rest started two years back and end three years ahead.
        const bool ended = rng() % 10 == 0;
        c.start = QDate(today.year() - (ended ? 7 : 2), 3, 1);
        c.end = QDate(c.start.year() + 5, 2, 28);
        c.period = ::Officers::period(c.start, c.end);
        c.status = ended ? ::Officers::kSelesai : ::Officers::kAktif;
        if (ended) c.reason = "MASA JABATAN BERAKHIR";
        out.council << c;
    }
    return out;
}


OfficerCounts writeOfficers(Writer &w, const Officers &off) {
    const QByteArray &photo = w.photo;
    const QString &user = w.user;
    BatchInsert pd(w.conn, "pendeta",
                   {"nip", "nama_pdt", "tmp_lahir", "tgl_lahir", "sts_aktif", "tgl_mulai", "tgl_selesai", "jml_anak",
                    "jabatan", "foto", "username"},
                   w.perBatch);
    for (const Officer &o : off.pastors)
        pd.add({o.number, o.name, o.place, o.born, o.status, o.start, o.end, "0", o.extra, photo, user});
    BatchInsert vk(w.conn, "vikaris",
                   {"niv", "nama_vik", "tmp_lahir", "tgl_lahir", "masa_vik_ke", "sts_aktif", "tgl_mulai",
                    "tgl_selesai", "foto", "username"},
                   w.perBatch);
    for (const Officer &o : off.vicars)
        vk.add({o.number, o.name, o.place, o.born, o.extra, o.status, o.start, o.end, photo, user});
    BatchInsert mp(w.conn, "mhs_praktek",
                   {"nim", "nama", "tmp_lahir", "tgl_lahir", "sts_aktif", "tgl_mulai", "tgl_selesai", "kampus",
                    "foto", "username"},
                   w.perBatch);
    for (const Officer &o : off.students)
        mp.add({o.number, o.name, o.place, o.born, o.status, o.start, o.end, o.extra, photo, user});
    BatchInsert mj(w.conn, "majelis",
                   {"nimp", "nij", "pnt_dkn", "periode", "sts_aktif", "tgl_mulai", "tgl_selesai", "foto",
                    "alasan_selesai", "username", "ijin"},
                   w.perBatch);
    for (const CouncilMember &c : off.council)
        mj.add({c.nimp, c.nij, c.office, c.period, c.status, c.start, c.end, photo,
                c.reason.isEmpty() ? QVariant() : QVariant(c.reason), user, ""});
    for (BatchInsert *b : {&pd, &vk, &mp, &mj}) b->flush();
    // Counts follow the order of OfficerCounts' fields: pastors, vicars, students, council.
    return {pd.written(), vk.written(), mp.written(), mj.written()};
}

void writeOrganisation(Writer &w, const Officers &off) {
    const QDate &day = w.day;
    const QString &user = w.user;
    QVector<const CouncilMember *> serving[2];  // elders, deacons
    for (const CouncilMember &c : off.council)
        if (c.status == QLatin1String("Aktif")) serving[c.office == QLatin1String("Pnt") ? 0 : 1] << &c;
    const QStringList positions = Words::boardPositions();
    BatchInsert ph(w.conn, "phmj",
                   {"nimp", "jabatan", "sts_aktif", "tgl_mulai", "tgl_selesai", "periode", "foto", "username"},
                   w.perBatch);
    const QDate boardStart(day.year() - 1, 1, 1), boardEnd(day.year() + 3, 12, 31);
    // Board positions go to the first serving elders in council order; with fewer elders than
    // positions, the later positions stay unfilled.
    for (int i = 0; i < positions.size() && i < serving[0].size(); ++i)
        ph.add({serving[0][i]->nimp, positions[i], "Aktif", boardStart, boardEnd,
                ::Officers::period(boardStart, boardEnd), w.photo, user});
    ph.flush();
    const int groups = 6;
    BatchInsert gr(w.conn, "majelis_group", {"nimp", "grup", "username", "lastupdate"}, w.perBatch);
    for (const auto &office : serving)
        for (int i = 0; i < office.size(); ++i) gr.add({office[i]->nimp, CouncilGroups::dealtGroup(i, groups), user, day});
    gr.flush();
    const QString theme = QString::number(day.year()) + "-" + QString::number(day.year() + 1);
    // An existing active theme is kept; a new one is named by this year and the next, as in
    // "2024-2025".
    if (w.text("select count(*) from tema_tahunan where aktif='Ya'").toInt() == 0) {
        BatchInsert tt(w.conn, "tema_tahunan", {"periode", "tema", "aktif", "username"}, 1);
        tt.add({theme, "BERAKAR, BERTUMBUH DAN BERBUAH DALAM KRISTUS", "Ya", user});
        tt.flush();
    }
    BatchInsert pi(w.conn, "petugas_ibadah", {"tgl", "jam", "grup", "username"}, w.perBatch);
    // Qt counts Monday as 1 and Sunday as 7, so this is the next Sunday, or today when today is a
    // Sunday. A Wednesday adds 4 days.
    const QDate sunday = day.addDays(7 - day.dayOfWeek());
    const QStringList hours = {"07:00", "10:00", "17:00"};
    // Eight Sundays of three services give 24 rows, with groups cycling 1 to 6; nothing is written
    // without a council.
    for (int wk = 0, n = 0; wk < 8 && !off.council.isEmpty(); ++wk)
        for (const QString &h : hours) pi.add({sunday.addDays(7 * wk), h, n++ % groups + 1, user});
    pi.flush();
}

}  // namespace Demo
