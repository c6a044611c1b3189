/*
 * Keeps an editor's lines in a scratch table and shows them through the list statement. The
 * constructor fills in defaults and checks that every key column is mapped. add(), remove(),
 * fill() and empty() change the table through the work statement, edit() loads the selected line
 * into the fields, and reload() reopens the list. Every statement takes its table name from
 * table(), and bindKey() builds the key conditions from the field map's column and parameter
 * names. All changes share the one work statement, so each step clears it before adding its lines.
 */
#include "ui/worklist.h"

#include <stdexcept>

#include "core/dm.h"
#include "core/query.h"
#include "ui/controls.h"
#include "ui/grid.h"

// Without a given list statement, the work list creates one of its own in own_. Being a
// shared_ptr, it stays alive across copies such as Items = TWorkList(...).
TWorkList::TWorkList(TDM &dm, Config config) : dm_(&dm), config_(std::move(config)) {
    if (!config_.list) {
        own_ = std::make_shared<TQuery>(dm.ZConnection1, "QWorkList");
        config_.list = own_.get();
    }
    // removeKey falls back to key, and show falls back to a select of the whole table, whose %1
    // reload() fills with table().
    if (config_.removeKey.isEmpty()) config_.removeKey = config_.key;
    if (config_.show.isEmpty()) config_.show = {QStringLiteral("select * from %1")};
    // entryOf() throws std::logic_error for a key column that has no field, so a wrong config
    // fails at construction, not at the first statement.
    for (const QString &k : config_.key + config_.removeKey) entryOf(k);  // every key column is mapped
    if (config_.grid) config_.grid->setSource(*config_.list);
}

QString TWorkList::table() const {
    // dm_->scratch() decides the per-workstation name; a shared list uses base exactly as given.
    return config_.shared ? config_.base : dm_->scratch(config_.base);
}

const TFieldMap::Entry &TWorkList::entryOf(const QString &column) const {
    // Linear search over the field map's entries; the first entry with that column wins.
    for (const TFieldMap::Entry &e : config_.fields.entries())
        if (e.column == column) return e;
    throw std::logic_error(QStringLiteral("work list %1: column %2 has no field").arg(config_.base, column).toStdString());
}

void TWorkList::bindKey(TQuery &q, const QStringList &columns,
                        const std::function<QVariant(const TFieldMap::Entry &)> &value) const {
    QStringList parts;
    // For example, key {sts_pinjam, nama_barang} with parameters sp and nb adds "where
    // sts_pinjam=:sp and nama_barang=:nb". The values come from the callback: the fields for
    // add(), the selected row for remove().
    for (const QString &c : columns) parts << c + QStringLiteral("=:") + entryOf(c).param;
    q.add(QStringLiteral("where ") + parts.join(QStringLiteral(" and ")));
    for (const QString &c : columns) {
        const TFieldMap::Entry &e = entryOf(c);
        q.param(e.param).setValue(value(e));
    }
}

// A closed list, after empty() or before the first reload(), counts as having no lines.
int TWorkList::count() const {
    return config_.list->active() ? config_.list->recordCount() : 0;
}

void TWorkList::reload() {
    TQuery &q = *config_.list;
    q.clear();
    // Only lines that contain %1 get the table's name; every other line goes in as written.
    for (const QString &line : config_.show) q.add(line.contains(QLatin1String("%1")) ? line.arg(table()) : line);
    if (!config_.orderBy.isEmpty()) q.add(config_.orderBy);
    q.open();
    if (config_.grid) config_.grid->selectRow(0);
}

void TWorkList::empty() {
    TQuery &q = *config_.work;
    q.clear();
    q.add((config_.shared ? QStringLiteral("delete from ") : QStringLiteral("truncate table ")) + table());
    q.execute();
    // The table is empty now: the shown list is closed (no lines, the grid's
    // chosen columns stay) rather than read again.
    config_.list->close();
}

void TWorkList::insert(const QVariantMap &values, const QVariant &order) {
    TQuery &q = *config_.work;
    QStringList columns, params;
    for (const TFieldMap::Entry &e : config_.fields.entries()) {
        // Entries that lack a column or a parameter are left out of the insert.
        if (e.column.isEmpty() || e.param.isEmpty()) continue;
        columns << e.column;
        params << QLatin1Char(':') + e.param;
    }
    QVariant next = order;
    // Without a given order, the next number is the column's maximum plus one; e.g. lines numbered
    // 1 to 3 give 4.
    if (!config_.orderColumn.isEmpty() && !next.isValid()) {
        q.clear();
        q.add(QStringLiteral("select max(%1) as last from %2").arg(config_.orderColumn, table()));
        q.open();
        next = q.field(QStringLiteral("last")).asInteger() + 1;
    }
    if (!config_.orderColumn.isEmpty()) {
        columns << config_.orderColumn;
        // The order value's parameter is named after the column itself.
        params << QStringLiteral(":") + config_.orderColumn;
    }
    q.clear();
    q.add(QStringLiteral("insert into %1(%2)values(%3)").arg(table(), columns.join(QLatin1Char(',')),
                                                            params.join(QLatin1Char(','))));
    for (const TFieldMap::Entry &e : config_.fields.entries())
        if (!e.column.isEmpty() && !e.param.isEmpty()) q.param(e.param).setValue(values.value(e.param));
    if (!config_.orderColumn.isEmpty()) q.param(config_.orderColumn).setValue(next);
    q.execute();
}

bool TWorkList::changes(const TFieldMap::Entry &e) const {
    // Key columns are never set by an update, because they locate the line; keepOnChange columns
    // keep what the insert wrote.
    return !e.column.isEmpty() && !e.param.isEmpty() && !config_.key.contains(e.column) &&
           !config_.keepOnChange.contains(e.column);
}

bool TWorkList::add() {
    const QVariantMap values = config_.fields.values();
    auto fromFields = [&](const TFieldMap::Entry &e) { return values.value(e.param); };
    TQuery &q = *config_.work;
    q.clear();
    q.add(QStringLiteral("select * from ") + table());
    bindKey(q, config_.key, fromFields);
    q.open();
    // An empty look-up means no line has this key yet, so the fields are inserted; otherwise the
    // line with that key is updated in place.
    const bool isNew = q.isEmpty();
    if (isNew) {
        insert(values);
    } else {
        QStringList sets;
        for (const TFieldMap::Entry &e : config_.fields.entries())
            if (changes(e)) sets << e.column + QStringLiteral("=:") + e.param;
        // When every mapped column is in the key or in keepOnChange, there is nothing to set, so
        // no update runs; the list is still reloaded.
        if (!sets.isEmpty()) {
            q.clear();
            q.add(QStringLiteral("update %1 set %2").arg(table(), sets.join(QLatin1Char(','))));
            bindKey(q, config_.key, fromFields);
            for (const TFieldMap::Entry &e : config_.fields.entries())
                if (changes(e)) q.param(e.param).setValue(values.value(e.param));
            q.execute();
        }
    }
    reload();
    return isNew;
}

bool TWorkList::remove() {
    // removeQuestion is used only when there is a selected row to build the question from;
    // otherwise confirmRemove is asked.
    const QString question = config_.removeQuestion && Controls::hasRow(*config_.list)
                                 ? config_.removeQuestion(*config_.list)
                                 : config_.confirmRemove;
    const bool removed = Controls::deleteSelected(
        *config_.list, question,
        [this](const TQuery &row) {
            TQuery &q = *config_.work;
            q.clear();
            q.add(QStringLiteral("delete from ") + table());
            // The removal key takes its values from the selected row's columns, not from the
            // fields, so the line removed is the one selected.
            bindKey(q, config_.removeKey, [&row](const TFieldMap::Entry &e) { return row.field(e.column).value(); });
            q.execute();
        },
        config_.emptyMessage);
    if (removed) reload();
    return removed;
}

bool TWorkList::edit() {
    // The fields are loaded from the list's current row.
    if (!Controls::hasRow(*config_.list)) return false;
    config_.fields.load(*config_.list);
    return true;
}

void TWorkList::fill(const TQuery &rows) {
    TQuery &q = *config_.work;
    q.clear();
    // Emptying the table first makes fill() replace the lines rather than add to them.
    q.add((config_.shared ? QStringLiteral("delete from ") : QStringLiteral("truncate table ")) + table());
    q.execute();
    for (int r = 0; r < rows.recordCount(); ++r) {
        QVariantMap values;
        for (const TFieldMap::Entry &e : config_.fields.entries())
            if (!e.column.isEmpty() && !e.param.isEmpty()) values.insert(e.param, rows.value(r, e.column).value());
        // A row keeps its own order value when the source has orderColumn; otherwise insert()
        // gives it the next number, found by one max query per row.
        insert(values, config_.orderColumn.isEmpty() || !rows.hasField(config_.orderColumn)
                           ? QVariant()
                           : rows.value(r, config_.orderColumn).value());
    }
    reload();
}
