/*
 * pick stores the request (caller and targets), shows the picker modally, and reports whether
 * either deliver ran while it was open. It then clears the request.
 */
#include "ui/picker.h"

#include "core/query.h"
#include "ui/fields.h"

bool TPicker::pick(const QString &button, const QList<Target> &targets) {
    caller_ = button;
    targets_ = targets;
    delivered_ = false;
    showModal();
    // Read before the reset below; it is true only if deliver ran during showModal.
    const bool chosen = delivered_;
    caller_.clear();
    targets_.clear();
    delivered_ = false;
    return chosen;
}

void TPicker::deliver(const TQuery &rows) {
    for (const Target &t : targets_) {
        // A target whose control is gone, or whose column the row lacks, is skipped.
        if (t.field && rows.hasField(t.column)) Fields::assign(t.field, rows.field(t.column));
    }
    delivered_ = true;
    accept();
}

void TPicker::deliver(const QList<QPair<QPointer<QWidget>, Field>> &values, bool stayOpen) {
    for (const auto &v : values)
        if (v.first) Fields::assign(v.first, v.second);
    delivered_ = true;
    if (!stayOpen) accept();
}
