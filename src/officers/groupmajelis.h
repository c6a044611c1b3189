#pragma once
#include "ui/screen.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;
class TDBGrid;
class TFCariOfficer;
class TPhotoBox;

// The print dialog of the council groups ("Print"): all groups or one.
class TFPrintGroupMajelis : public TScreen {
    Q_OBJECT
  public:
    explicit TFPrintGroupMajelis(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;  // neither option, the drop-down disabled
    void Button1Click();           // "Preview"

    QRadioButton *RadioButton1, *RadioButton2;  // "Semua Group", "Per Group"
    QComboBox *ComboBox1;
    QPushButton *Button1, *Button2;
};

// "Master >> Majelis >> Group Majelis": the council members' service
// groups, kept by hand one member at a time or thrown at random.
class TFGroupMajelis : public TScreen {
    Q_OBJECT
  public:
    TFGroupMajelis(TDM *dm, TFCariOfficer *councilPicker, QWidget *parent = nullptr);

    static const QString kPickerContext;

    // The number of groups the random grouping deals into; 0 until set, and
    // kept while the program runs.
    int groups() const { return groups_; }

    void FormActivate() override;  // the reset
    void SpeedButton1Click();      // "...": the council picker
    void Button1Click();           // "Simpan"
    void Button2Click();           // "Hapus"
    void Button3Click();           // "Clear All"
    void Button5Click();           // "Reset"
    void Button6Click();           // "Cari"
    void Button7Click();           // "Print"
    void RadioButton1Click();      // filter "Group"
    void RadioButton2Click();      // filter "Nama Majelis"
    void DBGrid1DblClick();
    void SpeedButton2Click();      // "Generate Random Group Majelis"
    void Button8Click();           // "OK" of the setup panel
    void Button9Click();           // "Cancel" of the setup panel

    QLineEdit *Edit1, *Edit7, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6;
    QToolButton *SpeedButton1;
    TPhotoBox *Image1;
    QPushButton *Button1, *Button2, *Button3, *Button5, *Button7, *Button4;
    TDBGrid *DBGrid1;
    QRadioButton *RadioButton1, *RadioButton2;
    QComboBox *ComboBox1;
    QLineEdit *Edit8;
    QPushButton *Button6;
    QPushButton *SpeedButton2;
    QGroupBox *Panel1;  // "Setup Group Majelis"
    QLineEdit *Edit9;
    QPushButton *Button8, *Button9;
    QProgressBar *Gauge1;
    TFPrintGroupMajelis *FPrintGroupMajelis;

  private:
    void showList(const QStringList &conditions, const QString &param = {}, const QVariant &value = {});
    void showSetup();

    TFCariOfficer *FCariNIMP;
    int groups_ = 0;
};
