#pragma once
#include <QPair>
#include <QString>

#include "core/numbering.h"

// The numbering rule of core/numbering.h for a save that runs on the server
// in one compound statement.
namespace Numbering {

// The SQL statement that sets the user variable `target` to the next code,
// read in the same transaction as the insert that follows it. The code's
// fixed parts travel in the user variables `beforeVar` and `afterVar`, which
// the caller sets from parameters to fixedParts(code); the sequence is padded
// as format() pads it. Only for sequences over the whole table (no `within`).
QString nextCodeSql(const Code &code, const QString &target, const QString &beforeVar, const QString &afterVar);
// The text before and after the sequence.
QPair<QString, QString> fixedParts(const Code &code);

}  // namespace Numbering
