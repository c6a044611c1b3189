#pragma once
// Hands a filled workbook to the person: "Yes" shows it at once ("Hasil
// Ditampilkan"); "No" asks for a file name (caption "Nama File", prompt
// "hasil export", `proposed` offered; cancelling keeps the proposal), saves it
// there and shows it.
#include <QDate>
#include <QString>

namespace Sheet {
class Writer;
}

namespace Reports {

void handOver(Sheet::Writer &w, const QString &question, const QString &proposed);

// The folder offered for saving exports: the person's documents folder.
QString exportFolder();

// "5 Januari": a day without a leading zero and its month's name, as the
// period lines and the proposed file names write it.
QString dayMonth(const QDate &d);

}  // namespace Reports
