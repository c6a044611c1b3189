#include "core/numbering.h"

#include "core/dberror.h"

namespace Numbering {

QString allocate(const std::function<QString()> &next, const std::function<void(const QString &)> &store,
                 int attempts) {
    for (int i = 0;; ++i) {
        const QString candidate = next();
        try {
            store(candidate);
            return candidate;
        } catch (const DbError &e) {
            if (!e.isDuplicateKey() || i + 1 >= attempts) throw;
        }
    }
}

qint64 following(const QString &last, qint64 first, int digits) {
    int end = int(last.size());
    int start = end;
    while (start > 0 && last[start - 1].isDigit() && (digits < 0 || end - start < digits)) --start;
    if (start == end) return first;
    bool ok = false;
    const qint64 n = last.mid(start, end - start).toLongLong(&ok);
    return ok ? n + 1 : first;
}

}  // namespace Numbering
