#include "core/defaultphoto.h"

#include "core/query.h"

namespace DefaultPhoto {

bool open(TQuery &q) {
    q.clear();
    q.add(QStringLiteral("select * from foto_default"));
    q.open();
    q.first();
    return !q.isEmpty();
}

QByteArray person(TQuery &q, bool *found) {
    const bool there = open(q);
    if (found) *found = there;
    return q.field(QStringLiteral("foto")).asBytes();
}

}  // namespace DefaultPhoto
