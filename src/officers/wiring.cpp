#include "officers/wiring.h"

#include "officers/carioffice.h"
#include "officers/majelis.h"
#include "officers/officereditor.h"
#include "officers/officerpicker.h"
#include "officers/validasiibadah.h"

OfficerScreens::OfficerScreens(TDM *dm, TFCariNIJ *memberPicker, QWidget *parent) {
    FCariNIMP = new TFCariOfficer(dm, OfficerKind::Council, parent);
    FCariNIP = new TFCariOfficer(dm, OfficerKind::Pastor, parent);
    FCariNIV = new TFCariOfficer(dm, OfficerKind::Vicar, parent);
    FCariNIMPraktek = new TFCariOfficer(dm, OfficerKind::Student, parent);
    FValidasiIbadah = new TFValidasiIbadah(dm, parent);
    FValidasi = new TWorshipValidation(dm, FCariNIMP, FValidasiIbadah);
    FCariPendeta = new TFCariOfficerList(dm, searchConfig(Officers::pastors()), parent);
    FCariVikaris = new TFCariOfficerList(dm, searchConfig(Officers::vicars()), parent);
    FCariMahasiswaPraktek = new TFCariOfficerList(dm, searchConfig(Officers::students()), parent);
    FCariMajelis = new TFCariOfficerList(dm, councilSearchConfig(), parent);
    FPendeta = new TFOfficerEditor(dm, Officers::pastors(), FCariPendeta, parent);
    FVikaris = new TFOfficerEditor(dm, Officers::vicars(), FCariVikaris, parent);
    FMahasiswaPraktek = new TFOfficerEditor(dm, Officers::students(), FCariMahasiswaPraktek, parent);
    FMajelis = new TFMajelis(dm, memberPicker, FCariMajelis, parent);
}

OfficerScreens::~OfficerScreens() {
    delete FValidasi;
}

void OfficerScreens::plug(const std::function<void(Cmd, std::function<void()>)> &plugInto) {
    plugInto(Cmd::Pendeta, [this] { FPendeta->showModal(); });
    plugInto(Cmd::Vikaris, [this] { FVikaris->showModal(); });
    plugInto(Cmd::MahasiswaPraktek, [this] { FMahasiswaPraktek->showModal(); });
    plugInto(Cmd::Majelis, [this] { FMajelis->showModal(); });
}
