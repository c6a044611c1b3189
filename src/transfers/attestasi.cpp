/*
 * Runs the attestation-letter editor TFAttestasi and its search screen TFCariAttestasi. The editor
 * holds the letter's head (number, date, status, member, sector, addresses) and a follower list
 * kept by a TWorkList over DM->Q4 and shown in DBGrid1. The status combo switches between outgoing
 * (KELUAR), where members come from the FCariNIJ picker, and incoming, where fields are typed and
 * the number fields get a fixed placeholder. Saving packs head and followers into a
 * TransferStore::Letter with the version read on load. The search screen filters stored letters,
 * deletes them with their followers, loads incoming ones into the editor and previews a letter.
 */
#include "transfers/attestasi.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dm.h"
#include "core/query.h"
#include "register/carinij.h"
#include "report/preview.h"
#include "transfers/forms.h"
#include "transfers/parts.h"
#include "transfers/store.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"

using Controls::named;
using namespace TransferParts;

namespace {

// Keys under which build() registers the two picker contexts and by which SpeedButton1Click() and
// SpeedButton2Click() open them.
const char *const kHead = "FAttestasi.SpeedButton1";
const char *const kFollower = "FAttestasi.SpeedButton2";
// Put in the head's and the follower's number fields of an incoming letter, where no member is
// picked.
const QString kIncoming = QStringLiteral("Jemaat Masuk");

QStringList relations() {
    return {"Suami", "Istri", "Anak", "Ayah", "Ibu", "Kakak", "Adik", "Kakek", "Nenek", "Keponakan", "Ipar", "Sepupu"};
}

}  // namespace

// Builds the form once here; FormActivate() and the Reset Form button later clear it through
// reset().
TFAttestasi::TFAttestasi(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FAttestasi");
    setWindowTitle("File >> Attestasi");
    build();
}

void TFAttestasi::build() {
    Edit1 = edit(this, "Edit1", true);
    DateTimePicker1 = named(new QDateEdit(this), "DateTimePicker1");
    Fields::dateField(DateTimePicker1);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1, {"KELUAR", "MASUK"});
    Edit2 = edit(this, "Edit2");
    Edit3 = edit(this, "Edit3", true);
    SpeedButton1 = pickButton(this, "SpeedButton1");
    Edit4 = edit(this, "Edit4");
    Fields::capitalise(Edit4);
    Edit5 = edit(this, "Edit5");
    Edit11 = edit(this, "Edit11", true);
    Label9 = named(new QLabel(this), "Label9");
    Label9->setTextFormat(Qt::RichText);
    Edit6 = edit(this, "Edit6");
    Edit7 = edit(this, "Edit7");
    Edit8 = edit(this, "Edit8", true);
    SpeedButton2 = pickButton(this, "SpeedButton2");
    Edit9 = edit(this, "Edit9");
    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    Edit10 = edit(this, "Edit10");
    DateTimePicker2 = named(new QDateEdit(this), "DateTimePicker2");
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->setMaximumHeight(60);
    // Hidden field carrying the head's sector into each follower line under "sekpel";
    // Button1Click() sets it just before adding the line.
    sector_ = new QLineEdit(this);
    sector_->hide();
    Button1 = Controls::button("Add", "Button1", this);
    Button2 = Controls::button("Hapus", "Button2", this);
    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    DBGrid1->setColumns({{"nij", "No.Induk", 110},
                         {"nama", "Nama", 200},
                         {"hubungan_keluarga", "Hub.Keluarga", 90},
                         {"tmpt_lahir", "Tempat Lahir", 110},
                         {"tgl_lahir", "Tgl.Lahir", 80}});
    StatusBar1 = named(new QLabel(this), "StatusBar1");

    // The work list shows its lines in DBGrid1 in id order and asks for confirmation before
    // removing one.
    TWorkList::Config w;
    w.work = &DM->Q4;
    w.grid = DBGrid1;
    w.base = "attestasi_detail_temp_";
    w.fields = TFieldMap({{Edit8, "nij", "ni"},
                          {Edit9, "nama", "na"},
                          {ComboBox2, "hubungan_keluarga", "hk", TFieldMap::ListKeep, relations()},
                          {Edit10, "tmpt_lahir", "tl"},
                          {DateTimePicker2, "tgl_lahir", "tgll", TFieldMap::Date},
                          {sector_, "sekpel", "se", TFieldMap::Amount},
                          {Memo1, "keterangan", "ke"}});
    w.key = {"nij", "nama"};
    w.removeKey = {"nama"};  // followers of an incoming letter share one number
    w.keepOnChange = {"sekpel"};  // a changed follower keeps the sector stored with it
    w.orderBy = "order by id";
    w.confirmRemove = "Anda yakin mau batalkan record ini ?";
    Followers = TWorkList(*DM, w);

    // The member picker for the head and for a follower.
    TFCariNIJ::Context head;
    // The head picker fills number, name, old address and sector; the follower picker fills
    // number, name, birthplace and birth date, leaving the relation and the note to the user.
    head.select = "select nij,nama_gabung,sekpel,alamat from detail_kk";
    head.fill = {{"nij", Edit3}, {"nama_gabung", Edit4}, {"alamat", Edit5}, {"sekpel", Edit11}};
    head.wholeNumbers = {"sekpel"};
    FCariNIJ->registerContext(kHead, head);
    TFCariNIJ::Context follower;
    follower.select = "select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir from detail_kk";
    follower.fill = {{"nij", Edit8}, {"nama_gabung", Edit9}, {"tmpt_lahir", Edit10}, {"tgl_lahir", DateTimePicker2}};
    FCariNIJ->registerContext(kFollower, follower);

    auto *doc = Controls::form({{"No.Attestasi", Edit1},
                                {"Tanggal", DateTimePicker1},
                                {"Status Attestasi", ComboBox1},
                                {"No.Surat Masuk", Edit2}});
    auto *member = new QFormLayout;
    member->addRow("Nomor Induk", row({Edit3, SpeedButton1}));
    member->addRow("Nama", Edit4);
    member->addRow("Alamat Lama", Edit5);
    member->addRow("SekPel", Edit11);
    // The row's label is Label9, whose rich text applyStatus() sets to strike out the direction
    // that does not apply.
    member->addRow(Label9, Edit6);
    member->addRow("Alamat Baru", Edit7);
    auto *fol = new QVBoxLayout;
    fol->addLayout(Controls::form({{"No.Induk", nullptr, row({Edit8, SpeedButton2})},
                                   {"Nama", Edit9},
                                   {"Hub.Keluarga", ComboBox2},
                                   {"Tp.Lahir", Edit10},
                                   {"Tg.Lahir", DateTimePicker2},
                                   {"Keterangan", Memo1}}));
    fol->addLayout(row({Button1, Button2}));
    fol->addWidget(DBGrid1);

    auto *left = new QVBoxLayout;
    left->addWidget(group(" Dokumentasi ", doc));
    left->addWidget(group(" Jemaat ", member));
    left->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(group(" Pengikut ", fol), 1);
    auto *buttons = new QHBoxLayout;
    const auto b = Controls::commands(this,
                                      {{"SpeedButton6", "Simpan", "Simpan", [this] { SpeedButton6Click(); }},
                                       {"SpeedButton7", "Cari", "Cari", [this] { SpeedButton7Click(); }},
                                       {"SpeedButton8", "Reset Form", "Reset Form", [this] { SpeedButton8Click(); }},
                                       {"SpeedButton9", "Close", "Close", [this] { reject(); }}},
                                      buttons);
    // The buttons come back in the order listed above.
    SpeedButton6 = b[0];
    SpeedButton7 = b[1];
    SpeedButton8 = b[2];
    SpeedButton9 = b[3];
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addLayout(buttons);
    main->addLayout(columns);
    main->addWidget(StatusBar1);

    // activated fires only on the user's choice, so reset() and load(), which set the combo
    // themselves, call applyStatus() directly.
    on(ComboBox1, &QComboBox::activated, [this] { ComboBox1Change(); });
    on(SpeedButton1, &QPushButton::clicked, [this] { SpeedButton1Click(); });
    on(SpeedButton2, &QPushButton::clicked, [this] { SpeedButton2Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(DBGrid1, &TDBGrid::rowActivated, [this] { DBGrid1DblClick(); });
    resize(1100, 620);
}

bool TFAttestasi::outgoing() const {
    return ComboBox1->currentText() == QLatin1String("KELUAR");
}

void TFAttestasi::FormActivate() {
    reset();
}

void TFAttestasi::SpeedButton8Click() {
    reset();
}

void TFAttestasi::reset() {
    // -1 is the version a new letter carries into saveLetter(); load() replaces it with the stored
    // one.
    version_ = -1;
    // setNumber() reloads the followers only if the number text changes.
    setNumber(QString::fromLatin1(kAuto));
    Fields::resetDate(DateTimePicker1);
    // Index 0 is KELUAR, matching applyStatus(true) below.
    ComboBox1->setCurrentIndex(0);
    for (QLineEdit *e : {Edit5, Edit6, Edit7}) e->clear();
    applyStatus(true);
    // A new letter starts with an empty follower list, also after a letter
    // was loaded and left.
    Followers.empty();
    StatusBar1->clear();
}

void TFAttestasi::applyStatus(bool out) {
    const QString incoming = out ? QString() : kIncoming;
    // "Alamat Baru" keeps its text; "Alamat Lama" is kept for an outgoing
    // letter, the other congregation for an incoming one.
    for (QLineEdit *e : {Edit2, Edit4, out ? Edit6 : Edit5, Edit9, Edit10}) e->clear();
    // An incoming letter has no picked member: the number field gets the placeholder, the sector
    // becomes 0, and resetFollower() disables the pick buttons.
    Edit3->setText(incoming);
    Edit11->setText(out ? QString() : QStringLiteral("0"));
    lock(Edit2, out);
    lock(Edit4, out);
    lock(Edit5, out);
    Label9->setText(out ? QStringLiteral("KE <s>/</s> <s>DARI</s> Jemaat") : QStringLiteral("<s>KE</s> <s>/</s> DARI Jemaat"));
    resetFollower();
    if (!out) Edit2->setFocus();
}

void TFAttestasi::resetFollower() {
    // Reads the status itself, so Button1Click() can clear the follower fields after adding a
    // line. Outgoing followers come from the picker; incoming ones are typed, so only then is the
    // birth date editable.
    const bool out = outgoing();
    Edit8->setText(out ? QString() : kIncoming);
    Edit9->clear();
    Edit10->clear();
    lock(Edit9, out);
    lock(Edit10, out);
    Fields::resetDate(DateTimePicker2);
    DateTimePicker2->setEnabled(!out);
    SpeedButton1->setEnabled(out);
    SpeedButton2->setEnabled(out);
    ComboBox2->setCurrentIndex(0);
    Memo1->clear();
}

void TFAttestasi::ComboBox1Change() {
    applyStatus(outgoing());
}

void TFAttestasi::setNumber(const QString &number) {
    // An unchanged number skips the query; the reload callback in SpeedButton6Click() clears Edit1
    // so that load() still refetches the stored followers.
    if (Edit1->text() == number) return;
    Edit1->setText(number);
    StatusBar1->setText(QStringLiteral("Update Data...Mohon Menunggu"));
    TQuery &q = DM->Q5;
    q.clear();
    q.add("select * from attestasi_detail");
    q.add("where no_att=:nat");
    q.param("nat").setText(number);
    q.open();
    // Followers.fill() takes the letter's stored lines from this query.
    Followers.fill(q);
    StatusBar1->clear();
}

void TFAttestasi::SpeedButton1Click() {
    FCariNIJ->open(kHead);
}

void TFAttestasi::SpeedButton2Click() {
    FCariNIJ->open(kFollower);
}

void TFAttestasi::Button1Click() {
    // Number and name are required, and the head's sector must be a whole number, before any line
    // is added.
    if (Edit8->text().isEmpty() || Edit9->text().isEmpty()) {
        Msg::error("Maaf...Data belum lengkap");
        return;
    }
    qint64 sector = 0;
    if (!wholeNumber(Edit11->text(), "SekPel", sector)) return;
    sector_->setText(QString::number(sector));
    // resetFollower() runs after add() because it clears the fields the line is taken from.
    Followers.add();
    resetFollower();
}

void TFAttestasi::Button2Click() {
    Followers.remove();
}

void TFAttestasi::DBGrid1DblClick() {
    Followers.edit();
}

void TFAttestasi::SpeedButton7Click() {
    if (search_) search_->showModal();
}

void TFAttestasi::SpeedButton6Click() {
    // The list is reloaded before it is counted and read; a letter with no followers is refused.
    Followers.reload();
    if (Followers.count() == 0) {
        Msg::error("Maaf...Data Attestasi masih kosong! Tidak dapat di simpan");
        return;
    }
    qint64 sector = 0;
    if (!wholeNumber(Edit11->text(), "SekPel", sector)) return;
    // The head's columns, and the followers' columns in the order given, go to saveLetter() with
    // version_ as read when the letter was loaded.
    TransferStore::Letter letter;
    letter.number = Edit1->text();
    letter.head = {{"sts_att", ComboBox1->currentText()},
                   {"tgl", DateTimePicker1->date()},
                   {"no_srt_masuk", Edit2->text()},
                   {"nij_nik", Edit3->text()},
                   {"nama", Edit4->text()},
                   {"alamat_lama", Edit5->text()},
                   {"sekpel", sector},
                   {"pindah_ke_dari_jemaat", Edit6->text()},
                   {"alamat_baru", Edit7->text()}};
    letter.followers = TransferStore::linesOf(
        Followers.lines(), {"nij", "nama", "hubungan_keluarga", "tmpt_lahir", "tgl_lahir", "sekpel", "keterangan"});
    letter.version = version_;
    const auto outcome = TransferStore::saveLetter(*DM, letter);
    // On ChangedElsewhere nothing is reset: offerReload() gets a query on the stored letters and a
    // callback that loads the stored one.
    if (outcome == TransferStore::Outcome::ChangedElsewhere) {
        offerReload(DM->QTemp, {"select * from attestasi"}, "no_att", letter.number, [this](const TQuery &stored) {
            Edit1->clear();  // the stored followers, not the ones on screen
            load(stored);
        });
        return;
    }
    if (outcome == TransferStore::Outcome::Inserted) {
        // Writing the number into Edit1 makes the reset() below, whose setNumber() compares texts,
        // find a change and run its query.
        Edit1->setText(letter.number);
        Msg::info("Data Attestasi berhasil di-input");
    } else {
        Msg::info("Data Attestasi berhasil di-ubah");
    }
    reset();
}

void TFAttestasi::load(const TQuery &row) {
    // The version is read first; applyStatus(false) clears the head fields and writes the
    // placeholder, so the stored values are set after it. The status is always set to MASUK here.
    version_ = TransferStore::letterVersion(*DM, row.field("no_att").asString());
    setNumber(row.field("no_att").asString());
    DateTimePicker1->setDate(row.field("tgl").asDate());
    ComboBox1->setCurrentText("MASUK");
    applyStatus(false);
    Edit2->setText(row.field("no_srt_masuk").asString());
    Edit3->setText(row.field("nij_nik").asString());
    Edit4->setText(row.field("nama").asString());
    Edit5->setText(row.field("alamat_lama").asString());
    Edit6->setText(row.field("pindah_ke_dari_jemaat").asString());
    Edit7->setText(row.field("alamat_baru").asString());
}

// ---- search screen ----------------------------------------------------------

TFCariAttestasi::TFCariAttestasi(TDM *dm, TFAttestasi *editor, QWidget *parent) : TSearchScreen(dm, parent) {
    DateTimePicker1 = named(new QDateEdit(this), "DateTimePicker1");
    DateTimePicker2 = named(new QDateEdit(this), "DateTimePicker2");
    Fields::dateField(DateTimePicker1);
    Fields::dateField(DateTimePicker2);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1, {"KELUAR", "MASUK"});
    Edit1 = named(new QLineEdit(this), "Edit1");
    Fields::capitalise(Edit1);

    // Filters, ordering, columns, deletion and the choice of a row reach TSearchScreen through
    // this one Config in setup().
    Config c;
    c.name = "FCariAttestasi";
    c.caption = "File >> Attestasi Pindah >> Pencarian";
    c.list = &DM->Q6;
    c.work = &DM->Q7;
    c.select = {"select * from attestasi"};
    c.openingOrder = {"order by no_att"};
    c.filterOrder = {"order by no_att"};
    c.columns = {{"no_att", "No.Attestasi", 170},
                 {"tgl", "Tanggal", 80},
                 {"sts_att", "Attestasi", 70},
                 {"nij_nik", "No.Induk", 110},
                 {"nama", "Nama", 220}};
    c.filters = {{"RadioButton1", "Tanggal", {DateTimePicker1, DateTimePicker2}, {"where tgl>=:t1 and tgl<=:t2"},
                  [this](TQuery &q) {
                      q.param("t1").setDate(DateTimePicker1->date());
                      q.param("t2").setDate(DateTimePicker2->date());
                  },
                  QString()},
                 {"RadioButton2", "Attestasi", {ComboBox1}, {"where sts_att=:sa"},
                  [this](TQuery &q) { q.param("sa").setText(ComboBox1->currentText()); }, "Status Attestasi"},
                 {"RadioButton3", "Nama", {Edit1}, {"where nama like :na"},
                  [this](TQuery &q) { q.param("na").setText("%" + Edit1->text() + "%"); },
                  "Nama Kepala Keluarga yang Attestasi"}};
    c.extraCommands = {{"BitBtn5", "Preview", "Preview", [this] { BitBtn5Click(); }}};
    c.confirmDelete = "Apakah anda yakin record ini mau dihapus?";
    // A letter's head row and its follower rows are deleted by the same number.
    c.deleteSteps = {{"delete from attestasi where no_att=:na", "na", "no_att"},
                     {"delete from attestasi_detail where no_att=:na", "na", "no_att"}};
    c.choose = [editor](const TQuery &row) {
        // Outgoing letters are refused with a message; incoming ones load into the editor.
        if (row.field("sts_att").asString() == QLatin1String("KELUAR")) {
            Msg::error("Maaf...Warga Jemaat tersebut sudah Attestasi Keluar, Jadi tidak bisa diakses kembali");
            return true;
        }
        editor->load(row);
        return true;
    };
    setup(c);
}

void TFCariAttestasi::BitBtn5Click() {
    // Works on the selected row; the letter is joined with its followers in row_id order, and a
    // letter without followers shows no preview, since the inner join returns no rows.
    if (!Controls::hasRow(*config().list)) return;
    const QString number = config().list->field("no_att").asString();
    TQuery &q = DM->QReport;
    q.clear();
    q.add("select a.*,d.nama as nama_1,d.hubungan_keluarga,d.tmpt_lahir,d.tgl_lahir,d.keterangan");
    q.add("from attestasi a,attestasi_detail d");
    q.add("where a.no_att=d.no_att");
    q.add("and a.no_att=:na");
    q.add("order by d.row_id");
    q.param("na").setText(number);
    q.open();
    if (q.isEmpty()) return;
    Report::show(this, TransferForms::letter(Report::Rows(q)), Report::Rows(q));
}
