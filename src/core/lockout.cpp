/*
 * Counts failed tries per kind and key in percobaan_gagal, all on the data module's QCheck
 * statement, which each call clears first. The count that failures() and failuresColumn() read is
 * 0 once the last try is older than kMinutes. failed() restarts the count at 1 in the same case,
 * and succeeded() deletes the row.
 */
#include "core/lockout.h"

#include "core/dm.h"

namespace Lockout {

namespace {

// Binds :je and :ku for failed() and succeeded(). failuresColumn() uses its own :lo_ names, so
// they can sit beside another statement's parameters.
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
    q.add(QStringLiteral("select ") + failuresColumn() + QStringLiteral(" as jumlah"));
    bindFailures(q, kind, key);
    q.open();
    const int n = int(q.field(QStringLiteral("jumlah")).asInteger());
    q.close();
    return n;
}

QString failuresColumn() {
    return QStringLiteral("coalesce((select jumlah from percobaan_gagal where jenis=:lo_je and kunci=:lo_ku "
                          "and terakhir>now()-interval :lo_mi minute),0)");
}

void bindFailures(TQuery &q, const QString &kind, const QString &key) {
    q.param(QStringLiteral("lo_je")).setText(kind);
    q.param(QStringLiteral("lo_ku")).setText(key);
    q.param(QStringLiteral("lo_mi")).setInteger(kMinutes);
}

void failed(TDM &dm, const QString &kind, const QString &key) {
    TQuery &q = dm.QCheck;
    q.clear();
    q.add(QStringLiteral("insert into percobaan_gagal(jenis,kunci,jumlah,terakhir)values(:je,:ku,1,now())"));
    q.add(QStringLiteral("on duplicate key update"));
    // On an existing row, a try within kMinutes of the last adds one, and an older try restarts at
    // 1. Tries at 0, 3 and 9 minutes give 1, 2, then 1.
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
