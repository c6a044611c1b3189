#pragma once
#include "worship/editor.h"  // the worship editor's pickers, the controls' classes, the work list

class QTimeEdit;

// The category worship editor "Ibadah >> Ibadah PelKat": one worship day of
// a category with its areas. The header (date, time, category, the board
// member who confirmed the money) and the two running totals sit above the
// area entry fields; "Add" puts the entered area, place and class with its
// host, preacher, liturgist, PKT officer, attendance, offerings and
// evaluation into the workstation's own area list (a scratch table), and a
// second entry for the same area, place and class replaces the first.
class TFIbadahPelkat : public TWorshipEditor {
    Q_OBJECT
  public:
    TFIbadahPelkat(TDM *dm, const WorshipPickers &pickers, QWidget *parent = nullptr);

    // Fills the editor from a stored header row (the search screen's choice).
    void load(const TQuery &row);

    void ComboBox1Change();    // category: its classes
    void ComboBox4Change();    // host kind
    void ComboBox3Change();    // preacher kind
    void SpeedButton4Click();  // "Pengurus" (validation)
    void SpeedButton1Click();  // host pick
    void SpeedButton2Click();  // preacher pick
    void SpeedButton3Click();  // liturgist pick
    void SpeedButton5Click();  // PKT pick
    void Button1Click();       // "Add"
    void Button2Click();       // "Hapus"
    void DBGrid1DblClick();    // the area back into the fields
    void BitBtn1Click() override;  // "Simpan"

    // The running totals shown under "TOTAL KOLEKTE" and "TOTAL SYUKUR".
    double totalKolekte() const { return totalK_; }
    double totalSyukur() const { return totalS_; }

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12,
        *Edit13, *Edit14, *Edit15;
    QTimeEdit *DateTimePicker2;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5, *ComboBox6;
    QPlainTextEdit *Memo1;
    QLabel *Label19, *Label21;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5;
    QPushButton *Button1, *Button2;
    TDBGrid *DBGrid1;
    TWorkList Areas;

  private:
    void build();
    void reset() override;
    void setCode(const QString &code);
    void showTotals(double kolekte, double syukur);
    void sumAreas();
    void pickMember(const char *button);

    WorshipPickers pickers_;
    double totalK_ = 0, totalS_ = 0;
};
