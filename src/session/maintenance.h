#pragma once

class QProgressBar;
class TDM;

// The member maintenance run at the first login of a day, after the login has
// recorded the day in `check_update_pelkat` and the user has closed "Klik OK
// untuk proses Update PELKAT". `Gauge1` is the login screen's progress bar.
// It catches its own database errors and reports them with its own message.
namespace Maintenance {
void run(TDM &dm, QProgressBar *Gauge1);
}
