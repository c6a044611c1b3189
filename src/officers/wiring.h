#pragma once
class QWidget;
class TDM;
class TFCariNIJ;
class TFCariOfficer;
class TFCariOfficerList;
class TFkavero;
class TFMajelis;
class TFOfficerEditor;
class TFGroupMajelis;
class TFPetugasIbadah;
class TFPhmj;
class TFTemaTahunan;
class TFValidasiIbadah;
class TWorshipValidation;

// The officers' screens, created once. The pickers, the PIN check and the
// worship validation are the shared pieces later screens use (through the
// program-wide pointers FCariNIMP, FCariNIP, FCariNIV, FCariNIMPraktek,
// FValidasiIbadah and FValidasi that the wiring sets).
struct OfficerScreens {
    OfficerScreens(TDM *dm, TFCariNIJ *memberPicker, QWidget *parent);
    ~OfficerScreens();

    TFCariOfficer *FCariNIMP, *FCariNIP, *FCariNIV, *FCariNIMPraktek;
    TFValidasiIbadah *FValidasiIbadah;
    TWorshipValidation *FValidasi;
    TFCariOfficerList *FCariPendeta, *FCariVikaris, *FCariMahasiswaPraktek, *FCariMajelis;
    TFOfficerEditor *FPendeta, *FVikaris, *FMahasiswaPraktek;
    TFMajelis *FMajelis;
    TFCariOfficerList *FCariPhmj;
    TFPhmj *FPhmj;
    TFGroupMajelis *FGroupMajelis;
    TFTemaTahunan *FTemaTahunan;
    TFPetugasIbadah *FPetugasIbadah;

    // Plugs each screen into its command; an activated theme becomes the
    // main window's theme line.
    void plug(TFkavero *main);
};

namespace Officers {
// Creates the officers' screens once (parented to the main window, with the
// register's member picker) and plugs the editors into their commands.
void plugScreens(TDM &dm, TFkavero *main);
}  // namespace Officers
