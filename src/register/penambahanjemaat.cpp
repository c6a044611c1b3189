#include "register/penambahanjemaat.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/numbering.h"
#include "core/query.h"
#include "core/transaction.h"
#include "register/printouts.h"
#include "register/rules.h"
#include "report/preview.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/msg.h"

using namespace Register;

namespace {

const char *const kHeadStatus = "Kepala Keluarga";

// Binds every parameter the statement names from `values`.
void bindAll(TQuery &q, const QVariantMap &values) {
    for (const QString &name : q.paramNames()) {
        auto it = values.constFind(name);
        if (it == values.constEnd())
            throw std::logic_error(
                QStringLiteral("no value for member parameter %1").arg(name).toStdString());
        q.param(name).setValue(*it);
    }
}

QLineEdit *lineEdit(QWidget *parent, const char *name, bool upper = false) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    if (upper) Fields::capitalise(e);
    return e;
}

QComboBox *combo(QWidget *parent, const char *name, const QStringList &items) {
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    Fields::chooseOnly(c, items);
    return c;
}

QDateEdit *datePicker(QWidget *parent, const char *name) {
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    Fields::dateField(d);
    return d;
}

void setPlaceEditable(QLineEdit *place, bool on) {
    place->setReadOnly(!on);  // the style sheet greys read-only fields
}

}  // namespace

TFPenambahanJemaat::TFPenambahanJemaat(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FPenambahanJemaat");
    setWindowTitle("File >> Warga Jemaat >> Detail >> Penambahan");
    resize(1180, 700);

    // " Kepala Keluarga "
    GroupBox1 = new QGroupBox(" Kepala Keluarga ", this);
    GroupBox1->setObjectName("GroupBox1");
    Edit1 = lineEdit(GroupBox1, "Edit1");
    Edit1->setReadOnly(true);
    Edit2 = lineEdit(GroupBox1, "Edit2");
    Edit2->setReadOnly(true);
    auto *g1 = new QFormLayout(GroupBox1);
    g1->addRow("Nomor Induk Keluarga (NIK)", Edit1);
    g1->addRow("Nama KK", Edit2);

    // " Identitas Jemaat "
    GroupBox2 = new QGroupBox(" Identitas Jemaat ", this);
    GroupBox2->setObjectName("GroupBox2");
    Edit7 = lineEdit(GroupBox2, "Edit7");
    Edit7->setReadOnly(true);
    Edit8 = lineEdit(GroupBox2, "Edit8", true);
    Edit9 = lineEdit(GroupBox2, "Edit9", true);
    Edit10 = lineEdit(GroupBox2, "Edit10", true);
    DateTimePicker1 = datePicker(GroupBox2, "DateTimePicker1");
    Edit11 = lineEdit(GroupBox2, "Edit11", true);
    Edit12 = lineEdit(GroupBox2, "Edit12");
    Edit13 = lineEdit(GroupBox2, "Edit13");
    Edit14 = lineEdit(GroupBox2, "Edit14");
    DateTimePicker2 = datePicker(GroupBox2, "DateTimePicker2");
    ComboBox1 = combo(GroupBox2, "ComboBox1", Lists::idCards());
    Edit15 = lineEdit(GroupBox2, "Edit15");
    ComboBox2 = combo(GroupBox2, "ComboBox2", Lists::familyStatus());
    ComboBox4 = combo(GroupBox2, "ComboBox4", Lists::bloodGroups());
    ComboBox3 = combo(GroupBox2, "ComboBox3", Lists::sexes());
    ComboBox12 = combo(GroupBox2, "ComboBox12", Lists::nationality());
    Image2 = new TPhotoBox(GroupBox2);
    Image2->setObjectName("Image2");
    Image2->setFixedSize(150, 190);
    Button1 = new QPushButton("Upload", GroupBox2);
    Button1->setObjectName("Button1");
    Button1->setAutoDefault(false);
    Button2 = new QPushButton("Reset", GroupBox2);
    Button2->setObjectName("Button2");
    Button2->setAutoDefault(false);
    auto *f2 = new QFormLayout;
    f2->addRow("Nomor Induk Jemaat (NIJ)", Edit7);
    f2->addRow("Nama Depan", Edit8);
    f2->addRow("Nama Tengah", Edit9);
    f2->addRow("Nama Belakang", Edit10);
    f2->addRow("Tgl.Lahir", DateTimePicker1);
    f2->addRow("Tempat Lahir", Edit11);
    f2->addRow("Alamat", Edit12);
    f2->addRow("No.HP", Edit13);
    f2->addRow("Suku", Edit14);
    f2->addRow("Tgl.Input Data", DateTimePicker2);
    f2->addRow("ID.Card", ComboBox1);
    f2->addRow("No.ID Card", Edit15);
    f2->addRow("Status Keluarga", ComboBox2);
    f2->addRow("Gol.Darah", ComboBox4);
    f2->addRow("Jenis Kelamin", ComboBox3);
    f2->addRow("Suku Bangsa", ComboBox12);
    auto *photo = new QVBoxLayout;
    photo->addWidget(new QLabel("Photo", GroupBox2));
    photo->addWidget(Image2);
    auto *photoButtons = new QHBoxLayout;
    photoButtons->addWidget(Button1);
    photoButtons->addWidget(Button2);
    photo->addLayout(photoButtons);
    photo->addStretch(1);
    auto *g2 = new QHBoxLayout(GroupBox2);
    g2->addLayout(f2, 1);
    g2->addLayout(photo);

    // " Pendidikan && Pekerjaan "
    GroupBox3 = new QGroupBox(" Pendidikan && Pekerjaan ", this);
    GroupBox3->setObjectName("GroupBox3");
    ComboBox5 = combo(GroupBox3, "ComboBox5", Lists::education());
    Edit17 = lineEdit(GroupBox3, "Edit17");
    Edit18 = lineEdit(GroupBox3, "Edit18");
    Edit3 = lineEdit(GroupBox3, "Edit3");
    Edit19 = lineEdit(GroupBox3, "Edit19");
    Edit20 = lineEdit(GroupBox3, "Edit20");
    Edit21 = lineEdit(GroupBox3, "Edit21");
    auto *g3 = new QGridLayout(GroupBox3);
    auto pair = [](QGridLayout *g, int row, int col, const char *caption, QWidget *w) {
        g->addWidget(new QLabel(caption, w->parentWidget()), row, col);
        g->addWidget(w, row, col + 1);
    };
    pair(g3, 0, 0, "Pendidikan Terakhir", ComboBox5);
    pair(g3, 1, 0, "Gelar", Edit17);
    pair(g3, 2, 0, "Jurusan", Edit18);
    pair(g3, 3, 0, "Email", Edit3);
    pair(g3, 0, 2, "Pekerjaan", Edit19);
    pair(g3, 1, 2, "Bhs. Asing", Edit20);
    pair(g3, 2, 2, "Skill", Edit21);
    g3->setColumnStretch(1, 1);
    g3->setColumnStretch(3, 1);

    // " Dokumentasi Gereja "
    GroupBox4 = new QGroupBox(" Dokumentasi Gereja ", this);
    GroupBox4->setObjectName("GroupBox4");
    ComboBox6 = combo(GroupBox4, "ComboBox6", Lists::sectors());
    ComboBox7 = combo(GroupBox4, "ComboBox7", Lists::pelkat());
    ComboBox8 = combo(GroupBox4, "ComboBox8", Lists::yesNo());
    Edit22 = lineEdit(GroupBox4, "Edit22", true);
    DateTimePicker3 = datePicker(GroupBox4, "DateTimePicker3");
    ComboBox9 = combo(GroupBox4, "ComboBox9", Lists::yesNo());
    Edit23 = lineEdit(GroupBox4, "Edit23", true);
    DateTimePicker4 = datePicker(GroupBox4, "DateTimePicker4");
    ComboBox10 = combo(GroupBox4, "ComboBox10", Lists::yesNo());
    Edit24 = lineEdit(GroupBox4, "Edit24", true);
    DateTimePicker5 = datePicker(GroupBox4, "DateTimePicker5");
    ComboBox11 = combo(GroupBox4, "ComboBox11", Lists::lifeStatus());
    Edit25 = lineEdit(GroupBox4, "Edit25", true);
    DateTimePicker6 = datePicker(GroupBox4, "DateTimePicker6");
    Label1 = new QLabel(
        "Status \"Unknown\", Jika :\n1. Jemaat yang tidak diketahui keberadaannya\n2. Atas informasi KorSek "
        "bahwa "
        "jemaat sudah tidak berjemaat\nStatus \"Data Baru\", Jika :\n1. Nikah Lagi atau Ganti NIK",
        GroupBox4);
    Label1->setObjectName("Label1");
    auto *g4 = new QGridLayout(GroupBox4);
    pair(g4, 0, 0, "SekPel", ComboBox6);
    pair(g4, 0, 2, "Pelkat", ComboBox7);
    int row = 1;
    for (auto [caption, answer, place, date] : {std::tuple{"Baptis ?", ComboBox8, Edit22, DateTimePicker3},
                                                std::tuple{"Sidi ?", ComboBox9, Edit23, DateTimePicker4},
                                                std::tuple{"Nikah ?", ComboBox10, Edit24, DateTimePicker5}}) {
        pair(g4, row, 0, caption, answer);
        pair(g4, row, 2, "Tempat", place);
        pair(g4, row, 4, "Tanggal", date);
        ++row;
    }
    pair(g4, row++, 0, "Status", ComboBox11);
    pair(g4, row, 0, "Tempat (Jika Meninggal)", Edit25);
    g4->addWidget(new QLabel("Tanggal (Jika Meninggal)", GroupBox4), row, 2, 1, 2, Qt::AlignRight);
    g4->addWidget(DateTimePicker6, row++, 4, 1, 2);
    g4->addWidget(Label1, row, 0, 1, 6);
    g4->setColumnStretch(3, 1);

    // " Registrasi "
    GroupBox5 = new QGroupBox(" Registrasi ", this);
    GroupBox5->setObjectName("GroupBox5");
    Edit4 = lineEdit(GroupBox5, "Edit4");
    Edit4->setReadOnly(true);
    Edit5 = lineEdit(GroupBox5, "Edit5");
    Edit5->setReadOnly(true);
    auto *g5 = new QGridLayout(GroupBox5);
    pair(g5, 0, 0, "No.Registrasi", Edit4);
    pair(g5, 0, 2, "Tanggal", Edit5);
    g5->setColumnStretch(1, 1);

    auto button = [this](const char *name, const char *caption, const char *hint) {
        return Controls::button(caption, name, this, hint);
    };
    BitBtn1 = button("BitBtn1", "Simpan", "Simpan data anggota keluarga");
    BitBtn2 = button("BitBtn2", "Print Perorangan", "Cetak Kartu Jemaat");
    BitBtn3 = button("BitBtn3", "Close", "Tutup");
    auto *commands = new QHBoxLayout;
    commands->addWidget(BitBtn1);
    commands->addWidget(BitBtn2);
    commands->addStretch(1);
    commands->addWidget(BitBtn3);

    auto *left = new QVBoxLayout;
    left->addWidget(GroupBox1);
    left->addWidget(GroupBox2, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(GroupBox5);
    right->addWidget(GroupBox4);
    right->addWidget(GroupBox3);
    right->addStretch(1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(commands);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(3000);

    on(BitBtn1, &QPushButton::clicked, [this] { BitBtn1Click(); });
    on(BitBtn2, &QPushButton::clicked, [this] { BitBtn2Click(); });
    on(BitBtn3, &QPushButton::clicked, [this] { BitBtn3Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(ComboBox2, &QComboBox::currentIndexChanged, [this] { ComboBox2Change(); });
    on(ComboBox8, &QComboBox::currentIndexChanged, [this] { ComboBox8Change(); });
    on(ComboBox9, &QComboBox::currentIndexChanged, [this] { ComboBox9Change(); });
    on(ComboBox10, &QComboBox::currentIndexChanged, [this] { ComboBox10Change(); });
    on(ComboBox11, &QComboBox::currentIndexChanged, [this] { ComboBox11Change(); });
    on(Timer1, &QTimer::timeout, [this] { Timer1Timer(); });
}

// ---- preparing -----------------------------------------------------------

QByteArray TFPenambahanJemaat::defaultPhoto(bool *found) {
    TQuery &q = DM->Q4;
    q.clear();
    q.add("select * from foto_default");
    q.open();
    if (found) *found = !q.isEmpty();
    return q.field("foto").asBytes();
}

void TFPenambahanJemaat::prepareNew(const QString &nik, const QString &namaKK) {
    const QScopedValueRollback<bool> quiet(loading_, true);
    stopTimer();
    Edit1->setText(nik);
    Edit2->setText(namaKK);
    Edit7->setText(kAuto);
    Edit4->setText(kAuto);
    Edit5->setText(Fmt::shortDate(Clock::today()));
    for (QLineEdit *e : {Edit8, Edit9, Edit10, Edit11, Edit12, Edit13, Edit14, Edit15, Edit17, Edit18, Edit3,
                         Edit19, Edit20, Edit21, Edit22, Edit23, Edit24, Edit25})
        e->clear();
    for (QDateEdit *d : {DateTimePicker1, DateTimePicker2, DateTimePicker3, DateTimePicker4, DateTimePicker5,
                         DateTimePicker6})
        Fields::resetDate(d);
    for (QComboBox *c : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7,
                         ComboBox8, ComboBox9, ComboBox10, ComboBox11, ComboBox12})
        Fields::resetCombo(c);
    for (QLineEdit *place : {Edit22, Edit23, Edit24}) setPlaceEditable(place, true);
    for (QDateEdit *date : {DateTimePicker3, DateTimePicker4, DateTimePicker5}) date->setEnabled(true);
    setDeathEditable(false);
    Image2->setBytes(defaultPhoto());
}

void TFPenambahanJemaat::prepareChange(const QString &nik, const QString &namaKK, const TQuery &m) {
    const QScopedValueRollback<bool> quiet(loading_, true);
    stopTimer();
    Edit1->setText(nik);
    Edit2->setText(namaKK);
    const std::pair<QWidget *, const char *> columns[] = {{Edit7, "nij"},
                                                          {Edit8, "nama_dpn"},
                                                          {Edit9, "nama_tengah"},
                                                          {Edit10, "nama_blkg"},
                                                          {Edit11, "tmpt_lahir"},
                                                          {DateTimePicker1, "tgl_lahir"},
                                                          {Edit12, "alamat"},
                                                          {Edit13, "no_hp"},
                                                          {Edit14, "suku"},
                                                          {DateTimePicker2, "tgl_input"},
                                                          {ComboBox1, "id_card"},
                                                          {Edit15, "no_id_card"},
                                                          {ComboBox2, "sts_kel"},
                                                          {ComboBox3, "sex"},
                                                          {ComboBox6, "sekpel"},
                                                          {ComboBox7, "pelkat"},
                                                          {ComboBox8, "baptis"},
                                                          {Edit22, "tmpt_baptis"},
                                                          {DateTimePicker3, "tgl_baptis"},
                                                          {ComboBox9, "sidi"},
                                                          {Edit23, "tmpt_sidi"},
                                                          {DateTimePicker4, "tgl_sidi"},
                                                          {ComboBox10, "nikah"},
                                                          {Edit24, "tmpt_nikah"},
                                                          {DateTimePicker5, "tgl_nikah"},
                                                          {ComboBox4, "gol_darah"},
                                                          {ComboBox5, "pend_akhir"},
                                                          {Edit18, "jurusan"},
                                                          {Edit17, "gelar"},
                                                          {Edit19, "pekerjaan"},
                                                          {Edit3, "email"},
                                                          {Edit20, "bhs_asing_1"},
                                                          {Edit21, "skill"},
                                                          {ComboBox11, "sts_hidup"},
                                                          {ComboBox12, "suku_bangsa"},
                                                          {Image2, "foto"}};
    for (const auto &[control, column] : columns) {
        if (auto *c = qobject_cast<QComboBox *>(control)) {
            // A stored value outside the list leaves the drop-down empty, so it is not
            // silently replaced by the previous member's choice.
            c->setCurrentIndex(c->findText(m.field(column).asString()));
        } else {
            Fields::assign(control, m.field(column));
        }
    }
    for (auto [answer, place, date] :
         {std::tuple{ComboBox8, Edit22, DateTimePicker3}, std::tuple{ComboBox9, Edit23, DateTimePicker4},
          std::tuple{ComboBox10, Edit24, DateTimePicker5}})
        setSacramentState(answer, place, date);

    TQuery &q = DM->Q4;
    q.clear();
    q.add("select * from registrasi");
    q.add("where nik=:ni and nij=:nj");
    q.param("ni").setText(nik);
    q.param("nj").setText(Edit7->text());
    q.open();
    if (q.isEmpty()) {
        Edit4->setText(kAuto);
        Edit5->setText(Fmt::shortDate(Clock::today()));
    } else {
        Edit4->setText(q.field("no_reg").asString());
        Edit5->setText(q.field("tgl_reg").asString());
    }

    setDeathEditable(m.field("sts_hidup").asString() == QLatin1String("Meninggal"));
    Edit25->setText(m.field("tmpt_meninggal").asString());
    DateTimePicker6->setDate(m.field("tgl_meninggal").asDate());
}

void TFPenambahanJemaat::FormActivate() {
    stopTimer();
    Edit8->setFocus();
    Edit8->selectAll();
}

// ---- field rules ---------------------------------------------------------

void TFPenambahanJemaat::setSacramentState(QComboBox *answer, QLineEdit *place, QDateEdit *date) {
    const bool yes = answer->currentText() == QLatin1String("SUDAH");
    setPlaceEditable(place, yes);
    date->setEnabled(yes);
}

void TFPenambahanJemaat::sacramentChanged(QComboBox *answer, QLineEdit *place, QDateEdit *date) {
    if (loading_) return;
    if (answer->currentText() == QLatin1String("SUDAH")) place->clear();
    setSacramentState(answer, place, date);
    Fields::resetDate(date);
}

void TFPenambahanJemaat::setDeathEditable(bool on) {
    if (!on) Edit25->clear();
    setPlaceEditable(Edit25, on);
    Fields::resetDate(DateTimePicker6);
    DateTimePicker6->setEnabled(on);
}

void TFPenambahanJemaat::ComboBox2Change() {
    if (loading_) return;
    if (ComboBox2->currentText() == QLatin1String("Suami"))
        Fields::selectText(ComboBox3, "Pria");
    else if (ComboBox2->currentText() == QLatin1String("Istri"))
        Fields::selectText(ComboBox3, "Wanita");
}

void TFPenambahanJemaat::ComboBox8Change() {
    sacramentChanged(ComboBox8, Edit22, DateTimePicker3);
}
void TFPenambahanJemaat::ComboBox9Change() {
    sacramentChanged(ComboBox9, Edit23, DateTimePicker4);
}
void TFPenambahanJemaat::ComboBox10Change() {
    sacramentChanged(ComboBox10, Edit24, DateTimePicker5);
}

void TFPenambahanJemaat::ComboBox11Change() {
    if (loading_) return;
    setDeathEditable(ComboBox11->currentText() == QLatin1String("Meninggal"));
}

void TFPenambahanJemaat::Button1Click() {
    Image2->upload();
}

void TFPenambahanJemaat::Button2Click() {
    bool found = false;
    const QByteArray photo = defaultPhoto(&found);
    if (!found) {
        Msg::error(
            "Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. Form Penambahan "
            "Jemaat akan tertutup");
        reject();
        return;
    }
    Image2->setBytes(photo);
}

// ---- saving --------------------------------------------------------------

QVariantMap TFPenambahanJemaat::memberValues() const {
    auto dateIf = [](QComboBox *answer, const QString &yes, QDateEdit *date) {
        return QVariant(answer->currentText() == yes ? date->date() : Fmt::zeroDate());
    };
    const QByteArray photo = Image2->bytes();
    return {
        {"nik", Edit1->text()},
        {"ni", Edit7->text()},
        {"nd", Edit8->text()},
        {"nt", Edit9->text()},
        {"nb", Edit10->text()},
        {"ng", joinedName(Edit8->text(), Edit9->text(), Edit10->text())},
        {"tl", Edit11->text()},
        {"tgl", DateTimePicker1->date()},
        {"al", Edit12->text()},
        {"nh", Edit13->text()},
        {"su", Edit14->text()},
        {"ti", DateTimePicker2->date()},
        {"ic", ComboBox1->currentText()},
        {"nic", Edit15->text()},
        {"sk", ComboBox2->currentText()},
        {"sx", ComboBox3->currentText()},
        {"se", ComboBox6->currentText()},
        {"pe", ComboBox7->currentText()},
        {"ba", ComboBox8->currentText()},
        {"tb", Edit22->text()},
        {"tglb", dateIf(ComboBox8, "SUDAH", DateTimePicker3)},
        {"si", ComboBox9->currentText()},
        {"ts", Edit23->text()},
        {"tgls", dateIf(ComboBox9, "SUDAH", DateTimePicker4)},
        {"nk", ComboBox10->currentText()},
        {"tn", Edit24->text()},
        {"tgln", dateIf(ComboBox10, "SUDAH", DateTimePicker5)},
        {"gd", ComboBox4->currentText()},
        {"pa", ComboBox5->currentText()},
        {"ju", Edit18->text()},
        {"ge", Edit17->text()},
        {"pk", Edit19->text()},
        {"em", Edit3->text()},
        {"ba1", Edit20->text()},
        {"ski", Edit21->text()},
        {"sh", ComboBox11->currentText()},
        {"tm", Edit25->text()},
        {"tglm", dateIf(ComboBox11, "Meninggal", DateTimePicker6)},
        {"fo", photo.isNull() ? QByteArray("") : photo},
        {"sb", ComboBox12->currentText()},
        {"un", DM->userName},
    };
}

TFPenambahanJemaat::Numbers TFPenambahanJemaat::insertMember(TDM &dm, QVariantMap values,
                                                             const QDate &regDate) {
    const QString nik = values.value("nik").toString();
    Numbers n;
    // The member and its registration are saved together; when another
    // workstation took either number meanwhile the whole save runs again.
    Transaction::retry(dm.ZConnection1, [&](Transaction &) {
        const Numbering::Code member = memberCode(nik);
        n.nij = Numbering::format(member, Numbering::highest(dm, member) + 1);
        n.noReg = Numbering::save(dm, registrationCode(regDate), [&](const QString &noReg) {
            TQuery &q = dm.Q8;
            q.clear();
            q.add("insert into registrasi(no_reg,tgl_reg,nik,nij)values(:nr,:tr,:ni,:nj)");
            q.param("nr").setText(noReg);
            q.param("tr").setDate(regDate);
            q.param("ni").setText(nik);
            q.param("nj").setText(n.nij);
            q.execute();
        });
        TQuery &q = dm.Q8;
        q.clear();
        q.add(
            "insert into "
            "detail_kk(nik,nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,tmpt_lahir,tgl_lahir,"
            "alamat,no_hp,suku,tgl_input,id_card,no_id_card,sts_kel,sex,sekpel,pelkat,baptis,tmpt_"
            "baptis,"
            "tgl_baptis,sidi,tmpt_sidi,tgl_sidi,nikah,tmpt_nikah,tgl_nikah,gol_darah,pend_akhir,"
            "jurusan,"
            "gelar,pekerjaan,email,bhs_asing_1,skill,sts_hidup,tmpt_meninggal,tgl_meninggal,foto,"
            "suku_bangsa,username)values(:nik,:ni,:nd,:nt,:nb,:ng,:tl,:tgl,:al,:nh,:su,:ti,:ic,:nic,:"
            "sk,"
            ":sx,:se,:pe,:ba,:tb,:tglb,:si,:ts,:tgls,:nk,:tn,:tgln,:gd,:pa,:ju,:ge,:pk,:em,:ba1,:ski,"
            ":sh,"
            ":tm,:tglm,:fo,:sb,:un)");
        values.insert("ni", n.nij);
        bindAll(q, values);
        q.execute();
    });
    return n;
}

void TFPenambahanJemaat::updateMember(TDM &dm, const QVariantMap &values) {
    Transaction t(dm.ZConnection1);
    TQuery &q = dm.Q8;
    q.clear();
    q.add(
        "update detail_kk set nama_dpn=:nd,nama_tengah=:nt,nama_blkg=:nb,nama_gabung=:ng,tmpt_lahir=:tl,"
        "tgl_lahir=:tgl,alamat=:al,no_hp=:nh,suku=:su,tgl_input=:ti,id_card=:ic,no_id_card=:nic,sts_kel=:sk,"
        "sex=:sx,sekpel=:se,pelkat=:pe,baptis=:ba,tmpt_baptis=:tb,tgl_baptis=:tglb,sidi=:si,tmpt_sidi=:ts,"
        "tgl_sidi=:tgls,nikah=:nk,tmpt_nikah=:tn,tgl_nikah=:tgln,gol_darah=:gd,pend_akhir=:pa,jurusan=:ju,"
        "gelar=:ge,pekerjaan=:pk,email=:em,bhs_asing_1=:ba1,skill=:ski,sts_hidup=:sh,tmpt_meninggal=:tm,"
        "tgl_meninggal=:tglm,foto=:fo,suku_bangsa=:sb,username=:un");
    q.add("where nij=:ni");
    bindAll(q, values);
    q.execute();
    if (values.value("sk").toString() == QLatin1String(kHeadStatus)) {
        q.clear();
        q.add("update header_kk set nama_kk=:nk,bpk_ibu_sdr=:bis,username=:un");
        q.add("where nik=:ni");
        q.param("nk").setText(values.value("ng").toString());
        q.param("bis").setText(headTitle(values.value("sx").toString(), values.value("nk").toString()));
        q.param("un").setText(values.value("un").toString());
        q.param("ni").setText(values.value("nik").toString());
        q.execute();
    }
    t.commit();
}

void TFPenambahanJemaat::BitBtn1Click() {
    const QVariantMap values = memberValues();
    const QString nik = Edit1->text();

    // At most one living head of household.
    TQuery &q = DM->Q4;
    q.clear();
    q.add("select nij,sts_kel from detail_kk");
    q.add("where nik=:ni and sts_kel=:sk");
    q.add("and sts_hidup=:sh");
    q.param("ni").setText(nik);
    q.param("sk").setText(kHeadStatus);
    q.param("sh").setText("Hidup");
    q.open();
    if (q.field("nij").asString() != Edit7->text() &&
        q.field("sts_kel").asString() == ComboBox2->currentText()) {
        Msg::error(
            "Maaf...Status Keluarga sebagai \"Kepala Keluarga\" yang masih Hidup sudah ada. Silahkan diganti "
            "terlebih dahulu");
        return;
    }

    q.clear();
    q.add("select nij,sts_kel from detail_kk");
    q.add("where nij=:ni");
    q.param("ni").setText(Edit7->text());
    q.open();
    if (q.isEmpty()) {
        const QDate regDate = Fmt::parseShortDate(Edit5->text());
        if (!regDate.isValid()) {
            Msg::error("Maaf...Tanggal Registrasi tidak valid!");
            return;
        }
        const Numbers n = insertMember(*DM, values, regDate);
        Edit4->setText(n.noReg);
        Edit7->setText(n.nij);
        Msg::info("Data Warga Jemaat [Detail] berhasil di-input");
    } else {
        updateMember(*DM, values);
        Msg::info("Data Warga Jemaat [Detail] berhasil di-ubah");
    }

    if (!waiting_) QApplication::setOverrideCursor(Qt::WaitCursor);
    waiting_ = true;
    Timer1->start();
}

void TFPenambahanJemaat::Timer1Timer() {
    stopTimer();
    if (onSaved) onSaved();
    accept();
}

void TFPenambahanJemaat::stopTimer() {
    Timer1->stop();
    if (waiting_) QApplication::restoreOverrideCursor();
    waiting_ = false;
}

void TFPenambahanJemaat::done(int result) {
    stopTimer();
    TScreen::done(result);
}

void TFPenambahanJemaat::BitBtn2Click() {
    TQuery &q = DM->QReport;
    q.clear();
    q.add("select * from detail_kk");
    q.add("where nij=:ni");
    q.param("ni").setText(Edit7->text());
    q.open();
    Report::show(this, Printouts::memberCard({Edit1->text(), Edit2->text(), Edit4->text(), Edit5->text(), Image2->bytes()}),
                 Report::Rows(q));
}

void TFPenambahanJemaat::BitBtn3Click() {
    reject();
}
