/*
 * Gathers member numbers per value and writes each group with one fixed update text. add() queues
 * a number and writes its batch as soon as it reaches kSize; flush() writes the remainders and
 * then starts over with nothing seen.
 */
#include "session/memberbatch.h"

#include "core/query.h"

namespace {
const QString &condition() {
    static const QString line = [] {
        QStringList markers;
        for (int i = 1; i <= MemberBatch::kSize; ++i) markers << QStringLiteral(":n%1").arg(i);
        return QStringLiteral("where nij in (") + markers.join(QLatin1Char(',')) + QLatin1Char(')');
    }();
    return line;
}
}  // namespace

MemberBatch::MemberBatch(TQuery &q, const QString &setLine) : q_(q), setLine_(setLine) {}

void MemberBatch::add(const QString &value, const QString &nij) {
    // A value enters seen_ only on its first add, and its emptied list stays in pending_ after a
    // full write, so it is never listed twice.
    if (!pending_.contains(value)) seen_ << value;
    QStringList &batch = pending_[value];
    batch << nij;
    if (batch.size() == kSize) {
        write(value, batch);
        batch.clear();
    }
}

void MemberBatch::flush(const QStringList &order) {
    QStringList values = order;
    for (const QString &v : seen_)
        if (!values.contains(v)) values << v;
    for (const QString &v : values) {
        // A value named in the order but never added gives an empty list, which write() skips.
        write(v, pending_.value(v));
        pending_.remove(v);
    }
    seen_.clear();
}

void MemberBatch::write(const QString &value, const QStringList &nijs) {
    if (nijs.isEmpty()) return;
    q_.clear();
    q_.add(setLine_);
    q_.add(condition());
    q_.param(QStringLiteral("va")).setText(value);
    for (int i = 0; i < kSize; ++i) {
        Param &p = q_.param(QStringLiteral("n%1").arg(i + 1));
        if (i < nijs.size()) p.setText(nijs[i]);
        else p.setNull();
    }
    q_.execute();
}
