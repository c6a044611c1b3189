#include "register/wargajemaat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dm.h"
#include "register/households.h"
#include "core/numbering.h"
#include "core/query.h"
#include "register/cariwargajemaat.h"
#include "register/detailjemaat.h"
#include "register/printouts.h"
#include "register/rules.h"
#include "report/preview.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/msg.h"

using namespace Register;

TFWargaJemaat::TFWargaJemaat(TDM *dm, TFDetailJemaat *detail, TFCariWargaJemaat *search, QWidget *parent)
    : TScreen(dm, parent), FDetailJemaat(detail), FCariWargaJemaat(search) {
    setObjectName("FWargaJemaat");
    setWindowTitle("File >> Warga Jemaat");
    resize(760, 360);

    GroupBox1 = new QGroupBox(" Kepala Keluarga ", this);
    GroupBox1->setObjectName("GroupBox1");
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setObjectName("Edit2");
    Fields::capitalise(Edit2);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName("ComboBox1");
    Fields::chooseOnly(ComboBox1, Lists::titles());
    Edit3 = new QLineEdit(GroupBox1);
    Edit3->setObjectName("Edit3");
    DateTimePicker1 = new QDateEdit(GroupBox1);
    DateTimePicker1->setObjectName("DateTimePicker1");
    Fields::dateField(DateTimePicker1);
    ComboBox2 = new QComboBox(GroupBox1);
    ComboBox2->setObjectName("ComboBox2");
    Fields::chooseOnly(ComboBox2, Lists::sectors());
    Image1 = new TPhotoBox(GroupBox1);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(150, 190);
    Button1 = new QPushButton("Upload", GroupBox1);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Reset", GroupBox1);
    Button2->setObjectName("Button2");

    auto *form = new QFormLayout;
    form->addRow("Nomor Induk Keluarga (NIK)", Edit1);
    form->addRow("Nama Kepala Keluarga", Edit2);
    form->addRow("Title", ComboBox1);
    form->addRow("Alamat", Edit3);
    form->addRow("Tgl.Input Daftar", DateTimePicker1);
    form->addRow("Sektor Pelayanan", ComboBox2);
    auto *photoButtons = new QHBoxLayout;
    photoButtons->addWidget(Button1);
    photoButtons->addWidget(Button2);
    auto *photo = new QFormLayout;
    photo->addRow("Photo", Image1);
    photo->addRow(QString(), photoButtons);
    auto *group = new QHBoxLayout(GroupBox1);
    group->addLayout(form, 1);
    group->addLayout(photo);

    auto button = [this](const char *name, const char *caption, const char *hint) {
        return Controls::button(caption, name, this, hint);
    };
    BitBtn1 = button("BitBtn1", "Simpan", "Simpan data Kepala Keluarga");
    BitBtn2 = button("BitBtn2", "Detail", "Detail anggota keluarga");
    BitBtn3 = button("BitBtn3", "Cari", "Cari data Kepala Keluarga");
    BitBtn4 = button("BitBtn4", "Reset Form", "Kosongkan form");
    BitBtn5 = button("BitBtn5", "Close", "Tutup");
    BitBtn6 = button("BitBtn6", "Print Blanko Kosong", "Cetak Form Pendaftaran Warga Jemaat");
    for (QPushButton *b : {Button1, Button2}) b->setAutoDefault(false);
    auto *commands = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn6}) commands->addWidget(b);
    commands->addStretch(1);
    commands->addWidget(BitBtn5);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addStretch(1);
    layout->addLayout(commands);

    on(BitBtn1, &QPushButton::clicked, [this] { BitBtn1Click(); });
    on(BitBtn2, &QPushButton::clicked, [this] { BitBtn2Click(); });
    on(BitBtn3, &QPushButton::clicked, [this] { BitBtn3Click(); });
    on(BitBtn4, &QPushButton::clicked, [this] { BitBtn4Click(); });
    on(BitBtn5, &QPushButton::clicked, [this] { BitBtn5Click(); });
    on(BitBtn6, &QPushButton::clicked, [this] { BitBtn6Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
}

void TFWargaJemaat::FormActivate() {
    Edit1->setText(kAuto);
    Edit2->clear();
    Edit3->clear();
    Fields::resetCombo(ComboBox1);
    Fields::resetDate(DateTimePicker1);
    Fields::resetCombo(ComboBox2);
    TQuery &q = DM->Q1;
    q.clear();
    q.add("select * from foto_default");
    q.open();
    Image1->setBytes(q.field("foto").asBytes());
    Edit2->setFocus();
}

void TFWargaJemaat::showHousehold(const THousehold &h) {
    Edit1->setText(h.nik);
    Edit2->setText(h.nama);
    Fields::selectText(ComboBox1, h.title);
    ComboBox2->setCurrentIndex(h.sekpel - 1);
    Edit3->setText(h.alamat);
    DateTimePicker1->setDate(h.tglInput);
    Image1->setBytes(h.foto);
}

QString TFWargaJemaat::insertHousehold(TDM &dm, const QVariantMap &values) { return Households::insert(dm, values); }

void TFWargaJemaat::BitBtn1Click() {
    if (Edit2->text().isEmpty()) {
        Msg::error("Maaf...Data Nama Kepala Keluarga belum dimasukkan");
        return;
    }
    const QByteArray photo = Image1->bytes();
    const QVariantMap values{{"nk", Edit2->text()},
                             {"bis", ComboBox1->currentText()},
                             {"al", Edit3->text()},
                             {"tid", DateTimePicker1->date()},
                             {"se", ComboBox2->currentText()},
                             {"fo", photo.isNull() ? QByteArray("") : photo},
                             {"un", DM->userName}};
    TQuery &q = DM->Q1;
    q.clear();
    q.add("select * from header_kk");
    q.add("where nik=:ni");
    q.param("ni").setText(Edit1->text());
    q.open();
    if (q.isEmpty()) {
        Edit1->setText(insertHousehold(*DM, values));
        Msg::info("Data Warga Jemaat [Header] berhasil di-input");
    } else {
        Msg::warning("Maaf...NIK Sudah ada!, Anda masuk dalam mode: Perubahan Data");
        q.clear();
        q.add(
            "update header_kk set nama_kk=:nk,bpk_ibu_sdr=:bis,alamat=:al,tgl_input_daftar=:tid,sekpel=:se,"
            "foto=:fo,username=:un");
        q.add("where nik=:ni");
        q.param("ni").setText(Edit1->text());
        for (auto it = values.cbegin(); it != values.cend(); ++it) q.param(it.key()).setValue(it.value());
        q.execute();
        Msg::info("Data Warga Jemaat [Header] berhasil di-ubah");
    }
    FormActivate();
}

void TFWargaJemaat::BitBtn2Click() {
    TQuery &q = DM->Q1;
    q.clear();
    q.add("select * from header_kk");
    q.add("where nik=:ni");
    q.param("ni").setText(Edit1->text());
    q.open();
    if (q.isEmpty()) {
        Msg::error("Maaf...NIK tidak ditemukan!");
        FormActivate();
        return;
    }
    FDetailJemaat->showHousehold(Edit1->text(), Edit2->text(), ComboBox1->currentText(), Edit3->text(),
                                 Fmt::shortDate(DateTimePicker1->date()), ComboBox2->currentText(),
                                 Image1->bytes());
    FDetailJemaat->showModal();
}

void TFWargaJemaat::BitBtn3Click() {
    if (FCariWargaJemaat->choose()) showHousehold(FCariWargaJemaat->chosen());
}

void TFWargaJemaat::BitBtn4Click() {
    FormActivate();
}

void TFWargaJemaat::BitBtn5Click() {
    reject();
}

void TFWargaJemaat::BitBtn6Click() {
    Report::show(this, Printouts::blankForm(), Report::Rows::blank());
}

void TFWargaJemaat::Button1Click() {
    Image1->upload();
}

void TFWargaJemaat::Button2Click() {
    TQuery &q = DM->Q1;
    q.clear();
    q.add("select * from foto_default");
    q.open();
    if (q.isEmpty()) {
        Msg::error(
            "Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. Form Warga Jemaat "
            "akan tertutup");
        reject();
        return;
    }
    Image1->setBytes(q.field("foto").asBytes());
}
