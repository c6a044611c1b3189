/*
 * Two screens over the council service groups in `majelis_group`. TFGroupMajelis assigns one
 * council member at a time: the picker or a double-click on the list fills the member fields,
 * Simpan inserts or updates that member's row, and the list in DM->Q3 is rebuilt by showList and
 * can be narrowed by group or by name. The same screen also deals every active member into a set
 * number of groups through CouncilGroups::shuffle; that number is entered in a setup panel and
 * kept in groups_. TFPrintGroupMajelis previews the printed groups, either all of them or one
 * chosen group.
 */
#include "officers/groupmajelis.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/age.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/query.h"
#include "officers/groupstore.h"
#include "officers/officerpicker.h"
#include "report/listreport.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"
#include "ui/smallhelpers.h"

using Controls::named;
using Controls::readOnly;

// The context string with which this screen's "..." button opens the council picker.
const QString TFGroupMajelis::kPickerContext = QStringLiteral("FGroupMajelis.SpeedButton1");

namespace {

// A typed number as a whole number; anything else (a space inside, letters)
// is refused before anything is written.
int wholeNumber(const QString &text) {
    // toInt also fails on an empty string, so "12" gives 12, while "1 2" or "" throws
    // std::invalid_argument.
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok) throw std::invalid_argument(("'" + text + "' is not a valid integer value").toStdString());
    return n;
}

// The stored group numbers into a drop-down, the first selected.
void fillGroups(TDM &dm, QComboBox *combo) {
    TQuery &q = dm.Q4;
    q.clear();
    q.add("select distinct grup from majelis_group");
    q.add("order by grup");
    q.open();
    combo->clear();
    for (int r = 0; r < q.recordCount(); ++r) combo->addItem(q.value(r, 0).asString());
    // An empty table leaves nothing selected (index -1), so the combo's text is empty and any
    // later parse of it throws.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

// The printed groups.
Report::ListReport groupReport() {
    Report::ListReport r;
    r.statement = &TDM::QReport;
    // The where clause leaves room for filter lines that begin with "and", such as the "and
    // m.grup=:gr" that Button1Click passes.
    r.select = {"select m.grup,m.nimp,d.nama_gabung,d.sex,j.pnt_dkn,d.sekpel "
                "from majelis_group m,detail_kk d,majelis j",
                "where m.nimp=j.nimp and j.nij=d.nij"};
    r.order = {"order by m.grup,m.nimp"};
    r.title = "PEMBAGIAN KELOMPOK PELAYANAN MAJELIS";
    r.columns = {{"NIMP", "nimp", 30},
                 {"Pnt/Dkn.", "pnt_dkn", 18},
                 {"Nama Majelis", "nama_gabung"},
                 {"Sex", "sex", 18},
                 {"Sektor Pelayanan", "sekpel", 30, Qt::AlignHCenter}};
    // Rows are grouped on grup, and the band below heads each group, with the column captions
    // repeated under it. The order by grup keeps each group's rows together.
    r.groupBy = "grup";
    r.captionsUnderGroup = true;
    r.groupHeader = [](Report::Band &b) {
        const Report::Style bold = Report::Style().size(10).bold();
        b.text(0, 2, 18, "Group :", bold);
        b.field(18, 2, 20, "grup", bold);
        // The band's height fits the bold line it carries, plus the offset at which that line is
        // drawn and a small margin.
        b.height(2 + bold.lineHeight() + 0.5);
    };
    r.pageNo = Report::PageNo::None;
    return r;
}

}  // namespace

TFPrintGroupMajelis::TFPrintGroupMajelis(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FPrintGroupMajelis");
    setWindowTitle("Print");
    auto *box = named(new QGroupBox(" Print Group ", this), "GroupBox1");
    RadioButton1 = named(new QRadioButton("Semua Group", box), "RadioButton1");
    RadioButton2 = named(new QRadioButton("Per Group", box), "RadioButton2");
    ComboBox1 = named(new QComboBox(box), "ComboBox1");
    Fields::chooseOnly(ComboBox1);
    auto *g = new QGridLayout(box);
    g->addWidget(RadioButton1, 0, 0);
    g->addWidget(RadioButton2, 1, 0);
    g->addWidget(ComboBox1, 1, 1);
    auto *buttons = new QHBoxLayout;
    const auto b = Controls::commands(this,
                                      {{"Button1", "Preview", "Preview", [this] { Button1Click(); }},
                                       {"Button2", "Close", "Close", [this] { reject(); }}},
                                      buttons);
    Button1 = b[0];
    Button2 = b[1];
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
    // The drop-down can be used only while "Per Group" is chosen.
    on(RadioButton1, &QRadioButton::clicked, [this] { ComboBox1->setEnabled(false); });
    on(RadioButton2, &QRadioButton::clicked, [this] { ComboBox1->setEnabled(true); });
}

void TFPrintGroupMajelis::FormActivate() {
    // Neither option starts out chosen, and with none chosen Preview prints every group. The group
    // list is read again so that groups written since the last opening appear.
    for (QRadioButton *r : {RadioButton1, RadioButton2}) Fields::deselect(r);
    fillGroups(*DM, ComboBox1);
    ComboBox1->setEnabled(false);
}

void TFPrintGroupMajelis::Button1Click() {
    FilterChoice c;
    // Only "Per Group" narrows the report. The chosen group is parsed before anything runs, so an
    // empty drop-down throws from wholeNumber.
    if (RadioButton2->isChecked()) {
        c.lines = {"and m.grup=:gr"};
        c.params = {{"gr", wholeNumber(ComboBox1->currentText())}};
        c.sentence = "Cetak Berdasarkan : Group " + ComboBox1->currentText();
    } else {
        c.sentence = "Cetak Berdasarkan : Semua Group";
    }
    groupReport().run(this, c);
}

TFGroupMajelis::TFGroupMajelis(TDM *dm, TFCariOfficer *councilPicker, QWidget *parent)
    : TScreen(dm, parent), FCariNIMP(councilPicker) {
    setObjectName("FGroupMajelis");
    setWindowTitle("Master >> Majelis >> Group Majelis");
    resize(980, 640);

    auto *member = named(new QGroupBox(this), "GroupBox1");
    Edit1 = readOnly(member, "Edit1");
    SpeedButton1 = named(new QToolButton(member), "SpeedButton1");
    SpeedButton1->setText("...");
    Edit7 = readOnly(member, "Edit7");
    Edit2 = readOnly(member, "Edit2");
    Edit3 = readOnly(member, "Edit3");
    Edit4 = readOnly(member, "Edit4");
    Edit5 = readOnly(member, "Edit5");
    Edit6 = named(new QLineEdit(member), "Edit6");
    Fields::amountOnly(Edit6);
    Edit6->setPlaceholderText("(Ex. 1,2,3,4,dsb)");
    auto *number = new QHBoxLayout;
    number->addWidget(Edit1, 1);
    number->addWidget(SpeedButton1);
    number->addWidget(Edit7);
    member->setLayout(Controls::form({{"Nomor Induk Majelis (NIM)", nullptr, number},
                                      {"Nama Majelis", Edit2},
                                      {"Sektor Pelayanan", Edit3},
                                      {"Umur", Edit4},
                                      {"Sex", Edit5},
                                      {"Group Majelis", Edit6}}));
    auto *photo = named(new QGroupBox("Photo", this), "GroupBox2");
    Image1 = named(new TPhotoBox(photo), "Image1");
    Image1->setFixedSize(150, 190);
    (new QVBoxLayout(photo))->addWidget(Image1);

    auto *commands = new QHBoxLayout;
    const auto b = Controls::commands(this,
                                      {{"Button1", "Simpan", "Simpan", [this] { Button1Click(); }},
                                       {"Button2", "Hapus", "Hapus", [this] { Button2Click(); }},
                                       {"Button3", "Clear All", "Clear All", [this] { Button3Click(); }},
                                       {"Button5", "Reset", "Reset", [this] { Button5Click(); }},
                                       {"Button7", "Print", "Print", [this] { Button7Click(); }},
                                       {"Button4", "Close", "Close", [this] { reject(); }}},
                                      commands);
    Button1 = b[0];
    Button2 = b[1];
    Button3 = b[2];
    Button5 = b[3];
    Button7 = b[4];
    Button4 = b[5];
    commands->addStretch(1);

    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    // The grid shows whatever DM->Q3 holds: showList rewrites it, and Hapus reads its current row.
    DBGrid1->setSource(DM->Q3);
    DBGrid1->setColumns({{"grup", "Group", 60},
                         {"nimp", "NIMP", 100},
                         {"pnt_dkn", "Pnt/Dkn", 60},
                         {"nama_gabung", "Nama Majelis", 280}});

    auto *filter = named(new QGroupBox(" Filter ", this), "GroupBox3");
    RadioButton1 = named(new QRadioButton("Group", filter), "RadioButton1");
    RadioButton2 = named(new QRadioButton("Nama Majelis", filter), "RadioButton2");
    ComboBox1 = named(new QComboBox(filter), "ComboBox1");
    Fields::chooseOnly(ComboBox1);
    Edit8 = named(new QLineEdit(filter), "Edit8");
    Fields::capitalise(Edit8);
    Button6 = Controls::button("Cari", "Button6", filter);
    auto *fg = new QGridLayout(filter);
    fg->addWidget(RadioButton1, 0, 0);
    fg->addWidget(ComboBox1, 0, 1);
    fg->addWidget(RadioButton2, 1, 0);
    fg->addWidget(Edit8, 1, 1);
    fg->addWidget(Button6, 0, 2, 2, 1);

    SpeedButton2 = Controls::button("Generate Random Group Majelis", "SpeedButton2", this);
    Panel1 = named(new QGroupBox("Setup Group Majelis", this), "Panel1");
    Edit9 = named(new QLineEdit(Panel1), "Edit9");
    Fields::amountOnly(Edit9);
    Button8 = Controls::button("OK", "Button8", Panel1);
    Button9 = Controls::button("Cancel", "Button9", Panel1);
    auto *setup = new QHBoxLayout(Panel1);
    setup->addWidget(new QLabel("Jumlah Group Majelis :", Panel1));
    setup->addWidget(Edit9);
    setup->addWidget(Button8);
    setup->addWidget(Button9);
    Gauge1 = named(new QProgressBar(this), "Gauge1");

    auto *top = new QHBoxLayout;
    top->addWidget(member, 2);
    top->addWidget(photo);
    auto *side = new QVBoxLayout;
    side->addWidget(filter);
    side->addWidget(SpeedButton2);
    side->addWidget(Panel1);
    side->addWidget(Gauge1);
    side->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(DBGrid1, 2);
    bottom->addLayout(side, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addLayout(top);
    layout->addLayout(bottom, 1);

    // The print dialog is created once here and shown modally each time Print is pressed.
    FPrintGroupMajelis = new TFPrintGroupMajelis(dm, this);

    on(SpeedButton1, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    on(Button6, &QPushButton::clicked, [this] { Button6Click(); });
    on(RadioButton1, &QRadioButton::clicked, [this] { RadioButton1Click(); });
    on(RadioButton2, &QRadioButton::clicked, [this] { RadioButton2Click(); });
    on(DBGrid1, &TDBGrid::rowActivated, [this] { DBGrid1DblClick(); });
    on(SpeedButton2, &QPushButton::clicked, [this] { SpeedButton2Click(); });
    on(Button8, &QPushButton::clicked, [this] { Button8Click(); });
    // Pressing Enter in the count field confirms it, just as OK does.
    on(Edit9, &QLineEdit::returnPressed, [this] { Button8Click(); });
    on(Button9, &QPushButton::clicked, [this] { Button9Click(); });
}

// Each condition must begin with "and", because it is appended to the join's where clause. param
// is bound only when it is named, so showList({}) lists every grouped member whose council and
// family rows join.
void TFGroupMajelis::showList(const QStringList &conditions, const QString &param, const QVariant &value) {
    TQuery &q = DM->Q3;
    q.clear();
    q.add("select m.nimp,d.nama_gabung,m.grup,j.pnt_dkn from majelis_group m,detail_kk d,majelis j");
    q.add("where m.nimp=j.nimp and j.nij=d.nij");
    for (const QString &c : conditions) q.add(c);
    q.add("order by m.grup,m.nimp");
    if (!param.isEmpty()) q.param(param).setValue(value);
    q.open();
}

void TFGroupMajelis::FormActivate() {
    // Resets every field and filter, hides the setup panel and gauge, shows the full list and
    // refreshes the group choices. groups_ is not touched, so a count set earlier survives the
    // reset.
    for (QLineEdit *e : {Edit1, Edit7, Edit2, Edit3, Edit4, Edit5, Edit6, Edit8}) e->clear();
    for (QRadioButton *r : {RadioButton1, RadioButton2}) Fields::deselect(r);
    Edit8->setEnabled(false);
    ComboBox1->setEnabled(false);
    Gauge1->hide();
    Panel1->hide();
    Image1->setBytes({});
    showList({});
    fillGroups(*DM, ComboBox1);
    Edit6->setFocus();
}

void TFGroupMajelis::SpeedButton1Click() {
    // The callback given last moves focus to the group field, ready for the number to be typed.
    FCariNIMP->open(kPickerContext,
                    {{"Nomor Induk Majelis (NIM)", Edit1},
                     {"Jabatan", Edit7},
                     {"Nama Majelis", Edit2},
                     {"Sektor Pelayanan", Edit3},
                     {"Umur", Edit4},
                     {"Sex", Edit5},
                     {"Photo", Image1}},
                    {{}, [this] { Edit6->setFocus(); }});
}

void TFGroupMajelis::Button1Click() {
    // The group is parsed first, so a non-numeric or empty entry throws before anything is read or
    // written.
    const int group = wholeNumber(Edit6->text());
    TQuery &q = DM->Q1;
    q.clear();
    q.add("select * from majelis_group");
    q.add("where nimp=:ni");
    q.param("ni").setText(Edit1->text());
    q.open();
    // Found means every row with that number is updated; otherwise a new row is inserted. Q1 stays
    // open while Q2 writes, so the stored photo can still be read from it below.
    const bool found = q.recordCount() > 0;
    TQuery &w = DM->Q2;
    w.clear();
    if (found) {
        w.add("update majelis_group set grup=:gr,foto=:fo,username=:un");
        w.add("where nimp=:ni");
    } else {
        w.add("insert into majelis_group(nimp,grup,foto,username)values(:ni,:gr,:fo,:un)");
    }
    w.param("ni").setText(Edit1->text());
    w.param("gr").setInteger(group);
    // A row loaded from the list shows no photo: the stored one stays.
    w.param("fo").setBlob(found && Image1->isEmpty() ? q.field("foto").asBytes() : Image1->bytes());
    w.param("un").setText(DM->userName);
    w.execute();
    Msg::info(found ? "Data Group Majelis berhasil di-ubah" : "Data Group Majelis berhasil di-input");
    // The reset clears the fields after the message, ready for the next member.
    FormActivate();
}

void TFGroupMajelis::Button2Click() {
    const bool removed =
        Controls::deleteSelected(DM->Q3, "Apakah anda yakin record ini mau dihapus?", [this](const TQuery &row) {
            TQuery &w = DM->Q2;
            w.clear();
            w.add("delete from majelis_group where nimp=:ni");
            w.param("ni").setText(row.field("nimp").asString());
            w.execute();
        });
    // The delete removes every group row with the number of the chosen list row. The screen is
    // reset only when deleteSelected reports a removal.
    if (removed) FormActivate();
}

void TFGroupMajelis::Button3Click() {
    // One confirmation removes every group assignment, not only the ones the list shows.
    if (!Msg::confirm("Apakah anda yakin seluruh Data Group Majelis mau dihapus?")) return;
    TQuery &w = DM->Q2;
    w.clear();
    w.add("delete from majelis_group");  // the account may not truncate a permanent table
    w.execute();
    FormActivate();
}

void TFGroupMajelis::Button5Click() {
    FormActivate();
}

void TFGroupMajelis::RadioButton1Click() {
    Edit8->clear();
    Edit8->setEnabled(false);
    // Choosing the group filter clears and disables the name field, so Cari reads only the
    // drop-down.
    ComboBox1->setEnabled(true);
    ComboBox1->setFocus();
}

void TFGroupMajelis::RadioButton2Click() {
    // The drop-down is disabled but keeps its choice; Cari goes by whichever option is checked.
    ComboBox1->setEnabled(false);
    Edit8->setEnabled(true);
    Edit8->setFocus();
}

void TFGroupMajelis::Button6Click() {
    // With neither option chosen, Cari does nothing. The name filter matches the text anywhere in
    // the name, so "AN" becomes "%AN%"; an empty field becomes "%%" and lists every row whose name
    // is not NULL.
    if (RadioButton1->isChecked())
        showList({"and m.grup=:gr"}, "gr", wholeNumber(ComboBox1->currentText()));
    else if (RadioButton2->isChecked())
        showList({"and d.nama_gabung like :ng"}, "ng", "%" + Edit8->text() + "%");
}

void TFGroupMajelis::DBGrid1DblClick() {
    const TQuery &list = DM->Q3;
    if (!Controls::hasRow(list)) return;
    // The number and group come from the list row, and the member's details are then read through
    // Q1, which leaves the list untouched.
    const QString nimp = list.field("nimp").asString();
    const QString group = list.field("grup").asString();
    TQuery &q = DM->Q1;
    q.clear();
    q.add("select m.nimp,d.nama_gabung,m.pnt_dkn,d.sekpel,d.sex,d.tgl_lahir from majelis m,detail_kk d");
    q.add("where m.nij=d.nij");
    q.add("and m.nimp=:ni and m.sts_aktif=:sa");
    q.param("ni").setText(nimp);
    q.param("sa").setText("Aktif");
    q.open();
    // A member no longer serving loads empty fields.
    const bool found = q.recordCount() > 0;
    Edit1->setText(found ? q.field("nimp").asString() : QString());
    Edit7->setText(found ? q.field("pnt_dkn").asString() : QString());
    Edit2->setText(found ? q.field("nama_gabung").asString() : QString());
    Edit3->setText(found ? q.field("sekpel").asString() : QString());
    // The age is worked out in whole years from the stored birth date.
    Edit4->setText(found ? QString::number(Age::years(q.field("tgl_lahir").asDate())) : QString());
    Edit5->setText(found ? q.field("sex").asString() : QString());
    // The group is shown even when the member is not active and the other fields are empty. The
    // photo box is left as it was.
    Edit6->setText(group);
}

void TFGroupMajelis::Button7Click() {
    FPrintGroupMajelis->showModal();
}

void TFGroupMajelis::showSetup() {
    Edit9->clear();
    Panel1->show();
    Edit9->setFocus();
}

void TFGroupMajelis::Button8Click() {
    // An empty count gets its own message instead of wholeNumber's exception.
    if (Edit9->text().isEmpty()) {
        Msg::error("Maaf...Jumlah Group tidak boleh kosong");
        return;
    }
    const int n = wholeNumber(Edit9->text());
    // Any whole number is kept, zero and negatives included, and a count of 0 or less makes the
    // next Generate open this panel again. Setting the count does not start the grouping; Generate
    // must be pressed again.
    groups_ = n;
    Panel1->hide();
}

void TFGroupMajelis::Button9Click() {
    // Cancel hides the panel and leaves the count as it was.
    Panel1->hide();
}

void TFGroupMajelis::SpeedButton2Click() {
    // Until a positive count is set, this button only opens the setup panel.
    if (groups_ <= 0) {
        showSetup();
        return;
    }
    Msg::plain("Jumlah Group Majelis sudah disetting sebanyak : " + QString::number(groups_));
    // Answering NO reopens the panel so the count can be changed before any dealing.
    if (!Msg::confirm("Pilih \"YES\" untuk Random Group Majelis dan Pilih \"NO\" untuk ubah jumlah group majelis")) {
        showSetup();
        return;
    }
    try {
        Gauge1->show();
        // shuffle reports progress from zero three times (elders, deacons, then the copy into
        // majelis_group), so the gauge resets its maximum and refills for each pass. Members are
        // dealt in turn: with 3 groups, seven drawn elders go to groups 1, 2, 3, 1, 2, 3, 1, and
        // the deacons start again at group 1.
        CouncilGroups::shuffle(*DM, groups_, [this](int done, int of) {
            Gauge1->setMaximum(of);
            Gauge1->setValue(done);
        });
    } catch (const DbError &) {
        Msg::error("Proses Random Group Majelis gagal!");
        FormActivate();
        return;
    }
    Msg::info("Random Group Majelis Selesai");
    Gauge1->hide();
    FormActivate();
}
