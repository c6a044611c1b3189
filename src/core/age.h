#pragma once
#include <QDate>

// Ages as people count them: whole calendar years lived, so a person turns a
// year older on the birthday itself (29 February birthdays on 1 March in
// common years). Every age the program shows or prints comes from here.
namespace Age {

// Whole years from `born` to `on`; 0 for an invalid, zero or future birth date.
int years(const QDate &born, const QDate &on);
// The same as of today (the program's clock).
int years(const QDate &born);

}  // namespace Age
