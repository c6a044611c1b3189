#pragma once
class QWidget;
class TDM;
class TFkavero;
class TFAttestasi;
class TFCariAttestasi;
class TFMPAG;
class TFCariMPAG;
class TFRepMPAG;
class TFPeminjamanBarang;
class TFCariPeminjamanBarang;

// The transfer, dues and lending screens, created once (the register's member
// picker and the officers' pickers must exist first).
struct TransferScreens {
    TransferScreens(TDM *dm, QWidget *parent);

    TFAttestasi *FAttestasi;
    TFCariAttestasi *FCariAttestasi;
    TFMPAG *FMPAG;
    TFCariMPAG *FCariMPAG;
    TFRepMPAG *FRepMPAG;
    TFPeminjamanBarang *FPeminjamanBarang;
    TFCariPeminjamanBarang *FCariPeminjamanBarang;
};

namespace Transfers {
// Creates the screens and plugs them into "File" > "Attestasi Pindah",
// "Pembayaran MPUK", "Peminjaman Barang" and "Report" > "MPUK".
void plugScreens(TDM &dm, TFkavero *main);
}  // namespace Transfers
