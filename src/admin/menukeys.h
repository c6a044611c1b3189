#pragma once
#include <QString>
#include <QStringList>

// The menu keys a right (`hak_akses`.`menu`) can name: the one list that the
// rights screen offers and that the main window's access check can be held
// against. Header only, so that any layer may include it without linking.
namespace MenuKeys {

// The key that grants every command that runs the access check.
inline const QString &everything() {
    static const QString k = QStringLiteral("Semua Menu");
    return k;
}

// The keys the rights screen has always offered, in their order.
inline const QStringList &offered() {
    static const QStringList k = {
        QStringLiteral("Master"),
        QStringLiteral("Warga Jemaat"),
        QStringLiteral("Majelis"),
        QStringLiteral("Attestasi Pindah"),
        QStringLiteral("Peminjaman Barang"),
        QStringLiteral("Pembayaran MPAG"),
        QStringLiteral("Ibadah"),
        QStringLiteral("Pendaftaran"),
        QStringLiteral("E-Vote"),
        QStringLiteral("Report"),
        QStringLiteral("Tools"),
    };
    return k;
}

// Every key the main window's access check asks for, in menu order: the
// commands' own keys, then the menus checked on opening ("Keuangan",
// "Report", "Tools"), then "Semua Menu".
inline const QStringList &checked() {
    static const QStringList k = {
        QStringLiteral("Pendeta"),
        QStringLiteral("Vikaris"),
        QStringLiteral("Majelis"),
        QStringLiteral("PHMJ"),
        QStringLiteral("Mahasiswa Praktek"),
        QStringLiteral("Tema Tahunan"),
        QStringLiteral("Warga Jemaat"),
        QStringLiteral("Group Majelis"),
        QStringLiteral("Attestasi Pindah"),
        QStringLiteral("Peminjaman Barang"),
        QStringLiteral("Pembayaran MPUK"),
        QStringLiteral("Pendaftaran Baptis"),
        QStringLiteral("Pendaftaran Katekisasi"),
        QStringLiteral("Pendaftaran Perkawinan"),
        QStringLiteral("Setting Petugas Ibadah"),
        QStringLiteral("Ibadah Minggu"),
        QStringLiteral("Ibadah SekPel"),
        QStringLiteral("Ibadah Pelkat"),
        QStringLiteral("Ibadah Pengucapan Syukur"),
        QStringLiteral("Ibadah Hari Raya Gerejawi"),
        QStringLiteral("Keuangan"),
        QStringLiteral("Report"),
        QStringLiteral("Tools"),
        everything(),
    };
    return k;
}

// What the rights screen offers: the offered keys, then every checked key not
// among them; each key once, always in this order.
inline const QStringList &all() {
    static const QStringList k = [] {
        QStringList out = offered();
        for (const QString &key : checked())
            if (!out.contains(key)) out << key;
        return out;
    }();
    return k;
}

}  // namespace MenuKeys
