/*
 * Edits the executive board (PHMJ) rows, one per council member identified by nimp. The read-only
 * council fields and photo are filled through the council picker under kPickerContext, with
 * FormActivate as the hook that clears the screen first. Simpan checks that a member is present,
 * computes the term from the two dates, refuses to change a stored Selesai row, and inserts or
 * updates the phmj row. Cari loads a board row chosen in the FCariPhmj search, and
 * boardSearchConfig defines that search.
 */
#include "officers/phmj.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/defaultphoto.h"
#include "core/dm.h"
#include "core/query.h"
#include "core/words.h"
#include "officers/carioffice.h"
#include "officers/councilbox.h"
#include "officers/officerpicker.h"
#include "officers/rules.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/msg.h"
#include "ui/smallhelpers.h"

using Controls::named;
using Controls::readOnly;

// Must equal a context key registered for the council picker, because open throws for an unknown
// key.
const QString TFPhmj::kPickerContext = QStringLiteral("FPhmj.SpeedButton1");

TFPhmj::TFPhmj(TDM *dm, TFCariOfficer *councilPicker, TFCariOfficerList *search, QWidget *parent)
    : TScreen(dm, parent), FCariNIMP(councilPicker), FCariPhmj(search) {
    setObjectName("FPhmj");
    setWindowTitle("Master >> PHMJ");

    // The five council edits and the "..." button are created by the helper and written back
    // through the given pointers.
    QGroupBox *council = CouncilBox::readOnlyGroup(
        this, " Majelis Jemaat ", "GroupBox1",
        {"Nomor Induk Majelis Periode (NIMP)", "Nama Majelis", "Jabatan", "Periode", "Status"},
        {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5}, 0, &SpeedButton1);
    QGroupBox *photo = CouncilBox::photoGroup(this, &Image1);

    auto *board = named(new QGroupBox(" Pelaksana Harian Majelis Jemaat (PHMJ) ", this), "GroupBox2");
    ComboBox1 = named(new QComboBox(board), "ComboBox1");
    // Restricts the position to the fixed board positions.
    Fields::chooseOnly(ComboBox1, Words::boardPositions());
    RadioButton1 = named(new QRadioButton(Officers::kAktif, board), "RadioButton1");
    RadioButton2 = named(new QRadioButton(Officers::kSelesai, board), "RadioButton2");
    Edit6 = readOnly(board, "Edit6");
    DateTimePicker1 = named(new QDateEdit(board), "DateTimePicker1");
    DateTimePicker2 = named(new QDateEdit(board), "DateTimePicker2");
    Fields::dateField(DateTimePicker1);
    Fields::dateField(DateTimePicker2);
    auto *status = new QHBoxLayout;
    status->addWidget(RadioButton1);
    status->addWidget(RadioButton2);
    status->addStretch(1);
    // The Status row has no single widget and passes the radio layout instead.
    board->setLayout(Controls::form({{"Jabatan", ComboBox1},
                                     {"Status", nullptr, status},
                                     {"Periode", Edit6},
                                     {"Tgl.Mulai", DateTimePicker1},
                                     {"Tgl.Selesai", DateTimePicker2}}));

    auto *commands = new QHBoxLayout;
    const auto b = Controls::commands(this,
                                      {{"SpeedButton2", "Simpan", "Simpan", [this] { SpeedButton2Click(); }},
                                       {"SpeedButton3", "Cari", "Cari", [this] { SpeedButton3Click(); }},
                                       {"SpeedButton4", "Reset Form", "Reset Form", [this] { SpeedButton4Click(); }},
                                       {"SpeedButton5", "Close", "Close", [this] { SpeedButton5Click(); }}},
                                      commands);
    SpeedButton2 = b[0];
    SpeedButton3 = b[1];
    SpeedButton4 = b[2];
    SpeedButton5 = b[3];
    commands->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addWidget(council, 2);
    top->addWidget(photo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addLayout(top);
    layout->addWidget(board);
    layout->addStretch(1);

    // The picker button sits in the council box rather than the command row, so it is connected
    // separately.
    on(SpeedButton1, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    resize(820, 520);
}

// Clears the council fields, resets the board fields, selects Aktif and loads the default photo
// through Q1.
void TFPhmj::FormActivate() {
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5}) e->clear();
    Edit6->setText(Officers::kAuto);
    Fields::resetCombo(ComboBox1);
    RadioButton1->setChecked(true);
    Fields::resetDate(DateTimePicker1);
    Fields::resetDate(DateTimePicker2);
    Image1->setBytes(DefaultPhoto::person(DM->Q1));
}

// The six slot names must be exactly those of the registered context or open throws. The Photo
// slot goes to Image1. beforeFill resets the screen before the chosen member's values arrive;
// there is no afterFill hook.
void TFPhmj::SpeedButton1Click() {
    // A choice starts over: the editor is reset before the council row fills it.
    FCariNIMP->open(kPickerContext,
                    {{"Nomor Induk Majelis Periode (NIMP)", Edit1},
                     {"Nama Majelis", Edit2},
                     {"Jabatan", Edit3},
                     {"Periode", Edit4},
                     {"Status", Edit5},
                     {"Photo", Image1}},
                    {[this] { FormActivate(); }, {}});
}

void TFPhmj::SpeedButton2Click() {
    // A board row names a council member: without one nothing is stored.
    if (Edit1->text().trimmed().isEmpty()) {
        Msg::error("Maaf...Silahkan pilih Majelis (NIMP) terlebih dahulu!");
        return;
    }
    // Edit6 shows the newly computed term even when the save is refused below.
    const QByteArray photo = Image1->bytes();
    const QString term = Officers::period(DateTimePicker1->date(), DateTimePicker2->date());
    Edit6->setText(term);
    const QString status = RadioButton2->isChecked() ? Officers::kSelesai : Officers::kAktif;

    TQuery &q = DM->Q1;
    q.clear();
    q.add("select * from phmj");
    q.add("where nimp=:ni");
    q.param("ni").setText(Edit1->text());
    q.open();
    const bool found = q.recordCount() > 0;
    // The check reads the stored status, not the radio buttons. A row stored as Aktif can be saved
    // as Selesai once, and after that every save is refused.
    if (found && q.field("sts_aktif").asString() == Officers::kSelesai) {
        Msg::error("Maaf...Statusnya sudah \"Selesai\" jadi data tidak boleh diubah");
        return;
    }
    // Both statements use the same parameter names, so the bindings below serve either one; the
    // key is bound as nm here, while the lookup used ni.
    TQuery &w = DM->Q2;
    w.clear();
    if (found) {
        // Every board row of this council member takes the new values.
        w.add("update phmj set jabatan=:ja,sts_aktif=:sa,tgl_mulai=:tm,tgl_selesai=:ts,periode=:pe,foto=:fo,"
              "username=:un");
        w.add("where nimp=:nm");
    } else {
        w.add("insert into phmj(nimp,jabatan,sts_aktif,tgl_mulai,tgl_selesai,periode,foto,username)"
              "values(:nm,:ja,:sa,:tm,:ts,:pe,:fo,:un)");
    }
    w.param("nm").setText(Edit1->text());
    w.param("ja").setText(ComboBox1->currentText());
    w.param("sa").setText(status);
    w.param("tm").setDate(DateTimePicker1->date());
    w.param("ts").setDate(DateTimePicker2->date());
    w.param("pe").setText(term);
    w.param("fo").setBlob(photo);
    w.param("un").setText(DM->userName);
    w.execute();
    Msg::info(found ? "Data PHMJ berhasil di-ubah" : "Data PHMJ berhasil di-input");
    // The screen is cleared after every successful save.
    FormActivate();
}

// Nothing happens when the search closes without a choice. The council fields are read fresh from
// majelis and detail_kk by the chosen nimp, while the board fields and photo come from the search.
void TFPhmj::SpeedButton3Click() {
    if (!FCariPhmj->choose()) return;
    const TQuery &row = FCariPhmj->row();
    const QString nimp = row.field("nimp").asString();
    TQuery &q = DM->Q1;
    q.clear();
    q.add("select d.nama_gabung,m.pnt_dkn,m.periode,m.sts_aktif from majelis m,detail_kk d");
    q.add("where m.nij=d.nij");
    q.add("and m.nimp=:ni");
    q.param("ni").setText(nimp);
    q.open();
    Edit1->setText(nimp);
    Edit2->setText(q.field("nama_gabung").asString());
    Edit3->setText(q.field("pnt_dkn").asString());
    Edit4->setText(q.field("periode").asString());
    Edit5->setText(q.field("sts_aktif").asString());
    Fields::selectText(ComboBox1, row.field("jabatan").asString());
    const QString status = row.field("sts_aktif").asString();
    // Only the two known statuses move the radios; any other value leaves the previous choice
    // checked.
    if (status == Officers::kAktif) RadioButton1->setChecked(true);
    if (status == Officers::kSelesai) RadioButton2->setChecked(true);
    Edit6->setText(row.field("periode").asString());
    Image1->setBytes(FCariPhmj->photo());
    DateTimePicker1->setDate(row.field("tgl_mulai").asDate());
    DateTimePicker2->setDate(row.field("tgl_selesai").asDate());
}

void TFPhmj::SpeedButton4Click() {
    FormActivate();
}

void TFPhmj::SpeedButton5Click() {
    reject();
}

// Starts from the shared council-row search for the phmj table, with its period filter, then
// replaces the listing, the status filter and the columns.
SearchConfig boardSearchConfig() {
    SearchConfig c =
        councilRowsSearch("FCariPhmj", "Master >> PHMJ >> Pencarian", "Nama PHMJ", "phmj", {{"pe", "periode"}});
    // Board rows whose council row or member is missing are not listed; the
    // photo is read for the chosen row only.
    c.list = {"select p.nimp,d.nama_gabung,p.jabatan,p.sts_aktif,p.periode,p.tgl_mulai,p.tgl_selesai "
              "from majelis m,detail_kk d,phmj p",
              "where m.nij=d.nij and m.nimp=p.nimp"};
    // The condition starts with "and" because the replaced listing already ends in a where clause.
    c.byChoice = {"Status", "and p.sts_aktif=:sa", "sa", Words::officerStatus()};
    c.columns = {{"nimp", "NIM", 100}, {"nama_gabung", "Nama", 260}, {"jabatan", "Jabatan", 130},
                 {"periode", "Periode", 90}, {"sts_aktif", "Status", 70}};
    return c;
}
