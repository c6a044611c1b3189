/*
 * Builds the marriage registration form: five tabs for groom, bride, both sides' parents or
 * guardian, the two witnesses and the civil, blessing and preparation events. Person and Parents
 * hold widget pointers that personTab() and parentsBox() fill from object-name tables; the
 * constructor then derives each column and parameter name for map_ from those structs with a side
 * suffix. Radio clicks, resetForm() and fill() all go through personStatusClick() and
 * parentsRuleClick() to set which fields can be typed, and values() adds the status words and two
 * times map_ lacks. Picker contexts are registered last, the pastor's only with a pastor picker.
 */
#include "registrations/daftarkawin.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/defaultphoto.h"
#include "core/dm.h"
#include "core/query.h"
#include "officers/officerpicker.h"
#include "register/carinij.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/msg.h"

// Shown by Button2Click() when no default photo is stored; the form is then rejected.
const char *const TFDaftarKawin::kNoDefaultPhoto =
    "Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. Form Pendaftaran Nikah akan "
    "tertutup";
// Used both to register the pastor context and to open it, so the two uses must stay equal.
const QString TFDaftarKawin::kPastorContext = QStringLiteral("FDaftarKawin.SpeedButton5");

namespace {

// Only the first widget stretches, so in row({Edit48, DateTimePicker13}) the place edit takes the
// spare width and the date keeps its natural size.
QHBoxLayout *row(std::initializer_list<QWidget *> ws) {
    auto *l = new QHBoxLayout;
    bool first = true;
    for (QWidget *w : ws) {
        l->addWidget(w, first ? 1 : 0);
        first = false;
    }
    return l;
}

// An exclusive pair of radio buttons in a row.
QHBoxLayout *radioPair(QObject *owner, QRadioButton *a, QRadioButton *b) {
    // Radio buttons that share a parent widget are auto-exclusive together; the parents box holds
    // two pairs, so without a separate group per pair choosing "Wali" would clear "Internal". The
    // group is owned by owner and is exclusive by default.
    auto *g = new QButtonGroup(owner);
    g->addButton(a);
    g->addButton(b);
    auto *l = new QHBoxLayout;
    l->addWidget(a);
    l->addWidget(b);
    l->addStretch(1);
    return l;
}

// One column list serves the groom, the bride and all four parent pickers; each context takes only
// the columns its fill list names.
const QString kPersonSelect =
    "select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,alamat,tmpt_baptis,tgl_baptis,no_hp,pekerjaan,tmpt_sidi,"
    "tgl_sidi,suku_bangsa from detail_kk";

}  // namespace

TFDaftarKawin::TFDaftarKawin(TDM *dm, TFCariNIJ *picker, TFCariOfficer *pastorPicker, QWidget *parent)
    : TRegistrationForm(dm, Registrations::marriage(),
                        {"Data Pendaftaran Nikah berhasil di-input", "Data Pendaftaran Nikah berhasil di-ubah",
                         "Maaf...Daftar Nikah untuk record ini telah dibatalkan atau sudah dilaksanakan,"
                         "tidak dapat dirubah"},
                        picker, parent),
      FCariNIP(pastorPicker) {
    setObjectName("FDaftarKawin");
    setWindowTitle("Pendaftaran >> Perkawinan >> Pendaftaran Perkawinan");
    resize(1000, 680);

    Edit1 = edit("Edit1");
    // The registration number is not typed; the same edit is handed to the base as its number
    // field.
    Edit1->setReadOnly(true);
    numberField = Edit1;
    Image1 = Controls::named(new TPhotoBox(this), "Image1");
    Image1->setMinimumSize(140, 110);
    Button1 = Controls::button("Upload", "Button1", this, "Upload");
    Button2 = Controls::button("Reset", "Button2", this, "Reset");

    PageControl1 = Controls::named(new QTabWidget(this), "PageControl1");
    // Index 0 is the NIJ edit, 1 to 10 the text edits and 11 to 13 the birth, baptism and
    // confirmation dates, as personTab() reads them.
    static const char *const groomNames[] = {"Edit2",  "Edit3",  "Edit4",  "Edit5",           "Edit6",
                                             "Edit7",  "Edit8",  "Edit9",  "Edit10",          "Edit11",
                                             "Edit12", "DateTimePicker1", "DateTimePicker2", "DateTimePicker3"};
    static const char *const brideNames[] = {"Edit13", "Edit14", "Edit15", "Edit16",          "Edit17",
                                             "Edit18", "Edit19", "Edit20", "Edit21",          "Edit22",
                                             "Edit23", "DateTimePicker4", "DateTimePicker5", "DateTimePicker6"};
    const char *groomRadios[2] = {"RadioButton1", "RadioButton2"};
    const char *brideRadios[2] = {"RadioButton9", "RadioButton10"};
    // Picker context keys; registerContexts() registers one context per key and the pick buttons
    // open them.
    groom.key = "FDaftarKawin.SpeedButton1";
    bride.key = "FDaftarKawin.SpeedButton2";
    PageControl1->addTab(personTab(groom, groomNames, groomRadios, "SpeedButton1"), "Pengantin Pria");
    PageControl1->addTab(personTab(bride, brideNames, brideRadios, "SpeedButton2"), "Pengantin Wanita");
    // Sides of the parents' tab: status pair, "Orang Tua"/"Wali" pair, father,
    // mother, guardian, the two pick buttons.
    static const char *const groomParentNames[] = {
        "RadioButton11", "RadioButton12", "RadioButton5", "RadioButton6",    "Edit24",       "Edit25",
        "Edit26",        "DateTimePicker7", "Edit27",     "Edit28",          "Edit29",       "DateTimePicker8",
        "Edit30",        "Edit31",        "DateTimePicker9", "SpeedButton3", "SpeedButton9"};
    static const char *const brideParentNames[] = {
        "RadioButton13", "RadioButton14", "RadioButton7", "RadioButton8",     "Edit32",       "Edit33",
        "Edit34",        "DateTimePicker10", "Edit35",    "Edit36",           "Edit37",       "DateTimePicker11",
        "Edit38",        "Edit39",        "DateTimePicker12", "SpeedButton4", "SpeedButton10"};
    // One key per pick button, so the father and mother of each side fill different widgets.
    groomParents.fatherKey = "FDaftarKawin.SpeedButton3";
    groomParents.motherKey = "FDaftarKawin.SpeedButton9";
    brideParents.fatherKey = "FDaftarKawin.SpeedButton4";
    brideParents.motherKey = "FDaftarKawin.SpeedButton10";
    auto *parentsTab = new QWidget;
    auto *pl = new QHBoxLayout(parentsTab);
    pl->addWidget(parentsBox(groomParents, " Orang Tua/Wali Pria ", groomParentNames));
    pl->addWidget(parentsBox(brideParents, " Orang Tua/Wali Wanita ", brideParentNames));
    PageControl1->addTab(parentsTab, "Orang Tua/Wali");

    // Witnesses.
    auto *witnessTab = new QWidget;
    auto *wl = new QHBoxLayout(witnessTab);
    // The witness edits stay local; after construction they are reached only through map_ and
    // their object names.
    QLineEdit *w[8];
    static const char *const witnessNames[] = {"Edit40", "Edit41", "Edit42", "Edit43",
                                               "Edit44", "Edit45", "Edit46", "Edit47"};
    for (int i = 0; i < 8; ++i) w[i] = edit(witnessNames[i]);
    // Side s takes w[4*s] to w[4*s+3]: for s = 1 that is Edit44 to Edit47, the female witness.
    for (int s = 0; s < 2; ++s) {
        auto *g = new QGroupBox(s == 0 ? " Saksi Pria " : " Saksi Wanita ", witnessTab);
        g->setLayout(Controls::form({{"Nama Saksi", w[4 * s]},
                                     {"Umur", w[4 * s + 1]},
                                     {"Pekerjaan", w[4 * s + 2]},
                                     {"Alamat", w[4 * s + 3]}}));
        wl->addWidget(g);
    }
    PageControl1->addTab(witnessTab, "Saksi");

    // Civil registration, blessing, preparation.
    QLineEdit *Edit48 = edit("Edit48"), *Edit50 = edit("Edit50"), *Edit51 = edit("Edit51"),
              *Edit53 = edit("Edit53"), *Edit54 = edit("Edit54");
    QDateEdit *DateTimePicker13 = date("DateTimePicker13"), *DateTimePicker14 = date("DateTimePicker14"),
              *DateTimePicker15 = date("DateTimePicker15");
    // The two times are members because fill() and values() handle them outside map_.
    DateTimePicker16 = time("DateTimePicker16");
    DateTimePicker17 = time("DateTimePicker17");
    SpeedButton5 = pickButton("SpeedButton5");
    SpeedButton5->setToolTip("Pilih Pendeta");
    Button3 = Controls::button("Generate Majelis yang Bertugas", "Button3", this);
    auto *eventsTab = new QWidget;
    auto *el = new QGridLayout(eventsTab);
    auto *civil = new QGroupBox(" Catatan Sipil ", eventsTab);
    civil->setLayout(Controls::form({{"Tempat/Tgl.", nullptr, row({Edit48, DateTimePicker13})},
                                     {"Jam", DateTimePicker16},
                                     {"Dilayani Oleh", Edit50}}));
    auto *blessing = new QGroupBox(" Pemberkatan ", eventsTab);
    blessing->setLayout(Controls::form({{"Tempat/Tgl.", nullptr, row({Edit51, DateTimePicker14})},
                                        {"Jam", DateTimePicker17},
                                        {"Dilayani Oleh", nullptr, row({Edit53, SpeedButton5})}}));
    auto *prep = new QGroupBox(" Pengembalaan ", eventsTab);
    prep->setLayout(Controls::form({{"Tempat/Tgl.", nullptr, row({Edit54, DateTimePicker15})}}));
    auto *notes = new QVBoxLayout;
    notes->addWidget(Button3);
    for (const char *t : {"*Dibutuhkan Algoritma Penentuan", "1. Sesuai Sektor Pelayanan", "2. Jika dari Gereja Eksternal"})
        notes->addWidget(new QLabel(t, eventsTab));
    notes->addStretch(1);
    el->addWidget(civil, 0, 0);
    el->addWidget(blessing, 0, 1);
    el->addWidget(prep, 1, 0);
    el->addLayout(notes, 1, 1);
    PageControl1->addTab(eventsTab, "Pemberkatan & Catatan Sipil");

    using M = TFieldMap;
    QList<M::Entry> entries;
    // For side suffix s and parameter suffix x, text i maps to cols[i]+s and params[i]+x: for the
    // groom texts[0] becomes column nama_pria and parameter :np. The cols order must match the
    // order of texts built in personTab(); name, birthplace, baptism place, confirmation place and
    // nationality (0, 1, 7, 8, 9) are stored upper-case.
    auto person = [&](const Person &p, const QString &s, const QString &x) {
        static const char *const cols[] = {"nama_",   "tmpt_lahir_", "pekerjaan_",  "alamat_",    "sekpel_",
                                           "no_tlp_", "jemaat_",     "tmpt_baptis_", "tmpt_sidi_", "suku_bangsa_"};
        static const char *const params[] = {"n", "tl", "p", "a", "s", "nt", "j", "tb", "ts", "sb"};
        entries << M::Entry{p.nij, "nij_" + s, "nij" + x};
        for (int i = 0; i < 10; ++i)
            entries << M::Entry{p.texts[i], cols[i] + s, params[i] + x, (i == 0 || i == 1 || i == 7 || i == 8 || i == 9) ? M::Upper : M::Text};
        // Dates follow the dates list: for the bride dates[0] becomes tgl_lahir_wanita with
        // :tgllw.
        entries << M::Entry{p.dates[0], "tgl_lahir_" + s, "tgll" + x, M::Date}
                << M::Entry{p.dates[1], "tgl_baptis_" + s, "tglb" + x, M::Date}
                << M::Entry{p.dates[2], "tgl_sidi_" + s, "tgls" + x, M::Date};
    };
    person(groom, "pria", "p");
    person(bride, "wanita", "w");
    // Each side's parents get the same eleven entries, e.g. the groom's father's name becomes
    // nama_ayah_pria with :nap and the bride's guardian's birth date tgl_lahir_wali_wanita with
    // :tgllww.
    auto parents = [&](const Parents &p, const QString &s, const QString &x) {
        entries << M::Entry{p.fatherNij, "nij_ayah_" + s, "nija" + x}
                << M::Entry{p.fatherName, "nama_ayah_" + s, "na" + x, M::Upper}
                << M::Entry{p.fatherPlace, "tmpt_lahir_ayah_" + s, "tla" + x, M::Upper}
                << M::Entry{p.fatherBorn, "tgl_lahir_ayah_" + s, "tglla" + x, M::Date}
                << M::Entry{p.motherNij, "nij_ibu_" + s, "niji" + x}
                << M::Entry{p.motherName, "nama_ibu_" + s, "ni" + x, M::Upper}
                << M::Entry{p.motherPlace, "tmpt_lahir_ibu_" + s, "tli" + x, M::Upper}
                << M::Entry{p.motherBorn, "tgl_lahir_ibu_" + s, "tglli" + x, M::Date}
                << M::Entry{p.guardianName, "nama_wali_" + s, "nw" + x, M::Upper}
                << M::Entry{p.guardianPlace, "tmpt_lahir_wali_" + s, "tlw" + x, M::Upper}
                << M::Entry{p.guardianBorn, "tgl_lahir_wali_" + s, "tgllw" + x, M::Date};
    };
    parents(groomParents, "pria", "p");
    parents(brideParents, "wanita", "w");
    static const char *const witnessCols[] = {"nama_saksi_", "umur_saksi_", "pekerjaan_saksi_", "alamat_saksi_"};
    static const char *const witnessParams[] = {"ns", "us", "ps", "as"};
    // Column and parameter come from the witness arrays plus the side: s = 1, i = 2 gives
    // pekerjaan_saksi_wanita with :psw; only the name is upper-cased.
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 4; ++i)
            entries << M::Entry{w[4 * s + i], witnessCols[i] + QString(s == 0 ? "pria" : "wanita"),
                                witnessParams[i] + QString(s == 0 ? "p" : "w"),
                                i == 0 ? M::Upper : i == 1 ? M::Text : M::Text};
    // Event places and the people serving are upper-cased; the photo box is bound as a photo entry
    // under foto and :fo.
    entries << M::Entry{Edit48, "tmpt_capil", "tc", M::Upper} << M::Entry{DateTimePicker13, "tgl_capil", "tglc", M::Date}
            << M::Entry{Edit50, "dilayani_oleh_capil", "doc", M::Upper}
            << M::Entry{Edit51, "tmpt_pemberkatan", "tp", M::Upper}
            << M::Entry{DateTimePicker14, "tgl_pemberkatan", "tglp", M::Date}
            << M::Entry{Edit53, "dilayani_oleh_pemberkatan", "dop", M::Upper}
            << M::Entry{Edit54, "tmpt_pengembalaan", "tpe", M::Upper}
            << M::Entry{DateTimePicker15, "tgl_pengembalaan", "tglpe", M::Date}
            << M::Entry{Image1, "foto", "fo", M::Photo};
    map_ = TFieldMap(entries);
    // Witness ages: digits only.
    Fields::amountOnly(w[1]);
    Fields::amountOnly(w[5]);

    auto *photo = new QGroupBox("Photo Sepasang", this);
    auto *phl = new QVBoxLayout(photo);
    phl->addWidget(Image1, 1);
    phl->addLayout(row({Button1, Button2}));
    auto *head = new QHBoxLayout;
    // The base's validation group sits beneath the number in the same form layout.
    auto *numberRow = Controls::form({{"No.Registrasi", Edit1}, {nullptr, validationGroup()}});
    head->addLayout(numberRow, 1);
    head->addWidget(photo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(commandRow());

    // The lambdas keep pointers into the groom and bride members, which live as long as the form.
    for (Person *p : {&groom, &bride}) {
        on(p->internal, &QRadioButton::clicked, [this, p] { personStatusClick(*p, true); });
        on(p->external, &QRadioButton::clicked, [this, p] { personStatusClick(*p, false); });
        on(p->pick, &QToolButton::clicked, [this, p] { FCariNIJ->open(p->key); });
    }
    for (Parents *p : {&groomParents, &brideParents}) {
        // All four radios of a side lead to the same handler, which reads every checked state, so
        // any click recomputes the whole side.
        for (QRadioButton *r : {p->internal, p->external, p->parents, p->guardian})
            on(r, &QRadioButton::clicked, [this, p] { parentsRuleClick(*p); });
        on(p->pickFather, &QToolButton::clicked, [this, p] { FCariNIJ->open(p->fatherKey); });
        on(p->pickMother, &QToolButton::clicked, [this, p] { FCariNIJ->open(p->motherKey); });
    }
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(SpeedButton5, &QToolButton::clicked, [this] { SpeedButton5Click(); });
    // Runs after all widgets exist, since the contexts capture them.
    registerContexts();
}

QWidget *TFDaftarKawin::personTab(Person &p, const char *const names[], const char *radioNames[2],
                                  const char *pickName) {
    auto *tab = new QWidget;
    p.internal = radio(radioNames[0], "Internal");
    p.external = radio(radioNames[1], "Eksternal");
    p.nij = edit(names[0]);
    p.pick = pickButton(pickName);
    // names[1..10] become texts[0..9] and names[11..13] become dates[0..2], so each index shifts
    // by one.
    for (int i = 1; i <= 10; ++i) p.texts << edit(names[i]);
    for (int i = 11; i <= 13; ++i) p.dates << date(names[i]);
    // The nationality edit takes at most three characters, e.g. WNI.
    QLineEdit *nationality = p.texts[9];
    nationality->setMaxLength(3);
    nationality->setPlaceholderText("(Ex. WNI/WNA)");
    tab->setLayout(Controls::form({{"Status Gereja :", nullptr, radioPair(this, p.internal, p.external)},
                                   {"Nomor Induk Jemaat (NIJ)", nullptr, row({p.nij, p.pick})},
                                   {"Nama", p.texts[0]},
                                   {"Tempat/Tgl.Lahir", nullptr, row({p.texts[1], p.dates[0]})},
                                   {"Pekerjaan", p.texts[2]},
                                   {"Alamat", p.texts[3]},
                                   {"Sektor Pelayanan", p.texts[4]},
                                   {"No.Telpon", p.texts[5]},
                                   {"Jemaat", p.texts[6]},
                                   {"Tempat/Tgl.Baptis", nullptr, row({p.texts[7], p.dates[1]})},
                                   {"Tempat/Tgl.Sidi", nullptr, row({p.texts[8], p.dates[2]})},
                                   {"Suku Bangsa", nationality}}));
    return tab;
}

// Fills every widget pointer of p from the name table, index by index in the order of the caller's
// comment, and returns a box with no parent until the caller adds it to a layout.
QWidget *TFDaftarKawin::parentsBox(Parents &p, const QString &title, const char *const n[]) {
    auto *box = new QGroupBox(title);
    p.internal = radio(n[0], "Internal");
    p.external = radio(n[1], "Eksternal");
    p.parents = radio(n[2], "Orang Tua");
    p.guardian = radio(n[3], "Wali");
    p.fatherNij = edit(n[4]);
    p.fatherName = edit(n[5]);
    p.fatherPlace = edit(n[6]);
    p.fatherBorn = date(n[7]);
    p.motherNij = edit(n[8]);
    p.motherName = edit(n[9]);
    p.motherPlace = edit(n[10]);
    p.motherBorn = date(n[11]);
    p.guardianName = edit(n[12]);
    p.guardianPlace = edit(n[13]);
    p.guardianBorn = date(n[14]);
    p.pickFather = pickButton(n[15]);
    p.pickMother = pickButton(n[16]);
    box->setLayout(Controls::form({{"Status Gereja :", nullptr, radioPair(this, p.internal, p.external)},
                                   {"", nullptr, radioPair(this, p.parents, p.guardian)},
                                   {"NIJ Ayah", nullptr, row({p.fatherNij, p.pickFather})},
                                   {"Nama Ayah/Wali", p.fatherName},
                                   {"Tempat/Tgl.Lahir", nullptr, row({p.fatherPlace, p.fatherBorn})},
                                   {"NIJ Ibu", nullptr, row({p.motherNij, p.pickMother})},
                                   {"Nama Ibu", p.motherName},
                                   {"Tempat/Tgl.Lahir", nullptr, row({p.motherPlace, p.motherBorn})},
                                   {"Nama Wali", p.guardianName},
                                   {"Tempat/Tgl.Lahir", nullptr, row({p.guardianPlace, p.guardianBorn})}}));
    return box;
}

void TFDaftarKawin::registerContexts() {
    for (Person *p : {&groom, &bride}) {
        TFCariNIJ::Context c;
        c.select = kPersonSelect;
        // Bride and groom must be baptised and confirmed: :ba and :si are bound to SUDAH; the
        // living-state parameter :sh is not bound here.
        c.filter = {"where nama_gabung like :ng", "and baptis=:ba and sidi=:si", "and sts_hidup=:sh"};
        c.bind = [](TQuery &q) {
            q.param("ba").setText("SUDAH");
            q.param("si").setText("SUDAH");
        };
        // A null at index 6 skips texts[6], the congregation edit: it is not read from the query
        // but set to "Internal" by chosen once a member is picked.
        static const char *const cols[] = {"nama_gabung", "tmpt_lahir", "pekerjaan", "alamat", "sekpel",
                                           "no_hp",       nullptr,      "tmpt_baptis", "tmpt_sidi", "suku_bangsa"};
        c.fill = {{"nij", p->nij}, {"tgl_lahir", p->dates[0]}, {"tgl_baptis", p->dates[1]}, {"tgl_sidi", p->dates[2]}};
        for (int i = 0; i < 10; ++i)
            if (cols[i]) c.fill << TPicker::Target{cols[i], p->texts[i]};
        QLineEdit *congregation = p->texts[6];
        c.chosen = [congregation](const TQuery &) { congregation->setText("Internal"); };
        // With no row, the person's number, texts and dates get the internal state with the same
        // word and flags personStatusClick() uses for internal.
        c.noRow = [p] {
            applySide({{p->nij}, p->texts, p->dates, {}}, "Internal", false, true);
            return true;
        };
        FCariNIJ->registerContext(p->key, c);
    }
    for (Parents *p : {&groomParents, &brideParents}) {
        // Describes one parent so the father and mother contexts share one loop body; parent
        // contexts set no filter or bind, unlike the couple's.
        struct One {
            QString key;
            QLineEdit *nij, *name, *place;
            QDateEdit *born;
        };
        for (const One &o : {One{p->fatherKey, p->fatherNij, p->fatherName, p->fatherPlace, p->fatherBorn},
                             One{p->motherKey, p->motherNij, p->motherName, p->motherPlace, p->motherBorn}}) {
            TFCariNIJ::Context c;
            c.select = kPersonSelect;
            c.fill = {{"nij", o.nij}, {"nama_gabung", o.name}, {"tmpt_lahir", o.place}, {"tgl_lahir", o.born}};
            // o is captured by value because the loop variable refers into a list that does not
            // outlive the loop, while the lambda is kept by the picker.
            c.noRow = [o] {
                o.nij->setText("Internal");
                o.name->clear();
                o.place->clear();
                Fields::resetDate(o.born);
                return true;
            };
            FCariNIJ->registerContext(o.key, c);
        }
    }
    // The pastor picker is optional; SpeedButton5Click() checks it too, so without it the button
    // does nothing.
    if (FCariNIP) {
        TOfficerContext c{kPastorContext};
        // The officer's name goes into the slot labelled "Dilayani Oleh", which
        // SpeedButton5Click() ties to Edit53 when it opens the picker.
        c.fills = {{"Dilayani Oleh", OfficerSlots::name()}};
        FCariNIP->registerContext(c);
    }
}

// Checks the matching radio itself so resetForm() and fill() can call it as well as the clicks.
// The third argument is !internal, so the person's fields can be typed only when external.
void TFDaftarKawin::personStatusClick(Person &p, bool internal) {
    (internal ? p.internal : p.external)->setChecked(true);
    applySide({{p.nij}, p.texts, p.dates, {p.pick}}, internal ? "Internal" : "Eksternal", !internal, internal);
}

// Guardian wins over the church status: with "Wali" checked only the guardian rows can be typed.
// Otherwise the guardian rows are locked and the father and mother rows are editable only when
// external.
void TFDaftarKawin::parentsRuleClick(Parents &p) {
    const QList<QLineEdit *> named = {p.fatherName, p.fatherPlace, p.motherName, p.motherPlace};
    const QList<QLineEdit *> guardian = {p.guardianName, p.guardianPlace};
    const Side pair{{p.fatherNij, p.motherNij}, named, {p.fatherBorn, p.motherBorn}, {p.pickFather, p.pickMother}};
    if (p.guardian->isChecked()) {
        // The word "Wali" in the NIJ fields is what fill() later reads back from nij_ayah_ to
        // recheck the guardian radio; values() sends no separate flag.
        applySide(pair, "Wali", false, false);
        applySide({{}, guardian, {p.guardianBorn}, {}}, {}, true, false);
    } else if (p.external->isChecked()) {
        applySide(pair, "Eksternal", true, false);
        applySide({{}, guardian, {p.guardianBorn}, {}}, {}, false, false);
    } else {
        applySide(pair, "Internal", false, true);
        applySide({{}, guardian, {p.guardianBorn}, {}}, {}, false, false);
    }
}

// Reads the wedding default photo through DM->QK4; the image is replaced only when one is found,
// so on failure the caller decides what to show.
bool TFDaftarKawin::loadDefaultPhoto() {
    bool found = false;
    const QByteArray photo = DefaultPhoto::wedding(DM->QK4, &found);
    if (found) Image1->setBytes(photo);
    return found;
}

void TFDaftarKawin::Button1Click() {
    Image1->upload();
}

void TFDaftarKawin::Button2Click() {
    // Without a default photo the message is shown and the whole form is rejected.
    if (!loadDefaultPhoto()) {
        Msg::error(kNoDefaultPhoto);
        reject();
    }
}

void TFDaftarKawin::Button3Click() {
    Msg::plain("Project Berikutnya ya...!");
}

void TFDaftarKawin::SpeedButton5Click() {
    // Edit53 is a local of the constructor, so it is looked up by object name.
    if (FCariNIP) FCariNIP->open(kPastorContext, {{"Dilayani Oleh", control("Edit53")}});
}

// Common and mapped fields are cleared first, then come the default photo or an empty image, the
// first tab, both persons and both parent sides back to internal with parents, and the two times
// set to now, which map_.reset() does not touch.
void TFDaftarKawin::resetForm() {
    resetCommon();
    map_.reset();
    if (!loadDefaultPhoto()) Image1->setBytes({});
    PageControl1->setCurrentIndex(0);
    for (Person *p : {&groom, &bride}) personStatusClick(*p, true);
    for (Parents *p : {&groomParents, &brideParents}) {
        p->internal->setChecked(true);
        p->parents->setChecked(true);
        parentsRuleClick(*p);
    }
    DateTimePicker16->setTime(Clock::now().time());
    DateTimePicker17->setTime(Clock::now().time());
}

void TFDaftarKawin::fill(const TQuery &row) {
    // Only the exact word Eksternal counts as external; an empty or other value gives internal.
    const auto external = [&](const char *column) { return row.field(column).asString() == QLatin1String("Eksternal"); };
    // Radios are set before map_.load() because the status handlers write status words into the
    // NIJ fields; loading afterwards puts the stored numbers back.
    personStatusClick(groom, !external("ineks_pria"));
    personStatusClick(bride, !external("ineks_wanita"));
    const QPair<Parents *, QString> sides[] = {{&groomParents, "pria"}, {&brideParents, "wanita"}};
    for (const auto &[p, s] : sides) {
        (external(("ineks_ortu_" + s).toLatin1().constData()) ? p->external : p->internal)->setChecked(true);
        (row.field("nij_ayah_" + s).asString() == QLatin1String("Wali") ? p->guardian : p->parents)->setChecked(true);
        parentsRuleClick(*p);
    }
    map_.load(row);
    // The times are read apart from map_, from jam_capil and jam_pemberkatan.
    DateTimePicker16->setTime(row.field("jam_capil").asTime());
    DateTimePicker17->setTime(row.field("jam_pemberkatan").asTime());
}

// Adds what map_ lacks: the four status words as :ip, :iw, :iop and :iow and the two times as
// :jamc and :jamp.
QVariantMap TFDaftarKawin::values() const {
    QVariantMap v = map_.values();
    const auto word = [](const QRadioButton *external) { return external->isChecked() ? "Eksternal" : "Internal"; };
    v.insert("ip", word(groom.external));
    v.insert("iw", word(bride.external));
    v.insert("iop", word(groomParents.external));
    v.insert("iow", word(brideParents.external));
    v.insert("jamc", DateTimePicker16->time());
    v.insert("jamp", DateTimePicker17->time());
    return v;
}
