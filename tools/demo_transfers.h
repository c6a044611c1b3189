#pragma once
// Transfers, dues and loans for a generated congregation: a few households
// move out with a transfer letter (their members leave the living register),
// a few letters record arrivals, every other household pays the dues of a
// year for its living members on one receipt, and some members borrow the
// church's belongings. Reproducible from a seed.
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <QVector>

#include "demo_congregation.h"

namespace Demo {

struct Writer;

// One record with its lines, column -> value, as the screens store them.
struct Record {
    QVariantMap head;
    QVector<QVariantMap> lines;
};

struct TransferData {
    QVector<Record> letters, receipts, loans;
};

// Numbers continue after the given first running numbers. Members of the
// households that move out get the status "Attestasi" in `households`.
TransferData transfers(QVector<Household> &households, qint64 firstLetter, qint64 firstReceipt, qint64 firstLoan,
                       quint64 seed, const QDate &today);

// The dues period of `today`'s year, as the payment screen stores it ("2026-2026").
QString duesPeriod(const QDate &today);

struct TransferCounts {
    qint64 letters = 0, receipts = 0, loans = 0;
};
// The transfer letters, dues receipts and loan forms with their lines.
TransferCounts writeTransfers(Writer &w, const TransferData &moves);

}  // namespace Demo
