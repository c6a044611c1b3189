#pragma once

class TDM;
class TFkavero;

namespace Finance {
// Creates the treasury's screens and plugs them into the "Keuangan" menu.
void plugScreens(TDM &dm, TFkavero *main);
}
