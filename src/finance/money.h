#pragma once
// Money of the treasury, exact: whole sen (hundredths of a rupiah) in a
// 64-bit integer. The database keeps it as DECIMAL(15,2).
#include <QString>
#include <QVariant>

namespace Money {

using Sen = qint64;

// A DECIMAL read from the database (the driver hands it over as a double;
// every value of 15 digits with 2 decimals rounds back exactly).
Sen fromValue(const QVariant &v);
// Whole rupiah as typed in an amount field ("1500000", "1,500,000"); -1 when
// the text is not an amount.
Sen parse(const QString &text);
// "1,500,000" or, with sen, "1,500,000.50"; negative amounts "-1,500,000".
QString text(Sen s);
// The amount as the database takes it: "1500000.50".
QString decimal(Sen s);

}  // namespace Money
