#include "register/cariwargajemaat.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dm.h"
#include "core/query.h"
#include "core/transaction.h"
#include "register/carinij.h"
#include "register/rules.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"
#include "ui/navigator.h"

const QString TFCariWargaJemaat::kPickerContext = QStringLiteral("FCariWargaJemaat.SpeedButton1");

namespace {
// The columns the list shows, and the address the household screen needs.
const char *const kListSelect =
    "select nik,nama_kk,bpk_ibu_sdr,sekpel,tgl_input_daftar,alamat from header_kk";

void deselect(QRadioButton *r) {
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
}
}  // namespace

TFCariWargaJemaat::TFCariWargaJemaat(TDM *dm, TFCariNIJ *picker, QWidget *parent)
    : TScreen(dm, parent), FCariNIJ(picker) {
    setObjectName("FCariWargaJemaat");
    setWindowTitle("File >> Warga Jemaat >> Pencarian");
    resize(820, 560);

    GroupBox1 = new QGroupBox(" Filter Pencarian ", this);
    GroupBox1->setObjectName("GroupBox1");
    RadioButton1 = new QRadioButton("Nama KK/Jemaat", GroupBox1);
    RadioButton1->setObjectName("RadioButton1");
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName("Edit1");
    Fields::capitalise(Edit1);
    SpeedButton1 = new QToolButton(GroupBox1);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText("...");
    SpeedButton1->setToolTip("Cari Kepala Keluarga melalui nama anggota keluarga");
    RadioButton2 = new QRadioButton("SekPel", GroupBox1);
    RadioButton2->setObjectName("RadioButton2");
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName("ComboBox1");
    Fields::chooseOnly(ComboBox1, Register::Lists::sectors());
    auto *filter = new QGridLayout(GroupBox1);
    filter->addWidget(RadioButton1, 0, 0);
    filter->addWidget(Edit1, 0, 1);
    filter->addWidget(SpeedButton1, 0, 2);
    filter->addWidget(RadioButton2, 1, 0);
    filter->addWidget(ComboBox1, 1, 1, Qt::AlignLeft);
    filter->setColumnStretch(1, 1);

    BitBtn1 = new QPushButton("Cari", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setToolTip("Cari data Kepala Keluarga");
    BitBtn2 = new QPushButton("Hapus", this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setToolTip("Hapus Kepala Keluarga beserta anggota keluarganya");
    BitBtn3 = new QPushButton("Reset", this);
    BitBtn3->setObjectName("BitBtn3");
    BitBtn3->setToolTip("Tampilkan semua Kepala Keluarga");
    BitBtn4 = new QPushButton("Close", this);
    BitBtn4->setObjectName("BitBtn4");
    BitBtn4->setToolTip("Tutup");
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) b->setAutoDefault(false);
    auto *commands = new QVBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) commands->addWidget(b);
    commands->addStretch(1);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setSource(DM->Q6);
    DBGrid1->setColumns({{"nik", "NIK", 90},
                         {"nama_kk", "Nama", 280},
                         {"bpk_ibu_sdr", "Title", 50},
                         {"sekpel", "SekPel", 55},
                         {"tgl_input_daftar", "Tgl-Input", 90}});
    DBNavigator1 = new TDBNavigator(DBGrid1, this);
    DBNavigator1->setObjectName("DBNavigator1");

    auto *status = new QStatusBar(this);
    status->setObjectName("StatusBar1");
    status->setSizeGripEnabled(false);
    StatusPanel0 = new QLabel(status);
    StatusPanel0->setObjectName("StatusPanel0");
    StatusPanel1 = new QLabel(status);
    StatusPanel1->setObjectName("StatusPanel1");
    StatusPanel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    status->addWidget(StatusPanel0, 1);
    status->addPermanentWidget(StatusPanel1, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(GroupBox1, 1);
    top->addLayout(commands);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(DBNavigator1);
    layout->addWidget(status);

    on(RadioButton1, &QRadioButton::clicked, [this] { RadioButton1Click(); });
    on(RadioButton2, &QRadioButton::clicked, [this] { RadioButton2Click(); });
    on(SpeedButton1, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    on(Edit1, &QLineEdit::textEdited, [this] { BitBtn1Click(); });
    on(Edit1, &QLineEdit::returnPressed, [this] { BitBtn1Click(); });
    on(BitBtn1, &QPushButton::clicked, [this] { BitBtn1Click(); });
    on(BitBtn2, &QPushButton::clicked, [this] { BitBtn2Click(); });
    on(BitBtn3, &QPushButton::clicked, [this] { BitBtn3Click(); });
    on(BitBtn4, &QPushButton::clicked, [this] { BitBtn4Click(); });
    on(DBGrid1, &TDBGrid::rowActivated, [this] { DBGrid1DblClick(); });

    registerPickerContext();
}

void TFCariWargaJemaat::registerPickerContext() {
    // A member found by name leads to its household: the head's name goes into
    // the name field, and "Cari" then lists that household.
    TFCariNIJ::Context c;
    c.select = "select nik,nij,nama_gabung,sekpel,sts_kel from detail_kk";
    c.chosen = [this](const TQuery &member) {
        TQuery &q = DM->Q12;
        q.clear();
        q.add("select d.nik,h.nama_kk from header_kk h,detail_kk d");
        q.add("where h.nik=d.nik");
        q.add("and d.nij=:ni");
        q.param("ni").setText(member.field("nij").asString());
        q.open();
        const QString head = q.field("nama_kk").asString();
        Msg::plain(member.field("nama_gabung").asString() + " adalah " + member.field("sts_kel").asString() +
                   " dari " + head);
        Edit1->setText(head);
    };
    c.noRow = [this] {
        Msg::plain(QStringLiteral(" adalah  dari "));
        Edit1->clear();
        return true;
    };
    FCariNIJ->registerContext(kPickerContext, c);
}

bool TFCariWargaJemaat::choose() {
    hasChosen_ = false;
    chosen_ = THousehold();
    showModal();
    return hasChosen_;
}

void TFCariWargaJemaat::setNameEnabled(bool on) {
    Edit1->clear();
    Edit1->setEnabled(on);
    SpeedButton1->setEnabled(on);
}

void TFCariWargaJemaat::setSectorEnabled(bool on) {
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEnabled(on);
}

void TFCariWargaJemaat::FormActivate() {
    deselect(RadioButton1);
    deselect(RadioButton2);
    setNameEnabled(false);
    setSectorEnabled(false);
    StatusPanel0->clear();
    TQuery &q = DM->Q7;
    q.clear();
    q.add("select count(nik) as jml from header_kk");
    q.open();
    StatusPanel1->setText("Jumlah Kepala Keluarga : " + QString::number(q.field("jml").asInteger()));
    loadList(0);
}

void TFCariWargaJemaat::loadList(int filter) {
    TQuery &q = DM->Q6;
    q.clear();
    q.add(kListSelect);
    if (filter == 1) {
        q.add("where nama_kk like :nk");
        q.param("nk").setText("%" + Edit1->text() + "%");
    } else if (filter == 2) {
        q.add("where sekpel=:se");
        q.param("se").setText(ComboBox1->currentText());
    }
    q.open();
    DBGrid1->selectRow(0);
}

void TFCariWargaJemaat::RadioButton1Click() {
    setNameEnabled(true);
    Edit1->setFocus();
    setSectorEnabled(false);
    StatusPanel0->setText("Pencarian Berdasarkan : \"Nama Kepala Keluarga\"");
    loadList(0);
}

void TFCariWargaJemaat::RadioButton2Click() {
    setNameEnabled(false);
    setSectorEnabled(true);
    ComboBox1->setFocus();
    StatusPanel0->setText("Pencarian Berdasarkan : \"Sektor Pelayanan\"");
    loadList(0);
}

void TFCariWargaJemaat::SpeedButton1Click() {
    FCariNIJ->open(kPickerContext);
}

void TFCariWargaJemaat::BitBtn1Click() {
    loadList(RadioButton1->isChecked() ? 1 : RadioButton2->isChecked() ? 2 : 0);
}

void TFCariWargaJemaat::BitBtn2Click() {
    TQuery &list = DM->Q6;
    if (!list.active() || list.isEmpty() || list.eof()) return;
    if (!Msg::confirm(
            "Apabila anda menghapus data Header maka data Detail akan ikut terhapus. Apakah anda yakin "
            "record Header yang dipilih ini mau dihapus?"))
        return;
    const QString nik = list.field("nik").asString();
    // The household and its members go together or not at all.
    Transaction t(DM->ZConnection1);
    TQuery &q = DM->Q7;
    q.clear();
    q.add("delete from header_kk where nik=:ni");
    q.param("ni").setText(nik);
    q.execute();
    q.clear();
    q.add("delete from detail_kk where nik=:ni");
    q.param("ni").setText(nik);
    q.execute();
    t.commit();
    FormActivate();
}

void TFCariWargaJemaat::BitBtn3Click() {
    FormActivate();
}

void TFCariWargaJemaat::BitBtn4Click() {
    reject();
}

void TFCariWargaJemaat::DBGrid1DblClick() {
    TQuery &list = DM->Q6;
    if (!list.active() || list.isEmpty() || list.eof()) return;
    THousehold h;
    h.nik = list.field("nik").asString();
    h.nama = list.field("nama_kk").asString();
    h.title = list.field("bpk_ibu_sdr").asString();
    h.sekpel = int(list.field("sekpel").asInteger());
    h.alamat = list.field("alamat").asString();
    h.tglInput = list.field("tgl_input_daftar").asDate();
    TQuery &q = DM->Q7;
    q.clear();
    q.add("select foto from header_kk");
    q.add("where nik=:ni");
    q.param("ni").setText(h.nik);
    q.open();
    h.foto = q.field("foto").asBytes();
    chosen_ = h;
    hasChosen_ = true;
    accept();
}
