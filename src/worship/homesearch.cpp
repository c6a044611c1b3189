/*
 * Sets up the search screen for one home-service kind: it fills a search `Config` and hands it to
 * `setup` once, after the filter controls exist. Filters pick records by date range, by sector
 * and, for kinds with title items, by title; the grid's columns follow the same choice. Choosing a
 * row asks the validation object whether the row may open, and only then loads it into the editor.
 * Deleting runs the configured statement and then the finance posting's follow-up for the table.
 */
#include "worship/homesearch.h"

#include <QComboBox>
#include <QDateEdit>

#include "core/dm.h"
#include "core/words.h"
#include "core/query.h"
#include "officers/validasiibadah.h"
#include "report/preview.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "worship/home.h"
#include "worship/homeform.h"
#include "worship/kinds.h"
#include "finance/posting.h"

using Controls::named;

TFCariIbadahRumah::TFCariIbadahRumah(TDM *dm, const Worship::HomeConfig &config, TFIbadahRumah *editor,
                                     TWorshipValidation *validation, QWidget *parent)
    : TSearchScreen(dm, parent), c_(config) {
    DateTimePicker1 = named(new QDateEdit(this), "DateTimePicker1");
    DateTimePicker2 = named(new QDateEdit(this), "DateTimePicker2");
    Fields::dateField(DateTimePicker1);
    Fields::dateField(DateTimePicker2);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1, Words::sectors());

    Config s;
    s.name = c_.searchName;
    s.caption = c_.searchCaption;
    // Sector records are listed on `QSek2` and the other kinds on `QBend1`. `Preview` reads the
    // chosen row from this same statement.
    s.list = c_.kind == Worship::Sektor ? &DM->QSek2 : &DM->QBend1;
    s.work = &DM->Q7;
    s.select = {QStringLiteral("select * from ") + c_.table};
    s.reloadOnChoice = false;
    s.navigator = true;
    s.filters = {{"RadioButton1",
                  QStringLiteral("Tanggal"),
                  {DateTimePicker1, DateTimePicker2},
                  {QStringLiteral("where tgl>=:t1 and tgl<=:t2")},
                  [this](TQuery &q) {
                      q.param("t1").setDate(DateTimePicker1->date());
                      q.param("t2").setDate(DateTimePicker2->date());
                  },
                  QString()},
                 {"RadioButton2",
                  QStringLiteral("SekPel"),
                  {ComboBox1},
                  {QStringLiteral("where sekpel=:se")},
                  [this](TQuery &q) { q.param("se").setText(ComboBox1->currentText()); },
                  QStringLiteral("Sektor Pelayanan")}};
    s.columns = {{"tgl", "Tanggal", 80}};
    // Only kinds with title items get the title combo, filter and column; for the other kinds
    // `ComboBox2` stays null.
    if (!c_.titleItems.isEmpty()) {
        ComboBox2 = named(new QComboBox(this), "ComboBox2");
        Fields::chooseOnly(ComboBox2, c_.titleItems);
        s.filters << Filter{"RadioButton3",
                            c_.titleCaption,
                            {ComboBox2},
                            {QStringLiteral("where %1=:ji").arg(c_.titleColumn)},
                            [this](TQuery &q) { q.param("ji").setText(ComboBox2->currentText()); },
                            QString()};
        s.columns << TDBGrid::Column{c_.titleColumn, c_.titleCaption, 160};
    }
    s.columns << TDBGrid::Column{"sekpel", "SekPel", 50} << TDBGrid::Column{"nama_tuan_rumah", "Tuan Rumah", 200}
              << TDBGrid::Column{"nama_pf", "Nama PF", 200} << TDBGrid::Column{"validasi", "Validasi", 110};
    s.extraCommands = {{"BitBtn5", "Preview", "Preview", [this] { BitBtn5Click(); }}};
    s.confirmDelete = QStringLiteral("Apakah anda yakin record ini mau dihapus?");
    // The delete binds `ko` to the chosen row's `kode`.
    s.deleteSteps = {{QStringLiteral("delete from %1 where kode=:ko").arg(c_.table), "ko", "kode"}};
    s.afterDelete = FinancePosting::afterDelete(*DM, c_.table);
    // Returning false refuses the choice and leaves the editor as it was. The editor is loaded
    // only after `mayOpen` agrees for this kind and the row's `validasi`.
    s.choose = [this, editor, validation](const TQuery &row) {
        if (!validation->mayOpen(c_.kind, row.field("validasi").asString())) return false;
        editor->load(row);
        return true;
    };
    setup(s);
}

void TFCariIbadahRumah::BitBtn5Click() {
    // Without a current row there is nothing to print; otherwise the form is built from the row
    // the list statement stands on.
    const TQuery &row = *config().list;
    if (!Controls::hasRow(row)) return;
    Report::show(this, WorshipForm::home(*DM, c_, row), Report::Rows::blank());
}
