/*
 * Creates the treasury's screens once, parented to the main window, links the cash screen with its
 * search screen, and binds each menu command to showing its screen modally.
 */
#include "finance/wiring.h"

#include "finance/akun.h"
#include "finance/kas.h"
#include "finance/lapkeu.h"
#include "session/commands.h"
#include "session/kavero.h"

void Finance::plugScreens(TDM &dm, TFkavero *main) {
    auto *FAkun = new TFAkun(&dm, main);
    auto *FKas = new TFKas(&dm, main);
    auto *FCariKas = new TFCariKas(&dm, FKas, FKas);
    FKas->setSearch(FCariKas);
    auto *FLapKeu = new TFLapKeu(&dm, main);
    main->plug(Cmd::KeuanganAccount, [FAkun] { FAkun->showModal(); });
    main->plug(Cmd::KeuanganKas, [FKas] { FKas->showModal(); });
    main->plug(Cmd::KeuanganLaporan, [FLapKeu] { FLapKeu->showModal(); });
}
