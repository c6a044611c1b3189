#pragma once
#include "registrations/registrationform.h"

class QLabel;
class TBarcodeLabel;

namespace Report {
struct ListReport;
}

// "Pendaftaran >> Katekisasi/Sidi": the catechumen (a baptised, not yet
// confirmed member, or typed in), the parents, the preparation and the
// confirmation service, the documents, and whether the confirmation was done
// or cancelled. The number shows as a Code 39 barcode. A confirmation done
// for a member writes the church's name as the member's place of confirmation.
class TFKatekisasi : public TRegistrationForm {
    Q_OBJECT
  public:
    TFKatekisasi(TDM *dm, TFCariNIJ *picker, QWidget *parent = nullptr);

    static const QString kCatechumen, kFather, kMother;  // the picker contexts

    // The barcode and its digits under it.
    TBarcodeLabel *Label1;
    QLabel *Label2;
    static const char *const kSampleCode;  // "12345678900"

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12,
        *Edit13, *Edit14, *Edit15, *Edit16, *Edit17, *Edit18, *Edit19, *Edit20, *Edit21, *Edit22, *Edit23,
        *Edit24, *Edit25, *Edit26, *Edit27, *Edit28;
    QDateEdit *DateTimePicker1, *DateTimePicker2, *DateTimePicker4, *DateTimePicker5, *DateTimePicker6,
        *DateTimePicker7;
    QTimeEdit *DateTimePicker3;
    QComboBox *ComboBox2;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3;  // the catechumen, the father, the mother

  protected:
    Registrations::Effect before() const override;
    void saved(const Registrations::Saved &s) override;
    // Also shows the sample code until a new registration is saved.
    void applyStatus(bool internal) override;

  private:
    Parent father() const;
    Parent mother() const;
    void showCode(const QString &digits);
    void registerContexts();
};

// The report of pending catechism registrations ("Laporan Katekisasi/SIDI").
const Report::ListReport &catechismReport();
