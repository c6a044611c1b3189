/*
 * Shared helpers for the transfer, dues and lending screens: named line edits that can be greyed
 * read-only, number parsing that reports a bad field by its caption, a dues-period drop-down, and
 * the reload offered when a save meets a record changed on another workstation.
 */
#include "transfers/parts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/changedelsewhere.h"
#include "core/clock.h"
#include "core/query.h"
#include "transfers/store.h"
#include "ui/controls.h"
#include "ui/msg.h"

namespace TransferParts {

const char *const kAuto = "[Auto]";

QLineEdit *edit(QWidget *parent, const char *name, bool readOnly) {
    auto *e = Controls::named(new QLineEdit(parent), name);
    if (readOnly) lock(e, true);
    return e;
}

void lock(QLineEdit *edit, bool locked) {
    edit->setReadOnly(locked);
    // Locking sets both read-only and a grey background; unlocking clears the style sheet so the
    // field takes the default look again.
    edit->setStyleSheet(locked ? QStringLiteral("QLineEdit { background: #e0e0e0; }") : QString());
}

namespace {
void refuse(const QString &caption) {
    Msg::error(QStringLiteral("Maaf...\"%1\" harus diisi dengan angka!").arg(caption));
}
}  // namespace

bool wholeNumber(const QString &text, const QString &caption, qint64 &value) {
    bool ok = false;
    // Surrounding spaces are accepted; an empty or non-numeric text fails the parse, so it is
    // refused with the message and `value` is left at 0.
    value = text.trimmed().toLongLong(&ok);
    if (!ok) refuse(caption);
    return ok;
}

bool amount(const QString &text, const QString &caption, double &value) {
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    if (!ok) refuse(caption);
    return ok;
}

void offerPeriods(TDM &dm, QComboBox *combo, const QString &period) {
    const QDate today = Clock::today();
    combo->clear();
    combo->addItems(TransferStore::duesPeriods(dm, today));
    // If the wanted period is not among those read, findText gives -1 and the drop-down is left
    // with no current item.
    combo->setCurrentIndex(combo->findText(period.isEmpty() ? TransferStore::duesPeriod(today) : period));
}

void offerReload(TQuery &q, const QStringList &select, const QString &key, const QString &number,
                 const std::function<void(const TQuery &)> &load) {
    // On No nothing is read and the screen keeps what it shows.
    if (!Msg::confirm(ChangedElsewhere::kQuestion)) return;
    q.clear();
    for (const QString &line : select) q.add(line);
    // The key is written into the SQL as column text, while the number itself is bound as a
    // parameter.
    q.add(QStringLiteral("where %1=:k").arg(key));
    q.param(QStringLiteral("k")).setText(number);
    q.open();
    // If the record is gone by now, no row comes back and `load` is not called.
    if (!q.isEmpty()) load(q);
}

}  // namespace TransferParts
