#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class TDM;
class TQuery;

// The executive-board election without the screens: the attendance work list,
// the locked election, the open position, the votes and their tally. The
// screens and the load bench call it alike.
//
// Every vote, candidate and tally belongs to one election: vote rows carry the
// election's number, candidates are the locked attendance rows of that number.
// The open position is the single row of vote_phmj_urutan. A vote is written
// only while the position it was cast for is still the open one of a still
// open election; submitting a winner and closing the election take that row
// away in the same transaction, so a vote either counts or is refused.
namespace Election {

// Attendance codes and their captions, in the order the lists offer them.
QStringList statusItems();        // "Y: Masuk", "N: Tidak Masuk", "U: Sudah Dua Periode"
QStringList statusFilterItems();  // "[Semua Status]" and the four captions with "T: Terpilih"
// The positions, in the order they are elected.
QStringList positions();

// The number of the open election on `q`, empty when none is open.
QString openElection(TQuery &q);

// --- attendance work list (one table shared by every workstation) ---

// Copies the council into the work list, everyone present ("Y"). Returns the
// number of members copied; 0 when the council is empty (nothing changed).
// `step(done, of)` follows the copy. The list is replaced all or nothing.
int transferCouncil(TDM &dm, const std::function<void(int, int)> &step = {});
// Shows the work list on `list`, narrowed to a sector (0: all), a status
// code (empty: all) and part of the name.
void showAttendance(TQuery &list, int sector, const QString &status, const QString &name);
void setAttendance(TDM &dm, const QString &nimp, const QString &status);
void resetAttendance(TDM &dm);

// Members per attendance code in a list of members.
struct Counts {
    int y = 0, n = 0, u = 0, t = 0, total = 0;
    // Those who may vote: present ("Y"), served two periods ("U"), and those
    // present who were elected to an earlier position ("T").
    int voters() const { return y + u + t; }
};
Counts attendanceCounts(TDM &dm);

// Locks the members shown on `list` as a new election. Returns its number, or
// an empty text when an election is still open (nothing is written then). All
// or nothing: a failure leaves neither the election nor any of its rows.
QString lock(TDM &dm, const TQuery &list);

// --- voting ---

// The candidates of election `number` (present and not yet elected) whose
// name holds `name`, on `list`.
void showCandidates(TQuery &list, const QString &number, const QString &name);
// The position open for voting on `q`, empty when none.
QString openPosition(TQuery &q);

enum class Cast { Recorded, PositionClosed };
// One vote for candidate `nimp` of election `number` as position `position`.
// Refused (nothing written) unless that election is still open, `position` is
// still the open one and the candidate is still a candidate.
Cast vote(TDM &dm, const QString &number, const QString &position, const QString &nimp);

// --- monitoring and counting ---

// Opens `position` for voting (replacing the one open before).
void openForVoting(TDM &dm, const QString &position);

struct Turnout {
    Counts members;  // the locked attendance of the election
    int votes = 0;   // votes cast in it for the position
};
Turnout turnout(TDM &dm, const QString &number, const QString &position);
// Votes as a share of the voters: "35 %", "33.33 %", "0 %".
QString progress(int votes, int voters);

// The tally of `position` in election `number` on `list`: one row per
// candidate (nimp, pnt_dkn, nama_gabung, jml), most votes first.
void tally(TQuery &list, const QString &number, const QString &position);
// The tally's rows as candidate -> votes.
QMap<QString, int> tallied(const TQuery &list);

enum class Submit { Recorded, PositionChanged, TallyChanged };
// Records `nimp` as elected to `position` and closes the position, provided
// that `position` is still the open one and the votes stored are still those
// of `shown` (the tally the operator decided on). Otherwise nothing changes.
Submit submit(TDM &dm, const QString &number, const QString &position, const QString &nimp,
              const QMap<QString, int> &shown);

// Closes election `number` and the open position.
void close(TDM &dm, const QString &number);

}  // namespace Election
