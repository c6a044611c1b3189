/*
 * Creates the transfer screens and connects the main window's commands to them. Each edit screen
 * gets a search screen that is built with that edit screen as its owner and parent, then handed to
 * it through setSearch. Only the edit screens and the report screen are plugged into commands, so
 * the search screens are reached through their edit screens.
 */
#include "transfers/wiring.h"

#include "session/commands.h"
#include "session/kavero.h"
#include "transfers/attestasi.h"
#include "transfers/mpag.h"
#include "transfers/peminjaman.h"
#include "transfers/repmpag.h"

TransferScreens::TransferScreens(TDM *dm, QWidget *parent) {
    FAttestasi = new TFAttestasi(dm, parent);
    FCariAttestasi = new TFCariAttestasi(dm, FAttestasi, FAttestasi);
    FAttestasi->setSearch(FCariAttestasi);
    FMPAG = new TFMPAG(dm, parent);
    FCariMPAG = new TFCariMPAG(dm, FMPAG, FMPAG);
    FMPAG->setSearch(FCariMPAG);
    FRepMPAG = new TFRepMPAG(dm, parent);
    FPeminjamanBarang = new TFPeminjamanBarang(dm, parent);
    FCariPeminjamanBarang = new TFCariPeminjamanBarang(dm, FPeminjamanBarang, FPeminjamanBarang);
    FPeminjamanBarang->setSearch(FCariPeminjamanBarang);
}

void Transfers::plugScreens(TDM &dm, TFkavero *main) {
    const TransferScreens s(&dm, main);
    // The lambdas copy the screen pointers, so they do not depend on the local s, which ends with
    // this function.
    main->plug(Cmd::AttestasiPindah, [w = s.FAttestasi] { w->showModal(); });
    main->plug(Cmd::PembayaranMpuk, [w = s.FMPAG] { w->showModal(); });
    main->plug(Cmd::PeminjamanBarang, [w = s.FPeminjamanBarang] { w->showModal(); });
    main->plug(Cmd::RepMpuk, [w = s.FRepMPAG] { w->showModal(); });
}
