#pragma once
#include <QString>

class TDM;
class TQuery;

// Guessing a login password or a worship PIN: failed tries are counted in the
// database per name (`percobaan_gagal`), so that every workstation sees them.
// After kTries failures in a row, each within kMinutes of the one before, the
// check is locked for kMinutes from the last one. A name that does not exist
// is counted the same way, so the answers cannot tell known from unknown.
//
//   const int n = Lockout::failures(dm, Lockout::kLogin, name);
//   if (Lockout::locked(n)) { ...refuse, after the same work as any answer... }
//   if (!ok) Lockout::failed(dm, kind, name); else if (n > 0) Lockout::succeeded(dm, kind, name);
namespace Lockout {

constexpr int kTries = 5;
constexpr int kMinutes = 5;
inline const QString kLogin = QStringLiteral("login");
inline const QString kPin = QStringLiteral("pin");

// The message of a locked check.
QString message();

// The failed tries of `key` that still count (0 when the last one is older
// than kMinutes). Statements run on `dm.QCheck`.
int failures(TDM &dm, const QString &kind, const QString &key);
// The same count as a scalar subquery, to be read with another statement
// (parameters :lo_je, :lo_ku, :lo_mi, set by bindFailures).
QString failuresColumn();
void bindFailures(TQuery &q, const QString &kind, const QString &key);
inline bool locked(int failures) { return failures >= kTries; }
// One more failed try.
void failed(TDM &dm, const QString &kind, const QString &key);
// A right answer ends the count.
void succeeded(TDM &dm, const QString &kind, const QString &key);

}  // namespace Lockout
