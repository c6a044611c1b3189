#include "worship/wiring.h"

#include "officers/officerpicker.h"
#include "officers/validasiibadah.h"
#include "session/commands.h"
#include "session/kavero.h"
#include "worship/editor.h"
#include "worship/kinds.h"
#include "worship/search.h"

namespace {

void pair(TDM &dm, TFkavero *main, const Worship::Config &c, Cmd cmd, TFIbadah *&editor, TFCariIbadah *&search) {
    const WorshipPickers pickers{::FCariNIMP, ::FCariNIP, ::FCariNIV, ::FCariNIMPraktek, ::FValidasi};
    editor = new TFIbadah(&dm, c, pickers, main);
    search = new TFCariIbadah(&dm, c, editor, ::FValidasi, editor);
    editor->setSearch(search);
    main->plug(cmd, [editor] { editor->showModal(); });
}

}  // namespace

WorshipScreens Worship::plugScreens(TDM &dm, TFkavero *main) {
    WorshipScreens s{};
    pair(dm, main, Worship::minggu(), Cmd::IbadahMinggu, s.FIbadahMinggu, s.FCariIbadahMinggu);
    pair(dm, main, Worship::hariRaya(), Cmd::IbadahHariRaya, s.FIbadahHariRayaGerejawi, s.FCariIbadahHariRayaGerejawi);
    return s;
}
