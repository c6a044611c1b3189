/*
 * Builds search configurations for the officer registers and council tables, and the search screen
 * that runs them. searchConfig() derives the list, delete and photo statements from a Register;
 * councilRowsSearch() sets only the name filter, delete and photo, leaving the list to its caller.
 * TFCariOfficerList feeds a SearchConfig into the shared search screen's setup, listing on Q6 and
 * working on Q7, and reads the chosen row's photo on Q7 once a row is chosen.
 */
#include "officers/carioffice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/dm.h"
#include "core/query.h"
#include "ui/controls.h"
#include "ui/fields.h"

using Controls::named;

SearchConfig searchConfig(const Officers::Register &r) {
    SearchConfig c;
    c.objectName = r.searchName;
    c.title = r.searchTitle;
    QStringList columns;
    for (const Officers::RegisterField &f : r.fields)
        if (f.kind != Officers::FieldKind::Photo) columns << f.column;
    columns << "username";
    c.list = {"select " + columns.join(',') + " from " + r.table};
    c.byName = r.byName;
    c.byChoice = r.byChoice;
    if (r.ordered) c.order = "order by tgl_mulai";
    c.keyColumn = r.keyColumn;
    c.deleteSql = "delete from " + r.table + " where " + r.keyColumn + "=:ni";
    c.photoSql = "select foto from " + r.table + " where " + r.keyColumn + "=:ni";
    return c;
}

SearchConfig councilRowsSearch(const QString &objectName, const QString &title, const QString &nameCaption,
                               const QString &table, const QList<QPair<QString, QString>> &deleteAlso) {
    SearchConfig c;
    c.objectName = objectName;
    c.title = title;
    c.byName = {nameCaption, "and d.nama_gabung like :ng", "ng", {}};
    c.keyColumn = "nimp";
    c.deleteSql = "delete from " + table + " where nimp=:ni";
    // Each pair adds a bound condition: a pair ("p", "kol") appends " and kol=:p" to the delete.
    for (const auto &[param, column] : deleteAlso) c.deleteSql += " and " + column + "=:" + param;
    c.deleteAlso = deleteAlso;
    c.photoSql = "select foto from " + table + " where nimp=:ni";
    return c;
}

TFCariOfficerList::TFCariOfficerList(TDM *dm, SearchConfig config, QWidget *parent)
    : TSearchScreen(dm, parent), c_(std::move(config)) {
    Edit1 = named(new QLineEdit(this), "Edit1");
    Fields::capitalise(Edit1);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1, c_.byChoice.items);

    Config c;
    c.name = c_.objectName;
    c.caption = c_.title;
    c.list = &DM->Q6;
    c.work = &DM->Q7;
    c.select = c_.list;
    if (!c_.order.isEmpty()) c.openingOrder = c.filterOrder = {c_.order};
    c.columns = c_.columns;
    // The name filter matches a substring, so "ma" binds "%ma%"; the choice filter binds the
    // drop-down's text as it stands.
    c.filters = {{"RadioButton1", c_.byName.caption, {Edit1}, {c_.byName.line},
                  [this](TQuery &q) { q.param(c_.byName.param).setText("%" + Edit1->text() + "%"); }},
                 {"RadioButton2", c_.byChoice.caption, {ComboBox1}, {c_.byChoice.line},
                  [this](TQuery &q) { q.param(c_.byChoice.param).setText(ComboBox1->currentText()); }}};
    c.confirmDelete = "Apakah anda yakin record yang dipilih ini mau dihapus?";
    c.deleteSteps = {{c_.deleteSql, "ni", c_.keyColumn, c_.deleteAlso}};
    // Reads the chosen row's photo on Q7, the same query the screen uses for its work; returning
    // true accepts the choice.
    c.choose = [this](const TQuery &row) {
        TQuery &p = DM->Q7;
        p.clear();
        p.add(c_.photoSql);
        p.param("ni").setText(row.field(c_.keyColumn).asString());
        p.open();
        photo_ = p.field("foto").asBytes();
        return true;
    };
    setup(c);
    // setup() creates the radios in filter order, so index 0 is the name filter and 1 the choice
    // filter.
    RadioButton1 = radios[0];
    RadioButton2 = radios[1];
    resize(900, 560);
}

const TQuery &TFCariOfficerList::row() const {
    // The list query, which stands on the chosen row after choose() returns true.
    return DM->Q6;
}

bool TFCariOfficerList::choose() {
    // Cleared first so a cancelled search leaves no photo from an earlier choice.
    photo_.clear();
    return showModal() == QDialog::Accepted;
}
