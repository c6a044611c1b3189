/*
 * Builds and drives a search screen from a Config. setup() turns the config into a filter group of
 * radio buttons with their controls, a command column, a grid over the list statement and a status
 * bar; the screen's own signal connections go through on(), so a failing handler shows the general
 * error box. Activation and Reset clear the filter choice, reset and disable every filter control,
 * show the count and load the list in its opening order. Choosing a filter enables its controls
 * and may reload. Cari rebuilds the list statement from the select lines plus addConditions().
 * Hapus runs the delete steps in a retried transaction and then activates again.
 */
#include "ui/search.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/dm.h"
#include "core/query.h"
#include "core/transaction.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/navigator.h"
#include "ui/smallhelpers.h"

namespace {

// Resets one filter control according to its type: line edits are emptied, drop-downs and dates go
// through the Fields helpers, and check boxes are unchecked; a widget of any other type is left as
// it is.
void resetControl(QWidget *w) {
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->clear();
    else if (auto *c = qobject_cast<QComboBox *>(w))
        Fields::resetCombo(c);
    else if (auto *d = qobject_cast<QDateEdit *>(w))
        Fields::resetDate(d);
    else if (auto *b = qobject_cast<QCheckBox *>(w))
        b->setChecked(false);
}

}  // namespace

TSearchScreen::TSearchScreen(TDM *dm, QWidget *parent) : TScreen(dm, parent) {}

void TSearchScreen::setup(const Config &config) {
    config_ = config;
    setObjectName(config.name);
    setWindowTitle(config.caption);
    resize(820, 560);

    GroupBox1 = Controls::named(new QGroupBox(QStringLiteral(" Filter Pencarian "), this), "GroupBox1");
    filterGrid_ = new QGridLayout(GroupBox1);
    // Column 1 takes the spare width, so the first control after each radio button is the one that
    // stretches.
    filterGrid_->setColumnStretch(1, 1);
    for (int i = 0; i < config.filters.size(); ++i) {
        const Filter &f = config.filters[i];
        auto *r = Controls::named(new QRadioButton(f.caption, GroupBox1), f.radio);
        radios << r;
        filterGrid_->addWidget(r, i, 0);
        int col = 1;
        for (QWidget *w : f.controls) {
            // Reparenting puts the subclass's controls into the group. Row i of the layout matches
            // filter i and radios[i], and chosenFilter() and filterClick(i) rely on that match.
            w->setParent(GroupBox1);
            // Line edits fill their cell; other controls keep their own size and sit at the left.
            filterGrid_->addWidget(w, i, col++, qobject_cast<QLineEdit *>(w) ? Qt::Alignment() : Qt::AlignLeft);
            if (auto *e = qobject_cast<QLineEdit *>(w)) {
                // Enter in a text control runs Cari. With searchAsTyped, each edit by the user
                // reruns it; textEdited is not emitted for changes made in code, such as clear()
                // in resetControls().
                on(e, &QLineEdit::returnPressed, [this] { BitBtn1Click(); });
                if (f.searchAsTyped) on(e, &QLineEdit::textEdited, [this] { BitBtn1Click(); });
            }
        }
        // The index is captured by value, so each radio button's handler knows which filter it
        // stands for.
        on(r, &QRadioButton::clicked, [this, i] { filterClick(i); });
    }

    auto *commands = new QVBoxLayout;
    const QList<QPushButton *> fixed = Controls::commands(
        this, {{"BitBtn1", "Cari", config.searchHint, [this] { BitBtn1Click(); }},
               {"BitBtn2", "Hapus", config.deleteHint, [this] { BitBtn2Click(); }},
               {"BitBtn3", "Reset", config.resetHint, [this] { BitBtn3Click(); }}},
        commands);
    // The three fixed buttons are taken by position from the returned list.
    BitBtn1 = fixed[0];
    BitBtn2 = fixed[1];
    BitBtn3 = fixed[2];
    // Extra commands are added one at a time between Reset and Close, in the config's order.
    for (const Command &c : config.extraCommands)
        extraButtons << Controls::commands(this, {{c.name, c.caption, c.hint, c.handler}}, commands);
    BitBtn4 = Controls::commands(this, {{"BitBtn4", "Close", config.closeHint, [this] { BitBtn4Click(); }}},
                                 commands)[0];
    commands->addStretch(1);

    DBGrid1 = Controls::named(new TDBGrid(this), "DBGrid1");
    // The grid stays bound to the list statement for the screen's whole life; loadList() reopens
    // that same statement and never rebinds the grid.
    DBGrid1->setSource(*config.list);
    if (!config.columns.isEmpty()) DBGrid1->setColumns(config.columns);
    on(DBGrid1, &TDBGrid::rowActivated, [this] { DBGrid1DblClick(); });
    // DBNavigator1 stays null without the option, and the layout below checks for that.
    if (config.navigator) DBNavigator1 = Controls::named(new TDBNavigator(DBGrid1, this), "DBNavigator1");

    auto *status = Controls::named(new QStatusBar(this), "StatusBar1");
    status->setSizeGripEnabled(false);
    StatusPanel0 = Controls::named(new QLabel(status), "StatusPanel0");
    StatusPanel1 = Controls::named(new QLabel(status), "StatusPanel1");
    StatusPanel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    status->addWidget(StatusPanel0, 1);
    status->addPermanentWidget(StatusPanel1, 1);
    // Without countSelect the count panel is hidden, and showCount() returns early, so the panel
    // never gets text.
    StatusPanel1->setVisible(!config.countSelect.isEmpty());

    auto *top = new QHBoxLayout;
    top->addWidget(GroupBox1, 1);
    top->addLayout(commands);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    if (DBNavigator1) layout->addWidget(DBNavigator1);
    layout->addWidget(status);
}

// Scans the radio buttons in filter order and returns the first checked index; right after
// activation none is checked, so the result is -1.
int TSearchScreen::chosenFilter() const {
    for (int i = 0; i < radios.size(); ++i)
        if (radios[i]->isChecked()) return i;
    return -1;
}

// Resets and disables the controls of every filter, the chosen one included; filterClick() then
// re-enables only its own controls.
void TSearchScreen::resetControls() {
    for (const Filter &f : config_.filters)
        for (QWidget *w : f.controls) {
            resetControl(w);
            w->setEnabled(false);
        }
}

// Runs the count again on the work statement at each activation and shows the first column of the
// first row after countCaption, e.g. a caption followed by 42.
void TSearchScreen::showCount() {
    if (config_.countSelect.isEmpty()) return;
    TQuery &q = *config_.work;
    q.clear();
    q.add(config_.countSelect);
    q.open();
    StatusPanel1->setText(config_.countCaption + QString::number(q.field(0).asInteger()));
}

// Rebuilds the list statement from scratch: the select lines, then whatever tail adds. It then
// opens the statement and selects row 0.
void TSearchScreen::loadList(const std::function<void(TQuery &)> &tail) {
    TQuery &q = *config_.list;
    q.clear();
    for (const QString &line : config_.select) q.add(line);
    if (tail) tail(q);
    q.open();
    DBGrid1->selectRow(0);
}

void TSearchScreen::FormActivate() {
    // An auto-exclusive radio button cannot simply be unchecked, so Fields::deselect is used to
    // bring the group back to none chosen.
    for (QRadioButton *r : radios) Fields::deselect(r);
    resetControls();
    StatusPanel0->clear();
    showCount();
    // Only the opening order follows the select here, with no filter condition, so the whole list
    // is shown.
    loadList([this](TQuery &q) {
        for (const QString &line : config_.openingOrder) q.add(line);
    });
}

void TSearchScreen::filterClick(int filter) {
    const Filter &f = config_.filters.at(filter);
    // The radio button is checked here too, so calling filterClick() from code leaves the same
    // state as a click.
    radios[filter]->setChecked(true);
    resetControls();
    for (QWidget *w : f.controls) w->setEnabled(true);
    // For example, the caption "Nama Pendeta" with no status gives the text Pencarian Berdasarkan
    // : "Nama Pendeta".
    if (!f.controls.isEmpty()) f.controls.first()->setFocus();
    StatusPanel0->setText(QStringLiteral("Pencarian Berdasarkan : \"") +
                          (f.status.isEmpty() ? f.caption : f.status) + QLatin1Char('"'));
    // The reload shows the unfiltered opening list; the filter's conditions apply only once Cari
    // runs.
    if (config_.reloadOnChoice)
        loadList([this](TQuery &q) {
            for (const QString &line : config_.openingOrder) q.add(line);
        });
}

// With filter -1 nothing is appended, not even filterOrder, so Cari lists the select lines alone.
void TSearchScreen::addConditions(TQuery &q, int filter) {
    if (filter < 0) return;
    const Filter &f = config_.filters.at(filter);
    for (const QString &line : f.where) q.add(line);
    // bind runs after the where lines that name its parameters have been added.
    if (f.bind) f.bind(q);
    for (const QString &line : config_.filterOrder) q.add(line);
}

void TSearchScreen::BitBtn1Click() {
    const int filter = chosenFilter();
    // The filter index is read once and captured. addConditions(), which a subclass may override,
    // then appends after the select.
    loadList([this, filter](TQuery &q) { addConditions(q, filter); });
}

void TSearchScreen::BitBtn2Click() {
    // An empty confirmDelete turns Hapus off without asking anything.
    if (config_.confirmDelete.isEmpty()) return;
    const bool removed = Controls::deleteSelected(*config_.list, config_.confirmDelete, [this](const TQuery &row) {
        // The steps go together or not at all (again whole after a conflict
        // with another workstation).
        Transaction::retry(DM->ZConnection1, [&](Transaction &) {
            // Each step reuses the work statement: it is cleared, given its one SQL line, bound to
            // the row's column and then to the extra pairs, and executed, in config order. For
            // example, the step {"delete from pendeta where nip=:ni", "ni", "nip"} binds :ni to
            // the selected row's nip.
            TQuery &q = *config_.work;
            for (const DeleteStep &s : config_.deleteSteps) {
                q.clear();
                q.add(s.sql);
                q.param(s.param).setValue(row.field(s.column).value());
                for (const auto &[param, column] : s.more) q.param(param).setValue(row.field(column).value());
                q.execute();
            }
            // afterDelete runs inside the same retried transaction, so it is repeated together
            // with the steps after a conflict.
            if (config_.afterDelete) config_.afterDelete(q, row);
        });
    });
    // A removal resets the whole screen: the filter is cleared and the opening list is reloaded.
    if (removed) FormActivate();
}

void TSearchScreen::BitBtn3Click() {
    FormActivate();
}

void TSearchScreen::BitBtn4Click() {
    reject();
}

void TSearchScreen::DBGrid1DblClick() {
    // Nothing happens without a row or without choose; when choose returns false, the screen stays
    // open.
    if (!Controls::hasRow(*config_.list) || !config_.choose) return;
    if (config_.choose(*config_.list)) accept();
}
