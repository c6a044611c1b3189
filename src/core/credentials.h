#pragma once
#include <QString>

// Stored passwords and PINs. New values are stored as Argon2id strings; a stored
// value not in that form (rows from before hashing) is compared as typed. An
// empty or NULL stored value never matches anything, not even an empty entry.
namespace Credentials {
QString hash(const QString &plain);
bool isHashed(const QString &stored);
bool matches(const QString &stored, const QString &typed);
}  // namespace Credentials
