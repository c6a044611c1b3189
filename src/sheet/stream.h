#pragma once
// The streamed workbook's package: one worksheet written as XML into a new
// .xlsx file while its rows arrive. Each row's cells are formatted at once on
// the caller's thread; a second thread compresses and writes them in batches,
// so the two cores work at once and a workbook of any length costs the memory
// of a few batches. The cells are those the spreadsheet programs read from
// any .xlsx: texts inline, numbers, and dates as day numbers shown
// dd/mm/yyyy (style 1).
//
//   SheetStream s(path, "Laporan Pembayaran MPUK");
//   s.row(3); s.text(1, "NK-10000"); s.number(6, 25000); s.date(3, 45352);
//   const QString why = s.finish();   // empty: the file is complete
//
// A failure (a full disk, a cell the format refuses) is kept, the rest is
// dropped, and finish() returns its reason; the incomplete file is removed
// (as is the file of a stream dropped before it was finished).
#include <QString>
#include <QtGlobal>
#include <memory>

namespace Sheet {

class SheetStream {
public:
    // Creates the file: opened() tells whether it could.
    SheetStream(const QString &path, const QString &sheetName);
    ~SheetStream();  // unfinished: the writing thread stops, the file stays incomplete
    SheetStream(const SheetStream &) = delete;
    SheetStream &operator=(const SheetStream &) = delete;
    bool opened() const;

    // Starts row `row` (from 1, each later than the one before); the cells
    // that follow belong to it, in increasing columns.
    void row(int row);
    void text(int col, const char *utf8, qsizetype size);  // empty: no cell
    void number(int col, double value);
    void date(int col, int serial);  // the day number of the 1900 date system

    // Ends the sheet and the package and waits for the writing thread. Returns
    // an empty text when the file is complete, otherwise the reason it is not.
    QString finish();

    // The day number of a date (its Julian day) from 1 January 1900 on, as
    // spreadsheet programs count it (29 February 1900 exists for them).
    static int serial(qint64 julianDay);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace Sheet
