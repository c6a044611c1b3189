#pragma once
class TDM;
class TFkavero;

namespace Session {
// Plugs the shell's own commands (the year rollover) into the main window.
void plugScreens(TDM &dm, TFkavero *main);
}  // namespace Session
