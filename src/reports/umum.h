#pragma once
// The general member report (Report > "Warga Jemaat" > "Jemaat" > "Umum"): one
// page of figures for the congregation, each category-service group and each
// sector; and the sector report ("Umum - Sektor"): members per group within
// each sector. Both run without a screen of their own.
#include <QHash>
#include <QString>
#include <QVector>

#include "report/definition.h"

class TDM;
class TScreen;

namespace Umum {

struct Figures {
    qint64 kk = 0, jemaat = 0, sidi = 0, majelis = 0, penatua = 0, diaken = 0;
    struct Group {
        QString pelkat;
        qint64 total = 0, pria = 0, wanita = 0;
    };
    QVector<Group> groups;  // in the order of urutan_pelkat
    struct Sector {
        qint64 pria = 0, wanita = 0, jemaat = 0, kk = 0, sidi = 0, majelis = 0;
    };
    Sector sectors[10];  // sectors 1 to 10
};

// Counts everything with a fixed number of statements on QWJUmum.
Figures read(TDM &dm);

// Council share (council members per 100 households, "13.33 %") and service
// ratio (households per pair of council members, "2 : 15"); "-" where the
// division has no result.
QString share(qint64 majelis, qint64 kk);
QString ratio(qint64 majelis, qint64 kk);
// Whether a ratio prints red: the congregation's when above 15, a sector's
// when it rounds (halves to even) to 16 or more.
bool congregationRatioHigh(qint64 majelis, qint64 kk);
bool sectorRatioHigh(qint64 majelis, qint64 kk);

// The one-page report of the figures.
Report::Definition general(const Figures &f);

// "Data Warga Jemaat tidak dapat di Generate karena masih kosong" when the
// register is empty; false then.
bool guard(TDM &dm);

// The two menu commands: figures or rows, then the preview over `owner`.
void Umum1Click(TScreen *owner);
void UmumSektor1Click(TScreen *owner);
// The sector report over the rows that Q5 holds.
Report::Definition sectorReport();

}  // namespace Umum
