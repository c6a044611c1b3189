#include "registrations/katekisasi.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/dm.h"
#include "core/query.h"
#include "register/carinij.h"
#include "report/barcodelabel.h"
#include "report/listreport.h"
#include "ui/controls.h"
#include "ui/fields.h"

const QString TFKatekisasi::kCatechumen = QStringLiteral("FKatekisasi.SpeedButton1");
const QString TFKatekisasi::kFather = QStringLiteral("FKatekisasi.SpeedButton2");
const QString TFKatekisasi::kMother = QStringLiteral("FKatekisasi.SpeedButton3");
const char *const TFKatekisasi::kSampleCode = "12345678900";

namespace {
QHBoxLayout *pair(QWidget *a, QWidget *b) {
    auto *l = new QHBoxLayout;
    l->addWidget(a, 1);
    l->addWidget(b);
    return l;
}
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

    QLineEdit **edits[] = {&Edit1,  &Edit2,  &Edit3,  &Edit4,  &Edit5,  &Edit6,  &Edit7,  &Edit8,  &Edit9,  &Edit10,
                           &Edit11, &Edit12, &Edit13, &Edit14, &Edit15, &Edit16, &Edit17, &Edit18, &Edit19, &Edit20,
                           &Edit21, &Edit22, &Edit23, &Edit24, &Edit25, &Edit26, &Edit27, &Edit28};
    static const char *const editNames[] = {
        "Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit5",  "Edit6",  "Edit7",  "Edit8",  "Edit9",  "Edit10",
        "Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17", "Edit18", "Edit19", "Edit20",
        "Edit21", "Edit22", "Edit23", "Edit24", "Edit25", "Edit26", "Edit27", "Edit28"};
    for (int i = 0; i < 28; ++i) *edits[i] = edit(editNames[i]);
    DateTimePicker1 = date("DateTimePicker1");
    DateTimePicker2 = date("DateTimePicker2");
    DateTimePicker4 = date("DateTimePicker4");
    DateTimePicker5 = date("DateTimePicker5");
    DateTimePicker6 = date("DateTimePicker6");
    DateTimePicker7 = date("DateTimePicker7");
    DateTimePicker3 = time("DateTimePicker3");
    ComboBox2 = combo("ComboBox2", serviceTimes());
    RadioButton1 = radio("RadioButton1", "Internal");
    RadioButton2 = radio("RadioButton2", "Eksternal");
    SpeedButton1 = pickButton("SpeedButton1");
    SpeedButton2 = pickButton("SpeedButton2");
    SpeedButton3 = pickButton("SpeedButton3");
    const QStringList docs = {"Copy Kartu Warga Jemaat (Print dari Gereja)",
                              "Copy Akte Kelahiran",
                              "Copy Tanda Pengenal",
                              "2 Lembar Pas Photo",
                              "Copy Surat Baptis",
                              "Surat Pernyataan (Bagi yang Non-Kristen)",
                              "Biaya Administrasi"};
    static const char *const boxNames[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",
                                           "CheckBox5", "CheckBox6", "CheckBox7"};
    for (int i = 0; i < docs.size(); ++i) documents << check(boxNames[i], docs[i]);
    Label1 = Controls::named(new TBarcodeLabel(this), "Label1");
    Label2 = Controls::named(new QLabel(this), "Label2");
    Label2->setAlignment(Qt::AlignCenter);
    numberField = Edit6;
    Edit6->setReadOnly(true);

    using M = TFieldMap;
    map_ = TFieldMap({{Edit1, "nij", "nij"},
                      {Edit2, "nama_sidi", "ns", M::Upper},
                      {Edit3, "tmpt_lahir_sidi", "tls", M::Upper},
                      {DateTimePicker4, "tgl_lahir_sidi", "tglls", M::Date},
                      {Edit5, "tmpt_baptis", "tb", M::Upper},
                      {DateTimePicker7, "tgl_baptis", "tglb", M::Date},
                      {Edit22, "alamat_sidi", "as"},
                      {Edit19, "no_tlp_sidi", "nts"},
                      {Edit13, "sekpel_sidi", "ss"},
                      {Edit7, "no_surat_gereja_luar", "nsgl"},
                      {Edit8, "asal_gereja_agama_sidi", "agas"},
                      {Edit10, "nij_ayah", "nija"},
                      {Edit11, "nama_ayah", "na", M::Upper},
                      {Edit12, "tmpt_lahir_ayah", "tla", M::Upper},
                      {DateTimePicker5, "tgl_lahir_ayah", "tglla", M::Date},
                      {Edit14, "pekerjaan_ayah", "pa"},
                      {Edit15, "alamat_ayah", "aa"},
                      {Edit23, "sekpel_ayah", "sa"},
                      {Edit4, "no_tlp_ayah", "nta"},
                      {Edit25, "asal_gereja_agama_ayah", "agaa"},
                      {Edit16, "nij_ibu", "niji"},
                      {Edit17, "nama_ibu", "ni", M::Upper},
                      {Edit18, "tmpt_lahir_ibu", "tli", M::Upper},
                      {DateTimePicker6, "tgl_lahir_ibu", "tglli", M::Date},
                      {Edit20, "pekerjaan_ibu", "pi"},
                      {Edit27, "sekpel_ibu", "si"},
                      {Edit21, "alamat_ibu", "ai"},
                      {Edit26, "no_tlp_ibu", "nti"},
                      {Edit28, "asal_gereja_agama_ibu", "agai"},
                      {DateTimePicker1, "tgl_pengembalaan", "tglp", M::Date},
                      {DateTimePicker2, "tgl_pelaksanaan", "tglpe", M::Date},
                      {ComboBox2, "jam_pelaksanaan", "jampe", M::List, serviceTimes()},
                      {Edit24, "dilayani_oleh", "do", M::Upper},
                      {Edit9, "pekerjaan_sidi", "ps"}});

    auto *reg = new QGroupBox(" Registrasi Katekisan ", this);
    auto *status = new QHBoxLayout;
    status->addWidget(RadioButton1);
    status->addWidget(RadioButton2);
    status->addStretch(1);
    auto *rl = Controls::form({{"No.Registrasi", Edit6}, {"Status Gereja", nullptr, status}});
    rl->addRow(Label1);
    rl->addRow(Label2);
    Label1->setMinimumHeight(40);
    reg->setLayout(rl);
    auto *who = new QGroupBox(" Anak yang akan Katekisasi/Sidi ", this);
    who->setLayout(Controls::form({{"Nomor Induk Jemaat (NIJ)", nullptr, pair(Edit1, SpeedButton1)},
                                   {"Nama Katekisan", Edit2},
                                   {"Tempat/Tgl.Lahir", nullptr, pair(Edit3, DateTimePicker4)},
                                   {"Tempat/Tgl.Baptis", nullptr, pair(Edit5, DateTimePicker7)},
                                   {"Sektor Pelayanan", Edit13},
                                   {"No.Telp/HP", Edit19},
                                   {"Alamat", Edit22},
                                   {"Pekerjaan", Edit9},
                                   {"No.Surat Gereja Eksternal", Edit7},
                                   {"Asal Gereja/Agama", Edit8}}));
    auto *parents = new QGroupBox(" Keterangan Orang Tua/Wali ", this);
    auto *pl = new QHBoxLayout(parents);
    pl->addLayout(Controls::form({{"NIJ Ayah", nullptr, pair(Edit10, SpeedButton2)},
                                  {"Nama Ayah", Edit11},
                                  {"Tempat Lahir", Edit12},
                                  {"Tgl.Lahir", DateTimePicker5},
                                  {"Pekerjaan", Edit14},
                                  {"Alamat", Edit15},
                                  {"No. Telpon/HP", Edit4},
                                  {"SekPel", Edit23},
                                  {"Asal Gereja/Agama", Edit25}}));
    pl->addLayout(Controls::form({{"NIJ Ibu", nullptr, pair(Edit16, SpeedButton3)},
                                  {"Nama Ibu", Edit17},
                                  {"Tempat Lahir", Edit18},
                                  {"Tgl.Lahir", DateTimePicker6},
                                  {"Pekerjaan", Edit20},
                                  {"Alamat", Edit21},
                                  {"No.Telpon/HP", Edit26},
                                  {"SekPel", Edit27},
                                  {"Asal Gereja/Agama", Edit28}}));
    auto *service = new QGroupBox(" Pengembalaan & Pelaksanaan ", this);
    service->setLayout(Controls::form({{"Tgl.Pengembalaan", nullptr, pair(DateTimePicker1, DateTimePicker3)},
                                       {"Tgl.Pelaksanaan", nullptr, pair(DateTimePicker2, ComboBox2)},
                                       {"Dilayani Oleh Pdt.", Edit24},
                                       {nullptr, validationGroup()}}));
    auto *docsBox = new QGroupBox(" Checklist Kelengkapan Dokumen ", this);
    auto *dl = new QVBoxLayout(docsBox);
    for (QCheckBox *b : documents) dl->addWidget(b);

    auto *grid = new QGridLayout;
    grid->addWidget(reg, 0, 0);
    grid->addWidget(who, 1, 0, 2, 1);
    grid->addWidget(parents, 0, 1, 2, 2);
    grid->addWidget(service, 2, 1);
    grid->addWidget(docsBox, 2, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(commandRow());

    on(RadioButton1, &QRadioButton::clicked, [this] { RadioButton1Click(); });
    on(RadioButton2, &QRadioButton::clicked, [this] { RadioButton2Click(); });
    on(SpeedButton1, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    on(SpeedButton2, &QToolButton::clicked, [this] { SpeedButton2Click(); });
    on(SpeedButton3, &QToolButton::clicked, [this] { SpeedButton3Click(); });
    registerContexts();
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
    c.chosen = [this](const TQuery &) {
        Edit7->setText("Internal");
        Edit8->setText(kChurch);
    };
    c.noRow = [this] {
        Edit1->setText("Internal");
        for (QLineEdit *e : {Edit2, Edit3, Edit5, Edit13, Edit19, Edit22, Edit9, Edit7, Edit8}) e->clear();
        Fields::resetDate(DateTimePicker4);
        Fields::resetDate(DateTimePicker7);
        return true;
    };
    FCariNIJ->registerContext(kCatechumen, c);

    const QString parentSelect = "select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,pekerjaan,alamat,no_hp from detail_kk";
    struct P {
        QString key;
        QLineEdit *nij, *name, *place;
        QDateEdit *born;
        QLineEdit *job, *address, *phone, *sector, *origin;
    };
    for (const P &p : {P{kFather, Edit10, Edit11, Edit12, DateTimePicker5, Edit14, Edit15, Edit4, Edit23, Edit25},
                       P{kMother, Edit16, Edit17, Edit18, DateTimePicker6, Edit20, Edit21, Edit26, Edit27, Edit28}}) {
        TFCariNIJ::Context f;
        f.select = parentSelect;
        f.fill = {{"nij", p.nij},         {"nama_gabung", p.name}, {"tmpt_lahir", p.place},
                  {"tgl_lahir", p.born},  {"pekerjaan", p.job},    {"alamat", p.address},
                  {"no_hp", p.phone},     {"sekpel", p.sector}};
        f.chosen = [origin = p.origin](const TQuery &) { origin->setText(kChurch); };
        f.noRow = [p] {
            p.nij->setText("Internal");
            for (QLineEdit *e : {p.name, p.place, p.job, p.address, p.phone, p.sector, p.origin}) e->clear();
            Fields::resetDate(p.born);
            return true;
        };
        FCariNIJ->registerContext(p.key, f);
    }
}

void TFKatekisasi::applyStatus(bool internal) {
    // Every field of the three groups comes from the member picker while internal.
    applySide({{Edit1, Edit10, Edit16},
               {Edit2, Edit3, Edit5, Edit13, Edit19, Edit22, Edit9, Edit7, Edit8, Edit11, Edit12, Edit14, Edit15,
                Edit4, Edit23, Edit25, Edit17, Edit18, Edit20, Edit21, Edit26, Edit27, Edit28},
               {DateTimePicker4, DateTimePicker7, DateTimePicker5, DateTimePicker6},
               {SpeedButton1, SpeedButton2, SpeedButton3}},
              internal ? "Internal" : "Eksternal", !internal, internal);
}

void TFKatekisasi::showCode(const QString &digits) {
    Label1->setText("*" + digits + "*");
    Label2->setText(digits);
}

void TFKatekisasi::RadioButton1Click() {
    RadioButton1->setChecked(true);
    applyStatus(true);
    showCode(kSampleCode);
}

void TFKatekisasi::RadioButton2Click() {
    RadioButton2->setChecked(true);
    applyStatus(false);
    showCode(kSampleCode);
}

void TFKatekisasi::SpeedButton1Click() {
    FCariNIJ->open(kCatechumen);
}
void TFKatekisasi::SpeedButton2Click() {
    FCariNIJ->open(kFather);
}
void TFKatekisasi::SpeedButton3Click() {
    FCariNIJ->open(kMother);
}

void TFKatekisasi::resetForm() {
    resetCommon();
    map_.reset();
    RadioButton1Click();
    DateTimePicker3->setTime(Clock::now().time());
    for (QCheckBox *b : documents) b->setChecked(false);
}

namespace {
const char *const kFlagColumns[] = {"cp_kartu_warga_jemaat", "cp_akte_lahir", "cp_td_pengenal", "2_lbr_pas_foto",
                                    "cp_srt_bpts",           "srt_pernyataan", "biaya_admin"};
const char *const kFlagParams[] = {"ckwj", "cal", "ctp", "2lpf", "csb", "sp", "ba"};
}  // namespace

void TFKatekisasi::fill(const TQuery &row) {
    if (row.field("internal_eksternal").asString() == QLatin1String("Eksternal"))
        RadioButton2Click();
    else
        RadioButton1Click();
    map_.load(row);
    DateTimePicker3->setTime(row.field("jam_pengembalaan").asTime());
    for (int i = 0; i < documents.size(); ++i) setFlag(documents[i], row.field(kFlagColumns[i]));
}

QVariantMap TFKatekisasi::values() const {
    QVariantMap v = map_.values();
    v.insert("ie", RadioButton2->isChecked() ? "Eksternal" : "Internal");
    v.insert("jamp", DateTimePicker3->time());
    for (int i = 0; i < documents.size(); ++i) v.insert(kFlagParams[i], flag(documents[i]));
    return v;
}

Registrations::Effect TFKatekisasi::before() const {
    // Only a confirmation done for a member of this congregation.
    if (!RadioButton3->isChecked() || !RadioButton1->isChecked()) return {};
    return Registrations::markConfirmed(Edit1->text());
}

void TFKatekisasi::saved(const Registrations::Saved &s) {
    // The sequence and the day, without "/" and the suffix.
    if (s.inserted) showCode(s.number.section('/', 0, 1).remove('/'));
}

const Report::ListReport &catechismReport() {
    static const Report::ListReport r = [] {
        Report::ListReport r;
        r.screen = "FRepKatekisasi";
        r.caption = "Laporan Katekisasi/SIDI";
        r.title = "LAPORAN KATEKISASI-SIDI";
        r.statement = &TDM::QReport;
        // Only pending registrations.
        r.select = {"select no_reg,internal_eksternal,kelas,nij,nama_sidi,sekpel_sidi from daftar_katekisasi_sidi",
                    "where validasi is null"};
        r.filters = {ReportFilter::checkList("Internal/Eksternal", {"Internal", "Eksternal"},
                                             {"and internal_eksternal=:ie"}, bindText({"ie"}), "%1"),
                     ReportFilter::checkList("Kelas", {"Reguler", "Khusus"}, {"and kelas=:ke"}, bindText({"ke"}),
                                             "%1")};
        r.sentence = [](const FilterChoice &c) {
            const QString ie = c.has("Internal/Eksternal") ? c.item("Internal/Eksternal") : "Internal & Eksternal";
            const QString ke = c.has("Kelas") ? c.item("Kelas") : "Reguler & Khusus";
            return "Validasi : None      Internal/Eksternal : " + ie + "      Kelas : " + ke;
        };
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
