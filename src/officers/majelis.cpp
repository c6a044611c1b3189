/*
 * Builds and runs the council editor screen: identity fields filled from the member picker, office
 * and term, a status with an end reason, the photo, a PIN, and a grid of permit and leave periods.
 * The constructor lays out the widgets, wires each button to its handler, maps the columns of a
 * council search row to fields, and registers the picker context under kPickerContext.
 * FormActivate is the shared reset that a member choice, a successful save, a PIN change and
 * "Reset Form" all end in. Saving, the PIN and the absences go through CouncilStore, keyed by the
 * council number in Edit1, and the absence grid shows DM->Q11. councilSearchConfig describes the
 * list the council search screen shows.
 */
#include "officers/majelis.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/defaultphoto.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/query.h"
#include "officers/carioffice.h"
#include "officers/councilbox.h"
#include "officers/councilstore.h"
#include "officers/rules.h"
#include "register/carinij.h"
#include "ui/controls.h"
#include "ui/fieldmap.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"
#include "ui/smallhelpers.h"

using Controls::named;
using Controls::readOnly;

// The key under which registerPickerContext registers and SpeedButton1Click opens the picker, so
// both use the same context.
const QString TFMajelis::kPickerContext = QStringLiteral("FMajelis.SpeedButton1");

namespace {

// Creates a named date editor with the shared date-field setup. It is used only for the two
// absence dates; the term dates are plain QDateEdit widgets.
QDateEdit *datePicker(QWidget *parent, const char *name) {
    auto *d = named(new QDateEdit(parent), name);
    Fields::dateField(d);
    return d;
}

// Messages used in more than one place or kept together: kNoMember by the save, kNoNumber twice by
// the PIN change, kNoNumberAbsence by adding an absence.
const char *const kNoMember = "Maaf...Silahkan pilih Jemaat (NIJ) terlebih dahulu!";
const char *const kNoNumber = "NIMP tidak ditemukan. PIN anda tidak dapat di-ubah";
const char *const kNoNumberAbsence = "NIMP tidak ditemukan. Ijin/Cuti tidak dapat disimpan";

}  // namespace

// The picker and search screens are kept as plain pointers and used on each click, so they must
// outlive this screen.
TFMajelis::TFMajelis(TDM *dm, TFCariNIJ *picker, TFCariOfficerList *search, QWidget *parent)
    : TScreen(dm, parent), FCariNIJ(picker), FCariMajelis(search) {
    setObjectName("FMajelis");
    setWindowTitle("Master >> Majelis");
    resize(1000, 660);

    // Captions and Edit pointers pair by position, so reordering one list without the other puts
    // values into the wrong fields. The helper also creates SpeedButton1.
    QGroupBox *identity = CouncilBox::readOnlyGroup(
        this, " Identitas ", "GroupBox1",
        {"Nomor Induk Majelis Periode (NIMP)", "Nomor Induk Jemaat (NIJ)", "Nama Majelis", "Tgl.Lahir", "Sex",
         "PelKat", "SekPel"},
        {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7}, 1, &SpeedButton1);
    Fields::capitalise(Edit3);

    auto *office = named(new QGroupBox(" Jabatan ", this), "GroupBox2");
    RadioButton1 = named(new QRadioButton("Penatua (Pnt)", office), "RadioButton1");
    RadioButton2 = named(new QRadioButton("Diaken (Dkn)", office), "RadioButton2");
    Edit8 = readOnly(office, "Edit8");
    ComboBox1 = named(new QComboBox(office), "ComboBox1");
    // The order matters: SpeedButton3Click selects index 1 for an ended row, so kSelesai must stay
    // second.
    Fields::chooseOnly(ComboBox1, {Officers::kAktif, Officers::kSelesai});
    // Label9 and Edit9 (the end reason) are hidden by every FormActivate and shown only while the
    // status is Selesai.
    Label9 = named(new QLabel("Alasan", office), "Label9");
    Edit9 = named(new QLineEdit(office), "Edit9");
    auto *offices = new QHBoxLayout;
    offices->addWidget(RadioButton1);
    offices->addWidget(RadioButton2);
    offices->addStretch(1);
    auto *f2 = new QFormLayout(office);
    f2->addRow("Jabatan", offices);
    f2->addRow("Periode", Edit8);
    f2->addRow("Status", ComboBox1);
    f2->addRow(Label9, Edit9);

    auto *term = named(new QGroupBox(" Periode ", this), "GroupBox3");
    DateTimePicker1 = named(new QDateEdit(term), "DateTimePicker1");
    DateTimePicker2 = named(new QDateEdit(term), "DateTimePicker2");
    auto *f3 = new QFormLayout(term);
    f3->addRow("Tgl.Mulai", DateTimePicker1);
    f3->addRow("Selesai", DateTimePicker2);

    QGroupBox *photo = CouncilBox::photoGroup(this, &Image1);

    auto *access = named(new QGroupBox(" Akses ", this), "GroupBox4");
    Edit10 = named(new QLineEdit(access), "Edit10");
    // The PIN is masked and limited to five characters. Button1Click passes the text to
    // CouncilStore::setPin as typed.
    Edit10->setEchoMode(QLineEdit::Password);
    Edit10->setMaxLength(5);
    Button1 = Controls::button("OK", "Button1", access);
    auto *f4 = new QHBoxLayout(access);
    f4->addWidget(new QLabel("PIN", access));
    f4->addWidget(Edit10, 1);
    f4->addWidget(Button1);

    auto *absence = named(new QGroupBox(" Ijin / Cuti ", this), "GroupBox5");
    ComboBox2 = named(new QComboBox(absence), "ComboBox2");
    // Index 0 is "Ijin". Button2Click maps index 0 to Permit. Button3Click maps the grid's "jenis"
    // text "Ijin" to Permit, so this order and spelling must agree with what the grid shows.
    Fields::chooseOnly(ComboBox2, {"Ijin", "Cuti"});
    DateTimePicker3 = datePicker(absence, "DateTimePicker3");
    DateTimePicker4 = datePicker(absence, "DateTimePicker4");
    Edit11 = named(new QLineEdit(absence), "Edit11");
    Fields::capitalise(Edit11);
    Edit12 = named(new QLineEdit(absence), "Edit12");
    Fields::capitalise(Edit12);
    Button2 = Controls::button("Tambah", "Button2", absence);
    Button3 = Controls::button("Hapus", "Button3", absence);
    DBGrid1 = named(new TDBGrid(absence), "DBGrid1");
    // The grid shows whatever DM->Q11 holds. FormActivate closes it, showAbsences refills it, and
    // Button3Click reads its current row directly.
    DBGrid1->setSource(DM->Q11);
    DBGrid1->setColumns({{"jenis", "Jenis", 50},
                         {"tgl_mulai", "Tgl.Mulai", 90},
                         {"tgl_selesai", "Tgl.Selesai", 90},
                         {"tujuan_kegiatan", "Tujuan Kegiatan", 160},
                         {"alasan", "Alasan", 160}});
    auto *f5 = new QGridLayout(absence);
    f5->addWidget(new QLabel("Jenis", absence), 0, 0);
    f5->addWidget(ComboBox2, 0, 1);
    f5->addWidget(new QLabel("Tgl.Mulai", absence), 0, 2);
    f5->addWidget(DateTimePicker3, 0, 3);
    f5->addWidget(new QLabel("Tgl.Selesai", absence), 0, 4);
    f5->addWidget(DateTimePicker4, 0, 5);
    f5->addWidget(new QLabel("Tujuan Kegiatan", absence), 1, 0);
    f5->addWidget(Edit11, 1, 1, 1, 5);
    f5->addWidget(new QLabel("Alasan", absence), 2, 0);
    f5->addWidget(Edit12, 2, 1, 1, 5);
    auto *absenceButtons = new QHBoxLayout;
    absenceButtons->addWidget(Button2);
    absenceButtons->addWidget(Button3);
    absenceButtons->addStretch(1);
    f5->addLayout(absenceButtons, 3, 0, 1, 6);
    f5->addWidget(DBGrid1, 4, 0, 1, 6);

    SpeedButton2 = Controls::button("Simpan", "SpeedButton2", this, "Simpan");
    SpeedButton3 = Controls::button("Cari", "SpeedButton3", this, "Cari");
    SpeedButton4 = Controls::button("Reset Form", "SpeedButton4", this, "Reset Form");
    SpeedButton5 = Controls::button("Close", "SpeedButton5", this, "Close");
    auto *commands = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5}) commands->addWidget(b);
    commands->addStretch(1);

    auto *left = new QVBoxLayout;
    left->addWidget(identity);
    left->addWidget(office);
    left->addWidget(term);
    left->addStretch(1);
    auto *middle = new QVBoxLayout;
    middle->addWidget(photo);
    middle->addWidget(access);
    middle->addStretch(1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addLayout(middle, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addLayout(columns);
    // The absence group takes the remaining vertical space.
    layout->addWidget(absence, 1);

    // ComboBox1 reacts to activated, so only a user's choice shows or hides the reason;
    // SpeedButton3Click sets the index and visibility itself.
    on(SpeedButton1, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    on(SpeedButton2, &QPushButton::clicked, [this] { SpeedButton2Click(); });
    on(SpeedButton3, &QPushButton::clicked, [this] { SpeedButton3Click(); });
    on(SpeedButton4, &QPushButton::clicked, [this] { SpeedButton4Click(); });
    on(SpeedButton5, &QPushButton::clicked, [this] { SpeedButton5Click(); });
    on(ComboBox1, &QComboBox::activated, [this] { ComboBox1Change(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });

    // The columns a council row brings back from the search (the editor
    // writes through the council store, so the map has no parameters).
    map_ = TFieldMap({{Edit1, "nimp", ""},
                      {Edit2, "nij", ""},
                      {Edit3, "nama_gabung", ""},
                      {Edit5, "sex", ""},
                      {Edit6, "pelkat", ""},
                      {Edit7, "sekpel", ""},
                      {Edit8, "periode", ""},
                      {DateTimePicker1, "tgl_mulai", "", TFieldMap::Date},
                      {DateTimePicker2, "tgl_selesai", "", TFieldMap::Date}});

    // Registered last because the context's fill list and callbacks capture the Edit pointers,
    // which must already exist.
    registerPickerContext();
}

void TFMajelis::registerPickerContext() {
    // A member choice starts a new council row: the editor is reset first.
    TFCariNIJ::Context c;
    // The list leaves the photos out (they would travel on every keystroke);
    // the chosen member's photo is read once chosen.
    c.select = "select nij,nama_gabung,tgl_lahir,sex,pelkat,sekpel from detail_kk";
    // The picker binds the values of :ng and :sh for these two filter lines.
    c.filter = {"where nama_gabung like :ng", "and sts_hidup=:sh"};
    // Edit4 is left out here because the chosen callback formats the birth date. Edit1 and Edit8
    // keep the kAuto text set by the reset.
    c.fill = {{"nij", Edit2}, {"nama_gabung", Edit3}, {"sex", Edit5}, {"pelkat", Edit6}, {"sekpel", Edit7}};
    // FormActivate also closes Q11, so absences from an earlier council row do not stay in the
    // grid.
    c.beforeFill = [this] { FormActivate(); };
    c.chosen = [this](const TQuery &member) {
        Edit4->setText(Fmt::shortDate(member.field("tgl_lahir").asDate()));
        // Q12 is a shared query. clear() drops SQL left from an earlier use before add() builds
        // this statement line by line.
        TQuery &q = DM->Q12;
        q.clear();
        q.add("select " + DefaultPhoto::shownSql("foto") + " as foto from detail_kk");
        q.add("where nij=:ni");
        q.param("ni").setText(member.field("nij").asString());
        q.open();
        Image1->setBytes(q.field("foto").asBytes());
    };
    c.noRow = [] {
        Msg::error("Maaf...Tidak ada data yang dicari");
        return false;  // the picker stays open
    };
    FCariNIJ->registerContext(kPickerContext, c);
}

// Edit1 and Edit8 show kAuto, which hasCouncilNumber treats as no number. The PIN and absence
// actions therefore refuse until a searched row is loaded.
void TFMajelis::FormActivate() {
    map_.reset();
    Edit1->setText(Officers::kAuto);
    Edit8->setText(Officers::kAuto);
    for (QLineEdit *e : {Edit4, Edit9, Edit10, Edit11, Edit12}) e->clear();
    Label9->hide();
    Edit9->hide();
    Fields::resetCombo(ComboBox1);
    Fields::resetCombo(ComboBox2);
    RadioButton1->setChecked(true);
    for (QDateEdit *d : {DateTimePicker3, DateTimePicker4}) Fields::resetDate(d);
    // The photo returns to the default person picture read through Q1.
    Image1->setBytes(DefaultPhoto::person(DM->Q1));
    // Closing Q11 empties the grid and makes Button3Click return early, because that handler
    // checks q.active().
    DM->Q11.close();
    Edit2->setFocus();
}

void TFMajelis::SpeedButton1Click() {
    FCariNIJ->open(kPickerContext);
}

// Choosing Selesai shows the reason and selects its text for overwriting. Any other value only
// hides it: the text stays and SpeedButton2Click still saves it.
void TFMajelis::ComboBox1Change() {
    const bool ended = ComboBox1->currentText() == Officers::kSelesai;
    Label9->setVisible(ended);
    Edit9->setVisible(ended);
    if (ended) {
        Edit9->setFocus();
        Edit9->selectAll();
    }
}

// Copies the screen into a record and lets CouncilStore::save choose the outcome. Edit3, Edit4,
// Edit6, Edit7 and Edit8 are not sent.
void TFMajelis::SpeedButton2Click() {
    CouncilStore::Record r;
    r.nimp = Edit1->text();
    r.nij = Edit2->text();
    r.sex = Edit5->text();
    // The two radio buttons share a parent, so they exclude each other. After FormActivate exactly
    // one is checked, and elder is true for Penatua.
    r.elder = RadioButton1->isChecked();
    r.status = ComboBox1->currentText();
    r.start = DateTimePicker1->date();
    r.end = DateTimePicker2->date();
    r.foto = Image1->bytes();
    r.reason = Edit9->text();
    switch (CouncilStore::save(*DM, r)) {
    case CouncilStore::Outcome::Inserted:
        Edit1->setText(r.nimp);
        Msg::info("Data Majelis berhasil di-input");
        break;
    case CouncilStore::Outcome::Updated: Msg::info("Data Majelis berhasil di-ubah"); break;
    // Ended and NoMember return without the reset, so the user's entries stay on screen for
    // correction.
    case CouncilStore::Outcome::Ended:
        Msg::error("Maaf...Statusnya sudah \"Selesai\" jadi data tidak boleh diubah");
        return;
    case CouncilStore::Outcome::NoMember: Msg::error(kNoMember); return;
    }
    FormActivate();
}

// The map fills the fields it covers from the chosen row. The birth date, office, photo, status
// and reason are then set by hand.
void TFMajelis::SpeedButton3Click() {
    if (!FCariMajelis->choose()) return;
    const TQuery &row = FCariMajelis->row();
    map_.load(row);
    Edit4->setText(Fmt::shortDate(row.field("tgl_lahir").asDate()));
    const QString office = row.field("pnt_dkn").asString();
    // Any other pnt_dkn value leaves the radio buttons as they were.
    if (office == "Pnt") RadioButton1->setChecked(true);
    if (office == "Dkn") RadioButton2->setChecked(true);
    // The photo comes from the search screen, because the list query carries no photo column.
    Image1->setBytes(FCariMajelis->photo());
    const bool ended = row.field("sts_aktif").asString() == Officers::kSelesai;
    // Index 1 is kSelesai because of the constructor's order; every other status shows as Aktif.
    ComboBox1->setCurrentIndex(ended ? 1 : 0);
    Label9->setVisible(ended);
    Edit9->setVisible(ended);
    // When the row is not ended, Edit9 keeps its earlier text, hidden.
    if (ended) Edit9->setText(row.field("alasan_selesai").asString());
    showAbsences();
}

void TFMajelis::SpeedButton4Click() {
    FormActivate();
}

void TFMajelis::SpeedButton5Click() {
    reject();
}

// True only when Edit1 is neither empty nor the kAuto placeholder written by FormActivate, such as
// after SpeedButton3Click loads a row.
bool TFMajelis::hasCouncilNumber() {
    return Edit1->text() != Officers::kAuto && !Edit1->text().isEmpty();
}

// The same message covers a missing number and a setPin that returns false.
void TFMajelis::Button1Click() {
    if (!hasCouncilNumber()) {
        Msg::error(kNoNumber);
        return;
    }
    if (!CouncilStore::setPin(*DM, Edit1->text(), Edit10->text())) {
        Msg::error(kNoNumber);
        return;
    }
    // On success the PIN and then the whole form are reset, so the council row must be searched
    // again before the next change.
    Edit10->clear();
    Msg::info("PIN anda sudah berhasil di-ubah!");
    FormActivate();
}

// Asks the store for the absences of the current NIMP. The grid shows Q11, and selecting row 0
// gives Button3Click a current row.
void TFMajelis::showAbsences() {
    CouncilStore::listAbsences(*DM, Edit1->text());
    DBGrid1->selectRow(0);
}

void TFMajelis::Button2Click() {
    if (!hasCouncilNumber()) {
        Msg::error(kNoNumberAbsence);
        return;
    }
    // Index 0 ("Ijin") is Permit; anything else is Leave.
    const auto kind =
        ComboBox2->currentIndex() == 0 ? CouncilStore::Absence::Permit : CouncilStore::Absence::Leave;
    CouncilStore::addAbsence(*DM, kind, Edit1->text(), DateTimePicker3->date(), DateTimePicker4->date(),
                             Edit11->text(), Edit12->text());
    // Kind and dates stay for the next entry; only the purpose and reason are cleared.
    Edit11->clear();
    Edit12->clear();
    showAbsences();
}

// The current grid row is identified by kind, NIMP and both dates read from Q11.
void TFMajelis::Button3Click() {
    const TQuery &q = DM->Q11;
    // Returns silently when no number is loaded or Q11 is closed, empty or past its last row.
    if (!hasCouncilNumber() || !q.active() || q.isEmpty() || q.eof()) return;
    if (!Msg::confirm("Apakah anda yakin record yang dipilih ini mau dihapus?")) return;
    // Any jenis other than "Ijin" is treated as Leave.
    const auto kind = q.field("jenis").asString() == "Ijin" ? CouncilStore::Absence::Permit
                                                          : CouncilStore::Absence::Leave;
    CouncilStore::removeAbsence(*DM, kind, Edit1->text(), q.field("tgl_mulai").asDate(),
                                q.field("tgl_selesai").asDate());
    showAbsences();
}

// Starts from the shared council-rows search, then replaces its list SQL and columns and adds a
// Jabatan filter. That filter is bound as :pd and limited to Pnt or Dkn.
SearchConfig councilSearchConfig() {
    SearchConfig c = councilRowsSearch("FCariMajelis", "Master >> Majelis >> Pencarian", "Nama Majelis", "majelis");
    // Every column the editor takes back, without the photos (read for the chosen row).
    c.list = {"select m.nimp,m.nij,d.nama_gabung,m.pnt_dkn,m.sts_aktif,d.tgl_lahir,d.sex,d.pelkat,d.sekpel,"
              "m.periode,m.tgl_mulai,m.tgl_selesai,m.alasan_selesai from majelis m,detail_kk d",
              "where m.nij=d.nij"};
    c.byChoice = {"Jabatan", "and m.pnt_dkn=:pd", "pd", {"Pnt", "Dkn"}};
    c.columns = {{"nimp", "NIM", 100}, {"nij", "NIJ", 120}, {"nama_gabung", "Nama", 260},
                 {"pnt_dkn", "Jabatan", 60}, {"sts_aktif", "Status", 70}};
    return c;
}
