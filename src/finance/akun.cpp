/*
 * Maintains the finance accounts and their posting settings. The left pane lists keu_akun on
 * DM->QAkun and saves or deletes an account through Ledger. On the right, double-clicking a bag of
 * keu_kantong (DM->QSek) picks it, so its posting account can be set; the chosen month can be
 * closed or reopened, with closings shown from keu_tutup_buku on DM->QSek1. Every change ends with
 * reload, which requeries all three grids and refills the group and posting-account lists. The
 * picked bag is kept in bagSumber_ and bagKolom_ until the next activation clears them.
 */
#include "finance/akun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/dm.h"
#include "core/formats.h"
#include "finance/ledger.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"

using Controls::named;

TFAkun::TFAkun(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FAkun");
    setWindowTitle("Keuangan >> Account");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit1->setMaxLength(20);
    Edit2 = named(new QLineEdit(this), "Edit2");
    Fields::capitalise(Edit2);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1, Ledger::kinds());
    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    CheckBox1 = named(new QCheckBox("Aktif", this), "CheckBox1");
    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    DBGrid1->setSource(DM->QAkun);
    DBGrid1->setColumns({{"kode_akun", "Kode", 80},
                         {"nama_akun", "Nama Account", 260},
                         {"jenis", "Jenis", 100},
                         {"induk", "Group", 80},
                         {"aktif", "Aktif", 50}});
    Label1 = named(new QLabel(this), "Label1");
    ComboBox3 = named(new QComboBox(this), "ComboBox3");
    DBGrid2 = named(new TDBGrid(this), "DBGrid2");
    DBGrid2->setSource(DM->QSek);
    DBGrid2->setColumns({{"nama", "Kantong / Sumber", 250}, {"kode_akun", "Account", 80}, {"nama_akun", "Nama Account", 220}});
    ComboBox4 = named(new QComboBox(this), "ComboBox4");
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << Fmt::monthName(m);
    Fields::chooseOnly(ComboBox4, months);
    SpinEdit1 = named(new QSpinBox(this), "SpinEdit1");
    // Years offered for closing and reopening a month.
    SpinEdit1->setRange(2000, 2100);
    DBGrid3 = named(new TDBGrid(this), "DBGrid3");
    DBGrid3->setSource(DM->QSek1);
    DBGrid3->setColumns({{"periode", "Bulan Ditutup", 100}, {"username", "Oleh", 100}, {"tgl_tutup", "Tanggal", 140}});
    Button1 = Controls::button("Simpan Setting", "Button1", this);
    Button2 = Controls::button("Tutup Bulan", "Button2", this);
    Button3 = Controls::button("Buka Kembali", "Button3", this);

    auto *account = new QVBoxLayout;
    account->addLayout(Controls::form({{"Kode Account", Edit1},
                                       {"Nama Account", Edit2},
                                       {"Jenis", ComboBox1},
                                       {"Group", ComboBox2},
                                       {"", CheckBox1}}));
    auto *buttons = new QHBoxLayout;
    const auto b = Controls::commands(this,
                                      {{"BitBtn1", "Simpan", "Simpan", [this] { BitBtn1Click(); }},
                                       {"BitBtn2", "Hapus", "Hapus", [this] { BitBtn2Click(); }},
                                       {"BitBtn3", "Reset", "Reset", [this] { BitBtn3Click(); }},
                                       {"BitBtn4", "Close", "Close", [this] { reject(); }}},
                                      buttons);
    BitBtn1 = b[0];
    BitBtn2 = b[1];
    BitBtn3 = b[2];
    BitBtn4 = b[3];
    buttons->addStretch();
    account->addLayout(buttons);
    account->addWidget(DBGrid1, 1);

    auto *setting = new QVBoxLayout;
    setting->addWidget(DBGrid2, 1);
    setting->addLayout(Controls::form({{"Kantong", Label1}, {"Account", nullptr, Controls::row({ComboBox3, Button1})}}));
    auto *closing = new QVBoxLayout;
    closing->addLayout(Controls::row({ComboBox4, SpinEdit1, Button2, Button3}));
    closing->addWidget(DBGrid3);
    auto *right = new QVBoxLayout;
    right->addWidget(Controls::group(" Setting Posting ", setting), 2);
    right->addWidget(Controls::group(" Tutup Buku ", closing), 1);
    auto *main = new QHBoxLayout(this);
    main->addWidget(Controls::group(" Account ", account), 1);
    main->addLayout(right, 1);

    on(DBGrid1, &TDBGrid::rowActivated, [this] { DBGrid1DblClick(); });
    on(DBGrid2, &TDBGrid::rowActivated, [this] { DBGrid2DblClick(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    resize(1200, 640);
}

void TFAkun::reload() {
    TQuery &a = DM->QAkun;
    a.clear();
    a.add("select kode_akun,nama_akun,jenis,induk,aktif from keu_akun");
    a.add("order by kode_akun");
    a.open();
    // groups begins with an empty entry, index 0, meaning no group, and lists every account;
    // accounts holds only those with aktif "Y", so an inactive account cannot be chosen for
    // posting.
    QStringList groups{QString()}, accounts;
    for (int r = 0; r < a.recordCount(); ++r) {
        groups << a.value(r, 0).asString();
        if (a.value(r, "aktif").asString() == "Y") accounts << a.value(r, 0).asString();
    }
    Fields::chooseOnly(ComboBox2, groups);
    Fields::chooseOnly(ComboBox3, accounts);
    TQuery &s = DM->QSek;
    s.clear();
    s.add("select b.sumber,b.kolom,b.nama,b.kode_akun,a.nama_akun from keu_kantong b");
    s.add("left join keu_akun a on a.kode_akun=b.kode_akun");
    // Within each source, the bag whose kolom is 'kas' comes first, then the rest by name.
    s.add("order by b.sumber,b.kolom='kas' desc,b.nama");
    s.open();
    TQuery &c = DM->QSek1;
    c.clear();
    c.add("select periode,username,tgl_tutup from keu_tutup_buku");
    c.add("order by periode desc");
    c.open();
}

// Defaults the closing choice to the month before today. Example: in January, addMonths(-1) gives
// December of the year before, so index 11 and that year.
void TFAkun::FormActivate() {
    reload();
    BitBtn3Click();
    bagSumber_.clear();
    bagKolom_.clear();
    Label1->clear();
    const QDate last = Clock::today().addMonths(-1);
    ComboBox4->setCurrentIndex(last.month() - 1);
    SpinEdit1->setValue(last.year());
}

// Clears the account form for a new entry: first kind, no group, active.
void TFAkun::BitBtn3Click() {
    Edit1->clear();
    Edit1->setReadOnly(false);
    Edit2->clear();
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    CheckBox1->setChecked(true);
    Edit1->setFocus();
}

void TFAkun::DBGrid1DblClick() {
    if (!Controls::hasRow(DM->QAkun)) return;
    const TQuery &r = DM->QAkun;
    Edit1->setText(r.field("kode_akun").asString());
    Edit2->setText(r.field("nama_akun").asString());
    Fields::selectText(ComboBox1, r.field("jenis").asString());
    // An induk missing from the group list gives -1 from findText; qMax turns it into 0, the empty
    // group.
    ComboBox2->setCurrentIndex(qMax(0, ComboBox2->findText(r.field("induk").asString())));
    CheckBox1->setChecked(r.field("aktif").asString() == "Y");
}

// Code and name are trimmed before saving; any outcome but Inserted is reported as a change.
void TFAkun::BitBtn1Click() {
    Ledger::Account a{Edit1->text().trimmed(), Edit2->text().trimmed(), ComboBox1->currentText(),
                      ComboBox2->currentText(), CheckBox1->isChecked()};
    const auto outcome = Ledger::saveAccount(*DM, a);
    Msg::info(outcome == Ledger::Outcome::Inserted ? "Data Account berhasil di-input" : "Data Account berhasil di-ubah");
    reload();
    BitBtn3Click();
}

void TFAkun::BitBtn2Click() {
    // The list is reloaded and the form cleared only when deleteSelected returns true.
    if (Controls::deleteSelected(DM->QAkun, "Apakah anda yakin record ini mau dihapus?",
                                 [this](const TQuery &row) { Ledger::deleteAccount(*DM, row.field("kode_akun").asString()); },
                                 "Maaf...Tidak ada Account yang dipilih")) {
        reload();
        BitBtn3Click();
    }
}

// Keeps the bag's sumber and kolom for Button1Click, shows its name and preselects its current
// account.
void TFAkun::DBGrid2DblClick() {
    if (!Controls::hasRow(DM->QSek)) return;
    bagSumber_ = DM->QSek.field("sumber").asString();
    bagKolom_ = DM->QSek.field("kolom").asString();
    Label1->setText(DM->QSek.field("nama").asString());
    Fields::selectText(ComboBox3, DM->QSek.field("kode_akun").asString());
}

void TFAkun::Button1Click() {
    // Guards against saving before a bag has been picked since activation.
    if (bagSumber_.isEmpty()) return Msg::error("Maaf...Pilih dahulu Kantong yang mau diubah (klik 2x)");
    Ledger::setBagAccount(*DM, bagSumber_, bagKolom_, ComboBox3->currentText());
    Msg::info("Setting Posting berhasil di-ubah");
    reload();
}

void TFAkun::Button2Click() {
    // The combo index 0 to 11 becomes month 1 to 12.
    const int month = ComboBox4->currentIndex() + 1, year = SpinEdit1->value();
    if (!Msg::confirm(QString("Apakah anda yakin mau menutup bulan %1 %2?").arg(Fmt::monthName(month)).arg(year))) return;
    Ledger::closeMonth(*DM, year, month);
    Msg::info(QString("Bulan %1 %2 sudah ditutup").arg(Fmt::monthName(month)).arg(year));
    reload();
}

// Same month and year choice as Button2Click, reopening instead of closing.
void TFAkun::Button3Click() {
    const int month = ComboBox4->currentIndex() + 1, year = SpinEdit1->value();
    if (!Msg::confirm(QString("Apakah anda yakin mau membuka kembali bulan %1 %2?").arg(Fmt::monthName(month)).arg(year)))
        return;
    Ledger::reopenMonth(*DM, year, month);
    Msg::info(QString("Bulan %1 %2 sudah dibuka kembali").arg(Fmt::monthName(month)).arg(year));
    reload();
}
