#pragma once
#include "ui/fieldmap.h"
#include "ui/screen.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TDBGrid;
class TFCariNIJ;
class TFCariOfficerList;
class TPhotoBox;

// The council editor "Master >> Majelis": a council membership of a member
// chosen through the member picker, its generated council number, office,
// term, status ("Selesai" is final), PIN, and leave and permit periods.
class TFMajelis : public TScreen {
    Q_OBJECT
  public:
    TFMajelis(TDM *dm, TFCariNIJ *picker, TFCariOfficerList *search, QWidget *parent = nullptr);

    // The member picker's request of this editor's "...".
    static const QString kPickerContext;

    void FormActivate() override;  // the reset
    void SpeedButton1Click();      // "..." beside NIJ: the member picker
    void SpeedButton2Click();      // "Simpan"
    void SpeedButton3Click();      // "Cari"
    void SpeedButton4Click();      // "Reset Form"
    void SpeedButton5Click();      // "Close"
    void ComboBox1Change();        // status
    void Button1Click();           // "OK" of the PIN
    void Button2Click();           // "Tambah" leave/permit
    void Button3Click();           // "Hapus" leave/permit

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10;
    QToolButton *SpeedButton1;
    QRadioButton *RadioButton1, *RadioButton2;
    QComboBox *ComboBox1;
    QLabel *Label9;  // "Alasan"
    QDateEdit *DateTimePicker1, *DateTimePicker2;
    TPhotoBox *Image1;
    QPushButton *Button1;
    QPushButton *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5;
    // " Ijin / Cuti ": kind, dates, purpose and reason of a period; the list.
    QComboBox *ComboBox2;
    QDateEdit *DateTimePicker3, *DateTimePicker4;
    QLineEdit *Edit11, *Edit12;
    QPushButton *Button2, *Button3;
    TDBGrid *DBGrid1;

  private:
    void registerPickerContext();
    void showAbsences();
    bool hasCouncilNumber();

    TFCariNIJ *FCariNIJ;
    TFCariOfficerList *FCariMajelis;
    TFieldMap map_;
};

// The configuration of the council search screen.
struct SearchConfig;
SearchConfig councilSearchConfig();
