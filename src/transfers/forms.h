#pragma once
// The printed transfer letter and dues receipt.
#include "report/definition.h"

namespace TransferForms {

// "FORM ATTESTASI PINDAH" over the joined letter and follower rows (the
// follower's name as `nama_1`); the head's values come from the first row.
Report::Definition letter(const Report::Rows &rows);

// What a receipt prints besides its payer lines (nij, nama_gabung, sekpel,
// nominal, sex).
struct ReceiptHeader {
    QString number, churchName, period, total, receiver;
    double sum = 0;
};
// "TANDA TERIMA", without the church heading.
Report::Definition receipt(const ReceiptHeader &h);

}  // namespace TransferForms
