#pragma once
#include <QString>
#include <QStringList>

class TDM;

// The per-workstation work tables, named by a base and the workstation number.
namespace Scratch {

// The bases in creation order.
QStringList bases();
// The lines of the create statement for one base and workstation number.
QStringList createLines(const QString &base, int workstation);

// Creates every scratch table of the session's workstation (an existing table,
// rows included, is kept). Returns false when one failed; the rest are then skipped.
bool create(TDM &dm);
// Drops them all (on `Q1`, in the logout order).
void drop(TDM &dm);

}  // namespace Scratch
