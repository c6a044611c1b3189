/*
 * Builds the dues payment report from the receipt tables. A Filter taken from the screen (period
 * or payment dates, optionally one sector) drives the statements for the report lines and for the
 * living-member count, and it also supplies the report's heading lines. Preview counts the living
 * members, builds the report definition and streams the lines into a preview. MS-Excel streams the
 * lines straight into a workbook. All statements run on dm.QReport, so each use clears and reopens
 * it, and the callers order their steps around that shared query.
 */
#include "transfers/repmpag.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QRadioButton>
#include <QVBoxLayout>
#include <charconv>

#include "core/clock.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/query.h"
#include "core/words.h"
#include "report/preview.h"
#include "reports/handover.h"
#include "sheet/sheet.h"
#include "transfers/parts.h"
#include "transfers/store.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"

using Controls::named;

namespace DuesReport {

namespace {

// Either the period must match exactly, or the payment date must fall between the two dates, both
// included. With first after last no line matches. The text names alias m, so it fits only
// statements that call mpag m.
void periodCondition(TQuery &q, const Filter &f) {
    if (f.byPeriod) {
        q.add("and m.periode=:pe");
        q.param("pe").setText(f.period);
    } else {
        q.add("and m.tgl_bayar>=:t1 and m.tgl_bayar<=:t2");
        q.param("t1").setDate(f.first);
        q.param("t2").setDate(f.last);
    }
}

// A sector of zero or below adds nothing. Otherwise `line` must use the :se placeholder, which is
// bound with the sector number as text, so each caller picks its own column alias (sekpel or
// d.sekpel).
void sectorCondition(TQuery &q, const Filter &f, const char *line) {
    if (f.sector <= 0) return;
    q.add(QString::fromLatin1(line));
    q.param("se").setText(QString::number(f.sector));
}

}  // namespace

// With byPeriod set the dates are ignored; otherwise only the dates show, each in Fmt::shortDate
// form.
QString filterSentence(const Filter &f) {
    return f.byPeriod ? "Filter : Berdasarkan Periode " + f.period
                      : "Filter : Berdasarkan Tanggal Pembayaran " + Fmt::shortDate(f.first) + "-" + Fmt::shortDate(f.last);
}

// A sector of zero or below reads as every sector, just as sectorCondition then leaves the
// condition out.
QString sectorLine(const Filter &f) {
    return "Sektor Pelayanan : " + (f.sector > 0 ? QString::number(f.sector) : QStringLiteral("Seluruh Sektor Pelayanan"));
}

qint64 livingMembers(TDM &dm, const Filter &f) {
    TQuery &q = dm.QReport;
    q.clear();
    // The register's kept counts: the members with a member number, per
    // status and sector (the same figure as counting the register, at once).
    q.add("select sum(jml_nij) as jml from jumlah_jemaat");
    // Only the "Hidup" status is summed; sectorCondition then narrows the sum to the chosen
    // sector's kept counts.
    q.add("where sts_hidup=:sh");
    q.param("sh").setText("Hidup");
    sectorCondition(q, f, "and sekpel=:se");
    q.open();
    return q.field("jml").asInteger();
}

qint64 paidMembers(const Report::Ctx &c) {
    // Each member once, however many lines name them.
    const int nij = c.rows->column("nij"), nominal = c.rows->column("nominal");
    QSet<QString> paid;
    // Only amounts above zero count, and only among the first c.count lines. The bound on
    // rows->count() keeps c.count from reaching past the rows held. Example: lines A 10000, A
    // 5000, B 0 give 1.
    for (int i = 0; i < c.count && i < c.rows->count(); ++i)
        if (c.rows->value(i, nominal).asFloat() > 0) paid.insert(c.rows->value(i, nij).asString());
    return paid.size();
}

namespace {

// The lines' statement on `q`, ready to open.
void linesStatement(TQuery &q, const Filter &f, bool withNote) {
    // Each receipt (m) is joined to its lines (t) by receipt number, and each line to its member
    // (d) by nij, so a line whose nij has no detail_kk row is left out. The note is the last
    // column selected, so the positions of the columns before it are the same with or without it.
    q.clear();
    q.add(QStringLiteral("select m.no_kwitansi,m.periode,m.tgl_bayar,t.nij,d.nama_gabung,t.nominal,d.sex,d.sekpel") +
          (withNote ? QStringLiteral(",m.keterangan") : QString()) +
          QStringLiteral(" from mpag m,detail_kk d,mpag_detail t"));
    q.add("where d.nij=t.nij");
    q.add("and m.no_kwitansi=t.no_kwitansi");
    periodCondition(q, f);
    sectorCondition(q, f, "and d.sekpel=:se");
}

// Row 2 holds these names in this order. exportLines and fillSheet look each one up by name in the
// result, so a name the result lacks leaves its column empty.
const QStringList kSheetColumns = {"no_kwitansi", "periode", "tgl_bayar", "nij", "nama_gabung", "nominal", "sex", "sekpel"};

}  // namespace

// Leaves the lines open on dm.QReport for callers that read them as a whole, such as fillSheet.
void lines(TDM &dm, const Filter &f, bool withNote) {
    linesStatement(dm.QReport, f, withNote);
    dm.QReport.open();
}

// Reuses dm.QReport, so whatever was open on it is replaced; Button1Click therefore reads its
// count and heading before calling this.
std::shared_ptr<RowStream> streamLines(TDM &dm, const Filter &f) {
    linesStatement(dm.QReport, f, true);
    return dm.QReport.openStream();
}

void exportLines(TDM &dm, const Filter &f, Sheet::Writer &w) {
    for (int c = 0; c < kSheetColumns.size(); ++c) w.cell(2, c + 1) = kSheetColumns[c];
    TQuery &q = dm.QReport;
    linesStatement(q, f, false);
    std::vector<int> at;
    // Increased before each line is written, so the first line lands on row 3, under the names.
    int row = 2;
    q.openEach([&](const RowView &v) {
        // Positions are looked up once, from the first row's columns. A missing name maps to -1
        // and its cells are skipped. With no rows nothing is looked up, and only the names row is
        // written.
        if (at.empty())
            for (const QString &n : kSheetColumns) at.push_back(int(v.columns().indexOf(n)));
        ++row;
        for (int c = 0; c < int(at.size()); ++c) {
            const int i = at[size_t(c)];
            if (i < 0 || v.isNull(i)) continue;
            const QByteArrayView t = v.text(i);
            switch (v.kind(i)) {
                case RowView::Kind::Number: {
                    double x = 0;
                    // A text that does not parse as a number leaves x at 0, so the cell gets 0.
                    std::from_chars(t.data(), t.data() + t.size(), x);
                    w.setNumber(row, c + 1, x);
                    break;
                }
                case RowView::Kind::Date: {
                    // "yyyy-MM-dd"; the zero date is no date and leaves the cell empty.
                    const auto part = [&](int from, int n) {
                        int x = 0;
                        // A text too short for a slice leaves that part 0. The slices are
                        // characters 0–3, 5–6 and 8–9 of "yyyy-MM-dd", and a part of 0 gives an
                        // invalid QDate.
                        if (t.size() >= from + n) std::from_chars(t.data() + from, t.data() + from + n, x);
                        return x;
                    };
                    w.setDate(row, c + 1, QDate(part(0, 4), part(5, 2), part(8, 2)));
                    break;
                }
                default:
                    // Text and any other kind is written as its raw bytes, with no conversion.
                    w.putText(row, c + 1, t);
            }
        }
    });
}

Report::List definition(const Filter &f, qint64 living) {
    using namespace Report;
    List r("LAPORAN PEMBAYARAN MPUK", Landscape);
    r.filter(filterSentence(f));
    const QString sector = sectorLine(f);
    r.headerLine([sector](const Ctx &) { return sector; }, Style().size(9));
    // Keterangan reads the note column, which only the statement built with withNote selects, as
    // streamLines does.
    r.columns({{"No.Kwitansi/Periode", "no_kwitansi", 70},
               {"Tgl.Bayar", "tgl_bayar", 22},
               {"Nama Jemaat", "nama_gabung"},
               {"J.Kelamin", "sex", 18},
               {"SekPel", "sekpel", 14, Qt::AlignHCenter},
               {"Nominal", amount("nominal", 0, true), 24, Qt::AlignRight},
               {"Keterangan", "keterangan", 50}});
    Band &s = r.summary();
    const Style st = Style().size(9), bold = Style().size(9).bold();
    // Rows are spaced 5 apart in the second argument: the total at 1.5, the paid count at 6.5 and
    // the living count at 11.5, with rules at 0.5 and 17 around them.
    s.rule(0.5);
    s.text(0, 1.5, 40, "Total Nominal", st);
    s.text(40, 1.5, 3, ":", st);
    s.text(44, 1.5, 8, "Rp.", st);
    s.value(52, 1.5, 40, [](const Ctx &c) {
        const double sum = c.sum("nominal");
        // A zero total prints nothing rather than a formatted 0.
        return sum == 0 ? QString() : Fmt::amount(sum);
    }, bold);
    // Fixed when the definition is built, while the paid count below is worked out from the lines
    // laid out when it is drawn.
    const QString livingText = QString::number(living) + " Orang";
    s.pair(0, 1.5 + 5, 40, 50, "Yang Sudah Bayar", [](const Ctx &c) { return QString::number(paidMembers(c)) + " Orang"; }, st);
    s.pair(0, 1.5 + 10, 40, 50, "Jumlah Warga Jemaat", livingText, st);
    s.rule(1.5 + 15.5);
    r.footer(PageNo::Halaman);
    return r;
}

void fillSheet(Sheet::Writer &w, const TQuery &q) {
    const QStringList &names = kSheetColumns;
    for (int c = 0; c < names.size(); ++c) w.cell(2, c + 1) = names[c];
    QVector<int> at;
    for (const QString &n : names) at << q.fieldIndex(n);
    const auto &rows = q.rows();
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < names.size(); ++c)
            if (at[c] >= 0) w.setValue(r + 3, c + 1, rows[r][at[c]]);
}

}  // namespace DuesReport

TFRepMPAG::TFRepMPAG(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FRepMPAG");
    setWindowTitle("Laporan Pembayaran MPUK");
    RadioButton1 = named(new QRadioButton("Periode", this), "RadioButton1");
    RadioButton2 = named(new QRadioButton("Tgl.Bayar", this), "RadioButton2");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    ComboBox1->setEditable(false);
    DateTimePicker1 = named(new QDateEdit(this), "DateTimePicker1");
    DateTimePicker2 = named(new QDateEdit(this), "DateTimePicker2");
    Fields::dateField(DateTimePicker1);
    Fields::dateField(DateTimePicker2);
    CheckBox1 = named(new QCheckBox("SekPel", this), "CheckBox1");
    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    Fields::chooseOnly(ComboBox2, Words::sectors());
    Button1 = Controls::button("Preview", "Button1", this);
    Button3 = Controls::button("MS-Excel", "Button3", this);
    Button2 = Controls::button("Close", "Button2", this);
    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    // The grid is bound to the shared report query but stays hidden; the report and workbook do
    // the showing.
    DBGrid1->setSource(DM->QReport);
    DBGrid1->hide();

    auto *grid = new QGridLayout;
    grid->addWidget(RadioButton1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1, 1, 3);
    grid->addWidget(RadioButton2, 1, 0);
    grid->addWidget(DateTimePicker1, 1, 1);
    grid->addWidget(new QLabel("To", this), 1, 2);
    grid->addWidget(DateTimePicker2, 1, 3);
    grid->addWidget(CheckBox1, 2, 0);
    grid->addWidget(ComboBox2, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);
    main->addWidget(DBGrid1);

    on(RadioButton1, &QRadioButton::clicked, [this] { RadioButton1Click(); });
    on(RadioButton2, &QRadioButton::clicked, [this] { RadioButton2Click(); });
    on(CheckBox1, &QCheckBox::clicked, [this] { CheckBox1Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    // Close only rejects the dialog; no filter is read.
    on(Button2, &QPushButton::clicked, [this] { reject(); });
}

void TFRepMPAG::FormActivate() {
    // An auto-exclusive button cannot be unchecked while it is the checked one, so exclusivity is
    // turned off around setChecked(false). Both kinds then start unchosen, which chosen() refuses.
    for (QRadioButton *r : {RadioButton1, RadioButton2}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    // The period list is refilled on each activation, and every input stays disabled until a kind
    // is picked.
    TransferParts::offerPeriods(*DM, ComboBox1);
    ComboBox1->setEnabled(false);
    Fields::resetDate(DateTimePicker1);
    Fields::resetDate(DateTimePicker2);
    DateTimePicker1->setEnabled(false);
    DateTimePicker2->setEnabled(false);
    CheckBox1->setChecked(false);
    ComboBox2->setEnabled(false);
}

void TFRepMPAG::RadioButton1Click() {
    // Selects the current year's period. If the list lacks it, findText gives -1, the combo shows
    // no selection and the filter's period becomes empty.
    ComboBox1->setCurrentIndex(ComboBox1->findText(TransferStore::duesPeriod(Clock::today())));
    ComboBox1->setEnabled(true);
    Fields::resetDate(DateTimePicker1);
    Fields::resetDate(DateTimePicker2);
    DateTimePicker1->setEnabled(false);
    DateTimePicker2->setEnabled(false);
}

void TFRepMPAG::RadioButton2Click() {
    // Shows the first period while dates rule; the period is ignored because byPeriod will be
    // false.
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEnabled(false);
    Fields::resetDate(DateTimePicker1);
    Fields::resetDate(DateTimePicker2);
    DateTimePicker1->setEnabled(true);
    DateTimePicker2->setEnabled(true);
}

void TFRepMPAG::CheckBox1Click() {
    // Checking starts at the first sector. Unchecking only disables the combo; chosen() reads the
    // sector only while checked.
    if (CheckBox1->isChecked()) ComboBox2->setCurrentIndex(0);
    ComboBox2->setEnabled(CheckBox1->isChecked());
}

bool TFRepMPAG::chosen(DuesReport::Filter &f) const {
    if (!RadioButton1->isChecked() && !RadioButton2->isChecked()) {
        Msg::error("Maaf...Anda belum memilih jenis yang mau ditampilkan");
        return false;
    }
    f.byPeriod = RadioButton1->isChecked();
    // The period and both dates are copied whichever kind is picked; periodCondition uses only the
    // one byPeriod selects.
    f.period = ComboBox1->currentText();
    f.first = DateTimePicker1->date();
    f.last = DateTimePicker2->date();
    // A sector text that is not a number converts to 0, which means every sector.
    f.sector = CheckBox1->isChecked() ? ComboBox2->currentText().toInt() : 0;
    return true;
}

void TFRepMPAG::Button1Click() {
    DuesReport::Filter f;
    if (!chosen(f)) return;
    // The count runs first, because livingMembers and streamLines share dm.QReport and the stream
    // must be the last thing opened on it.
    const qint64 living = DuesReport::livingMembers(*DM, f);
    const Report::List def = DuesReport::definition(f, living);
    const Report::Heading heading = def.headingFor(DM);  // read before the lines hold the connection
    // The first page shows once its lines have arrived; the rest follow.
    Report::preview(this, def.start(Report::Rows(DuesReport::streamLines(*DM, f)), heading));
}

void TFRepMPAG::Button3Click() {
    DuesReport::Filter f;
    if (!chosen(f)) return;
    Sheet::Writer w(windowTitle(), Sheet::Writer::Mode::Streamed);
    DuesReport::exportLines(*DM, f, w);
    // The file name always comes from the two pickers, even for a period filter, where they hold
    // their reset dates.
    Reports::handOver(w, "Apakah Data MPUK mau ditampilkan di Ms.Excel..?",
                      Reports::exportFolder() + "/bayar_mpuk_" + Reports::dayMonth(f.first) + "-" +
                          Reports::dayMonth(f.last) + ".xls");
}
