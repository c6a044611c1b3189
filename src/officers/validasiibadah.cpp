/*
 * A PIN dialog for one council member, the validation rules of five kinds of worship, and a helper
 * that joins the council picker to that dialog. check fills the dialog for a council number, shows
 * it modally and forgets the number afterwards, while Button1Click decides acceptance from the
 * stored PIN and the lockout counter. Worship::rule says for each kind which columns hold its
 * validations and how a validated record may be opened; validate opens the picker for step P1 or
 * P5, and mayOpen asks for a PIN before a validated record is opened when its rule requires one.
 */
#include "officers/validasiibadah.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/dm.h"
#include "core/lockout.h"
#include "core/query.h"
#include "officers/councilstore.h"
#include "officers/officerpicker.h"
#include "ui/controls.h"
#include "ui/msg.h"

using Controls::named;

TFValidasiIbadah::TFValidasiIbadah(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FValidasiIbadah");
    setWindowTitle("Validasi");

    Image1 = named(new QLabel(this), "Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    Label5 = named(new QLabel(this), "Label5");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setMaxLength(5);
    Button1 = Controls::button("OK", "Button1", this);
    Button2 = Controls::button("Cancel", "Button2", this);
    StatusBar1 = named(new QLabel("Silahkan masukkan PIN anda!", this), "StatusBar1");
    StatusBar1->setAlignment(Qt::AlignCenter);
    StatusBar1->setFrameShape(QFrame::StyledPanel);

    auto *form = new QGridLayout;
    form->addWidget(new QLabel("Nama Majelis", this), 0, 0);
    form->addWidget(new QLabel(":", this), 0, 1);
    form->addWidget(Label5, 0, 2);
    form->addWidget(new QLabel("PIN", this), 1, 0);
    form->addWidget(new QLabel(":", this), 1, 1);
    form->addWidget(Edit1, 1, 2);
    form->setColumnStretch(2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *right = new QVBoxLayout;
    right->addLayout(form);
    right->addLayout(buttons);
    auto *top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(StatusBar1);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    // Enter in the PIN field acts as OK.
    on(Edit1, &QLineEdit::returnPressed, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
}

// The council number is stored before the dialog opens because Button1Click reads it; the name is
// only shown.
bool TFValidasiIbadah::check(const QString &nimp, const QString &name) {
    nimp_ = nimp;
    Label5->setText(name);
    Edit1->clear();
    const bool accepted = showModal() == QDialog::Accepted;
    // The number and the typed PIN are cleared after the dialog closes, whatever its result.
    nimp_.clear();
    Edit1->clear();
    return accepted;
}

void TFValidasiIbadah::FormActivate() {
    Edit1->setFocus();
}

void TFValidasiIbadah::Button1Click() {
    // A few wrong PINs for a council number (one with a council row or not)
    // lock its check for some minutes; the PIN is compared all the same.
    const int failures = Lockout::failures(*DM, Lockout::kPin, nimp_);
    const bool lockedOut = Lockout::locked(failures);
    const bool right = CouncilStore::pinMatches(*DM, nimp_, Edit1->text());
    // While locked out even the right PIN is refused.
    if (right && !lockedOut) {
        // The counter is reset only when there were failures, so a clean first try writes nothing.
        if (failures > 0) Lockout::succeeded(*DM, Lockout::kPin, nimp_);
        accept();
        return;
    }
    // Failures during a lockout are not counted again; only the lockout message is shown.
    if (!lockedOut) Lockout::failed(*DM, Lockout::kPin, nimp_);
    Msg::error(lockedOut ? Lockout::message() : QStringLiteral("Maaf...PIN anda salah!"));
    Edit1->clear();
    Edit1->setFocus();
}

void TFValidasiIbadah::Button2Click() {
    reject();
}

namespace Worship {

// The row is picked by position, so the array must stay in the order of the kinds' values: row 0
// for the kind with value 0 and so on. Minggu and HariRaya carry two validation columns and a PIN
// of the chosen validator; Sektor asks the PIN of the council row tied to the member; Pelkat and
// Syukur open freely.
const Rule &rule(Kind kind) {
    static const Rule rules[] = {
        {Minggu, "ibadah_minggu", "FIbadahMinggu", {"validasi_2", "validasi_1"}, "validasi_1", true,
         Rule::PinOfValidator},
        {Sektor, "ibadah_sektor", "FIbadahSektor", {"validasi"}, "validasi", false, Rule::PinOfMembersCouncilRow},
        {Pelkat, "ibadah_pelkat", "FIbadahPelkat", {"validasi"}, "validasi", false, Rule::Free},
        {Syukur, "ibadah_syukur", "FIbadahSyukur", {"validasi"}, "validasi", false, Rule::Free},
        {HariRaya, "ibadah_hariraya_gerejawi", "FIbadahHariRayaGerejawi", {"validasi_2", "validasi_1"},
         "validasi_1", true, Rule::PinOfValidator},
    };
    return rules[kind];
}

// An empty final validation means the record is still a draft; any value means it was carried out.
QString formCaption(const QString &finalValue) {
    return finalValue.isEmpty() ? QStringLiteral("Form : DRAFT Ibadah") : QStringLiteral("Form : REALISASI Ibadah");
}

// Any stored validation shows as partially checked, never as fully checked.
int checkState(const QString &value) {
    return value.isEmpty() ? Qt::Unchecked : Qt::PartiallyChecked;
}

}  // namespace Worship

// The picker's PIN check holds the dialog pointer, so it calls this dialog for as long as the
// picker keeps the function.
TWorshipValidation::TWorshipValidation(TDM *dm, TFCariOfficer *council, TFValidasiIbadah *pin)
    : DM(dm), council_(council), pin_(pin) {
    // The council picker hands a chosen validator over to this PIN check.
    council_->pinCheck = [pin](const QString &nimp, const QString &name) { return pin->check(nimp, name); };
}

// Only kinds validated by council PIN come here; the others throw. P1 is refused while the P5
// field is an empty line edit; a P5 field of another widget type is not checked.
bool TWorshipValidation::validate(Worship::Kind kind, Worship::Step step, QWidget *p5Field, QWidget *p1Field) {
    const Worship::Rule &r = Worship::rule(kind);
    if (!r.byCouncilPin)
        throw std::logic_error("this kind of worship is validated through the member picker, without a PIN");
    if (step == Worship::P1) {
        auto *p5 = qobject_cast<QLineEdit *>(p5Field);
        if (p5 && p5->text().isEmpty()) {
            Msg::error("Maaf...Yang Validasi terlebih dahulu adalah P5");
            return false;
        }
    }
    const bool p1 = step == Worship::P1;
    // The picker is named after the editor and step, for example "FIbadahMinggu.SpeedButton1" for
    // P1, and writes its choice into the step's field under its caption.
    return council_->open(r.editor + (p1 ? ".SpeedButton1" : ".SpeedButton2"),
                          {{p1 ? "Validasi P1" : "Validasi P5", p1 ? p1Field : p5Field}});
}

bool TWorshipValidation::mayOpen(Worship::Kind kind, const QString &value) {
    const Worship::Rule &r = Worship::rule(kind);
    // A free kind or a record not yet validated opens without asking.
    if (r.opening == Worship::Rule::Free || value.isEmpty()) return true;
    TQuery &q = DM->Q8;
    q.clear();
    // The validator rule looks the council row up by the stored council number; the other rule
    // looks it up by the member number in nij.
    if (r.opening == Worship::Rule::PinOfValidator) {
        q.add("select m.pnt_dkn,d.nama_gabung,m.nimp from majelis m,detail_kk d");
        q.add("where m.nij=d.nij");
        q.add("and m.nimp=:ni");
    } else {
        q.add("select m.pnt_dkn,d.nij,d.nama_gabung,m.nimp from majelis m,detail_kk d");
        q.add("where m.nij=d.nij");
        q.add("and d.nij=:ni");
    }
    q.param("ni").setText(value);
    q.open();
    // Without a council row the dialog shows no name and accepts no PIN.
    const QString name =
        q.isEmpty() ? QString() : q.field("pnt_dkn").asString() + ". " + q.field("nama_gabung").asString();
    return pin_->check(q.field("nimp").asString(), name);
}
