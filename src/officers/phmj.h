#pragma once
#include "ui/screen.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TFCariOfficer;
class TFCariOfficerList;
class TPhotoBox;
struct SearchConfig;

// The executive board editor "Master >> PHMJ": a council member chosen
// through the council picker serves in one board position for a term. The
// term text is the two years of the dates; a board row saved as "Selesai"
// can no longer be changed (only deleted from the search).
class TFPhmj : public TScreen {
    Q_OBJECT
  public:
    TFPhmj(TDM *dm, TFCariOfficer *councilPicker, TFCariOfficerList *search, QWidget *parent = nullptr);

    static const QString kPickerContext;

    void FormActivate() override;  // the reset
    void SpeedButton1Click();      // "...": the council picker
    void SpeedButton2Click();      // "Simpan"
    void SpeedButton3Click();      // "Cari"
    void SpeedButton4Click();      // "Reset Form"
    void SpeedButton5Click();      // "Close"

    // " Majelis Jemaat ": number, name, office, council term, council status.
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    QToolButton *SpeedButton1;
    TPhotoBox *Image1;
    // The board membership: position, status, term text, dates.
    QComboBox *ComboBox1;
    QRadioButton *RadioButton1, *RadioButton2;
    QLineEdit *Edit6;
    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QPushButton *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5;

  private:
    TFCariOfficer *FCariNIMP;
    TFCariOfficerList *FCariPhmj;
};

// The configuration of the board search "Master >> PHMJ >> Pencarian".
SearchConfig boardSearchConfig();
