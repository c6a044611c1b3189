#pragma once
#include <QVariantMap>
#include <functional>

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
// household search, and opens the household's detail with its members.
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
    void BitBtn4Click();  // "Reset Form"
    void BitBtn5Click();  // "Close"
    void BitBtn6Click();  // "Print Blanko Kosong"
    void Button1Click();  // photo "Upload"
    void Button2Click();  // photo "Reset"


    // Inserts a new household on any workstation's data module with the next
    // free household number, which it returns. `values` holds the parameters
    // nk, bis, al, tid, se, fo, un.
    static QString insertHousehold(TDM &dm, const QVariantMap &values);

    QGroupBox *GroupBox1;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QComboBox *ComboBox1, *ComboBox2;
    QDateEdit *DateTimePicker1;
    TPhotoBox *Image1;
    QPushButton *Button1, *Button2;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6;

  private:
    TFDetailJemaat *FDetailJemaat;
    TFCariWargaJemaat *FCariWargaJemaat;
};
