/*
 * Hands the same data module and main window to each subsystem's plugScreens in turn, in the order
 * written, from Session first to Finance last.
 */
#include "app/wiring.h"

#include "admin/wiring.h"
#include "election/wiring.h"
#include "finance/wiring.h"
#include "officers/wiring.h"
#include "register/wiring.h"
#include "registrations/wiring.h"
#include "reports/wiring.h"
#include "session/wiring.h"
#include "transfers/wiring.h"
#include "worship/wiring.h"

// Neither argument is kept here; each subsystem's wiring receives them exactly as they were passed
// in.
void plugEverySubsystem(TDM &dm, TFkavero *main) {
    Session::plugScreens(dm, main);
    Register::plugScreens(dm, main);
    Officers::plugScreens(dm, main);
    Worship::plugScreens(dm, main);
    Registrations::plugScreens(dm, main);
    Reports::plugScreens(dm, main);
    Transfers::plugScreens(dm, main);
    Admin::plugScreens(dm, main);
    Election::plugScreens(dm, main);
    Finance::plugScreens(dm, main);
}
