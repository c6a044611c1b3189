#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>

#include "ui/search.h"

class QComboBox;
class QLineEdit;
class QToolButton;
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
    // The row's version when it was read: a save compares it, so that a
    // change made meanwhile on another workstation is not overwritten.
    qint64 version = -1;
};

// The household search "File >> Warga Jemaat >> Pencarian": lists households,
// filters them by the head's name (as it is typed) or by sector, deletes a
// household together with its members, and hands a chosen household back.
// The list carries only the columns it shows; the photo of the chosen
// household is read when it is chosen.
class TFCariWargaJemaat : public TSearchScreen {
    Q_OBJECT
  public:
    TFCariWargaJemaat(TDM *dm, TFCariNIJ *picker, QWidget *parent = nullptr);

    // Shows the search modally; true when a household was chosen (then `chosen()`).
    bool choose();
    const THousehold &chosen() const { return chosen_; }

    // The picker context of "..." (a member leads to its household).
    static const QString kPickerContext;

    void SpeedButton1Click();  // "..."

    QRadioButton *RadioButton1, *RadioButton2;
    QLineEdit *Edit1;
    QToolButton *SpeedButton1;
    QComboBox *ComboBox1;

  private:
    void registerPickerContext();

    TFCariNIJ *FCariNIJ;
    THousehold chosen_;
    bool hasChosen_ = false;
};
