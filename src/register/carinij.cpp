/*
 * Implements the member picker's context registry. Callers register a keyed Context and open the
 * picker with that key, and the list and choose hooks read the open context. runList rebuilds the
 * name query on each refresh, and choose copies the current row into the caller's controls or
 * handles an empty list.
 */
#include "register/carinij.h"

#include <QLineEdit>
#include <stdexcept>

#include "core/dm.h"
#include "core/nameindex.h"
#include "core/query.h"
#include "ui/fields.h"
#include "ui/grid.h"

TFCariNIJ *FCariNIJ = nullptr;

const QString TFCariNIJ::kPromptJemaat = QStringLiteral("[Ketik Nama Jemaat Disini]");
const QString TFCariNIJ::kPromptPengurus = QStringLiteral("[Ketik Nama Pengurus Disini]");
const QStringList TFCariNIJ::kPlainFilter = {QStringLiteral("where nama_gabung like :ng and sts_hidup=:sh")};

TFCariNIJ::TFCariNIJ(TDM *dm, QWidget *parent)
    : TListPicker(dm,
                  {"FCariNIJ", "#Cari NIJ", "Cari NIJ",
                   {{"nij", "NIJ", 120}, {"nama_gabung", "Nama", 300}, {"sekpel", "SekPel", 60}}},
                  dm->Q10, parent) {
    Fields::capitalise(Edit1);
}

void TFCariNIJ::registerContext(const QString &key, const Context &context) {
    const QString where = context.filter.join(QLatin1Char('\n'));
    // A context that fails any of the three text checks is refused with an exception, so every
    // list keeps the living-members condition.
    if (!context.select.startsWith(QLatin1String("select ")) || !where.contains(QLatin1String(":ng")) ||
        !where.contains(QLatin1String("sts_hidup=:sh")))
        throw std::invalid_argument(
            QStringLiteral("member picker context %1 must select by name and keep to living members")
                .arg(key)
                .toStdString());
    contexts_.insert(key, context);
}

bool TFCariNIJ::open(const QString &key) {
    // An unknown key throws instead of opening an empty picker.
    if (!contexts_.contains(key))
        throw std::invalid_argument(QStringLiteral("no member picker context %1").arg(key).toStdString());
    const Context &c = contexts_[key];
    return openList(key, c.prompt, c.fill);
}

void TFCariNIJ::runList() {
    auto it = contexts_.constFind(current_);
    if (current_.isEmpty() || it == contexts_.constEnd()) return;  // no context: nothing is queried
    TQuery &q = DM->Q10;
    NameIndex::memberList(q, it->select, it->filter, Edit1->text(), kListLimit);
    // Bound after memberList builds the statement, so each context lists only members with status
    // "Hidup".
    q.param("sh").setText("Hidup");
    // The context's own parameters are bound last, just before the query opens.
    if (it->bind) it->bind(q);
    q.open();
    DBGrid1->selectRow(0);
}

void TFCariNIJ::choose() {
    const Context c = contexts_.value(current_);  // a handler below may re-register contexts
    TQuery &q = DM->Q10;
    if (!q.active() || q.isEmpty() || q.eof()) {
        bool close = true;
        // With no usable row, the context's noRow decides whether to close; without it, each
        // target gets an empty value, or "0" for a wholeNumbers column.
        if (c.noRow) {
            close = c.noRow();
        } else {
            for (const Target &t : c.fill)
                if (t.field)
                    Fields::assign(t.field, c.wholeNumbers.contains(t.column) ? Field(QStringLiteral("0")) : Field());
        }
        if (close) reject();
        return;
    }
    if (c.beforeFill) c.beforeFill();
    QList<QPair<QPointer<QWidget>, Field>> values;
    for (const Target &t : c.fill) {
        // A fill column that the select does not return is skipped, and its control is left
        // unchanged.
        if (!q.hasField(t.column)) continue;
        const Field v = q.field(t.column);
        // A wholeNumbers column goes through asInteger: "7" arrives as "7", and a member with no
        // sector arrives as "0".
        values.append({t.field, c.wholeNumbers.contains(t.column) ? Field(QString::number(v.asInteger())) : v});
    }
    deliver(values);
    if (c.chosen) c.chosen(q);
}
