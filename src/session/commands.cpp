/*
 * Declares the main window's menu tree and toolbar as static data, built once on first use and
 * kept for the program's life. The small builders item(), plain(), disabled() and sub() return
 * MenuNode values. Leaves carry a Cmd, a key text and a photo flag; submenus carry children and,
 * for some top-level menus, a key. Several menus and single entries are marked disabled as whole
 * subtrees. opensNothing() sets apart the commands for which it returns true, and toolbarButtons()
 * reuses the same Cmd values as the menu.
 */
#include "session/commands.h"

namespace {

// Entries built without a key get an empty key text, and the photo flag defaults to false.
MenuNode item(const char *caption, Cmd cmd, const char *key = "", bool photo = false) {
    MenuNode n;
    n.caption = QString::fromUtf8(caption);
    n.cmd = cmd;
    n.key = QString::fromUtf8(key);
    n.photo = photo;
    return n;
}

// An entry that does nothing (and that no one can choose while its menu is disabled).
MenuNode plain(const char *caption) {
    return item(caption, Cmd::None);
}

// Works on a copy and returns it, so it can wrap an item() or sub() call in place.
MenuNode disabled(MenuNode n) {
    n.disabled = true;
    return n;
}

// Only the caption, key and children are set here; every other MenuNode field keeps its default.
MenuNode sub(const char *caption, QList<MenuNode> children, const char *key = "") {
    MenuNode n;
    n.caption = QString::fromUtf8(caption);
    n.key = QString::fromUtf8(key);
    n.children = std::move(children);
    return n;
}

// clang-format off: the tree is laid out as the menu shows it.
QList<MenuNode> build() {
    // Named only so the calls below read as a flag rather than a bare true.
    const bool photo = true;
    QList<MenuNode> tree;

    // The Master submenu has no key, while each of its items except "Bidang && Komisi" carries
    // one.
    tree << sub("Master", {
                              item("Pendeta", Cmd::Pendeta, "Pendeta", photo),
                              item("Vikaris", Cmd::Vikaris, "Vikaris", photo),
                              item("Majelis", Cmd::Majelis, "Majelis", photo),
                              item("PHMJ", Cmd::Phmj, "PHMJ", photo),
                              item("Mahasiswa Praktek", Cmd::MahasiswaPraktek, "Mahasiswa Praktek", photo),
                              item("Bidang && Komisi", Cmd::BidangKomisi),
                              item("Tema Tahunan", Cmd::TemaTahunan, "Tema Tahunan"),
                          });

    tree << sub(
        "File",
        {
            item("Warga Jemaat", Cmd::WargaJemaat, "Warga Jemaat", photo),
            sub("Majelis", {item("Group Majelis", Cmd::GroupMajelis, "Group Majelis", photo)}),
            item("Attestasi Pindah", Cmd::AttestasiPindah, "Attestasi Pindah"),
            item("Peminjaman Barang", Cmd::PeminjamanBarang, "Peminjaman Barang"),
            item("Pembayaran MPUK", Cmd::PembayaranMpuk, "Pembayaran MPUK"),
            item("Pendaftaran Baptis", Cmd::PendaftaranBaptis, "Pendaftaran Baptis", photo),
            item("Pendaftaran Katekisasi", Cmd::PendaftaranKatekisasi, "Pendaftaran Katekisasi", photo),
            item("Pendaftaran Perkawinan", Cmd::PendaftaranPerkawinan, "Pendaftaran Perkawinan", photo),
        });

    tree << sub("Ibadah", {
                              item("Setting Petugas Ibadah [IAI]", Cmd::SettingPetugasIbadah,
                                   "Setting Petugas Ibadah", photo),
                              item("Hari Minggu", Cmd::IbadahMinggu, "Ibadah Minggu"),
                              item("Sektor Pelayanan", Cmd::IbadahSektor, "Ibadah SekPel"),
                              item("Pelayanan Kategorial", Cmd::IbadahPelkat, "Ibadah Pelkat"),
                              item("Pengucapan Syukur", Cmd::IbadahSyukur, "Ibadah Pengucapan Syukur"),
                              item("Hari Raya Gerejawi", Cmd::IbadahHariRaya, "Ibadah Hari Raya Gerejawi"),
                          });

    // One list is shared by the PELKAT and Majelis vote submenus, so the two are identical.
    const QList<MenuNode> voteOthers = {plain("Pemungutan Suara"), plain("Setup"),
                                        plain("Penghitungan Suara")};
    // The whole E-Vote tree is disabled. Its PHMJ commands are reachable through Tools > Pemilihan
    // PHMJ instead.
    tree << disabled(sub("E-Vote", {
                                       sub("PHMJ",
                                           {
                                               item("Validasi Kehadiran", Cmd::PemilihanValidasi),
                                               item("Pemungutan Suara", Cmd::PemilihanPemungutan),
                                               item("Monitoring", Cmd::PemilihanMonitoring),
                                               item("Penghitungan Suara", Cmd::PemilihanPenghitungan),
                                           }),
                                       sub("PELKAT", voteOthers),
                                       sub("Majelis", voteOthers),
                                   }));

    // E-PKA and E-BPPJ hold only plain() entries under disabled menus, so nothing in them carries
    // a command.
    tree << disabled(sub(
        "E-PKA", {
                     sub("Input Rencana Program", {plain("Komisi"), plain("Pelkat"), plain("Sekretariat")}),
                     plain("RPMJ - PHMJ"),
                     plain("Lokakarya"),
                     plain("Program Kerja"),
                 }));

    tree << disabled(sub(
        "E-BPPJ", {plain("Triwulan I"), plain("Triwulan II"), plain("Triwulan III"), plain("Triwulan IV")}));

    // The submenu carries the key "Keuangan", but its three items carry none.
    tree << sub("Keuangan",
                {
                    item("Account", Cmd::KeuanganAccount),
                    item("Transaksi Harian (Kas)", Cmd::KeuanganKas),
                    item("Laporan Keuangan", Cmd::KeuanganLaporan),
                },
                "Keuangan");

    // Only the Report submenu itself carries a key; none of the report entries under it do.
    tree << sub("Report",
                {
                    sub("Warga Jemaat",
                        {
                            sub("Jemaat",
                                {
                                    item("Umum", Cmd::RepJemaatUmum),
                                    item("Umum - Sektor", Cmd::RepJemaatUmumSektor),
                                    item("Kepala Keluarga", Cmd::RepKepalaKeluarga),
                                    item("Semua Jemaat", Cmd::RepSemuaJemaat),
                                    item("Per Sektor", Cmd::RepPerSektor),
                                    item("Per PelKat", Cmd::RepPerPelkat),
                                    item("Per Golongan Darah", Cmd::RepPerGolonganDarah),
                                    item("Status Warga Jemaat", Cmd::RepStatusWargaJemaat),
                                }),
                            item("Ulang Tahun", Cmd::RepUlangTahun),
                            item("Registrasi Warga Jemaat", Cmd::RepRegistrasi),
                        }),
                    item("Attestasi", Cmd::RepAttestasi),
                    sub("Persembahan",
                        {
                            item("Ibadah Minggu", Cmd::RepPersembahanMinggu),
                            item("Ibadah Sektor", Cmd::RepPersembahanSektor),
                            item("Ibadah PelKat", Cmd::RepPersembahanPelkat),
                            item("Ibadah Syukur", Cmd::RepPersembahanSyukur),
                            item("Ibadah Hari Raya Gerejawi", Cmd::RepPersembahanHariRaya),
                        }),
                    sub("Majelis",
                        {
                            item("Semua Majelis", Cmd::RepMajelisSemua),
                            item("Per Wilayah/Sektor", Cmd::RepMajelisSektor),
                            item("Per Jenis Kelamin", Cmd::RepMajelisJenisKelamin),
                            item("Per Jabatan", Cmd::RepMajelisJabatan),
                            item("Per Status Aktif", Cmd::RepMajelisStatusAktif),
                            item("Cuti Pelayanan", Cmd::RepMajelisCuti),
                        }),
                    item("MPUK", Cmd::RepMpuk),
                    item("Katekisasi-SIDI", Cmd::RepKatekisasi),
                },
                "Report");

    tree << sub("Tools",
                {
                    sub("Setup Tiap Desember (STD)",
                        {
                            item("Setup Tahun Berganti", Cmd::SetupTahunBerganti),
                            item("Setup Tahun Saat ini", Cmd::SetupTahunSaatIni),
                        }),
                    item("Foto Default", Cmd::FotoDefault),
                    sub("Pengguna",
                        {
                            item("Administrasi User", Cmd::AdministrasiUser),
                            item("Setting Hak Akses", Cmd::SettingHakAkses),
                        }),
                    item("Setup Gereja", Cmd::SetupGereja),
                    disabled(item("Automation Support", Cmd::AutomationSupport)),
                    disabled(item("Auto TIRONA Update", Cmd::AutoUpdate)),
                    item("Backup Database", Cmd::BackupDatabase),
                    item("Import Data From Excel To Database", Cmd::ImportData),
                    disabled(item("Manual TIRONA Update", Cmd::ManualUpdate)),
                    item("Countdown Timer", Cmd::CountdownTimer),
                    sub("Pemilihan PHMJ",
                        {
                            item("Validasi", Cmd::PemilihanValidasi),
                            item("Pemilihan", Cmd::PemilihanPemungutan),
                            item("Penghitungan Suara", Cmd::PemilihanPenghitungan),
                            item("Monitoring", Cmd::PemilihanMonitoring),
                        }),
                },
                "Tools");

    // A disabled menu with a single plain entry.
    tree << disabled(sub("Artificial Intelligent", {plain("Decision Support System")}));

    tree << sub("About", {
                             disabled(item("What is TIRONA ?", Cmd::AboutWhatIs)),
                             item("Developer", Cmd::AboutDeveloper),
                             item("Logout", Cmd::Logout),
                         });
    return tree;
}
// clang-format on

}  // namespace

// Returns true for exactly four commands: None, BidangKomisi, RepAttestasi and CountdownTimer.
// Every other Cmd, including those that appear only on the toolbar, returns false.
bool opensNothing(Cmd cmd) {
    switch (cmd) {
    case Cmd::None:
    case Cmd::BidangKomisi:
    case Cmd::RepAttestasi:
    case Cmd::CountdownTimer:
        return true;
    default:
        return false;
    }
}

const QList<MenuNode> &menuTree() {
    // A function-local static, so the tree is built once, on the first call, and every later call
    // returns the same reference.
    static const QList<MenuNode> tree = build();
    return tree;
}

// clang-format off
const QList<ToolButtonDef> &toolbarButtons() {
    // Button captions do not always match the menu captions; for example, "Bayar MPUK" runs the
    // same Cmd::PembayaranMpuk as "Pembayaran MPUK". "Refresh Grafik" is the only button with
    // Cmd::None, and "Close" shares Cmd::Logout with About > Logout. The final flag is true on
    // four buttons.
    static const QList<ToolButtonDef> buttons = {
        {"SpeedButton1", "Warga Jemaat", Cmd::WargaJemaat, "members", false},
        {"SpeedButton2", "Attestasi Pindah", Cmd::AttestasiPindah, "transfer", false},
        {"SpeedButton3", "Bayar MPUK", Cmd::PembayaranMpuk, "dues", false},
        {"SpeedButton4", "Peminjaman Barang", Cmd::PeminjamanBarang, "lending", true},
        {"SpeedButton5", "Ibadah Minggu", Cmd::IbadahMinggu, "sunday", false},
        {"SpeedButton6", "Ibadah Sektor", Cmd::IbadahSektor, "sector", false},
        {"SpeedButton7", "Ibadah Pelkat", Cmd::IbadahPelkat, "category", false},
        {"SpeedButton8", "Ibadah Syukur", Cmd::IbadahSyukur, "thanks", false},
        {"SpeedButton9", "Ibadah Hari Raya Gerejawi", Cmd::IbadahHariRaya, "holiday", true},
        {"SpeedButton10", "Pendaftaran Baptisan", Cmd::PendaftaranBaptis, "baptism", false},
        {"SpeedButton11", "Pendaftaran Ketekisasi/Sidi", Cmd::PendaftaranKatekisasi, "catechism", false},
        {"SpeedButton12", "Pendaftaran Perkawinan", Cmd::PendaftaranPerkawinan, "marriage", true},
        {"SpeedButton13", "Refresh Grafik", Cmd::None, "refresh", false},
        {"SpeedButton14", "Countdown Timer", Cmd::CountdownTimer, "timer", true},
        {"SpeedButton15", "Close", Cmd::Logout, "close", false},
    };
    return buttons;
}
// clang-format on
