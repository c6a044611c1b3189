#pragma once
#include <QDate>
#include <QString>

class QProgressBar;
class TDM;

// The year rollover of the member register: Tools > "Setup Tiap Desember (STD)".
// Every member's `tgl_lahir_now` holds the birthday in the working year,
// "YYYY-MM-DD" with the month and day of `tgl_lahir` (the zero date of a
// missing birth date gives "12-30"). `Gauge` is the main window's progress bar.
//
// Both commands report by message boxes and never throw: a database error
// before the rewrite shows the general error box; one during the rewrite
// shows "Query Automation Gagal!", hides the bar and ends the command there
// (rows already rewritten keep their new value).
namespace Rollover {

// "Setup Tahun Berganti": in December only, moves every birthday to next year.
void SetupTahunBerganti1Click(TDM &dm, QProgressBar *Gauge);
// "Setup Tahun Saat ini": moves every birthday back to the current year,
// unless the first row the server returns already shows the current year.
void SetupTahunSaatini1Click(TDM &dm, QProgressBar *Gauge);

// The `tgl_lahir_now` text of a member born on `birth` for the year `year`.
QString birthdayIn(int year, const QDate &birth);

}  // namespace Rollover
