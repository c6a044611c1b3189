#pragma once
#include <QDate>
#include <QString>

#include "report/pieces.h"
#include "ui/screen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class TDBGrid;
class TQuery;

namespace Sheet {
class Writer;
}

// The dues report without widgets (the screen, the benchmark and the tests).
namespace DuesReport {

struct Filter {
    bool byPeriod = true;  // the period of dues, else the payment dates
    QString period;
    QDate first, last;     // payment dates, both included
    int sector = 0;        // 0: every sector
};

// "Filter : Berdasarkan Periode ..." or "... Tanggal Pembayaran d1-d2".
QString filterSentence(const Filter &f);
// "Sektor Pelayanan : ..." for the chosen sector or every one.
QString sectorLine(const Filter &f);
// The living members (of the sector).
qint64 livingMembers(TDM &dm, const Filter &f);
// The members paid for with an amount among the lines laid out so far (each
// once, however many receipts name them).
qint64 paidMembers(const Report::Ctx &c);
// Opens the report lines on `dm.QReport`; `withNote` adds the receipt's note
// (the printed report has it, the workbook does not).
void lines(TDM &dm, const Filter &f, bool withNote);
// The printed report's lines (with the note) on `dm.QReport`, as a stream.
std::shared_ptr<RowStream> streamLines(TDM &dm, const Filter &f);
// "LAPORAN PEMBAYARAN MPUK" with its filter and sector lines and the summary
// (the members paid for counted from its lines).
Report::List definition(const Filter &f, qint64 living);
// The workbook of the open lines: column names in row 2, one row per line
// from row 3 (amounts and sectors as numbers, payment dates as dates).
void fillSheet(Sheet::Writer &w, const TQuery &q);
// The same workbook straight from the lines' statement: each row read in
// place and written as it arrives (no row is kept; `dm.QReport` is left with
// the columns only).
void exportLines(TDM &dm, const Filter &f, Sheet::Writer &w);

}  // namespace DuesReport

// "Laporan Pembayaran MPUK": the dues report by period or payment date,
// optionally for one sector, previewed or handed to a workbook.
class TFRepMPAG : public TScreen {
    Q_OBJECT
  public:
    explicit TFRepMPAG(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;
    void RadioButton1Click();  // "Periode"
    void RadioButton2Click();  // "Tgl.Bayar"
    void CheckBox1Click();     // "SekPel"
    void Button1Click();       // "Preview"
    void Button3Click();       // "MS-Excel"

    QRadioButton *RadioButton1, *RadioButton2;
    QComboBox *ComboBox1, *ComboBox2;
    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QCheckBox *CheckBox1;
    QPushButton *Button1, *Button2, *Button3;
    TDBGrid *DBGrid1;

  private:
    // The filter chosen; false (with the message) when none is.
    bool chosen(DuesReport::Filter &f) const;
};
