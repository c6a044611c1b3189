#pragma once
// The officers' number formats and derived values: the council number, the
// term text, the value lists. No widgets and no database, so that the screens,
// the stores and the demo congregation generator agree.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Officers {

// What the council number field shows while its record is new.
inline const QString kAuto = QStringLiteral("[Auto]");
// The first council sequence.
constexpr qint64 kFirstCouncil = 10000;

inline const QString kAktif = QStringLiteral("Aktif");
inline const QString kSelesai = QStringLiteral("Selesai");

// "MJ-", the five-digit sequence, "-1" for a man or "-2" for a woman; empty
// when the sex is neither (no number can be formed).
inline QString councilNumber(qint64 seq, const QString &sex) {
    QString suffix;
    if (sex == QLatin1String("Pria"))
        suffix = QStringLiteral("-1");
    else if (sex == QLatin1String("Wanita"))
        suffix = QStringLiteral("-2");
    else
        return QString();
    return QStringLiteral("MJ-") + QString::number(seq) + suffix;
}

// The sequence after the council number that is the highest one stored
// (characters 4 to 8), or the first one when there is none.
inline qint64 nextCouncilSeq(const QString &highest) {
    bool ok = false;
    const qint64 n = highest.mid(3, 5).toLongLong(&ok);
    return ok ? n + 1 : kFirstCouncil;
}

// The term text: the year of the start, "-", the year of the end.
inline QString period(const QDate &start, const QDate &end) {
    return QString::number(start.year()) + QLatin1Char('-') + QString::number(end.year());
}

// A permit period's state on `now` as the daily maintenance keeps it in
// `majelis`.`ijin`: "P" before it starts, "Y" while it runs, "" after; a date
// counts as its midnight, so a period has ended on its last day.
inline QString permitState(const QDateTime &now, const QDate &start, const QDate &end) {
    if (now < QDateTime(start, QTime(0, 0))) return QStringLiteral("P");
    if (now <= QDateTime(end, QTime(0, 0))) return QStringLiteral("Y");
    return QStringLiteral("");
}

// The council editor's offices: button caption and stored value.
inline QString officeValue(bool elder) {
    return elder ? QStringLiteral("Pnt") : QStringLiteral("Dkn");
}

}  // namespace Officers
