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

}  // namespace Demo
