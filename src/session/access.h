#pragma once
#include <QString>

class TDM;

// The main window's checks before a command opens its screen.
namespace Access {

extern const char *const kRefused;     // "Maaf...Anda tidak bisa akses menu ini"
extern const char *const kNoPhoto;     // the missing default photo message
extern const char *const kEverything;  // "Semua Menu"

// The access check on `QAkses`: the current user's category must hold a right
// for `menuKey` or for "Semua Menu". A refusal shows the error box and
// returns false. The rights are read at each call.
bool check(TDM &dm, const QString &menuKey);

// The photo precondition on `Q1`: a default photo must be stored. Otherwise
// the error box and false.
bool photoReady(TDM &dm);

}  // namespace Access
