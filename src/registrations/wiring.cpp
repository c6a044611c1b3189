/*
 * Builds the registration screens and ties each one to a command of the main window. Baptism,
 * catechism and marriage each get an entry screen and a TFCariRegistrasi search screen over that
 * registration's table, and the two are linked in both directions. Catechism also gets a report
 * screen built from catechismReport(). plug() registers one lambda per command that opens its
 * screen modally. plugScreens() does the creating and the plugging together.
 */
#include "registrations/wiring.h"

#include "core/dm.h"
#include "report/listreport.h"

#include "registrations/daftarbaptis.h"
#include "registrations/daftarkawin.h"
#include "registrations/forms.h"
#include "registrations/katekisasi.h"
#include "officers/officerpicker.h"
#include "register/carinij.h"
#include "session/kavero.h"
#include "ui/filterscreen.h"

RegistrationScreens::RegistrationScreens(TDM *dm, TFCariNIJ *memberPicker, QWidget *parent) {
    // The entry screen is created before its search screen because the search is handed the entry
    // screen. Afterwards the entry screen's `search` field is pointed back at it, so each screen
    // of the pair can reach the other.
    FDaftarBaptis = new TFDaftarBaptis(dm, memberPicker, parent);
    // The settings name the table the search reads, its name and status columns, and the list of
    // shown columns with a caption and a number each. They also give the TDM member and the
    // RegistrationForms function for this kind.
    FCariDaftarBaptis = new TFCariRegistrasi(
        dm,
        {"FCariDaftarBaptis", "Pendaftaran >> Baptisan >> Pendaftaran Baptis", "daftar_baptis", "Nama Baptis",
         "Nama Baptis", "nama_baptis", "nb", "internal_eksternal", "ie",
         {{"nama_baptis", "Nama Baptis", 220},
          {"internal_eksternal", "Status Gereja", 90},
          {"nama_ayah", "Nama Ayah", 200},
          {"nama_ibu", "Nama Ibu", 200},
          {"validasi", "Validasi", 70}},
         &TDM::QK1, RegistrationForms::baptism},
        FDaftarBaptis, parent);
    FDaftarBaptis->search = FCariDaftarBaptis;

    FKatekisasi = new TFKatekisasi(dm, memberPicker, parent);
    FCariKatekisasi = new TFCariRegistrasi(
        dm,
        {"FCariKatekisasi", "Pendaftaran >> Katekisasi/Sidi >> Pencarian", "daftar_katekisasi_sidi",
         "Nama Katekisan", "Nama Katekisan/Sidi", "nama_sidi", "ns", "internal_eksternal", "ie",
         {{"nama_sidi", "Nama Katekisan", 220},
          {"internal_eksternal", "Status Gereja", 90},
          {"nama_ayah", "Nama Ayah", 200},
          {"nama_ibu", "Nama Ibu", 200},
          {"validasi", "Validasi", 70}},
         &TDM::QK2, RegistrationForms::catechism},
        FKatekisasi, parent);
    FKatekisasi->search = FCariKatekisasi;
    // Only catechism has a report screen here, made by createScreen from the catechismReport()
    // definition.
    FRepKatekisasi = catechismReport().createScreen(dm, parent);

    // Unlike the other two entry screens, the marriage screen also takes the global ::FCariNIP
    // picker, next to the member picker.
    FDaftarKawin = new TFDaftarKawin(dm, memberPicker, ::FCariNIP, parent);
    // The marriage search keys on the *_pria columns of daftar_nikah, where the other two searches
    // use single-person columns.
    FCariDaftarNikah = new TFCariRegistrasi(
        dm,
        {"FCariDaftarNikah", "Pendaftaran >> Perkawinan >> Pendaftaran Perkawinan >> Pencarian", "daftar_nikah",
         "Nama yang Menikah (Pria)", "Nama yang Menikah (Pria)", "nama_pria", "np", "ineks_pria", "ip",
         {{"nama_pria", "Nama Pengantin (Pria)", 220},
          {"ineks_pria", "Status Gereja", 90},
          {"nama_ayah_pria", "Nama Ayah (Pria)", 200},
          {"nama_ibu_pria", "Nama Ibu (Pria)", 200},
          {"validasi", "Validasi", 70}},
         &TDM::QK3, RegistrationForms::marriage},
        FDaftarKawin, parent);
    FDaftarKawin->search = FCariDaftarNikah;
}

// Each lambda captures `this`, so this object must stay alive as long as main can fire these
// commands.
void RegistrationScreens::plug(TFkavero *main) {
    main->plug(Cmd::PendaftaranBaptis, [this] { FDaftarBaptis->showModal(); });
    main->plug(Cmd::PendaftaranKatekisasi, [this] { FKatekisasi->showModal(); });
    main->plug(Cmd::PendaftaranPerkawinan, [this] { FDaftarKawin->showModal(); });
    main->plug(Cmd::RepKatekisasi, [this] { FRepKatekisasi->showModal(); });
}

// Each call builds a new set of screens and plugs the commands again, so it is meant to run once.
void Registrations::plugScreens(TDM &dm, TFkavero *main) {
    // Lives as long as the program, like the screens it holds.
    auto *s = new RegistrationScreens(&dm, ::FCariNIJ, main);
    s->plug(main);
}
