/*
 * Builds the category worship search screen by filling one TSearchScreen configuration before
 * calling setup. The list query joins each header with its area rows, so the grid shows one line
 * per area, and three radio filters narrow it by date range, by category and area, or by part of
 * the host's name. Choosing a line hands it straight to the editor's load. Deleting removes the
 * header and every area row under the line's code, then runs the finance after-delete step.
 * "Preview" lays out the selected line as a WorshipForm home sheet.
 */
#include "worship/pelkatsearch.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "core/dm.h"
#include "core/formats.h"
#include "core/query.h"
#include "core/words.h"
#include "report/preview.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "worship/homeform.h"
#include "worship/pelkat.h"
#include "finance/posting.h"

using Controls::named;

namespace {

// The form of one area line with its header.
Report::Definition areaForm(TDM &dm, const TQuery &line) {
    // Every text cell of the sheet is read through f as the current line's column text; the date,
    // time and money columns are read with their own types below.
    auto f = [&line](const char *column) { return line.field(QString::fromLatin1(column)).asString(); };
    WorshipForm::HomeSheet s;
    s.title = QStringLiteral("IBADAH PELAYANAN KATEGORIAL");
    s.validation = f("validasi");
    // The left block lists the code, the date, the time (24-hour with seconds), the category, the
    // host kind and name, and the reading.
    s.left = {{"Kode", f("kode")},
              {"Tanggal", Fmt::shortDate(line.field("tgl").asDate())},
              {"Jam", line.field("jam").asTime().toString(QStringLiteral("HH:mm:ss"))},
              {"PelKat", f("pelkat")},
              {"Tuan Rumah", f("tuan_rumah")},
              {"Nama", f("nama_tuan_rumah")},
              {"Ayat Bacaan", f("ayat")}};
    s.right = {{"Wilayah", f("wilayah")}, {"Tempat", f("tempat")}, {"Kelas", f("kelas")}};
    // The printed preacher name is resolved by WorshipForm::preacherName from the kind, number and
    // stored name together, rather than copied from nama_pf.
    s.officers = {{"PF", f("sts_pf")},
                  {"Nama PF", WorshipForm::preacherName(dm, f("sts_pf"), f("pf"), f("nama_pf"))},
                  {"Liturgos", f("nama_liturgos")},
                  {"PKT", f("nama_pkt")}};
    s.attendance = f("jml_jemaat");
    s.kolekte = line.field("kolekte").asFloat();
    s.syukur = line.field("syukur").asFloat();
    s.evaluation = f("keterangan");
    s.validatorCaption = QStringLiteral("Pengurus PelKat");
    // The validator's printed name is looked up from the validation value. If that value names no
    // member, the result depends on memberName.
    s.validatorName = WorshipForm::memberName(dm, s.validation);
    return WorshipForm::layout(s);
}

}  // namespace

// The filter lambdas capture this and read these controls only when a filter runs, so every
// control must exist before setup(s) is called.
TFCariIbadahPelkat::TFCariIbadahPelkat(TDM *dm, TFIbadahPelkat *editor, QWidget *parent) : TSearchScreen(dm, parent) {
    DateTimePicker1 = named(new QDateEdit(this), "DateTimePicker1");
    DateTimePicker2 = named(new QDateEdit(this), "DateTimePicker2");
    Fields::dateField(DateTimePicker1);
    Fields::dateField(DateTimePicker2);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1, Words::pelkat());
    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    // The area filter compares d.wilayah by exact text, so only rows stored with one of these
    // three texts can be found by it.
    Fields::chooseOnly(ComboBox2, {"Gabung", "Utara", "Selatan"});
    Edit1 = named(new QLineEdit(this), "Edit1");
    Fields::capitalise(Edit1);

    Config s;
    s.name = QStringLiteral("FCariIbadahPelkat");
    s.caption = QStringLiteral("Ibadah >> Ibadah Pelkat >> Pencarian");
    s.list = &DM->QBend;
    s.work = &DM->Q7;
    // The base select already ends in the join's where clause, which is why each filter clause
    // below begins with "and" rather than "where".
    s.select = {QStringLiteral("select i.*,d.wilayah,d.nama_tuan_rumah,d.tuan_rumah,d.sts_pf,d.pf,d.nama_pf,"
                               "d.nama_liturgos,d.nama_pkt,d.jml_jemaat,d.ayat,d.kolekte,d.syukur,d.keterangan,"
                               "d.tempat,d.kelas from ibadah_pelkat i,ibadah_pelkat_detail d"),
                QStringLiteral("where i.kode=d.kode")};
    // Results are ordered by date, then category, then area, and a filtered list keeps the same
    // order.
    s.openingOrder = {QStringLiteral("order by i.tgl,i.pelkat,d.wilayah")};
    s.filterOrder = s.openingOrder;
    s.reloadOnChoice = false;
    s.navigator = true;
    s.filters = {{"RadioButton1",
                  QStringLiteral("Tanggal"),
                  {DateTimePicker1, DateTimePicker2},
                  {QStringLiteral("and i.tgl>=:t1 and i.tgl<=:t2")},
                  [this](TQuery &q) {
                      q.param("t1").setDate(DateTimePicker1->date());
                      q.param("t2").setDate(DateTimePicker2->date());
                  },
                  QString()},
                 {"RadioButton2",
                  QStringLiteral("PelKat"),
                  {ComboBox1, ComboBox2},
                  {QStringLiteral("and i.pelkat=:pe and d.wilayah=:wi")},
                  [this](TQuery &q) {
                      q.param("pe").setText(ComboBox1->currentText());
                      q.param("wi").setText(ComboBox2->currentText());
                  },
                  QStringLiteral("Pelayanan Kategorial dan Wilayah")},
                 {"RadioButton3",
                  QStringLiteral("Tuan Rumah"),
                  {Edit1},
                  {QStringLiteral("and d.nama_tuan_rumah like :ntr")},
                  [this](TQuery &q) { q.param("ntr").setText(QLatin1Char('%') + Edit1->text() + QLatin1Char('%')); },
                  QStringLiteral("Nama Tuan Rumah")}};
    s.columns = {{"tgl", "Tanggal", 80},      {"pelkat", "PelKat", 50},
                 {"wilayah", "Wilayah", 70},  {"tempat", "Tempat", 60},
                 {"kelas", "Kelas", 80},      {"nama_tuan_rumah", "Tuan Rumah", 200},
                 {"validasi", "Validasi", 110}};
    s.extraCommands = {{"BitBtn5", "Preview", "Preview", [this] { BitBtn5Click(); }}};
    s.confirmDelete = QStringLiteral("Apakah anda yakin record ini mau dihapus?");
    // Both steps bind :ko from the line's "kode" column. Although the grid line is a single area,
    // the header and all areas sharing that code are removed.
    s.deleteSteps = {{QStringLiteral("delete from ibadah_pelkat where kode=:ko"), "ko", "kode"},
                     {QStringLiteral("delete from ibadah_pelkat_detail where kode=:ko"), "ko", "kode"}};
    s.afterDelete = FinancePosting::afterDelete(*DM, "ibadah_pelkat");
    // Unlike the general worship search, no validation check stands before loading; the choice
    // always succeeds.
    s.choose = [editor](const TQuery &row) {
        editor->load(row);
        return true;
    };
    setup(s);
}

void TFCariIbadahPelkat::BitBtn5Click() {
    // Preview works on the list query's current row and does nothing when the list is empty.
    const TQuery &row = *config().list;
    if (!Controls::hasRow(row)) return;
    // The sheet carries everything printed, so the report gets blank detail rows.
    Report::show(this, areaForm(*DM, row), Report::Rows::blank());
}
