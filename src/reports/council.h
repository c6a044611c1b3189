#pragma once
// The council reports (Report > "Majelis"): the serving council members, all
// or by region or sector, sex, office or status, on one report "LAPORAN
// MAJELIS JEMAAT"; and the list of leave periods of council members on
// leave, one block per period.
#include "report/listreport.h"

class TScreen;

namespace CouncilReports {

Report::ListReport semua();       // "Semua Majelis"
Report::ListReport perSektor();   // "Per Wilayah/Sektor"
Report::ListReport perSex();      // "Per Jenis Kelamin"
Report::ListReport perJabatan();  // "Per Jabatan"
Report::ListReport perStatus();   // "Per Status Aktif"

// The leave report over the rows Q1 holds.
Report::Definition leaveReport();
// "Cuti Pelayanan": reads the leave periods and previews them over `owner`.
void CutiPelayananClick(TScreen *owner);

}  // namespace CouncilReports
