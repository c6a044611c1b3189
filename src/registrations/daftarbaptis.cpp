/*
 * Builds the baptism registration form on the shared registration base. The constructor creates
 * the line edits by object name and hands the date, service, picker and document controls to base
 * helpers. It binds every control to a column and a query parameter in fields_, lays out the
 * groups and registers the three picker contexts last. father() and mother() describe the parents'
 * widgets and are rebuilt on each call, for the field map, the layout and the pickers alike.
 * applyStatus() switches the fields between internal and external entry, and after() asks for the
 * child to be marked baptised only once the baptism is recorded as done.
 */
#include "registrations/daftarbaptis.h"

#include <QFormLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dm.h"
#include "core/query.h"
#include "register/carinij.h"
#include "ui/controls.h"
#include "ui/fields.h"

// Picker context keys, passed both to memberPicks() for the buttons and to the context
// registrations, so each button opens the context registered under the same key.
const QString TFDaftarBaptis::kChild = QStringLiteral("FDaftarBaptis.SpeedButton1");
const QString TFDaftarBaptis::kFather = QStringLiteral("FDaftarBaptis.SpeedButton2");
const QString TFDaftarBaptis::kMother = QStringLiteral("FDaftarBaptis.SpeedButton3");

TFDaftarBaptis::TFDaftarBaptis(TDM *dm, TFCariNIJ *picker, QWidget *parent)
    : TRegistrationForm(dm, Registrations::baptism(),
                        {"Data Pendaftaran Baptis berhasil di-input", "Data Pendaftaran Baptis berhasil di-ubah",
                         "Maaf...Sakramen Baptisan untuk record ini telah dibatalkan atau sudah dilaksanakan,"
                         "tidak dapat dirubah"},
                        picker, parent) {
    setObjectName("FDaftarBaptis");
    setWindowTitle("Pendaftaran >> Baptisan >> Pendaftaran Baptis");
    resize(1100, 680);

    // Each pair stores the widget that edit() creates under that object name into the member it
    // points at.
    for (auto [p, n] : {std::pair{&Edit1, "Edit1"}, {&Edit2, "Edit2"}, {&Edit3, "Edit3"}, {&Edit4, "Edit4"},
                        {&Edit5, "Edit5"}, {&Edit6, "Edit6"}, {&Edit7, "Edit7"}, {&Edit8, "Edit8"},
                        {&Edit9, "Edit9"}, {&Edit10, "Edit10"}, {&Edit11, "Edit11"}, {&Edit12, "Edit12"},
                        {&Edit13, "Edit13"}, {&Edit14, "Edit14"}, {&Edit15, "Edit15"}, {&Edit16, "Edit16"},
                        {&Edit17, "Edit17"}, {&Edit18, "Edit18"}, {&Edit20, "Edit20"}, {&Edit21, "Edit21"},
                        {&Edit24, "Edit24"}})
        *p = edit(n);
    numberIn(Edit6);
    sacramentDates(DateTimePicker1, DateTimePicker2, DateTimePicker4, DateTimePicker5, DateTimePicker6);
    // The returned layout is not placed here; it becomes the "Status Gereja" row of the
    // registration box below.
    QLayout *status = serviceChoices(DateTimePicker3, ComboBox2);
    memberPicks({{&SpeedButton1, kChild}, {&SpeedButton2, kFather}, {&SpeedButton3, kMother}});
    addDocuments({{"Copy Kartu Warga Jemaat (Print dari Gereja)", "cp_kartu_warga_jemaat", "ckwj"},
                  {"Copy Akte Kelahiran", "cp_akte_lahir", "cal"}, {"Copy Surat Nikah Gereja", "cp_srt_nkh_grj", "csng"},
                  {"Copy Akte Nikah Catatan Sipil", "cp_akt_nkh_capil", "canc"}, {"Biaya Administrasi", "biaya_admin", "ba"}});

    using M = TFieldMap;
    using Entries = QList<M::Entry>;
    // Each entry ties a control to a column and a parameter name, e.g. Edit5 to no_akte_kelahiran
    // and :nak; M::Upper marks the church and pastor names. Edit15, Edit4 and Edit21 are listed
    // here and are also shown inside the parents' groups through father() and mother().
    fields_ = TFieldMap(
        personFields(Edit1, "ni", Edit2, Edit3, DateTimePicker4, "baptis") +
        Entries{{Edit5, "no_akte_kelahiran", "nak"}, {Edit13, "sekpel", "se"}} +
        parentFields(father(), "ayah", "na", "nay") +
        Entries{{Edit15, "alamat", "al"}, {Edit4, "no_tlp", "ntp"}} +
        parentFields(mother(), "ibu", "niji", "nib") + Entries{{Edit21, "no_akte_nikah", "nan"}} +
        serviceFields(DateTimePicker1, DateTimePicker2, ComboBox2, Edit24) +
        Entries{{Edit7, "no_surat_gereja_luar", "nsgl"}, {Edit8, "nama_gereja", "ng", M::Upper},
                {Edit9, "nama_kmj", "nk", M::Upper}});

    // Layout.
    using Controls::Row;
    auto *reg = new QGroupBox(" Registrasi ", this);
    reg->setLayout(Controls::form({{"No.Registrasi", Edit6},
                                   {"Status Gereja", nullptr, status},
                                   {"No.Surat Gereja Eksternal", Edit7},
                                   {"Nama Gereja Eksternal", Edit8},
                                   {"Nama Pendeta/Gembala", Edit9}}));
    QWidget *child = personGroup(" Anak yang akan dibaptis ", "Nama Jemaat", Edit1, SpeedButton1, Edit2, Edit3,
                                 DateTimePicker4, {{"No.Akte Kelahiran", Edit5}, {"Sektor Pelayanan", Edit13}});
    QWidget *parents = parentsGroup(father(), mother());
    QWidget *service = serviceGroup(DateTimePicker1, DateTimePicker3, DateTimePicker2, ComboBox2, Edit24);
    layOut({{reg, 0, 0}, {child, 1, 0}, {parents, 0, 1, 2, 1}, {service, 2, 0}, {documentsGroup(), 2, 1}});
    // Runs last because the contexts capture the edit and date pointers assigned above.
    registerContexts();
}

// Returns a fresh description over the same widgets on every call; the address and phone rows go
// to the father's side, the marriage certificate number to the mother's.
TRegistrationForm::Parent TFDaftarBaptis::father() const {
    return {"Nomor Induk Jemaat (NIJ) Ayah", "Nama Ayah", Edit10, SpeedButton2, Edit11, Edit12, DateTimePicker5, Edit14,
            {{"Alamat", Edit15}, {"No. Telpon/HP", Edit4}}};
}

TRegistrationForm::Parent TFDaftarBaptis::mother() const {
    return {"Nomor Induk Jemaat (NIJ) Ibu", "Nama Ibu", Edit16, SpeedButton3, Edit17, Edit18, DateTimePicker6, Edit20,
            {{"Nomor Akte Nikah", Edit21}}};
}

void TFDaftarBaptis::registerContexts() {
    // A parent: any living member.
    const QString parentSelect =
        "select nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,pekerjaan,alamat from "
        "detail_kk";
    TFCariNIJ::Context c;
    c.select = "select nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,baptis from detail_kk";
    // The second filter piece limits the list by baptism state and living state; bind sets only
    // :ba, to BELUM, so just members not yet baptised are offered.
    c.filter = {"where nama_gabung like :ng", "and baptis=:ba and sts_hidup=:sh"};
    c.bind = [](TQuery &q) { q.param("ba").setText("BELUM"); };
    c.fill = {{"nij", Edit1}, {"nama_gabung", Edit2}, {"tmpt_lahir", Edit3}, {"tgl_lahir", DateTimePicker4},
              {"sekpel", Edit13}};
    // When the picker returns no row, the child's fields are emptied and the number field shows
    // "Internal" instead of a member number.
    c.noRow = [this] {
        Edit1->setText("Internal");
        for (QLineEdit *e : {Edit2, Edit3, Edit5, Edit13}) e->clear();
        Fields::resetDate(DateTimePicker4);
        return true;
    };
    FCariNIJ->registerContext(kChild, c);

    // The father's context also copies the member's address into Edit15; the mother's copies no
    // extra column.
    registerParent(kFather, parentSelect, father(), {{"alamat", Edit15}}, {Edit15});
    registerParent(kMother, parentSelect, mother(), {}, {Edit21});
}

// The first call covers the number fields, typed fields, dates and pick buttons together; its
// third argument is !internal, so the typed fields become editable only for an external child, and
// word carries the chosen status.
void TFDaftarBaptis::applyStatus(bool internal) {
    const QString word = internal ? "Internal" : "Eksternal";
    // Filled only through the member picker while internal.
    applySide({{Edit1, Edit10, Edit16},
               {Edit7, Edit8, Edit9, Edit2, Edit3, Edit4, Edit11, Edit12, Edit14, Edit15, Edit13, Edit17, Edit18,
                Edit20},
               {DateTimePicker4, DateTimePicker5, DateTimePicker6},
               {SpeedButton1, SpeedButton2, SpeedButton3}},
              word, !internal, internal);
    // The two certificate numbers stay editable either way.
    applySide({{}, {Edit5, Edit21}, {}, {}}, word, true, internal);
}

Registrations::Effect TFDaftarBaptis::after() const {
    // Only a baptism done marks the child; a pending or cancelled one does
    // not. The number field holds a word for an external child or none
    // chosen: then no member row matches.
    if (!RadioButton3->isChecked()) return {};
    // The member is found by the text of Edit1 and stamped with the date from DateTimePicker2.
    return Registrations::markBaptised(Edit1->text(), DateTimePicker2->date());
}
