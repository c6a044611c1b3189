#pragma once
#include "ui/screen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDBGrid;

// "Keuangan >> Account": the chart of accounts (code, name, kind, group,
// active), where each offering bag and the dues are posted, and the closing
// of months.
class TFAkun : public TScreen {
    Q_OBJECT
  public:
    explicit TFAkun(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;
    void BitBtn1Click();      // "Simpan": the account
    void BitBtn2Click();      // "Hapus": the selected account
    void BitBtn3Click();      // "Reset"
    void DBGrid1DblClick();   // the selected account into the fields
    void Button1Click();      // "Simpan Setting": the selected bag's account
    void DBGrid2DblClick();   // the selected bag into the setting fields
    void Button2Click();      // "Tutup Bulan"
    void Button3Click();      // "Buka Kembali"

    QLineEdit *Edit1, *Edit2;          // "Kode Account", "Nama Account"
    QComboBox *ComboBox1, *ComboBox2;  // "Jenis", "Group"
    QCheckBox *CheckBox1;              // "Aktif"
    TDBGrid *DBGrid1;                  // the chart
    QComboBox *ComboBox3;              // the bag's account
    QLabel *Label1;                    // the bag chosen
    TDBGrid *DBGrid2;                  // the posting setting
    QComboBox *ComboBox4;              // month
    QSpinBox *SpinEdit1;               // year
    TDBGrid *DBGrid3;                  // closed months
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *Button1, *Button2, *Button3;

  private:
    void reload();
    QString bagSumber_, bagKolom_;
};
