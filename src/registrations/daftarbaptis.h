#pragma once
#include "registrations/registrationform.h"

// "Pendaftaran >> Baptisan >> Pendaftaran Baptis": the child (a member not yet
// baptised, or typed in), the parents, the preparation and the service, the
// documents handed in, and whether the baptism was done or cancelled. Saving
// marks a chosen member baptised.
class TFDaftarBaptis : public TRegistrationForm {
    Q_OBJECT
  public:
    TFDaftarBaptis(TDM *dm, TFCariNIJ *picker, QWidget *parent = nullptr);

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12,
        *Edit13, *Edit14, *Edit15, *Edit16, *Edit17, *Edit18, *Edit20, *Edit21, *Edit24;
    QDateEdit *DateTimePicker1, *DateTimePicker2, *DateTimePicker4, *DateTimePicker5, *DateTimePicker6;
    QTimeEdit *DateTimePicker3;
    QComboBox *ComboBox2;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3;  // the child, the father, the mother
    static const QString kChild, kFather, kMother;                 // their picker contexts

  protected:
    Registrations::Effect after() const override;
    void applyStatus(bool internal) override;

  private:
    Parent father() const;
    Parent mother() const;
    void registerContexts();
};

