#pragma once
#include "registrations/registrationform.h"
#include "ui/fieldmap.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QTimeEdit;
class QToolButton;

// "Pendaftaran >> Baptisan >> Pendaftaran Baptis": the child (a member not yet
// baptised, or typed in), the parents, the preparation and the service, the
// documents handed in, and whether the baptism was done or cancelled. Saving
// marks a chosen member baptised.
class TFDaftarBaptis : public TRegistrationForm {
    Q_OBJECT
  public:
    TFDaftarBaptis(TDM *dm, TFCariNIJ *picker, QWidget *parent = nullptr);

    void RadioButton1Click();  // "Internal"
    void RadioButton2Click();  // "Eksternal"
    void SpeedButton1Click();  // the child
    void SpeedButton2Click();  // the father
    void SpeedButton3Click();  // the mother

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12,
        *Edit13, *Edit14, *Edit15, *Edit16, *Edit17, *Edit18, *Edit20, *Edit21, *Edit24;
    QDateEdit *DateTimePicker1, *DateTimePicker2, *DateTimePicker4, *DateTimePicker5, *DateTimePicker6;
    QTimeEdit *DateTimePicker3;
    QComboBox *ComboBox2;
    QRadioButton *RadioButton1, *RadioButton2;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3;
    QList<QCheckBox *> documents;  // CheckBox1..CheckBox5

    static const QString kChild, kFather, kMother;  // the picker contexts

  protected:
    void resetForm() override;
    void fill(const TQuery &row) override;
    QVariantMap values() const override;
    Registrations::Effect after() const override;

  private:
    void applyStatus(bool internal);
    void registerContexts();
    TFieldMap map_;
};

