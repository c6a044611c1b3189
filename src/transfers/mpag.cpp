/*
 * Records payments of the burial-ground dues per receipt and charts, per sector, how many living
 * members have been paid for in a period. TFMPAG collects payer lines in a work list over a
 * temporary table (Payers.table()); the total, the household shortcut and the printed receipt all
 * read that table. TransferStore::saveReceipt stores the lines together with the version read at
 * load, so a receipt changed elsewhere is reported rather than overwritten. reset empties the list
 * and marks the receipt new, and a new receipt depends on it. TFCariMPAG lists stored payer lines,
 * deletes receipts and hands a chosen one to TFMPAG::load.
 */
#include "transfers/mpag.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include "core/clock.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/query.h"
#include "register/carinij.h"
#include "report/preview.h"
#include "transfers/forms.h"
#include "transfers/parts.h"
#include "transfers/store.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"
#include "finance/posting.h"

using Controls::named;
using namespace TransferParts;

namespace {
// The key the member picker is registered under in build and opened with in SpeedButton1Click; the
// two must match.
const char *const kPicker = "FMPAG.SpeedButton1";
// The number shown for a receipt not yet saved; printing is refused while the field reads it.
const QString kAutoShown = QStringLiteral("[AUTO]");
// The amount each payer line starts with after a reset.
const QString kDefaultAmount = QStringLiteral("50000");
}  // namespace

// ---- note dialog --------------------------------------------------------------

TFKeteranganMPAG::TFKeteranganMPAG(TDM *dm, QLineEdit *receiptNumber, QWidget *parent)
    : TScreen(dm, parent), number_(receiptNumber) {
    setObjectName("FKeteranganMPAG");
    setWindowTitle("Keterangan Kwitansi MPUK");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Button1 = Controls::button("Update", "Button1", this);
    auto *l = new QVBoxLayout(this);
    l->addLayout(Controls::form({{"Keterangan Kwitansi", Edit1}}));
    l->addWidget(Button1);
    // Update only closes the dialog. The note stays in Edit1, where SpeedButton5Click reads it
    // into the receipt.
    on(Button1, &QPushButton::clicked, [this] { accept(); });
}

// number_ is the dues screen's number field, so the note looked up is the one for the receipt
// being edited; with no stored row the field is left empty.
void TFKeteranganMPAG::FormActivate() {
    TQuery &q = DM->Q8;
    q.clear();
    q.add("select keterangan from mpag");
    q.add("where no_kwitansi=:nk");
    q.param("nk").setText(number_->text());
    q.open();
    Edit1->setText(q.isEmpty() ? QString() : q.field("keterangan").asString());
    Edit1->selectAll();
    Edit1->setFocus();
}

// ---- dues screen --------------------------------------------------------------

TFMPAG::TFMPAG(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FMPAG");
    setWindowTitle("Pembayaran MPUK");
    build();
}

void TFMPAG::build() {
    Edit1 = edit(this, "Edit1", true);
    Fields::capitalise(Edit1);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    ComboBox1->setEditable(false);
    DateTimePicker1 = named(new QDateEdit(this), "DateTimePicker1");
    Fields::dateField(DateTimePicker1);
    // The payment date is not typed in; reset and load set it.
    DateTimePicker1->setEnabled(false);
    Edit2 = edit(this, "Edit2", true);
    Edit3 = edit(this, "Edit3", true);
    SpeedButton1 = pickButton(this, "SpeedButton1");
    Edit4 = edit(this, "Edit4", true);
    Edit5 = edit(this, "Edit5");
    CheckBox1 = named(new QCheckBox("Non-Edit", this), "CheckBox1");
    Button1 = Controls::button("Add", "Button1", this);
    Button2 = Controls::button("Batal", "Button2", this);
    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    DBGrid1->setColumns({{"nij", "NIJ", 110},
                         {"nama_gabung", "Nama", 200},
                         {"sex", "Sex", 60},
                         {"sekpel", "SekPel", 50},
                         {"nominal", "Nominal", 80}});
    StatusBar1 = named(new QLabel(this), "StatusBar1");
    // The dialog is given the number field itself, not its text, so it sees the current number
    // each time it opens.
    FKeteranganMPAG = new TFKeteranganMPAG(DM, Edit1, this);

    TWorkList::Config w;
    w.list = &DM->QMPAGTemp;
    w.work = &DM->Q4;
    w.grid = DBGrid1;
    w.base = "mpag_detail_temp_";
    // Only nij and nominal have parameter names, matching the two columns that Button1Click
    // inserts into the temporary table; the name field has none.
    w.fields = TFieldMap({{Edit3, "nij", "ni"}, {Edit4, "nama_gabung", ""}, {Edit5, "nominal", "no", TFieldMap::Amount}});
    // One line per member. Button1Click looks for this key before it offers the whole household.
    w.key = {"nij"};
    // A line whose member is gone from the register is neither shown nor saved.
    w.show = {"select m.nij,d.nama_gabung,d.sex,d.sekpel,m.nominal from %1 m,detail_kk d", "where d.nij=m.nij"};
    w.orderBy = "order by m.id";
    w.confirmRemove = "Apakah anda yakin mau batalkan record ini?";
    Payers = TWorkList(*DM, w);

    TFCariNIJ::Context c;
    c.select = "select nij,nama_gabung,sekpel from detail_kk";
    c.fill = {{"nij", Edit3}, {"nama_gabung", Edit4}};
    // Choosing a member in the picker fills the NIJ and name fields.
    FCariNIJ->registerContext(kPicker, c);

    // The chart: living members against members paid for, per sector.
    SeriesJemaat = new QBarSet("Jumlah Jemaat");
    SeriesBayar = new QBarSet("Sudah Bayar");
    auto *series = new QBarSeries;
    series->append(SeriesJemaat);
    series->append(SeriesBayar);
    series->setLabelsVisible(true);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->setTitle("Jumlah Jemaat VS Jemaat Sudah Bayar MPUK di Gereja");
    chart->legend()->setAlignment(Qt::AlignBottom);
    axisX_ = new QBarCategoryAxis;
    axisX_->setTitleText("Sektor Pelayanan");
    axisY_ = new QValueAxis;
    axisY_->setTitleText("Jumlah Jemaat");
    // Axis labels are hidden because the bars carry their own value labels; drawChart sets the
    // range.
    axisY_->setLabelsVisible(false);
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);
    series->attachAxis(axisX_);
    series->attachAxis(axisY_);
    Chart1 = named(new QChartView(chart, this), "Chart1");
    Chart1->setMinimumHeight(260);
    LabelPeriode = named(new QLabel(this), "LabelPeriode");
    LabelPeriode->setAlignment(Qt::AlignCenter);

    auto *banner = new QLabel("Pembayaran Iuran Tanah Makam MPUK", this);
    banner->setStyleSheet("font-size: 16pt; font-weight: bold;");
    auto *mpuk = Controls::form({{"No.Kwitansi", Edit1},
                                 {"Periode", ComboBox1},
                                 {"Tgl.Bayar", DateTimePicker1},
                                 {"Total Nominal", Edit2}});
    auto *detail = new QVBoxLayout;
    detail->addLayout(Controls::form({{"NIJ", nullptr, row({Edit3, SpeedButton1})},
                                      {"Nama Jemaat", Edit4},
                                      {"Nominal", nullptr, row({new QLabel("Rp", this), Edit5, CheckBox1})}}));
    detail->addLayout(row({Button1, Button2}));
    detail->addWidget(DBGrid1);
    auto *left = new QVBoxLayout;
    left->addWidget(group(" MPUK ", mpuk));
    left->addWidget(group(" Detail Pembayaran ", detail));
    auto *right = new QVBoxLayout;
    right->addWidget(Chart1);
    right->addWidget(LabelPeriode);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    const auto b = Controls::commands(this,
                                      {{"SpeedButton5", "Simpan", "Simpan", [this] { SpeedButton5Click(); }},
                                       {"SpeedButton6", "Cari", "Cari", [this] { SpeedButton6Click(); }},
                                       {"SpeedButton7", "Cetak Kwitansi", "Cetak Kwitansi", [this] { SpeedButton7Click(); }},
                                       {"SpeedButton8", "Reset Form", "Reset Form", [this] { SpeedButton8Click(); }},
                                       {"SpeedButton9", "Batal Kwitansi", "Batal Kwitansi", [this] { SpeedButton9Click(); }},
                                       {"SpeedButton10", "Close", "Close", [this] { reject(); }}},
                                      buttons);
    SpeedButton5 = b[0];
    SpeedButton6 = b[1];
    SpeedButton7 = b[2];
    SpeedButton8 = b[3];
    SpeedButton9 = b[4];
    SpeedButton10 = b[5];
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addWidget(banner);
    main->addLayout(buttons);
    main->addLayout(columns);
    main->addWidget(StatusBar1);

    // activated fires only on a user's choice. reset and load refill the periods from code, so
    // they call drawChart themselves.
    on(ComboBox1, &QComboBox::activated, [this] { ComboBox1Change(); });
    on(CheckBox1, &QCheckBox::clicked, [this] { CheckBox1Click(); });
    on(SpeedButton1, &QPushButton::clicked, [this] { SpeedButton1Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(DBGrid1, &TDBGrid::rowActivated, [this] { DBGrid1DblClick(); });
    resize(1150, 640);
}

void TFMPAG::FormActivate() {
    reset();
}

void TFMPAG::SpeedButton8Click() {
    reset();
}

void TFMPAG::reset() {
    // Marks the receipt as new before anything else is reset.
    version_ = -1;
    setNumber(kAutoShown);
    // setNumber returns early when the field already reads [AUTO], so the list is emptied
    // separately; otherwise the lines of the receipt just edited would remain.
    Payers.empty();
    // Periods are offered before drawChart, which reads the selected one.
    offerPeriods(*DM, ComboBox1);
    Fields::resetDate(DateTimePicker1);
    total_ = 0;
    Edit2->setText("0");
    Edit3->clear();
    Edit4->clear();
    Edit5->setText(kDefaultAmount);
    CheckBox1->setChecked(true);
    lock(Edit5, true);
    // Cleared so one receipt's note does not carry into the next.
    FKeteranganMPAG->Edit1->clear();
    drawChart();
}

void TFMPAG::setNumber(const QString &number) {
    // Setting the number already shown reloads nothing, so lines changed on screen survive. A
    // caller that needs a reload changes the field first.
    if (Edit1->text() == number) return;
    Edit1->setText(number);
    StatusBar1->setText("Update Data...Mohon Menunggu");
    TQuery &q = DM->Q5;
    q.clear();
    // Stored lines are joined to the register, so a member removed from detail_kk drops out of the
    // loaded list.
    q.add("select m.nij,d.nama_gabung,d.sex,d.sekpel,m.nominal from mpag_detail m,detail_kk d");
    q.add("where d.nij=m.nij");
    q.add("and m.no_kwitansi=:nk");
    q.param("nk").setText(number);
    q.open();
    Payers.fill(q);
    StatusBar1->clear();
}

void TFMPAG::showTotal() {
    TQuery &q = DM->Q4;
    q.clear();
    q.add("select sum(nominal) as total from " + Payers.table());
    q.open();
    // Kept in total_ as well as shown in the field.
    total_ = q.field("total").asFloat();
    // Thousands separated, no decimals; a zero total shows nothing.
    Edit2->setText(total_ == 0 ? QString() : Fmt::amount(total_));
}

void TFMPAG::drawChart() {
    const QString period = ComboBox1->currentText();
    LabelPeriode->setText("PERIODE : " + period);
    TQuery &q = DM->Q8;
    q.clear();
    q.add("select sekpel,count(sekpel) as jml from detail_kk");
    q.add("where sts_hidup=:sh");
    q.add("group by sekpel");
    q.add("order by sekpel");
    q.param("sh").setText("Hidup");
    q.open();
    // Per sector, living members go in first and members paid for go in second. QMap keeps sectors
    // in ascending order, and a sector where nobody paid keeps 0 as its second value.
    QMap<qint64, QPair<qint64, qint64>> bars;
    for (int r = 0; r < q.recordCount(); ++r) bars[q.value(r, "sekpel").asInteger()].first = q.value(r, "jml").asInteger();
    q.clear();
    // Each member once, however many receipts of the period name them.
    q.add("select d.sekpel,count(distinct d.nij) as jml from detail_kk d,mpag m,mpag_detail md");
    q.add("where md.nij=d.nij");
    q.add("and m.no_kwitansi=md.no_kwitansi");
    q.add("and d.sts_hidup=:sh and m.periode=:pe");
    // Receipts with a zero total do not count as payment.
    q.add("and m.total_nominal<>0");
    q.add("group by d.sekpel");
    q.add("order by d.sekpel");
    q.param("sh").setText("Hidup");
    q.param("pe").setText(period);
    q.open();
    for (int r = 0; r < q.recordCount(); ++r) bars[q.value(r, "sekpel").asInteger()].second = q.value(r, "jml").asInteger();
    SeriesJemaat->remove(0, SeriesJemaat->count());
    SeriesBayar->remove(0, SeriesBayar->count());
    QStringList sectors;
    qint64 top = 0;
    for (auto it = bars.cbegin(); it != bars.cend(); ++it) {
        sectors << QString::number(it.key());
        *SeriesJemaat << double(it.value().first);
        *SeriesBayar << double(it.value().second);
        top = std::max({top, it.value().first, it.value().second});
    }
    axisX_->clear();
    axisX_->append(sectors);
    // Headroom above the tallest bar: a top of 40 gives a range of 0 to 47.
    axisY_->setRange(0, double(top) * 1.15 + 1);
}

void TFMPAG::ComboBox1Change() {
    drawChart();
}

void TFMPAG::CheckBox1Click() {
    // Checked means Non-Edit, so the amount is locked. Unchecking unlocks it and selects the text
    // for typing.
    const bool locked = CheckBox1->isChecked();
    lock(Edit5, locked);
    if (!locked) {
        Edit5->setFocus();
        Edit5->selectAll();
    }
}

void TFMPAG::SpeedButton1Click() {
    FCariNIJ->open(kPicker);
}

void TFMPAG::Button1Click() {
    const QString nij = Edit3->text();
    if (nij.isEmpty() || Edit4->text().isEmpty()) {
        Msg::error("Maaf...NIJ dan Nama tidak boleh kosong");
        return;
    }
    double nominal = 0;
    // amount parses the text into nominal; when it returns false, nothing is added.
    if (!amount(Edit5->text(), "Nominal", nominal)) return;
    // The field is rewritten as a whole number with any fraction dropped, so 50000.5 becomes
    // 50000.
    Edit5->setText(QString::number(qint64(nominal)));
    TQuery &q = DM->Q4;
    q.clear();
    q.add("select * from " + Payers.table());
    q.add("where nij=:ni");
    q.param("ni").setText(nij);
    q.open();
    // The household is offered only for a member not yet in the list; a member already listed goes
    // through Payers.add with the new amount.
    if (!q.isEmpty() || !Msg::confirm("Apakah anda mau masukkan seluruh anggota keluarga?")) {
        Payers.add();  // the amount of a member in the list, or the member alone
    } else {
        // The living members of the household who are not in the list yet.
        TQuery &m = DM->Q2;
        m.clear();
        m.add("select nij from detail_kk");
        m.add("where nik=:ni and sts_hidup=:sh");
        m.add("and nij not in (select nij from " + Payers.table() + ")");
        m.add("order by nij");
        // The household key is "NK-" plus five characters of the NIJ starting at index 3, and a
        // shorter NIJ gives fewer. The chosen member is among the rows only if living under that
        // key.
        m.param("ni").setText("NK-" + nij.mid(3, 5));
        m.param("sh").setText("Hidup");
        m.open();
        for (int r = 0; r < m.recordCount(); ++r) {
            q.clear();
            q.add("insert into " + Payers.table() + "(nij,nominal)values(:ni,:no)");
            q.param("ni").setText(m.value(r, "nij").asString());
            // Each added member gets the amount typed for the chosen one.
            q.param("no").setFloat(nominal);
            q.execute();
        }
        // The inserts bypass the work list, so it reloads to show them.
        Payers.reload();
    }
    Edit3->clear();
    Edit4->clear();
    // The fields are cleared and the total is summed again from the table.
    showTotal();
}

void TFMPAG::Button2Click() {
    // The total is recomputed only when a line was actually removed.
    if (Payers.remove()) showTotal();
}

void TFMPAG::DBGrid1DblClick() {
    // edit puts the chosen line back into the fields, and the amount is locked again afterwards.
    if (!Payers.edit()) return;
    CheckBox1->setChecked(true);
    lock(Edit5, true);
}

void TFMPAG::SpeedButton6Click() {
    if (search_) search_->showModal();
}

void TFMPAG::SpeedButton5Click() {
    // Reloaded first, so the check and the save use the temporary table's current lines.
    Payers.reload();
    const TQuery &lines = Payers.lines();
    if (lines.isEmpty()) {
        Msg::error("Maaf...Data Pembayar masih kosong! Tidak dapat disimpan");
        return;
    }
    const QString period = ComboBox1->currentText();
    // Members paid for already in this period are told, not refused.
    TQuery &q = DM->Q2;
    for (int r = 0; r < lines.recordCount(); ++r) {
        q.clear();
        q.add("select m.periode,d.nij from mpag m,mpag_detail d");
        q.add("where m.no_kwitansi=d.no_kwitansi");
        q.add("and d.nij=:ni and m.periode=:pe");
        q.param("ni").setText(lines.value(r, "nij").asString());
        q.param("pe").setText(period);
        q.open();
        // One message per stored receipt of the period naming this member, so a member on two
        // receipts is reported twice.
        for (int i = 0; i < q.recordCount(); ++i)
            Msg::plain("Jemaat A/N : " + lines.value(r, "nama_gabung").asString() + " sudah bayar untuk periode " + period);
    }
    if (!Msg::confirm("Apakah Anda mau melanjutkan Transaksi ini ?")) {
        // Declining discards the whole receipt being built, not only the warning.
        reset();
        return;
    }
    TransferStore::Receipt receipt;
    receipt.number = Edit1->text();
    receipt.periode = period;
    receipt.tglBayar = DateTimePicker1->date();
    receipt.keterangan = FKeteranganMPAG->Edit1->text();
    receipt.payers = TransferStore::linesOf(lines, {"nij", "nominal"});
    // The version read at load lets saveReceipt report a receipt changed since then; -1 marks a
    // new one.
    receipt.version = version_;
    const TransferStore::Outcome outcome = TransferStore::saveReceipt(*DM, receipt);
    if (outcome == TransferStore::Outcome::ChangedElsewhere) {
        // Clearing the number before load makes setNumber see a new value, so it reloads the
        // stored lines instead of returning early.
        offerReload(DM->QTemp, {"select * from mpag"}, "no_kwitansi", receipt.number, [this](const TQuery &stored) {
            Edit1->clear();  // the stored payers, not the ones on screen
            load(stored);
        });
        return;
    }
    if (outcome == TransferStore::Outcome::Inserted) {
        // printReceipt reads Edit1, so the number is written back before printing. Printing
        // happens before reset empties the list.
        Edit1->setText(receipt.number);
        Msg::info("Data Pembayaran MPAG berhasil di-input");
        printReceipt();
    } else {
        Msg::info("Data Pembayaran MPAG berhasil di-ubah");
    }
    reset();
}

void TFMPAG::SpeedButton7Click() {
    if (Edit1->text() == kAutoShown) {
        Msg::error("Maaf...Data Kwitansi masih kosong");
        return;
    }
    printReceipt();
}

// The header mixes screen and stored values. Number, period and displayed total come from the
// fields, the spelled sum from the temporary table, the church name from the gereja table, and the
// receiver from the user row of the logged-in user name.
void TFMPAG::printReceipt() {
    TransferForms::ReceiptHeader h;
    h.number = Edit1->text();
    h.period = ComboBox1->currentText();
    h.total = Edit2->text();
    TQuery &q = DM->Q8;
    q.clear();
    q.add("select sum(nominal) as nominal from " + Payers.table());
    q.open();
    h.sum = q.field("nominal").asFloat();
    q.clear();
    q.add("select nama_gereja from gereja");
    q.open();
    h.churchName = q.field("nama_gereja").asString();
    q.clear();
    q.add("select nama from user");
    q.add("where username=:un");
    q.param("un").setText(DM->userName);
    q.open();
    h.receiver = q.field("nama").asString();
    // Reloaded so the printed payer rows match the table summed above.
    Payers.reload();
    const Report::Rows rows(Payers.lines());
    Report::show(this, TransferForms::receipt(h), rows);
}

void TFMPAG::SpeedButton9Click() {
    // A note is allowed only while the total field is empty, which showTotal leaves for a zero
    // total. After reset the field reads 0, so the note is refused.
    if (!Edit2->text().isEmpty()) {
        Msg::error("Maaf...Kwitansi ini tidak dapat diberi KETERANGAN");
        return;
    }
    FKeteranganMPAG->showModal();
}

void TFMPAG::load(const TQuery &row) {
    // The list is read again: a period stored since it was read is offered too.
    offerPeriods(*DM, ComboBox1, row.field("periode").asString());
    DateTimePicker1->setDate(row.field("tgl_bayar").asDate());
    // The version is read before setNumber, so a later save compares against the receipt as
    // loaded.
    version_ = TransferStore::receiptVersion(*DM, row.field("no_kwitansi").asString());
    // setNumber loads the stored lines, and showTotal then sums them.
    setNumber(row.field("no_kwitansi").asString());
    showTotal();
    // The dialog starts empty and looks up the stored note when it opens.
    FKeteranganMPAG->Edit1->clear();
    // The chart follows the period of the loaded receipt.
    drawChart();
}

// ---- search screen ----------------------------------------------------------

TFCariMPAG::TFCariMPAG(TDM *dm, TFMPAG *editor, QWidget *parent) : TSearchScreen(dm, parent) {
    Edit1 = named(new QLineEdit(this), "Edit1");
    Fields::capitalise(Edit1);
    DateTimePicker1 = named(new QDateEdit(this), "DateTimePicker1");
    DateTimePicker2 = named(new QDateEdit(this), "DateTimePicker2");
    Fields::dateField(DateTimePicker1);
    Fields::dateField(DateTimePicker2);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    ComboBox1->setEditable(false);
    Edit2 = named(new QLineEdit(this), "Edit2");
    Fields::capitalise(Edit2);

    Config c;
    c.name = "FCariMPAG";
    c.caption = "File >> Pembayaran MPUK >> Pencarian";
    c.list = &DM->Q6;
    c.work = &DM->Q7;
    // One row per payer line, so a receipt with three payers appears three times.
    c.select = {"select m.no_kwitansi,m.periode,m.tgl_bayar,t.nij,d.nama_gabung,t.nominal from mpag m,detail_kk d,mpag_detail t",
                "where d.nij=t.nij", "and m.no_kwitansi=t.no_kwitansi"};
    c.columns = {{"no_kwitansi", "No.Kwitansi", 250},
                 {"periode", "Periode", 80},
                 {"tgl_bayar", "Tgl.Bayar", 80},
                 {"nama_gabung", "Nama", 200},
                 {"nominal", "Nominal", 80}};
    // The number and name filters match anywhere in the text, and the date filter includes both
    // end dates.
    c.filters = {{"RadioButton1", "No.Kwitansi", {Edit1}, {"and m.no_kwitansi like :nk"},
                  [this](TQuery &q) { q.param("nk").setText("%" + Edit1->text() + "%"); }, QString()},
                 {"RadioButton2", "Tgl.Bayar", {DateTimePicker1, DateTimePicker2},
                  {"and m.tgl_bayar>=:t1 and m.tgl_bayar<=:t2"},
                  [this](TQuery &q) {
                      q.param("t1").setDate(DateTimePicker1->date());
                      q.param("t2").setDate(DateTimePicker2->date());
                  },
                  QString()},
                 {"RadioButton3", "Periode/Nama", {ComboBox1, Edit2}, {"and m.periode=:pe and d.nama_gabung like :ng"},
                  [this](TQuery &q) {
                      q.param("pe").setText(ComboBox1->currentText());
                      q.param("ng").setText("%" + Edit2->text() + "%");
                  },
                  QString()}};
    c.confirmDelete = "Apakah anda yakin record ini mau dihapus?";
    // The receipt and its lines are deleted by the chosen row's number, and then the finance
    // posting's after-delete step runs.
    c.deleteSteps = {{"delete from mpag where no_kwitansi=:nk", "nk", "no_kwitansi"},
                     {"delete from mpag_detail where no_kwitansi=:nk", "nk", "no_kwitansi"}};
    c.afterDelete = FinancePosting::afterDelete(*DM, "mpag");
    // Choosing a row loads its receipt into the editor.
    c.choose = [editor](const TQuery &row) {
        editor->load(row);
        return true;
    };
    setup(c);
    // "Periode/Nama" starts at the current year's period.
    connect(radios[2], &QRadioButton::clicked, this, [this] { showCurrentPeriod(); });
    // The context menu's "Pilih" does the same as a double-click.
    auto *pilih = new QAction("Pilih", DBGrid1);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addAction(pilih);
    connect(pilih, &QAction::triggered, this, [this] { guarded([this] { DBGrid1DblClick(); }); });
}

void TFCariMPAG::FormActivate() {
    // Periods are refilled before the base activation, and the current year's period is selected
    // after it.
    offerPeriods(*DM, ComboBox1);
    TSearchScreen::FormActivate();
    showCurrentPeriod();
}

void TFCariMPAG::showCurrentPeriod() {
    // findText gives -1 when the current period is not offered, which leaves the combo box with no
    // selection.
    ComboBox1->setCurrentIndex(ComboBox1->findText(TransferStore::duesPeriod(Clock::today())));
}
