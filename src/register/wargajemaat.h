#pragma once
#include <functional>

#include "ui/fieldmap.h"
#include "ui/screen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TPhotoBox;
class TFDetailJemaat;
class TFCariWargaJemaat;
struct THousehold;

// The household screen "File >> Warga Jemaat": creates a household (its
// number is generated on the first save) or changes one found through the
// household search, and opens the household's detail with its members. The
// writing lives in the register's household store (register/households.h).
class TFWargaJemaat : public TScreen {
    Q_OBJECT
  public:
    TFWargaJemaat(TDM *dm, TFDetailJemaat *detail, TFCariWargaJemaat *search, QWidget *parent = nullptr);

    void FormActivate() override;
    // Puts a household found by the search on the screen (change mode).
    void showHousehold(const THousehold &h);

    void BitBtn1Click();  // "Simpan"
    void BitBtn2Click();  // "Detail"
    void BitBtn3Click();  // "Cari"
    void BitBtn6Click();  // "Print Blanko Kosong"
    void Button2Click();  // photo "Reset"


    QGroupBox *GroupBox1;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QComboBox *ComboBox1, *ComboBox2;
    QDateEdit *DateTimePicker1;
    TPhotoBox *Image1;
    QPushButton *Button1, *Button2;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6;

  private:
    TFieldMap fields_;
    qint64 version_ = -1;  // of the household loaded from the search; -1: none
    TFDetailJemaat *FDetailJemaat;
    TFCariWargaJemaat *FCariWargaJemaat;
};
