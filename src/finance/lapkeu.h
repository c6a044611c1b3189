#pragma once
#include "finance/reports.h"
#include "ui/screen.h"

class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Keuangan >> Laporan Keuangan": one of the four financial reports for a
// period (the cash book of a chosen cash or bank account, income and
// expenditure, the balances at the period's last day, a year by month),
// previewed, written as PDF or handed over as a workbook.
class TFLapKeu : public TScreen {
    Q_OBJECT
  public:
    explicit TFLapKeu(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;
    // The choice the controls show; false (with the message shown) when incomplete.
    bool chosen(FinanceReports::Choice &c) const;
    void Button1Click();  // "Preview"
    void Button2Click();  // "PDF"
    void Button3Click();  // "MS-Excel"

    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
    QComboBox *ComboBox1;
    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QSpinBox *SpinEdit1;
    QPushButton *Button1, *Button2, *Button3, *Button4;

  private:
    void chooseReport();
};
