/*
 * Converts dates and amounts to and from the text forms the program shows, and sets the Indonesian
 * default locale.
 */
#include "core/formats.h"

#include <QLocale>
#include <cmath>

namespace Fmt {

QString shortDate(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QDate parseShortDate(const QString &text) {
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString codeDate(const QDate &d) { return d.toString(QStringLiteral("ddMMyyyy")); }

QString isoDate(const QDate &d) { return d.toString(Qt::ISODate); }

void useProgramLocale() { QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia)); }

QString monthName(int month) {
    static const char *names[] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                                  "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
    // Out-of-range months give an empty string rather than indexing past the table.
    if (month < 1 || month > 12) return QString();
    return QString::fromLatin1(names[month - 1]);
}

QString longDate(const QDate &d) {
    if (!d.isValid()) return QString();
    return QStringLiteral("%1 %2 %3").arg(d.day()).arg(monthName(d.month())).arg(d.year());
}

QString amount(double value, int decimals) {
    const bool negative = value < 0;
    const double scale = std::pow(10.0, decimals);
    // Rounds the magnitude to the given decimals as one integer, then splits it. For
    // amount(-1234.567, 2), 123456.7 rounds to 123457, giving whole 1234 and frac 57, so the
    // result is "-1,234.57".
    const long double rounded = std::llround(std::fabs(value) * scale);
    const qint64 whole = static_cast<qint64>(rounded / scale);
    const qint64 frac = static_cast<qint64>(rounded - static_cast<long double>(whole) * scale);
    QString digits = QString::number(whole);
    QString grouped;
    for (int i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that leaves a multiple of three digits after it, and
        // never before the first digit.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += QLatin1Char(',');
        grouped += digits[i];
    }
    if (decimals > 0) grouped += QLatin1Char('.') + QString::number(frac).rightJustified(decimals, QLatin1Char('0'));
    // A value that rounds to zero, such as -0.004 at two decimals, shows without a minus sign.
    return negative && (whole != 0 || frac != 0) ? QLatin1Char('-') + grouped : grouped;
}

QString plainNumber(double value) {
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

double parseAmount(const QString &text) {
    QString t = text;
    // Spaces and thousands commas are dropped. Text that still does not parse reads as 0, the same
    // as empty text.
    t.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    if (t.isEmpty()) return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

QString pad(qint64 n, int width) { return QString::number(n).rightJustified(width, QLatin1Char('0')); }

}  // namespace Fmt
