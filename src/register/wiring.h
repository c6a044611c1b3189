#pragma once
class TDM;
class TFkavero;

namespace Register {
// Creates the register's screens once (parented to the main window) and
// plugs them into their commands: the household register, the default
// photos and the church profile. The member picker is created here too and
// serves every screen that picks a member.
void plugScreens(TDM &dm, TFkavero *main);
}  // namespace Register
