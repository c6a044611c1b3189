/*
 * Builds the catechism/confirmation registration screen on top of TRegistrationForm. The
 * constructor creates the edits, dates, time, combo, pick buttons and document checkboxes through
 * base helpers, maps them to columns and query parameters in one TFieldMap, lays them out in
 * groups and registers the member-picker contexts. Its overrides plug into the base save cycle:
 * before asks to mark the member as confirmed when a done service is saved for an internal
 * registration, saved shows a new number as a barcode, and applyStatus switches the fields between
 * picked and typed entry. catechismReport defines the list report of pending registrations.
 */
#include "registrations/katekisasi.h"

#include <QFormLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dm.h"
#include "core/query.h"
#include "register/carinij.h"
#include "report/barcodelabel.h"
#include "report/listreport.h"
#include "ui/controls.h"
#include "ui/fields.h"

// Keys under which picker contexts are registered here and opened by the pick buttons; memberPicks
// and registerContexts must use the same strings.
const QString TFKatekisasi::kCatechumen = QStringLiteral("FKatekisasi.SpeedButton1");
const QString TFKatekisasi::kFather = QStringLiteral("FKatekisasi.SpeedButton2");
const QString TFKatekisasi::kMother = QStringLiteral("FKatekisasi.SpeedButton3");
const char *const TFKatekisasi::kSampleCode = "12345678900";

namespace {
// Written into an origin field whenever a member is picked from the list, and only then.
const char *const kChurch = "Kristen Protestan";
}  // namespace

TFKatekisasi::TFKatekisasi(TDM *dm, TFCariNIJ *picker, QWidget *parent)
    : TRegistrationForm(dm, Registrations::catechism(),
                        {"Data Pendaftaran Katekisasi-Sidi berhasil di-input",
                         "Data Pendaftaran Katekisasi-Sidi berhasil di-ubah",
                         "Maaf...Katekisasi/Sidi untuk record ini telah dibatalkan atau sudah dilaksanakan,"
                         "tidak dapat dirubah"},
                        picker, parent) {
    setObjectName("FKatekisasi");
    setWindowTitle("Pendaftaran >> Katekisasi/Sidi");
    resize(1150, 700);

    // The pointers and the names must stay in the same order and both hold 28 entries, because the
    // loop pairs them by index.
    QLineEdit **edits[] = {&Edit1,  &Edit2,  &Edit3,  &Edit4,  &Edit5,  &Edit6,  &Edit7,  &Edit8,  &Edit9,  &Edit10,
                           &Edit11, &Edit12, &Edit13, &Edit14, &Edit15, &Edit16, &Edit17, &Edit18, &Edit19, &Edit20,
                           &Edit21, &Edit22, &Edit23, &Edit24, &Edit25, &Edit26, &Edit27, &Edit28};
    static const char *const editNames[] = {
        "Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit5",  "Edit6",  "Edit7",  "Edit8",  "Edit9",  "Edit10",
        "Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17", "Edit18", "Edit19", "Edit20",
        "Edit21", "Edit22", "Edit23", "Edit24", "Edit25", "Edit26", "Edit27", "Edit28"};
    for (int i = 0; i < 28; ++i) *edits[i] = edit(editNames[i]);
    // Edit6 becomes the read-only registration number that the base class sets to "[Auto]" on
    // reset and to the saved number after saving.
    numberIn(Edit6);
    // Fills the references in order with DateTimePicker1, 2, 4, 5 and 6; the baptism date,
    // DateTimePicker7, is created separately below.
    sacramentDates(DateTimePicker1, DateTimePicker2, DateTimePicker4, DateTimePicker5, DateTimePicker6);
    DateTimePicker7 = date("DateTimePicker7");
    // DateTimePicker3 is saved as jam_pengembalaan through parameter "jamp", outside the field
    // map; the returned layout holds the Internal/Eksternal radio buttons.
    QLayout *status = serviceChoices(DateTimePicker3, ComboBox2);
    // Buttons are named SpeedButton1 to 3 in list order, so this order must match the member
    // variables and contexts.
    memberPicks({{&SpeedButton1, kCatechumen}, {&SpeedButton2, kFather}, {&SpeedButton3, kMother}});
    // Each document becomes CheckBox1 to CheckBox7 and is saved as "Y" or "N" under its column
    // through the given parameter.
    addDocuments({{"Copy Kartu Warga Jemaat (Print dari Gereja)", "cp_kartu_warga_jemaat", "ckwj"},
                  {"Copy Akte Kelahiran", "cp_akte_lahir", "cal"},
                  {"Copy Tanda Pengenal", "cp_td_pengenal", "ctp"},
                  {"2 Lembar Pas Photo", "2_lbr_pas_foto", "2lpf"},
                  {"Copy Surat Baptis", "cp_srt_bpts", "csb"},
                  {"Surat Pernyataan (Bagi yang Non-Kristen)", "srt_pernyataan", "sp"},
                  {"Biaya Administrasi", "biaya_admin", "ba"}});
    Label1 = Controls::named(new TBarcodeLabel(this), "Label1");
    Label2 = Controls::named(new QLabel(this), "Label2");
    Label2->setAlignment(Qt::AlignCenter);

    using M = TFieldMap;
    using Entries = QList<M::Entry>;
    // The map drives reset, loading and saving. personFields with "sidi" yields nama_sidi/ns,
    // tmpt_lahir_sidi/tls and tgl_lahir_sidi/tglls; parentFields with "ayah" yields nij_ayah/nija,
    // nama_ayah/na, tmpt_lahir_ayah/tla, tgl_lahir_ayah/tglla and pekerjaan_ayah/pa.
    fields_ = TFieldMap(
        personFields(Edit1, "nij", Edit2, Edit3, DateTimePicker4, "sidi") +
        Entries{{Edit5, "tmpt_baptis", "tb", M::Upper}, {DateTimePicker7, "tgl_baptis", "tglb", M::Date},
                {Edit22, "alamat_sidi", "as"}, {Edit19, "no_tlp_sidi", "nts"}, {Edit13, "sekpel_sidi", "ss"},
                {Edit9, "pekerjaan_sidi", "ps"}} +
        Entries{{Edit7, "no_surat_gereja_luar", "nsgl"}, {Edit8, "asal_gereja_agama_sidi", "agas"}} +
        parentFields(father(), "ayah", "nija", "na") +
        Entries{{Edit15, "alamat_ayah", "aa"}, {Edit23, "sekpel_ayah", "sa"}, {Edit4, "no_tlp_ayah", "nta"},
                {Edit25, "asal_gereja_agama_ayah", "agaa"}} +
        parentFields(mother(), "ibu", "niji", "ni") +
        Entries{{Edit27, "sekpel_ibu", "si"}, {Edit21, "alamat_ibu", "ai"}, {Edit26, "no_tlp_ibu", "nti"},
                {Edit28, "asal_gereja_agama_ibu", "agai"}} +
        serviceFields(DateTimePicker1, DateTimePicker2, ComboBox2, Edit24));

    auto *reg = new QGroupBox(" Registrasi Katekisan ", this);
    auto *rl = Controls::form({{"No.Registrasi", Edit6}, {"Status Gereja", nullptr, status}});
    rl->addRow(Label1);
    rl->addRow(Label2);
    Label1->setMinimumHeight(40);
    reg->setLayout(rl);
    QWidget *who = personGroup(" Anak yang akan Katekisasi/Sidi ", "Nama Katekisan", Edit1, SpeedButton1, Edit2,
                               Edit3, DateTimePicker4,
                               {{"Tempat/Tgl.Baptis", nullptr, fieldPair(Edit5, DateTimePicker7)},
                                {"Sektor Pelayanan", Edit13},
                                {"No.Telp/HP", Edit19},
                                {"Alamat", Edit22},
                                {"Pekerjaan", Edit9},
                                {"No.Surat Gereja Eksternal", Edit7},
                                {"Asal Gereja/Agama", Edit8}});
    // Grid cells are row, column and optionally row and column spans: the catechumen spans rows 1
    // and 2 of column 0, and the parents span rows 0 and 1 across columns 1 and 2.
    layOut({{reg, 0, 0},
            {who, 1, 0, 2, 1},
            {parentsGroup(father(), mother()), 0, 1, 2, 2},
            {serviceGroup(DateTimePicker1, DateTimePicker3, DateTimePicker2, ComboBox2, Edit24), 2, 1},
            {documentsGroup(), 2, 2}});

    // Runs last because the contexts capture edits that must already exist.
    registerContexts();
}

// Built anew on each call over the same widgets, so copies given to the layout, the field map and
// the picker all refer to the same controls.
TRegistrationForm::Parent TFKatekisasi::father() const {
    return {"NIJ Ayah", "Nama Ayah", Edit10, SpeedButton2, Edit11, Edit12, DateTimePicker5, Edit14,
            {{"Alamat", Edit15}, {"No. Telpon/HP", Edit4}, {"SekPel", Edit23}, {"Asal Gereja/Agama", Edit25}}};
}

TRegistrationForm::Parent TFKatekisasi::mother() const {
    return {"NIJ Ibu", "Nama Ibu", Edit16, SpeedButton3, Edit17, Edit18, DateTimePicker6, Edit20,
            {{"Alamat", Edit21}, {"No.Telpon/HP", Edit26}, {"SekPel", Edit27}, {"Asal Gereja/Agama", Edit28}}};
}

void TFKatekisasi::registerContexts() {
    TFCariNIJ::Context c;
    c.select =
        "select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,alamat,tmpt_baptis,tgl_baptis,no_hp,pekerjaan from "
        "detail_kk";
    c.filter = {"where nama_gabung like :ng", "and sidi=:si and baptis=:ba", "and sts_hidup=:sh"};
    c.bind = [](TQuery &q) {
        q.param("si").setText("BELUM");
        q.param("ba").setText("SUDAH");
    };
    c.fill = {{"nij", Edit1},           {"nama_gabung", Edit2}, {"tmpt_lahir", Edit3},
              {"tgl_lahir", DateTimePicker4}, {"tmpt_baptis", Edit5}, {"tgl_baptis", DateTimePicker7},
              {"sekpel", Edit13},       {"no_hp", Edit19},      {"alamat", Edit22},
              {"pekerjaan", Edit9}};
    // A picked member is internal, so the external letter field shows "Internal" and the origin
    // shows the church.
    c.chosen = [this](const TQuery &) {
        Edit7->setText("Internal");
        Edit8->setText(kChurch);
    };
    // With no row chosen, the number shows "Internal" and every field the picker would fill is
    // emptied; returning true lets the picker go on.
    c.noRow = [this] {
        Edit1->setText("Internal");
        for (QLineEdit *e : {Edit2, Edit3, Edit5, Edit13, Edit19, Edit22, Edit9, Edit7, Edit8}) e->clear();
        Fields::resetDate(DateTimePicker4);
        Fields::resetDate(DateTimePicker7);
        return true;
    };
    FCariNIJ->registerContext(kCatechumen, c);

    const QString parentSelect = "select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,pekerjaan,alamat,no_hp from detail_kk";
    struct More {
        QString key;
        Parent parent;
        QLineEdit *address, *phone, *sector, *origin;
    };
    // Father and mother share one query and differ only in their widgets; each origin field is
    // emptied when no row is chosen and set to the church when one is picked.
    for (const More &m : {More{kFather, father(), Edit15, Edit4, Edit23, Edit25},
                          More{kMother, mother(), Edit21, Edit26, Edit27, Edit28}})
        registerParent(m.key, parentSelect, m.parent, {{"alamat", m.address}, {"no_hp", m.phone}, {"sekpel", m.sector}},
                       {m.address, m.phone, m.sector, m.origin},
                       [origin = m.origin](const TQuery &) { origin->setText(kChurch); });
}

void TFKatekisasi::applyStatus(bool internal) {
    // Every field of the three groups comes from the member picker while internal.
    applySide({{Edit1, Edit10, Edit16},
               {Edit2, Edit3, Edit5, Edit13, Edit19, Edit22, Edit9, Edit7, Edit8, Edit11, Edit12, Edit14, Edit15,
                Edit4, Edit23, Edit25, Edit17, Edit18, Edit20, Edit21, Edit26, Edit27, Edit28},
               {DateTimePicker4, DateTimePicker7, DateTimePicker5, DateTimePicker6},
               {SpeedButton1, SpeedButton2, SpeedButton3}},
              internal ? "Internal" : "Eksternal", !internal, internal);
    // A new status shows the sample code until saved() replaces it.
    showCode(kSampleCode);
}

void TFKatekisasi::showCode(const QString &digits) {
    Label1->setText("*" + digits + "*");
    Label2->setText(digits);
}

Registrations::Effect TFKatekisasi::before() const {
    // Only a confirmation done for a member of this congregation.
    if (!RadioButton3->isChecked() || !RadioButton1->isChecked()) return {};
    // The member is identified by the NIJ in Edit1.
    return Registrations::markConfirmed(Edit1->text());
}

void TFKatekisasi::saved(const Registrations::Saved &s) {
    // The sequence and the day, without "/" and the suffix.
    if (s.inserted) showCode(s.number.section('/', 0, 1).remove('/'));
}

const Report::ListReport &catechismReport() {
    // Built once, on the first call, by the immediately called lambda, then shared by reference.
    static const Report::ListReport r = [] {
        Report::ListReport r;
        r.screen = "FRepKatekisasi";
        r.caption = "Laporan Katekisasi/SIDI";
        r.title = "LAPORAN KATEKISASI-SIDI";
        r.statement = &TDM::QReport;
        // Only pending registrations.
        r.select = {"select no_reg,internal_eksternal,kelas,nij,nama_sidi,sekpel_sidi from daftar_katekisasi_sidi",
                    "where validasi is null"};
        // Each check list binds its chosen item to its parameter and appends its condition to the
        // query.
        r.filters = {ReportFilter::checkList("Internal/Eksternal", {"Internal", "Eksternal"},
                                             {"and internal_eksternal=:ie"}, bindText({"ie"}), "%1"),
                     ReportFilter::checkList("Kelas", {"Reguler", "Khusus"}, {"and kelas=:ke"}, bindText({"ke"}),
                                             "%1")};
        r.sentence = [](const FilterChoice &c) {
            // A filter left unchosen reads as both values, for example "Internal & Eksternal".
            const QString ie = c.has("Internal/Eksternal") ? c.item("Internal/Eksternal") : "Internal & Eksternal";
            const QString ke = c.has("Kelas") ? c.item("Kelas") : "Reguler & Khusus";
            return "Validasi : None      Internal/Eksternal : " + ie + "      Kelas : " + ke;
        };
        // Widths 10, 50, 22 and 20; the name column gets no width.
        r.columns = {{"No.", Report::detailCount(), 10},
                     {"No.Reg -SekPel",
                      [](const Report::Ctx &c) { return c.text("no_reg") + "-" + c.text("sekpel_sidi"); }, 50},
                     {"Int/Eks", "internal_eksternal", 22},
                     {"Kelas", "kelas", 20},
                     {"Nama Katekisan/SIDI",
                      [](const Report::Ctx &c) { return c.text("nij") + " " + c.text("nama_sidi"); }}};
        r.countCaption = "Jumlah Katekisan/SIDI :";
        r.pageNo = Report::PageNo::None;
        return r;
    }();
    return r;
}
