#pragma once
class TDM;
class TFkavero;
class TFIbadah;
class TFCariIbadah;

// The worship screens, created once, and their menu commands.
struct WorshipScreens {
    TFIbadah *FIbadahMinggu, *FIbadahHariRayaGerejawi;
    TFCariIbadah *FCariIbadahMinggu, *FCariIbadahHariRayaGerejawi;
};

namespace Worship {
// Creates the worship screens (with the officers' pickers and PIN check, which
// must be plugged first) and plugs the editors into "Ibadah" > "Hari Minggu"
// and "Hari Raya Gerejawi".
WorshipScreens plugScreens(TDM &dm, TFkavero *main);
}  // namespace Worship
