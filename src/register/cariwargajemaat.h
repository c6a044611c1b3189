#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>

#include "ui/screen.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TDBGrid;
class TDBNavigator;
class TFCariNIJ;

// A household as the search hands it back to the household screen.
struct THousehold {
    QString nik;
    QString nama;
    QString title;
    QString alamat;
    QDate tglInput;
    int sekpel = 0;
    QByteArray foto;
};

// The household search "File >> Warga Jemaat >> Pencarian": lists households,
// filters them by the head's name (as it is typed) or by sector, deletes a
// household together with its members, and hands a chosen household back.
// The list carries only the columns it shows; the photo of the chosen
// household is read when it is chosen.
class TFCariWargaJemaat : public TScreen {
    Q_OBJECT
  public:
    TFCariWargaJemaat(TDM *dm, TFCariNIJ *picker, QWidget *parent = nullptr);

    // Shows the search modally; true when a household was chosen (then `chosen()`).
    bool choose();
    const THousehold &chosen() const { return chosen_; }

    // The picker context of "..." (a member leads to its household).
    static const QString kPickerContext;

    void FormActivate() override;

    void RadioButton1Click();
    void RadioButton2Click();
    void SpeedButton1Click();  // "..."
    void BitBtn1Click();       // "Cari"
    void BitBtn2Click();       // "Hapus"
    void BitBtn3Click();       // "Reset"
    void BitBtn4Click();       // "Close"
    void DBGrid1DblClick();

    QGroupBox *GroupBox1;
    QRadioButton *RadioButton1, *RadioButton2;
    QLineEdit *Edit1;
    QToolButton *SpeedButton1;
    QComboBox *ComboBox1;
    TDBGrid *DBGrid1;
    TDBNavigator *DBNavigator1;
    QLabel *StatusPanel0, *StatusPanel1;  // the status bar's two panels
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;

  private:
    void loadList(int filter);  // 0 none, 1 name, 2 sector
    void setNameEnabled(bool on);
    void setSectorEnabled(bool on);
    void registerPickerContext();

    TFCariNIJ *FCariNIJ;
    THousehold chosen_;
    bool hasChosen_ = false;
};
