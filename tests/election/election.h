#pragma once
// The election screens as the program builds them, and the council and
// elections the election tests arrange.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/dm.h"
#include "core/query.h"
#include "election/screens.h"
#include "election/store.h"
#include "support/fixture.h"
#include "ui/grid.h"

// Council member `nimp` with a register entry (household NK-10000).
inline void addMember(const QString &nimp, const QString &name, int sector, const QString &office = "Pnt") {
    if (Fixture::scalar("select count(*) from header_kk where nik='NK-10000'").toInt() == 0)
        Fixture::exec("insert into header_kk(nik,nama_kk,sekpel,username)values('NK-10000','KELUARGA UJI',1,'seed')");
    const QString nij = "NJ-10000." + nimp.mid(3, 5);
    Fixture::exec("insert into detail_kk(nik,nij,nama_gabung,sekpel,sts_hidup,tgl_lahir,tgl_meninggal)"
                  "values('NK-10000',:nj,:ng,:se,'Hidup','1970-01-01','1899-12-30')",
                  {{"nj", nij}, {"ng", name}, {"se", sector}});
    Fixture::exec("insert into majelis(nimp,nij,pnt_dkn,sts_aktif,username)values(:nm,:nj,:pd,'Aktif','seed')",
                  {{"nm", nimp}, {"nj", nij}, {"pd", office}});
}

// `count` council members MJ-10000-1, MJ-10001-1, ... named CALON 1, CALON 2, ...
// in sectors 1 to 10 by turns.
inline void addCouncil(int count) {
    for (int i = 0; i < count; ++i)
        addMember(QString("MJ-%1-1").arg(10000 + i), QString("CALON %1").arg(i + 1), i % 10 + 1,
                  i % 2 ? "Dkn" : "Pnt");
}

// A locked election of the council now in the register, with the given
// attendance codes (nimp -> code; everyone else "Y"). Returns its number.
inline QString lockElection(const QMap<QString, QString> &codes = {}, TDM &dm = Fixture::dm()) {
    Election::transferCouncil(dm);
    for (auto it = codes.begin(); it != codes.end(); ++it) Election::setAttendance(dm, it.key(), it.value());
    Election::showAttendance(dm.QVote, 0, {}, {});
    return Election::lock(dm, dm.QVote);
}

// One vote stored as the voting screen stores it.
inline void castVotes(const QString &number, const QString &position, const QString &nimp, int votes = 1,
                      TDM &dm = Fixture::dm()) {
    for (int i = 0; i < votes; ++i)
        QCOMPARE(Election::vote(dm, number, position, nimp), Election::Cast::Recorded);
}

inline QString grid(const TDBGrid *g, int row, const char *column) {
    const TQuery *q = g->source();
    return q->value(row, q->fieldIndex(column)).asString();
}

inline QStringList messages() {
    return Fixture::msgs().all();
}
