#include "officers/groupstore.h"

#include "core/clock.h"
#include "core/dm.h"
#include "core/query.h"

namespace CouncilGroups {

namespace {

void empty(TDM &dm, const QString &table) {
    TQuery &q = dm.QRandomMajelis;
    q.clear();
    q.add("truncate " + table);
    q.execute();
}

// Deals one office's active members into the groups being formed.
void deal(TDM &dm, const QString &office, int groups, const Progress &progress) {
    const QString first = dm.scratch("majelis_group_temp_");
    const QString second = dm.scratch("majelis_group_temp2_");
    TQuery &q = dm.QRandomMajelis;
    q.clear();
    q.add("select id,nimp,pnt_dkn,sts_aktif from majelis");
    q.add("where pnt_dkn=:pd and sts_aktif=:sa");
    q.add("order by rand()");
    q.param("pd").setText(office);
    q.param("sa").setText("Aktif");
    q.open();
    const auto drawn = q.rows();
    TQuery &w = dm.Q12;
    for (const auto &row : drawn) {
        w.clear();
        w.add("insert into " + first + "(id,nimp)values(:id,:ni)");
        w.param("id").setValue(row[0]);
        w.param("ni").setValue(row[1]);
        w.execute();
    }
    // Dealt in the drawn order: the list's key is the council row's id, so
    // reading it back would give the council's own order, not the draw.
    const int total = int(drawn.size());
    if (progress) progress(0, total);
    for (int r = 0; r < total; ++r) {
        w.clear();
        w.add("insert into " + second + "(id,nimp,grup)values(:id,:ni,:gr)");
        w.param("id").setValue(drawn[r][0]);
        w.param("ni").setValue(drawn[r][1]);
        w.param("gr").setInteger(dealtGroup(r, groups));
        w.execute();
        w.clear();
        w.add("delete from " + first + " where id=:id");
        w.param("id").setValue(drawn[r][0]);
        w.execute();
        if (progress) progress(r + 1, total);
    }
}

}  // namespace

void shuffle(TDM &dm, int groups, const Progress &progress) {
    const QString first = dm.scratch("majelis_group_temp_");
    const QString second = dm.scratch("majelis_group_temp2_");
    TQuery &q = dm.QRandomMajelis;
    q.clear();
    // A delete, not a truncate: the program's account may not drop (nor so
    // truncate) the permanent tables.
    q.add("delete from majelis_group");
    q.execute();
    empty(dm, first);
    empty(dm, second);
    deal(dm, "Pnt", groups, progress);
    deal(dm, "Dkn", groups, progress);

    q.clear();
    q.add("select id,nimp,grup from " + second + " order by id");
    q.open();
    const auto formed = q.rows();
    const int total = int(formed.size());
    if (progress) progress(0, total);
    TQuery &w = dm.Q12;
    for (int r = 0; r < total; ++r) {
        w.clear();
        w.add("insert into majelis_group(id,nimp,grup,username,lastupdate)values(:id,:ni,:gr,:un,:lu)");
        w.param("id").setValue(formed[r][0]);
        w.param("ni").setValue(formed[r][1]);
        w.param("gr").setValue(formed[r][2]);
        w.param("un").setText(dm.userName);
        w.param("lu").setDate(Clock::today());
        w.execute();
        if (progress) progress(r + 1, total);
    }
    empty(dm, first);
    empty(dm, second);
}

}  // namespace CouncilGroups
