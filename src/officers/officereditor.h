#pragma once
#include <QHash>
#include <QVariantMap>

#include <functional>

#include "officers/registers.h"
#include "ui/fieldmap.h"
#include "ui/screen.h"

class QButtonGroup;
class QPushButton;
class QToolButton;
class QWidget;
class TFCariOfficerList;
class TPhotoBox;
class Field;

// The editors of pastors, vicars and practice students ("Master >> Pendeta"
// and its sisters): one screen, built from its register's configuration. The
// number is typed; saving looks it up and inserts a new row or, after the
// warning "Maaf...NIP Sudah ada!, Anda masuk dalam mode: Perubahan Data",
// changes the row with that number. Controls keep the names the register
// gives them (`control(name)`).
class TFOfficerEditor : public TScreen {
    Q_OBJECT
  public:
    TFOfficerEditor(TDM *dm, const Officers::Register &reg, TFCariOfficerList *search, QWidget *parent = nullptr);

    const Officers::Register &reg() const { return r_; }
    // A control by its name ("Edit1", "DateTimePicker2", "ComboBox1", "Image1", or a
    // status button "RadioButton1"..).
    QWidget *control(const QString &name) const { return controls_.value(name); }

    // The fields as the store writes them (column -> value), and a record
    // into the fields (a column's value by name).
    QVariantMap values() const;
    void load(const std::function<Field(const QString &column)> &column);

    void FormActivate() override;  // the reset
    void SaveClick();              // "Simpan"
    void SpeedButton3Click();      // "Cari"
    void SpeedButton4Click();      // "Reset Form"
    void SpeedButton5Click();      // "Close"
    void Button1Click();           // "Upload"
    void PhotoResetClick();        // "Reset" beside the photo

    QPushButton *SaveButton, *SpeedButton3, *SpeedButton4, *SpeedButton5;
    QPushButton *Button1, *PhotoReset;
    TPhotoBox *Image1;

  private:
    QWidget *widgetOf(const Officers::RegisterField &f) const;
    bool loadDefaultPhoto();

    const Officers::Register &r_;
    TFCariOfficerList *search_;
    QHash<QString, QWidget *> controls_;
    QButtonGroup *status_ = nullptr;
    TFieldMap map_;
};
