/*
 * Creates the register's screens in the order their constructors need them: the member picker and
 * member editor first, then the detail and household search that take them, then the household
 * screen that takes both. The church, default-photo and picker screens go into globals; the others
 * are locals kept alive by their Qt parent.
 */
#include "register/wiring.h"

#include "register/carinij.h"
#include "register/cariwargajemaat.h"
#include "register/detailjemaat.h"
#include "register/fotodefault.h"
#include "register/gereja.h"
#include "register/penambahanjemaat.h"
#include "register/wargajemaat.h"
#include "session/dashboard.h"
#include "session/kavero.h"

void Register::plugScreens(TDM &dm, TFkavero *main) {
    FGereja = new TFGereja(&dm, main);
    FFotoDefault = new TFFotoDefault(&dm, main);
    // The dashboard's church name follows every change signalled by the church screen.
    QObject::connect(FGereja, &TFGereja::churchNameChanged, main->Dashboard, &TDashboard::setChurchName);

    FCariNIJ = new TFCariNIJ(&dm, main);
    auto *FPenambahanJemaat = new TFPenambahanJemaat(&dm, main);
    auto *FDetailJemaat = new TFDetailJemaat(&dm, FPenambahanJemaat, main);
    auto *FCariWargaJemaat = new TFCariWargaJemaat(&dm, FCariNIJ, main);
    auto *FWargaJemaat = new TFWargaJemaat(&dm, FDetailJemaat, FCariWargaJemaat, main);

    main->plug(Cmd::SetupGereja, [] { FGereja->showModal(); });
    main->plug(Cmd::FotoDefault, [] { FFotoDefault->showModal(); });
    // The household screen is a local, so its pointer is captured by value; the two lambdas above
    // reach globals and capture nothing.
    main->plug(Cmd::WargaJemaat, [FWargaJemaat] { FWargaJemaat->showModal(); });
}
