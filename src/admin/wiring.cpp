/*
 * Creates the administration screens once, each parented to the main window, and registers one
 * handler per command with main->plug. The handlers capture nothing and reach each screen through
 * its global pointer when the command fires, so each pointer is assigned before its command is
 * plugged. AutoUpdate and AutomationSupport start companion programs instead of opening a screen.
 */
#include "admin/wiring.h"

#include "admin/about.h"
#include "admin/backupdb.h"
#include "admin/importdata.h"
#include "admin/manualupdate.h"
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

    // Backup, import, update, companion programs and the about screens.
    FBackupDB = new TFBackupDB(&dm, main);
    FImportData = new TFImportData(&dm, main);
    FManualUpdate = new TFManualUpdate(&dm, main);
    FWhatisTirona = new TFWhatisTirona(&dm, main);
    FDeveloper = new TFDeveloper(&dm, main);
    main->plug(Cmd::BackupDatabase, [] { FBackupDB->showModal(); });
    main->plug(Cmd::ImportData, [] { FImportData->showModal(); });
    main->plug(Cmd::ManualUpdate, [] { FManualUpdate->showModal(); });
    main->plug(Cmd::AutoUpdate, [] { Companion::start(QString::fromLatin1(Companion::kAutoUpdate)); });
    main->plug(Cmd::AutomationSupport, [] { Companion::start(QString::fromLatin1(Companion::kAutomationSupport)); });
    main->plug(Cmd::AboutWhatIs, [] { FWhatisTirona->showModal(); });
    main->plug(Cmd::AboutDeveloper, [] { FDeveloper->showModal(); });
}
