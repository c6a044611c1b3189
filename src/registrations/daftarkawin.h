#pragma once
#include "registrations/registrationform.h"
#include "ui/fieldmap.h"

class QButtonGroup;
class QPushButton;
class QTabWidget;
class TFCariOfficer;
class TPhotoBox;

// "Pendaftaran >> Perkawinan >> Pendaftaran Perkawinan": groom and bride
// (baptised and confirmed members, or typed in), each side's parents or
// guardian, two witnesses, the civil registration, the church blessing and
// the preparation, the couple's photo, and whether the blessing was done or
// cancelled. It changes no member row.
class TFDaftarKawin : public TRegistrationForm {
    Q_OBJECT
  public:
    // `pastorPicker` (may be null) fills the blessing's pastor.
    TFDaftarKawin(TDM *dm, TFCariNIJ *picker, TFCariOfficer *pastorPicker, QWidget *parent = nullptr);

    // A person's side on the first two tabs.
    struct Person {
        QRadioButton *internal, *external;
        QLineEdit *nij;
        QToolButton *pick;
        QList<QLineEdit *> texts;  // name, place of birth, ... nationality
        QList<QDateEdit *> dates;  // birth, baptism, confirmation
        QString key;               // the picker context
    };
    // A side's parents or guardian on the third tab.
    struct Parents {
        QRadioButton *internal, *external, *parents, *guardian;
        QLineEdit *fatherNij, *fatherName, *fatherPlace;
        QDateEdit *fatherBorn;
        QLineEdit *motherNij, *motherName, *motherPlace;
        QDateEdit *motherBorn;
        QLineEdit *guardianName, *guardianPlace;
        QDateEdit *guardianBorn;
        QToolButton *pickFather, *pickMother;
        QString fatherKey, motherKey;
    };
    Person groom, bride;
    Parents groomParents, brideParents;

    // Handlers.
    void personStatusClick(Person &p, bool internal);    // RadioButton1/2, 9/10
    void parentsRuleClick(Parents &p);                   // RadioButton5..8, 11..14
    void Button1Click();   // photo "Upload"
    void Button2Click();   // photo "Reset"
    void Button3Click();   // "Generate Majelis yang Bertugas"
    void SpeedButton5Click();  // the blessing's pastor

    QLineEdit *Edit1;
    QTabWidget *PageControl1;
    TPhotoBox *Image1;
    QPushButton *Button1, *Button2, *Button3;
    QToolButton *SpeedButton5;
    QTimeEdit *DateTimePicker16, *DateTimePicker17;

    static const char *const kNoDefaultPhoto;
    static const QString kPastorContext;

  protected:
    void resetForm() override;
    void fill(const TQuery &row) override;
    QVariantMap values() const override;

  private:
    QWidget *personTab(Person &p, const char *const names[], const char *radioNames[2], const char *pickName);
    QWidget *parentsBox(Parents &p, const QString &title, const char *const names[]);
    void registerContexts();
    bool loadDefaultPhoto();
    TFieldMap map_;
    TFCariOfficer *FCariNIP;
};
