/*
 * Edits a category worship record: a header (date, time, category and the member who validated the
 * deposit) and one line per area, each with host, preacher, liturgist, PKT officer, offerings and
 * attendance. The lines live in a TWorkList over a per-workstation scratch table on DM->Q4, keyed
 * by area, place and class. Add and Hapus change that list, and sumAreas() reads the running
 * totals back from the scratch table. Saving sums the lines again and writes the header and all
 * lines through WorshipStore::saveCoded, using the "IP" code prefix and a version read at load
 * time. load() and setCode() bring back a stored record with its lines.
 */
#include "worship/pelkat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/query.h"
#include "core/words.h"
#include "officers/officerpicker.h"
#include "register/carinij.h"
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

namespace {
// Used both as the screen's object name and as the prefix of the picker context keys.
const char *const kEditor = "FIbadahPelkat";

// For example, key("SpeedButton4") gives "FIbadahPelkat.SpeedButton4"; registering and opening a
// context must use the same key.
QString key(const char *button) {
    return QString::fromLatin1(kEditor) + QLatin1Char('.') + QString::fromLatin1(button);
}

// The area columns, in the order the lists and the stored rows hold them.
const QStringList &areaColumns() {
    // The order matters: BitBtn1Click reads each line's values in this order and passes the same
    // list as the detail table's columns, so every value lands in the column it was read from.
    static const QStringList cols = {"wilayah", "tuan_rumah", "nama_tuan_rumah", "ayat",       "sts_pf",
                                     "pf",      "nama_pf",    "liturgos",        "nama_liturgos", "pkt",
                                     "nama_pkt", "kolekte",   "syukur",          "keterangan", "jml_jemaat",
                                     "sts_tuan_rumah", "tempat", "kelas"};
    return cols;
}

}  // namespace

// build() runs first because the picker contexts below keep the edit pointers it creates. Without
// a member picker no context is registered, and the pick buttons that go through pickMember do
// nothing.
TFIbadahPelkat::TFIbadahPelkat(TDM *dm, const WorshipPickers &pickers, QWidget *parent)
    : TWorshipEditor(dm, parent), pickers_(pickers) {
    setObjectName(QString::fromLatin1(kEditor));
    setWindowTitle(QStringLiteral("Ibadah >> Ibadah PelKat"));
    build();
    if (pickers_.member) {
        // Each context selects members from detail_kk; on a pick it fills the given number edit
        // from nij and the name edit from nama_gabung.
        auto context = [this](QLineEdit *number, QLineEdit *name, const QString &prompt) {
            TFCariNIJ::Context c;
            c.select = QStringLiteral("select nij,nama_gabung,sekpel from detail_kk");
            c.fill = {{"nij", number}, {"nama_gabung", name}};
            c.prompt = prompt;
            return c;
        };
        // The validator and the host use the member prompt; the preacher (when its kind is
        // Pengurus), the liturgist and the PKT officer use the board prompt.
        pickers_.member->registerContext(key("SpeedButton4"), context(Edit2, Edit3, TFCariNIJ::kPromptJemaat));
        pickers_.member->registerContext(key("SpeedButton1"), context(Edit4, Edit5, TFCariNIJ::kPromptJemaat));
        pickers_.member->registerContext(key("SpeedButton2"), context(Edit7, Edit8, TFCariNIJ::kPromptPengurus));
        pickers_.member->registerContext(key("SpeedButton3"), context(Edit9, Edit13, TFCariNIJ::kPromptPengurus));
        pickers_.member->registerContext(key("SpeedButton5"), context(Edit10, Edit14, TFCariNIJ::kPromptPengurus));
    }
}

// Creates the controls, binds the area controls to the work list's columns, lays out the three
// groups beside the grid and connects the change handlers.
void TFIbadahPelkat::build() {
    Edit1 = edit(this, "Edit1", true);
    DateTimePicker2 = dateAndTime();
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1, Words::pelkat());
    Edit6 = edit(this, "Edit6");
    Edit2 = edit(this, "Edit2", true);
    SpeedButton4 = pickButton("SpeedButton4", [this] { SpeedButton4Click(); });
    Edit3 = edit(this, "Edit3", true);

    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    ComboBox6 = named(new QComboBox(this), "ComboBox6");
    ComboBox5 = named(new QComboBox(this), "ComboBox5");
    ComboBox4 = named(new QComboBox(this), "ComboBox4");
    Edit4 = edit(this, "Edit4", true);
    SpeedButton1 = pickButton("SpeedButton1", [this] { SpeedButton1Click(); });
    Edit5 = edit(this, "Edit5", true);
    ComboBox3 = named(new QComboBox(this), "ComboBox3");
    Edit7 = edit(this, "Edit7", true);
    SpeedButton2 = pickButton("SpeedButton2", [this] { SpeedButton2Click(); });
    Edit8 = edit(this, "Edit8");
    Edit9 = edit(this, "Edit9", true);
    SpeedButton3 = pickButton("SpeedButton3", [this] { SpeedButton3Click(); });
    Edit13 = edit(this, "Edit13", true);
    Edit10 = edit(this, "Edit10", true);
    SpeedButton5 = pickButton("SpeedButton5", [this] { SpeedButton5Click(); });
    Edit14 = edit(this, "Edit14", true);
    Edit15 = edit(this, "Edit15");
    Edit11 = edit(this, "Edit11");
    Edit12 = edit(this, "Edit12");
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Button1 = button("Add", "Button1", [this] { Button1Click(); });
    Button2 = button("Hapus", "Button2", [this] { Button2Click(); });
    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    DBGrid1->setColumns({{"wilayah", "Wilayah", 70},
                         {"kelas", "Kelas", 80},
                         {"tempat", "Tempat", 60},
                         {"nama_tuan_rumah", "Tuan Rumah", 160},
                         {"nama_pf", "Pelayan Firman", 160},
                         {"liturgos", "Liturgos", 110},
                         {"pkt", "PKT", 110}});
    // These two labels show the running collection and thanksgiving totals of the lines on screen.
    Label19 = named(new QLabel(this), "Label19");
    Label21 = named(new QLabel(this), "Label21");
    Label19->setStyleSheet(QStringLiteral("background:yellow;font-weight:bold"));
    Label21->setStyleSheet(QStringLiteral("background:lightgreen;font-weight:bold"));

    // Pengurus is inserted at index 4 of the preacher kinds; SpeedButton2Click sends that kind to
    // the member picker instead of an officer picker.
    QStringList preacherKinds = Words::preacherKinds();
    preacherKinds.insert(4, QStringLiteral("Pengurus"));
    TWorkList::Config w;
    w.work = &DM->Q4;
    w.grid = DBGrid1;
    w.base = QStringLiteral("ibadah_pelkat_detail_temp_");
    // Each entry ties a control to a line column and a short parameter name. Edit6, although
    // placed in the header group, is stored with every line as ayat.
    w.fields = TFieldMap({{ComboBox2, "wilayah", "wi", TFieldMap::ListKeep, {"Gabung", "Utara", "Selatan"}},
                          {ComboBox6, "tempat", "te", TFieldMap::ListKeep, {"Gereja", "POS", "Rumah"}},
                          {ComboBox5, "kelas", "ks", TFieldMap::ListKeep},
                          {ComboBox4, "sts_tuan_rumah", "str", TFieldMap::ListKeep, {"Anggota", "Pengurus"}},
                          {Edit4, "tuan_rumah", "tr"},
                          {Edit5, "nama_tuan_rumah", "ntr"},
                          {Edit6, "ayat", "ay"},
                          {ComboBox3, "sts_pf", "sp", TFieldMap::ListKeep, preacherKinds},
                          {Edit7, "pf", "pf"},
                          {Edit8, "nama_pf", "np", TFieldMap::Upper},
                          {Edit9, "liturgos", "li"},
                          {Edit13, "nama_liturgos", "nl"},
                          {Edit10, "pkt", "pkt"},
                          {Edit14, "nama_pkt", "npkt"},
                          {Edit11, "kolekte", "kl", TFieldMap::Amount},
                          {Edit12, "syukur", "sy", TFieldMap::Amount},
                          {Edit15, "jml_jemaat", "jj", TFieldMap::Amount},
                          {Memo1, "keterangan", "ke"}});
    // An area line is identified by its area, place and class. Button1Click reads a failed add as
    // a line with these three values already present, and reports a change instead.
    w.key = {"wilayah", "tempat", "kelas"};
    w.confirmRemove = QStringLiteral("Anda yakin mau batalkan record ini ?");
    Areas = TWorkList(*DM, w);

    auto *ibadah = Controls::form({{"Kode", Edit1},
                                   {"Tanggal", DateTimePicker1},
                                   {"Jam", DateTimePicker2},
                                   {"PelKat", ComboBox1},
                                   {"Ayat Bacaan", Edit6}});
    auto *validation = Controls::form({{"Pengurus", nullptr, row({Edit2, SpeedButton4})}, {"", Edit3}});
    auto *area = Controls::form({{"Wilayah", ComboBox2},
                                 {"Tempat", ComboBox6},
                                 {"Kelas", ComboBox5},
                                 {"Tuan Rumah", ComboBox4},
                                 {"Nama", nullptr, row({Edit4, SpeedButton1, Edit5})},
                                 {"PF", ComboBox3},
                                 {"No.Induk", nullptr, row({Edit7, SpeedButton2, Edit8})},
                                 {"Liturgos", nullptr, row({Edit9, SpeedButton3, Edit13})},
                                 {"PKT", nullptr, row({Edit10, SpeedButton5, Edit14})},
                                 {"Jumlah Jemaat", Edit15},
                                 {"Kolekte", Edit11},
                                 {"Syukur", Edit12}});
    auto *areaBox = new QVBoxLayout;
    areaBox->addLayout(area);
    areaBox->addWidget(Memo1);
    auto *addRemove = new QHBoxLayout;
    addRemove->addWidget(Button1);
    addRemove->addWidget(Button2);
    addRemove->addStretch();
    areaBox->addLayout(addRemove);
    auto *totals = Controls::form({{"TOTAL KOLEKTE", Label19}, {"TOTAL SYUKUR", Label21}});

    auto *left = new QVBoxLayout;
    left->addWidget(group(" Ibadah ", ibadah));
    left->addWidget(group(" Validasi Setor Duit ", validation));
    left->addWidget(group(" Wilayah ", areaBox));
    auto *right = new QVBoxLayout;
    right->addWidget(DBGrid1);
    right->addLayout(totals);
    // The left column holds the input groups and the right one the grid and totals, in a 2 to 3
    // width ratio; 1280 by 720 is passed as the size.
    frame({{left, 2}, {right, 3}}, {1280, 720});

    // QComboBox::activated fires only on the user's choice, so code that sets these boxes calls
    // the handlers itself (reset, load, DBGrid1DblClick).
    on(ComboBox1, &QComboBox::activated, [this] { ComboBox1Change(); });
    on(ComboBox4, &QComboBox::activated, [this] { ComboBox4Change(); });
    on(ComboBox3, &QComboBox::activated, [this] { ComboBox3Change(); });
    on(DBGrid1, &TDBGrid::rowActivated, [this] { DBGrid1DblClick(); });
}

// Sets up a new record: the automatic code marker, the current time, the first category with its
// classes, cleared people fields and zero amounts.
void TFIbadahPelkat::reset() {
    Edit1->setText(kAuto);
    DateTimePicker2->setTime(Clock::now().time());
    ComboBox1->setCurrentIndex(0);
    // Needed because setCurrentIndex does not emit activated; without it the class list would keep
    // the previous category's classes.
    ComboBox1Change();
    ComboBox2->setCurrentIndex(0);
    ComboBox6->setCurrentIndex(0);
    for (QLineEdit *e : {Edit2, Edit3, Edit4, Edit5, Edit6, Edit9, Edit13, Edit10, Edit14}) e->clear();
    ComboBox4->setCurrentIndex(0);  // "Anggota"
    SpeedButton1->setEnabled(true);
    ComboBox3->setCurrentIndex(0);  // "Pendeta"
    // Puts the preacher number and name back into the non-external mode, matching the first
    // preacher kind.
    Worship::setPreacherKind(false, Edit7, Edit8, SpeedButton2);
    for (QLineEdit *e : {Edit15, Edit11, Edit12}) e->setText(QStringLiteral("0"));
    Memo1->setPlainText(QStringLiteral("Evaluasi Ibadah"));
    showTotals(0, 0);
    // The workstation's area list starts empty.
    Areas.empty();
    StatusBar1->clear();
}

// Reloads lines only when the code actually changes. The list is emptied, then left empty for the
// automatic code or filled from that code's stored detail rows; setting the same code again keeps
// the lines on screen.
void TFIbadahPelkat::setCode(const QString &code) {
    const bool changed = Edit1->text() != code;
    Edit1->setText(code);
    if (!changed) return;
    Areas.empty();
    if (code == kAuto) return;
    StatusBar1->setText(QStringLiteral("Update Data...Mohon Menunggu"));
    TQuery &q = DM->Q2;
    q.clear();
    q.add(QStringLiteral("select * from ibadah_pelkat_detail"));
    q.add(QStringLiteral("where kode=:ko"));
    q.param(QStringLiteral("ko")).setText(code);
    q.open();
    Areas.fill(q);
    StatusBar1->clear();
}

// Keeps the totals and shows them, with zero shown as "0" rather than through the formatter.
void TFIbadahPelkat::showTotals(double kolekte, double syukur) {
    totalK_ = kolekte;
    totalS_ = syukur;
    Label19->setText(kolekte == 0 ? QStringLiteral("0") : Fmt::amount(kolekte, 0));
    Label21->setText(syukur == 0 ? QStringLiteral("0") : Fmt::amount(syukur, 0));
}

// Sums the scratch table behind the work list, so the labels follow every add, change and removal.
void TFIbadahPelkat::sumAreas() {
    TQuery &q = DM->Q4;
    q.clear();
    q.add(QStringLiteral("select sum(kolekte) as totalk,sum(syukur) as totals from ") + Areas.table());
    q.open();
    showTotals(q.field("totalk").asFloat(), q.field("totals").asFloat());
}

// Refills the classes for the chosen category from Worship::classesOf (for "PT", the classes
// listed for PT) and selects the first.
void TFIbadahPelkat::ComboBox1Change() {
    ComboBox5->clear();
    ComboBox5->addItems(Worship::classesOf(ComboBox1->currentText()));
    ComboBox5->setCurrentIndex(0);
}

// A Pengurus host has no member number: both host fields read "Pengurus" and the picker is
// disabled, which also satisfies the host-name check in Button1Click. Choosing Anggota clears the
// fields for a pick.
void TFIbadahPelkat::ComboBox4Change() {
    const bool board = ComboBox4->currentText() == QLatin1String("Pengurus");
    SpeedButton1->setEnabled(!board);
    Edit4->setText(board ? QStringLiteral("Pengurus") : QString());
    Edit5->setText(board ? QStringLiteral("Pengurus") : QString());
}

// Only the Eksternal kind switches the number and name edits into external mode.
void TFIbadahPelkat::ComboBox3Change() {
    Worship::setPreacherKind(ComboBox3->currentText() == QLatin1String("Eksternal"), Edit7, Edit8, SpeedButton2);
}

// Does nothing when there is no member picker.
void TFIbadahPelkat::pickMember(const char *button) {
    if (pickers_.member) pickers_.member->open(key(button));
}

void TFIbadahPelkat::SpeedButton4Click() {
    pickMember("SpeedButton4");
}

// Picks a host only for Anggota; for Pengurus the fields are already set.
void TFIbadahPelkat::SpeedButton1Click() {
    if (ComboBox4->currentText() == QLatin1String("Anggota")) pickMember("SpeedButton1");
}

// A Pengurus preacher comes from the member list. Any other kind goes to the officer picker that
// preacherPicker returns for it, filling No.Induk and Nama; if it returns none, nothing happens.
void TFIbadahPelkat::SpeedButton2Click() {
    const QString kind = ComboBox3->currentText();
    if (kind == QLatin1String("Pengurus")) {
        pickMember("SpeedButton2");
        return;
    }
    if (TFCariOfficer *picker = Worship::preacherPicker(pickers_, kind))
        picker->open(key("SpeedButton2"), {{"No.Induk", Edit7}, {"Nama", Edit8}});
}

void TFIbadahPelkat::SpeedButton3Click() {
    pickMember("SpeedButton3");
}

void TFIbadahPelkat::SpeedButton5Click() {
    pickMember("SpeedButton5");
}

// Adds or replaces the area line described by the area controls. All four names must be filled and
// readNumbers must accept the three amounts, otherwise nothing changes.
void TFIbadahPelkat::Button1Click() {
    for (QLineEdit *name : {Edit5, Edit8, Edit13, Edit14}) {
        if (name->text().trimmed().isEmpty()) {
            Msg::error(QStringLiteral("Maaf...Silahkan lengkapi dahulu DATA yang mau di-input"));
            return;
        }
    }
    QVariantMap numbers;
    if (!Worship::readNumbers({{Edit15, "jml_jemaat", "Jumlah Jemaat", true},
                               {Edit11, "kolekte", "Kolekte", false},
                               {Edit12, "syukur", "Syukur", false}},
                              numbers))
        return;
    const QString area = ComboBox2->currentText();
    // A false add means a line with the same area, place and class already exists; the user is
    // told it will be changed.
    if (!Areas.add()) {
        Msg::error(QStringLiteral("Ibadah di Wilayah : ") + area + QStringLiteral(" dan Tempat : ") +
                   ComboBox6->currentText() + QStringLiteral(" dan Kelas : ") + ComboBox5->currentText() +
                   QStringLiteral(" sudah ada. Perubahan akan dilakukan"));
        Msg::info(QStringLiteral("Tuan Rumah di Wilayah: ") + area + QStringLiteral(" sudah di-ubah"));
    }
    ComboBox2->setFocus();
    // Returns focus to the area box for the next line and refreshes the totals.
    sumAreas();
}

void TFIbadahPelkat::Button2Click() {
    // The totals are refreshed only when remove reports that a line was removed.
    if (Areas.remove()) sumAreas();
}

// Ignores a double click on an empty grid; otherwise loads the chosen line into the area controls.
void TFIbadahPelkat::DBGrid1DblClick() {
    const TQuery &lines = Areas.lines();
    if (!Controls::hasRow(lines)) return;
    ComboBox1Change();  // the classes of the chosen category, the line's selected below
    Areas.edit();
}

// Saves the header and all lines; an empty area list is refused.
void TFIbadahPelkat::BitBtn1Click() {
    const TQuery &lines = Areas.lines();
    if (Areas.count() == 0) {
        Msg::error(QStringLiteral("Maaf...Data Wilayah masih kosong"));
        return;
    }
    StatusBar1->setText(QStringLiteral("Update Data...Mohon Menunggu"));
    // The header's totals are the sums over the areas it is saved with.
    double kolekte = 0, syukur = 0;
    for (int i = 0; i < lines.recordCount(); ++i) {
        kolekte += lines.value(i, "kolekte").asFloat();
        syukur += lines.value(i, "syukur").asFloat();
    }
    QVariantMap v;
    v.insert("tgl", DateTimePicker1->date());
    v.insert("jam", DateTimePicker2->time());
    v.insert("pelkat", ComboBox1->currentText());
    v.insert("validasi", Edit2->text());
    v.insert("total_kolekte", kolekte);
    v.insert("total_syukur", syukur);
    QString kode = Edit1->text();
    WorshipStore::Details areas{QStringLiteral("ibadah_pelkat_detail"), areaColumns(), {}};
    // Each row follows areaColumns(), matching the column list given in areas.
    for (int i = 0; i < lines.recordCount(); ++i) {
        QVariantList row;
        for (const QString &col : areas.columns) row << lines.value(i, col).value();
        areas.rows << row;
    }
    // version_, read in load, lets the store detect a record that was changed elsewhere since it
    // was opened; afterwards Edit1 shows the resulting kode.
    const auto outcome =
        WorshipStore::saveCoded(*DM, QStringLiteral("ibadah_pelkat"), QStringLiteral("IP"), kode, v, areas, version_);
    // When the stored record changed since loading, the save is not reported as done, and the user
    // is offered the stored version.
    if (outcome == WorshipStore::Outcome::ChangedElsewhere) {
        StatusBar1->clear();
        // Clearing Edit1 first makes setCode see a different code, so load really fetches the
        // stored lines.
        offerStoredRecord(*DM, QStringLiteral("ibadah_pelkat"), kode, [this](const TQuery &row) {
            Edit1->clear();  // the stored lines, not the ones on screen
            load(row);
        });
        return;
    }
    Edit1->setText(kode);
    Msg::info(outcome == WorshipStore::Outcome::Inserted ? QStringLiteral("Data Ibadah Pelkat berhasil di-input")
                                                         : QStringLiteral("Data Ibadah Pelkat berhasil di-ubah"));
    // Starts a fresh record after a successful save.
    newRecord();
}

// Shows a stored header. The version is read first for the next save's check, the category is
// selected and its classes refreshed, and the validator's name is looked up by nij.
void TFIbadahPelkat::load(const TQuery &row) {
    version_ = WorshipStore::version(*DM, QStringLiteral("ibadah_pelkat"), row.field("kode").asString());
    DateTimePicker1->setDate(row.field("tgl").asDate());
    DateTimePicker2->setTime(row.field("jam").asTime());
    Fields::selectText(ComboBox1, row.field("pelkat").asString());
    ComboBox1Change();
    const QString validator = row.field("validasi").asString();
    Edit2->setText(validator);
    TQuery &q = DM->Q1;
    q.clear();
    q.add(QStringLiteral("select nama_gabung from detail_kk"));
    q.add(QStringLiteral("where nij=:ni"));
    q.param(QStringLiteral("ni")).setText(validator);
    q.open();
    Edit3->setText(q.field("nama_gabung").asString());
    // setCode fills the lines; the labels then show the header's stored totals rather than a sum
    // over those lines.
    setCode(row.field("kode").asString());
    showTotals(row.field("total_kolekte").asFloat(), row.field("total_syukur").asFloat());
}
