/*
 * Builds every report screen once and binds each menu command to it. The list reports make their
 * filter screens from their descriptions, and the birthday and registration screens are made
 * directly with main as parent. The general, sector and leave reports run from the main window
 * without a screen of their own.
 */
#include "reports/wiring.h"

#include "reports/council.h"
#include "reports/jemaatbaru.h"
#include "reports/memberlists.h"
#include "reports/ulangtahun.h"
#include "reports/umum.h"
#include "session/kavero.h"

namespace Reports {

void plugScreens(TDM &data, TFkavero *main) {
    TDM *dm = &data;
    const std::pair<Cmd, Report::ListReport> lists[] = {
        {Cmd::RepSemuaJemaat, MemberLists::semuaJemaat()},
        {Cmd::RepPerSektor, MemberLists::perSektor()},
        {Cmd::RepPerPelkat, MemberLists::perPelkat()},
        {Cmd::RepPerGolonganDarah, MemberLists::perGolDarah()},
        {Cmd::RepStatusWargaJemaat, MemberLists::stsHidup()},
        {Cmd::RepKepalaKeluarga, MemberLists::kepalaKeluarga()},
        {Cmd::RepMajelisSemua, CouncilReports::semua()},
        {Cmd::RepMajelisSektor, CouncilReports::perSektor()},
        {Cmd::RepMajelisJenisKelamin, CouncilReports::perSex()},
        {Cmd::RepMajelisJabatan, CouncilReports::perJabatan()},
        {Cmd::RepMajelisStatusAktif, CouncilReports::perStatus()},
    };
    // Each screen is created once here and its pointer is captured, so every use of the command
    // reopens the same screen.
    for (const auto &[cmd, report] : lists) {
        TFilterScreen *screen = report.createScreen(dm, main);
        main->plug(cmd, [screen] { screen->showModal(); });
    }
    auto *FLapJemaatUlangTahun = new TFLapJemaatUlangTahun(dm, main);
    auto *FRepJemaatBaru = new TFRepJemaatBaru(dm, main);
    main->plug(Cmd::RepUlangTahun, [FLapJemaatUlangTahun] { FLapJemaatUlangTahun->showModal(); });
    main->plug(Cmd::RepRegistrasi, [FRepJemaatBaru] { FRepJemaatBaru->showModal(); });
    main->plug(Cmd::RepJemaatUmum, [main] { Umum::Umum1Click(main); });
    main->plug(Cmd::RepJemaatUmumSektor, [main] { Umum::UmumSektor1Click(main); });
    main->plug(Cmd::RepMajelisCuti, [main] { CouncilReports::CutiPelayananClick(main); });
}

}  // namespace Reports
