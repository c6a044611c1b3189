#include "registrations/daftarbaptis.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/dm.h"
#include "core/query.h"
#include "register/carinij.h"
#include "ui/controls.h"
#include "ui/fields.h"

const QString TFDaftarBaptis::kChild = QStringLiteral("FDaftarBaptis.SpeedButton1");
const QString TFDaftarBaptis::kFather = QStringLiteral("FDaftarBaptis.SpeedButton2");
const QString TFDaftarBaptis::kMother = QStringLiteral("FDaftarBaptis.SpeedButton3");

namespace {
QHBoxLayout *pair(QWidget *a, QWidget *b) {
    auto *l = new QHBoxLayout;
    l->addWidget(a, 1);
    l->addWidget(b);
    return l;
}
}  // namespace

TFDaftarBaptis::TFDaftarBaptis(TDM *dm, TFCariNIJ *picker, QWidget *parent)
    : TRegistrationForm(dm, Registrations::baptism(),
                        {"Data Pendaftaran Baptis berhasil di-input", "Data Pendaftaran Baptis berhasil di-ubah",
                         "Maaf...Sakramen Baptisan untuk record ini telah dibatalkan atau sudah dilaksanakan,"
                         "tidak dapat dirubah"},
                        picker, parent) {
    setObjectName("FDaftarBaptis");
    setWindowTitle("Pendaftaran >> Baptisan >> Pendaftaran Baptis");
    resize(1100, 680);

    for (auto [p, n] : {std::pair{&Edit1, "Edit1"}, {&Edit2, "Edit2"}, {&Edit3, "Edit3"}, {&Edit4, "Edit4"},
                        {&Edit5, "Edit5"}, {&Edit6, "Edit6"}, {&Edit7, "Edit7"}, {&Edit8, "Edit8"},
                        {&Edit9, "Edit9"}, {&Edit10, "Edit10"}, {&Edit11, "Edit11"}, {&Edit12, "Edit12"},
                        {&Edit13, "Edit13"}, {&Edit14, "Edit14"}, {&Edit15, "Edit15"}, {&Edit16, "Edit16"},
                        {&Edit17, "Edit17"}, {&Edit18, "Edit18"}, {&Edit20, "Edit20"}, {&Edit21, "Edit21"},
                        {&Edit24, "Edit24"}})
        *p = edit(n);
    DateTimePicker1 = date("DateTimePicker1");
    DateTimePicker2 = date("DateTimePicker2");
    DateTimePicker4 = date("DateTimePicker4");
    DateTimePicker5 = date("DateTimePicker5");
    DateTimePicker6 = date("DateTimePicker6");
    DateTimePicker3 = time("DateTimePicker3");
    ComboBox2 = combo("ComboBox2", serviceTimes());
    RadioButton1 = radio("RadioButton1", "Internal");
    RadioButton2 = radio("RadioButton2", "Eksternal");
    SpeedButton1 = pickButton("SpeedButton1");
    SpeedButton2 = pickButton("SpeedButton2");
    SpeedButton3 = pickButton("SpeedButton3");
    const QStringList docs = {"Copy Kartu Warga Jemaat (Print dari Gereja)", "Copy Akte Kelahiran",
                              "Copy Surat Nikah Gereja", "Copy Akte Nikah Catatan Sipil", "Biaya Administrasi"};
    static const char *const boxNames[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"};
    for (int i = 0; i < docs.size(); ++i) documents << check(boxNames[i], docs[i]);
    numberField = Edit6;
    Edit6->setReadOnly(true);

    using M = TFieldMap;
    map_ = TFieldMap({{Edit1, "nij", "ni"},
                      {Edit2, "nama_baptis", "nb", M::Upper},
                      {Edit3, "tmpt_lahir_baptis", "tlb", M::Upper},
                      {DateTimePicker4, "tgl_lahir_baptis", "tgllb", M::Date},
                      {Edit5, "no_akte_kelahiran", "nak"},
                      {Edit10, "nij_ayah", "na"},
                      {Edit11, "nama_ayah", "nay", M::Upper},
                      {Edit12, "tmpt_lahir_ayah", "tla", M::Upper},
                      {DateTimePicker5, "tgl_lahir_ayah", "tglla", M::Date},
                      {Edit14, "pekerjaan_ayah", "pa"},
                      {Edit15, "alamat", "al"},
                      {Edit16, "nij_ibu", "niji"},
                      {Edit17, "nama_ibu", "nib", M::Upper},
                      {Edit18, "tmpt_lahir_ibu", "tli", M::Upper},
                      {DateTimePicker6, "tgl_lahir_ibu", "tglli", M::Date},
                      {Edit20, "pekerjaan_ibu", "pi"},
                      {Edit21, "no_akte_nikah", "nan"},
                      {DateTimePicker1, "tgl_pengembalaan", "tglp", M::Date},
                      {DateTimePicker2, "tgl_pelaksanaan", "tglpe", M::Date},
                      {ComboBox2, "jam_pelaksanaan", "jampe", M::List, serviceTimes()},
                      {Edit24, "dilayani_oleh", "do", M::Upper},
                      {Edit7, "no_surat_gereja_luar", "nsgl"},
                      {Edit8, "nama_gereja", "ng", M::Upper},
                      {Edit9, "nama_kmj", "nk", M::Upper},
                      {Edit4, "no_tlp", "ntp"},
                      {Edit13, "sekpel", "se"}});

    // Layout.
    using Controls::Row;
    auto *reg = new QGroupBox(" Registrasi ", this);
    auto *status = new QHBoxLayout;
    status->addWidget(RadioButton1);
    status->addWidget(RadioButton2);
    status->addStretch(1);
    reg->setLayout(Controls::form({{"No.Registrasi", Edit6},
                                   {"Status Gereja", nullptr, status},
                                   {"No.Surat Gereja Eksternal", Edit7},
                                   {"Nama Gereja Eksternal", Edit8},
                                   {"Nama Pendeta/Gembala", Edit9}}));
    auto *child = new QGroupBox(" Anak yang akan dibaptis ", this);
    child->setLayout(Controls::form({{"Nomor Induk Jemaat (NIJ)", nullptr, pair(Edit1, SpeedButton1)},
                                     {"Nama Jemaat", Edit2},
                                     {"Tempat/Tgl.Lahir", nullptr, pair(Edit3, DateTimePicker4)},
                                     {"No.Akte Kelahiran", Edit5},
                                     {"Sektor Pelayanan", Edit13}}));
    auto *parents = new QGroupBox(" Keterangan Orang Tua/Wali ", this);
    auto *pl = new QHBoxLayout(parents);
    pl->addLayout(Controls::form({{"Nomor Induk Jemaat (NIJ) Ayah", nullptr, pair(Edit10, SpeedButton2)},
                                  {"Nama Ayah", Edit11},
                                  {"Tempat Lahir", Edit12},
                                  {"Tgl.Lahir", DateTimePicker5},
                                  {"Pekerjaan", Edit14},
                                  {"Alamat", Edit15},
                                  {"No. Telpon/HP", Edit4}}));
    pl->addLayout(Controls::form({{"Nomor Induk Jemaat (NIJ) Ibu", nullptr, pair(Edit16, SpeedButton3)},
                                  {"Nama Ibu", Edit17},
                                  {"Tempat Lahir", Edit18},
                                  {"Tgl.Lahir", DateTimePicker6},
                                  {"Pekerjaan", Edit20},
                                  {"Nomor Akte Nikah", Edit21}}));
    auto *service = new QGroupBox(" Pengembalaan && Pelaksanaan ", this);
    service->setTitle(" Pengembalaan & Pelaksanaan ");
    service->setLayout(Controls::form({{"Tgl.Pengembalaan", nullptr, pair(DateTimePicker1, DateTimePicker3)},
                                       {"Tgl.Pelaksanaan", nullptr, pair(DateTimePicker2, ComboBox2)},
                                       {"Dilayani Oleh Pdt.", Edit24},
                                       {nullptr, validationGroup()}}));
    auto *docsBox = new QGroupBox(" Checklist Kelengkapan Dokumen ", this);
    auto *dl = new QVBoxLayout(docsBox);
    for (QCheckBox *b : documents) dl->addWidget(b);

    auto *grid = new QGridLayout;
    grid->addWidget(reg, 0, 0);
    grid->addWidget(child, 1, 0);
    grid->addWidget(parents, 0, 1, 2, 1);
    grid->addWidget(service, 2, 0);
    grid->addWidget(docsBox, 2, 1);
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

void TFDaftarBaptis::registerContexts() {
    // A parent: any living member.
    const QString parentSelect =
        "select nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,pekerjaan,alamat from "
        "detail_kk";
    TFCariNIJ::Context c;
    c.select = "select nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,baptis from detail_kk";
    c.filter = {"where nama_gabung like :ng", "and baptis=:ba and sts_hidup=:sh"};
    c.bind = [](TQuery &q) { q.param("ba").setText("BELUM"); };
    c.fill = {{"nij", Edit1}, {"nama_gabung", Edit2}, {"tmpt_lahir", Edit3}, {"tgl_lahir", DateTimePicker4},
              {"sekpel", Edit13}};
    c.noRow = [this] {
        Edit1->setText("Internal");
        for (QLineEdit *e : {Edit2, Edit3, Edit5, Edit13}) e->clear();
        Fields::resetDate(DateTimePicker4);
        return true;
    };
    FCariNIJ->registerContext(kChild, c);

    TFCariNIJ::Context f;
    f.select = parentSelect;
    f.fill = {{"nij", Edit10}, {"nama_gabung", Edit11}, {"tmpt_lahir", Edit12}, {"tgl_lahir", DateTimePicker5},
              {"pekerjaan", Edit14}, {"alamat", Edit15}};
    f.noRow = [this] {
        Edit10->setText("Internal");
        for (QLineEdit *e : {Edit11, Edit12, Edit14, Edit15}) e->clear();
        Fields::resetDate(DateTimePicker5);
        return true;
    };
    FCariNIJ->registerContext(kFather, f);

    TFCariNIJ::Context m;
    m.select = parentSelect;
    m.fill = {{"nij", Edit16}, {"nama_gabung", Edit17}, {"tmpt_lahir", Edit18}, {"tgl_lahir", DateTimePicker6},
              {"pekerjaan", Edit20}};
    m.noRow = [this] {
        Edit16->setText("Internal");
        for (QLineEdit *e : {Edit17, Edit18, Edit20, Edit21}) e->clear();
        Fields::resetDate(DateTimePicker6);
        return true;
    };
    FCariNIJ->registerContext(kMother, m);
}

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

void TFDaftarBaptis::RadioButton1Click() {
    RadioButton1->setChecked(true);
    applyStatus(true);
}

void TFDaftarBaptis::RadioButton2Click() {
    RadioButton2->setChecked(true);
    applyStatus(false);
}

void TFDaftarBaptis::SpeedButton1Click() {
    FCariNIJ->open(kChild);
}
void TFDaftarBaptis::SpeedButton2Click() {
    FCariNIJ->open(kFather);
}
void TFDaftarBaptis::SpeedButton3Click() {
    FCariNIJ->open(kMother);
}

void TFDaftarBaptis::resetForm() {
    resetCommon();
    map_.reset();
    RadioButton1Click();
    DateTimePicker3->setTime(Clock::now().time());
    for (QCheckBox *b : documents) b->setChecked(false);
}

void TFDaftarBaptis::fill(const TQuery &row) {
    if (row.field("internal_eksternal").asString() == QLatin1String("Eksternal"))
        RadioButton2Click();
    else
        RadioButton1Click();
    map_.load(row);
    DateTimePicker3->setTime(row.field("jam_pengembalaan").asTime());
    static const char *const cols[] = {"cp_kartu_warga_jemaat", "cp_akte_lahir", "cp_srt_nkh_grj",
                                       "cp_akt_nkh_capil", "biaya_admin"};
    for (int i = 0; i < documents.size(); ++i) setFlag(documents[i], row.field(cols[i]));
}

QVariantMap TFDaftarBaptis::values() const {
    QVariantMap v = map_.values();
    v.insert("ie", RadioButton2->isChecked() ? "Eksternal" : "Internal");
    v.insert("jamp", DateTimePicker3->time());
    static const char *const params[] = {"ckwj", "cal", "csng", "canc", "ba"};
    for (int i = 0; i < documents.size(); ++i) v.insert(params[i], flag(documents[i]));
    return v;
}

Registrations::Effect TFDaftarBaptis::after() const {
    // Only a baptism done marks the child; a pending or cancelled one does
    // not. The number field holds a word for an external child or none
    // chosen: then no member row matches.
    if (!RadioButton3->isChecked()) return {};
    return Registrations::markBaptised(Edit1->text(), DateTimePicker2->date());
}
