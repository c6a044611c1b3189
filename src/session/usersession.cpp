#include "session/usersession.h"

#include "core/dm.h"

namespace UserSession {

bool heldElsewhere(TDM &dm, const QString &username) {
    TQuery &q = dm.Q1;
    q.clear();
    q.add(QStringLiteral("select workstation from sesi_user"));
    q.add(QStringLiteral("where username=:un and workstation<>:ws"));
    q.add(QStringLiteral("and terakhir>now()-interval :mi minute"));
    q.param(QStringLiteral("un")).setText(username);
    q.param(QStringLiteral("mi")).setInteger(kSilentMinutes);
    q.param(QStringLiteral("ws")).setInteger(dm.workstation);
    q.open();
    return q.recordCount() > 0;
}

void begin(TDM &dm) {
    TQuery &q = dm.Q1;
    q.clear();
    q.add(QStringLiteral("insert into sesi_user(username,workstation,terakhir)values(:un,:ws,now())"));
    q.add(QStringLiteral("on duplicate key update workstation=values(workstation),terakhir=values(terakhir)"));
    q.param(QStringLiteral("un")).setText(dm.userName);
    q.param(QStringLiteral("ws")).setInteger(dm.workstation);
    q.execute();
}

void keepAlive(TDM &dm) {
    TQuery &q = dm.QTimeOut;
    q.clear();
    q.add(QStringLiteral("update sesi_user set terakhir=now()"));
    q.add(QStringLiteral("where username=:un and workstation=:ws"));
    q.param(QStringLiteral("un")).setText(dm.userName);
    q.param(QStringLiteral("ws")).setInteger(dm.workstation);
    q.execute();
}

void end(TDM &dm) {
    TQuery &q = dm.Q1;
    q.clear();
    q.add(QStringLiteral("delete from sesi_user"));
    q.add(QStringLiteral("where username=:un and workstation=:ws"));
    q.param(QStringLiteral("un")).setText(dm.userName);
    q.param(QStringLiteral("ws")).setInteger(dm.workstation);
    q.execute();
}

}  // namespace UserSession
