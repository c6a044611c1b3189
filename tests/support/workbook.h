#pragma once
// A saved workbook as a spreadsheet program reads it, through openpyxl (a
// reader no one here wrote): each cell's kind and value, the sheet's name,
// and what SUM over a range gives (text cells add nothing to a sum).
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace Workbook {

struct Book {
    QString sheet;                 // the active worksheet's name
    QList<QVariantList> rows;      // row 1 first; double, QDate, QString or null
    QVariant at(int row, int col) const { return rows.value(row - 1).value(col - 1); }
    // The sum of the number cells in column `col` from `first` to `last`, as SUM adds them up.
    double sum(int col, int first, int last) const;
};

Book read(const QString &path);

}  // namespace Workbook
