#pragma once
class QWidget;
class TDM;
class TFCariNIJ;
class TFCariRegistrasi;
class TFDaftarBaptis;
class TFKatekisasi;
class TFDaftarKawin;
class TFilterScreen;
class TFkavero;

// The registration screens, created once: baptism, catechism and
// confirmation (with its report), marriage, each with its search screen.
struct RegistrationScreens {
    RegistrationScreens(TDM *dm, TFCariNIJ *memberPicker, QWidget *parent);

    TFDaftarBaptis *FDaftarBaptis;
    TFCariRegistrasi *FCariDaftarBaptis;
    TFKatekisasi *FKatekisasi;
    TFCariRegistrasi *FCariKatekisasi;
    TFilterScreen *FRepKatekisasi;
    TFDaftarKawin *FDaftarKawin;
    TFCariRegistrasi *FCariDaftarNikah;

    // Plugs each screen into its command.
    void plug(TFkavero *main);
};

namespace Registrations {
// Creates the registration screens once (parented to the main window, with
// the register's member picker) and plugs them into their commands.
void plugScreens(TDM &dm, TFkavero *main);
}  // namespace Registrations
