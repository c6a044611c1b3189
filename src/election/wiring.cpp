/*
 * Creates the four election screens once, each sharing the data module and parented to the main
 * window, and plugs each into its command. Every command captures its screen's pointer, so each
 * invocation shows the same instance modally.
 */
#include "election/wiring.h"

#include "election/screens.h"
#include "session/commands.h"
#include "session/kavero.h"

void Election::plugScreens(TDM &dm, TFkavero *main) {
    auto *FValidasiKehadiranVote = new TFValidasiKehadiranVote(&dm, main);
    auto *FPemilihanPHMJ = new TFPemilihanPHMJ(&dm, main);
    auto *FMonitoringPHMJ = new TFMonitoringPHMJ(&dm, main);
    auto *FPenghitunganPHMJ = new TFPenghitunganPHMJ(&dm, main);
    main->plug(Cmd::PemilihanValidasi, [FValidasiKehadiranVote] { FValidasiKehadiranVote->showModal(); });
    main->plug(Cmd::PemilihanPemungutan, [FPemilihanPHMJ] { FPemilihanPHMJ->showModal(); });
    main->plug(Cmd::PemilihanMonitoring, [FMonitoringPHMJ] { FMonitoringPHMJ->showModal(); });
    main->plug(Cmd::PemilihanPenghitungan, [FPenghitunganPHMJ] { FPenghitunganPHMJ->showModal(); });
}
