#pragma once
#include <QString>
#include <functional>

// Generated running numbers (households, members, registrations, council
// numbers, worship codes, transfers, receipts, loans, elections).
//
// The owning screen says how to compute the next number from the last stored
// one and how to store it. The generated column carries a unique key, so when
// two workstations compute the same number at the same moment the second
// insert fails with a duplicate-key error; the helper then reads the last
// number again and tries the next one. This holds on one server and on a
// cluster alike.
namespace Numbering {

// Calls `next()` for a candidate and `store(candidate)` to insert it, until a
// store succeeds; returns the number stored. Other errors propagate at once.
QString allocate(const std::function<QString()> &next, const std::function<void(const QString &)> &store,
                 int attempts = 200);

// The number after `last`: its trailing `digits` digits plus one, or `first`
// when `last` is empty or carries no such number.
qint64 following(const QString &last, qint64 first, int digits = -1);

}  // namespace Numbering
