/*
 * Lists the living members whose birthday, taken as day and month only, falls between two picked
 * dates, optionally narrowed to one sector and one category-service group. Preview and Ms.Excel
 * both call runQuery first, which rebuilds the statement on DM->Q3 from the controls as they
 * stand. Preview then lays report() over Q3's rows, and Ms.Excel copies the rows into a sheet and
 * hands it over. Each check box's toggle clears its combo and enables it only while checked.
 */
#include "reports/ulangtahun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dm.h"
#include "core/formats.h"
#include "core/query.h"
#include "report/preview.h"
#include "reports/handover.h"
#include "reports/memberlists.h"
#include "sheet/sheet.h"
#include "ui/controls.h"
#include "ui/fields.h"

namespace {
// A birthday as one number: month * 100 + day.
const char *const kMonthDay = "month(tgl_lahir)*100+day(tgl_lahir)";
// Matches kMonthDay in the SQL, so both sides compare on one scale: 25 December gives 1225 and 5
// January gives 105. The year never takes part.
int monthDay(const QDate &d) {
    return d.month() * 100 + d.day();
}
}  // namespace

TFLapJemaatUlangTahun::TFLapJemaatUlangTahun(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    using Controls::named;
    setObjectName("FLapJemaatUlangTahun");
    setWindowTitle("Laporan Jemaat Ulang Tahun");
    auto *box = new QGroupBox(" Periode ", this);
    DateTimePicker1 = named(new QDateEdit(box), "DateTimePicker1");
    DateTimePicker2 = named(new QDateEdit(box), "DateTimePicker2");
    Fields::dateField(DateTimePicker1);
    Fields::dateField(DateTimePicker2);
    CheckBox1 = named(new QCheckBox("SekPel", box), "CheckBox1");
    CheckBox2 = named(new QCheckBox("PelKat", box), "CheckBox2");
    ComboBox1 = named(new QComboBox(box), "ComboBox1");
    ComboBox2 = named(new QComboBox(box), "ComboBox2");
    Fields::chooseOnly(ComboBox1, MemberLists::kSectors);
    Fields::chooseOnly(ComboBox2, MemberLists::kPelkat);
    auto *grid = new QGridLayout(box);
    grid->addWidget(new QLabel("Tanggal", box), 0, 0);
    grid->addWidget(DateTimePicker1, 0, 1);
    grid->addWidget(new QLabel("Sampai", box), 1, 0);
    grid->addWidget(DateTimePicker2, 1, 1);
    grid->addWidget(CheckBox1, 2, 0);
    grid->addWidget(ComboBox1, 2, 1);
    grid->addWidget(CheckBox2, 3, 0);
    grid->addWidget(ComboBox2, 3, 1);

    Button1 = Controls::button("Preview", "Button1", this);
    Button3 = Controls::button("Ms.Excel", "Button3", this);
    Button2 = Controls::button("Close", "Button2", this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);

    // Toggling clears the paired combo and enables it only while checked, so an unchecked filter
    // keeps no old choice. combo is copied into the capture because a C++17 lambda cannot capture
    // a structured binding.
    for (auto [check, combo] : {std::pair{CheckBox1, ComboBox1}, std::pair{CheckBox2, ComboBox2}}) {
        connect(check, &QCheckBox::toggled, this, [combo = combo](bool on) {
            Fields::resetCombo(combo);
            combo->setEnabled(on);
        });
    }
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
}

void TFLapJemaatUlangTahun::FormActivate() {
    Fields::resetDate(DateTimePicker1);
    Fields::resetDate(DateTimePicker2);
    // setChecked emits toggled only on a change, so the loop below clears and disables the combos
    // itself when a box was already unchecked.
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    for (QComboBox *c : {ComboBox1, ComboBox2}) {
        Fields::resetCombo(c);
        c->setEnabled(false);
    }
}

// For 25 December to 5 January, a=1225 and b=105; since 1225 > 105, the or-form keeps 1225 and
// later or 105 and earlier. For 1 to 31 March the query uses between 301 and 331, and equal dates
// select that one day.
void TFLapJemaatUlangTahun::runQuery() {
    const QDate d1 = DateTimePicker1->date(), d2 = DateTimePicker2->date();
    const QString md = QString::fromLatin1(kMonthDay);
    TQuery &q = DM->Q3;
    q.clear();
    q.add("select nik,nij,nama_gabung,sex,sekpel,pelkat,day(tgl_lahir),monthname(tgl_lahir) from detail_kk");
    // The birthdays from the first day and month to the last, running over the
    // year end when the last comes earlier in the year than the first.
    if (monthDay(d1) <= monthDay(d2))
        q.add("where " + md + " between :a and :b");
    else
        q.add("where (" + md + ">=:a or " + md + "<=:b)");
    q.add("and sts_hidup=:sh");
    // Rows whose birth date equals Fmt::zeroDate() never match.
    q.add("and tgl_lahir<>:zd");
    // Each filter clause is added only when its box is checked, and its parameter below is bound
    // under the same test, so clause and binding stay in step.
    if (CheckBox1->isChecked()) q.add("and sekpel=:sp");
    if (CheckBox2->isChecked()) q.add("and pelkat=:pk");
    // In the period's order: the days before the year end first.
    q.add("order by " + md + "<:a2,month(tgl_lahir),day(tgl_lahir)" + (CheckBox1->isChecked() ? "" : ",sekpel"));
    // The order key md<:a2 is 0 for birthdays on or after the start and 1 for earlier ones, so 25
    // December to 5 January lists December first; in an unwrapped period every row scores 0.
    // sekpel sorts ties only when no sector is chosen, since one chosen sector makes it constant.
    q.param("a").setInteger(monthDay(d1));
    q.param("b").setInteger(monthDay(d2));
    q.param("a2").setInteger(monthDay(d1));
    q.param("sh").setText("Hidup");
    q.param("zd").setDate(Fmt::zeroDate());
    // sekpel compares as a number, so the combo's text, 1 to 10, is bound as an integer.
    if (CheckBox1->isChecked()) q.param("sp").setInteger(ComboBox1->currentText().toInt());
    if (CheckBox2->isChecked()) q.param("pk").setText(ComboBox2->currentText());
    q.open();
}

QString TFLapJemaatUlangTahun::periodLine() const {
    return "Ulang Tahun Tanggal : " + Reports::dayMonth(DateTimePicker1->date()) + " sampai " +
           Reports::dayMonth(DateTimePicker2->date());
}

// The captions are read once here and copied into the header lambdas. The group caption shares the
// sector caption's line, on the right half at the y that headerLine returns. Tgl.Lahir joins the
// day and month-name columns, found by their select expressions.
Report::List TFLapJemaatUlangTahun::report() const {
    Report::List r("LAPORAN JEMAAT YANG BER-ULANG TAHUN", Report::Portrait, Report::Stamp::Print, false);
    const QString sector = CheckBox1->isChecked() ? "SekPel : " + ComboBox1->currentText() : "SekPel : Semua";
    const QString group = CheckBox2->isChecked() ? "PelKat : " + ComboBox2->currentText() : "PelKat : Semua";
    const Report::Style st = Report::Style().size(9).bold();
    Report::Band &h = r.pageHeader();
    const double y = r.headerLine([sector](const Report::Ctx &) { return sector; }, st);
    h.text(h.width() / 2, y, h.width() / 2, group, st);
    const QString period = periodLine();
    r.headerLine([period](const Report::Ctx &) { return period; }, st);
    r.columns({{"No.", Report::detailCount(), 10, Qt::AlignHCenter},
               {"NIK", "nik", 24},
               {"NIJ", "nij", 30},
               {"Nama Lengkap", "nama_gabung"},
               {"Sex", "sex", 14},
               {"SekPel", "sekpel", 13, Qt::AlignHCenter},
               {"PelKat", "pelkat", 13, Qt::AlignHCenter},
               {"Tgl.Lahir",
                [](const Report::Ctx &c) { return c.text("day(tgl_lahir)") + " " + c.text("monthname(tgl_lahir)"); },
                30}},
              true);
    r.count("Jumlah Jemaat :");
    r.footer(Report::PageNo::Hal);
    return r;
}

void TFLapJemaatUlangTahun::Button1Click() {
    runQuery();
    Report::show(this, report(), Report::Rows(DM->Q3));
}

void TFLapJemaatUlangTahun::Button3Click() {
    runQuery();
    const TQuery &q = DM->Q3;
    Sheet::Writer w(windowTitle());
    const QStringList titles = {"nik", "nij", "nama_gabung", "sex", "sekpel", "pelkat", "day(tgl_lahir)",
                                "monthname(tgl_lahir)"};
    // Row 2 gets the select expressions as headings and data starts at row 3. titles follows the
    // select's column order, so Q3's column c lands under titles[c].
    for (int c = 0; c < titles.size(); ++c) w.cell(2, c + 1) = titles[c];
    for (int r = 0; r < q.recordCount(); ++r)
        for (int c = 0; c < titles.size(); ++c) w.setValue(r + 3, c + 1, q.value(r, c).value());
    const QDate d1 = DateTimePicker1->date(), d2 = DateTimePicker2->date();
    Reports::handOver(w, "Apakah Jemaat Ulang Tahun mau ditampilkan di Ms.Excel..?",
                      Reports::exportFolder() + "/jemaat_ultah_" + Reports::dayMonth(d1) + "-" + Reports::dayMonth(d2) + ".xls");
}

void TFLapJemaatUlangTahun::Button2Click() {
    reject();
}
