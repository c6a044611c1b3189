#include "core/lockout.h"

#include "core/dm.h"

namespace Lockout {

namespace {

void bind(TQuery &q, const QString &kind, const QString &key) {
    q.param(QStringLiteral("je")).setText(kind);
    q.param(QStringLiteral("ku")).setText(key);
}

}  // namespace

QString message() {
    return QStringLiteral("Maaf...Terlalu banyak percobaan yang salah. Silahkan coba lagi %1 menit lagi.").arg(kMinutes);
}

int failures(TDM &dm, const QString &kind, const QString &key) {
    TQuery &q = dm.QCheck;
    q.clear();
    q.add(QStringLiteral("select jumlah from percobaan_gagal"));
    q.add(QStringLiteral("where jenis=:je and kunci=:ku and terakhir>now()-interval :mi minute"));
    bind(q, kind, key);
    q.param(QStringLiteral("mi")).setInteger(kMinutes);
    q.open();
    const int n = q.recordCount() > 0 ? int(q.field(QStringLiteral("jumlah")).asInteger()) : 0;
    q.close();
    return n;
}

void failed(TDM &dm, const QString &kind, const QString &key) {
    TQuery &q = dm.QCheck;
    q.clear();
    q.add(QStringLiteral("insert into percobaan_gagal(jenis,kunci,jumlah,terakhir)values(:je,:ku,1,now())"));
    q.add(QStringLiteral("on duplicate key update"));
    q.add(QStringLiteral("jumlah=if(terakhir>now()-interval :mi minute,jumlah+1,1),terakhir=now()"));
    bind(q, kind, key);
    q.param(QStringLiteral("mi")).setInteger(kMinutes);
    q.execute();
}

void succeeded(TDM &dm, const QString &kind, const QString &key) {
    TQuery &q = dm.QCheck;
    q.clear();
    q.add(QStringLiteral("delete from percobaan_gagal where jenis=:je and kunci=:ku"));
    bind(q, kind, key);
    q.execute();
}

}  // namespace Lockout
