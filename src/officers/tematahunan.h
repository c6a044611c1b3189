#pragma once
#include <functional>

#include "ui/screen.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDBGrid;

// The annual themes without widgets.
namespace AnnualTheme {

enum class Outcome { Inserted, Updated };

// Saves the theme of a period (inserted when the period is new, changed in
// place otherwise). With `activate` the theme becomes the one active theme
// ("Ya") and every other loses its mark, as one transaction: never none and
// never two. Without it `aktif` is stored with no value.
Outcome save(TDM &dm, const QString &period, const QString &theme, bool activate);

}  // namespace AnnualTheme

// "Master >> Tema Tahunan": the theme of each church year; the active one
// is the main window's theme line.
class TFTemaTahunan : public TScreen {
    Q_OBJECT
  public:
    explicit TFTemaTahunan(TDM *dm, QWidget *parent = nullptr);

    // Told the period and theme text that has just become active (the main
    // window's theme line).
    std::function<void(const QString &period, const QString &theme)> onActivated;

    void FormActivate() override;  // the opening state
    void Button1Click();           // "Simpan"
    void Button2Click();           // "Hapus"
    void Button4Click();           // "Cari"
    void RadioButton1Click();      // filter "Periode Tahun"
    void RadioButton2Click();      // filter "Tema "
    void DBGrid1DblClick();

    QLineEdit *Edit1, *Edit2, *Edit3;
    QCheckBox *CheckBox1;
    QPushButton *Button1, *Button2, *Button3, *Button4;
    TDBGrid *DBGrid1;
    QRadioButton *RadioButton1, *RadioButton2;
    QComboBox *ComboBox1;
    QLineEdit *Edit5;

  private:
    void showList(const QString &condition = {}, const QString &param = {}, const QString &value = {});
};
