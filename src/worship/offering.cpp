/*
 * Builds the five offering reports from fixed definitions and runs each through one shared query,
 * one page layout and one workbook writer. report() hands out a static Definition per worship
 * kind. fill() assembles its SQL on DM->QReport from the select lines, the optional filter and the
 * order, then binds the date range and the chosen item. layout() and write() both call fill()
 * first, so each preview or export reads the rows again. TFRepPersembahan collects a Choice from
 * its dates, check box and drop-down and passes it, with its Definition, to either path.
 */
#include "worship/offering.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dm.h"
#include "core/formats.h"
#include "core/query.h"
#include "core/words.h"
#include "report/pieces.h"
#include "report/preview.h"
#include "sheet/sheet.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "worship/kinds.h"

using Controls::named;

namespace Offering {

namespace {

// A plain text column: it is neither formatted as an amount nor summed.
Column text(const char *caption, const char *column, double width) {
    return {QString::fromUtf8(caption), QString::fromLatin1(column), width, false, false};
}
// An amount column, printed with thousands separators; it is summed by default, so its total
// appears under it in both the preview and the workbook.
Column money(const char *caption, const char *column, double width = 22, bool summed = true) {
    return {QString::fromUtf8(caption), QString::fromLatin1(column), width, true, summed};
}

// The select and date range for a report on a single table. Both bounds are inclusive, so with :t1
// equal to :t2 exactly one day is selected.
QStringList range(const QString &table) {
    return {QStringLiteral("select * from ") + table, QStringLiteral("where tgl>=:t1 and tgl<=:t2")};
}

// "#####,": whole numbers with thousands separators, zero as an empty text.
QString amountText(double v) {
    return v == 0 ? QString() : Fmt::amount(v, 0);
}

}  // namespace

// Each definition is a function-local static, built on the first call and shared afterwards, so
// the returned reference stays valid for as long as the dialog keeps it as d_.
const Definition &report(Worship::Kind kind) {
    static const Definition minggu{
        Worship::Minggu,
        "FRepPersembahanIbadahMinggu",
        "Laporan Persembahan Ibadah Minggu",
        "LAPORAN PERSEMBAHAN IBADAH MINGGU",
        "Jam Ibadah",
        {"07:00", "08:00", "09:00", "18:00"},
        range("ibadah_minggu"),
        "and jam=:ja",
        "ja",
        "Jam : ",
        "Semua Jam Ibadah Minggu",
        "order by tgl,kode",
        {text("Kode", "kode", 36), text("Tanggal", "tgl", 22), text("Jam", "jam", 14), text("Lokasi", "tempat", 16),
         money("Rutin", "kantong_rutin", 28), money("Pembangunan", "kantong_pembangunan", 30),
         money("Persepuluhan", "persepuluhan", 30), money("Syukur", "syukur", 24), money("RVS", "rvs", 24),
         money("Lain-Lain", "kantong_lainlain", 26)},
        {"kantong_rutin", "kantong_pembangunan", "persepuluhan", "syukur", "rvs", "kantong_lainlain"},
    };
    // The sector and thanksgiving reports both filter on the sekpel column and offer the sector
    // list as items.
    static const Definition sektor{
        Worship::Sektor,
        "FRepPersembahanIbadahSektor",
        "Laporan Persembahan Ibadah Sektor",
        "LAPORAN PERSEMBAHAN IBADAH SEKTOR/RUMAH TANGGA",
        "Sektor",
        Words::sectors(),
        range("ibadah_sektor"),
        "and sekpel=:se",
        "se",
        "Sektor Pelayanan : ",
        "Semua Sektor Pelayanan",
        "order by tgl,kode",
        {text("Kode", "kode", 36), text("Tanggal", "tgl", 20), text("SekPel", "sekpel", 14),
         text("Tuan Rumah", "nama_tuan_rumah", 36), text("Pel.Firman", "sts_pf", 22),
         text("Nama Pel.Firman", "nama_pf", 36), text("Liturgos", "liturgos", 22), text("PKT", "pkt", 22),
         money("Kolekte", "kolekte"), money("Syukur", "syukur")},
        {"kolekte", "syukur"},
    };
    // Category worship joins the header with its area lines, so there is one printed line per area
    // and the header columns carry the i. prefix. The date range is a third select line, added
    // after the join condition. Jml.Jemaat is an amount column that is not summed and is left out
    // of the total.
    static const Definition pelkat{
        Worship::Pelkat,
        "FRepPersembahanIbadahPelkat",
        "Laporan Persembahan Ibadah Pelkat",
        "LAPORAN PERSEMBAHAN IBADAH PELAYANAN KATEGORIAL",
        "Pelkat",
        Words::pelkat(),
        {"select i.kode,i.tgl,i.pelkat,d.wilayah,d.nama_tuan_rumah,d.sts_pf,d.nama_pf,d.kolekte,d.syukur,"
         "d.jml_jemaat from ibadah_pelkat i,ibadah_pelkat_detail d",
         "where i.kode=d.kode", "and i.tgl>=:t1 and i.tgl<=:t2"},
        "and pelkat=:pe",
        "pe",
        "Pelayanan Kategorial : ",
        "Semua Pelayanan Kategorial",
        "order by i.tgl,i.kode,d.wilayah",
        {text("Kode", "kode", 38), text("Tanggal", "tgl", 20), text("Pelkat", "pelkat", 14),
         text("Wilayah", "wilayah", 18), text("Tuan Rumah", "nama_tuan_rumah", 38),
         text("Pel.Firman", "sts_pf", 24), text("Nama Pel.Firman", "nama_pf", 38), money("Kolekte", "kolekte"),
         money("Syukur", "syukur"), money("Jml.Jemaat", "jml_jemaat", 20, false)},
        {"kolekte", "syukur"},
    };
    static const Definition syukur{
        Worship::Syukur,
        "FRepPersembahanIbadahSyukur",
        "Laporan Persembahan Ibadah Syukur",
        "LAPORAN PERSEMBAHAN IBADAH SYUKUR",
        "Sektor",
        Words::sectors(),
        range("ibadah_syukur"),
        "and sekpel=:se",
        "se",
        "Sektor Pelayanan : ",
        "Semua Sektor Pelayanan",
        "order by tgl,kode",
        {text("Kode", "kode", 36), text("Tanggal", "tgl", 20), text("SekPel", "sekpel", 14),
         text("Ibadah", "judul_ibadah", 40), text("Tuan Rumah", "nama_tuan_rumah", 38),
         text("Pel.Firman", "sts_pf", 22), text("Nama Pel.Firman", "nama_pf", 38), money("Kolekte", "kolekte"),
         money("Syukur", "syukur")},
        {"kolekte", "syukur"},
    };
    // Its filter items are the holiday titles listed in the Hari Raya editor's configuration, the
    // same list that editor offers for judul_ibadah.
    static const Definition hariRaya{
        Worship::HariRaya,
        "FRepPersembahanIbadahHariRayaGerejawi",
        "Laporan Persembahan Ibadah Hari Raya Gerejawi",
        "LAPORAN PERSEMBAHAN IBADAH HARI RAYA GEREJAWI",
        "Ibadah",
        Worship::hariRaya().titleItems,
        range("ibadah_hariraya_gerejawi"),
        "and judul_ibadah=:ji",
        "ji",
        "Ibadah : ",
        "Semua Ibadah Hari Raya Gerejawi",
        "order by tgl,kode",
        {text("Kode", "kode", 36), text("Tanggal", "tgl", 22), text("Jam", "jam", 14), text("Lokasi", "tempat", 16),
         text("Ibadah", "judul_ibadah", 40), money("Rutin", "kantong_rutin", 24),
         money("Pembangunan", "kantong_pembangunan", 30), money("Persepuluhan", "persepuluhan", 30),
         money("Syukur", "syukur"), money("RVS", "rvs", 20)},
        {"kantong_rutin", "kantong_pembangunan", "persepuluhan", "syukur", "rvs"},
    };
    // Minggu, Sektor, Pelkat and Syukur each return their own definition; HariRaya, and any other
    // value, falls through to the Hari Raya one.
    switch (kind) {
    case Worship::Minggu: return minggu;
    case Worship::Sektor: return sektor;
    case Worship::Pelkat: return pelkat;
    case Worship::Syukur: return syukur;
    case Worship::HariRaya: break;
    }
    return hariRaya;
}

// Dates use Fmt::shortDate; this is the second line of both the preview and the workbook.
QString periodLine(const Choice &c) {
    return QStringLiteral("Tanggal : ") + Fmt::shortDate(c.from) + QStringLiteral(" Sampai ") + Fmt::shortDate(c.to);
}

// An empty item means the check box was clear, so the definition's "all" text is used; otherwise
// the prefix is followed by the item, e.g. "Jam : 08:00".
QString filterLine(const Definition &d, const Choice &c) {
    return c.item.isEmpty() ? d.allText : d.tickedPrefix + c.item;
}

// The text is rebuilt on every call: the select lines, then the filter only when an item is
// chosen, then the order, so the filter lands after the date range. Parameters are bound once the
// text is complete, and the filter parameter is bound only when its line was added.
void fill(TDM &dm, const Definition &d, const Choice &c) {
    TQuery &q = dm.QReport;
    q.clear();
    for (const QString &l : d.select) q.add(l);
    if (!c.item.isEmpty()) q.add(d.filterLine);
    q.add(d.order);
    q.param(QStringLiteral("t1")).setDate(c.from);
    q.param(QStringLiteral("t2")).setDate(c.to);
    if (!c.item.isEmpty()) q.param(d.filterParam).setText(c.item);
    q.open();
}

// Opens the rows, then describes a landscape list: the period and filter lines at the top, one
// column per definition column, and a summary band of three bold lines.
Report::Document layout(TDM &dm, const Definition &d, const Choice &c) {
    using namespace Report;
    fill(dm, d, c);
    List r(d.title, Landscape);
    r.filter(periodLine(c));
    r.headerLine([line = filterLine(d, c)](const Ctx &) { return line; }, Style().bold());
    Columns cols, sums;
    for (const Column &col : d.columns) {
        // An amount column gets a right-aligned sum cell of the same width under it, left blank
        // when the column is not summed. A text column gets an empty cell, so the sum row stays
        // aligned with the headings.
        if (col.amount) {
            cols << Report::Column(col.caption, amount(col.column, 0, true), col.width, Qt::AlignRight);
            sums << Report::Column(QString(),
                                   col.summed ? Value([name = col.column](const Ctx &x) { return amountText(x.sum(name)); })
                                              : Value([](const Ctx &) { return QString(); }),
                                   col.width, Qt::AlignRight);
        } else {
            cols << Report::Column(col.caption, col.column, col.width);
            sums << Report::Column(QString(), Value([](const Ctx &) { return QString(); }), col.width);
        }
    }
    r.columns(cols, true);
    const Style bold = Style().bold();
    // Spacing between summary lines: one bold line height plus 0.6.
    const double line = bold.lineHeight() + 0.6;
    Band &s = r.summary();
    s.rule(0.5);
    // First summary line, 1.5 below the rule: the number of rows, which for category worship
    // counts areas rather than services.
    s.pair(0, 1.5, 40, 20, QStringLiteral("Jumlah Kode"), Value([](const Ctx &x) { return QString::number(x.count); }),
           bold);
    // Second line: the per-column sums, drawn at the same height as the "Jumlah Persembahan"
    // label. The label spans the first 40 units, where every definition has text columns with
    // empty sum cells.
    s.fields(sums, 1.5 + line, bold);
    s.text(0, 1.5 + line, 40, QStringLiteral("Jumlah Persembahan"), bold);
    s.text(40, 1.5 + line, 4, QStringLiteral(":"), bold);
    // Third line: the grand total, the sum of the definition's totalColumns over all rows. For
    // example, kolekte 150000 plus syukur 50000 prints 200000 with thousands separators.
    s.pair(0, 1.5 + 2 * line, 40, 40, QStringLiteral("Total Persembahan"),
           Value([total = d.totalColumns](const Ctx &x) {
               double sum = 0;
               for (const QString &c : total) sum += x.sum(c);
               return amountText(sum);
           }),
           bold);
    r.footer(PageNo::Hal);
    return r.start(&dm, Rows(dm.QReport));
}

// Writes the same report cell by cell: title, period and filter in rows 1 to 3, captions in row 5,
// and one row per record from row 6. The sums and the total are computed here while walking the
// rows.
void write(TDM &dm, const Definition &d, const Choice &c, Sheet::Writer &w) {
    fill(dm, d, c);
    const TQuery &q = dm.QReport;
    w.cell(1, 1) = d.title;
    w.cell(2, 1) = periodLine(c);
    w.cell(3, 1) = filterLine(d, c);
    const int head = 5;
    for (int i = 0; i < d.columns.size(); ++i) w.cell(head, i + 1) = d.columns[i].caption;
    QVector<double> sums(d.columns.size());
    double total = 0;
    for (int r = 0; r < q.recordCount(); ++r) {
        for (int i = 0; i < d.columns.size(); ++i) {
            const Column &col = d.columns[i];
            const Field f = q.value(r, col.column);
            w.setValue(head + 1 + r, i + 1, f.value());
            // Only summed columns are accumulated; text columns and Jml.Jemaat have summed set to
            // false.
            if (col.summed) sums[i] += f.asFloat();
        }
        // The grand total adds each row's totalColumns, independently of which columns are shown.
        for (const QString &t : d.totalColumns) total += q.value(r, t).asFloat();
    }
    // The footer leaves one blank row after the data. With 3 records the data fills rows 6 to 8
    // and foot is 5 + 3 + 2 = 10, so Jumlah Kode goes in row 10, the sums in row 11 and the total
    // in row 12.
    const int foot = head + q.recordCount() + 2;
    w.cell(foot, 1) = QStringLiteral("Jumlah Kode");
    w.setNumber(foot, 2, q.recordCount());
    w.cell(foot + 1, 1) = QStringLiteral("Jumlah Persembahan");
    for (int i = 0; i < d.columns.size(); ++i)
        if (d.columns[i].summed) w.setNumber(foot + 1, i + 1, sums[i]);
    w.cell(foot + 2, 1) = QStringLiteral("Total Persembahan");
    w.setNumber(foot + 2, 2, total);
}

TScreen *createScreen(TDM *dm, const Definition &d, QWidget *parent) {
    return new TFRepPersembahan(dm, d, parent);
}

}  // namespace Offering

// Builds the dialog from the definition: its object name, title, filter caption and filter items
// all come from d_.
TFRepPersembahan::TFRepPersembahan(TDM *dm, const Offering::Definition &d, QWidget *parent)
    : TScreen(dm, parent), d_(d) {
    setObjectName(d_.screen);
    setWindowTitle(d_.caption);
    DateTimePicker1 = named(new QDateEdit(this), "DateTimePicker1");
    DateTimePicker2 = named(new QDateEdit(this), "DateTimePicker2");
    Fields::dateField(DateTimePicker1);
    Fields::dateField(DateTimePicker2);
    CheckBox1 = named(new QCheckBox(d_.filterCaption, this), "CheckBox1");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1, d_.filterItems);
    Button1 = Controls::button("Preview", "Button1", this);
    Button3 = Controls::button("Excel", "Button3", this);
    Button2 = Controls::button("Close", "Button2", this);

    auto *dates = new QFormLayout;
    dates->addRow(QStringLiteral("Tanggal"), DateTimePicker1);
    dates->addRow(QStringLiteral("Sampai"), DateTimePicker2);
    auto *box = new QGroupBox(QStringLiteral(" Tanggal Ibadah "), this);
    box->setLayout(dates);
    auto *filter = new QHBoxLayout;
    filter->addWidget(CheckBox1);
    filter->addWidget(ComboBox1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    auto *main = new QVBoxLayout(this);
    main->addWidget(box);
    main->addLayout(filter);
    main->addLayout(buttons);

    // The check box reacts to clicked, which Qt emits only for user clicks, so code that calls
    // setChecked must call CheckBox1Click itself, as FormActivate does.
    on(CheckBox1, &QCheckBox::clicked, [this] { CheckBox1Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
}

// The filter item is taken only while the box is ticked; otherwise it is empty, which fill() and
// filterLine() read as no filter.
Offering::Choice TFRepPersembahan::choice() const {
    return {DateTimePicker1->date(), DateTimePicker2->date(), CheckBox1->isChecked() ? ComboBox1->currentText() : QString()};
}

// Each activation resets both dates and clears the filter, leaving the drop-down on its first item
// and disabled.
void TFRepPersembahan::FormActivate() {
    Fields::resetDate(DateTimePicker1);
    Fields::resetDate(DateTimePicker2);
    CheckBox1->setChecked(false);
    CheckBox1Click();
}

void TFRepPersembahan::CheckBox1Click() {
    const bool on = CheckBox1->isChecked();
    // Every toggle puts the drop-down back on its first item.
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEnabled(on);
    if (on) ComboBox1->setFocus();
}

void TFRepPersembahan::Button1Click() {
    // Each preview queries again with the current choice.
    Report::preview(this, Offering::layout(*DM, d_, choice()));
}

void TFRepPersembahan::Button3Click() {
    // The sheet is named after the report: "Persembahan Ibadah Minggu".
    Sheet::Writer w(QString(d_.caption).remove(QStringLiteral("Laporan ")));
    // The workbook is filled from a fresh query and then shown.
    Offering::write(*DM, d_, choice(), w);
    w.show();
}

void TFRepPersembahan::Button2Click() {
    reject();
}
