/*
 * Builds each worship editor together with its search dialog, links the two both ways, and binds a
 * menu command that opens the editor modally. The Sunday and church-holiday kinds share one editor
 * class, and the sector and thanksgiving kinds share another; each pair is fed its own config. The
 * Pelkat pair takes no config, and its search gets no validation form. Each offering report gets
 * one dialog of its own, also bound to a command. Every window built here is stored in the
 * returned WorshipScreens.
 */
#include "worship/wiring.h"

#include "officers/officerpicker.h"
#include "officers/validasiibadah.h"
#include "session/commands.h"
#include "register/carinij.h"
#include "session/kavero.h"
#include "worship/editor.h"
#include "worship/home.h"
#include "worship/homesearch.h"
#include "worship/kinds.h"
#include "worship/offering.h"
#include "worship/pelkat.h"
#include "worship/pelkatsearch.h"
#include "worship/search.h"

namespace {

// Reads the global picker forms at the moment of each call and packs them into one WorshipPickers,
// so every editor built here receives the same set.
WorshipPickers pickers() {
    return {::FCariNIMP, ::FCariNIP, ::FCariNIV, ::FCariNIMPraktek, ::FValidasi, ::FCariNIJ};
}

// The editor is built first because the search dialog's constructor takes it; setSearch then links
// the editor back to its search. The command's lambda holds the raw editor pointer, so it works
// only while that editor lives.
void pair(TDM &dm, TFkavero *main, const Worship::Config &c, Cmd cmd, TFIbadah *&editor, TFCariIbadah *&search) {
    editor = new TFIbadah(&dm, c, pickers(), main);
    search = new TFCariIbadah(&dm, c, editor, ::FValidasi, editor);
    editor->setSearch(search);
    main->plug(cmd, [editor] { editor->showModal(); });
}

// Same steps as pair, for the house-worship editor and search classes and a HomeConfig.
void home(TDM &dm, TFkavero *main, const Worship::HomeConfig &c, Cmd cmd, TFIbadahRumah *&editor,
          TFCariIbadahRumah *&search) {
    editor = new TFIbadahRumah(&dm, c, pickers(), main);
    search = new TFCariIbadahRumah(&dm, c, editor, ::FValidasi, editor);
    editor->setSearch(search);
    main->plug(cmd, [editor] { editor->showModal(); });
}

// Builds one offering report dialog from the report settings Offering::report gives for `kind`,
// binds `cmd` to show it modally, and returns it so the caller can keep it.
TScreen *report(TDM &dm, TFkavero *main, Worship::Kind kind, Cmd cmd) {
    TScreen *dialog = Offering::createScreen(&dm, Offering::report(kind), main);
    main->plug(cmd, [dialog] { dialog->showModal(); });
    return dialog;
}

}  // namespace

WorshipScreens Worship::plugScreens(TDM &dm, TFkavero *main) {
    // The braces zero every pointer before the steps below fill them one by one.
    WorshipScreens s{};
    pair(dm, main, Worship::minggu(), Cmd::IbadahMinggu, s.FIbadahMinggu, s.FCariIbadahMinggu);
    pair(dm, main, Worship::hariRaya(), Cmd::IbadahHariRaya, s.FIbadahHariRayaGerejawi, s.FCariIbadahHariRayaGerejawi);
    home(dm, main, Worship::sektor(), Cmd::IbadahSektor, s.FIbadahSektor, s.FCariIbadahSektor);
    home(dm, main, Worship::syukur(), Cmd::IbadahSyukur, s.FIbadahSyukur, s.FCariIbadahSyukur);
    // Built inline rather than through pair, because these classes take no config and their search
    // gets no FValidasi.
    s.FIbadahPelkat = new TFIbadahPelkat(&dm, pickers(), main);
    s.FCariIbadahPelkat = new TFCariIbadahPelkat(&dm, s.FIbadahPelkat, s.FIbadahPelkat);
    s.FIbadahPelkat->setSearch(s.FCariIbadahPelkat);
    // Captures the pointer value, not `s`. `s` is a local returned by value, so a reference to it
    // would dangle once the function returns.
    main->plug(Cmd::IbadahPelkat, [e = s.FIbadahPelkat] { e->showModal(); });
    s.FRepPersembahanIbadahMinggu = report(dm, main, Worship::Minggu, Cmd::RepPersembahanMinggu);
    s.FRepPersembahanIbadahSektor = report(dm, main, Worship::Sektor, Cmd::RepPersembahanSektor);
    s.FRepPersembahanIbadahPelkat = report(dm, main, Worship::Pelkat, Cmd::RepPersembahanPelkat);
    s.FRepPersembahanIbadahSyukur = report(dm, main, Worship::Syukur, Cmd::RepPersembahanSyukur);
    s.FRepPersembahanIbadahHariRayaGerejawi = report(dm, main, Worship::HariRaya, Cmd::RepPersembahanHariRaya);
    return s;
}
