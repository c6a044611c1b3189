/*
 * Builds and runs the editor for one kind of worship service, whose record fields, officers on
 * duty and two validations are set by the kind's configuration `c_`. build() creates the controls
 * and ties most record columns to them through `map_`. It also sets up the `Officers` work list
 * over `DM->Q4` and the kind's scratch table, then lays everything out with frame().
 * FormActivate() reads the church's name before newRecord(), because reset() writes that name into
 * the form. load() fills the form from a stored row: it keeps the row's version, and the new code
 * refills the officer list. BitBtn1Click() collects the mapped values, the numbers, place, memo,
 * officer lines and version, and hands them to WorshipStore::save(); if the record changed
 * elsewhere, it offers to load the stored row.
 */
#include "worship/editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/changedelsewhere.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/query.h"
#include "officers/officerpicker.h"
#include "officers/validasiibadah.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"
#include "worship/amounts.h"
#include "worship/kinds.h"
#include "worship/layout.h"
#include "worship/preacher.h"
#include "worship/store.h"

using Controls::named;
using namespace WorshipLayout;

// `c_` is kept as a reference, so the configuration passed in must outlive the editor. build()
// runs here, so every control exists before the first activation.
TFIbadah::TFIbadah(TDM *dm, const Worship::Config &config, const WorshipPickers &pickers, QWidget *parent)
    : TWorshipEditor(dm, parent), c_(config), pickers_(pickers) {
    setObjectName(c_.editorName);
    setWindowTitle(c_.editorCaption);
    build();
}

void TFIbadah::build() {
    Edit1 = edit(this, "Edit1", true);
    DateTimePicker1 = named(new QDateEdit(this), "DateTimePicker1");
    ComboBox4 = named(new QComboBox(this), "ComboBox4");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1, Worship::places());
    Edit2 = edit(this, "Edit2");
    QWidget *title;
    // Exactly one title control is created: free text when the kind lists no title items,
    // otherwise a combo box of those items. The other pointer stays nullptr, and the field map and
    // layout below test which one exists.
    if (c_.titleItems.isEmpty())
        title = Edit3 = edit(this, "Edit3");
    else
        title = ComboBox5 = named(new QComboBox(this), "ComboBox5");

    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    Edit21 = edit(this, "Edit21", true);
    SpeedButton4 = pickButton("SpeedButton4", [this] { SpeedButton4Click(); });
    Edit4 = edit(this, "Edit4");
    Edit5 = edit(this, "Edit5");
    Edit15 = edit(this, "Edit15");
    Fields::amountOnly(Edit15);
    auto *people = new QLabel(QStringLiteral("Orang"), this);

    Edit6 = edit(this, "Edit6");
    Edit7 = edit(this, "Edit7");
    Edit8 = edit(this, "Edit8");
    Edit9 = edit(this, "Edit9");
    Edit19 = edit(this, "Edit19");
    Edit20 = edit(this, "Edit20");

    Edit10 = edit(this, "Edit10");
    Edit11 = edit(this, "Edit11");
    Edit12 = edit(this, "Edit12");
    Edit13 = edit(this, "Edit13");
    Edit14 = edit(this, "Edit14");
    for (QLineEdit *e : {Edit10, Edit11, Edit12, Edit13, Edit14}) Fields::amountOnly(e);
    // Edit22 exists only for kinds with other bags; reset(), numbers() and load() all skip it when
    // it is nullptr.
    if (c_.otherBags) Edit22 = edit(this, "Edit22");

    Memo1 = named(new QPlainTextEdit(this), "Memo1");

    ComboBox3 = named(new QComboBox(this), "ComboBox3");
    Edit18 = edit(this, "Edit18", true);
    SpeedButton3 = pickButton("SpeedButton3", [this] { SpeedButton3Click(); });
    Label27 = named(new QLabel(this), "Label27");
    SpeedButton5 = button("Add", "SpeedButton5", [this] { SpeedButton5Click(); });
    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    DBGrid1->setColumns({{"petugas", "Petugas", 60}, {"nama_gabung", "Nama Majelis", 0}});

    Edit16 = edit(this, "Edit16", true);
    Edit17 = edit(this, "Edit17", true);
    SpeedButton1 = pickButton("SpeedButton1", [this] { SpeedButton1Click(); });
    SpeedButton2 = pickButton("SpeedButton2", [this] { SpeedButton2Click(); });
    CheckBox1 = named(new QCheckBox(this), "CheckBox1");
    CheckBox2 = named(new QCheckBox(this), "CheckBox2");
    // The two boxes only mirror the validation codes in Edit16 and Edit17 (see the textChanged
    // handlers at the end of build()). They are read-only and can show a third, partial state.
    for (QCheckBox *b : {CheckBox1, CheckBox2}) {
        b->setTristate(true);
        b->setEnabled(false);
    }

    // Record columns <-> controls; the place, the evaluation and the numbers
    // need their own handling (load() and BitBtn1Click()).
    QList<TFieldMap::Entry> entries = {
        {DateTimePicker1, "tgl", "tgl", TFieldMap::Date},
        {ComboBox4, "jam", "jam", TFieldMap::ListKeep, c_.times},
        {Edit2, "ayat", "ayat"},
        {ComboBox2, c_.kindColumn, c_.kindColumn, TFieldMap::ListKeep, c_.preacherKinds},
        {Edit21, c_.numberColumn, c_.numberColumn},
        {Edit4, "nama_pf", "nama_pf", TFieldMap::Upper},
        {Edit5, "nama_gereja", "nama_gereja"},
        {Edit15, "jml_jemaat", "jml_jemaat"},
        {Edit6, "pianis", "pianis"},
        {Edit7, "prokantor", "prokantor"},
        {Edit8, "kantoria", "kantoria"},
        {Edit9, "multimedia", "multimedia"},
        {Edit19, "soundman1", "soundman1"},
        {Edit20, "soundman2", "soundman2"},
        {Edit10, "kantong_rutin", "kantong_rutin"},
        {Edit11, "kantong_pembangunan", "kantong_pembangunan"},
        {Edit12, "persepuluhan", "persepuluhan"},
        {Edit13, "syukur", "syukur"},
        {Edit14, "rvs", "rvs"},
        {Edit16, "validasi_1", "validasi_1"},
        {Edit17, "validasi_2", "validasi_2"},
    };
    // Entries are added only for the optional controls that were created, so the map never holds a
    // nullptr control.
    if (Edit3) entries << TFieldMap::Entry{Edit3, c_.titleColumn, c_.titleColumn};
    if (ComboBox5) entries << TFieldMap::Entry{ComboBox5, c_.titleColumn, c_.titleColumn, TFieldMap::ListKeep, c_.titleItems};
    if (Edit22) entries << TFieldMap::Entry{Edit22, "kantong_lainlain", "kantong_lainlain"};
    map_ = TFieldMap(entries);

    TWorkList::Config w;
    w.work = &DM->Q4;
    w.grid = DBGrid1;
    w.base = c_.scratch;
    // Each line of the list holds a position ("petugas") and a council NIMP. It is keyed on the
    // position, and SpeedButton5Click() reports whether add() made a new line or changed one
    // already listed.
    w.fields = TFieldMap({{ComboBox3, "petugas", "pe", TFieldMap::List, Worship::positions(c_.positions)},
                          {Edit18, "nimp", "ni"}});
    w.key = {"petugas"};
    w.orderColumn = "urut";
    // Officers without a council or member row are neither shown nor saved.
    w.show = {"select i.id,i.petugas,d.nama_gabung,i.nimp,i.urut from %1 i,majelis m,detail_kk d",
              "where d.nij=m.nij and m.nimp=i.nimp"};
    w.orderBy = "order by i.id";
    // Asked before a line is removed; the line's position is named in the question.
    w.removeQuestion = [](const TQuery &line) {
        return QStringLiteral("Apakah anda yakin mau menghapus petugas ") + line.field("petugas").asString() +
               QStringLiteral(" ?");
    };
    Officers = TWorkList(*DM, w);

    // Layout.
    auto *ibadah = Controls::form({{"Kode", Edit1},
                                   {"Tanggal", DateTimePicker1},
                                   {"Jam", ComboBox4},
                                   {"Tempat", ComboBox1},
                                   {Edit3 ? "Ayat Bacaan" : "Ayat", Edit2},
                                   {Edit3 ? "Tema Khotbah" : "Jenis Ibadah", title}});
    auto *preacher = Controls::form({{"Pelayan Firman", ComboBox2},
                                     {"No.Induk", nullptr, row({Edit21, SpeedButton4})},
                                     {"Nama Pelayan Firman", Edit4},
                                     {"Nama Gereja", Edit5},
                                     {"Jumlah Jemaat Hadir", nullptr, row({Edit15, people})}});
    auto *support = Controls::form({{"Pianis", Edit6},
                                    {"Pro Kantor", Edit7},
                                    {"Kantoria", Edit8},
                                    {"Multimedia", Edit9},
                                    {"Soundman", nullptr, row({Edit19, Edit20})}});
    QList<Controls::Row> bags = {{"Rutin", Edit10},
                                 {"Pembangunan", Edit11},
                                 {"Persepuluhan", Edit12},
                                 {"Syukur", Edit13},
                                 {"Renungan Vesora", Edit14}};
    if (Edit22) bags << Controls::Row{"Kantong Lainnya", Edit22};
    auto *offering = Controls::form(bags);
    auto *memo = new QVBoxLayout;
    memo->addWidget(Memo1);

    auto *duty = new QVBoxLayout;
    duty->addLayout(Controls::form({{"Petugas", ComboBox3},
                                    {"NIMP", nullptr, row({Edit18, SpeedButton3})},
                                    {"Nama :", nullptr, row({Label27, SpeedButton5})}}));
    duty->addWidget(DBGrid1);
    // The hint is shown only for kinds whose configuration allows removal, the same flag
    // DBGrid1DblClick() checks.
    if (c_.removeOfficers) duty->addWidget(new QLabel(QStringLiteral("*Untuk hapus salah satu petugas, klik 2x"), this));
    auto *validation = Controls::form({{"Validasi P1", nullptr, row({Edit16, SpeedButton1, CheckBox1})},
                                       {"Validasi P5", nullptr, row({Edit17, SpeedButton2, CheckBox2})}});

    auto *left = new QVBoxLayout;
    left->addWidget(group(" Ibadah ", ibadah));
    left->addWidget(group(" Pelayan Firman ", preacher));
    left->addWidget(group(" Pendukung Ibadah ", support));
    left->addStretch();
    auto *middle = new QVBoxLayout;
    middle->addWidget(group(" Persembahan ", offering));
    middle->addWidget(group(" Evaluasi Ibadah ", memo));
    middle->addWidget(group(" Validasi ", validation));
    auto *right = new QVBoxLayout;
    right->addWidget(group(" Majelis Bertugas ", duty));
    // The three columns share the width 3:2:2, and the editor opens at 1280 by 700. frame() also
    // creates StatusBar1, which reset() and setCode() use later.
    frame({{left, 3}, {middle, 2}, {right, 2}}, {1280, 700});

    // activated fires only on a user's choice. When reset() or load() set these combo boxes in
    // code, the place and preacher handlers do not run, which is why reset() sets the place and
    // calls setPreacherEditable() itself.
    on(ComboBox4, &QComboBox::activated, [this] { ComboBox4Change(); });
    on(ComboBox2, &QComboBox::activated, [this] { ComboBox2Change(); });
    on(DBGrid1, &TDBGrid::rowActivated, [this] { DBGrid1DblClick(); });
    // textChanged also fires on setText(), so a loaded record or a finished validation updates the
    // check boxes too.
    on(Edit16, &QLineEdit::textChanged, [this] { CheckBox1->setCheckState(Qt::CheckState(Worship::checkState(Edit16->text()))); });
    on(Edit17, &QLineEdit::textChanged, [this] { CheckBox2->setCheckState(Qt::CheckState(Worship::checkState(Edit17->text()))); });
}

void TFIbadah::FormActivate() {
    // The church's name as it stands now (it may have been entered since the
    // editor was last shown); a reset while the editor stays shown keeps it.
    TQuery &q = DM->Q1;
    q.clear();
    q.add("select nama_gereja from gereja limit 1");
    q.open();
    churchName_ = q.field("nama_gereja").asString();
    // Must come after the query: reset() and setPreacherEditable(false) put `churchName_` into
    // Edit5.
    newRecord();
}

// If the record is no longer stored and the reread finds no row, nothing is loaded and the screen
// stays as it was.
void offerStoredRecord(TDM &dm, const QString &table, const QString &kode, const std::function<void(const TQuery &)> &load) {
    if (!Msg::confirm(ChangedElsewhere::kQuestion)) return;
    WorshipStore::reread(dm.QTemp, table, kode);
    if (!dm.QTemp.isEmpty()) load(dm.QTemp);
}

void TFIbadah::reset() {
    // Empties the officer list when the code field held a stored code. When it already shows
    // kAuto, the list is reloaded instead, so a new record keeps the lines already listed.
    setCode(kAuto);
    map_.reset();
    // The place is set explicitly on the next line, because this change does not fire
    // ComboBox4Change().
    ComboBox4->setCurrentText(QStringLiteral("07:00"));
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);  // "Pendeta"
    // Makes the preacher fields fixed for a congregation preacher and fills Edit5 with the
    // church's name.
    setPreacherEditable(false);
    Edit5->setText(churchName_);
    // Attendance starts as "0" or empty depending on the kind; the amount fields always start at
    // "0".
    Edit15->setText(c_.attendanceZero ? QStringLiteral("0") : QString());
    for (QLineEdit *e : {Edit10, Edit11, Edit12, Edit13, Edit14, Edit22})
        if (e) e->setText(QStringLiteral("0"));
    Memo1->clear();
    SpeedButton1->setEnabled(true);
    SpeedButton2->setEnabled(true);
    ComboBox3->setCurrentIndex(0);
    Edit18->clear();
    Label27->clear();
    StatusBar1->clear();
}

// Three cases: the same code reloads the list; kAuto empties it; any other code reads that
// record's officers into `DM->Q2` and fills the list from it, with a wait message in the status
// bar meanwhile.
void TFIbadah::setCode(const QString &code) {
    if (Edit1->text() == code) {
        // The same record: the workstation's list as it stands now (another
        // session of this workstation may have ended since it was shown).
        Officers.reload();
        return;
    }
    Edit1->setText(code);
    if (code == kAuto) {
        Officers.empty();
        return;
    }
    StatusBar1->setText(QStringLiteral("Update Data...Mohon Menunggu"));
    WorshipStore::officers(*DM, c_, code);
    Officers.fill(DM->Q2);
    StatusBar1->clear();
}

// Only an external preacher has a free church name: Edit5 becomes writable and blank. For any
// other kind it is read-only and shows the congregation's church.
void TFIbadah::setPreacherEditable(bool editable) {
    Worship::setPreacherKind(editable, Edit21, Edit4, SpeedButton4);
    Edit5->setReadOnly(!editable);
    Edit5->setText(editable ? QString() : churchName_);
}

void TFIbadah::ComboBox4Change() {
    // The time picks the place: a time listed in the kind's `bklTimes` selects the second place,
    // and any other time selects the first.
    ComboBox1->setCurrentIndex(c_.bklTimes.contains(ComboBox4->currentText()) ? 1 : 0);
}

void TFIbadah::ComboBox2Change() {
    // Only the exact text "Eksternal" unlocks the preacher fields.
    setPreacherEditable(ComboBox2->currentText() == QLatin1String("Eksternal"));
}

void TFIbadah::SpeedButton4Click() {
    // The picker depends on the preacher kind; a kind without a picker leaves the click with no
    // effect.
    TFCariOfficer *picker = Worship::preacherPicker(pickers_, ComboBox2->currentText());
    if (!picker) return;
    // A pastor of the congregation also names its church, where the kind's request says so.
    picker->openOffering(c_.editorName + QStringLiteral(".SpeedButton4"),
                         {{"No.Induk", Edit21}, {"Nama Pelayan Firman", Edit4}, {"Nama Gereja", Edit5}});
}

void TFIbadah::SpeedButton3Click() {
    // The caller's name tells the council picker which editor and button opened it. The choice
    // lands in Edit18 (NIMP) and Label27 (name).
    pickers_.council->open(c_.editorName + QStringLiteral(".SpeedButton3"), {{"NIMP", Edit18}, {"Nama", Label27}});
}

void TFIbadah::SpeedButton5Click() {
    // A position without a chosen officer is refused and the list is unchanged.
    if (Edit18->text().isEmpty()) {
        Msg::error(QStringLiteral("NIMP tidak ditemukan"));
        return;
    }
    // The position is read now for the message, because the entry fields are cleared for the next
    // officer afterwards.
    const QString position = ComboBox3->currentText();
    const bool added = Officers.add();
    Msg::info(QStringLiteral("Majelis di Petugas: ") + position +
              (added ? QStringLiteral(" sudah di-input") : QStringLiteral(" sudah di-ubah")));
    ComboBox3->setCurrentIndex(0);
    Edit18->clear();
    Label27->clear();
}

void TFIbadah::DBGrid1DblClick() {
    // Only kinds configured for it remove an officer on double-click; remove() asks the question
    // set in build() first.
    if (c_.removeOfficers) Officers.remove();
}

void TFIbadah::SpeedButton2Click() {
    // Both validations receive the same two code fields; the stage argument (P5 here, P1 below)
    // decides which one is validated.
    pickers_.validation->validate(c_.kind, Worship::P5, Edit17, Edit16);
}

void TFIbadah::SpeedButton1Click() {
    pickers_.validation->validate(c_.kind, Worship::P1, Edit17, Edit16);
}

// Attendance is read as a whole number and the amounts as floating-point numbers. Reading stops at
// the first field that is not a number. Edit22 is passed even when nullptr, which readNumbers
// treats as a field this kind lacks.
bool TFIbadah::numbers(QVariantMap &values) const {
    return Worship::readNumbers({{Edit15, "jml_jemaat", "Jumlah Jemaat Hadir", true},
                                 {Edit10, "kantong_rutin", "Rutin", false},
                                 {Edit11, "kantong_pembangunan", "Pembangunan", false},
                                 {Edit12, "persepuluhan", "Persepuluhan", false},
                                 {Edit13, "syukur", "Syukur", false},
                                 {Edit14, "rvs", "Renungan Vesora", false},
                                 {Edit22, "kantong_lainlain", "Kantong Lainnya", false}},
                                values);
}

void TFIbadah::BitBtn1Click() {
    // A service with no officer on duty is never saved.
    if (Officers.count() == 0) {
        Msg::error(QStringLiteral("Maaf...Petugas Pelayanan masih kosong"));
        return;
    }
    WorshipStore::Record r;
    r.values = map_.values();
    // The map has already put these fields' texts under the same columns; numbers() replaces them
    // with numbers or stops the save before anything is written.
    if (!numbers(r.values)) return;
    // Only the place's first three characters are stored; load() selects the place whose text
    // starts with them.
    r.values.insert(QStringLiteral("tempat"), ComboBox1->currentText().left(3));
    r.values.insert(QStringLiteral("keterangan"), Memo1->toPlainText());
    r.kode = Edit1->text();
    const TQuery &lines = Officers.lines();
    // The officers go to the store in the list's row order, each with its position, NIMP and
    // "urut" order value.
    for (int i = 0; i < lines.recordCount(); ++i)
        r.officers << WorshipStore::Officer{lines.value(i, "petugas").asString(), lines.value(i, "nimp").asString(),
                                            lines.value(i, "urut").asInteger()};
    // -1 for a new record, otherwise the version read by load(). The store compares it to report a
    // change made on another workstation.
    r.version = version_;
    const auto outcome = WorshipStore::save(*DM, c_, r);
    if (outcome == WorshipStore::Outcome::ChangedElsewhere) {
        offerStoredRecord(*DM, c_.table, r.kode, [this](const TQuery &row) {
            Edit1->clear();  // the stored lines, not the ones on screen
            load(row);
        });
        return;
    }
    Edit1->setText(r.kode);  // the stored officers equal the listed ones: no reload
    Msg::info(QStringLiteral("Data ") + c_.noun +
              (outcome == WorshipStore::Outcome::Inserted ? QStringLiteral(" berhasil di-input")
                                                          : QStringLiteral(" berhasil di-ubah")));
    newRecord();
}

// The version is read before setCode(), so it belongs to the record as it stood when its officers
// were read.
void TFIbadah::load(const TQuery &row) {
    version_ = WorshipStore::version(*DM, c_.table, row.field("kode").asString());
    setCode(row.field("kode").asString());
    map_.load(row);
    const QString place = row.field("tempat").asString();
    // Every item starting with the stored text is selected in turn, so the last match wins. An
    // empty place leaves the combo box unchanged.
    for (int i = 0; i < ComboBox1->count(); ++i)
        if (!place.isEmpty() && ComboBox1->itemText(i).startsWith(place)) ComboBox1->setCurrentIndex(i);
    Memo1->setPlainText(row.field("keterangan").asString());
    // Amounts as the shortest decimal text ("1000000", never "1e+06").
    const QList<QPair<QLineEdit *, const char *>> amounts = {{Edit10, "kantong_rutin"}, {Edit11, "kantong_pembangunan"},
                                                             {Edit12, "persepuluhan"},  {Edit13, "syukur"},
                                                             {Edit14, "rvs"},           {Edit22, "kantong_lainlain"}};
    // Edit22 is nullptr for kinds without other bags and is skipped.
    for (const auto &[edit, column] : amounts)
        if (edit) edit->setText(Fmt::plainNumber(row.field(QString::fromLatin1(column)).asFloat()));
}
