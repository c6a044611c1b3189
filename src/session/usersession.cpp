#include "session/usersession.h"

#include "core/dm.h"

namespace UserSession {

namespace {

// Runs `lines` on `q` for the current user's session on this workstation
// (parameters :un and :ws).
void forThisSession(TDM &dm, TQuery &q, std::initializer_list<const char *> lines) {
    q.clear();
    for (const char *line : lines) q.add(QString::fromLatin1(line));
    q.param(QStringLiteral("un")).setText(dm.userName);
    q.param(QStringLiteral("ws")).setInteger(dm.workstation);
    q.execute();
}

}  // namespace

bool heldElsewhere(TDM &dm, const QString &username) {
    TQuery &q = dm.Q1;
    q.clear();
    q.add(QStringLiteral("select workstation from sesi_user"));
    q.add(QStringLiteral("where username=:un and workstation<>:ws"));
    q.add(QStringLiteral("and terakhir>now()-interval :mi minute"));
    q.param(QStringLiteral("un")).setText(username);
    q.param(QStringLiteral("ws")).setInteger(dm.workstation);
    q.param(QStringLiteral("mi")).setInteger(kSilentMinutes);
    q.open();
    return q.recordCount() > 0;
}

void begin(TDM &dm) {
    forThisSession(dm, dm.Q1,
                   {"insert into sesi_user(username,workstation,terakhir)values(:un,:ws,now())",
                    "on duplicate key update workstation=values(workstation),terakhir=values(terakhir)"});
}

void keepAlive(TDM &dm) {
    forThisSession(dm, dm.QTimeOut,
                   {"update sesi_user set terakhir=now()", "where username=:un and workstation=:ws"});
}

void end(TDM &dm) {
    forThisSession(dm, dm.Q1, {"delete from sesi_user", "where username=:un and workstation=:ws"});
}

void clearFlag(TDM &dm) {
    TQuery &q = dm.Q1;
    q.clear();
    q.add(QStringLiteral("update user set active=:st"));
    q.add(QStringLiteral("where username=:un and not exists (select 1 from sesi_user s"));
    q.add(QStringLiteral("where s.username=:un and s.workstation<>:ws and s.terakhir>now()-interval :mi minute)"));
    q.param(QStringLiteral("st")).setText(QStringLiteral("T"));
    q.param(QStringLiteral("un")).setText(dm.userName);
    q.param(QStringLiteral("ws")).setInteger(dm.workstation);
    q.param(QStringLiteral("mi")).setInteger(kSilentMinutes);
    q.execute();
}

}  // namespace UserSession
