#pragma once
class TDM;
class TFkavero;
class TFIbadah;
class TFCariIbadah;
class TFIbadahRumah;
class TFCariIbadahRumah;
class TFIbadahPelkat;
class TFCariIbadahPelkat;
class TScreen;

// The worship screens, created once, and their menu commands.
struct WorshipScreens {
    TFIbadah *FIbadahMinggu, *FIbadahHariRayaGerejawi;
    TFCariIbadah *FCariIbadahMinggu, *FCariIbadahHariRayaGerejawi;
    TFIbadahRumah *FIbadahSektor, *FIbadahSyukur;
    TFCariIbadahRumah *FCariIbadahSektor, *FCariIbadahSyukur;
    TFIbadahPelkat *FIbadahPelkat;
    TFCariIbadahPelkat *FCariIbadahPelkat;
    // The offering reports' dialogs, Sunday to church holiday.
    TScreen *FRepPersembahanIbadahMinggu, *FRepPersembahanIbadahSektor, *FRepPersembahanIbadahPelkat,
        *FRepPersembahanIbadahSyukur, *FRepPersembahanIbadahHariRayaGerejawi;
};

namespace Worship {
// Creates the worship screens (with the officers' pickers and PIN check, which
// must be plugged first, and the register's member picker) and plugs the
// editors into the "Ibadah" menu and the offering reports into their report
// menu entries.
WorshipScreens plugScreens(TDM &dm, TFkavero *main);
}  // namespace Worship
