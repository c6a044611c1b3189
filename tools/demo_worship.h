#pragma once
// Worship records for a generated congregation: Sunday services every week
// (four times a Sunday) back from a day, and church-holiday services, with
// preachers, offerings, attendance, council members on duty and, for the
// older ones, both validations. Reproducible from a seed.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Demo {

struct Writer;
struct Household;
struct Officers;

struct WorshipDuty {
    QString petugas, nimp;
    int urut;
};

struct Worship {
    QString kode, jam, tempat, ayat, title, preacherKind, preacherNumber, preacherName, church;
    QDate tgl;
    double rutin, pembangunan, persepuluhan, syukur, rvs, lainlain;
    int attendance;
    QString validasi1, validasi2;
    QVector<WorshipDuty> duty;
};

// `count` records of one kind ("IM" Sunday, "IG" church holiday), codes
// numbered from `firstSeq`; officers drawn from `council` (none when empty).
QVector<Worship> worship(const QString &prefix, int count, qint64 firstSeq, const QStringList &council,
                         const QString &church, quint64 seed, const QDate &today);

// A service of a sector ("IS"), a thanksgiving ("IY") or a category group
// ("IP", one area each), a few days apart back from `today`, with the host,
// preacher, liturgist and PKT officer (council numbers from `council`), the
// two offerings and, for the older ones, the member who confirmed the money.
struct HomeService {
    QString kode, hostKind, host, hostName, ayat, title, preacherKind, preacherNumber, preacherName, liturgos, pkt,
        validasi, pelkat, area, kelas;
    QDate tgl;
    QString jam;
    int sekpel, attendance;
    double kolekte, syukur;
};

QVector<HomeService> homeServices(const QString &prefix, int count, qint64 firstSeq, const QStringList &council,
                                  const QStringList &members, quint64 seed, const QDate &today);

// `count` records of each kind, numbered after the codes already stored: the
// Sunday and church-feast services with their duty lines, then the sector,
// thanksgiving and category services hosted by living members. The records written.
qint64 writeWorship(Writer &w, const QVector<Household> &all, const Officers &off, int count);

}  // namespace Demo
