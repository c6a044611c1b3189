/*
 * Runs the main window's two gates before a screen opens: a rights lookup for the logged-in user,
 * and a check that a default photo is stored. Each gate shows its own error box when it refuses,
 * so callers only branch on the returned bool.
 */
#include "session/access.h"

#include "core/defaultphoto.h"
#include "core/dm.h"
#include "ui/msg.h"

namespace Access {

const char *const kRefused = "Maaf...Anda tidak bisa akses menu ini";
const char *const kNoPhoto =
    "Maaf...Belum ada Foto Default! Silahkan Masukkan Foto Default Terlebih dahulu. Tools >> Foto Default";
const char *const kEverything = "Semua Menu";

// Both queries reuse the shared QAkses and clear it first. The first query finds the user's
// category. The second looks for any hak_akses row of that category whose menu is either menuKey
// or kEverything, and a single matching row is enough to allow access.
bool check(TDM &dm, const QString &menuKey) {
    dm.QAkses.clear();
    dm.QAkses.add(QStringLiteral("select id_kategori from user"));
    dm.QAkses.add(QStringLiteral("where username=:un"));
    dm.QAkses.param(QStringLiteral("un")).setText(dm.userName);
    dm.QAkses.open();
    dm.QAkses.first();
    const QString category = dm.QAkses.field(QStringLiteral("id_kategori")).asString();

    dm.QAkses.clear();
    dm.QAkses.add(QStringLiteral("select * from hak_akses"));
    dm.QAkses.add(QStringLiteral("where id_kategori=:ik"));
    dm.QAkses.add(QStringLiteral("and (menu=:me or menu=:me2)"));
    dm.QAkses.param(QStringLiteral("ik")).setText(category);
    dm.QAkses.param(QStringLiteral("me")).setText(menuKey);
    dm.QAkses.param(QStringLiteral("me2")).setText(QString::fromUtf8(kEverything));
    dm.QAkses.open();
    if (dm.QAkses.recordCount() > 0) return true;
    Msg::error(QString::fromUtf8(kRefused));
    return false;
}

bool photoReady(TDM &dm) {
    // The lookup runs on the shared Q1.
    if (DefaultPhoto::open(dm.Q1)) return true;
    Msg::error(QString::fromUtf8(kNoPhoto));
    return false;
}

}  // namespace Access
