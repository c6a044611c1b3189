#pragma once
#include "ui/screen.h"
#include "ui/search.h"
#include "ui/worklist.h"

class QBarSet;
class QBarCategoryAxis;
class QValueAxis;
class QChartView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBGrid;
class TQuery;

// "Keterangan Kwitansi MPUK": the note of a voided receipt, written by the
// next save of the stored receipt.
class TFKeteranganMPAG : public TScreen {
    Q_OBJECT
  public:
    TFKeteranganMPAG(TDM *dm, QLineEdit *receiptNumber, QWidget *parent = nullptr);
    void FormActivate() override;
    QLineEdit *Edit1;
    QPushButton *Button1;  // "Update"

  private:
    QLineEdit *number_;
};

// "File >> Pembayaran MPUK": a burial-fund dues receipt with one line per
// member paid for (the workstation's payer list), printed as "TANDA TERIMA"
// when first saved; stored receipts are changed, voided with a note, found
// and deleted through the search screen.
class TFMPAG : public TScreen {
    Q_OBJECT
  public:
    explicit TFMPAG(TDM *dm, QWidget *parent = nullptr);

    void setSearch(TScreen *search) { search_ = search; }
    // Copies a receipt of the search list into the screen.
    void load(const TQuery &row);

    void FormActivate() override;
    void ComboBox1Change();    // the period: the chart
    void CheckBox1Click();     // "Non-Edit"
    void SpeedButton1Click();  // a member from the member picker
    void Button1Click();       // "Add"
    void Button2Click();       // "Batal"
    void DBGrid1DblClick();    // a payer back into the fields
    void SpeedButton5Click();  // "Simpan"
    void SpeedButton6Click();  // "Cari"
    void SpeedButton7Click();  // "Cetak Kwitansi"
    void SpeedButton8Click();  // "Reset Form"
    void SpeedButton9Click();  // "Batal Kwitansi"

    // The payer list's total, as held after the last change.
    double total() const { return total_; }

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    QComboBox *ComboBox1;
    QDateEdit *DateTimePicker1;
    QCheckBox *CheckBox1;
    QPushButton *SpeedButton1, *Button1, *Button2;
    QPushButton *SpeedButton5, *SpeedButton6, *SpeedButton7, *SpeedButton8, *SpeedButton9, *SpeedButton10;
    TDBGrid *DBGrid1;
    QLabel *LabelPeriode, *StatusBar1;
    QChartView *Chart1;
    QBarSet *SeriesJemaat, *SeriesBayar;
    TFKeteranganMPAG *FKeteranganMPAG;
    TWorkList Payers;

  private:
    void build();
    void reset();
    void setNumber(const QString &number);
    void showTotal();
    void drawChart();
    void printReceipt();

    double total_ = 0;
    qint64 version_ = -1;  // of the receipt as loaded; -1 for a new one
    TScreen *search_ = nullptr;
    QBarCategoryAxis *axisX_ = nullptr;
    QValueAxis *axisY_ = nullptr;
};

// "File >> Pembayaran MPUK >> Pencarian": one line per member line of each receipt.
class TFCariMPAG : public TSearchScreen {
    Q_OBJECT
  public:
    TFCariMPAG(TDM *dm, TFMPAG *editor, QWidget *parent = nullptr);
    void FormActivate() override;  // the periods read anew

    QLineEdit *Edit1, *Edit2;
    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QComboBox *ComboBox1;

  private:
    void showCurrentPeriod();
};
