#pragma once
#include <QString>
#include <QVariantMap>

class TDM;
class TQuery;
struct THousehold;

// Writing and reading households (`header_kk`) without a widget: the
// household screen, its search, the tests and the benchmarks call these.
// A household's save parameters are nk, bis, al, tid, se, fo, un. A photo
// equal to the default photo is stored as none (NULL); the reads give the
// photo a household shows: its own, or the default photo when it stores none.
namespace HouseholdStore {

// "select * from header_kk" / "where nik=:ni" on `q`; true when the row exists.
bool exists(TQuery &q, const QString &nik);

// Inserts a new household with the next free household number (read on Q1,
// inserted on Q2; a number another workstation took meanwhile is skipped)
// and returns the number.
QString insert(TDM &dm, const QVariantMap &values);

// Rewrites household `nik` with `values` on `q`, when its row is still at
// `version` (the one read with it; -1: whatever it is). False when another
// workstation changed it since: nothing was written then.
bool update(TQuery &q, const QString &nik, const QVariantMap &values, qint64 version = -1);

// Household `nik` as stored now, with its version, on `q` (nik empty when gone).
THousehold read(TQuery &q, const QString &nik);

// The household of a search list row (which leaves the photo on the server),
// with its photo read on `q`.
THousehold chosen(TQuery &q, const TQuery &row);

// The name of the head of the household that member `nij` belongs to, on `q`.
QString headOf(TQuery &q, const QString &nij);

}  // namespace HouseholdStore
