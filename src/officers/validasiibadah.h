#pragma once
#include <QString>

#include "ui/screen.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFCariOfficer;

// The PIN check "Validasi": a council member confirms with his or her PIN.
// It takes the council number and the name to show, and answers accepted or
// not; a wrong PIN answers "Maaf...PIN anda salah!" and the dialog stays open
// for another try.
class TFValidasiIbadah : public TScreen {
    Q_OBJECT
  public:
    explicit TFValidasiIbadah(TDM *dm, QWidget *parent = nullptr);

    // Shows the dialog modally for council member `nimp`; true when accepted.
    bool check(const QString &nimp, const QString &name);

    void FormActivate() override;
    void Button1Click();  // "OK" (and Enter in the PIN field)
    void Button2Click();  // "Cancel"

    QLabel *Image1;
    QLabel *Label5;   // the name
    QLineEdit *Edit1; // the PIN, shown as "*", at most five characters
    QPushButton *Button1, *Button2;
    QLabel *StatusBar1;

  private:
    QString nimp_;
};

// The validation rules of the five kinds of worship record, in one place. A
// worship editor and its search screen call it in a line:
//
//   // "Validasi P5" / "Validasi P1" "..." of the Sunday editor:
//   FValidasi->validate(Worship::Minggu, Worship::P5, Edit30, Edit31);
//   FValidasi->validate(Worship::Minggu, Worship::P1, Edit30, Edit31);
//   // double-click in the search screen, before the row is loaded:
//   if (!FValidasi->mayOpen(Worship::Minggu, DM->Q3.field("validasi_1").asString())) return;
//   // the printed form's caption and the check box beside a validation field:
//   Worship::formCaption(Worship::Minggu, validasi_1)   Worship::checkState(Edit31->text())
namespace Worship {

enum Kind { Minggu, Sektor, Pelkat, Syukur, HariRaya };
enum Step { P5, P1 };

struct Rule {
    Kind kind;
    QString table;
    QString editor;          // the editor's screen name
    QStringList columns;     // the validation columns in the order they are filled
    QString finalColumn;     // filled: the record is final ("REALISASI")
    bool byCouncilPin;       // validated by a council member's PIN (else picked as a member, no PIN)
    enum Opening { Free, PinOfValidator, PinOfMembersCouncilRow } opening;
};
const Rule &rule(Kind kind);

// "Form : REALISASI Ibadah" when the final validation is filled, else "Form : DRAFT Ibadah".
QString formCaption(const QString &finalValue);
// The check box beside a validation field: grey (partly checked) when filled.
int checkState(const QString &value);

}  // namespace Worship

class TWorshipValidation {
  public:
    TWorshipValidation(TDM *dm, TFCariOfficer *council, TFValidasiIbadah *pin);

    // "Validasi P5" or "Validasi P1" of the Sunday or church-holiday editor:
    // P1 only after P5; the council picker, then the chosen member's PIN; the
    // NIMP goes into the field of the pressed button. True when it did.
    bool validate(Worship::Kind kind, Worship::Step step, QWidget *p5Field, QWidget *p1Field);

    // Opening a record from a search screen: asks the validator's PIN where
    // the kind protects validated records. `value` is the record's validation
    // column (`validasi_1`, or `validasi` for sector worship).
    bool mayOpen(Worship::Kind kind, const QString &value);

  private:
    TDM *DM;
    TFCariOfficer *council_;
    TFValidasiIbadah *pin_;
};

// The program's PIN check and worship validation (set by the officers' wiring).
extern TFValidasiIbadah *FValidasiIbadah;
extern TWorshipValidation *FValidasi;
