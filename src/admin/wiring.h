#pragma once
class TDM;
class TFkavero;

namespace Admin {
// Creates the users, rights and password screens and plugs them into their
// commands (the password change hangs on the click on the user name).
void plugScreens(TDM &dm, TFkavero *main);
}  // namespace Admin
