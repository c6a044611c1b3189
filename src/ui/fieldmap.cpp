/*
 * Drives an editor's controls from one list of entries, each pairing a control with a column, a
 * parameter and a kind. The constructor gives each control its field behaviour once. load reads
 * columns into the controls through a lookup, values gathers them back into a parameter map for a
 * statement, and reset returns them to a blank state. The kind decides which control class each
 * entry is cast to, so an entry's control must match its kind.
 */
#include "ui/fieldmap.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/formats.h"
#include "core/query.h"
#include "ui/fields.h"

TFieldMap::TFieldMap(QList<Entry> entries) : entries_(std::move(entries)) {
    for (const Entry &e : entries_) {
        // Text and Photo entries need no behaviour; List and ListKeep both install the entry's
        // items, and empty items keep whatever the combo already holds.
        switch (e.kind) {
        case Upper:
            Fields::capitalise(qobject_cast<QLineEdit *>(e.control));
            break;
        case Amount:
            Fields::amountOnly(qobject_cast<QLineEdit *>(e.control));
            break;
        case Date:
            Fields::dateField(qobject_cast<QDateEdit *>(e.control));
            break;
        case List:
        case ListKeep:
            Fields::chooseOnly(qobject_cast<QComboBox *>(e.control), e.items);
            break;
        default:
            break;
        }
    }
}

void TFieldMap::load(const std::function<Field(const QString &)> &column) const {
    for (const Entry &e : entries_) {
        // An entry without a column is write-only and never receives a value here.
        if (e.column.isEmpty()) continue;
        const Field value = column(e.column);
        // findText gives -1 for a value that is not among the items, which clears the selection.
        // ListKeep goes through selectText instead and keeps the current choice.
        if (e.kind == List) {
            auto *c = qobject_cast<QComboBox *>(e.control);
            c->setCurrentIndex(c->findText(value.asString()));
        } else if (e.kind == ListKeep) {
            Fields::selectText(qobject_cast<QComboBox *>(e.control), value.asString());
        } else {
            Fields::assign(e.control, value);
        }
    }
}

void TFieldMap::load(const TQuery &row) const {
    load([&row](const QString &column) { return row.field(column); });
}

QVariantMap TFieldMap::values() const {
    QVariantMap v;
    for (const Entry &e : entries_) {
        // An entry without a parameter is loaded but left out of the map.
        if (e.param.isEmpty()) continue;
        QVariant value;
        switch (e.kind) {
        case Text:
        case Upper:
            if (auto *memo = qobject_cast<QPlainTextEdit *>(e.control))
                value = memo->toPlainText();
            else
                value = qobject_cast<QLineEdit *>(e.control)->text();
            break;
        case Amount:
            // Spaces are removed before conversion, so "1 500" gives 1500, and empty or unparsable
            // text gives 0.
            value = qobject_cast<QLineEdit *>(e.control)->text().remove(QLatin1Char(' ')).toLongLong();
            break;
        case Date:
            // Without a when condition the date is always written; when the condition returns
            // false, the zero date goes out instead.
            value = (!e.when || e.when()) ? qobject_cast<QDateEdit *>(e.control)->date() : Fmt::zeroDate();
            break;
        case List:
        case ListKeep:
            value = qobject_cast<QComboBox *>(e.control)->currentText();
            break;
        case Photo: {
            const QByteArray bytes = qobject_cast<TPhotoBox *>(e.control)->bytes();
            // A photo that was never loaded has null bytes, and these are sent as an empty,
            // non-null array.
            value = bytes.isNull() ? QByteArray("") : bytes;
            break;
        }
        }
        v.insert(e.param, value);
    }
    return v;
}

void TFieldMap::reset() const {
    for (const Entry &e : entries_) {
        switch (e.kind) {
        case Text:
        case Upper:
            if (auto *memo = qobject_cast<QPlainTextEdit *>(e.control))
                memo->clear();
            else
                qobject_cast<QLineEdit *>(e.control)->clear();
            break;
        case Amount:
            qobject_cast<QLineEdit *>(e.control)->setText(QStringLiteral("0"));
            break;
        case Date:
            Fields::resetDate(qobject_cast<QDateEdit *>(e.control));
            break;
        case List:
        case ListKeep:
            Fields::resetCombo(qobject_cast<QComboBox *>(e.control));
            break;
        // Photos are left untouched so that the screen can put in its own default picture.
        case Photo:
            break;
        }
    }
}
