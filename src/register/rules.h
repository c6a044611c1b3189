#pragma once
// The register's number formats and derived values: household numbers,
// member numbers, registration numbers, the joined name and the title of a
// head of household. No widgets and no database, so that the screens and the
// demo congregation generator make numbers the same way.
#include <QDate>
#include <QString>
#include <stdexcept>

#include "core/formats.h"
#include "core/numbering.h"

namespace Register {

// What a number field shows while its record is new.
inline const QString kAuto = QStringLiteral("[Auto]");
// The first number of every sequence.
constexpr qint64 kFirst = 10000;

// The whole number in `text` at the 1-based characters from..to; a text that
// is not a number there stops the save with the conversion's message.
inline qint64 numberAt(const QString &text, int from, int to) {
    const QString part = text.mid(from - 1, to - from + 1);
    bool ok = false;
    const qint64 n = part.toLongLong(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("'%1' is not a valid integer value").arg(part).toStdString());
    return n;
}

// Household number: "NK-" and the sequence; the next after the last stored
// number in text order reads its characters 4 to 8.
inline QString householdNumber(qint64 seq) {
    return QStringLiteral("NK-") + QString::number(seq);
}
inline qint64 nextHouseholdSeq(const QString &lastNik) {
    return lastNik.isEmpty() ? kFirst : numberAt(lastNik, 4, 8) + 1;
}

// Where the running numbers sit, for the numbering helper: the household
// sequence, the member sequence within its household, and the registration
// sequence over all households and dates.
inline Numbering::Code householdCode() {
    return {QStringLiteral("header_kk"), QStringLiteral("nik"), QStringLiteral("NK-#####"), kFirst, {}, {}};
}
inline Numbering::Code memberCode(const QString &nik) {
    return {QStringLiteral("detail_kk"), QStringLiteral("nij"),
            QStringLiteral("NJ-") + nik.mid(3, 5) + QStringLiteral(".#####"), kFirst, QStringLiteral("nik"), nik};
}
inline Numbering::Code registrationCode(const QDate &date) {
    return {QStringLiteral("registrasi"), QStringLiteral("no_reg"),
            QStringLiteral("REG-#####-") + Fmt::codeDate(date), kFirst, {}, {}};
}

// Member number: "NJ-", the household's five digits, "." and a sequence
// counted within the household (characters 10 to 14 of the last one).
inline QString memberNumber(const QString &nik, qint64 seq) {
    return QStringLiteral("NJ-") + nik.mid(3, 5) + QLatin1Char('.') + QString::number(seq);
}
inline qint64 nextMemberSeq(const QString &lastNij) {
    return lastNij.isEmpty() ? kFirst : numberAt(lastNij, 10, 14) + 1;
}

// Registration number: "REG-", a sequence over all households (five digits,
// six and more past 99999), "-" and the registration date as DDMMYYYY.
inline QString registrationNumber(qint64 seq, const QDate &date) {
    return QStringLiteral("REG-") + QString::number(seq) + QLatin1Char('-') + Fmt::codeDate(date);
}

// The full name: first, middle and last joined by single blanks; without a
// middle name, first and last.
inline QString joinedName(const QString &first, const QString &middle, const QString &last) {
    if (middle.isEmpty()) return first + QLatin1Char(' ') + last;
    return first + QLatin1Char(' ') + middle + QLatin1Char(' ') + last;
}

// The household's title derived from its head's sex and married state.
inline QString headTitle(const QString &sex, const QString &nikah) {
    const bool married = nikah == QLatin1String("SUDAH");
    if (sex == QLatin1String("Wanita")) return married ? QStringLiteral("IBU") : QStringLiteral("SDRi");
    return married ? QStringLiteral("BPK") : QStringLiteral("SDR");
}

}  // namespace Register
