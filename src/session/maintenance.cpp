#include "session/maintenance.h"

#include "session/pelkat.h"

namespace Maintenance {

// The council permit refresh, the incoming transfer link and the Pelkat
// reclassification.
void run(TDM &dm, QProgressBar *Gauge1) { PelkatMaintenance::run(dm, Gauge1); }

}  // namespace Maintenance
