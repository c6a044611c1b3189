#pragma once
#include <QString>

class QProgressBar;
class TDM;

// The member maintenance of the first login of each day, in this order:
//   1. the council permit refresh (`majelis`.`ijin` from the periods in `majelis_ijin`),
//   2. the incoming transfer link (`attestasi`.`nij_nik` and `sekpel` looked up by name),
//   3. the Pelkat reclassification (`detail_kk`.`pelkat` from age, marriage and sex),
// with the login screen's progress bar `Gauge1` following the third.
//
// Any database error ends the whole run where it stands: what was already
// written stays, the bar is hidden and the error box "Query Automation Gagal!"
// is shown. run() itself never throws a database error, so the login goes on.
namespace PelkatMaintenance {

void run(TDM &dm, QProgressBar *Gauge1);

// The steps, each throwing DbError on a database failure.
void refreshPermits(TDM &dm);
void linkTransfers(TDM &dm);
void reclassify(TDM &dm, QProgressBar *Gauge1);

// The reclassification rules, first match wins, as an SQL expression over a
// `detail_kk` row (parameter :zd = the zero date): the new group, or NULL
// when the member keeps the group held.
QString groupSql();

}  // namespace PelkatMaintenance
