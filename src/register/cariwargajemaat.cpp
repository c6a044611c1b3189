/*
 * Sets up the household search on the shared search screen. A config names the list and work
 * queries, the shown columns, two filters, the delete steps and what choosing a row does. The
 * "..." button opens the shared member picker in a context registered at construction; a chosen
 * member's household head then goes into Edit1. choose() resets the result, shows the screen
 * modally and reports whether the choose callback ran.
 */
#include "register/cariwargajemaat.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "core/dm.h"
#include "core/nameindex.h"
#include "core/query.h"
#include "core/words.h"
#include "register/carinij.h"
#include "register/households.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/msg.h"

using Controls::named;

const QString TFCariWargaJemaat::kPickerContext = QStringLiteral("FCariWargaJemaat.SpeedButton1");

TFCariWargaJemaat::TFCariWargaJemaat(TDM *dm, TFCariNIJ *picker, QWidget *parent)
    : TSearchScreen(dm, parent), FCariNIJ(picker) {
    Edit1 = named(new QLineEdit(this), "Edit1");
    Fields::capitalise(Edit1);
    SpeedButton1 = named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText("...");
    SpeedButton1->setToolTip("Cari Kepala Keluarga melalui nama anggota keluarga");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1, Words::sectors());

    Config c;
    c.name = "FCariWargaJemaat";
    c.caption = "File >> Warga Jemaat >> Pencarian";
    c.list = &DM->Q6;
    c.work = &DM->Q7;
    // The columns the list shows, and the address the household screen needs.
    c.select = {"select nik,nama_kk,bpk_ibu_sdr,sekpel,tgl_input_daftar,alamat from header_kk"};
    c.columns = {{"nik", "NIK", 90},
                 {"nama_kk", "Nama", 280},
                 {"bpk_ibu_sdr", "Title", 50},
                 {"sekpel", "SekPel", 55},
                 {"tgl_input_daftar", "Tgl-Input", 90}};
    // The name filter matches anywhere in the head's name, so the text "ADI" binds "%ADI%". The
    // sector filter compares the combo's text exactly.
    c.filters = {{"RadioButton1", "Nama KK/Jemaat", {Edit1, SpeedButton1}, {"where nama_kk like :nk"},
                  [this](TQuery &q) { q.param("nk").setText("%" + Edit1->text() + "%"); },
                  "Nama Kepala Keluarga", true},
                 {"RadioButton2", "SekPel", {ComboBox1}, {"where sekpel=:se"},
                  [this](TQuery &q) { q.param("se").setText(ComboBox1->currentText()); },
                  "Sektor Pelayanan"}};
    c.countSelect = "select count(nik) as jml from header_kk";
    c.countCaption = "Jumlah Kepala Keluarga : ";
    c.navigator = true;
    c.searchHint = "Cari data Kepala Keluarga";
    c.deleteHint = "Hapus Kepala Keluarga beserta anggota keluarganya";
    c.resetHint = "Tampilkan semua Kepala Keluarga";
    c.closeHint = "Tutup";
    c.confirmDelete =
        "Apabila anda menghapus data Header maka data Detail akan ikut terhapus. Apakah anda yakin record "
        "Header yang dipilih ini mau dihapus?";
    // The steps run in this order, each binding `ni` from the row's nik: the header row, then the
    // name-index entries for that nik, then the household's members in detail_kk.
    c.deleteSteps = {{"delete from header_kk where nik=:ni", "ni", "nik"},
                     {NameIndex::removeStatement("nik=:ni"), "ni", "nik"},
                     {"delete from detail_kk where nik=:ni", "ni", "nik"}};
    // Reads the full household, photo included, through the work query Q7, and records that a
    // choice was made.
    c.choose = [this](const TQuery &row) {
        chosen_ = HouseholdStore::chosen(DM->Q7, row);
        hasChosen_ = true;
        return true;
    };
    setup(c);
    // The radio buttons are taken by index in the order of c.filters: 0 is the name filter and 1
    // the sector filter.
    RadioButton1 = radios[0];
    RadioButton2 = radios[1];

    on(SpeedButton1, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    registerPickerContext();
}

void TFCariWargaJemaat::registerPickerContext() {
    // A member found by name leads to its household: the head's name goes into
    // the name field, and "Cari" then lists that household.
    TFCariNIJ::Context c;
    // Keeps the picker's default filter, so members are listed by name and only living ones
    // appear.
    c.select = "select nik,nij,nama_gabung,sekpel,sts_kel from detail_kk";
    c.chosen = [this](const TQuery &member) {
        // The head is looked up from the member's nij on Q12, which leaves the picker's own query
        // untouched.
        const QString head = HouseholdStore::headOf(DM->Q12, member.field("nij").asString());
        Msg::plain(member.field("nama_gabung").asString() + " adalah " + member.field("sts_kel").asString() +
                   " dari " + head);
        Edit1->setText(head);
    };
    // An empty list shows the message with its blanks unfilled, clears the name field and returns
    // true, so the picker closes.
    c.noRow = [this] {
        Msg::plain(QStringLiteral(" adalah  dari "));
        Edit1->clear();
        return true;
    };
    FCariNIJ->registerContext(kPickerContext, c);
}

bool TFCariWargaJemaat::choose() {
    // Both are reset before the screen is shown, so a search closed without a choice returns false
    // and an empty household, not the previous one.
    hasChosen_ = false;
    chosen_ = THousehold();
    showModal();
    return hasChosen_;
}

void TFCariWargaJemaat::SpeedButton1Click() {
    // The picker's return value is not used; its handlers have already written Edit1 or cleared
    // it.
    FCariNIJ->open(kPickerContext);
}
