#include "officers/carioffice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/dm.h"
#include "core/query.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/msg.h"

using Controls::named;

namespace {

void deselect(QRadioButton *r) {
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
}

// A filter control: enabled with a white face, or disabled and grey.
void enable(QWidget *w, bool on) {
    w->setEnabled(on);
    if (on) w->setFocus();
}

}  // namespace

SearchConfig searchConfig(const Officers::Register &r) {
    SearchConfig c;
    c.objectName = r.searchName;
    c.title = r.searchTitle;
    QStringList columns;
    for (const Officers::RegisterField &f : r.fields)
        if (f.kind != Officers::FieldKind::Photo) columns << f.column;
    columns << "username";
    c.list = {"select " + columns.join(',') + " from " + r.table};
    c.byName = r.byName;
    c.byChoice = r.byChoice;
    if (r.ordered) c.order = "order by tgl_mulai";
    c.keyColumn = r.keyColumn;
    c.deleteSql = "delete from " + r.table + " where " + r.keyColumn + "=:ni";
    c.photoSql = "select foto from " + r.table + " where " + r.keyColumn + "=:ni";
    return c;
}

TFCariOfficerList::TFCariOfficerList(TDM *dm, SearchConfig config, QWidget *parent)
    : TScreen(dm, parent), c_(std::move(config)) {
    setObjectName(c_.objectName);
    setWindowTitle(c_.title);
    resize(900, 560);

    GroupBox1 = named(new QGroupBox(" Filter Pencarian ", this), "GroupBox1");
    RadioButton1 = named(new QRadioButton(c_.byName.caption, GroupBox1), "RadioButton1");
    Edit1 = named(new QLineEdit(GroupBox1), "Edit1");
    Fields::capitalise(Edit1);
    RadioButton2 = named(new QRadioButton(c_.byChoice.caption, GroupBox1), "RadioButton2");
    ComboBox1 = named(new QComboBox(GroupBox1), "ComboBox1");
    Fields::chooseOnly(ComboBox1, c_.byChoice.items);
    auto *filter = new QGridLayout(GroupBox1);
    filter->addWidget(RadioButton1, 0, 0);
    filter->addWidget(Edit1, 0, 1);
    filter->addWidget(RadioButton2, 1, 0);
    filter->addWidget(ComboBox1, 1, 1, Qt::AlignLeft);
    filter->setColumnStretch(1, 1);

    BitBtn1 = Controls::button("Cari", "BitBtn1", this, "Cari");
    BitBtn2 = Controls::button("Hapus", "BitBtn2", this, "Hapus");
    BitBtn3 = Controls::button("Reset", "BitBtn3", this, "Reset");
    BitBtn4 = Controls::button("Close", "BitBtn4", this, "Close");
    auto *commands = new QVBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) commands->addWidget(b);
    commands->addStretch(1);

    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    DBGrid1->setSource(rows());
    if (!c_.columns.isEmpty()) DBGrid1->setColumns(c_.columns);
    StatusBar1 = named(new QLabel(this), "StatusBar1");
    StatusBar1->setFrameShape(QFrame::StyledPanel);

    auto *top = new QHBoxLayout;
    top->addWidget(GroupBox1, 1);
    top->addLayout(commands);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(StatusBar1);

    on(RadioButton1, &QRadioButton::clicked, [this] { RadioButton1Click(); });
    on(RadioButton2, &QRadioButton::clicked, [this] { RadioButton2Click(); });
    on(Edit1, &QLineEdit::returnPressed, [this] { BitBtn1Click(); });
    on(BitBtn1, &QPushButton::clicked, [this] { BitBtn1Click(); });
    on(BitBtn2, &QPushButton::clicked, [this] { BitBtn2Click(); });
    on(BitBtn3, &QPushButton::clicked, [this] { BitBtn3Click(); });
    on(BitBtn4, &QPushButton::clicked, [this] { BitBtn4Click(); });
    on(DBGrid1, &TDBGrid::rowActivated, [this] { DBGrid1DblClick(); });
}

TQuery &TFCariOfficerList::rows() const {
    return DM->Q6;
}
const TQuery &TFCariOfficerList::row() const {
    return rows();
}

bool TFCariOfficerList::choose() {
    photo_.clear();
    return showModal() == QDialog::Accepted;
}

void TFCariOfficerList::FormActivate() {
    deselect(RadioButton1);
    deselect(RadioButton2);
    setFilter(0);
    StatusBar1->clear();
    load(-1);
}

void TFCariOfficerList::setFilter(int filter) {
    Edit1->clear();
    Fields::resetCombo(ComboBox1);
    enable(Edit1, filter == 1);
    enable(ComboBox1, filter == 2);
    if (filter != 0) {
        const QString caption = filter == 1 ? c_.byName.caption : c_.byChoice.caption;
        StatusBar1->setText("Pencarian Berdasarkan : \"" + caption + "\"");
    }
}

void TFCariOfficerList::RadioButton1Click() {
    setFilter(1);
}
void TFCariOfficerList::RadioButton2Click() {
    setFilter(2);
}

// -1: the full list as on opening (ordered where the register orders it);
// 0: "Cari" without a filter (all rows as the server returns them).
void TFCariOfficerList::load(int filter) {
    TQuery &q = rows();
    q.clear();
    for (const QString &line : c_.list) q.add(line);
    if (filter == 1) {
        q.add(c_.byName.line);
        q.param(c_.byName.param).setText("%" + Edit1->text() + "%");
    } else if (filter == 2) {
        q.add(c_.byChoice.line);
        q.param(c_.byChoice.param).setText(ComboBox1->currentText());
    }
    if (filter != 0 && !c_.order.isEmpty()) q.add(c_.order);
    q.open();
    DBGrid1->selectRow(0);
}

void TFCariOfficerList::BitBtn1Click() {
    load(RadioButton1->isChecked() ? 1 : RadioButton2->isChecked() ? 2 : 0);
}

void TFCariOfficerList::BitBtn2Click() {
    TQuery &q = rows();
    if (!q.active() || q.isEmpty() || q.eof()) return;
    if (!Msg::confirm("Apakah anda yakin record yang dipilih ini mau dihapus?")) return;
    const QString key = q.field(c_.keyColumn).asString();
    TQuery &d = DM->Q7;
    d.clear();
    d.add(c_.deleteSql);
    d.param("ni").setText(key);
    d.execute();
    FormActivate();
}

void TFCariOfficerList::BitBtn3Click() {
    FormActivate();
}

void TFCariOfficerList::BitBtn4Click() {
    reject();
}

void TFCariOfficerList::DBGrid1DblClick() {
    TQuery &q = rows();
    if (!q.active() || q.isEmpty() || q.eof()) return;
    TQuery &p = DM->Q7;
    p.clear();
    p.add(c_.photoSql);
    p.param("ni").setText(q.field(c_.keyColumn).asString());
    p.open();
    photo_ = p.field("foto").asBytes();
    accept();
}
