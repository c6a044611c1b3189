/*
 * Spells the whole-rupiah part of an amount in Indonesian words, three digits at a time. The
 * amount is formatted into a fixed-width text, and the first 15 characters are cut into five
 * groups. Each group is spelled as hundreds, tens and units and then given its scale word from
 * kScales, and a trailing space is trimmed at the end.
 */
#include "core/amountwords.h"

namespace AmountWords {

namespace {

const char *const kDigits[] = {"", "Satu", "Dua", "Tiga", "Empat", "Lima", "Enam", "Tujuh", "Delapan", "Sembilan"};
// Scale of each group of three digits, from the left.
const char *const kScales[] = {"Trilyun", "Milyar", "Juta", "Ribu", ""};
// Index of "Ribu" in kScales; a lone 1 in this group is written "Se" and joined to the scale word.
constexpr int kThousands = 3;

int digitAt(const QString &group, int i) {
    const QChar c = group.at(i);
    return c.isDigit() ? c.digitValue() : 0;  // a blank counts as 0
}

}  // namespace

QString spell(double amount) {
    // The whole part, right-aligned in 15 characters: five groups of three.
    const QString whole = QStringLiteral("%1").arg(amount, 18, 'f', 2).left(15);
    QString out;
    for (int g = 0; g < 5; ++g) {
        const QString group = whole.mid(g * 3, 3);
        const int h = digitAt(group, 0), t = digitAt(group, 1), u = digitAt(group, 2);
        // An all-zero group is skipped together with its scale word, so in 1000000 only group "
        // 1" speaks, giving "Satu Juta".
        if (h == 0 && t == 0 && u == 0) continue;
        QString text;
        if (h == 1)
            text += QStringLiteral("Seratus ");
        else if (h > 1)
            text += QString::fromLatin1(kDigits[h]) + QStringLiteral(" Ratus ");
        if (t == 1) {
            if (u == 0)
                text += QStringLiteral("Sepuluh ");
            else if (u == 1)
                text += QStringLiteral("Sebelas ");
            else
                text += QString::fromLatin1(kDigits[u]) + QStringLiteral(" Belas ");
        } else {
            if (t > 1) text += QString::fromLatin1(kDigits[t]) + QStringLiteral(" Puluh ");
            // Example: 1000 leaves group "  1" at the Ribu position with h=0 and t=0, giving
            // "SeRibu"; 101000 has h=1 there and gives "Seratus Satu Ribu".
            if (u == 1)
                text += (g == kThousands && h == 0 && t == 0) ? QStringLiteral("Se") : QStringLiteral("Satu ");
            else if (u > 1)
                text += QString::fromLatin1(kDigits[u]) + QLatin1Char(' ');
        }
        out += text + QString::fromLatin1(kScales[g]) + QLatin1Char(' ');
    }
    while (out.endsWith(QLatin1Char(' '))) out.chop(1);
    return out;
}

}  // namespace AmountWords
