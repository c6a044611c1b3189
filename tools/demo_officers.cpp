#include "demo_officers.h"

#include <random>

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
    std::mt19937_64 rng(seed * 7919 + 13);
    auto pick = [&](const QStringList &l) { return l[int(rng() % quint64(l.size()))]; };
    auto person = [&](const QString &prefix, int i, const QString &status, const QString &extra) {
        Officer o;
        o.number = prefix + tag + "-" + QString::number(i + 1);
        o.name = pick(kFirst) + " " + pick(kLast);
        o.place = pick(kPlaces);
        o.status = status;
        o.extra = extra;
        o.born = today.addYears(-30 - int(rng() % 30)).addDays(-int(rng() % 365));
        o.start = today.addYears(-int(rng() % 8)).addDays(-int(rng() % 365));
        o.end = o.start.addYears(5);
        return o;
    };
    Officers out;
    const QStringList pastorStatus = {"Aktif", "Aktif", "Aktif", "Mutasi", "Mutasi", "Emeritus"};
    const QStringList positions = {"KMJ", "PJ", "HONORER"};
    for (int i = 0; i < pastorStatus.size(); ++i) {
        Officer o = person("PDT", i, pastorStatus[i], positions[i % 3]);
        o.name = "PDT. " + o.name;
        out.pastors << o;
    }
    const QStringList vicarStatus = {"Aktif", "Aktif", "Peneguhan", "Mutasi", "Aktif"};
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
    const int step = std::max<qsizetype>(1, adults.size() / council);
    qint64 seq = firstCouncilSeq;
    for (int i = 0; i < adults.size() && out.council.size() < council && seq <= 99999; i += step) {
        const Member &m = *adults[i];
        CouncilMember c;
        c.nimp = ::Officers::councilNumber(seq++, m.sex);
        c.nij = m.nij;
        c.office = rng() % 2 ? "Pnt" : "Dkn";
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

}  // namespace Demo
