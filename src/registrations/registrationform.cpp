#include "registrations/registrationform.h"

#include <QApplication>
#include <QFormLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include "core/clock.h"
#include "core/dm.h"
#include "core/query.h"
#include "report/preview.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/msg.h"

using Controls::named;

const QStringList &serviceTimes() {
    static const QStringList t = {"07:00 Saroa", "08:00 Bukit Lanor", "09:00 Saroa", "18:00 Saroa"};
    return t;
}

TRegistrationForm::TRegistrationForm(TDM *dm, const Registrations::Kind &kind, const Texts &texts,
                                     TFCariNIJ *picker, QWidget *parent)
    : TScreen(dm, parent), FCariNIJ(picker), kind_(kind), texts_(texts) {
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(3000);
    on(Timer1, &QTimer::timeout, [this] { Timer1Timer(); });
}

template <class W>
W *TRegistrationForm::remember(W *w, const char *name) {
    named(w, name);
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

QWidget *TRegistrationForm::validationGroup() {
    auto *g = new QGroupBox("Validasi Pelaksanaan", this);
    RadioButton3 = radio("RadioButton3", "Sudah");
    RadioButton4 = radio("RadioButton4", "Batal");
    // Both may be cleared: the pair is not exclusive while pending.
    RadioButton3->setAutoExclusive(false);
    RadioButton4->setAutoExclusive(false);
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

void TRegistrationForm::FormActivate() {
    resetForm();
}

void TRegistrationForm::ResetClick() {
    resetForm();
}

void TRegistrationForm::CariClick() {
    if (search) search->showModal();
}

void TRegistrationForm::resetCommon() {
    Timer1->stop();
    numberField->setText("[Auto]");
    RadioButton3->setChecked(false);
    RadioButton4->setChecked(false);
}

void TRegistrationForm::SimpanClick() {
    QVariantMap v = values();
    v.insert("va", Registrations::validation(RadioButton3->isChecked(), RadioButton4->isChecked()));
    v.insert("un", DM->userName);
    const Registrations::Saved s =
        Registrations::save(*DM, kind_, numberField->text(), v, Clock::today(), before(), after());
    if (s.refused()) {
        Msg::error(Registrations::tooLongMessage(s));
        return;
    }
    numberField->setText(s.number);
    saved(s);
    Msg::info(s.inserted ? texts_.inserted : texts_.changed);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Timer1->start();
}

void TRegistrationForm::Timer1Timer() {
    resetForm();
    Timer1->stop();
    QApplication::restoreOverrideCursor();
}

bool TRegistrationForm::loadRow(const TQuery &row) {
    if (Registrations::isClosed(row)) {
        Msg::error(texts_.locked);
        return false;
    }
    Timer1->stop();
    fill(row);
    numberField->setText(row.field("no_reg").asString());
    return true;
}

void TRegistrationForm::applySide(const Side &side, const QString &word, bool editable, bool pickersOn) {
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
    c.list = &(DM->*shape.list);
    c.work = &DM->QK4;
    c.select = {"select * from " + shape.table};
    c.columns = shape.columns;
    c.reloadOnChoice = false;
    const QString np = shape.nameParam, sp = shape.statusParam;
    c.filters = {{"RadioButton1", shape.nameCaption, {Edit1}, {"where " + shape.nameColumn + " like :" + np},
                  [this, np](TQuery &q) { q.param(np).setText("%" + Edit1->text() + "%"); }, shape.nameStatus},
                 {"RadioButton2", "Status Gereja", {ComboBox1}, {"where " + shape.statusColumn + "=:" + sp},
                  [this, sp](TQuery &q) { q.param(sp).setText(ComboBox1->currentText()); }, "Status Gereja"}};
    c.extraCommands = {{"BitBtn5", "Preview", "Preview", [this] { PreviewClick(); }}};
    c.confirmDelete = "Apakah anda yakin record ini mau dihapus?";
    c.deleteSteps = {{"delete from " + shape.table + " where no_reg=:nr", "nr", "no_reg"}};
    c.choose = [this](const TQuery &row) { return form_->loadRow(row); };
    setup(c);
    on(Edit1, &QLineEdit::returnPressed, [this] { BitBtn1Click(); });
}

void TFCariRegistrasi::PreviewClick() {
    const TQuery &list = *config().list;
    if (!Controls::hasRow(list)) return;
    const Report::Definition def = shape_.form(*DM, list);
    // The form prints once, from the selected row.
    QVector<QVariant> row;
    for (int i = 0; i < list.columns().size(); ++i) row << list.field(i).value();
    Report::show(this, def, Report::Rows(list.columns(), {row}));
}
