/*
 * Adds or changes one member of a household in a dialog. The constructor builds five group boxes,
 * maps each control to its `detail_kk` column and save parameter in a TFieldMap, and wires the
 * combo boxes that drive dependent fields. prepareNew or prepareChange fills the form with
 * loading_ set, so those handlers don't disturb what is being loaded. BitBtn1Click enforces the
 * single-living-head rule, then inserts through MemberStore::insert or updates through
 * MemberStore::update with the version read at load. On success it shows a wait cursor and starts
 * a single-shot timer whose expiry calls onSaved and accepts; stopTimer, run on every prepare,
 * activation and close, keeps that cursor balanced.
 */
#include "register/penambahanjemaat.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include "core/changedelsewhere.h"
#include "core/clock.h"
#include "core/defaultphoto.h"
#include "core/dm.h"
#include "core/query.h"
#include "core/words.h"
#include "register/members.h"
#include "register/printouts.h"
#include "register/rules.h"
#include "report/preview.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/msg.h"

using namespace Register;
using Controls::named;

namespace {

// Place fields are made read-only rather than disabled, so their text stays visible while locked.
void setPlaceEditable(QLineEdit *place, bool on) {
    place->setReadOnly(!on);  // the style sheet greys read-only fields
}

// A caption and its control in a grid at (row, col) and (row, col + 1).
void pair(QGridLayout *g, int row, int col, const char *caption, QWidget *w) {
    // The label is parented to the control's parent widget, so it lives in the same group box as
    // the grid.
    g->addWidget(new QLabel(caption, w->parentWidget()), row, col);
    g->addWidget(w, row, col + 1);
}

}  // namespace

TFPenambahanJemaat::TFPenambahanJemaat(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FPenambahanJemaat");
    setWindowTitle("File >> Warga Jemaat >> Detail >> Penambahan");
    resize(1180, 700);

    GroupBox1 = named(new QGroupBox(" Kepala Keluarga ", this), "GroupBox1");
    GroupBox2 = named(new QGroupBox(" Identitas Jemaat ", this), "GroupBox2");
    GroupBox3 = named(new QGroupBox(" Pendidikan && Pekerjaan ", this), "GroupBox3");
    GroupBox4 = named(new QGroupBox(" Dokumentasi Gereja ", this), "GroupBox4");
    GroupBox5 = named(new QGroupBox(" Registrasi ", this), "GroupBox5");
    auto edit = [](QGroupBox *g, const char *name) { return named(new QLineEdit(g), name); };
    auto combo = [](QGroupBox *g, const char *name) { return named(new QComboBox(g), name); };
    auto date = [](QGroupBox *g, const char *name) { return named(new QDateEdit(g), name); };
    Edit1 = edit(GroupBox1, "Edit1");
    Edit2 = edit(GroupBox1, "Edit2");
    Edit7 = edit(GroupBox2, "Edit7");
    Edit8 = edit(GroupBox2, "Edit8");
    Edit9 = edit(GroupBox2, "Edit9");
    Edit10 = edit(GroupBox2, "Edit10");
    DateTimePicker1 = date(GroupBox2, "DateTimePicker1");
    Edit11 = edit(GroupBox2, "Edit11");
    Edit12 = edit(GroupBox2, "Edit12");
    Edit13 = edit(GroupBox2, "Edit13");
    Edit14 = edit(GroupBox2, "Edit14");
    DateTimePicker2 = date(GroupBox2, "DateTimePicker2");
    ComboBox1 = combo(GroupBox2, "ComboBox1");
    Edit15 = edit(GroupBox2, "Edit15");
    ComboBox2 = combo(GroupBox2, "ComboBox2");
    ComboBox4 = combo(GroupBox2, "ComboBox4");
    ComboBox3 = combo(GroupBox2, "ComboBox3");
    ComboBox12 = combo(GroupBox2, "ComboBox12");
    Image2 = named(new TPhotoBox(GroupBox2), "Image2");
    Image2->setFixedSize(150, 190);
    ComboBox5 = combo(GroupBox3, "ComboBox5");
    Edit17 = edit(GroupBox3, "Edit17");
    Edit18 = edit(GroupBox3, "Edit18");
    Edit3 = edit(GroupBox3, "Edit3");
    Edit19 = edit(GroupBox3, "Edit19");
    Edit20 = edit(GroupBox3, "Edit20");
    Edit21 = edit(GroupBox3, "Edit21");
    ComboBox6 = combo(GroupBox4, "ComboBox6");
    ComboBox7 = combo(GroupBox4, "ComboBox7");
    ComboBox8 = combo(GroupBox4, "ComboBox8");
    Edit22 = edit(GroupBox4, "Edit22");
    DateTimePicker3 = date(GroupBox4, "DateTimePicker3");
    ComboBox9 = combo(GroupBox4, "ComboBox9");
    Edit23 = edit(GroupBox4, "Edit23");
    DateTimePicker4 = date(GroupBox4, "DateTimePicker4");
    ComboBox10 = combo(GroupBox4, "ComboBox10");
    Edit24 = edit(GroupBox4, "Edit24");
    DateTimePicker5 = date(GroupBox4, "DateTimePicker5");
    ComboBox11 = combo(GroupBox4, "ComboBox11");
    Edit25 = edit(GroupBox4, "Edit25");
    DateTimePicker6 = date(GroupBox4, "DateTimePicker6");
    Edit4 = edit(GroupBox5, "Edit4");
    Edit5 = edit(GroupBox5, "Edit5");
    // NIK, household name, NIJ, registration number and registration date are filled by code and
    // never typed. NIJ and registration number show kAuto until an insert returns the real
    // numbers.
    for (QLineEdit *e : {Edit1, Edit2, Edit7, Edit4, Edit5}) e->setReadOnly(true);

    // The member's columns, their controls and the parameters of the save.
    using F = TFieldMap;
    // The returned predicate captures the combo and the word and compares the combo's current text
    // each time it is called, not once here.
    auto yes = [](QComboBox *answer, const char *word) {
        return [answer, word] { return answer->currentText() == QLatin1String(word); };
    };
    // Edit1 has no column: prepareNew and prepareChange set it from their nik argument, and it
    // only supplies the nik parameter of the save.
    fields_ = TFieldMap({
        {Edit1, "", "nik"},
        {Edit7, "nij", "ni"},
        {Edit8, "nama_dpn", "nd", F::Upper},
        {Edit9, "nama_tengah", "nt", F::Upper},
        {Edit10, "nama_blkg", "nb", F::Upper},
        {Edit11, "tmpt_lahir", "tl", F::Upper},
        {DateTimePicker1, "tgl_lahir", "tgl", F::Date},
        {Edit12, "alamat", "al"},
        {Edit13, "no_hp", "nh"},
        {Edit14, "suku", "su"},
        {DateTimePicker2, "tgl_input", "ti", F::Date},
        {ComboBox1, "id_card", "ic", F::List, Words::idCards()},
        {Edit15, "no_id_card", "nic"},
        {ComboBox2, "sts_kel", "sk", F::List, Words::familyStatus()},
        {ComboBox3, "sex", "sx", F::List, Words::sexes()},
        {ComboBox6, "sekpel", "se", F::List, Words::sectors()},
        {ComboBox7, "pelkat", "pe", F::List, Words::pelkat()},
        {ComboBox8, "baptis", "ba", F::List, Words::yesNo()},
        {Edit22, "tmpt_baptis", "tb", F::Upper},
        {DateTimePicker3, "tgl_baptis", "tglb", F::Date, {}, yes(ComboBox8, "SUDAH")},
        {ComboBox9, "sidi", "si", F::List, Words::yesNo()},
        {Edit23, "tmpt_sidi", "ts", F::Upper},
        {DateTimePicker4, "tgl_sidi", "tgls", F::Date, {}, yes(ComboBox9, "SUDAH")},
        {ComboBox10, "nikah", "nk", F::List, Words::yesNo()},
        {Edit24, "tmpt_nikah", "tn", F::Upper},
        {DateTimePicker5, "tgl_nikah", "tgln", F::Date, {}, yes(ComboBox10, "SUDAH")},
        {ComboBox4, "gol_darah", "gd", F::List, Words::bloodGroups()},
        {ComboBox5, "pend_akhir", "pa", F::List, Words::education()},
        {Edit18, "jurusan", "ju"},
        {Edit17, "gelar", "ge"},
        {Edit19, "pekerjaan", "pk"},
        {Edit3, "email", "em"},
        {Edit20, "bhs_asing_1", "ba1"},
        {Edit21, "skill", "ski"},
        {ComboBox11, "sts_hidup", "sh", F::List, Words::lifeStatus()},
        {Edit25, "tmpt_meninggal", "tm", F::Upper},
        {DateTimePicker6, "tgl_meninggal", "tglm", F::Date, {}, yes(ComboBox11, "Meninggal")},
        {Image2, "foto", "fo", F::Photo},
        {ComboBox12, "suku_bangsa", "sb", F::List, Words::nationality()},
    });

    // " Kepala Keluarga "
    GroupBox1->setLayout(Controls::form({{"Nomor Induk Keluarga (NIK)", Edit1}, {"Nama KK", Edit2}}));

    // " Identitas Jemaat "
    auto *photoButtons = new QHBoxLayout;
    // Upload goes straight to the photo box, while Reset goes through Button2Click, which can
    // close the dialog.
    const auto photo = Controls::commands(GroupBox2,
                                          {{"Button1", "Upload", nullptr, [this] { Image2->upload(); }},
                                           {"Button2", "Reset", nullptr, [this] { Button2Click(); }}},
                                          photoButtons);
    Button1 = photo[0];
    Button2 = photo[1];
    auto *photoColumn = new QVBoxLayout;
    photoColumn->addWidget(new QLabel("Photo", GroupBox2));
    photoColumn->addWidget(Image2);
    photoColumn->addLayout(photoButtons);
    photoColumn->addStretch(1);
    auto *g2 = new QHBoxLayout(GroupBox2);
    g2->addLayout(Controls::form({{"Nomor Induk Jemaat (NIJ)", Edit7},
                                  {"Nama Depan", Edit8},
                                  {"Nama Tengah", Edit9},
                                  {"Nama Belakang", Edit10},
                                  {"Tgl.Lahir", DateTimePicker1},
                                  {"Tempat Lahir", Edit11},
                                  {"Alamat", Edit12},
                                  {"No.HP", Edit13},
                                  {"Suku", Edit14},
                                  {"Tgl.Input Data", DateTimePicker2},
                                  {"ID.Card", ComboBox1},
                                  {"No.ID Card", Edit15},
                                  {"Status Keluarga", ComboBox2},
                                  {"Gol.Darah", ComboBox4},
                                  {"Jenis Kelamin", ComboBox3},
                                  {"Suku Bangsa", ComboBox12}}),
                  1);
    g2->addLayout(photoColumn);

    // " Pendidikan && Pekerjaan "
    auto *g3 = new QGridLayout(GroupBox3);
    pair(g3, 0, 0, "Pendidikan Terakhir", ComboBox5);
    pair(g3, 1, 0, "Gelar", Edit17);
    pair(g3, 2, 0, "Jurusan", Edit18);
    pair(g3, 3, 0, "Email", Edit3);
    pair(g3, 0, 2, "Pekerjaan", Edit19);
    pair(g3, 1, 2, "Bhs. Asing", Edit20);
    pair(g3, 2, 2, "Skill", Edit21);
    g3->setColumnStretch(1, 1);
    g3->setColumnStretch(3, 1);

    // " Dokumentasi Gereja "
    Label1 = named(new QLabel(
                       "Status \"Unknown\", Jika :\n1. Jemaat yang tidak diketahui keberadaannya\n2. Atas "
                       "informasi KorSek bahwa jemaat sudah tidak berjemaat\nStatus \"Data Baru\", Jika :\n1. "
                       "Nikah Lagi atau Ganti NIK",
                       GroupBox4),
                   "Label1");
    auto *g4 = new QGridLayout(GroupBox4);
    pair(g4, 0, 0, "SekPel", ComboBox6);
    pair(g4, 0, 2, "Pelkat", ComboBox7);
    // Rows 1 to 3 hold baptism, sidi and marriage, each as answer, place and date in columns 0, 2
    // and 4. Row 4 holds the life status, row 5 the death place and date, and row 6 the
    // explanatory label across all six columns.
    int row = 1;
    for (auto [caption, answer, place, when] : {std::tuple{"Baptis ?", ComboBox8, Edit22, DateTimePicker3},
                                                std::tuple{"Sidi ?", ComboBox9, Edit23, DateTimePicker4},
                                                std::tuple{"Nikah ?", ComboBox10, Edit24, DateTimePicker5}}) {
        pair(g4, row, 0, caption, answer);
        pair(g4, row, 2, "Tempat", place);
        pair(g4, row, 4, "Tanggal", when);
        ++row;
    }
    pair(g4, row++, 0, "Status", ComboBox11);
    pair(g4, row, 0, "Tempat (Jika Meninggal)", Edit25);
    g4->addWidget(new QLabel("Tanggal (Jika Meninggal)", GroupBox4), row, 2, 1, 2, Qt::AlignRight);
    g4->addWidget(DateTimePicker6, row++, 4, 1, 2);
    g4->addWidget(Label1, row, 0, 1, 6);
    g4->setColumnStretch(3, 1);

    // " Registrasi "
    auto *g5 = new QGridLayout(GroupBox5);
    pair(g5, 0, 0, "No.Registrasi", Edit4);
    pair(g5, 0, 2, "Tanggal", Edit5);
    g5->setColumnStretch(1, 1);

    auto *commands = new QHBoxLayout;
    const auto b = Controls::commands(
        this,
        {{"BitBtn1", "Simpan", "Simpan data anggota keluarga", [this] { BitBtn1Click(); }},
         {"BitBtn2", "Print Perorangan", "Cetak Kartu Jemaat", [this] { BitBtn2Click(); }},
         {"BitBtn3", "Close", "Tutup", [this] { reject(); }}},
        commands);
    BitBtn1 = b[0], BitBtn2 = b[1], BitBtn3 = b[2];
    commands->insertStretch(2, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(GroupBox1);
    left->addWidget(GroupBox2, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(GroupBox5);
    right->addWidget(GroupBox4);
    right->addWidget(GroupBox3);
    right->addStretch(1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(commands);

    Timer1 = named(new QTimer(this), "Timer1");
    // Single-shot at 3000 ms: after a successful save the form waits three seconds under the wait
    // cursor before onSaved and accept run.
    Timer1->setSingleShot(true);
    Timer1->setInterval(3000);

    // The status, sacrament and life-status handlers return early while loading_ is set, so
    // filling the form from code doesn't clear places or change the sex.
    on(ComboBox2, &QComboBox::currentIndexChanged, [this] { ComboBox2Change(); });
    on(ComboBox8, &QComboBox::currentIndexChanged, [this] { ComboBox8Change(); });
    on(ComboBox9, &QComboBox::currentIndexChanged, [this] { ComboBox9Change(); });
    on(ComboBox10, &QComboBox::currentIndexChanged, [this] { ComboBox10Change(); });
    on(ComboBox11, &QComboBox::currentIndexChanged, [this] { ComboBox11Change(); });
    on(Timer1, &QTimer::timeout, [this] { Timer1Timer(); });
}

// ---- preparing -----------------------------------------------------------

void TFPenambahanJemaat::prepareNew(const QString &nik, const QString &namaKK) {
    // The rollback keeps loading_ true until the function returns, so the combo changes made by
    // reset() don't fire the field rules.
    const QScopedValueRollback<bool> quiet(loading_, true);
    stopTimer();
    fields_.reset();
    // -1 means no version is held. A new member is saved through insert anyway, since its
    // placeholder NIJ matches no stored row.
    version_ = -1;
    Edit1->setText(nik);
    Edit2->setText(namaKK);
    Edit7->setText(kAuto);
    Edit4->setText(kAuto);
    Edit5->setText(Fmt::shortDate(Clock::today()));
    // A new member starts with all three sacrament places and dates editable, and the death place
    // and date locked and cleared.
    for (QLineEdit *place : {Edit22, Edit23, Edit24}) setPlaceEditable(place, true);
    for (QDateEdit *date : {DateTimePicker3, DateTimePicker4, DateTimePicker5}) date->setEnabled(true);
    setDeathEditable(false);
    // The form starts with the default person photo, read on Q4.
    Image2->setBytes(DefaultPhoto::person(DM->Q4));
}

void TFPenambahanJemaat::prepareChange(const QString &nik, const QString &namaKK, const TQuery &m) {
    const QScopedValueRollback<bool> quiet(loading_, true);
    stopTimer();
    Edit1->setText(nik);
    Edit2->setText(namaKK);
    // The row as stored now, with its version: the save compares it.
    TQuery &row = DM->Q6;
    MemberStore::read(row, m.field("nij").asString());
    // If the member was deleted since m was read, m fills the form and version_ is -1. The save
    // then finds no member under that NIJ and inserts a new one.
    const TQuery &r = row.isEmpty() ? m : row;
    version_ = row.isEmpty() ? -1 : row.field("versi_baris").asInteger();
    // The photo as it shows: a member with the default photo stores none.
    const QString shown = QString::fromLatin1(MemberStore::kShownPhoto);
    fields_.load([&](const QString &column) {
        // Only the foto column is redirected, and only when the row has kShownPhoto; otherwise the
        // raw column of m is read.
        return column == QLatin1String("foto") && r.hasField(shown) ? r.field(shown) : r.field(column);
    });
    // The sacrament states are applied directly here because loading_ silences the change handlers
    // that would normally set them.
    for (auto [answer, place, date] :
         {std::tuple{ComboBox8, Edit22, DateTimePicker3}, std::tuple{ComboBox9, Edit23, DateTimePicker4},
          std::tuple{ComboBox10, Edit24, DateTimePicker5}})
        setSacramentState(answer, place, date);

    // The lookup uses Edit7, which the field load has just filled with the row's nij. When no
    // registration exists, the form shows kAuto and today's date.
    TQuery &q = DM->Q4;
    q.clear();
    q.add("select * from registrasi");
    q.add("where nik=:ni and nij=:nj");
    q.param("ni").setText(nik);
    q.param("nj").setText(Edit7->text());
    q.open();
    if (q.isEmpty()) {
        Edit4->setText(kAuto);
        Edit5->setText(Fmt::shortDate(Clock::today()));
    } else {
        Edit4->setText(q.field("no_reg").asString());
        Edit5->setText(q.field("tgl_reg").asString());
    }

    // setDeathEditable clears Edit25 and resets the date, so the stored place and date must be
    // written after it, not before.
    setDeathEditable(r.field("sts_hidup").asString() == QLatin1String("Meninggal"));
    Edit25->setText(r.field("tmpt_meninggal").asString());
    DateTimePicker6->setDate(r.field("tgl_meninggal").asDate());
}

// Activating the form again cancels any wait cursor and timer left over from an earlier save.
void TFPenambahanJemaat::FormActivate() {
    stopTimer();
    Edit8->setFocus();
    Edit8->selectAll();
}

// ---- field rules ---------------------------------------------------------

void TFPenambahanJemaat::setSacramentState(QComboBox *answer, QLineEdit *place, QDateEdit *date) {
    const bool yes = answer->currentText() == QLatin1String("SUDAH");
    setPlaceEditable(place, yes);
    date->setEnabled(yes);
}

void TFPenambahanJemaat::sacramentChanged(QComboBox *answer, QLineEdit *place, QDateEdit *date) {
    if (loading_) return;
    // Choosing "SUDAH" clears the place so it is typed afresh. Any other answer keeps the text but
    // locks it. In both cases the date is reset.
    if (answer->currentText() == QLatin1String("SUDAH")) place->clear();
    setSacramentState(answer, place, date);
    Fields::resetDate(date);
}

// Turning death off clears the place. Either way the date is reset, and its enabled state follows
// on.
void TFPenambahanJemaat::setDeathEditable(bool on) {
    if (!on) Edit25->clear();
    setPlaceEditable(Edit25, on);
    Fields::resetDate(DateTimePicker6);
    DateTimePicker6->setEnabled(on);
}

// "Suami" selects "Pria" and "Istri" selects "Wanita"; any other status leaves the sex as it is.
void TFPenambahanJemaat::ComboBox2Change() {
    if (loading_) return;
    if (ComboBox2->currentText() == QLatin1String("Suami"))
        Fields::selectText(ComboBox3, "Pria");
    else if (ComboBox2->currentText() == QLatin1String("Istri"))
        Fields::selectText(ComboBox3, "Wanita");
}

void TFPenambahanJemaat::ComboBox8Change() {
    sacramentChanged(ComboBox8, Edit22, DateTimePicker3);
}
void TFPenambahanJemaat::ComboBox9Change() {
    sacramentChanged(ComboBox9, Edit23, DateTimePicker4);
}
void TFPenambahanJemaat::ComboBox10Change() {
    sacramentChanged(ComboBox10, Edit24, DateTimePicker5);
}

void TFPenambahanJemaat::ComboBox11Change() {
    if (loading_) return;
    setDeathEditable(ComboBox11->currentText() == QLatin1String("Meninggal"));
}

// When no default photo is stored, the dialog reports it and closes with reject instead of leaving
// the picture as it is.
void TFPenambahanJemaat::Button2Click() {
    bool found = false;
    const QByteArray photo = DefaultPhoto::person(DM->Q4, &found);
    if (!found) {
        Msg::error(
            "Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. Form Penambahan "
            "Jemaat akan tertutup");
        reject();
        return;
    }
    Image2->setBytes(photo);
}

// ---- saving --------------------------------------------------------------

QVariantMap TFPenambahanJemaat::memberValues() const {
    // ng, the joined name from the three name edits, and un, the logged-in user, come from outside
    // the field map.
    QVariantMap v = fields_.values();
    v.insert("ng", joinedName(Edit8->text(), Edit9->text(), Edit10->text()));
    v.insert("un", DM->userName);
    return v;
}

void TFPenambahanJemaat::BitBtn1Click() {
    const QVariantMap values = memberValues();

    // At most one living head of household.
    TQuery &q = DM->Q4;
    // The save is refused only when the stored living head is a different NIJ and this member's
    // chosen status equals that head's status, i.e. this member is also being made head. A new
    // form's placeholder NIJ differs from any stored one, so an existing head blocks a second.
    MemberStore::livingHead(q, Edit1->text());
    if (q.field("nij").asString() != Edit7->text() &&
        q.field("sts_kel").asString() == ComboBox2->currentText()) {
        Msg::error(
            "Maaf...Status Keluarga sebagai \"Kepala Keluarga\" yang masih Hidup sudah ada. Silahkan diganti "
            "terlebih dahulu");
        return;
    }

    // Existence of the NIJ in Edit7 decides between insert and update.
    if (!MemberStore::exists(q, Edit7->text())) {
        // The registration date is parsed from Edit5 as a short date. Unparseable text stops the
        // save before anything is written.
        const QDate regDate = Fmt::parseShortDate(Edit5->text());
        if (!regDate.isValid()) {
            Msg::error("Maaf...Tanggal Registrasi tidak valid!");
            return;
        }
        const MemberStore::Numbers n = MemberStore::insert(*DM, values, regDate);
        // The returned numbers replace the placeholders, so the card print uses the real
        // registration number and NIJ.
        Edit4->setText(n.noReg);
        Edit7->setText(n.nij);
        Msg::info("Data Warga Jemaat [Detail] berhasil di-input");
    } else {
        if (!MemberStore::update(*DM, values, version_)) {
            // Changed on another workstation since it was loaded: nothing was
            // written; the user may load what is stored now.
            if (Msg::confirm(ChangedElsewhere::kQuestion)) {
                MemberStore::read(DM->Q6, Edit7->text());
                prepareChange(Edit1->text(), Edit2->text(), DM->Q6);
            }
            return;
        }
        // The stored row has moved one version past the one held, so it is dropped. A further save
        // before closing updates without a version condition.
        version_ = -1;
        Msg::info("Data Warga Jemaat [Detail] berhasil di-ubah");
    }

    // Override cursors stack, so waiting_ makes sure it is set only once however many saves happen
    // during the wait.
    if (!waiting_) QApplication::setOverrideCursor(Qt::WaitCursor);
    waiting_ = true;
    Timer1->start();
}

void TFPenambahanJemaat::Timer1Timer() {
    stopTimer();
    // onSaved is optional; when set it runs before the dialog closes.
    if (onSaved) onSaved();
    accept();
}

void TFPenambahanJemaat::stopTimer() {
    Timer1->stop();
    // Restoring only while waiting_ keeps each restoreOverrideCursor paired with the single set
    // made in BitBtn1Click.
    if (waiting_) QApplication::restoreOverrideCursor();
    waiting_ = false;
}

// accept, reject and the Close button all end in done, so the timer and the wait cursor never
// outlive the dialog.
void TFPenambahanJemaat::done(int result) {
    stopTimer();
    TScreen::done(result);
}

void TFPenambahanJemaat::BitBtn2Click() {
    // The card takes identity, registration and photo from the form, while its rows come from
    // `detail_kk` by Edit7's NIJ; a member not yet saved reads no row.
    TQuery &q = DM->QReport;
    q.clear();
    q.add("select * from detail_kk");
    q.add("where nij=:ni");
    q.param("ni").setText(Edit7->text());
    q.open();
    Report::show(this, Printouts::memberCard({Edit1->text(), Edit2->text(), Edit4->text(), Edit5->text(), Image2->bytes()}),
                 Report::Rows(q));
}
