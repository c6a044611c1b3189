#pragma once
#include <QList>
#include <QString>

// Every command of the main window has an id. Each subsystem plugs its screens
// into their commands in its one wiring function (see app/wiring.h):
//   main->plug(Cmd::WargaJemaat, [=] { FWargaJemaat->showModal(); });
// A command that opens nothing by design runs its checks and does nothing; a
// command whose screen is not plugged (yet) answers with kNotBuilt.
// clang-format off
enum class Cmd {
    None,
    // Master
    Pendeta, Vikaris, Majelis, Phmj, MahasiswaPraktek, BidangKomisi, TemaTahunan,
    // File
    WargaJemaat, GroupMajelis, AttestasiPindah, PeminjamanBarang, PembayaranMpuk,
    PendaftaranBaptis, PendaftaranKatekisasi, PendaftaranPerkawinan,
    // Ibadah
    SettingPetugasIbadah, IbadahMinggu, IbadahSektor, IbadahPelkat, IbadahSyukur, IbadahHariRaya,
    // Keuangan
    KeuanganAccount, KeuanganKas, KeuanganLaporan,
    // Report
    RepJemaatUmum, RepJemaatUmumSektor, RepKepalaKeluarga, RepSemuaJemaat, RepPerSektor, RepPerPelkat,
    RepPerGolonganDarah, RepStatusWargaJemaat, RepUlangTahun, RepRegistrasi, RepAttestasi,
    RepPersembahanMinggu, RepPersembahanSektor, RepPersembahanPelkat, RepPersembahanSyukur,
    RepPersembahanHariRaya,
    RepMajelisSemua, RepMajelisSektor, RepMajelisJenisKelamin, RepMajelisJabatan, RepMajelisStatusAktif,
    RepMajelisCuti, RepMpuk, RepKatekisasi,
    // Tools
    SetupTahunBerganti, SetupTahunSaatIni, FotoDefault, AdministrasiUser, SettingHakAkses, SetupGereja,
    AutomationSupport, AutoUpdate, BackupDatabase, ImportData, ManualUpdate, CountdownTimer,
    PemilihanValidasi, PemilihanPemungutan, PemilihanPenghitungan, PemilihanMonitoring,
    // About
    AboutWhatIs, AboutDeveloper, Logout,
    // Outside the menu: a click on the user name.
    UpdatePassword,
};
// clang-format on

// Commands that open nothing by design ("Bidang && Komisi", Report >
// "Attestasi", "Countdown Timer").
bool opensNothing(Cmd cmd);

// The answer of a command whose screen is not plugged into the main window.
inline const char *const kNotBuilt = "Maaf...Menu ini belum tersedia";

// One entry of the menu tree. `caption` is written as the menu shows it with
// "&&" for a literal "&". `key` is the menu key of the entry's own access
// check (empty: none). A top-level menu with a `key` is checked when it opens
// and its entries run no check of their own.
struct MenuNode {
    QString caption;
    Cmd cmd = Cmd::None;
    QString key;
    bool photo = false;
    bool disabled = false;
    bool separator = false;
    QList<MenuNode> children;
};

// The whole menu bar, top-level menus in order.
const QList<MenuNode> &menuTree();

// The toolbar: button name, hint, command performed (Cmd::None for "Refresh
// Grafik", which refreshes the dashboard) and the picture's name.
struct ToolButtonDef {
    const char *name;
    const char *hint;
    Cmd cmd;
    const char *picture;
    bool groupEnd;  // a separator follows
};
const QList<ToolButtonDef> &toolbarButtons();
