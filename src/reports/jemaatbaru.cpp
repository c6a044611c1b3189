/*
 * A screen that finds member registrations in a date range, or on today's date when it is
 * activated. search runs a count and then the list on the same query Q1, so Q1 ends up holding the
 * list that the grid shows. The preview and the spreadsheet export both read Q1's current rows.
 * The preview lays them out as one framed two-line block per registration; the export writes them
 * under kColumns' captions.
 */
#include "reports/jemaatbaru.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/query.h"
#include "report/preview.h"
#include "reports/handover.h"
#include "sheet/sheet.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/grid.h"

namespace {
// Shared by the grid and the spreadsheet export: names are Q1 field names, captions head both,
// widths apply to the grid.
const QList<TDBGrid::Column> kColumns = {{"no_reg", "No.Reg", 150},    {"tgl_reg", "Tgl.Reg", 90},
                                         {"nik", "NIK", 90},           {"nij", "NIJ", 120},
                                         {"nama_gabung", "Nama Lengkap", 220}, {"alamat", "Alamat", 220},
                                         {"sekpel", "Sektor", 60}};
}  // namespace

TFRepJemaatBaru::TFRepJemaatBaru(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    using Controls::named;
    setObjectName("FRepJemaatBaru");
    setWindowTitle("Report Warga Jemaat BARU");
    DateTimePicker1 = named(new QDateEdit(this), "DateTimePicker1");
    DateTimePicker2 = named(new QDateEdit(this), "DateTimePicker2");
    Fields::dateField(DateTimePicker1);
    Fields::dateField(DateTimePicker2);
    Button1 = Controls::button("Cari", "Button1", this);
    Button2 = Controls::button("Close", "Button2", this);
    Button3 = Controls::button("Preview", "Button3", this);
    Button4 = Controls::button("MS-Excel", "Button4", this);
    Label5 = named(new QLabel(this), "Label5");
    Label8 = named(new QLabel(this), "Label8");
    Label8->setStyleSheet("color: red; font-weight: bold;");
    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    // The grid follows Q1, so each search's list appears in it.
    DBGrid1->setSource(DM->Q1);
    DBGrid1->setColumns(kColumns);

    auto *left = new QGridLayout;
    left->addWidget(new QLabel("Tanggal", this), 0, 0);
    left->addWidget(DateTimePicker1, 0, 1);
    left->addWidget(new QLabel("Sampai", this), 1, 0);
    left->addWidget(DateTimePicker2, 1, 1);
    auto *leftButtons = new QHBoxLayout;
    leftButtons->addWidget(Button1);
    leftButtons->addWidget(Button2);
    left->addLayout(leftButtons, 2, 0, 1, 2);
    auto *right = new QVBoxLayout;
    right->addWidget(Label5);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel("JUMLAH JEMAAT BARU :", this));
    countRow->addWidget(Label8);
    countRow->addStretch(1);
    right->addLayout(countRow);
    right->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addSpacing(24);
    top->addLayout(right, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Button3);
    bottom->addWidget(Button4);
    bottom->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
    resize(980, 560);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
}

// The count runs first on Q1 and the list last, so after the call Q1 holds the list. The
// parameters are bound after each statement is built. Without a range only :tr is bound, to
// today's date. Label5 shows the pickers' dates in either case.
void TFRepJemaatBaru::search(const QString &countWhere, const QString &listWhere, bool range) {
    const QDate d1 = DateTimePicker1->date(), d2 = DateTimePicker2->date();
    auto bind = [&](TQuery &q) {
        if (range) {
            q.param("tr1").setDate(d1);
            q.param("tr2").setDate(d2);
        } else {
            q.param("tr").setDate(Clock::today());
        }
    };
    TQuery &q = DM->Q1;
    q.clear();
    q.add("select count(nij) as jml from registrasi");
    q.add(countWhere);
    bind(q);
    q.open();
    Label8->setText(QString::number(q.field("jml").asInteger()) + " Orang");
    Label5->setText("PERIODE " + Fmt::shortDate(d1) + " sampai " + Fmt::shortDate(d2));
    q.clear();
    q.add("select r.*,d.nama_gabung,d.sekpel,d.alamat from registrasi r,detail_kk d");
    q.add("where r.nij=d.nij");
    q.add(listWhere);
    q.add("order by r.tgl_reg,r.no_reg");
    bind(q);
    q.open();
}

// The pickers are reset first, so the period line matches the search that follows.
void TFRepJemaatBaru::FormActivate() {
    Fields::resetDate(DateTimePicker1);
    Fields::resetDate(DateTimePicker2);
    search("where tgl_reg=:tr", "and r.tgl_reg=:tr", false);
}

void TFRepJemaatBaru::Button1Click() {
    search("where tgl_reg>=:tr1 and tgl_reg<=:tr2", "and r.tgl_reg>=:tr1 and r.tgl_reg<=:tr2", true);
}

void TFRepJemaatBaru::Button2Click() {
    reject();
}

// The header line returns the same text for every row it is asked about. The stock detail band is
// cleared and replaced by a box from 0.4 to 2lh + 1.8 in a band 2lh + 2.4 high: with lh = 4 the
// box ends at 9.8 and the band at 10.4. The summary is cleared before the count line is added.
Report::List TFRepJemaatBaru::report(const QString &periodLine) const {
    using Report::Style;
    Report::List r("LAPORAN REGISTRASI JEMAAT", Report::Portrait, Report::Stamp::Print, false);
    r.headerLine([periodLine](const Report::Ctx &) { return periodLine; }, Style().size(9).bold());
    const Report::Columns cols = {{"No.Registrasi", "no_reg", 38}, {"Tgl.Registrasi", "tgl_reg", 28},
                                  {"NIK", "nik", 22},              {"NIJ", "nij", 32},
                                  {"Nama Lengkap", "nama_gabung"}, {"Sektor", "sekpel", 16, Qt::AlignHCenter}};
    r.columns(cols, true);
    r.columnHeader().box(QRectF(0, 0.3, r.width(), Style().bold().lineHeight() + 1.0));
    // One framed box of two lines per registration.
    Report::Band &d = r.detail();
    d.clear();
    const double lh = Style().lineHeight();
    d.fields(cols, 1.0);
    d.text(1, 1.0 + lh, 16, "Alamat :");
    d.field(17, 1.0 + lh, r.width() - 18, "alamat");
    d.box(QRectF(0, 0.4, r.width(), 2 * lh + 1.4));
    d.height(2 * lh + 2.4);
    r.summary().clear();
    r.count("Jumlah Jemaat Baru :");
    r.footer(Report::PageNo::None);
    return r;
}

void TFRepJemaatBaru::Button3Click() {
    const QString period =
        "Periode : " + Fmt::shortDate(DateTimePicker1->date()) + " - " + Fmt::shortDate(DateTimePicker2->date());
    // The report runs over the rows of the last search, not over the dates now in the pickers.
    Report::show(this, report(period), Report::Rows(DM->Q1));
}

// Rows 1 and 2 hold the title and period, row 3 is blank, row 4 the captions, and Q1's record r
// goes to row r + 5 (1-based columns). Dates of 5 and 7 January propose "regwj__5 Januari-7
// Januari.xls" in the export folder.
void TFRepJemaatBaru::Button4Click() {
    const QDate d1 = DateTimePicker1->date(), d2 = DateTimePicker2->date();
    Sheet::Writer w(QStringLiteral("Laporan Registrasi Warga Jemaat"));
    for (int c = 0; c < kColumns.size(); ++c) w.cell(4, c + 1) = kColumns[c].caption;
    w.cell(1, 1) = "LAPORAN REGISTRASI WARGA JEMAAT";
    w.cell(2, 1) = "Periode : " + Fmt::shortDate(d1) + " sampai " + Fmt::shortDate(d2);
    w.cell(3, 1) = "";
    const TQuery &q = DM->Q1;
    for (int r = 0; r < q.recordCount(); ++r)
        for (int c = 0; c < kColumns.size(); ++c) w.setValue(r + 5, c + 1, q.value(r, kColumns[c].name).value());
    Reports::handOver(w, "Apakah Data Jemaat mau ditampilkan di Ms.Excel..?",
                      Reports::exportFolder() + "/regwj__" + Reports::dayMonth(d1) + "-" + Reports::dayMonth(d2) + ".xls");
}
