/*
 * Reads and writes council memberships in the `majelis` table and the member's permit and leave
 * periods. Each function builds one or two statements on a query of the data module. save chooses
 * between an update and an insert, binding both through bindRecord, and picks a new number with
 * nextNumber under Numbering::allocate. setPin and pinMatches keep the PIN column, and pinMatches
 * calls setPin to rehash a PIN found in plain text. save, setPin, pinMatches, addAbsence and
 * removeAbsence all leave dm.Q4 holding their own statement, so a caller cannot rely on an earlier
 * result there.
 */
#include "officers/councilstore.h"

#include "core/clock.h"
#include "core/credentials.h"
#include "core/dm.h"
#include "core/numbering.h"
#include "core/query.h"
#include "officers/rules.h"

namespace CouncilStore {

namespace {

// Binds every parameter that either statement of save names, so the update and the insert share
// it: nm is the council number, ni the member, the office and period come from Officers helpers,
// and un records the workstation's user.
void bindRecord(TDM &dm, TQuery &q, const Record &r) {
    q.param("nm").setText(r.nimp);
    q.param("ni").setText(r.nij);
    q.param("pd").setText(Officers::officeValue(r.elder));
    q.param("pe").setText(Officers::period(r.start, r.end));
    q.param("sa").setText(r.status);
    q.param("tm").setDate(r.start);
    q.param("ts").setDate(r.end);
    q.param("fo").setBlob(r.foto);
    // The reason belongs to an ended membership only; an active one holds NULL.
    if (r.status == Officers::kSelesai)
        q.param("as").setText(r.reason);
    else
        q.param("as").setNull();
    q.param("un").setText(dm.userName);
}

// The highest council number stored: numbers sort by their five digits, and
// only rows of the number's own form take part.
QString highestNumber(TDM &dm) {
    TQuery &q = dm.Q5;
    q.clear();
    q.add("select nimp from majelis");
    q.add("where nimp like :pf");
    q.add("order by nimp desc limit 1");
    q.param("pf").setText("MJ-_____-_");
    q.open();
    // When there is no row, or none of that form, the result is an empty string, which is passed
    // on as is to nextCouncilSeq.
    return q.isEmpty() ? QString() : q.field("nimp").asString();
}

}  // namespace

QString nextNumber(TDM &dm, const QString &sex) {
    // Only reads, so nothing is reserved: a number shown for a new member may already be taken by
    // the time it is saved.
    return Officers::councilNumber(Officers::nextCouncilSeq(highestNumber(dm)), sex);
}

Outcome save(TDM &dm, Record &r) {
    TQuery &q = dm.Q4;
    // A number that is empty, is the automatic marker, or is not found falls through to the insert
    // below, which gives the record a fresh number instead of the one shown.
    if (!r.nimp.isEmpty() && r.nimp != Officers::kAuto) {
        q.clear();
        q.add("select * from majelis");
        q.add("where nimp=:ni");
        q.param("ni").setText(r.nimp);
        q.open();
        if (!q.isEmpty()) {
            // An ended membership is never changed here: the caller gets Ended and nothing is
            // written.
            if (q.field("sts_aktif").asString() == Officers::kSelesai) return Outcome::Ended;
            q.clear();
            q.add("update majelis set nij=:ni,pnt_dkn=:pd,periode=:pe,sts_aktif=:sa,tgl_mulai=:tm,tgl_selesai=:ts,"
                  "foto=:fo,alasan_selesai=:as,username=:un");
            q.add("where nimp=:nm");
            bindRecord(dm, q, r);
            q.execute();
            return Outcome::Updated;
        }
    }
    // The first sequence's number is formed only to test the sex. A sex that forms no number would
    // make every generated number empty, so it is refused as NoMember before any insert is tried.
    if (r.nij.isEmpty() || Officers::councilNumber(Officers::kFirstCouncil, r.sex).isEmpty())
        return Outcome::NoMember;
    // Two workstations may read the same highest number; the unique key on the
    // sequence refuses the second insert, which then takes the next number.
    r.nimp = Numbering::allocate(dm, [&] { return nextNumber(dm, r.sex); },
                                 [&](const QString &nimp) {
                                     // The insert works on a copy, so r keeps its shown number
                                     // until allocate returns the one that was stored.
                                     Record candidate = r;
                                     candidate.nimp = nimp;
                                     q.clear();
                                     q.add("insert into majelis(nimp,nij,pnt_dkn,periode,sts_aktif,tgl_mulai,"
                                           "tgl_selesai,foto,alasan_selesai,username)values(:nm,:ni,:pd,:pe,:sa,"
                                           ":tm,:ts,:fo,:as,:un)");
                                     bindRecord(dm, q, candidate);
                                     q.execute();
                                 });
    return Outcome::Inserted;
}

bool setPin(TDM &dm, const QString &nimp, const QString &pin) {
    TQuery &q = dm.Q4;
    q.clear();
    q.add("update majelis set pswd=:ps");
    q.add("where nimp=:ni");
    q.param("ps").setText(Credentials::hash(pin));
    q.param("ni").setText(nimp);
    q.execute();
    if (q.rowsAffected() > 0) return true;
    // The server counts only changed rows; a new salt always changes the hash,
    // so no row touched means no such council member.
    return false;
}

bool pinMatches(TDM &dm, const QString &nimp, const QString &typed) {
    if (nimp.isEmpty()) return false;
    TQuery &q = dm.Q4;
    q.clear();
    q.add("select pswd from majelis");
    q.add("where nimp=:ni");
    q.param("ni").setText(nimp);
    q.open();
    if (q.isEmpty()) return false;
    // The stored value is copied out before setPin reuses Q4 for its update.
    const QString stored = q.field("pswd").asString();
    if (!Credentials::matches(stored, typed)) return false;
    if (!Credentials::isHashed(stored)) setPin(dm, nimp, typed);
    return true;
}

void addAbsence(TDM &dm, Absence kind, const QString &nimp, const QDate &start, const QDate &end,
                const QString &purpose, const QString &reason) {
    TQuery &q = dm.Q4;
    q.clear();
    if (kind == Absence::Permit) {
        q.add("insert into majelis_ijin(nimp,tgl_mulai,tgl_selesai)values(:ni,:tm,:ts)");
    } else {
        q.add("insert into cuti_majelis(nimp,tgl_mulai,tgl_selesai,tujuan_kegiatan,alasan)"
              "values(:ni,:tm,:ts,:tk,:al)");
        q.param("tk").setText(purpose);
        q.param("al").setText(reason);
    }
    q.param("ni").setText(nimp);
    q.param("tm").setDate(start);
    q.param("ts").setDate(end);
    q.execute();
    if (kind != Absence::Permit) return;
    // The daily refresh follows only members whose permit state is set: a
    // period that has not yet ended sets it now.
    const QString state = Officers::permitState(Clock::now(), start, end);
    if (state.isEmpty()) return;
    q.clear();
    q.add("update majelis set ijin=:ij");
    q.add("where nimp=:ni");
    q.param("ij").setText(state);
    q.param("ni").setText(nimp);
    q.execute();
}

void removeAbsence(TDM &dm, Absence kind, const QString &nimp, const QDate &start, const QDate &end) {
    TQuery &q = dm.Q4;
    q.clear();
    q.add(kind == Absence::Permit ? "delete from majelis_ijin" : "delete from cuti_majelis");
    // Rows match on member and both dates exactly, so every duplicate of that period is removed at
    // once.
    q.add("where nimp=:ni and tgl_mulai=:tm and tgl_selesai=:ts");
    q.param("ni").setText(nimp);
    q.param("tm").setDate(start);
    q.param("ts").setDate(end);
    q.execute();
}

void listAbsences(TDM &dm, const QString &nimp) {
    TQuery &q = dm.Q11;
    q.clear();
    q.add("select 'Ijin' as jenis,tgl_mulai,tgl_selesai,'' as tujuan_kegiatan,'' as alasan from majelis_ijin");
    q.add("where nimp=:ni");
    q.add("union all");
    q.add("select 'Cuti' as jenis,tgl_mulai,tgl_selesai,tujuan_kegiatan,alasan from cuti_majelis");
    q.add("where nimp=:ni");
    // Entries that start on the same day list the leave ("Cuti") before the permit ("Ijin"), by
    // the order of the labels.
    q.add("order by tgl_mulai,jenis");
    q.param("ni").setText(nimp);
    q.open();
}

}  // namespace CouncilStore
