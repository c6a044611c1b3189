#pragma once
#include <QString>

class TDM;
class TQuery;

// The session behind a user's `active` flag: which workstation set it and when
// that session last sent its keep-alive, by the database server's clock. A
// program that ended without its logout (a crash, a power cut) leaves the flag
// "Y"; these records let the next login tell such a flag from a session that
// still lives.
namespace UserSession {

// A session whose keep-alive (every 55 seconds) has been silent this long has
// ended.
constexpr int kSilentMinutes = 5;

// The login reads the user's row together with these columns (one round
// trip): `held_elsewhere`, whether the name has a living session on another
// workstation (a flag without a session record, one set by this workstation,
// whose earlier session there is gone, and one silent for kSilentMinutes do
// not count), and the name as typed, kept on the connection for begin().
// bindLoginColumns sets their parameters.
QString loginColumns();
void bindLoginColumns(TDM &dm, TQuery &q, const QString &username);

// The current user's session on this workstation begins, shows it still
// lives (the main window's keep-alive), ends (the logout). begin() is one
// round trip: the user's `active` flag set, the session row written and the
// name's failed login tries cleared, for the name of the login's read.
void begin(TDM &dm);
void keepAlive(TDM &dm);
void end(TDM &dm);

// The logout's `active` := "T" for the current user, unless a living session
// of that user on another workstation holds the flag now (one admitted
// while this one was silent): a logout clears only its own session's flag.
void clearFlag(TDM &dm);

}  // namespace UserSession
