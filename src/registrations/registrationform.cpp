/*
 * Provides the shared machinery of the registration screens: helpers that create and name controls
 * while recording time fields and document checkboxes, builders for the common groups and grid,
 * field-map entries derived from a column suffix, and picker contexts for parents. Saving collects
 * the field map's values plus times, church status, Y/N document flags, validation and user name,
 * and passes them with the subclass's before and after effects to Registrations::save. On success
 * it shows the number, calls saved and starts a three-second single-shot timer whose timeout
 * resets the form. loadRow is the path back from TFCariRegistrasi, the search screen that filters,
 * deletes and previews registrations.
 */
#include "registrations/registrationform.h"

#include <QApplication>
#include <QFormLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/dm.h"
#include "core/query.h"
#include "register/carinij.h"
#include "report/preview.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/msg.h"

using Controls::named;

const QStringList &serviceTimes() {
    // The same list feeds the time combo and the field map's List entry, so stored values always
    // match the choices.
    static const QStringList t = {"07:00 Saroa", "08:00 Bukit Lanor", "09:00 Saroa", "18:00 Saroa"};
    return t;
}

TRegistrationForm::TRegistrationForm(TDM *dm, const Registrations::Kind &kind, const Texts &texts,
                                     TFCariNIJ *picker, QWidget *parent)
    : TScreen(dm, parent), FCariNIJ(picker), kind_(kind), texts_(texts) {
    // After a successful save the timer fires once, 3000 ms later, and resets the form.
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(3000);
    on(Timer1, &QTimer::timeout, [this] { Timer1Timer(); });
}

template <class W>
W *TRegistrationForm::remember(W *w, const char *name) {
    named(w, name);
    // Registers the widget under its object name as well, so it can be found by name later.
    controls_.insert(QString::fromLatin1(name), w);
    return w;
}

QLineEdit *TRegistrationForm::edit(const char *name, bool upper) {
    auto *e = remember(new QLineEdit(this), name);
    if (upper) Fields::capitalise(e);
    return e;
}
QDateEdit *TRegistrationForm::date(const char *name) {
    auto *d = remember(new QDateEdit(this), name);
    Fields::dateField(d);
    return d;
}
QTimeEdit *TRegistrationForm::time(const char *name) {
    auto *t = remember(new QTimeEdit(this), name);
    t->setDisplayFormat("HH:mm");
    return t;
}
// Times registered here are saved and loaded through times_ by column and parameter, not through
// the field map.
QTimeEdit *TRegistrationForm::time(const char *name, const char *column, const char *param) {
    QTimeEdit *t = time(name);
    times_ << Stored<QTimeEdit>{t, column, param};
    return t;
}
QCheckBox *TRegistrationForm::check(const char *name, const QString &caption) {
    return remember(new QCheckBox(caption, this), name);
}
QRadioButton *TRegistrationForm::radio(const char *name, const QString &caption) {
    return remember(new QRadioButton(caption, this), name);
}
QComboBox *TRegistrationForm::combo(const char *name, const QStringList &items) {
    auto *c = remember(new QComboBox(this), name);
    Fields::chooseOnly(c, items);
    return c;
}
QToolButton *TRegistrationForm::pickButton(const char *name) {
    auto *b = remember(new QToolButton(this), name);
    b->setText("...");
    return b;
}

QToolButton *TRegistrationForm::pickButton(const char *name, const QString &context) {
    QToolButton *b = pickButton(name);
    // Each click opens the shared member picker in the context registered under this key.
    on(b, &QToolButton::clicked, [this, context] { FCariNIJ->open(context); });
    return b;
}

void TRegistrationForm::sacramentDates(QDateEdit *&prepared, QDateEdit *&held, QDateEdit *&born,
                                       QDateEdit *&fatherBorn, QDateEdit *&motherBorn) {
    prepared = date("DateTimePicker1");
    held = date("DateTimePicker2");
    born = date("DateTimePicker4");
    fatherBorn = date("DateTimePicker5");
    motherBorn = date("DateTimePicker6");
}

QLayout *TRegistrationForm::serviceChoices(QTimeEdit *&preparedAt, QComboBox *&heldAt) {
    preparedAt = time("DateTimePicker3", "jam_pengembalaan", "jamp");
    heldAt = combo("ComboBox2", serviceTimes());
    return churchStatus();
}

void TRegistrationForm::memberPicks(std::initializer_list<std::pair<QToolButton **, QString>> buttons) {
    int n = 0;
    for (const auto &[button, context] : buttons) {
        // Numbering starts at 1 and follows list order.
        const QByteArray name = "SpeedButton" + QByteArray::number(++n);
        *button = pickButton(name.constData(), context);
    }
}

QLayout *TRegistrationForm::churchStatus() {
    // These two are not made non-exclusive, so they behave as one choice.
    RadioButton1 = radio("RadioButton1", "Internal");
    RadioButton2 = radio("RadioButton2", "Eksternal");
    on(RadioButton1, &QRadioButton::clicked, [this] { RadioButton1Click(); });
    on(RadioButton2, &QRadioButton::clicked, [this] { RadioButton2Click(); });
    auto *row = new QHBoxLayout;
    row->addWidget(RadioButton1);
    row->addWidget(RadioButton2);
    row->addStretch(1);
    return row;
}

void TRegistrationForm::RadioButton1Click() {
    // Checks the button itself because resetAll and loadRow call this as well as a click.
    RadioButton1->setChecked(true);
    applyStatus(true);
}

void TRegistrationForm::RadioButton2Click() {
    RadioButton2->setChecked(true);
    applyStatus(false);
}

void TRegistrationForm::addDocuments(const QList<Document> &docs) {
    for (const Document &d : docs) {
        // Numbering continues from the existing count, so a second addDocuments call would not
        // repeat names.
        const QByteArray name = "CheckBox" + QByteArray::number(documents.size() + 1);
        QCheckBox *box = check(name.constData(), QString::fromUtf8(d.caption));
        documents << box;
        // documents holds the widgets for layout and reset; documents_ pairs each one with its
        // column and parameter for saving and loading.
        documents_ << Stored<QCheckBox>{box, d.column, d.param};
    }
}

// Lists only the checkboxes already added, so addDocuments must run first.
QWidget *TRegistrationForm::documentsGroup() {
    auto *g = new QGroupBox(" Checklist Kelengkapan Dokumen ", this);
    auto *l = new QVBoxLayout(g);
    for (QCheckBox *b : documents) l->addWidget(b);
    return g;
}

QWidget *TRegistrationForm::serviceGroup(QDateEdit *prepared, QTimeEdit *preparedAt, QDateEdit *held,
                                         QComboBox *heldAt, QLineEdit *servedBy) {
    auto *g = new QGroupBox(" Pengembalaan & Pelaksanaan ", this);
    g->setLayout(Controls::form({{"Tgl.Pengembalaan", nullptr, fieldPair(prepared, preparedAt)},
                                 {"Tgl.Pelaksanaan", nullptr, fieldPair(held, heldAt)},
                                 {"Dilayani Oleh Pdt.", servedBy},
                                 {nullptr, validationGroup()}}));
    return g;
}

QHBoxLayout *TRegistrationForm::fieldPair(QWidget *field, QWidget *beside) {
    auto *l = new QHBoxLayout;
    // The field stretches and the control beside it keeps its natural width.
    l->addWidget(field, 1);
    l->addWidget(beside);
    return l;
}

QWidget *TRegistrationForm::personGroup(const char *caption, const char *nameCaption, QLineEdit *nij,
                                        QToolButton *pick, QLineEdit *name, QLineEdit *place, QDateEdit *born,
                                        const QList<Controls::Row> &more) {
    auto *g = new QGroupBox(QString::fromUtf8(caption), this);
    QList<Controls::Row> rows = {{"Nomor Induk Jemaat (NIJ)", nullptr, fieldPair(nij, pick)},
                                 {nameCaption, name},
                                 {"Tempat/Tgl.Lahir", nullptr, fieldPair(place, born)}};
    g->setLayout(Controls::form(rows << more));
    return g;
}

QWidget *TRegistrationForm::parentsGroup(const Parent &father, const Parent &mother) {
    auto *g = new QGroupBox(" Keterangan Orang Tua/Wali ", this);
    auto *columns = new QHBoxLayout(g);
    for (const Parent &p : {father, mother}) {
        QList<Controls::Row> rows = {{p.nijCaption, nullptr, fieldPair(p.nij, p.pick)},
                                     {p.nameCaption, p.name},
                                     {"Tempat Lahir", p.place},
                                     {"Tgl.Lahir", p.born},
                                     {"Pekerjaan", p.job}};
        columns->addLayout(Controls::form(rows << p.more));
    }
    return g;
}

QList<TFieldMap::Entry> TRegistrationForm::personFields(QLineEdit *nij, const char *nijParam, QLineEdit *name,
                                                       QLineEdit *place, QDateEdit *born, const QString &who) {
    // The first letter of who builds the parameter names: "sidi" gives ns, tls and tglls. The
    // number column is always plain "nij".
    const QString w = who.left(1);
    return {{nij, "nij", nijParam},
            {name, "nama_" + who, "n" + w, TFieldMap::Upper},
            {place, "tmpt_lahir_" + who, "tl" + w, TFieldMap::Upper},
            {born, "tgl_lahir_" + who, "tgll" + w, TFieldMap::Date}};
}

QList<TFieldMap::Entry> TRegistrationForm::parentFields(const Parent &p, const QString &who, const char *nijParam,
                                                       const char *nameParam) {
    // The number and name parameters come from the caller; the rest use the first letter, so "ibu"
    // gives tli, tglli and pi.
    const QString w = who.left(1);
    return {{p.nij, "nij_" + who, nijParam},
            {p.name, "nama_" + who, nameParam, TFieldMap::Upper},
            {p.place, "tmpt_lahir_" + who, "tl" + w, TFieldMap::Upper},
            {p.born, "tgl_lahir_" + who, "tgll" + w, TFieldMap::Date},
            {p.job, "pekerjaan_" + who, "p" + w}};
}

QList<TFieldMap::Entry> TRegistrationForm::serviceFields(QDateEdit *prepared, QDateEdit *held, QComboBox *heldAt,
                                                         QLineEdit *servedBy) {
    return {{prepared, "tgl_pengembalaan", "tglp", TFieldMap::Date},
            {held, "tgl_pelaksanaan", "tglpe", TFieldMap::Date},
            {heldAt, "jam_pelaksanaan", "jampe", TFieldMap::List, serviceTimes()},
            {servedBy, "dilayani_oleh", "do", TFieldMap::Upper}};
}

void TRegistrationForm::registerParent(const QString &key, const QString &select, const Parent &p,
                                       const QList<TPicker::Target> &more, const QList<QLineEdit *> &cleared,
                                       const std::function<void(const TQuery &)> &chosen) {
    TFCariNIJ::Context c;
    c.select = select;
    c.fill = {{"nij", p.nij}, {"nama_gabung", p.name}, {"tmpt_lahir", p.place}, {"tgl_lahir", p.born},
              {"pekerjaan", p.job}};
    c.fill << more;
    c.chosen = chosen;
    // With no row chosen, the parent's number shows "Internal", the name, place, job and the
    // cleared edits are emptied and the date reset; returning true lets the picker go on.
    c.noRow = [p, cleared] {
        p.nij->setText("Internal");
        for (QLineEdit *e : QList<QLineEdit *>{p.name, p.place, p.job} + cleared) e->clear();
        Fields::resetDate(p.born);
        return true;
    };
    FCariNIJ->registerContext(key, c);
}

void TRegistrationForm::numberIn(QLineEdit *field) {
    numberField = field;
    field->setReadOnly(true);
}

QWidget *TRegistrationForm::validationGroup() {
    auto *g = new QGroupBox("Validasi Pelaksanaan", this);
    RadioButton3 = radio("RadioButton3", "Sudah");
    RadioButton4 = radio("RadioButton4", "Batal");
    // Both may be cleared: the pair is not exclusive while pending.
    RadioButton3->setAutoExclusive(false);
    RadioButton4->setAutoExclusive(false);
    // The handlers keep the two choices apart by hand: checking one clears the other, while both
    // may still be cleared, as resetCommon does.
    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton4->setChecked(false);
    });
    connect(RadioButton4, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton3->setChecked(false);
    });
    auto *l = new QHBoxLayout(g);
    l->addWidget(RadioButton3);
    l->addWidget(RadioButton4);
    l->addStretch(1);
    return g;
}

QLayout *TRegistrationForm::commandRow() {
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    Controls::commands(this,
                       {{"BitBtn1", "Simpan", "Simpan", [this] { SimpanClick(); }},
                        {"BitBtn2", "Cari", "Cari", [this] { CariClick(); }},
                        {"BitBtn3", "Reset Form", "Reset Form", [this] { ResetClick(); }},
                        {"BitBtn4", "Close", "Close", [this] { reject(); }}},
                       row);
    return row;
}

void TRegistrationForm::layOut(const QList<Cell> &cells) {
    auto *grid = new QGridLayout;
    // Each group goes to its row and column with the given spans.
    for (const Cell &c : cells) grid->addWidget(c.group, c.row, c.column, c.rows, c.columns);
    auto *layout = new QVBoxLayout(this);
    // The grid takes the spare height; the command row stays at its natural height at the bottom.
    layout->addLayout(grid, 1);
    layout->addLayout(commandRow());
}

void TRegistrationForm::FormActivate() {
    resetAll();
}

void TRegistrationForm::ResetClick() {
    resetAll();
}

void TRegistrationForm::resetForm() {
    resetCommon();
    fields_.reset();
}

void TRegistrationForm::fill(const TQuery &row) {
    fields_.load(row);
}

QVariantMap TRegistrationForm::values() const {
    return fields_.values();
}

void TRegistrationForm::resetAll() {
    resetForm();
    // Times are reset to the current clock time, not cleared.
    for (const auto &t : times_) t.control->setTime(Clock::now().time());
    // Screens without the status pair skip this; for the others it also runs applyStatus(true),
    // which resets the person fields again.
    if (RadioButton1) RadioButton1Click();
    for (QCheckBox *b : documents) b->setChecked(false);
}

void TRegistrationForm::CariClick() {
    // Does nothing when no search screen was set.
    if (search) search->showModal();
}

void TRegistrationForm::resetCommon() {
    Timer1->stop();
    // "[Auto]" in the number field is what save receives for a registration that is not yet
    // stored.
    numberField->setText("[Auto]");
    RadioButton3->setChecked(false);
    RadioButton4->setChecked(false);
}

void TRegistrationForm::SimpanClick() {
    QVariantMap v = values();
    for (const auto &t : times_) v.insert(t.param, t.control->time());
    // Saved as "Eksternal" only when the second button is checked; otherwise "Internal".
    if (RadioButton1) v.insert("ie", RadioButton2->isChecked() ? "Eksternal" : "Internal");
    for (const auto &d : documents_) v.insert(d.param, flag(d.control));
    v.insert("va", Registrations::validation(RadioButton3->isChecked(), RadioButton4->isChecked()));
    v.insert("un", DM->userName);
    const Registrations::Saved s =
        Registrations::save(*DM, kind_, numberField->text(), v, Clock::today(), before(), after());
    // On refusal nothing else changes: the number, message and timer are left alone.
    if (s.refused()) {
        Msg::error(Registrations::tooLongMessage(s));
        return;
    }
    numberField->setText(s.number);
    saved(s);
    Msg::info(s.inserted ? texts_.inserted : texts_.changed);
    // The wait cursor stays until Timer1Timer restores it after the reset.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Timer1->start();
}

void TRegistrationForm::Timer1Timer() {
    resetAll();
    Timer1->stop();
    QApplication::restoreOverrideCursor();
}

bool TRegistrationForm::loadRow(const TQuery &row) {
    // A closed registration is refused with the locked text and false is returned to the search
    // screen's choose callback.
    if (Registrations::isClosed(row)) {
        Msg::error(texts_.locked);
        return false;
    }
    Timer1->stop();
    // The status is applied before filling because applyStatus clears the fields; filling first
    // would wipe the loaded values.
    if (RadioButton1) {
        if (row.field("internal_eksternal").asString() == QLatin1String("Eksternal"))
            RadioButton2Click();
        else
            RadioButton1Click();
    }
    fill(row);
    for (const auto &t : times_) t.control->setTime(row.field(t.column).asTime());
    for (const auto &d : documents_) setFlag(d.control, row.field(d.column));
    numberField->setText(row.field("no_reg").asString());
    return true;
}

void TRegistrationForm::applySide(const Side &side, const QString &word, bool editable, bool pickersOn) {
    // Numbers always become read-only and show the word; texts and dates follow editable, pickers
    // follow pickersOn.
    for (QLineEdit *n : side.numbers) {
        n->setText(word);
        n->setReadOnly(true);
    }
    for (QLineEdit *t : side.texts) {
        t->clear();
        t->setReadOnly(!editable);
    }
    for (QDateEdit *d : side.dates) {
        Fields::resetDate(d);
        d->setEnabled(editable);
    }
    for (QAbstractButton *b : side.pickers) b->setEnabled(pickersOn);
}

QString TRegistrationForm::flag(const QCheckBox *box) {
    return box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

void TRegistrationForm::setFlag(QCheckBox *box, const Field &value) {
    // Only the exact text "Y" checks the box; "N", empty or anything else leaves it unchecked.
    box->setChecked(value.asString() == QLatin1String("Y"));
}

// The search screen.

TFCariRegistrasi::TFCariRegistrasi(TDM *dm, const Shape &shape, TRegistrationForm *form, QWidget *parent)
    : TSearchScreen(dm, parent), shape_(shape), form_(form) {
    Edit1 = named(new QLineEdit(this), "Edit1");
    Fields::capitalise(Edit1);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1, {"Internal", "Eksternal"});

    Config c;
    c.name = shape.name;
    c.caption = shape.caption;
    // The shape picks, through a member pointer, which data module query holds the list.
    c.list = &(DM->*shape.list);
    c.work = &DM->QK4;
    c.select = {"select * from " + shape.table};
    c.columns = shape.columns;
    c.reloadOnChoice = false;
    const QString np = shape.nameParam, sp = shape.statusParam;
    // One filter matches the name anywhere in the column (the text wrapped in "%"), the other
    // matches the church status exactly.
    c.filters = {{"RadioButton1", shape.nameCaption, {Edit1}, {"where " + shape.nameColumn + " like :" + np},
                  [this, np](TQuery &q) { q.param(np).setText("%" + Edit1->text() + "%"); }, shape.nameStatus},
                 {"RadioButton2", "Status Gereja", {ComboBox1}, {"where " + shape.statusColumn + "=:" + sp},
                  [this, sp](TQuery &q) { q.param(sp).setText(ComboBox1->currentText()); }, "Status Gereja"}};
    c.extraCommands = {{"BitBtn5", "Preview", "Preview", [this] { PreviewClick(); }}};
    c.confirmDelete = "Apakah anda yakin record ini mau dihapus?";
    // Deletes by no_reg, taking the value from the selected row's no_reg.
    c.deleteSteps = {{"delete from " + shape.table + " where no_reg=:nr", "nr", "no_reg"}};
    c.choose = [this](const TQuery &row) { return form_->loadRow(row); };
    setup(c);
    // Enter in the name box calls BitBtn1Click.
    on(Edit1, &QLineEdit::returnPressed, [this] { BitBtn1Click(); });
}

void TFCariRegistrasi::PreviewClick() {
    const TQuery &list = *config().list;
    // Without a selected row there is nothing to print.
    if (!Controls::hasRow(list)) return;
    const Report::Definition def = shape_.form(*DM, list);
    // The form prints once, from the selected row.
    QVector<QVariant> row;
    // Copies the current row's values into a one-row data set so the form prints just that
    // registration.
    for (int i = 0; i < list.columns().size(); ++i) row << list.field(i).value();
    Report::show(this, def, Report::Rows(list.columns(), {row}));
}
