#pragma once
#include <QString>
#include <QVariant>
#include <functional>

class TDM;
class TQuery;

// Generated running numbers (households, members, registrations, council
// numbers, worship codes, transfers, receipts, loans, elections).
//
// Many codes carry their running sequence between other parts. The owning
// screen states once where its sequence sits: the code as it will be stored,
// with a run of '#' where the sequence goes (the run's length is the width:
// zero-padded, wider once the numbers outgrow it), and the first sequence
// ever given. For example:
//
//   {"majelis",       "nimp",        "MJ-#####-1",                           10000}    MJ-10000-1
//   {"ibadah_minggu", "kode",        "IM-05032019-#####",                    10000}    IM-05032019-10000
//   {"daftar_baptis", "no_reg",      "#####/05032019/BPT",                   10000}    10000/05032019/BPT
//   {"attestasi",     "no_att",      "######/05032019/ATT",                  100000}   100000/05032019/ATT
//   {"mpag",          "no_kwitansi", "#######/MPUK-LMR/2022-2022/05032019",  1000000}  1000000/MPUK-LMR/...
//
// (the date and the other fixed parts are the caller's, e.g. "IM-" +
// Fmt::codeDate(today) + "-#####"). The sequence is the part of the code
// between the separators next to the '#' run ('-' or '/' above), counted
// from the code's start, so codes of every date, suffix and period are
// compared by their sequence: the newest is the highest sequence, never the
// last row of an unordered select.
//
// Distinct across workstations: the owning table carries a unique key on the
// sequence itself, the invisible generated column `urut_<column>` (see
// db/schema.sql), so that two workstations that compute the same sequence
// for different dates collide. The helper then reads the highest sequence
// again and tries the next one. This is what makes it hold on one server and
// on a cluster alike.
//
// One line per caller:
//
//   const QString kode = Numbering::save(dm, {"ibadah_minggu", "kode", "IM-" + Fmt::codeDate(today) + "-#####"},
//                                        [&](const QString &kode) { ...insert the row under kode... });
//
// Outside a transaction a duplicate key (1062), a deadlock (1213) or a lock
// time-out (1205) makes it try again with a fresh number. Inside a
// transaction it tries once: the conflict goes up to Transaction::retry,
// which starts the whole save again (on a cluster the conflict may only
// surface at COMMIT, and the server has undone the transaction by then).
namespace Numbering {

struct Code {
    QString table;    // the table that stores the codes
    QString column;   // the code column
    QString pattern;  // the code with '#' for each digit of the sequence
    qint64 first = 10000;
    // A sequence counted within a group of rows, e.g. member numbers within
    // their household ({"detail_kk", "nij", "NJ-10002.#####", 10000, "nik", nik}):
    // the newest is the highest among the rows where `within` equals
    // `withinValue`; the code column's own unique key keeps them apart.
    QString within;
    QVariant withinValue;
};

// The code with `sequence` in place of the '#' run.
QString format(const Code &code, qint64 sequence);
// The sequence inside a stored code (-1 when it holds none where the pattern says).
qint64 sequenceOf(const Code &code, const QString &stored);
// The highest sequence stored (first - 1 when there is none). A stored
// sequence of kMaxSequence or more throws DbError naming the table and the
// column: the next number is never wrapped round.
constexpr qint64 kMaxSequence = 999999999999999999LL;
qint64 highest(TDM &dm, const Code &code);

// The next code as an SQL expression, for a save that inserts its row with
// INSERT ... SELECT (the next number is then read in the same statement): the
// fixed parts travel as the parameters :nb and :na, which bindNext() binds.
// A conflict with another workstation is a duplicate key, as above.
// `plus`, an SQL expression, is added to the sequence (several rows numbered
// in one statement, e.g. a row number less one).
QString nextSql(const Code &code, const QString &plus = QString());
void bindNext(TQuery &q, const Code &code);

// Saves a new record under the next free code: `store(code)` inserts it.
// Returns the code stored.
QString save(TDM &dm, const Code &code, const std::function<void(const QString &)> &store, int attempts = 200);

// The general form behind save(): calls `next()` for a candidate and
// `store(candidate)`, until a store succeeds, with the retry rules above.
QString allocate(TDM &dm, const std::function<QString()> &next, const std::function<void(const QString &)> &store,
                 int attempts = 200);

// The number after `last`: its trailing `digits` digits plus one, or `first`
// when `last` is empty or carries no such number.
qint64 following(const QString &last, qint64 first, int digits = -1);

}  // namespace Numbering
