#pragma once
#include "finance/ledger.h"
#include "report/document.h"
#include "ui/screen.h"
#include "ui/search.h"
#include "ui/worklist.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBGrid;

// "Keuangan >> Transaksi Harian (Kas)": one cash-book entry: its number,
// date, cash or bank account, in or out, amount and description, and its
// lines against other accounts, each a receipt or a payment (the
// workstation's line list). Saving refuses an entry whose lines do not add up
// to its amount. Entries are found, opened and deleted through the search
// screen; the voucher ("Bukti Kas Masuk" / "Bukti Kas Keluar") prints the
// opened entry with its amount in words.
class TFKas : public TScreen {
    Q_OBJECT
  public:
    explicit TFKas(TDM *dm, QWidget *parent = nullptr);

    void setSearch(TScreen *search) { search_ = search; }
    // Opens a stored entry.
    void load(const QString &number);
    // The entry the fields show.
    Ledger::Entry entry() const;

    void FormActivate() override;
    void Button1Click();      // "Add": the line
    void Button2Click();      // "Hapus": the selected line
    void DBGrid1DblClick();   // a line back into its fields
    void SpeedButton1Click(); // "Simpan"
    void SpeedButton2Click(); // "Cari"
    void SpeedButton3Click(); // "Cetak Bukti"
    void SpeedButton4Click(); // "Reset Form"

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    QDateEdit *DateTimePicker1;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4;
    QLabel *Label1, *Label2, *StatusBar1;
    TDBGrid *DBGrid1;
    QPushButton *Button1, *Button2, *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5;
    TWorkList Lines;

  private:
    void refreshAccounts();
    void showTotal();
    TScreen *search_ = nullptr;
};

// "Keuangan >> Transaksi Harian (Kas) >> Pencarian": entries by date,
// number, account or description; "Hapus" deletes a hand-made entry of an
// open month; a double click opens the entry.
class TFCariKas : public TSearchScreen {
    Q_OBJECT
  public:
    TFCariKas(TDM *dm, TFKas *editor, QWidget *parent = nullptr);
    void FormActivate() override;
    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QLineEdit *Edit1, *Edit2;
    QComboBox *ComboBox1;
};

namespace FinanceVoucher {
// The voucher of a stored entry (nothing when it is not stored).
Report::Document layout(TDM &dm, const QString &number);
}
