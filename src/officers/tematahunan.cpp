/*
 * Keeps the annual themes: AnnualTheme::save writes one period's theme inside a retried
 * transaction, and the TFTemaTahunan screen edits, lists, filters and deletes rows around it. The
 * screen's list lives in DM->Q3, which showList reopens and which the grid, the period drop-down
 * and the delete all read, while Q1 and Q2 serve lookups and writes. FormActivate is the opening
 * state that saving, deleting and an empty filter lookup all return to: it empties the fields,
 * reloads the whole list and refills the drop-down from it. A save with the check box ticked also
 * tells onActivated the new active period and theme.
 */
#include "officers/tematahunan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/connection.h"
#include "core/dm.h"
#include "core/query.h"
#include "core/transaction.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"
#include "ui/smallhelpers.h"

using Controls::named;

namespace AnnualTheme {

Outcome save(TDM &dm, const QString &period, const QString &theme, bool activate) {
    Outcome outcome = Outcome::Inserted;
    // The theme's own row is written first and the others cleared after it:
    // two workstations activating at once then meet on each other's row and
    // one of them waits or is retried, so one theme stays active.
    Transaction::retry(dm.ZConnection1, [&](Transaction &) {
        TQuery &q = dm.Q1;
        q.clear();
        // The period's row is locked when it exists; a new period saved by two
        // workstations at once meets the unique key on periode, and the later
        // save runs again as a change.
        q.add("select * from tema_tahunan");
        q.add("where periode=:pe for update");
        q.param("pe").setText(period);
        q.open();
        // Decided inside the transaction body, so if the body runs again on a retry the outcome is
        // taken afresh; a save that first found no row and then met another workstation's insert
        // reports Updated.
        outcome = q.recordCount() > 0 ? Outcome::Updated : Outcome::Inserted;
        TQuery &w = dm.Q2;
        w.clear();
        // Both statements use the same parameter names, so the bindings below serve either of
        // them.
        if (outcome == Outcome::Inserted) {
            w.add("insert into tema_tahunan(periode,tema,aktif,username)values(:pe,:te,:ak,:un)");
        } else {
            w.add("update tema_tahunan set tema=:te,aktif=:ak,username=:un");
            w.add("where periode=:pe");
        }
        w.param("pe").setText(period);
        w.param("te").setText(theme);
        // Unticked stores a null mark, while the clearing below writes an empty text, so a row's
        // aktif can be "Ya", null or empty; the grid's double click treats anything but "Ya" as
        // unticked.
        if (activate)
            w.param("ak").setText("Ya");
        else
            w.param("ak").setNull();
        w.param("un").setText(dm.userName);
        w.execute();
        // Without activation the other rows are left as they are, so a theme active before stays
        // active.
        if (!activate) return;
        w.clear();
        w.add("update tema_tahunan set aktif=:ak");
        // Every other period is cleared, also those already without the mark, so after this at
        // most one row holds "Ya".
        w.add("where periode<>:pe");
        w.param("ak").setText("");
        w.param("pe").setText(period);
        w.execute();
    });
    return outcome;
}

}  // namespace AnnualTheme

// Builds the widgets and wires them; the list itself is only loaded by FormActivate.
TFTemaTahunan::TFTemaTahunan(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName("FTemaTahunan");
    setWindowTitle("Master >> Tema Tahunan");
    resize(760, 560);

    Edit1 = named(new QLineEdit(this), "Edit1");
    // Each edit takes one year; Button1Click joins them with "-", so "2023" and "2024" are stored
    // as the period "2023-2024".
    Edit1->setMaxLength(4);
    Edit2 = named(new QLineEdit(this), "Edit2");
    Edit2->setMaxLength(4);
    CheckBox1 = named(new QCheckBox("Aktifkan", this), "CheckBox1");
    Edit3 = named(new QLineEdit(this), "Edit3");
    auto *years = new QHBoxLayout;
    years->addWidget(Edit2);
    years->addWidget(CheckBox1);
    years->addStretch(1);
    auto *fields = new QFormLayout;
    fields->addRow("Periode Tahun", Edit1);
    fields->addRow("Hingga Tahun", years);
    fields->addRow("Tema Tahunan", Edit3);

    auto *commands = new QHBoxLayout;
    const auto b = Controls::commands(this,
                                      {{"Button1", "Simpan", "Simpan", [this] { Button1Click(); }},
                                       {"Button2", "Hapus", "Hapus", [this] { Button2Click(); }},
                                       {"Button3", "Close", "Close", [this] { reject(); }}},
                                      commands);
    Button1 = b[0];
    Button2 = b[1];
    Button3 = b[2];
    commands->addStretch(1);

    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    // The grid shows Q3, the same query showList reopens, so every filter or reset changes what
    // the grid shows and what a double click or delete acts on.
    DBGrid1->setSource(DM->Q3);
    DBGrid1->setColumns({{"periode", "Periode", 90}, {"tema", "Tema Tahunan", 460}, {"aktif", "Aktif", 50}});

    auto *filter = named(new QGroupBox(" Filter Pencarian ", this), "GroupBox1");
    RadioButton1 = named(new QRadioButton("Periode Tahun", filter), "RadioButton1");
    RadioButton2 = named(new QRadioButton("Tema ", filter), "RadioButton2");
    ComboBox1 = named(new QComboBox(filter), "ComboBox1");
    Fields::chooseOnly(ComboBox1);
    Edit5 = named(new QLineEdit(filter), "Edit5");
    Button4 = Controls::button("Cari", "Button4", filter);
    auto *fg = new QGridLayout(filter);
    fg->addWidget(RadioButton1, 0, 0);
    fg->addWidget(ComboBox1, 0, 1);
    fg->addWidget(RadioButton2, 1, 0);
    fg->addWidget(Edit5, 1, 1);
    fg->addWidget(Button4, 0, 2, 2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(commands);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(filter);

    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(RadioButton1, &QRadioButton::clicked, [this] { RadioButton1Click(); });
    on(RadioButton2, &QRadioButton::clicked, [this] { RadioButton2Click(); });
    on(DBGrid1, &TDBGrid::rowActivated, [this] { DBGrid1DblClick(); });
}

// The condition line goes between the select and the order, and the parameter is bound only when
// one is named; with no arguments every row is listed. Descending order on aktif puts "Ya" ahead
// of an empty mark.
void TFTemaTahunan::showList(const QString &condition, const QString &param, const QString &value) {
    TQuery &q = DM->Q3;
    q.clear();
    q.add("select * from tema_tahunan");
    if (!condition.isEmpty()) q.add(condition);
    q.add("order by aktif desc");
    if (!param.isEmpty()) q.param(param).setText(value);
    q.open();
}

void TFTemaTahunan::FormActivate() {
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit5}) e->clear();
    for (QRadioButton *r : {RadioButton1, RadioButton2}) Fields::deselect(r);
    CheckBox1->setChecked(false);
    Edit5->setEnabled(false);
    showList();
    ComboBox1->clear();
    const TQuery &q = DM->Q3;
    // Q3 was just opened with no condition, so the drop-down holds every stored period in the
    // list's order.
    for (int r = 0; r < q.recordCount(); ++r) ComboBox1->addItem(q.value(r, "periode").asString());
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    // The drop-down stays off until the "Periode Tahun" filter is chosen.
    ComboBox1->setEnabled(false);
    Edit1->setFocus();
}

// Reloads the periods through Q1, in the table's order rather than the list's. With no themes
// stored it reports so and goes back to the opening state, leaving the filter unusable.
void TFTemaTahunan::RadioButton1Click() {
    ComboBox1->setEnabled(true);
    Edit5->clear();
    Edit5->setEnabled(false);
    TQuery &q = DM->Q1;
    q.clear();
    q.add("select periode from tema_tahunan");
    q.open();
    if (q.recordCount() == 0) {
        Msg::error("Maaf...Belum ada Tema Tahunan yang diinput");
        FormActivate();
        return;
    }
    ComboBox1->clear();
    for (int r = 0; r < q.recordCount(); ++r) ComboBox1->addItem(q.value(r, 0).asString());
    ComboBox1->setCurrentIndex(0);
    // As many visible items as periods, so the whole list opens without scrolling.
    ComboBox1->setMaxVisibleItems(q.recordCount());
}

void TFTemaTahunan::RadioButton2Click() {
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox1->setEnabled(false);
    Edit5->setEnabled(true);
    Edit5->clear();
    Edit5->setFocus();
}

// With neither filter chosen, as after FormActivate, nothing is searched. The theme filter matches
// a substring: the text is wrapped in "%" on both sides.
void TFTemaTahunan::Button4Click() {
    if (RadioButton1->isChecked())
        showList("where periode=:pe", "pe", ComboBox1->currentText());
    else if (RadioButton2->isChecked())
        showList("where tema like :te", "te", "%" + Edit5->text() + "%");
}

void TFTemaTahunan::DBGrid1DblClick() {
    const TQuery &q = DM->Q3;
    if (!Controls::hasRow(q)) return;
    const QString period = q.field("periode").asString();
    // Splits the stored period back into its years: "2023-2024" gives "2023" from the first four
    // characters and "2024" from the four after the dash.
    Edit1->setText(period.left(4));
    Edit2->setText(period.mid(5, 4));
    Edit3->setText(q.field("tema").asString());
    Edit3->setFocus();
    Edit3->selectAll();
    CheckBox1->setChecked(q.field("aktif").asString() == "Ya");
}

void TFTemaTahunan::Button1Click() {
    const QString period = Edit1->text() + "-" + Edit2->text();
    const bool activate = CheckBox1->isChecked();
    const auto outcome = AnnualTheme::save(*DM, period, Edit3->text(), activate);
    // Called only when the theme was saved as active and a handler is set, after save has
    // returned.
    if (activate && onActivated) onActivated(period, Edit3->text());
    Msg::info(outcome == AnnualTheme::Outcome::Inserted ? "Data Tema Tahunan berhasil di-input"
                                                        : "Data Tema Tahunan berhasil di-ubah");
    FormActivate();
}

void TFTemaTahunan::Button2Click() {
    const bool removed =
        Controls::deleteSelected(DM->Q3, "Apakah anda yakin mau hapus record ini?", [this](const TQuery &row) {
            TQuery &w = DM->Q2;
            w.clear();
            w.add("delete from tema_tahunan");
            w.add("where periode=:pe");
            w.param("pe").setText(row.field("periode").asString());
            w.execute();
        });
    // The opening state is restored only when a row was actually deleted.
    if (removed) FormActivate();
}
