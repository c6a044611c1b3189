#include "session/usersession.h"

#include "core/dm.h"
#include "core/lockout.h"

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

QString loginColumns() {
    // The name goes into a connection variable: begin() names it without a
    // parameter of its own, inside one compound statement.
    return QStringLiteral("exists(select 1 from sesi_user where username=:se_un and workstation<>:se_ws "
                          "and terakhir>now()-interval :se_mi minute) as held_elsewhere,(@sesi_un:=:se_un) as sesi_un");
}

void bindLoginColumns(TDM &dm, TQuery &q, const QString &username) {
    q.param(QStringLiteral("se_un")).setText(username);
    q.param(QStringLiteral("se_ws")).setInteger(dm.workstation);
    q.param(QStringLiteral("se_mi")).setInteger(kSilentMinutes);
}

void begin(TDM &dm) {
    // The workstation number is the program's own integer; the name comes
    // from the variable the login's read set, never from the text.
    TQuery &q = dm.Q1;
    q.clear();
    q.add(QStringLiteral("begin not atomic"));
    q.add(QStringLiteral("update user set active='Y' where username=@sesi_un collate utf8mb4_unicode_ci;"));
    q.add(QStringLiteral("insert into sesi_user(username,workstation,terakhir)values(@sesi_un,%1,now())")
              .arg(dm.workstation));
    q.add(QStringLiteral("on duplicate key update workstation=values(workstation),terakhir=values(terakhir);"));
    q.add(QStringLiteral("delete from percobaan_gagal where jenis='%1' and kunci=@sesi_un collate utf8mb4_unicode_ci;")
              .arg(Lockout::kLogin));
    q.add(QStringLiteral("end"));
    q.execute();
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
