/*
 * The loan form editor and its search screen. The editor keeps item lines in a work list;
 * setNumber reloads the stored lines only when the number shown changes, and SpeedButton5Click
 * gathers the head fields and lines and saves them through TransferStore with the version read at
 * load. If that save is refused as changed elsewhere, the stored copy can be reloaded. The search
 * screen lists one row per item line joined to its form, can add an item-name filter, and hands a
 * chosen row to the editor's load unless the form is marked complete.
 */
#include "transfers/peminjaman.h"

#include <QCheckBox>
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
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/query.h"
#include "officers/officerpicker.h"
#include "register/carinij.h"
#include "transfers/parts.h"
#include "transfers/store.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"

using Controls::named;
using namespace TransferParts;

namespace {
// The member picker context is registered under this key, and the officer pickers are opened with
// it, so every borrower kind fills Edit3 to Edit5.
const char *const kPicker = "FPeminjamanBarang.SpeedButton1";
const QString kMember = QStringLiteral("Jemaat");
}  // namespace

TFPeminjamanBarang::TFPeminjamanBarang(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FPeminjamanBarang");
    setWindowTitle("File >> Peminjaman Barang");
    build();
}

QStringList TFPeminjamanBarang::borrowerKinds() {
    return {"Jemaat", "Pendeta", "Vikaris", "Mahasiswa Praktek"};
}

void TFPeminjamanBarang::build() {
    Edit1 = edit(this, "Edit1", true);
    Edit2 = edit(this, "Edit2", true);
    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    Fields::chooseOnly(ComboBox2, borrowerKinds());
    Edit3 = edit(this, "Edit3", true);
    SpeedButton1 = pickButton(this, "SpeedButton1");
    Edit4 = edit(this, "Edit4", true);
    Fields::capitalise(Edit4);
    Edit5 = edit(this, "Edit5", true);
    Edit6 = edit(this, "Edit6");
    RadioButton1 = named(new QRadioButton("Ya", this), "RadioButton1");
    RadioButton2 = named(new QRadioButton("Tidak", this), "RadioButton2");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Edit7 = edit(this, "Edit7");
    Edit8 = edit(this, "Edit8");
    Edit9 = edit(this, "Edit9");
    Edit10 = edit(this, "Edit10");
    Button1 = Controls::button("Add/Update", "Button1", this);
    Button2 = Controls::button("Hapus", "Button2", this);
    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    DBGrid1->setColumns({{"sts_pinjam", "Status", 70, Qt::red},
                         {"nama_barang", "Barang", 200},
                         {"qty", "Qty.", 50},
                         {"kondisi_pinjam", "Kondisi Pinjam", 160},
                         {"kondisi_kembali", "Kondisi Kembali", 160}});
    StatusBar1 = named(new QLabel(this), "StatusBar1");

    TWorkList::Config w;
    w.work = &DM->Q4;
    w.grid = DBGrid1;
    w.base = "pinjam_barang_detail_temp_";
    // Each entry ties a line control to a column of the work list; the status drop-down offers
    // only PINJAM or KEMBALI, and Edit8 is held as an amount.
    w.fields = TFieldMap({{ComboBox1, "sts_pinjam", "sp", TFieldMap::ListKeep, {"PINJAM", "KEMBALI"}},
                          {Edit7, "nama_barang", "nb"},
                          {Edit8, "qty", "qty", TFieldMap::Amount},
                          {Edit9, "kondisi_pinjam", "kp"},
                          {Edit10, "kondisi_kembali", "kk"}});
    w.key = {"sts_pinjam", "nama_barang"};
    w.orderBy = "order by id";
    w.confirmRemove = "Anda yakin mau batalkan record ini ?";
    Items = TWorkList(*DM, w);

    TFCariNIJ::Context c;
    // For members, the picker reads the register and copies the number, full name and sector into
    // Edit3, Edit4 and Edit5; the sector is treated as a whole number.
    c.select = "select nij,nama_gabung,sekpel from detail_kk";
    c.fill = {{"nij", Edit3}, {"nama_gabung", Edit4}, {"sekpel", Edit5}};
    c.wholeNumbers = {"sekpel"};
    FCariNIJ->registerContext(kPicker, c);

    auto *blanko = Controls::form({{"Nomor", Edit1},
                                   {"Tanggal", Edit2},
                                   {"Peminjam", ComboBox2},
                                   {"No.Induk", nullptr, row({Edit3, SpeedButton1})},
                                   {"Nama", Edit4},
                                   {"SekPel", Edit5},
                                   {"Keperluan", Edit6},
                                   {"Kembali Lengkap ?", nullptr, row({RadioButton1, RadioButton2})}});
    auto *barang = new QVBoxLayout;
    barang->addLayout(Controls::form({{"Status", ComboBox1},
                                      {"Nama Barang", Edit7},
                                      {"Qty.", Edit8},
                                      {"Kondisi Pinjam", Edit9},
                                      {"Kondisi Kembali", Edit10}}));
    barang->addLayout(row({Button1, Button2}));
    auto *groups = new QHBoxLayout;
    groups->addWidget(group(" Blanko ", blanko));
    groups->addWidget(group(" Barang ", barang));
    auto *buttons = new QHBoxLayout;
    const auto b = Controls::commands(this,
                                      {{"SpeedButton5", "Simpan", "Simpan", [this] { SpeedButton5Click(); }},
                                       {"SpeedButton6", "Cari", "Cari", [this] { SpeedButton6Click(); }},
                                       {"SpeedButton7", "Reset Form", "Reset Form", [this] { SpeedButton7Click(); }},
                                       {"SpeedButton8", "Close", "Close", [this] { reject(); }}},
                                      buttons);
    SpeedButton5 = b[0];
    SpeedButton6 = b[1];
    SpeedButton7 = b[2];
    SpeedButton8 = b[3];
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addLayout(buttons);
    main->addLayout(groups);
    main->addWidget(DBGrid1);
    main->addWidget(StatusBar1);

    // activated fires only when the user picks an entry, so the setCurrentIndex calls in reset,
    // resetLine and load neither clear the borrower fields nor change which condition field is
    // locked.
    on(ComboBox2, &QComboBox::activated, [this] { ComboBox2Change(); });
    on(ComboBox1, &QComboBox::activated, [this] { ComboBox1Change(); });
    on(SpeedButton1, &QPushButton::clicked, [this] { SpeedButton1Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(DBGrid1, &TDBGrid::rowActivated, [this] { DBGrid1DblClick(); });
    resize(1000, 620);
}

void TFPeminjamanBarang::FormActivate() {
    reset();
}

void TFPeminjamanBarang::SpeedButton7Click() {
    reset();
}

void TFPeminjamanBarang::reset() {
    // A version of -1 marks the form as new for the next save.
    version_ = -1;
    setNumber(QString::fromLatin1(kAuto));
    // setNumber does nothing when the number already reads "[Auto]", so the list is emptied here
    // in every case, after whatever setNumber may have filled.
    Items.empty();
    Edit2->setText(Fmt::shortDate(Clock::today()));
    for (QLineEdit *e : {Edit3, Edit4, Edit5, Edit6}) e->clear();
    ComboBox2->setCurrentIndex(0);
    RadioButton2->setChecked(true);
    resetLine();
}

// A new line starts as lent: quantity "0", the loan condition open for input and the return
// condition locked.
void TFPeminjamanBarang::resetLine() {
    ComboBox1->setCurrentIndex(0);
    Edit7->clear();
    Edit8->setText("0");
    Edit9->clear();
    Edit10->clear();
    lock(Edit9, false);
    lock(Edit10, true);
}

void TFPeminjamanBarang::setNumber(const QString &number) {
    // With the same number shown, the lines on screen are kept as they are; the conflict reload
    // clears Edit1 first to force a fresh read.
    if (Edit1->text() == number) return;
    Edit1->setText(number);
    StatusBar1->setText("Update Data...Mohon Menunggu");
    TQuery &q = DM->Q5;
    q.clear();
    q.add("select * from pinjam_barang_detail");
    q.add("where no_blanko=:nb");
    q.param("nb").setText(number);
    q.open();
    Items.fill(q);
    StatusBar1->clear();
}

void TFPeminjamanBarang::ComboBox2Change() {
    for (QLineEdit *e : {Edit3, Edit4, Edit5}) e->clear();
}

void TFPeminjamanBarang::ComboBox1Change() {
    // Index 0 is PINJAM. The field that becomes editable is cleared and the other is locked with
    // its text kept: switching a line to KEMBALI keeps its loan condition visible and opens an
    // empty return condition.
    const bool lent = ComboBox1->currentIndex() == 0;
    (lent ? Edit9 : Edit10)->clear();
    lock(Edit9, !lent);
    lock(Edit10, lent);
}

void TFPeminjamanBarang::SpeedButton1Click() {
    const QString kind = ComboBox2->currentText();
    if (kind == kMember) {
        FCariNIJ->open(kPicker);
        return;
    }
    // Pendeta uses FCariNIP, Vikaris uses FCariNIV, and any other kind uses FCariNIMPraktek. Each
    // fills the same three fields, matched by caption.
    TFCariOfficer *picker = kind == QLatin1String("Pendeta") ? FCariNIP : kind == QLatin1String("Vikaris") ? FCariNIV
                                                                                                           : FCariNIMPraktek;
    picker->open(kPicker, {{"No.Induk", Edit3}, {"Nama", Edit4}, {"SekPel", Edit5}});
}

void TFPeminjamanBarang::Button1Click() {
    qint64 qty = 0;
    // The parsed quantity only decides whether the line may be added; a non-numeric Qty. stops
    // here with a message.
    if (!wholeNumber(Edit8->text(), "Qty.", qty)) return;
    Items.add();
    resetLine();
}

void TFPeminjamanBarang::Button2Click() {
    Items.remove();
}

void TFPeminjamanBarang::DBGrid1DblClick() {
    // Focus moves to the line status only when edit reports that a line was taken up.
    if (Items.edit()) ComboBox1->setFocus();
}

void TFPeminjamanBarang::SpeedButton6Click() {
    if (search_) search_->showModal();
}

void TFPeminjamanBarang::SpeedButton5Click() {
    // A member's sector is a number; a borrower outside the register has
    // none and is stored with sector 0.
    qint64 sector = 0;
    const bool member = ComboBox2->currentText() == kMember;
    // A member must always have a numeric sector, and other borrowers only when one is typed. For
    // example, a Pendeta with an empty SekPel is saved with sector 0, while a Jemaat with an empty
    // SekPel is refused.
    if ((member || !Edit5->text().trimmed().isEmpty()) && !wholeNumber(Edit5->text(), "SekPel", sector)) return;
    // Edit2 is read-only and only ever set by Fmt::shortDate, so it parses back to the date it was
    // set from.
    const QDate day = Fmt::parseShortDate(Edit2->text());
    TransferStore::Loan loan;
    loan.number = Edit1->text();
    loan.head = {{"tgl", day},
                 {"sts_peminjam", ComboBox2->currentText()},
                 {"nij", Edit3->text()},
                 {"nama", Edit4->text()},
                 {"keperluan", Edit6->text()},
                 {"sekpel", sector},
                 {"sts_lengkap", RadioButton1->isChecked() ? "Ya" : "Tidak"}};
    Items.reload();
    // Only these five columns of each work-list line go to the store.
    loan.items = TransferStore::linesOf(Items.lines(), {"nama_barang", "qty", "sts_pinjam", "kondisi_pinjam", "kondisi_kembali"});
    // The save compares this against what is stored now; -1 asks for a new form.
    loan.version = version_;
    const auto outcome = TransferStore::saveLoan(*DM, loan);
    if (outcome == TransferStore::Outcome::ChangedElsewhere) {
        // The form as the search lists it: its head with its first line.
        offerReload(DM->QTemp,
                    {"select p.*,d.sts_pinjam from pinjam_barang p",
                     "left join pinjam_barang_detail d on d.no_blanko=p.no_blanko"},
                    "p.no_blanko", loan.number, [this](const TQuery &stored) {
                        Edit1->clear();  // the stored items, not the ones on screen
                        load(stored);
                    });
        return;
    }
    // The number left in loan.number by saveLoan is shown for the message; reset then returns the
    // form to "[Auto]".
    if (outcome == TransferStore::Outcome::Inserted) {
        Edit1->setText(loan.number);
        Msg::info("Data Peminjaman Barang berhasil di-input");
    } else {
        Msg::info("Data Peminjaman Barang berhasil di-ubah");
    }
    reset();
}

void TFPeminjamanBarang::load(const TQuery &row) {
    // The version is read from the stored form by its number rather than taken from the search
    // row.
    version_ = TransferStore::loanVersion(*DM, row.field("no_blanko").asString());
    Edit2->setText(Fmt::shortDate(row.field("tgl").asDate()));
    const QString status = row.field("sts_pinjam").asString();
    // Only the two known statuses move the line drop-down; any other value leaves it where it was.
    if (status == QLatin1String("PINJAM")) ComboBox1->setCurrentIndex(0);
    if (status == QLatin1String("KEMBALI")) ComboBox1->setCurrentIndex(1);
    Edit3->setText(row.field("nij").asString());
    Edit4->setText(row.field("nama").asString());
    // A borrower stored without a sector shows "0" here.
    Edit5->setText(QString::number(row.field("sekpel").asInteger()));
    Edit6->setText(row.field("keperluan").asString());
    // This is called last, so the lines are read after the head fields are set, and only when the
    // number differs from the one shown.
    setNumber(row.field("no_blanko").asString());
}

// ---- search screen ----------------------------------------------------------

TFCariPeminjamanBarang::TFCariPeminjamanBarang(TDM *dm, TFPeminjamanBarang *editor, QWidget *parent)
    : TSearchScreen(dm, parent) {
    DateTimePicker1 = named(new QDateEdit(this), "DateTimePicker1");
    DateTimePicker2 = named(new QDateEdit(this), "DateTimePicker2");
    Fields::dateField(DateTimePicker1);
    Fields::dateField(DateTimePicker2);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1, {"PINJAM", "KEMBALI"});
    Edit1 = named(new QLineEdit(this), "Edit1");
    CheckBox1 = named(new QCheckBox("Filter Nama Barang", this), "CheckBox1");
    Edit2 = named(new QLineEdit(this), "Edit2");

    Config c;
    c.name = "FCariPeminjamanBarang";
    c.caption = "File >> Peminjaman Barang >> Pencarian";
    c.list = &DM->Q6;
    c.work = &DM->Q7;
    // The inner join lists only forms that have at least one item line, with one row for each
    // line.
    c.select = {"select p.tgl,p.no_blanko,p.nij,p.nama,p.sekpel,p.keperluan,p.sts_lengkap,d.sts_pinjam,d.nama_barang,d.qty "
                "from pinjam_barang p,pinjam_barang_detail d",
                "where p.no_blanko=d.no_blanko"};
    c.openingOrder = {"order by p.no_blanko,p.tgl"};
    c.columns = {{"sts_pinjam", "Sts.Pinjam", 70, Qt::red},
                 {"tgl", "Tanggal", 80},
                 {"no_blanko", "No.Blanko", 150},
                 {"nama", "Nama", 180},
                 {"nama_barang", "Barang", 160},
                 {"qty", "Qty.", 50}};
    c.filters = {{"RadioButton1", "Tanggal", {DateTimePicker1, DateTimePicker2}, {"and p.tgl>=:t1 and p.tgl<=:t2"},
                  [this](TQuery &q) {
                      q.param("t1").setDate(DateTimePicker1->date());
                      q.param("t2").setDate(DateTimePicker2->date());
                  },
                  QString()},
                 {"RadioButton2", "Status Pinjam", {ComboBox1}, {"and d.sts_pinjam=:sp"},
                  [this](TQuery &q) { q.param("sp").setText(ComboBox1->currentText()); }, QString()},
                 {"RadioButton3", "No.Blanko", {Edit1}, {"and p.no_blanko=:no"},
                  [this](TQuery &q) { q.param("no").setText(Edit1->text()); }, QString()}};
    c.extraCommands = {{"BitBtn5", "Preview", "Preview", [] {}}};
    c.confirmDelete = "Apakah anda yakin record ini mau dihapus?";
    // The head row is deleted first and then its lines, both keyed by the no_blanko of the chosen
    // row.
    c.deleteSteps = {{"delete from pinjam_barang where no_blanko=:no", "no", "no_blanko"},
                     {"delete from pinjam_barang_detail where no_blanko=:no", "no", "no_blanko"}};
    // A form saved as complete is refused with a message, and false is returned without touching
    // the editor; any other row is loaded into the editor.
    c.choose = [editor](const TQuery &row) {
        if (row.field("sts_lengkap").asString() == QLatin1String("Ya")) {
            Msg::error("Maaf...Status Peminjaman barang sudah lengkap, jadi data tidak bisa diakses kembali");
            return false;
        }
        editor->load(row);
        return true;
    };
    setup(c);
    // The item-name check box and its field are placed in a row below the filter rows that setup
    // laid out.
    const int last = filterLayout()->rowCount();
    filterLayout()->addWidget(CheckBox1, last, 0);
    filterLayout()->addWidget(Edit2, last, 1);
    on(CheckBox1, &QCheckBox::clicked, [this] { CheckBox1Click(); });
}

void TFCariPeminjamanBarang::FormActivate() {
    // Each opening starts with the item-name filter off and its field empty and locked.
    CheckBox1->setChecked(false);
    Edit2->clear();
    lock(Edit2, true);
    TSearchScreen::FormActivate();
}

void TFCariPeminjamanBarang::CheckBox1Click() {
    Edit2->clear();
    // The field is emptied on every click and opened for typing only while the box is checked.
    lock(Edit2, !CheckBox1->isChecked());
    if (CheckBox1->isChecked()) Edit2->setFocus();
}

void TFCariPeminjamanBarang::addConditions(TQuery &q, int filter) {
    if (filter < 0) return;  // every line, unfiltered and unordered
    const Filter &f = config().filters.at(filter);
    for (const QString &line : f.where) q.add(line);
    f.bind(q);
    // The name condition comes after the chosen filter's own conditions, so it is joined by "and";
    // it applies only when some filter is chosen.
    if (CheckBox1->isChecked()) {
        q.add("and d.nama_barang like :nb");
        // For example, "kursi" becomes "%kursi%" and matches that text anywhere in the item name;
        // an empty field gives "%%".
        q.param("nb").setText("%" + Edit2->text() + "%");
    }
    // The order is added last because it must follow every condition.
    q.add("order by p.no_blanko,p.tgl");
}
