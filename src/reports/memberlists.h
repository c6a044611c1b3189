#pragma once
// The member list reports of Report > "Warga Jemaat" > "Jemaat": the
// household-grouped list of all members, the flat lists per sector, per
// category-service group, per blood group and per living status, and the list
// of household heads. Each is a list-report description; its filter screen
// comes from Report::ListReport::createScreen.
#include "report/listreport.h"

namespace MemberLists {

Report::ListReport semuaJemaat();    // FRepWargaJemaat, "Laporan Warga Jemaat"
Report::ListReport perSektor();      // FRepJemaatPerSektor
Report::ListReport perPelkat();      // FRepJemaatPerPelkat
Report::ListReport perGolDarah();    // FRepJemaatPerGolDarah
Report::ListReport stsHidup();       // FRepJemaatStsHidup
Report::ListReport kepalaKeluarga(); // FRepKK

extern const QStringList kSectors;  // "1" .. "10"
extern const QStringList kPelkat;   // "PA" .. "PKLU"

}  // namespace MemberLists
