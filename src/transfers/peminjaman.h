#pragma once
#include "ui/screen.h"
#include "ui/search.h"
#include "ui/worklist.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDBGrid;
class TQuery;

// "File >> Peminjaman Barang": a loan form naming the borrower (a member, a
// pastor, a vicar or a practice student), the purpose and its item lines
// (lent "PINJAM" or returned "KEMBALI") in the workstation's item list. A form
// saved as complete ("Kembali Lengkap ?" "Ya") can no longer be reopened.
class TFPeminjamanBarang : public TScreen {
    Q_OBJECT
  public:
    explicit TFPeminjamanBarang(TDM *dm, QWidget *parent = nullptr);

    static QStringList borrowerKinds();
    void setSearch(TScreen *search) { search_ = search; }
    // Copies a form of the search list into the editor.
    void load(const TQuery &row);

    void FormActivate() override;
    void ComboBox2Change();    // "Peminjam"
    void ComboBox1Change();    // the line status
    void SpeedButton1Click();  // the borrower from the picker of the kind
    void Button1Click();       // "Add/Update"
    void Button2Click();       // "Hapus"
    void DBGrid1DblClick();    // a line back into the fields
    void SpeedButton5Click();  // "Simpan"
    void SpeedButton6Click();  // "Cari"
    void SpeedButton7Click();  // "Reset Form"

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10;
    QComboBox *ComboBox1, *ComboBox2;
    QRadioButton *RadioButton1, *RadioButton2;
    QPushButton *SpeedButton1, *Button1, *Button2, *SpeedButton5, *SpeedButton6, *SpeedButton7, *SpeedButton8;
    TDBGrid *DBGrid1;
    QLabel *StatusBar1;
    TWorkList Items;

  private:
    void build();
    void reset();
    void resetLine();
    void setNumber(const QString &number);

    TScreen *search_ = nullptr;
    qint64 version_ = -1;  // of the form as loaded; -1 for a new one
};

// "File >> Peminjaman Barang >> Pencarian": one row per item line of each form.
class TFCariPeminjamanBarang : public TSearchScreen {
    Q_OBJECT
  public:
    TFCariPeminjamanBarang(TDM *dm, TFPeminjamanBarang *editor, QWidget *parent = nullptr);

    void FormActivate() override;
    void CheckBox1Click();  // "Filter Nama Barang"

    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QComboBox *ComboBox1;
    QLineEdit *Edit1, *Edit2;
    QCheckBox *CheckBox1;

  protected:
    void addConditions(TQuery &q, int filter) override;
};
