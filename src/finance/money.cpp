/*
 * Converts treasury amounts between whole sen in a 64-bit integer and their other forms: database
 * values, typed rupiah, grouped display text and plain decimals. Each function stands alone and
 * shares no state.
 */
#include "finance/money.h"

#include <cmath>

namespace Money {

Sen fromValue(const QVariant &v) {
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        const bool negative = t.startsWith(QLatin1Char('-'));
        const QString digits = negative ? t.mid(1) : t;
        const int dot = int(digits.indexOf(QLatin1Char('.')));
        const QString whole = dot < 0 ? digits : digits.left(dot);
        // Pads the fraction and keeps two digits, so "12.5" gives 1250 sen and "12" gives 1200;
        // digits past the second are dropped, not rounded.
        const QString frac = dot < 0 ? QString() : (digits.mid(dot + 1) + QStringLiteral("00")).left(2);
        const Sen s = whole.toLongLong() * 100 + frac.toLongLong();
        return negative ? -s : s;
    }
    // Rounds to the nearest sen instead of truncating, so a double a hair below 1500000.50 still
    // yields 150000050.
    return Sen(std::llround(v.toDouble() * 100.0));
}

Sen parse(const QString &text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) return 0;
    for (QChar c : t)
        if (!c.isDigit()) return -1;
    // Thirteen digits of rupiah plus the two of sen fill the fifteen digits of DECIMAL(15,2).
    if (t.size() > 13) return -1;
    return t.toLongLong() * 100;
}

QString text(Sen s) {
    const bool negative = s < 0;
    const quint64 a = negative ? quint64(-s) : quint64(s);
    QString whole = QString::number(a / 100);
    // Inserts a comma every three digits from the right: "1500000" becomes "1500,000", then
    // "1,500,000".
    for (int i = int(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char(','));
    QString out = (negative ? QStringLiteral("-") : QString()) + whole;
    if (a % 100) out += QStringLiteral(".%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return out;
}

QString decimal(Sen s) {
    const bool negative = s < 0;
    const quint64 a = negative ? quint64(-s) : quint64(s);
    return (negative ? QStringLiteral("-") : QString()) +
           QStringLiteral("%1.%2").arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace Money
