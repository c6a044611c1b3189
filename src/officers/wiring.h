#pragma once
#include <functional>

#include "session/commands.h"

class QWidget;
class TDM;
class TFCariNIJ;
class TFCariOfficer;
class TFCariOfficerList;
class TFMajelis;
class TFOfficerEditor;
class TFValidasiIbadah;
class TWorshipValidation;

// The officers' screens, created once, and their plugs into the main window's
// commands. The pickers, the PIN check and the worship validation are the
// shared pieces later screens take from here.
struct OfficerScreens {
    OfficerScreens(TDM *dm, TFCariNIJ *memberPicker, QWidget *parent);
    ~OfficerScreens();

    TFCariOfficer *FCariNIMP, *FCariNIP, *FCariNIV, *FCariNIMPraktek;
    TFValidasiIbadah *FValidasiIbadah;
    TWorshipValidation *FValidasi;
    TFCariOfficerList *FCariPendeta, *FCariVikaris, *FCariMahasiswaPraktek, *FCariMajelis;
    TFOfficerEditor *FPendeta, *FVikaris, *FMahasiswaPraktek;
    TFMajelis *FMajelis;

    // Plugs each editor into its "Master" command.
    void plug(const std::function<void(Cmd, std::function<void()>)> &plugInto);
};
