/*
 * Builds every officer screen once, keeps them in an OfficerScreens, and publishes the shared
 * pickers, PIN check and worship validation through program-wide pointers. The constructor creates
 * each picker and list before the screens that take it. plugScreens then plugs the editors into
 * the main window's commands and copies the members into the globals. Screens reach these shared
 * pieces only through the globals, so those stay null until plugScreens has run.
 */
#include "officers/wiring.h"

#include <QLabel>

#include "officers/carioffice.h"
#include "officers/groupmajelis.h"
#include "officers/petugasibadah.h"
#include "officers/phmj.h"
#include "officers/tematahunan.h"
#include "officers/majelis.h"
#include "officers/officereditor.h"
#include "officers/officerpicker.h"
#include "officers/validasiibadah.h"
#include "register/carinij.h"
#include "session/kavero.h"

// Null until Officers::plugScreens copies the created objects in; anything that reads these
// earlier sees null.
TFCariOfficer *FCariNIMP = nullptr;
TFCariOfficer *FCariNIP = nullptr;
TFCariOfficer *FCariNIV = nullptr;
TFCariOfficer *FCariNIMPraktek = nullptr;
TFValidasiIbadah *FValidasiIbadah = nullptr;
TWorshipValidation *FValidasi = nullptr;

// Inside the constructor these names are the struct's own members, which hide the globals of the
// same names, so the globals are not set here.
OfficerScreens::OfficerScreens(TDM *dm, TFCariNIJ *memberPicker, QWidget *parent) {
    FCariNIMP = new TFCariOfficer(dm, OfficerKind::Council, parent);
    FCariNIP = new TFCariOfficer(dm, OfficerKind::Pastor, parent);
    FCariNIV = new TFCariOfficer(dm, OfficerKind::Vicar, parent);
    FCariNIMPraktek = new TFCariOfficer(dm, OfficerKind::Student, parent);
    FValidasiIbadah = new TFValidasiIbadah(dm, parent);
    // Takes the council picker and the PIN dialog made just above, so it has to come after them.
    FValidasi = new TWorshipValidation(dm, FCariNIMP, FValidasiIbadah);
    FCariPendeta = new TFCariOfficerList(dm, searchConfig(Officers::pastors()), parent);
    FCariVikaris = new TFCariOfficerList(dm, searchConfig(Officers::vicars()), parent);
    FCariMahasiswaPraktek = new TFCariOfficerList(dm, searchConfig(Officers::students()), parent);
    FCariMajelis = new TFCariOfficerList(dm, councilSearchConfig(), parent);
    FPendeta = new TFOfficerEditor(dm, Officers::pastors(), FCariPendeta, parent);
    FVikaris = new TFOfficerEditor(dm, Officers::vicars(), FCariVikaris, parent);
    FMahasiswaPraktek = new TFOfficerEditor(dm, Officers::students(), FCariMahasiswaPraktek, parent);
    FMajelis = new TFMajelis(dm, memberPicker, FCariMajelis, parent);
    FCariPhmj = new TFCariOfficerList(dm, boardSearchConfig(), parent);
    FPhmj = new TFPhmj(dm, FCariNIMP, FCariPhmj, parent);
    FGroupMajelis = new TFGroupMajelis(dm, FCariNIMP, parent);
    FTemaTahunan = new TFTemaTahunan(dm, parent);
    FPetugasIbadah = new TFPetugasIbadah(dm, parent);
}

OfficerScreens::~OfficerScreens() {
    // The other objects are widgets given `parent`, which Qt deletes with that parent; the worship
    // validation takes no parent, so it is deleted here.
    delete FValidasi;
}

void OfficerScreens::plug(TFkavero *main) {
    main->plug(Cmd::Pendeta, [this] { FPendeta->showModal(); });
    main->plug(Cmd::Vikaris, [this] { FVikaris->showModal(); });
    main->plug(Cmd::MahasiswaPraktek, [this] { FMahasiswaPraktek->showModal(); });
    main->plug(Cmd::Majelis, [this] { FMajelis->showModal(); });
    main->plug(Cmd::Phmj, [this] { FPhmj->showModal(); });
    main->plug(Cmd::GroupMajelis, [this] { FGroupMajelis->showModal(); });
    main->plug(Cmd::TemaTahunan, [this] { FTemaTahunan->showModal(); });
    main->plug(Cmd::SettingPetugasIbadah, [this] { FPetugasIbadah->showModal(); });
    // The first label becomes "Tema " + period + " :" and the second holds the theme itself;
    // `main` is captured as a pointer, and it is the parent of the theme screen that calls this.
    FTemaTahunan->onActivated = [main](const QString &period, const QString &theme) {
        main->LabelTema->setText("Tema " + period + " :");
        main->LabelTemaIsi->setText(theme);
    };
}

void Officers::plugScreens(TDM &dm, TFkavero *main) {
    // Lives as long as the program, like the screens it holds.
    auto *s = new OfficerScreens(&dm, ::FCariNIJ, main);
    s->plug(main);
    ::FCariNIMP = s->FCariNIMP;
    ::FCariNIP = s->FCariNIP;
    ::FCariNIV = s->FCariNIV;
    ::FCariNIMPraktek = s->FCariNIMPraktek;
    ::FValidasiIbadah = s->FValidasiIbadah;
    ::FValidasi = s->FValidasi;
}
