/*
 * Binds the two year-rollover commands to Rollover's handlers, passing the data module and the
 * main window's progress bar.
 */
#include "session/wiring.h"

#include "session/kavero.h"
#include "session/rollover.h"

void Session::plugScreens(TDM &dm, TFkavero *main) {
    TDM *d = &dm;
    main->plug(Cmd::SetupTahunBerganti, [d, main] { Rollover::SetupTahunBerganti1Click(*d, main->Gauge1); });
    main->plug(Cmd::SetupTahunSaatIni, [d, main] { Rollover::SetupTahunSaatini1Click(*d, main->Gauge1); });
}
