/*
 * Generates a seeded demo congregation and writes it, along with the default photo, the church
 * profile and the annual theme, to the database. Generator holds one copy of the options and one
 * random generator. run() builds the households in sequence; each one picks a shape (couple,
 * widow, widower or single adult), builds its members through person(), and then numbers the
 * members and their registrations. Every random choice comes from that one generator in a fixed
 * order, so adding or moving a draw changes every household after it. writeDefaults runs before
 * writeCongregation, and the photo it returns is what the caller uses to size the insert batches.
 */
#include "demo_congregation.h"

#include "demo_writer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <random>

#include "core/formats.h"
#include "core/nameindex.h"
#include "core/words.h"
#include "register/rules.h"

namespace Demo {
namespace {

// Men's first names. Each person draws one from this list or the women's list by sex, and a middle
// name from the matching middle list about a third of the time.
const QStringList kMen = {"YOHANES",    "PETRUS",   "PAULUS",   "ANDREAS", "DANIEL",   "SAMUEL",   "YOSUA",
                          "DAVID",      "MARKUS",   "LUKAS",    "MATIUS",  "TIMOTIUS", "STEFANUS", "BENYAMIN",
                          "YAKOBUS",    "FILIPUS",  "ROBERT",   "HENDRA",  "BUDI",     "AGUS",     "RUDY",
                          "FERDINAND",  "JONATHAN", "KEVIN",    "RICKY",   "ARDIAN",   "TOGAR",    "BONAR",
                          "HOTMAN",     "MARULAK",  "EKO",      "BAMBANG", "HERMAN",   "FREDY",    "NATANAEL",
                          "IMANUEL",    "GABRIEL",  "ELIA",     "MIKHAEL", "RICHARD",  "FRANKY",   "JEFRY",
                          "OKTAVIANUS", "RONALD",   "SAHAT",    "JANNER",  "LEONARD",  "WILLY",    "ARNOLD",
                          "CHRISTIAN",  "YEREMIA",  "ZAKHARIA", "ABRAHAM", "HIZKIA"};
const QStringList kWomen = {
    "MARIA",   "MARTA",     "RUTH",   "ESTER",     "DEBORA",   "HANA",      "SARA",      "RAHEL",
    "LIDIA",   "MAGDALENA", "YOHANA", "ELISABETH", "KRISTINA", "NATALIA",   "GRACE",     "MONIKA",
    "SRI",     "DEWI",      "RATNA",  "LINDA",     "YULIANA",  "FEBRIANTI", "ROSMAWATI", "TIURMA",
    "NURMALA", "RUGUN",     "SINTA",  "MELATI",    "ANGELINA", "CAROLINE",  "FELICIA",   "PRISKILA",
    "TABITA",  "NOVITA",    "HELENA", "SUSANTI",   "ROSLINA",  "JULIANA",   "AGUSTINA",  "MERRY",
    "OLIVIA",  "VERONIKA",  "SELVIA", "REGINA",    "DORKAS",   "EUNIKE",    "LOIS",      "MIRIAM",
    "NAOMI",   "RIRIN",     "YENNY",  "INTAN"};
const QStringList kMiddleMen = {"PUTRA",     "CHRISTIAN", "PARULIAN", "MARTUA",
                                "NATHANAEL", "ADITYA",    "GIDEON",   "HASIHOLAN"};
const QStringList kMiddleWomen = {"MARIA",    "ROSALINA", "CHRISTINA", "PUTRI",
                                  "BERLIANA", "NATALIA",  "KRISTIANI", "MAULI"};
// Family names. A household's head and its children share one; wives, widows, nephews and others
// draw their own.
const QStringList kSurnames = {
    "SIMANJUNTAK", "SIREGAR",    "NAPITUPULU",   "LUMBAN TOBING", "HUTAGALUNG", "PANJAITAN",  "SIHOMBING",
    "NAINGGOLAN",  "SITORUS",    "PASARIBU",     "MANURUNG",      "SINAGA",     "SIMATUPANG", "TAMBUNAN",
    "HUTAPEA",     "GULTOM",     "SILALAHI",     "SITUMORANG",    "MARPAUNG",   "SIANIPAR",   "HUTAURUK",
    "WOWOR",       "RUMENGAN",   "LUMENTUT",     "SUMAMPOW",      "TAMBUWUN",   "KAWENGIAN",  "PANGEMANAN",
    "MANOPPO",     "PATTIASINA", "LATUPEIRISSA", "TUHUMURY",      "PARINUSSA",  "SAHETAPY",   "SIWABESSY",
    "SANTOSO",     "WIBOWO",     "GUNAWAN",      "SETIAWAN",      "HALIM",      "KURNIAWAN",  "TANUWIJAYA",
    "NDOEN",       "FANGGIDAE",  "MANAFE",       "PAKPAHAN",      "SIAGIAN",    "SIBARANI",   "TARIGAN"};
const QStringList kPlaces = {"JAKARTA",   "MEDAN",   "PEMATANGSIANTAR", "TARUTUNG", "BALIGE",     "MANADO",
                             "TOMOHON",   "AMBON",   "SURABAYA",        "BANDUNG",  "YOGYAKARTA", "SEMARANG",
                             "KUPANG",    "PADANG",  "PALEMBANG",       "BEKASI",   "BOGOR",      "DEPOK",
                             "TANGERANG", "SIBOLGA", "MAKASSAR",        "MALANG"};
// Streets for household addresses, written as "street NO. n" with an optional RT/RW suffix.
const QStringList kStreets = {"JL. MERDEKA",       "JL. DIPONEGORO", "JL. SUDIRMAN",    "JL. GATOT SUBROTO",
                              "JL. KEMANGGISAN",   "JL. PALMERAH",   "JL. KEBON JERUK", "JL. MANGGA BESAR",
                              "JL. PERMATA HIJAU", "JL. CEMPAKA",    "JL. MELATI",      "JL. ANGGREK",
                              "JL. KENANGA",       "JL. FLAMBOYAN",  "JL. BUDI LUHUR",  "JL. PANJAITAN",
                              "JL. DR. SAHARJO",   "JL. TEBET RAYA", "JL. KRAMAT",      "JL. SALEMBA"};
const QStringList kEthnic = {"BATAK TOBA", "MINAHASA", "AMBON", "JAWA",  "TIONGHOA",
                             "TIMOR",      "TORAJA",   "NIAS",  "SUNDA", "BATAK KARO"};
const QStringList kJobs = {"KARYAWAN SWASTA", "WIRASWASTA", "PNS",       "GURU",      "DOKTER",
                           "PERAWAT",         "PEDAGANG",   "TNI/POLRI", "PENGACARA", "DOSEN",
                           "PETANI",          "SOPIR",      "AKUNTAN",   "PROGRAMMER"};
// kMajors and kDegrees are paired by index: person() draws one index k and takes the major and
// degree at that same k. Both lists must keep the same length and order.
const QStringList kMajors = {"EKONOMI",    "TEKNIK SIPIL", "HUKUM",   "AKUNTANSI", "TEKNIK INFORMATIKA",
                             "KEDOKTERAN", "PENDIDIKAN",   "TEOLOGI", "MANAJEMEN", "KEPERAWATAN"};
const QStringList kDegrees = {"S.E.", "S.T.",  "S.H.",  "S.Ak.", "S.Kom.",
                              "dr.",  "S.Pd.", "S.Th.", "S.M.",  "S.Kep."};
const QStringList kLanguages = {"INGGRIS", "MANDARIN", "BELANDA", "JERMAN", "JEPANG"};
const QStringList kSkills = {"MUSIK",    "MENYANYI",   "KOMPUTER", "MEMASAK",
                             "OLAHRAGA", "MULTIMEDIA", "MENJAHIT"};

// A thin wrapper over std::mt19937_64. Every method consumes draws from the same engine, so the
// seed alone fixes the whole sequence.
class Rng {
  public:
    explicit Rng(quint64 seed) : g_(seed) {}
    // Both ends are included and hi must not be below lo. For example, between(21, 41) returns 21
    // plus a draw modulo 21.
    int between(int lo, int hi) { return lo + int(g_() % quint64(hi - lo + 1)); }  // inclusive
    // Compares a draw modulo 1,000,000 with p scaled by a million, so p resolves to one in a
    // million. chance(0.35) is true for draws 0 to 349,999, chance(0) is never true and chance(1)
    // is always true.
    bool chance(double p) { return double(g_() % 1000000) < p * 1000000.0; }
    // The list must not be empty, or between(0, -1) is asked to take a value modulo zero.
    const QString &pick(const QStringList &l) { return l[between(0, int(l.size()) - 1)]; }
    // Returns n decimal digits as text, so leading zeros are kept. Phone and ID numbers depend on
    // this.
    QString digits(int n) {
        QString s;
        for (int i = 0; i < n; ++i) s += QChar('0' + between(0, 9));
        return s;
    }

  private:
    std::mt19937_64 g_;
};

// Counts completed years. Born 2000-05-20 and counted on 2026-05-19 gives 26 − 1 = 25, because the
// birthday has not come yet.
int ageOn(const QDate &born, const QDate &day) {
    int age = day.year() - born.year();
    if (day.month() < born.month() || (day.month() == born.month() && day.day() < born.day())) --age;
    return age;
}

// Turns Options into households. reg_ carries the next registration sequence across all households
// of one run.
class Generator {
  public:
    Generator(const Options &o) : o_(o), r_(o.seed) {}

    // reg_ restarts at firstRegistration so the numbers continue after the stored ones. Household
    // i gets sequence firstHousehold + i.
    QVector<Household> run() {
        QVector<Household> all;
        all.reserve(o_.households);
        reg_ = o_.firstRegistration;
        for (int i = 0; i < o_.households; ++i) all.push_back(household(o_.firstHousehold + i));
        return all;
    }

  private:
    // Steps back age years and then 1 to 364 more days, so the birthday has already passed and
    // ageOn returns exactly age. With today 2026-06-15 and age 30, this is 1996-06-15 less 1 to
    // 364 days.
    QDate bornAged(int age) { return o_.today.addYears(-age).addDays(-r_.between(1, 364)); }

    // Builds one member. The address, sector and living status come from the household; everything
    // else is drawn here in a fixed order.
    Member person(Household &h, const QString &stsKel, const QString &sex, int age, const QString &surname) {
        Member m;
        m.stsKel = stsKel;
        m.sex = sex;
        const bool man = sex == "Pria";
        m.namaDpn = r_.pick(man ? kMen : kWomen);
        if (r_.chance(0.35)) m.namaTengah = r_.pick(man ? kMiddleMen : kMiddleWomen);
        m.namaBlkg = surname;
        m.namaGabung = Register::joinedName(m.namaDpn, m.namaTengah, m.namaBlkg);
        m.tglLahir = bornAged(age);
        m.tmptLahir = r_.pick(kPlaces);
        m.alamat = h.alamat;
        m.suku = r_.pick(kEthnic);
        m.sekpel = h.sekpel;
        m.sukuBangsa = r_.chance(0.01) ? "WNA" : "WNI";
        m.golDarah = r_.pick(Words::bloodGroups());
        m.stsHidup = h.stsHidup;
        m.tglMeninggal = Fmt::zeroDate();
        // Adults get a phone of "08", two digits and eight more, 12 characters in all. ID cards
        // come out about 90% KTP, 7% SIM and 3% PASSPORT. A passport number is "B" plus 7 digits;
        // the others are "31" plus 14 digits.
        const bool adult = age >= 17;
        if (adult) {
            m.noHp = "08" + QString::number(r_.between(11, 99)) + r_.digits(8);
            m.idCard = r_.chance(0.9) ? "KTP" : (r_.chance(0.7) ? "SIM" : "PASSPORT");
            m.noIdCard = m.idCard == "PASSPORT" ? "B" + r_.digits(7) : "31" + r_.digits(14);
        } else {
            // Minors get a KTP type but no number and no phone.
            m.idCard = "KTP";
        }
        // Education and work by age.
        if (age < 6) {
            m.pendAkhir = "NON";
        } else if (age < 13) {
            m.pendAkhir = "SD";
        } else if (age < 16) {
            m.pendAkhir = "SMP";
        } else if (age < 19) {
            m.pendAkhir = "SMA";
        } else {
            // Adults' schooling by draw e from 0 to 99: SD 8%, SMP 8%, SMA 32%, DIPLOMA 10%, S1
            // 30%, S2 9%, S3 3%.
            const int e = r_.between(0, 99);
            m.pendAkhir = e < 8    ? "SD"
                          : e < 16 ? "SMP"
                          : e < 48 ? "SMA"
                          : e < 58 ? "DIPLOMA"
                          : e < 88 ? "S1"
                          : e < 97 ? "S2"
                                   : "S3";
        }
        // Only DIPLOMA and higher get a major, and a diploma gets no degree.
        if (QStringList{"DIPLOMA", "S1", "S2", "S3"}.contains(m.pendAkhir)) {
            const int k = r_.between(0, int(kMajors.size()) - 1);
            m.jurusan = kMajors[k];
            if (m.pendAkhir != "DIPLOMA") m.gelar = kDegrees[k];
        }
        // The branches are tried in order, and each chance() is drawn only when the branches
        // before it failed. A 20-year-old becomes MAHASISWA 60% of the time; otherwise women may
        // become IBU RUMAH TANGGA before falling back to a random job. Children under 5 have no
        // occupation.
        if (age < 19)
            m.pekerjaan = age < 5 ? "" : "PELAJAR";
        else if (age < 23 && r_.chance(0.6))
            m.pekerjaan = "MAHASISWA";
        else if (age >= 60 && r_.chance(0.7))
            m.pekerjaan = "PENSIUNAN";
        else if (!man && r_.chance(0.3))
            m.pekerjaan = "IBU RUMAH TANGGA";
        else
            m.pekerjaan = r_.pick(kJobs);
        if (age >= 17 && age < 60 && r_.chance(0.4))
            m.email = QString(m.namaDpn + "." + m.namaBlkg).toLower().remove(' ') +
                      QString::number(r_.between(1, 99)) + "@example.com";
        if (age >= 12 && r_.chance(0.3)) m.bhsAsing = r_.pick(kLanguages);
        if (age >= 10 && r_.chance(0.3)) m.skill = r_.pick(kSkills);

        // Church records: most are baptised as infants, confirmed at about 17.
        const bool baptised = age >= 1 ? r_.chance(0.97) : r_.chance(0.4);
        m.baptis = baptised ? "SUDAH" : "BELUM";
        m.tglBaptis = Fmt::zeroDate();
        // Baptism is drawn at 97% from age 1 and at 40% for infants. It falls 30 to 400 days after
        // birth, capped at today so a recent birth never gets a future date.
        if (baptised) {
            m.tmptBaptis = r_.chance(0.7) ? QStringLiteral("JAKARTA") : m.tmptLahir;
            m.tglBaptis = std::min(m.tglLahir.addDays(r_.between(30, 400)), o_.today);
        }
        // Confirmation needs baptism. It is drawn at 93% from age 18 and at 40% at ages 16 and 17,
        // and never happens younger.
        const bool confirmed = baptised && (age >= 18 ? r_.chance(0.93) : age >= 16 && r_.chance(0.4));
        m.sidi = confirmed ? "SUDAH" : "BELUM";
        m.tglSidi = Fmt::zeroDate();
        if (confirmed) {
            m.tmptSidi = r_.chance(0.8) ? QStringLiteral("JAKARTA") : m.tmptLahir;
            // Confirmation falls 16 years after birth plus up to 700 days, again capped at today.
            m.tglSidi = std::min(m.tglLahir.addYears(16).addDays(r_.between(0, 700)), o_.today);
        }
        m.nikah = "BELUM";
        m.tglNikah = Fmt::zeroDate();
        // Entry is 20 to 90 days after birth, capped at today, but never earlier than the
        // household's own entry. Members born before the household joined take the household's
        // date.
        m.tglInput = std::max(h.tglInput, std::min(m.tglLahir.addDays(r_.between(20, 90)), o_.today));
        return m;
    }

    void marry(Member &m, const QDate &when, const QString &place) {
        m.nikah = "SUDAH";
        m.tglNikah = when;
        m.tmptNikah = place;
    }

    // The death date falls 10 days to yearsAgoMax × 365 days before today.
    void decease(Member &m, int yearsAgoMax) {
        m.stsHidup = "Meninggal";
        m.tmptMeninggal = r_.pick(kPlaces);
        m.tglMeninggal = o_.today.addDays(-r_.between(10, 365 * yearsAgoMax));
    }

    // Builds one household from its sequence number. Its members are pushed head first, and that
    // order later gives their member numbers.
    Household household(qint64 seq) {
        Household h;
        h.nik = Register::householdNumber(seq);
        h.sekpel = r_.between(1, 10);
        h.alamat = r_.pick(kStreets) + " NO. " + QString::number(r_.between(1, 250)) +
                   (r_.chance(0.3) ? " RT. 0" + QString::number(r_.between(1, 9)) + "/RW. 0" +
                                         QString::number(r_.between(1, 9))
                                   : QString());
        // The household joined between 30 days and about 18 years ago. Two percent of households
        // are marked Attestasi as a whole, and person() copies that status to every member.
        h.tglInput = o_.today.addDays(-r_.between(30, 365 * 18));
        h.stsHidup = r_.chance(0.02) ? "Attestasi" : "Hidup";
        const QString surname = r_.pick(kSurnames);
        QVector<Member> &ms = h.members;

        // kind from 0 to 99 picks the shape: 0–71 couple (72%), 72–80 widow (9%), 81–85 widower
        // (5%), 86–99 single adult (14%).
        const int kind = r_.between(0, 99);
        // Each child is 21 to 41 years younger than the mother. A negative age is skipped, so
        // fewer children than count may appear: a mother of 30 who draws 35 gets none from that
        // draw. In a living household, 12% of children aged 18 or more are marked as moved out.
        auto children = [&](const Member &mother, int count, const QString &childSurname) {
            const int motherAge = ageOn(mother.tglLahir, o_.today);
            for (int c = 0; c < count; ++c) {
                const int age = motherAge - r_.between(21, 41);
                if (age < 0) continue;
                Member k = person(h, "Anak", r_.chance(0.5) ? "Pria" : "Wanita", age, childSurname);
                if (age >= 24 && r_.chance(0.3))
                    marry(k, k.tglLahir.addYears(r_.between(23, age)), r_.pick(kPlaces));
                if (h.stsHidup == "Hidup" && age >= 18 && r_.chance(0.12)) k.stsHidup = "Attestasi";
                ms.push_back(k);
            }
        };

        // Heads of kinds 0–5 are 23 to 32, kinds 6–63 are 28 to 72, and kinds 64–71 are 65 to 88.
        // The last group gets no children.
        if (kind < 72) {
            // A married couple with children, sometimes a parent, a grandchild or a nephew.
            const int age = kind < 6    ? r_.between(23, 32)
                            : kind < 64 ? r_.between(28, 72)
                                        : r_.between(65, 88);
            Member head = person(h, "Kepala Keluarga", "Pria", age, surname);
            // The wife is up to 8 years younger or 2 years older than the head, at least 19, and
            // has her own family name.
            Member wife =
                person(h, "Istri", "Wanita", std::max(19, age - r_.between(-2, 8)), r_.pick(kSurnames));
            // The upper bound is clamped to at least 23 so the range is never empty. A 25-year-old
            // head marries between 23 and 25. The date is then capped at today.
            const QDate wed =
                std::min(o_.today, head.tglLahir.addYears(r_.between(23, std::max(23, std::min(age, 35)))));
            const QString place = r_.pick(kPlaces);
            marry(head, wed, place);
            marry(wife, wed, place);
            if (age >= 70 && r_.chance(0.15)) decease(wife, 5);
            ms << head << wife;
            children(wife, kind < 64 ? r_.between(1, 6) : 0, surname);
            if (age < 50 && r_.chance(0.1)) {
                // The parent is 22 to 35 years older than the head, married at 24, and deceased
                // 30% of the time.
                Member parent = person(h, "Orang Tua", r_.chance(0.6) ? "Wanita" : "Pria",
                                       r_.between(age + 22, age + 35), surname);
                marry(parent, parent.tglLahir.addYears(24), r_.pick(kPlaces));
                if (r_.chance(0.3)) decease(parent, 8);
                ms << parent;
            }
            if (age >= 55 && r_.chance(0.2))
                ms << person(h, "Cucu", r_.chance(0.5) ? "Pria" : "Wanita", r_.between(0, 12), surname);
            if (r_.chance(0.04))
                ms << person(h, "Keponakan", r_.chance(0.5) ? "Pria" : "Wanita", r_.between(8, 24),
                             r_.pick(kSurnames));
        } else if (kind < 81) {
            // A widow heads the household; her late husband may still be listed.
            const int age = r_.between(45, 92);
            Member head = person(h, "Kepala Keluarga", "Wanita", age, r_.pick(kSurnames));
            // The widow married 21 to 30 years after her birth. A listed late husband takes the
            // same date and place.
            const QDate wed = head.tglLahir.addYears(r_.between(21, 30));
            marry(head, wed, r_.pick(kPlaces));
            ms << head;
            if (r_.chance(0.5)) {
                Member late = person(h, "Suami", "Pria", age + r_.between(0, 6), surname);
                marry(late, wed, head.tmptNikah);
                decease(late, 15);
                ms << late;
            }
            children(head, r_.between(1, 4), surname);
        } else if (kind < 86) {
            // A widower.
            const int age = r_.between(50, 90);
            Member head = person(h, "Kepala Keluarga", "Pria", age, surname);
            marry(head, head.tglLahir.addYears(r_.between(24, 32)), r_.pick(kPlaces));
            ms << head;
            // This wife is built only to give the children's ages and is never added to the
            // household. She still consumes draws.
            Member mother = person(h, "Istri", "Wanita", age - 3, r_.pick(kSurnames));
            children(mother, r_.between(0, 2), surname);
        } else {
            // A single adult, sometimes with a brother or sister.
            const QString sex = r_.chance(0.5) ? "Pria" : "Wanita";
            const int age = r_.between(19, 45);
            ms << person(h, "Kepala Keluarga", sex, age, surname);
            if (r_.chance(0.3)) {
                const int other = r_.between(16, 45);
                // The sibling is Kakak only when strictly older than the head; an equal age gives
                // Adik.
                ms << person(h, other > age ? "Kakak" : "Adik", r_.chance(0.5) ? "Pria" : "Wanita", other,
                             surname);
            }
            if (r_.chance(0.03))
                ms << person(h, "Lainnya", r_.chance(0.5) ? "Pria" : "Wanita", r_.between(18, 60),
                             r_.pick(kSurnames));
        }

        // A few members whose whereabouts are unknown or whose data is new.
        for (int i = 1; i < ms.size(); ++i) {
            // The loop starts at index 1 so the head keeps its status, and only living members
            // change: 0.6% become Unknown, then 0.6% of the rest become Data Baru.
            if (ms[i].stsHidup != "Hidup") continue;
            if (r_.chance(0.006))
                ms[i].stsHidup = "Unknown";
            else if (r_.chance(0.006))
                ms[i].stsHidup = "Data Baru";
        }

        // The head is always the first member pushed in every shape, so the household name and
        // title come from it.
        const Member &head = ms.first();
        h.namaKK = head.namaGabung;
        h.title = Register::headTitle(head.sex, head.nikah);
        for (int i = 0; i < ms.size(); ++i) {
            Member &m = ms[i];
            // Members are numbered Register::kFirst plus their position. reg_ keeps counting
            // across households, so registration numbers run on through the whole run.
            m.nij = Register::memberNumber(h.nik, Register::kFirst + i);
            const int age = ageOn(m.tglLahir, o_.today);
            m.pelkat = pelkatFor(age, m.sex, m.nikah);
            m.tglReg = m.tglInput;
            m.noReg = Register::registrationNumber(reg_++, m.tglReg);
        }
        return h;
    }

    Options o_;
    Rng r_;
    qint64 reg_ = 0;
};

}  // namespace

// Age bands: up to 12 gives PA, 13–17 gives PT, and unmarried up to 45 gives GP. Ages 36–59 that
// are not GP, and married people up to 35, get PKP or PKB by sex. Age 60 and over gives PKLU. A
// sex other than Pria or Wanita yields an empty group in the sex bands. For example, 40 and
// unmarried gives GP, and 40 and married gives PKB for a man.
QString pelkatFor(int age, const QString &sex, const QString &nikah) {
    auto bySex = [&] {
        return sex == "Wanita" ? QStringLiteral("PKP") : sex == "Pria" ? QStringLiteral("PKB") : QString();
    };
    if (age <= 12) return "PA";
    if (age <= 17) return "PT";
    if (age <= 35 && nikah == "BELUM") return "GP";
    if (age >= 36 && age <= 45 && nikah == "BELUM") return "GP";
    if (age >= 36 && age <= 59) return bySex();
    if (age <= 35 && nikah == "SUDAH") return bySex();
    if (age >= 60) return "PKLU";
    return {};
}

QVector<Household> generate(const Options &options) {
    return Generator(options).run();
}

// Draws a 90×120 grey portrait: an ellipse for the head and the upper half of a chord for the
// shoulders, whose angles are in sixteenths of a degree. It is encoded as JPEG at quality 80.
QByteArray placeholderPhoto() {
    QImage img(90, 120, QImage::Format_RGB32);
    img.fill(QColor(222, 226, 232));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 160, 175));
    p.drawEllipse(QRectF(27, 22, 36, 40));
    p.drawChord(QRectF(12, 66, 66, 90), 0, 180 * 16);
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG", 80);
    return bytes;
}


// Writes a placeholder when foto_default has no row or an empty photo, and returns whichever photo
// ends up in use.
QByteArray writeDefaults(Writer &w) {
    TQuery &q = w.q;
    q.clear();
    q.add("select foto from foto_default");
    q.open();
    QByteArray photo = q.field("foto").asBytes();
    if (q.isEmpty() || photo.isEmpty()) {
        photo = placeholderPhoto();
        q.clear();
        q.add(q.isEmpty() ? "insert into foto_default(foto)values(:fo)" : "update foto_default set foto=:fo");
        q.param("fo").setBlob(photo);
        q.execute();
    }

    // A congregation has a profile and an annual theme; keep what is there.
    q.clear();
    q.add("select nama_gereja from gereja");
    q.open();
    if (q.isEmpty()) {
        q.clear();
        q.add("insert into gereja(nama_gereja,alamat)values(:ng,:al)");
        q.param("ng").setText("JEMAAT LUMENARA LOMI");
        q.param("al").setText("Jl. Pelita Raya No. 7, Lomi");
        q.execute();
    }
    q.clear();
    q.add("select periode from tema_tahunan");
    q.open();
    if (q.isEmpty()) {
        q.clear();
        q.add("insert into tema_tahunan(periode,tema,aktif,username)values(:pe,:te,:ak,:us)");
        q.param("pe").setText(QString::number(w.day.year()));
        q.param("te").setText("Berakar di dalam Kristus, berbuah bagi sesama");
        q.param("ak").setText("Ya");
        q.param("us").setText("demo");
        q.execute();
    }
    return photo;
}

// Streams households, members and registrations through three batch inserts and returns how many
// rows each wrote.
CongregationCounts writeCongregation(Writer &w, const QVector<Household> &all) {
    // Households and members with the default photo store none: it shows for them.
    const QVariant noPhoto(QMetaType::fromType<QByteArray>());
    const QString &user = w.user;
    BatchInsert hk(w.conn, "header_kk",
                   {"nik", "nama_kk", "bpk_ibu_sdr", "alamat", "tgl_input_daftar", "sekpel", "foto", "username",
                    "sts_hidup"},
                   w.perBatch);
    BatchInsert dk(w.conn, "detail_kk",
                   {"nik",         "nij",        "nama_dpn",    "nama_tengah", "nama_blkg",      "nama_gabung",
                    "tmpt_lahir",  "tgl_lahir",  "alamat",      "no_hp",       "suku",           "tgl_input",
                    "id_card",     "no_id_card", "sts_kel",     "sex",         "sekpel",         "pelkat",
                    "baptis",      "tmpt_baptis", "tgl_baptis", "sidi",        "tmpt_sidi",      "tgl_sidi",
                    "nikah",       "tmpt_nikah", "tgl_nikah",   "gol_darah",   "pend_akhir",     "jurusan",
                    "gelar",       "pekerjaan",  "email",       "bhs_asing_1", "skill",          "sts_hidup",
                    "tmpt_meninggal", "tgl_meninggal", "foto",  "suku_bangsa", "username"},
                   w.perBatch);
    // Registrations carry no photo, so they use a fixed batch of 1000 rows instead of the
    // photo-sized w.perBatch.
    BatchInsert rg(w.conn, "registrasi", {"no_reg", "tgl_reg", "nik", "nij"}, 1000);
    for (const Household &h : all) {
        hk.add({h.nik, h.namaKK, h.title, h.alamat, h.tglInput, h.sekpel, noPhoto, user, h.stsHidup});
        for (const Member &m : h.members) {
            dk.add({h.nik,           m.nij,          m.namaDpn,   m.namaTengah, m.namaBlkg,  m.namaGabung,
                    m.tmptLahir,     m.tglLahir,     m.alamat,    m.noHp,       m.suku,      m.tglInput,
                    m.idCard,        m.noIdCard,     m.stsKel,    m.sex,        m.sekpel,    m.pelkat,
                    m.baptis,        m.tmptBaptis,   m.tglBaptis, m.sidi,       m.tmptSidi,  m.tglSidi,
                    m.nikah,         m.tmptNikah,    m.tglNikah,  m.golDarah,   m.pendAkhir, m.jurusan,
                    m.gelar,         m.pekerjaan,    m.email,     m.bhsAsing,   m.skill,     m.stsHidup,
                    m.tmptMeninggal, m.tglMeninggal, noPhoto,     m.sukuBangsa, user});
            rg.add({m.noReg, m.tglReg, h.nik, m.nij});
        }
    }
    // Each flush sends the rows still held in its batch. written() is read only after all three
    // flushes, so the counts include those last rows.
    hk.flush();
    dk.flush();
    rg.flush();
    // Runs only after the three flushes, so every new household and member row is already written
    // when it runs.
    NameIndex::fill(w.q);
    // Returns the counts in household, member and registration order, which is the order the
    // caller reads from CongregationCounts.
    return {hk.written(), dk.written(), rg.written()};
}

}  // namespace Demo
