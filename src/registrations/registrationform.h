#pragma once
// The shape the baptism, catechism and marriage registration screens share:
// the number field ("[Auto]" while new), "Validasi Pelaksanaan" ("Sudah",
// "Batal"), "Simpan" / "Cari" / "Reset Form" / "Close", the save (insert or
// change decided by looking the number up, the message, the 3-second reset
// timer), the refusal to load a closed registration, and the search screen
// with its two filters, deletion and "Preview".
#include <QHash>
#include <QList>
#include <QVariantMap>
#include <functional>

#include "registrations/store.h"
#include "ui/search.h"

class Field;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QTimeEdit;
class QTimer;
class QToolButton;
class TFCariNIJ;
class TFCariRegistrasi;

namespace Report {
class Definition;
}

class TRegistrationForm : public TScreen {
    Q_OBJECT
  public:
    struct Texts {
        QString inserted;  // "Data Pendaftaran Baptis berhasil di-input"
        QString changed;   // "... berhasil di-ubah"
        QString locked;    // the refusal to load a closed registration
    };
    TRegistrationForm(TDM *dm, const Registrations::Kind &kind, const Texts &texts, TFCariNIJ *picker,
                      QWidget *parent);

    void FormActivate() override;
    void SimpanClick();   // "Simpan"
    void CariClick();     // "Cari"
    void ResetClick();    // "Reset Form"
    void Timer1Timer();   // the reset after a save

    // Loads a registration from the search: refused with the lock message
    // when it is closed (false); otherwise the screen shows it for change.
    bool loadRow(const TQuery &row);

    // A control by its designer name (Edit1, DateTimePicker4, ...).
    QWidget *control(const QString &name) const { return controls_.value(name); }
    const Registrations::Kind &kind() const { return kind_; }

    QLineEdit *numberField = nullptr;
    QRadioButton *RadioButton3 = nullptr, *RadioButton4 = nullptr;  // "Sudah", "Batal"
    QTimer *Timer1;
    TFCariRegistrasi *search = nullptr;

  protected:
    // The screen's reset (activation, "Reset Form", the timer).
    virtual void resetForm() = 0;
    // Fills the screen from a pending row.
    virtual void fill(const TQuery &row) = 0;
    // Every parameter of the kind but `nr`, `va` and `un`.
    virtual QVariantMap values() const = 0;
    // The member register change of this save, run in its transaction.
    virtual Registrations::Effect before() const { return {}; }
    virtual Registrations::Effect after() const { return {}; }
    virtual void saved(const Registrations::Saved &) {}

    // Construction: named controls, remembered for control().
    QLineEdit *edit(const char *name, bool upper = false);
    QDateEdit *date(const char *name);
    QTimeEdit *time(const char *name);
    QCheckBox *check(const char *name, const QString &caption);
    QRadioButton *radio(const char *name, const QString &caption);
    QComboBox *combo(const char *name, const QStringList &items);
    QToolButton *pickButton(const char *name);
    // The number field and the validation pair, built by the base.
    QWidget *validationGroup();
    // "Simpan", "Cari", "Reset Form", "Close" as a row of buttons.
    QLayout *commandRow();
    // The base's part of the reset: number "[Auto]", validation cleared, timer off.
    void resetCommon();

    // The "Internal"/"Eksternal" (or "Wali") rule for a group of fields: the
    // number fields show `word`; the texts are emptied and editable or
    // read-only; the dates are today and enabled or not; the pick buttons on
    // or off.
    struct Side {
        QList<QLineEdit *> numbers;
        QList<QLineEdit *> texts;
        QList<QDateEdit *> dates;
        QList<QAbstractButton *> pickers;
    };
    static void applySide(const Side &side, const QString &word, bool editable, bool pickersOn);
    // The check boxes as "Y"/"N" and back.
    static QString flag(const QCheckBox *box);
    static void setFlag(QCheckBox *box, const Field &value);

    TFCariNIJ *FCariNIJ;

  private:
    const Registrations::Kind &kind_;
    Texts texts_;
    QHash<QString, QWidget *> controls_;
    template <class W>
    W *remember(W *w, const char *name);
};

// The search screen of a registration: "Nama ..." and "Status Gereja"
// filters, the list, deletion with confirmation, the double click that loads
// a pending registration into the form, and "Preview" of the selected one.
class TFCariRegistrasi : public TSearchScreen {
    Q_OBJECT
  public:
    struct Shape {
        QString name, caption;
        QString table;
        QString nameCaption, nameStatus, nameColumn, nameParam;  // "Nama Baptis", ..., "nama_baptis", "nb"
        QString statusColumn, statusParam;                       // "internal_eksternal", "ie"
        QList<TDBGrid::Column> columns;
        TQuery TDM::*list;
        // The printed form of the selected row.
        std::function<Report::Definition(TDM &dm, const TQuery &row)> form;
    };
    TFCariRegistrasi(TDM *dm, const Shape &shape, TRegistrationForm *form, QWidget *parent = nullptr);

    void PreviewClick();
    QLineEdit *Edit1;
    QComboBox *ComboBox1;

  private:
    Shape shape_;
    TRegistrationForm *form_;
};

// The service times and places offered for a baptism or a confirmation.
const QStringList &serviceTimes();
