#pragma once
#include <QString>

// Stored passwords and PINs. New values are stored as Argon2id strings; a stored
// value not in that form (rows from before hashing) is compared as typed. An
// empty or NULL stored value never matches anything, not even an empty entry.
//
// Every check costs the same: one Argon2id verification, against the stored
// hash or, for an unknown user (pass an empty stored value), an empty value or
// a plain one, against a hash of random bytes made once per run. Plain values
// are compared in constant time. So the time a refusal takes tells nothing
// about whether the name exists or how its password is kept.
namespace Credentials {
QString hash(const QString &plain);
bool isHashed(const QString &stored);
bool matches(const QString &stored, const QString &typed);
// Whether a stored value that has just matched should be stored again as a
// fresh hash (a plain value, or a hash with weaker settings than today's).
bool needsRehash(const QString &stored);
}  // namespace Credentials
