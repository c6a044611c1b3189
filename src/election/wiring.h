#pragma once
class TDM;
class TFkavero;

namespace Election {
// Creates the election's screens once (parented to the main window) and plugs
// them into their Tools > "Pemilihan PHMJ" commands.
void plugScreens(TDM &dm, TFkavero *main);
}  // namespace Election
