#include "core/age.h"

#include "core/clock.h"
#include "core/formats.h"

namespace Age {

int years(const QDate &born, const QDate &on) {
    if (Fmt::isZeroDate(born) || !on.isValid() || born > on) return 0;
    int n = on.year() - born.year();
    // Not yet had this year's birthday (a 29 February one falls on 1 March).
    if (on.month() < born.month() || (on.month() == born.month() && on.day() < born.day())) --n;
    return n;
}

int years(const QDate &born) {
    return years(born, Clock::today());
}

}  // namespace Age
