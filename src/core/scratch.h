#pragma once
#include <QString>
#include <QStringList>

class TDM;

// The per-workstation work tables, named by a base and the workstation number.
// They live in a schema of their own beside the program's database,
// "<database>_scratch", where the program's account may create and drop
// tables; on the database of the permanent tables it may not. Every
// statement names them qualified (TDM::scratch()).
namespace Scratch {

// The scratch schema of `database`: "<database>_scratch".
QString schemaOf(const QString &database);
// The longest database name whose scratch schema's name the server takes (64).
inline constexpr int kLongestDatabaseName = 56;
// A schema's name quoted for a statement, and `schema`.table.
QString quoted(QString name);
QString qualified(const QString &schema, const QString &table);

// The bases in creation order.
QStringList bases();
// The lines of the create statement for one base, creating `table` (a name
// as TDM::scratch() gives it).
QStringList createLines(const QString &base, const QString &table);

// Creates every scratch table of the session's workstation (an existing table,
// rows included, is kept) in the scratch schema, which the set-up creates
// (`tirona --init-database`, the upgrade, scripts/run). Returns false when
// one failed; the rest are then skipped.
bool create(TDM &dm);
// Drops them all (on `Q1`, in the logout order).
void drop(TDM &dm);

}  // namespace Scratch
