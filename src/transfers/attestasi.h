#pragma once
#include "ui/screen.h"
#include "ui/search.h"
#include "ui/worklist.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDBGrid;
class TQuery;

// The transfer letter editor "File >> Attestasi": an outgoing ("KELUAR")
// letter for a member of the register and the family members who move with
// them (the followers, in the workstation's work list), or an incoming
// ("MASUK") one typed as the letter reads. Saving an outgoing letter takes
// everyone on it out of the living register.
class TFAttestasi : public TScreen {
    Q_OBJECT
  public:
    explicit TFAttestasi(TDM *dm, QWidget *parent = nullptr);

    void setSearch(TScreen *search) { search_ = search; }
    // Copies an incoming letter of the search list into the editor.
    void load(const TQuery &row);

    void FormActivate() override;
    void ComboBox1Change();      // "Status Attestasi"
    void SpeedButton1Click();    // the head from the member picker
    void SpeedButton2Click();    // a follower from the member picker
    void Button1Click();         // "Add"
    void Button2Click();         // "Hapus"
    void DBGrid1DblClick();      // a follower back into the fields
    void SpeedButton6Click();    // "Simpan"
    void SpeedButton7Click();    // "Cari"
    void SpeedButton8Click();    // "Reset Form"

    bool outgoing() const;

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11;
    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QComboBox *ComboBox1, *ComboBox2;
    QPlainTextEdit *Memo1;
    QLabel *Label9;  // "KE / DARI Jemaat", the words that do not apply struck through
    QLabel *StatusBar1;
    QPushButton *SpeedButton1, *SpeedButton2, *Button1, *Button2;
    QPushButton *SpeedButton6, *SpeedButton7, *SpeedButton8, *SpeedButton9;
    TDBGrid *DBGrid1;
    TWorkList Followers;

  private:
    void build();
    void reset();
    void applyStatus(bool out);
    void resetFollower();
    // The number field takes `number`; a new value loads that letter's followers.
    void setNumber(const QString &number);

    QLineEdit *sector_;  // carries the head's sector into a new follower line
    TScreen *search_ = nullptr;
    qint64 version_ = -1;  // of the letter as loaded; -1 for a new one
};

// "File >> Attestasi Pindah >> Pencarian": finds, deletes and prints letters;
// an incoming letter is copied back into the editor.
class TFCariAttestasi : public TSearchScreen {
    Q_OBJECT
  public:
    TFCariAttestasi(TDM *dm, TFAttestasi *editor, QWidget *parent = nullptr);

    void BitBtn5Click();  // "Preview": the printed letter

    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QComboBox *ComboBox1;
    QLineEdit *Edit1;
};
