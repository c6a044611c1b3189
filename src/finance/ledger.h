#pragma once
// The treasury's store, without widgets: the chart of accounts, cash-book
// entries (each a balanced set of journal rows), month closing and the
// figures of the financial reports. Screens, the demo generator, the
// benchmark and the tests call it.
#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <stdexcept>

#include "core/numbering.h"
#include "finance/money.h"

class TDM;
class TQuery;

namespace Ledger {

// A save the treasury refuses, with the message the screen shows.
class Refused : public std::runtime_error {
  public:
    explicit Refused(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

  private:
    QString message_;
};

// Account kinds, in the order the chart lists them; the first is a cash or bank account.
const QStringList &kinds();
extern const char *const kKasBank;  // "Kas/Bank"
// Whether an account of `kind` grows by debet (cash and bank, expenditure).
bool debitNormal(const QString &kind);

// The number of an entry saved on `day`: "KAS-DDMMYYYY-NNNNN", from 10000.
Numbering::Code entryNumber(const QDate &day);

// ---- Accounts -------------------------------------------------------------

struct Account {
    QString kode, nama, jenis, induk;
    bool aktif = true;
};
// Inserts or changes the account `a.kode`. Refused: an empty code or name, a
// kind outside kinds(), a group that is not another stored account, a group
// of the account itself or of one of its own members.
enum class Outcome { Inserted, Updated };
Outcome saveAccount(TDM &dm, const Account &a);
// Deletes an account that has no entries, no member accounts and no posting
// setting; otherwise refused (it can only be made inactive).
void deleteAccount(TDM &dm, const QString &kode);
// Sets the account a posting setting (keu_kantong row) sends its money to.
void setBagAccount(TDM &dm, const QString &sumber, const QString &kolom, const QString &kode);

// ---- Entries --------------------------------------------------------------

struct Line {
    QString akun;     // the account received from or paid to
    QString uraian;
    bool terima = true;  // a receipt (the account is credited) or a payment (debited)
    Money::Sen jumlah = 0;
};
struct Entry {
    QString number;  // "[Auto]" (or any number not stored) for a new entry
    QDate tgl;
    QString keterangan;
    QString akunKas;    // the cash or bank account
    bool masuk = true;  // "Bukti Kas Masuk" or "Bukti Kas Keluar"
    Money::Sen jumlah = 0;  // the voucher's amount
    QList<Line> lines;
};
// Why the entry cannot balance, or the empty text: it needs lines with an
// account and an amount each, and its receipts less its payments must equal
// the voucher's amount (in) or its negative (out).
QString balanceError(const Entry &e);
// Saves the entry in one transaction (retried whole) with its journal rows:
// a new one gets the next number (distinct across workstations; `number`
// then holds it). Refused: not balanced, accounts missing or inactive, the
// cash account not of kind "Kas/Bank", a date (new or stored) in a closed
// month, a posted entry.
Outcome saveEntry(TDM &dm, Entry &e);
// Deletes a hand-made entry; refused for a posted one and in a closed month.
void deleteEntry(TDM &dm, const QString &number);
// The same inside the caller's transaction, on its statement `q`.
void removeEntry(TQuery &q, const QString &number);
// A stored entry with its lines (the cash row left out).
Entry entry(TDM &dm, const QString &number);

// ---- Months ---------------------------------------------------------------

// "2026-11" for November 2026.
QString period(const QDate &d);
bool isClosed(TDM &dm, const QDate &d);
// Closes a month that has ended; refused for the current or a later month
// and for a month already closed.
void closeMonth(TDM &dm, int year, int month);
// Reopens a closed month; refused unless the current user's category holds
// "Semua Menu".
void reopenMonth(TDM &dm, int year, int month);

// ---- Reports --------------------------------------------------------------
// Each report's rows come from one statement, so they read one consistent
// state of the books. Amounts are exact (sen).

// The cash book of a cash or bank account for a period.
struct CashBookRow {
    QDate tgl;
    QString noKas, keterangan;
    Money::Sen masuk = 0, keluar = 0, saldo = 0;
};
struct CashBook {
    Money::Sen awal = 0, masuk = 0, keluar = 0, akhir = 0;
    QList<CashBookRow> rows;
};
CashBook cashBook(TDM &dm, const QString &akun, const QDate &from, const QDate &to);

// Income and expenditure of a period by account under its group.
struct IncomeRow {
    QString jenis, kelompok, namaKelompok, kode, nama;
    Money::Sen jumlah = 0;
};
struct Income {
    QList<IncomeRow> rows;  // by kind (income first), group, account
    Money::Sen pendapatan = 0, belanja = 0;
};
Income incomeStatement(TDM &dm, const QDate &from, const QDate &to);

// Balance of every account at the end of a day: on its debet or kredit side.
struct BalanceRow {
    QString kode, nama, jenis;
    Money::Sen debet = 0, kredit = 0;
};
struct Balances {
    QList<BalanceRow> rows;
    Money::Sen debet = 0, kredit = 0;  // equal when the books balance
};
Balances balances(TDM &dm, const QDate &at);

// A year month by month: income, expenditure, cash received and paid, and
// the cash and bank balance at each month's end.
struct MonthRow {
    int month = 0;
    Money::Sen pendapatan = 0, belanja = 0, masuk = 0, keluar = 0, saldo = 0;
};
struct Year {
    Money::Sen awal = 0;
    QList<MonthRow> months;  // twelve
    Money::Sen pendapatan = 0, belanja = 0, masuk = 0, keluar = 0;
};
Year yearSummary(TDM &dm, int year);

}  // namespace Ledger
