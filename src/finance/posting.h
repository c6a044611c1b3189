#pragma once
// Postings from the records where money arises: the offering bags of every
// worship record and the burial-fund dues receipts reach the cash book by
// themselves. The record's own save (or validation, void or delete) calls
// post() inside its transaction, after the record is written or removed:
//
//   FinancePosting::post(q, dm.userName, "ibadah_minggu", kode);
//
// The cash book then holds, for that record, exactly what the record holds
// now: nothing before a worship record's final validation (P1 for Sunday
// and church-holiday worship, the money validation for the others), its bags
// once validated, every dues receipt from its save on. A change posts the
// difference as a new entry, a void (amounts set to 0) or a delete posts the
// reversal; a save that changes no amount posts nothing. Each bag goes to
// the income account set for it (keu_kantong), the money to the cash account
// set for the source. The cash book follows the record's date too: a record
// moved to another day takes its money off the old day and puts it on the
// new one. An entry is dated on the record's date, or today when that month
// is closed (the correction goes into an open month; the entry still names
// the record's date it accounts for, `tgl_sumber`).
//
// Two statements, whatever the record: the entries with their numbers
// (INSERT ... SELECT, the numbers taken in the same statement), then their
// journal rows. Two workstations saving the same record are kept apart by the
// record's own row lock; two entries numbered at the same moment by the
// number's unique key (the caller's save runs again whole, as every save).
#include <QString>
#include <QStringList>
#include <functional>

class TDM;
class TQuery;

namespace FinancePosting {

struct Source {
    QString table;       // the record's table
    QString key;         // its code column
    QString date;        // its date column
    QString validation;  // the column of its final validation; empty: posted on save
    QStringList bags;    // its amount columns
    QString what;        // the entry's description, followed by the code
};
// Every record that posts.
const QList<Source> &sources();
const Source *source(const QString &table);

// Brings the cash book in line with record `code` of `table` (one of
// sources()), on the caller's statement `q`; `user` goes into `username`.
void post(TQuery &q, const QString &user, const QString &table, const QString &code);

// A statement (no placeholders, for a compound statement) that sets the
// session variable `flag` to 1 when record `codeVar` of `s` has anything to
// post: its offerings validated, or entries in the cash book already.
QString pendingSql(const Source &s, const QString &codeVar, const QString &flag);

// post() in a transaction of its own, retried whole, holding the record's
// row lock so that two workstations never post the same difference twice:
// for a save that wrote the record in a statement of its own.
void postRecord(TDM &dm, const QString &table, const QString &code);

// The same for a record just deleted from a search screen (the selected row
// names its code): its reversal is posted in the delete's transaction.
std::function<void(TQuery &q, const TQuery &row)> afterDelete(TDM &dm, const QString &table);

}  // namespace FinancePosting
