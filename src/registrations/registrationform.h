#pragma once
// The shape the baptism, catechism and marriage registration screens share:
// the number field ("[Auto]" while new), "Validasi Pelaksanaan" ("Sudah",
// "Batal"), "Simpan" / "Cari" / "Reset Form" / "Close", the save (insert or
// change decided by looking the number up, the message, the 3-second reset
// timer), the refusal to load a closed registration, and the search screen
// with its two filters, deletion and "Preview". The baptism and catechism
// forms also take from it the church status "Internal"/"Eksternal", the
// documents handed in, the service time and the preparation and service group.
#include <QHash>
#include <QList>
#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <utility>

#include "registrations/store.h"
#include "ui/controls.h"
#include "ui/fieldmap.h"
#include "ui/picker.h"
#include "ui/search.h"

class Field;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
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

    // The church status of a form that has one (`churchStatus()`): "Internal"
    // or "Eksternal". Null on the marriage form, whose status is per person.
    void RadioButton1Click();  // "Internal"
    void RadioButton2Click();  // "Eksternal"

    QLineEdit *numberField = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;  // "Internal", "Eksternal"
    QRadioButton *RadioButton3 = nullptr, *RadioButton4 = nullptr;  // "Sudah", "Batal"
    QList<QCheckBox *> documents;  // CheckBox1, CheckBox2, ... (`addDocuments()`)
    QTimer *Timer1;
    TFCariRegistrasi *search = nullptr;

  protected:
    // The screen's reset (activation, "Reset Form", the timer); by default the
    // base's part and `fields_`. The base then sets the service times to now,
    // chooses "Internal" and clears the documents.
    virtual void resetForm();
    // Fills the screen from a pending row (by default `fields_`), after the
    // base chose the row's church status; the base then loads the service
    // times and the documents.
    virtual void fill(const TQuery &row);
    // Every parameter of the kind but `nr`, `va` and `un` (by default
    // `fields_`); the base adds the service times, the church status `ie` and
    // the documents.
    virtual QVariantMap values() const;
    // The member register change of this save, run in its transaction.
    virtual Registrations::Effect before() const { return {}; }
    virtual Registrations::Effect after() const { return {}; }
    virtual void saved(const Registrations::Saved &) {}

    // Construction: named controls, remembered for control().
    QLineEdit *edit(const char *name, bool upper = false);
    QDateEdit *date(const char *name);
    QTimeEdit *time(const char *name);
    // A time written and loaded with the form as `column` (parameter
    // `param`), the time of day on every reset.
    QTimeEdit *time(const char *name, const char *column, const char *param);
    QCheckBox *check(const char *name, const QString &caption);
    QRadioButton *radio(const char *name, const QString &caption);
    QComboBox *combo(const char *name, const QStringList &items);
    QToolButton *pickButton(const char *name);
    // A pick button that opens the member picker in context `context`.
    QToolButton *pickButton(const char *name, const QString &context);
    // The dates of the baptism and catechism forms, made in this order:
    // DateTimePicker1 (the preparation), DateTimePicker2 (the service),
    // DateTimePicker4 (the person's birth), DateTimePicker5 and
    // DateTimePicker6 (the father's and the mother's birth).
    void sacramentDates(QDateEdit *&prepared, QDateEdit *&held, QDateEdit *&born, QDateEdit *&fatherBorn,
                        QDateEdit *&motherBorn);
    // Then the preparation's time DateTimePicker3 ("jam_pengembalaan"), the
    // service's time and place ComboBox2 and the church status (its row
    // returned), and the pick buttons SpeedButton1, SpeedButton2, ... with
    // their member picker contexts (the person, the father, the mother).
    QLayout *serviceChoices(QTimeEdit *&preparedAt, QComboBox *&heldAt);
    void memberPicks(std::initializer_list<std::pair<QToolButton **, QString>> buttons);
    // The church status pair RadioButton1 "Internal" / RadioButton2
    // "Eksternal" in a row. The form stores it as `internal_eksternal`
    // (parameter `ie`); a reset chooses "Internal"; each choice runs
    // `applyStatus`.
    QLayout *churchStatus();
    // What the church status changes on the form.
    virtual void applyStatus(bool /*internal*/) {}
    // The documents handed in, as check boxes CheckBox1, CheckBox2, ... in
    // this order, stored "Y"/"N" in `column` through `param`.
    struct Document {
        const char *caption, *column, *param;
    };
    void addDocuments(const QList<Document> &docs);
    // " Checklist Kelengkapan Dokumen " with the documents' check boxes.
    QWidget *documentsGroup();
    // " Pengembalaan & Pelaksanaan ": the preparation's date and time, the
    // service's date and time, who serves it and the validation pair.
    QWidget *serviceGroup(QDateEdit *prepared, QTimeEdit *preparedAt, QDateEdit *held, QComboBox *heldAt,
                          QLineEdit *servedBy);
    // A field and the control beside it; the field takes the room.
    static QHBoxLayout *fieldPair(QWidget *field, QWidget *beside);

    // The group `caption` of the person registered: the member number with
    // its pick button, the name, the place and date of birth, then `more`.
    QWidget *personGroup(const char *caption, const char *nameCaption, QLineEdit *nij, QToolButton *pick,
                         QLineEdit *name, QLineEdit *place, QDateEdit *born, const QList<Controls::Row> &more);
    // A parent on the baptism and catechism forms: the member number with
    // its pick button, the name, the place and date of birth, the job, and
    // the parent's further rows.
    struct Parent {
        const char *nijCaption, *nameCaption;  // "NIJ Ayah", "Nama Ayah"
        QLineEdit *nij;
        QToolButton *pick;
        QLineEdit *name, *place;
        QDateEdit *born;
        QLineEdit *job;
        QList<Controls::Row> more;
    };
    // The person's number `nij` (through `nijParam`) and the columns
    // `nama_<who>`, `tmpt_lahir_<who>`, `tgl_lahir_<who>` ("baptis", "sidi")
    // through "n", "tl" and "tgll" followed by the first letter of `who`.
    static QList<TFieldMap::Entry> personFields(QLineEdit *nij, const char *nijParam, QLineEdit *name,
                                                QLineEdit *place, QDateEdit *born, const QString &who);
    // The parent's columns `nij_<who>`, `nama_<who>`, `tmpt_lahir_<who>`,
    // `tgl_lahir_<who>`, `pekerjaan_<who>` ("ayah", "ibu"): the number and the
    // name through `nijParam` and `nameParam`, the others through "tl", "tgll"
    // and "p" followed by the first letter of `who`.
    static QList<TFieldMap::Entry> parentFields(const Parent &p, const QString &who, const char *nijParam,
                                                const char *nameParam);
    // The columns of the preparation and the service.
    static QList<TFieldMap::Entry> serviceFields(QDateEdit *prepared, QDateEdit *held, QComboBox *heldAt,
                                                 QLineEdit *servedBy);
    // " Keterangan Orang Tua/Wali ": the father's column beside the mother's.
    QWidget *parentsGroup(const Parent &father, const Parent &mother);
    // The member picker's context `key` for a parent, any living member of
    // `select`: the choice fills the parent's fields and `more`, then runs
    // `chosen`; "Pilih" on an empty list shows "Internal" in the number and
    // empties the parent's fields and `cleared`.
    void registerParent(const QString &key, const QString &select, const Parent &p,
                        const QList<TPicker::Target> &more, const QList<QLineEdit *> &cleared,
                        const std::function<void(const TQuery &)> &chosen = {});
    // `field` shows the registration's number (read-only).
    void numberIn(QLineEdit *field);
    // The number field and the validation pair, built by the base.
    QWidget *validationGroup();
    // "Simpan", "Cari", "Reset Form", "Close" as a row of buttons.
    QLayout *commandRow();
    // The form's groups in a grid (row, column, rows, columns) over the
    // command row.
    struct Cell {
        QWidget *group;
        int row, column, rows = 1, columns = 1;
    };
    void layOut(const QList<Cell> &cells);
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
    // The record's columns and the form's controls (the default reset, fill
    // and values).
    TFieldMap fields_;

  private:
    void resetAll();
    template <class W>
    struct Stored {
        W *control;
        const char *column, *param;
    };
    const Registrations::Kind &kind_;
    Texts texts_;
    QHash<QString, QWidget *> controls_;
    QList<Stored<QTimeEdit>> times_;
    QList<Stored<QCheckBox>> documents_;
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
