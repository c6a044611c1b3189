#pragma once
// Writing transfer letters, dues receipts and loan forms without widgets: the
// screens, the demo generator and the tests call these. Each save is one
// transaction (the record, its lines and, for an outgoing letter, the member
// status changes): a failing statement leaves nothing half-written. A new
// record gets the next number, distinct from any other workstation's saving
// at the same moment.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class TDM;
class TQuery;

namespace TransferStore {

// The lines of a record: column -> value.
using Lines = QList<QVariantMap>;
// The lines a list statement holds, with the given columns.
Lines linesOf(const TQuery &q, const QStringList &columns);

// ChangedElsewhere: the stored record moved on (another workstation saved it)
// since it was loaded; nothing was written.
enum class Outcome { Inserted, Updated, ChangedElsewhere };

// A transfer letter. `head` holds sts_att, tgl, no_srt_masuk, nij_nik, nama,
// alamat_lama, sekpel, pindah_ke_dari_jemaat, alamat_baru; each follower nij,
// nama, hubungan_keluarga, tmpt_lahir, tgl_lahir, sekpel, keterangan.
struct Letter {
    QString number;  // "[Auto]" (or any number not stored) for a new letter
    QVariantMap head;
    Lines followers;
    qint64 version = -1;  // as loaded with the letter (letterVersion()); -1: not compared
};
// Saves the letter; an outgoing ("KELUAR") one also takes its head and
// followers out of the living register. On Inserted `number` holds the new one.
// A stored letter is changed only while its version is still `version`.
Outcome saveLetter(TDM &dm, Letter &letter);
// The version of stored letter `number` (-1 when none).
qint64 letterVersion(TDM &dm, const QString &number);
// "NNNNNN/DDMMYYYY/ATT": the next letter number for a save on `day`.
QString nextLetter(TDM &dm, const QDate &day);

// A dues receipt; each payer line holds nij and nominal.
struct Receipt {
    QString number;  // "[Auto]" for a new receipt
    QString periode;
    QDate tglBayar;
    QString keterangan;  // written when a stored receipt is saved again
    Lines payers;
    qint64 version = -1;  // as loaded with the receipt (receiptVersion()); -1: not compared
    double total() const;
};
// A stored receipt is changed only while its version is still `version`.
Outcome saveReceipt(TDM &dm, Receipt &receipt);
// The version of stored receipt `number` (-1 when none).
qint64 receiptVersion(TDM &dm, const QString &number);
// "NNNNNNN/MPUK-LMR/<period>/DDMMYYYY": the next receipt number. The period
// "2023-2023" counts on its own from 2000000, from the last number of that
// period; every other period continues from the highest receipt of all, the
// first being 1000000. The two sequences may hold the same running number:
// the receipt numbers differ in their period text.
QString nextReceipt(TDM &dm, const QString &periode, const QDate &day);
extern const char *const kOwnSequencePeriod;  // "2023-2023"

// The dues periods the payment, search and report screens offer, in text
// order: "2021-2022", then "YYYY-YYYY" for every year up to the year after
// `today` (from an earlier year when stored receipts begin earlier), and
// every period stored receipts hold, whatever its form.
QStringList duesPeriods(TDM &dm, const QDate &today);
// The period of `today`'s year as the payment screen stores it: "2027-2027".
QString duesPeriod(const QDate &today);

// A loan form. `head` holds tgl, sts_peminjam, nij, nama, keperluan, sekpel,
// sts_lengkap; each item nama_barang, qty, sts_pinjam, kondisi_pinjam,
// kondisi_kembali.
struct Loan {
    QString number;  // "[Auto]" for a new form
    QVariantMap head;
    Lines items;
    qint64 version = -1;  // as loaded with the form (loanVersion()); -1: not compared
};
// A stored form is changed only while its version is still `version`.
Outcome saveLoan(TDM &dm, Loan &loan);
// The version of stored form `number` (-1 when none).
qint64 loanVersion(TDM &dm, const QString &number);
// "NNNNN/DDMMYYYY/PBA".
QString nextLoan(TDM &dm, const QDate &day);

}  // namespace TransferStore
