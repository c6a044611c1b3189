/*
 * Runs the household screen: a field map ties each household column to a control and a short
 * parameter name. Saving checks whether a household with the shown NIK is stored; if not, it
 * inserts and shows the new number, otherwise it updates guarded by the version loaded from the
 * search. The detail button hands the values as shown to the detail screen. The search fills the
 * form through `showHousehold`, and `FormActivate` returns it to new mode after each successful
 * save.
 */
#include "register/wargajemaat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/changedelsewhere.h"
#include "core/defaultphoto.h"
#include "core/dm.h"
#include "core/query.h"
#include "core/words.h"
#include "register/cariwargajemaat.h"
#include "register/detailjemaat.h"
#include "register/households.h"
#include "register/printouts.h"
#include "register/rules.h"
#include "report/preview.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/msg.h"

using Controls::named;

TFWargaJemaat::TFWargaJemaat(TDM *dm, TFDetailJemaat *detail, TFCariWargaJemaat *search, QWidget *parent)
    : TScreen(dm, parent), FDetailJemaat(detail), FCariWargaJemaat(search) {
    setObjectName("FWargaJemaat");
    setWindowTitle("File >> Warga Jemaat");
    resize(760, 360);

    GroupBox1 = named(new QGroupBox(" Kepala Keluarga ", this), "GroupBox1");
    Edit1 = named(new QLineEdit(GroupBox1), "Edit1");
    Edit1->setReadOnly(true);
    Edit2 = named(new QLineEdit(GroupBox1), "Edit2");
    ComboBox1 = named(new QComboBox(GroupBox1), "ComboBox1");
    Edit3 = named(new QLineEdit(GroupBox1), "Edit3");
    DateTimePicker1 = named(new QDateEdit(GroupBox1), "DateTimePicker1");
    ComboBox2 = named(new QComboBox(GroupBox1), "ComboBox2");
    Image1 = named(new TPhotoBox(GroupBox1), "Image1");
    Image1->setFixedSize(150, 190);
    // The NIK control is the only entry with an empty parameter name.
    fields_ = TFieldMap({{Edit1, "nik", ""},
                         {Edit2, "nama_kk", "nk", TFieldMap::Upper},
                         {ComboBox1, "bpk_ibu_sdr", "bis", TFieldMap::ListKeep, Words::titles()},
                         {Edit3, "alamat", "al"},
                         {DateTimePicker1, "tgl_input_daftar", "tid", TFieldMap::Date},
                         {ComboBox2, "sekpel", "se", TFieldMap::List, Words::sectors()},
                         {Image1, "foto", "fo", TFieldMap::Photo}});

    auto *photoButtons = new QHBoxLayout;
    const auto photo = Controls::commands(GroupBox1,
                                          {{"Button1", "Upload", nullptr, [this] { Image1->upload(); }},
                                           {"Button2", "Reset", nullptr, [this] { Button2Click(); }}},
                                          photoButtons);
    Button1 = photo[0];
    Button2 = photo[1];
    auto *group = new QHBoxLayout(GroupBox1);
    group->addLayout(Controls::form({{"Nomor Induk Keluarga (NIK)", Edit1},
                                     {"Nama Kepala Keluarga", Edit2},
                                     {"Title", ComboBox1},
                                     {"Alamat", Edit3},
                                     {"Tgl.Input Daftar", DateTimePicker1},
                                     {"Sektor Pelayanan", ComboBox2}}),
                     1);
    group->addLayout(Controls::form({{"Photo", Image1}, {"", nullptr, photoButtons}}));

    auto *commands = new QHBoxLayout;
    const auto b = Controls::commands(
        this,
        {{"BitBtn1", "Simpan", "Simpan data Kepala Keluarga", [this] { BitBtn1Click(); }},
         {"BitBtn2", "Detail", "Detail anggota keluarga", [this] { BitBtn2Click(); }},
         {"BitBtn3", "Cari", "Cari data Kepala Keluarga", [this] { BitBtn3Click(); }},
         {"BitBtn4", "Reset Form", "Kosongkan form", [this] { FormActivate(); }},
         {"BitBtn6", "Print Blanko Kosong", "Cetak Form Pendaftaran Warga Jemaat", [this] { BitBtn6Click(); }},
         {"BitBtn5", "Close", "Tutup", [this] { reject(); }}},
        commands);
    BitBtn1 = b[0], BitBtn2 = b[1], BitBtn3 = b[2], BitBtn4 = b[3], BitBtn6 = b[4], BitBtn5 = b[5];
    // The stretch before the sixth button pushes "Close" to the right end, apart from the other
    // five.
    commands->insertStretch(5, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addStretch(1);
    layout->addLayout(commands);
}

// Back to new mode: no version, the number placeholder in Edit1 and the default person photo. The
// save tells insert from update only by whether a household with Edit1's text exists.
void TFWargaJemaat::FormActivate() {
    fields_.reset();
    version_ = -1;
    Edit1->setText(Register::kAuto);
    Image1->setBytes(DefaultPhoto::person(DM->Q1));
    Edit2->setFocus();
}

void TFWargaJemaat::showHousehold(const THousehold &h) {
    // Keys are the same column names as in the field map, so `load` finds each control's value by
    // its column.
    const QVariantMap row{{"nik", h.nik},       {"nama_kk", h.nama},           {"bpk_ibu_sdr", h.title},
                          {"alamat", h.alamat}, {"tgl_input_daftar", h.tglInput}, {"sekpel", h.sekpel},
                          {"foto", h.foto}};
    fields_.load([&row](const QString &column) { return Field(row.value(column)); });
    // Kept for the update, which writes only if the stored household still has this version.
    version_ = h.version;
}

void TFWargaJemaat::BitBtn1Click() {
    if (Edit2->text().isEmpty()) {
        Msg::error("Maaf...Data Nama Kepala Keluarga belum dimasukkan");
        return;
    }
    QVariantMap values = fields_.values();
    // The current user name goes along under "un" with every insert and update.
    values.insert("un", DM->userName);
    if (!HouseholdStore::exists(DM->Q1, Edit1->text())) {
        // The insert returns the generated NIK, which is shown before the form is reset below.
        Edit1->setText(HouseholdStore::insert(*DM, values));
        Msg::info("Data Warga Jemaat [Header] berhasil di-input");
    } else {
        Msg::warning("Maaf...NIK Sudah ada!, Anda masuk dalam mode: Perubahan Data");
        // On a failed update the method returns before `FormActivate`, so the user's edits stay on
        // the screen unless they choose to reload.
        if (!HouseholdStore::update(DM->Q1, Edit1->text(), values, version_)) {
            // Changed on another workstation since it was loaded: nothing was
            // written; the user may load what is stored now.
            if (Msg::confirm(ChangedElsewhere::kQuestion)) showHousehold(HouseholdStore::read(DM->Q1, Edit1->text()));
            return;
        }
        Msg::info("Data Warga Jemaat [Header] berhasil di-ubah");
    }
    FormActivate();
}

void TFWargaJemaat::BitBtn2Click() {
    if (!HouseholdStore::exists(DM->Q1, Edit1->text())) {
        Msg::error("Maaf...NIK tidak ditemukan!");
        FormActivate();
        return;
    }
    // Passes the values as they stand on the screen, not as stored, with the date as short text.
    FDetailJemaat->showHousehold(Edit1->text(), Edit2->text(), ComboBox1->currentText(), Edit3->text(),
                                 Fmt::shortDate(DateTimePicker1->date()), ComboBox2->currentText(),
                                 Image1->bytes());
    FDetailJemaat->showModal();
}

void TFWargaJemaat::BitBtn3Click() {
    // Loads only when the user picked a household in the search.
    if (FCariWargaJemaat->choose()) showHousehold(FCariWargaJemaat->chosen());
}

void TFWargaJemaat::BitBtn6Click() {
    Report::show(this, Printouts::blankForm(), Report::Rows::blank());
}

void TFWargaJemaat::Button2Click() {
    bool found = false;
    const QByteArray photo = DefaultPhoto::person(DM->Q1, &found);
    // Without a stored default photo the screen closes instead of leaving the photo empty.
    if (!found) {
        Msg::error(
            "Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. Form Warga Jemaat "
            "akan tertutup");
        reject();
        return;
    }
    Image1->setBytes(photo);
}
