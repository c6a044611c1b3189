#pragma once
#include "worship/editor.h"  // the worship editor's pickers and the controls' classes

class QTimeEdit;

namespace Worship {
struct HomeConfig;
}

// The editor of a service held in a member's home (sector and thanksgiving
// worship), one class configured by kind: the host of the kind's host kinds,
// the preacher, the liturgist and PKT officer from the council picker, the
// two offerings and the attendance, the evaluation and the member who
// confirmed the money ("Validasi Setor Duit"). Controls keep the same names
// in both kinds, except that the sector editor's theme is `Edit5` and its
// attendance `Edit14`, while the thanksgiving editor's attendance is `Edit5`
// and its occasion `ComboBox4`.
class TFIbadahRumah : public TWorshipEditor {
    Q_OBJECT
  public:
    TFIbadahRumah(TDM *dm, const Worship::HomeConfig &config, const WorshipPickers &pickers,
                  QWidget *parent = nullptr);

    const Worship::HomeConfig &config() const { return c_; }
    QLineEdit *attendance() const { return Edit14 ? Edit14 : Edit5; }

    // Fills the editor from a stored row (the search screen's choice).
    void load(const TQuery &row);

    void ComboBox2Change();    // host kind
    void ComboBox3Change();    // preacher kind
    void SpeedButton1Click();  // host pick
    void SpeedButton5Click();  // preacher pick
    void SpeedButton2Click();  // liturgist pick
    void SpeedButton3Click();  // PKT pick
    void SpeedButton4Click();  // the member who confirmed the money
    void Edit12Change();       // that member's name
    void BitBtn1Click() override;  // "Simpan"

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5 = nullptr, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11,
        *Edit12, *Edit13, *Edit14 = nullptr;
    QTimeEdit *DateTimePicker2;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4 = nullptr;
    QPlainTextEdit *Memo1;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5;

  private:
    void build();
    void reset() override;
    void setPreacherEditable(bool editable);
    QString officerField(const QString &nimp) const;   // what the liturgist/PKT field shows for a stored value
    QString officerValue(const QLineEdit *field) const;  // what is stored for the field's text
    QString key(const char *button) const;

    const Worship::HomeConfig &c_;
    WorshipPickers pickers_;
};

// The council member picked as "[NIMP]NAME": the NIMP, the ten characters
// after the opening bracket (empty for an empty field).
QString bracketedNimp(const QString &shown);
