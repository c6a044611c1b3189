#pragma once
// Spreadsheets: Sheet::Writer builds a new workbook cell by cell, saves it
// under a name and shows it with the desktop's spreadsheet program;
// Sheet::Reader reads a workbook (.xlsx, .ods or .csv) cell by cell as text.
// Rows and columns count from 1, as the screens name them.
//
//   Sheet::Writer w("Laporan Pembayaran MPUK");   // the worksheet's name
//   w.cell(2, 1) = "no_kwitansi";
//   w.setValue(3, 6, q.value(r, "nominal").value());  // a number cell
//   if (saveIt) w.save(name);
//   w.show();                       // the saved file, or a temporary one
//
//   Sheet::Reader r(path);
//   for (const QStringList &row : r.rowsUntilEmptyA(7)) ...
//
// Failures (a file that cannot be written, read or shown) throw Sheet::Error
// with a text for the general error box.
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Sheet {

class Error : public std::runtime_error {
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// Shows a file with the desktop's program for it; false when none could.
// Replaceable like the message service: tests install a recorder.
using Opener = std::function<bool(const QString &path)>;
void setOpener(Opener opener);  // an empty function restores the desktop's
Opener opener();                // the one installed (empty: the desktop's)
bool open(const QString &path);

// Workbooks shown without being saved live in the temporary folder until the
// program ends; then they are removed (also callable earlier).
void rememberTemporary(const QString &path);
QStringList temporaryFiles();
void removeTemporaryFiles();

class Writer {
public:
    // Kept: every cell is held until the workbook is written, in any order.
    // Streamed: each row goes into a temporary file as soon as a later row is
    // filled (compressed and written by a second thread while the next rows
    // are filled), so a workbook of any length costs the memory of a few
    // rows; rows are filled top to bottom (an earlier row than the last one
    // is a fault), text() sees only the row being filled.
    enum class Mode { Kept, Streamed };

    // `sheetName`: the worksheet's name, as the report is called; cut to the
    // format's 31 characters (at a word where it can), without the characters
    // the format forbids in it. Empty: the spreadsheet's default name.
    explicit Writer(const QString &sheetName = {}, Mode mode = Mode::Kept);
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    // The text of a cell, to assign: w.cell(3, 1) = "NK-10000".
    QString &cell(int row, int col);
    // A date cell (shown dd/mm/yyyy by the spreadsheet program).
    void setDate(int row, int col, const QDate &date);
    // A number cell: the spreadsheet program adds it up and sorts it as a number.
    void setNumber(int row, int col, double value);
    // A value as a statement returns it: numbers as number cells, dates as
    // date cells, anything else as its text; NULL leaves the cell empty.
    void setValue(int row, int col, const QVariant &value);
    // A text cell straight from UTF-8 bytes (a statement's field read in
    // place): streamed, the bytes are held with the row, never as a QString.
    void putText(int row, int col, QByteArrayView utf8);
    // A cell's content as text (numbers without needless decimals).
    QString text(int row, int col) const;
    int rowCount() const;  // the last row holding a cell

    // Writes the workbook. A name ending ".xls" is written as ".xlsx" (the
    // content is the newer format) and a name without that ending gets it;
    // returns the file name written.
    QString save(const QString &path);
    const QString &savedPath() const { return saved_; }
    // Shows the workbook: the saved file, or, when it was not saved, a
    // temporary copy. Returns the file shown.
    QString show();
    // The name a save of `path` writes.
    static QString fileName(const QString &path);

private:
    struct Stream;
    void write(const QString &path) const;
    void check(int row, int col);
    void flush();         // streamed: the held row into the file
    QString finish();     // streamed: the file completed; its path

    std::map<std::pair<int, int>, QString> texts_;
    std::map<std::pair<int, int>, QDate> dates_;
    std::map<std::pair<int, int>, double> numbers_;
    QString sheet_;
    QString saved_;
    Stream *stream_ = nullptr;
    int last_ = 0;  // the highest row filled
};

class Reader {
public:
    // Reads the active worksheet of an .xlsx or .ods workbook, or a .csv file.
    explicit Reader(const QString &path);

    // A cell's text; "" when empty. Dates read as "yyyy-MM-dd" (with the time
    // when it is not midnight), times as "HH:mm:ss", whole numbers without
    // decimals, CSV cells exactly as written.
    QString text(int row, int col) const;
    bool isDate(int row, int col) const;
    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }

    // Rows from `first` down to the last before the first row whose column A
    // is empty, `columns` cells each.
    QList<QStringList> rowsUntilEmptyA(int columns, int first = 1) const;

    // At most this many cells are read from one sheet; a file holding more is
    // refused (a small file can unpack into millions of cells).
    static constexpr int kMaxCells = 1000000;
    // A file, or the parts of a workbook once unpacked, larger than this is
    // refused: the declared sizes before anything is unpacked, the actual
    // ones while unpacking (a small file can unpack into gigabytes).
    static constexpr qint64 kMaxBytes = 128LL * 1024 * 1024;
    // "A", "B", ... "AA": a column as the spreadsheet programs name it.
    static QString columnName(int col);

private:
    struct Cell {
        QString text;
        bool date = false;
    };
    void readCsv(const QByteArray &data);
    void checkCsv(const QByteArray &data, char delimiter) const;
    void readWorkbook(const QString &path, const QByteArray &data, bool ods);
    Cell &at(int row, int col);

    // Only the cells the file holds: one far cell costs one entry.
    std::map<std::pair<int, int>, Cell> cells_;
    int rows_ = 0, columns_ = 0;
};

}  // namespace Sheet
