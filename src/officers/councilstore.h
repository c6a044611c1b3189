#pragma once
// Writing and reading council memberships (`majelis`) without widgets: the
// council editor, the PIN check and the demo generator call these.
#include <QByteArray>
#include <QDate>
#include <QString>

class TDM;

namespace CouncilStore {

// One council membership as the editor holds it.
struct Record {
    QString nimp;  // "[Auto]" (or empty) for a new one
    QString nij;
    QString sex;   // of the member: decides the number's suffix
    bool elder = true;  // "Pnt" or "Dkn"
    QString status;     // "Aktif" or "Selesai"
    QDate start, end;
    QByteArray foto;
    QString reason;     // written only when the status is "Selesai"
};

enum class Outcome {
    Inserted,  // a new row under a new number (Record::nimp tells which)
    Updated,   // the shown row changed
    Ended,     // refused: the shown row has ended ("Selesai")
    NoMember,  // refused: no member chosen (or one whose sex forms no number)
};

// Saves `r`: a shown number that is found is changed unless it has ended;
// otherwise a new row gets the next number, safe against another workstation
// saving at the same moment. On Inserted, `r.nimp` holds the new number.
Outcome save(TDM &dm, Record &r);

// The number the next new council member of `sex` would get now.
QString nextNumber(TDM &dm, const QString &sex);

// Stores the PIN of council member `nimp` as a one-way hash; false when no
// such row exists.
bool setPin(TDM &dm, const QString &nimp, const QString &pin);

// Whether `typed` is the PIN of council member `nimp`: one statement plus the
// hash. No row, or no PIN stored, never matches. A PIN stored as plain text
// (from before hashing) matches as typed and is then stored hashed.
bool pinMatches(TDM &dm, const QString &nimp, const QString &typed);

// Leave and permit periods of a council member. A permit (`majelis_ijin`)
// also marks the member for the daily permit refresh; a leave (`cuti_majelis`)
// carries its purpose and reason.
enum class Absence { Permit, Leave };
void addAbsence(TDM &dm, Absence kind, const QString &nimp, const QDate &start, const QDate &end,
                const QString &purpose = QString(), const QString &reason = QString());
void removeAbsence(TDM &dm, Absence kind, const QString &nimp, const QDate &start, const QDate &end);
// Opens `dm.Q11` with both kinds for `nimp`: jenis ("Ijin"/"Cuti"), tgl_mulai,
// tgl_selesai, tujuan_kegiatan, alasan; earliest first.
void listAbsences(TDM &dm, const QString &nimp);

}  // namespace CouncilStore
