#pragma once
// The offering reports: one report over the services of a date range (both
// days included), for each kind of worship, with one optional filter (the
// time, the sector, the category or the holiday); one line per service (per
// area for category worship), "Jumlah Kode", the sum of each offering
// column and the grand total. Previewed (and from there printed or saved as
// PDF) or written to a workbook. The five reports differ only by the
// description below.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "officers/validasiibadah.h"
#include "report/document.h"
#include "ui/screen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

namespace Sheet {
class Writer;
}

namespace Offering {

struct Column {
    QString caption, column;
    double width;     // mm
    bool amount;      // printed "#####," (zero empty)
    bool summed;      // its sum printed under it
};

struct Definition {
    Worship::Kind kind;
    QString screen, caption, title;
    QString filterCaption;   // the check box: "Jam Ibadah", "Sektor", "Pelkat", "Ibadah"
    QStringList filterItems;
    QStringList select;      // up to and with the date range (:t1, :t2)
    QString filterLine;      // added while the check box is ticked, e.g. "and jam=:ja"
    QString filterParam;     // its parameter, bound to the chosen item
    QString tickedPrefix;    // "Jam : " + item
    QString allText;         // "Semua Jam Ibadah Minggu"
    QString order;
    QList<Column> columns;
    QStringList totalColumns;  // added up into "Total Persembahan"
};

const Definition &report(Worship::Kind kind);

// What the dialog asks: the first and last day and the filter's item (empty:
// no filter).
struct Choice {
    QDate from, to;
    QString item;
};

// "Tanggal : <first> Sampai <last>" and the filter line.
QString periodLine(const Choice &c);
QString filterLine(const Definition &d, const Choice &c);

// Opens the report's rows on `QReport`.
void fill(TDM &dm, const Definition &d, const Choice &c);
// Fills the report's rows; its pages are laid out as they are asked for
// (Definition::start).
Report::Document layout(TDM &dm, const Definition &d, const Choice &c);
// Fills and writes the same lines, sums and total into a workbook.
void write(TDM &dm, const Definition &d, const Choice &c, Sheet::Writer &w);

// The dialog of a report.
TScreen *createScreen(TDM *dm, const Definition &d, QWidget *parent);

}  // namespace Offering

// The dialog "Laporan Persembahan ...": the first and last day, the filter
// check box with its drop-down, "Preview", "Excel" and "Close".
class TFRepPersembahan : public TScreen {
    Q_OBJECT
  public:
    TFRepPersembahan(TDM *dm, const Offering::Definition &d, QWidget *parent = nullptr);

    Offering::Choice choice() const;

    void FormActivate() override;
    void CheckBox1Click();
    void Button1Click();  // "Preview"
    void Button3Click();  // "Excel": the workbook, shown
    void Button2Click();  // "Close"

    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QCheckBox *CheckBox1;
    QComboBox *ComboBox1;
    QPushButton *Button1, *Button2, *Button3;

  private:
    const Offering::Definition &d_;
};
