#pragma once
#include <QString>
#include <functional>

#include "ui/fieldmap.h"
#include "ui/worklist.h"
#include "worship/editorbase.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDBGrid;
class TDM;
class TFCariNIJ;
class TFCariOfficer;
class TQuery;
class TWorshipValidation;

namespace Worship {
struct Config;
}

// A save refused because the record `kode` of `table` changed on another
// workstation: asks whether to load what is stored now; on Yes `load` gets
// the stored row, on No the screen stays as it is.
void offerStoredRecord(TDM &dm, const QString &table, const QString &kode, const std::function<void(const TQuery &)> &load);

// The pickers a worship editor asks.
struct WorshipPickers {
    TFCariOfficer *council, *pastor, *vicar, *student;
    TWorshipValidation *validation;
    TFCariNIJ *member = nullptr;  // the member picker (hosts, validators of home services)
};

// The worship editor with officers on duty and validation by P5 then P1
// (Sunday and church-holiday services), one class configured by kind: its
// controls keep the same names in every kind; what differs (times, preacher
// kinds, duty positions, the title field, "Kantong Lainnya", removal of an
// officer) comes from the kind's configuration.
class TFIbadah : public TWorshipEditor {
    Q_OBJECT
  public:
    TFIbadah(TDM *dm, const Worship::Config &config, const WorshipPickers &pickers, QWidget *parent = nullptr);

    const Worship::Config &config() const { return c_; }

    // Fills the editor from a stored row (the search screen's choice).
    void load(const TQuery &row);

    void FormActivate() override;
    void ComboBox4Change();    // "Jam": the usual place of that time
    void ComboBox2Change();    // preacher kind
    void SpeedButton4Click();  // preacher pick
    void SpeedButton3Click();  // officer pick
    void SpeedButton5Click();  // "Add"
    void DBGrid1DblClick();    // officer removal
    void SpeedButton2Click();  // "Validasi P5"
    void SpeedButton1Click();  // "Validasi P1"
    void BitBtn1Click() override;  // "Simpan"

    QLineEdit *Edit1, *Edit2, *Edit3 = nullptr, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11,
        *Edit12, *Edit13, *Edit14, *Edit15, *Edit16, *Edit17, *Edit18, *Edit19, *Edit20, *Edit21,
        *Edit22 = nullptr;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5 = nullptr;
    QPlainTextEdit *Memo1;
    QLabel *Label27;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5;
    QCheckBox *CheckBox1, *CheckBox2;  // beside "Validasi P1" and "Validasi P5"
    TDBGrid *DBGrid1;
    TWorkList Officers;

  private:
    void build();
    void reset() override;
    // The code field takes `code`; a new value reloads the officer list.
    void setCode(const QString &code);
    void setPreacherEditable(bool editable);
    // The amounts and attendance as numbers; false (with a message) when one is not.
    bool numbers(QVariantMap &values) const;

    const Worship::Config &c_;
    WorshipPickers pickers_;
    TFieldMap map_;
    QString churchName_;
};
