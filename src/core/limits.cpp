#include "core/limits.h"

#include "core/dm.h"

namespace ServerLimits {

namespace {
// The text of an insert and its other values stay well below this.
constexpr qint64 kRoomForTheRest = 64 * 1024;
}  // namespace

qint64 largestValue(TDM &dm) {
    TQuery q(dm.ZConnection1, "QLimits");
    q.add(QStringLiteral("select @@max_allowed_packet as mp"));
    q.open();
    return std::max<qint64>(0, q.field(QStringLiteral("mp")).asInteger() - kRoomForTheRest);
}

}  // namespace ServerLimits
