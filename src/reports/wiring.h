#pragma once
// The reports subsystem in the main window: its screens, created once, and
// the commands of Report > "Warga Jemaat" that open them (after the main
// window's access check).
class TDM;
class TFkavero;

namespace Reports {

void plugScreens(TDM &dm, TFkavero *main);

}  // namespace Reports
