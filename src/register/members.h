#pragma once
#include <QDate>
#include <QString>
#include <QVariantMap>

class TDM;
class TQuery;

// Writing members (`detail_kk`) and their registrations without a widget:
// the member editor, the tests and the benchmarks call these. `values` holds
// the member parameters by name, as the member editor's field map gives them
// (nik, ni, nd, nt, nb, ng, tl, tgl, al, nh, su, ti, ic, nic, sk, sx, se, pe,
// ba, tb, tglb, si, ts, tgls, nk, tn, tgln, gd, pa, ju, ge, pk, em, ba1, ski,
// sh, tm, tglm, fo, sb, un). A photo equal to the default photo is stored as
// none (NULL).
namespace MemberStore {

inline const char *const kHeadStatus = "Kepala Keluarga";

struct Numbers {
    QString nij;
    QString noReg;
};

// A new member of household `nik` with the next member number of the
// household and the next registration number (dated `regDate`); both rows
// are written in one transaction, and a number another workstation took
// meanwhile is skipped.
Numbers insert(TDM &dm, QVariantMap values, const QDate &regDate);

// Changes a member; a head of household also renames and re-titles the
// household. With `version` >= 0 only while the member's row is still at that
// version (the one read with it): false when another workstation changed it
// since, and nothing was written.
bool update(TDM &dm, const QVariantMap &values, qint64 version = -1);

// Member `nij` as stored now, with its version (column "versi_baris") and
// the photo it shows (column kShownPhoto: its own, or the default photo when
// it stores none), on `q`.
void read(TQuery &q, const QString &nij);
inline const char *const kShownPhoto = "foto_tampil";

// The living head of household `nik`, read on `q` ("nij" and "sts_kel" of
// its row, no row when there is none).
void livingHead(TQuery &q, const QString &nik);

// "select nij,sts_kel from detail_kk" / "where nij=:ni" on `q`; true when the member exists.
bool exists(TQuery &q, const QString &nij);

}  // namespace MemberStore
