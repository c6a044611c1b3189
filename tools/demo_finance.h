#pragma once
// The treasury of a generated congregation: a year of the office's own cash
// entries before `today` (the fund carried into the year, honoraria,
// utilities, stationery, upkeep, diaconal help, catering, the cemetery's
// upkeep, the monthly deposit of cash into the bank, some small receipts).
// The offerings and dues are not generated here: the demo posts its worship
// records and receipts through the program's own posting. Reproducible from
// a seed.
#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>

namespace Demo {

struct Writer;

struct CashEntry {
    QString number;  // "KAS-DDMMYYYY-NNNNN" (DDMMYYYY: `today`)
    QDate tgl;
    QString keterangan;
    QString akunKas;
    bool masuk = false;
    qint64 rupiah = 0;
    QVector<QPair<QString, qint64>> lines;  // account, rupiah (each a receipt when masuk, else a payment)
};

// Entries from a year before `today` up to it, numbered from `firstSeq`.
QVector<CashEntry> cashEntries(const QDate &today, qint64 firstSeq, quint64 seed);

struct FinanceCounts {
    qint64 postings = 0, entries = 0;
};
// The treasury: every worship record and receipt posts its money as the
// program posts it, then a year of the office's own cash entries.
FinanceCounts writeFinance(Writer &w);

}  // namespace Demo
