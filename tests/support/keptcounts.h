#pragma once
#include <QStringList>

// The counts kept with the register (jumlah_jemaat, jumlah_kk) and those
// that counting the register gives, on the test database, one line per group
// (texts as the server groups them: upper-cased, without trailing blanks;
// NULL as "~"): equal lists mean the kept counts are right.
namespace KeptCounts {
QStringList members();
QStringList countedMembers();
QStringList households();
QStringList countedHouseholds();
}  // namespace KeptCounts
