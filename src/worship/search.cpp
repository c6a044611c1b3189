/*
 * Builds the search screen of one worship kind from its Worship::Config. The list query is Q5 for
 * Sunday services and Q12 otherwise. The filters are a date range plus either time and place or
 * the kind's title column. Choosing a row first asks the validation object whether it may be
 * opened, using validasi_1, and only then loads the row into the editor. Preview prints the kind's
 * form together with the record's officer lines.
 */
#include "worship/search.h"

#include <QComboBox>
#include <QDateEdit>

#include "core/dm.h"
#include "core/query.h"
#include "officers/validasiibadah.h"
#include "report/preview.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "worship/editor.h"
#include "worship/form.h"
#include "worship/kinds.h"
#include "finance/posting.h"

using Controls::named;

// c_ keeps a reference, not a copy, so the config must outlive this screen.
TFCariIbadah::TFCariIbadah(TDM *dm, const Worship::Config &config, TFIbadah *editor, TWorshipValidation *validation,
                           QWidget *parent)
    : TSearchScreen(dm, parent), c_(config) {
    DateTimePicker1 = named(new QDateEdit(this), "DateTimePicker1");
    DateTimePicker2 = named(new QDateEdit(this), "DateTimePicker2");
    Fields::dateField(DateTimePicker1);
    Fields::dateField(DateTimePicker2);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");

    Config s;
    s.name = c_.searchName;
    s.caption = c_.searchCaption;
    s.list = c_.kind == Worship::Minggu ? &DM->Q5 : &DM->Q12;
    s.work = &DM->Q7;
    s.select = {QStringLiteral("select * from ") + c_.table};
    s.reloadOnChoice = false;
    s.navigator = true;
    // byDate is built once and placed first in either filter list. Its clause starts with "where"
    // because the base select has no condition.
    Filter byDate{"RadioButton1",
                  QStringLiteral("Tanggal"),
                  {DateTimePicker1, DateTimePicker2},
                  {QStringLiteral("where tgl>=:t1 and tgl<=:t2")},
                  [this](TQuery &q) {
                      q.param("t1").setDate(DateTimePicker1->date());
                      q.param("t2").setDate(DateTimePicker2->date());
                  },
                  QString()};
    s.columns = {{"tgl", "Tanggal", 80}};
    // An empty titleItems chooses the time-and-place mode. ComboBox2 is created only here and
    // stays nullptr otherwise, which the check after setup relies on.
    if (c_.titleItems.isEmpty()) {
        // Time and place.
        ComboBox2 = named(new QComboBox(this), "ComboBox2");
        Fields::chooseOnly(ComboBox2, c_.times);
        Fields::chooseOnly(ComboBox1, Worship::places());
        s.filters = {byDate,
                     {"RadioButton2",
                      QStringLiteral("Jam/Tempat"),
                      {ComboBox2, ComboBox1},
                      {QStringLiteral("where jam=:jam and tempat=:te")},
                      [this](TQuery &q) {
                          q.param("jam").setText(ComboBox2->currentText());
                          // Only the first three characters of the chosen place are compared with
                          // tempat.
                          q.param("te").setText(ComboBox1->currentText().left(3));
                      },
                      QStringLiteral("Lokasi Ibadah")}};
        s.columns << TDBGrid::Column{"jam", "Jam", 50} << TDBGrid::Column{"tempat", "Tempat", 50};
    } else {
        Fields::chooseOnly(ComboBox1, c_.titleItems);
        s.filters = {byDate,
                     {"RadioButton2",
                      c_.titleCaption,
                      {ComboBox1},
                      {QStringLiteral("where %1=:ji").arg(c_.titleColumn)},
                      [this](TQuery &q) { q.param("ji").setText(ComboBox1->currentText()); },
                      c_.titleCaption}};
        s.columns << TDBGrid::Column{c_.titleColumn, c_.titleCaption, 140};
    }
    // The columns shared by every kind follow the kind's own: date, then time and place or the
    // title, then PF name and both validations.
    s.columns << TDBGrid::Column{"nama_pf", "Nama PF", 200} << TDBGrid::Column{"validasi_1", "Validasi P1", 100}
              << TDBGrid::Column{"validasi_2", "Validasi P2", 100};
    s.extraCommands = {{"BitBtn5", "Preview", "Preview", [this] { BitBtn5Click(); }}};
    s.confirmDelete = QStringLiteral("Apakah anda yakin record ini mau dihapus?");
    s.deleteSteps = {{QStringLiteral("delete from %1 where kode=:ko").arg(c_.table), "ko", "kode"},
                     {QStringLiteral("delete from %1 where kode=:ko").arg(c_.detail), "ko", "kode"}};
    s.afterDelete = FinancePosting::afterDelete(*DM, c_.table);
    // Returning false leaves the editor untouched when mayOpen refuses the kind and validation
    // value.
    s.choose = [this, editor, validation](const TQuery &row) {
        if (!validation->mayOpen(c_.kind, row.field("validasi_1").asString())) return false;
        editor->load(row);
        return true;
    };
    setup(s);
    // Picking a time moves the place choice: a time listed in bklTimes selects index 1, and any
    // other time selects index 0.
    if (ComboBox2)
        on(ComboBox2, &QComboBox::activated,
           [this] { ComboBox1->setCurrentIndex(c_.bklTimes.contains(ComboBox2->currentText()) ? 1 : 0); });
}

void TFCariIbadah::BitBtn5Click() {
    const TQuery &row = *config().list;
    if (!Controls::hasRow(row)) return;
    const Report::Definition def = WorshipForm::definition(*DM, c_, row);
    // The officer lines are read by the record's code and printed beneath the form.
    Report::show(this, def, WorshipForm::officerLines(*DM, c_, row.field("kode").asString()));
}
