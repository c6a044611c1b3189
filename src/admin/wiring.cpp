#include "admin/wiring.h"

#include "admin/settinghakakses.h"
#include "admin/updatepswd.h"
#include "admin/user.h"
#include "session/kavero.h"

void Admin::plugScreens(TDM &dm, TFkavero *main) {
    FUser = new TFUser(&dm, main);
    FSettingHakAkses = new TFSettingHakAkses(&dm, main);
    FUpdatePswd = new TFUpdatePswd(&dm, main);
    main->plug(Cmd::AdministrasiUser, [] { FUser->showModal(); });
    main->plug(Cmd::SettingHakAkses, [] { FSettingHakAkses->showModal(); });
    main->plug(Cmd::UpdatePassword, [] { FUpdatePswd->showModal(); });
}
