/*
 * Edits the worship roster, where each row assigns one council group to a worship hour on a date.
 * Picking a date reopens Q3 with that day's rows for DBGrid2. The group list is filled from
 * majelis_group, and picking a group reopens Q4 with its active members for DBGrid1. Simpan
 * inserts or updates the row for the chosen date and hour, and Hapus deletes the selected roster
 * row; after either, FormActivate reloads everything. Q1 is used for lookups and Q2 for writes.
 */
#include "officers/petugasibadah.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/query.h"
#include "core/words.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/msg.h"

using Controls::named;

TFPetugasIbadah::TFPetugasIbadah(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FPetugasIbadah");
    setWindowTitle("Setting Petugas Ibadah [Komisi IAI]");
    resize(900, 560);

    MonthCalendar1 = named(new QCalendarWidget(this), "MonthCalendar1");
    ListBox1 = named(new QListWidget(this), "ListBox1");
    // The hour list is fixed; its item text is stored as the roster's jam.
    ListBox1->addItems(Words::worshipHours());
    ListBox2 = named(new QListWidget(this), "ListBox2");
    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    // Each grid shows whatever its query currently holds, so reopening Q3 or Q4 refreshes it.
    DBGrid1->setSource(DM->Q4);
    DBGrid1->setColumns({{"pnt_dkn", "pnt_dkn", 60}, {"nama_gabung", "Nama Majelis", 240}});
    DBGrid2 = named(new TDBGrid(this), "DBGrid2");
    DBGrid2->setSource(DM->Q3);
    DBGrid2->setColumns({{"tgl", "Tanggal", 100}, {"jam", "Jam", 60}, {"grup", "Group", 60}});

    auto *commands = new QHBoxLayout;
    const auto b = Controls::commands(this,
                                      {{"SpeedButton1", "Simpan", "Simpan", [this] { SpeedButton1Click(); }},
                                       {"SpeedButton2", "Reset Form", "Reset Form", [this] { SpeedButton2Click(); }},
                                       {"SpeedButton3", "Close", "Close", [this] { reject(); }}},
                                      commands);
    SpeedButton1 = b[0];
    SpeedButton2 = b[1];
    SpeedButton3 = b[2];
    commands->addStretch(1);
    // Hapus is placed under the roster grid, apart from the command row.
    SpeedButton4 = Controls::button("Hapus", "SpeedButton4", this, "Hapus");

    auto *g = new QGridLayout;
    g->addWidget(new QLabel("Tanggal", this), 0, 0);
    g->addWidget(new QLabel("Jam", this), 0, 1);
    g->addWidget(new QLabel("Group Majelis", this), 0, 2);
    g->addWidget(MonthCalendar1, 1, 0);
    g->addWidget(ListBox1, 1, 1);
    g->addWidget(ListBox2, 1, 2);
    g->addWidget(DBGrid1, 1, 3);
    g->setColumnStretch(3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addLayout(g);
    layout->addWidget(DBGrid2, 1);
    layout->addWidget(SpeedButton4, 0, Qt::AlignLeft);

    // Only the calendar, the group list and Hapus react to clicks; the hour list is read when
    // saving.
    on(MonthCalendar1, &QCalendarWidget::clicked, [this] { MonthCalendar1Click(); });
    on(ListBox2, &QListWidget::itemClicked, [this] { ListBox2Click(); });
    on(SpeedButton4, &QPushButton::clicked, [this] { SpeedButton4Click(); });
}

// Lists the roster rows for the calendar's selected date.
void TFPetugasIbadah::showDay() {
    TQuery &q = DM->Q3;
    q.clear();
    q.add("select tgl,jam,grup from petugas_ibadah");
    q.add("where tgl=:tg");
    q.param("tg").setDate(MonthCalendar1->selectedDate());
    q.open();
}

// Moves the calendar to today and shows that day's roster. It closes Q4, which empties the member
// grid, then reloads the groups. When majelis_group has no rows it returns before the clear, so
// the list keeps its earlier items.
void TFPetugasIbadah::FormActivate() {
    MonthCalendar1->setSelectedDate(Clock::today());
    showDay();
    DM->Q4.close();
    TQuery &q = DM->Q1;
    q.clear();
    q.add("select distinct grup from majelis_group");
    q.add("order by grup");
    q.open();
    if (q.recordCount() == 0) return;
    ListBox2->clear();
    // Each item carries its group number: the numbers need not run 1, 2, 3.
    for (int r = 0; r < q.recordCount(); ++r) {
        auto *item = new QListWidgetItem(q.value(r, 0).asString(), ListBox2);
        item->setData(Qt::UserRole, q.value(r, 0).value());
    }
    // Leaves no group current or selected, so chosenGroup gives 0 until the user clicks one.
    ListBox2->setCurrentRow(-1);
    ListBox2->clearSelection();
}

void TFPetugasIbadah::MonthCalendar1Click() {
    showDay();
}

// Both a current item and its selection are required, because after setCurrentRow(-1) neither is
// set.
int TFPetugasIbadah::chosenGroup() const {
    const QListWidgetItem *item = ListBox2->currentItem();
    if (!item || !item->isSelected()) return 0;
    return item->data(Qt::UserRole).toInt();
}

// Lists the members of the clicked group whose council status is Aktif.
void TFPetugasIbadah::ListBox2Click() {
    TQuery &q = DM->Q4;
    q.clear();
    q.add("select m.pnt_dkn,d.nama_gabung from majelis_group g,majelis m,detail_kk d");
    q.add("where g.nimp=m.nimp and m.nij=d.nij");
    q.add("and g.grup=:gr and m.sts_aktif=:sa");
    q.param("gr").setInteger(chosenGroup());
    q.param("sa").setText("Aktif");
    q.open();
}

// An hour must be selected, but a group need not be: with none chosen, chosenGroup stores 0.
void TFPetugasIbadah::SpeedButton1Click() {
    const QListWidgetItem *hour = ListBox1->currentItem();
    if (!hour || !hour->isSelected()) {
        Msg::error("Maaf...Jam Ibadah belum dipilih!");
        return;
    }
    const QDate day = MonthCalendar1->selectedDate();
    const QString jam = hour->text();
    TQuery &q = DM->Q1;
    q.clear();
    q.add("select * from petugas_ibadah");
    q.add("where tgl=:tg and jam=:ja");
    q.param("tg").setDate(day);
    q.param("ja").setText(jam);
    q.open();
    // An existing row for the date and hour decides between update and insert. Both statements use
    // the same four parameter names, so they are bound once afterwards.
    const bool found = q.recordCount() > 0;
    TQuery &w = DM->Q2;
    w.clear();
    if (found) {
        w.add("update petugas_ibadah set grup=:gr,username=:un");
        w.add("where tgl=:tg and jam=:ja");
    } else {
        w.add("insert into petugas_ibadah(tgl,jam,grup,username)values(:tg,:ja,:gr,:un)");
    }
    w.param("tg").setDate(day);
    w.param("ja").setText(jam);
    w.param("gr").setInteger(chosenGroup());
    w.param("un").setText(DM->userName);
    w.execute();
    Msg::info("Petugas Ibadah Tanggal " + Fmt::shortDate(day) + " dan Jam " + jam +
              (found ? " sudah berhasil di ubah" : " sudah berhasil di input"));
    // FormActivate moves the calendar back to today, so after saving for another date the roster
    // grid shows today's rows.
    FormActivate();
}

void TFPetugasIbadah::SpeedButton2Click() {
    FormActivate();
}

// deleteSelected asks for confirmation and runs the lambda for the selected Q3 row, which deletes
// by that row's date and hour. The screen reloads only when a removal is reported.
void TFPetugasIbadah::SpeedButton4Click() {
    const bool removed = Controls::deleteSelected(
        DM->Q3, "Apakah anda yakin mau hapus petugas ibadah ini?", [this](const TQuery &row) {
            TQuery &w = DM->Q2;
            w.clear();
            w.add("delete from petugas_ibadah");
            w.add("where tgl=:tg and jam=:ja");
            w.param("tg").setDate(row.field("tgl").asDate());
            w.param("ja").setText(row.field("jam").asString());
            w.execute();
        });
    if (removed) FormActivate();
}
