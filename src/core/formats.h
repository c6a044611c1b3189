#pragma once
#include <QDate>
#include <QString>

// The one place for the date and number forms the screens, reports and codes share.
namespace Fmt {

// A missing date in member rows is stored as this day, never as NULL.
inline QDate zeroDate() { return QDate(1899, 12, 30); }
inline bool isZeroDate(const QDate &d) { return !d.isValid() || d == zeroDate(); }

// dd/MM/yyyy: dates as typed and shown (always four-digit years).
QString shortDate(const QDate &d);
// Parses dd/MM/yyyy; an invalid text gives an invalid date.
QDate parseShortDate(const QString &text);
// DDMMYYYY, as used inside record codes.
QString codeDate(const QDate &d);
// yyyy-MM-dd.
QString isoDate(const QDate &d);

// The program speaks Indonesian: the default locale (calendar pop-ups, month
// and day names) is Indonesian. Set once at start, before any widget exists.
void useProgramLocale();

// Indonesian month name, 1 = "Januari" .. 12 = "Desember".
QString monthName(int month);
// "16 Desember 2026".
QString longDate(const QDate &d);

// Amounts: "," between thousands and "." before decimals ("1,250,000", "1,250.50").
QString amount(double value, int decimals = 0);
// A stored number as a field shows it: plain decimal digits, no grouping, no
// exponent ("1000000", "1234567890", "0.5"), so that it reads back as typed.
QString plainNumber(double value);
// Reads an amount typed with or without thousands separators; empty reads as 0.
double parseAmount(const QString &text);

// Zero-padded running-number part: pad(7, 5) == "00007".
QString pad(qint64 n, int width);

}  // namespace Fmt
