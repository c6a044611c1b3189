/*
 * Keeps the treasury's books in the database: accounts and their group tree, cash vouchers with
 * their journal rows, closed months, and the figures behind four reports. Every save checks its
 * rules first and throws Refused with the message to show. Account and voucher saves run inside
 * Transaction::retry on QK1, so their checks and writes commit together. removeEntry joins a
 * transaction the caller already holds. Readers use QK2 for single entries and QK3 for reports,
 * and each report's rows come from one statement.
 */
#include "finance/ledger.h"

#include "core/clock.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/transaction.h"

namespace Ledger {

// This exact text marks an account as cash or bank wherever kinds are compared. yearSummary's SQL
// spells the same text inline, so the two must change together.
const char *const kKasBank = "Kas/Bank";

const QStringList &kinds() {
    // The list is built once, on the first call. saveAccount accepts a kind only if it is in this
    // list.
    static const QStringList k = {kKasBank, "Pendapatan", "Belanja", "Hutang", "Dana/Ekuitas"};
    return k;
}

bool debitNormal(const QString &kind) {
    // balances uses this to decide which side a zero balance goes on. Every other kind grows by
    // kredit.
    return kind == QLatin1String(kKasBank) || kind == QLatin1String("Belanja");
}

// The number is drawn from keu_kas.no_kas. saveEntry passes the day the entry is saved, not the
// voucher's date, so the date part shows when the voucher was written.
Numbering::Code entryNumber(const QDate &day) {
    return {QStringLiteral("keu_kas"), QStringLiteral("no_kas"),
            QStringLiteral("KAS-") + Fmt::codeDate(day) + QStringLiteral("-#####"), 10000, QString(), QVariant()};
}

// This is the key of keu_tutup_buku. Every day of a month maps to the same key, so one closed row
// covers the whole month.
QString period(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM")); }

namespace {

// Gives the month's name and year, for the refusal messages.
QString monthText(const QDate &d) { return Fmt::monthName(d.month()) + QLatin1Char(' ') + QString::number(d.year()); }

QString closedMessage(const QDate &d) {
    return QStringLiteral("Maaf...Bulan %1 sudah ditutup! Transaksi tidak dapat disimpan, koreksi dicatat di bulan "
                          "yang masih terbuka")
        .arg(monthText(d));
}

// Refuses when a month of `dates` is closed (read inside the caller's transaction).
void refuseClosed(TQuery &q, const QList<QDate> &dates) {
    // Builds one query "where periode=:p0 or periode=:p1 ..." with one parameter per date.
    // saveEntry passes the new date and, for a stored entry, its old date too. The same month
    // given twice just repeats a condition.
    q.clear();
    q.add(QStringLiteral("select periode from keu_tutup_buku"));
    QStringList cond;
    for (int i = 0; i < dates.size(); ++i) cond << QStringLiteral("periode=:p%1").arg(i);
    q.add(QStringLiteral("where ") + cond.join(QStringLiteral(" or ")));
    for (int i = 0; i < dates.size(); ++i) q.param(QStringLiteral("p%1").arg(i)).setText(period(dates[i]));
    q.open();
    // Dates are tried in the order given, so the message names the first closed one. Example:
    // dates {2 Apr, 30 Mar} with only "2026-03" closed gives the March message.
    for (const QDate &d : dates)
        for (int r = 0; r < q.recordCount(); ++r)
            if (q.value(r, 0).asString() == period(d)) throw Refused(closedMessage(d));
}

// The stored entry `number`: whether found, its date and its source.
struct Stored {
    // found stays false when no head row matches. This is the case for a new voucher's placeholder
    // number.
    bool found = false;
    QDate tgl;
    QString sumber, kodeSumber;
};
// Reads only the keu_kas head; the journal rows are not touched here.
Stored stored(TQuery &q, const QString &number) {
    q.clear();
    q.add(QStringLiteral("select tgl,sumber,kode_sumber from keu_kas"));
    q.add(QStringLiteral("where no_kas=:nk"));
    q.param(QStringLiteral("nk")).setText(number);
    q.open();
    Stored s;
    if (q.isEmpty()) return s;
    s.found = true;
    s.tgl = q.field(QStringLiteral("tgl")).asDate();
    s.sumber = q.field(QStringLiteral("sumber")).asString();
    s.kodeSumber = q.field(QStringLiteral("kode_sumber")).asString();
    return s;
}

// A non-empty sumber marks a voucher written by posting from another source. Only that source may
// change it, and kodeSumber names it in the message. A Stored that was not found has an empty
// sumber, so it passes.
void refusePosted(const Stored &s) {
    if (!s.sumber.isEmpty())
        throw Refused(QStringLiteral("Maaf...Transaksi ini hasil posting dari %1! Ubah data sumbernya, bukan "
                                     "transaksinya")
                          .arg(s.kodeSumber));
}

// The queries cast amounts to char, so the decimal reaches Money::fromValue as text.
Money::Sen sen(const TQuery &q, int row, const QString &column) { return Money::fromValue(q.value(row, column).value()); }

}  // namespace

// ---- Accounts -------------------------------------------------------------

Outcome saveAccount(TDM &dm, const Account &a) {
    // These checks need no database, so they run before any transaction opens.
    if (a.kode.trimmed().isEmpty() || a.nama.trimmed().isEmpty())
        throw Refused(QStringLiteral("Maaf...Kode dan Nama Account tidak boleh kosong"));
    if (!kinds().contains(a.jenis)) throw Refused(QStringLiteral("Maaf...Jenis Account belum dipilih"));
    if (a.induk == a.kode) throw Refused(QStringLiteral("Maaf...Group tidak boleh Account itu sendiri"));
    TQuery &q = dm.QK1;
    Outcome outcome = Outcome::Updated;
    // The lambda may run more than once, so outcome is set again on each pass.
    Transaction::retry(dm.ZConnection1, [&](Transaction &) {
        if (!a.induk.isEmpty()) {
            // The group must be stored, and must not lie below the account itself.
            QString up = a.induk;
            // Walks up from the proposed group. Reaching a.kode means the group sits below the
            // account, which would make a loop. Example: C's group is A, and saving A with group C
            // visits C, then A, and is refused. Past 20 steps the walk also refuses, which stops
            // it on very deep chains or on loops already stored. Only a missing first group is
            // refused; a missing ancestor higher up just ends the walk.
            for (int depth = 0; !up.isEmpty(); ++depth) {
                if (up == a.kode || depth > 20)
                    throw Refused(QStringLiteral("Maaf...Group tidak boleh Account itu sendiri atau anggotanya"));
                q.clear();
                q.add(QStringLiteral("select induk from keu_akun where kode_akun=:ka"));
                q.param(QStringLiteral("ka")).setText(up);
                q.open();
                if (q.isEmpty()) {
                    if (up == a.induk) throw Refused(QStringLiteral("Maaf...Group Account tidak ditemukan"));
                    break;
                }
                up = q.field(QStringLiteral("induk")).asString();
            }
        }
        q.clear();
        // Inserts a new code, or overwrites every column of the stored one.
        q.add(QStringLiteral("insert into keu_akun(kode_akun,nama_akun,jenis,induk,aktif,username)"));
        q.add(QStringLiteral("values(:ka,:na,:je,:in,:ak,:un)"));
        q.add(QStringLiteral("on duplicate key update nama_akun=values(nama_akun),jenis=values(jenis),"
                             "induk=values(induk),aktif=values(aktif),username=values(username)"));
        q.param(QStringLiteral("ka")).setText(a.kode.trimmed());
        q.param(QStringLiteral("na")).setText(a.nama.trimmed());
        q.param(QStringLiteral("je")).setText(a.jenis);
        q.param(QStringLiteral("in")).setText(a.induk);
        q.param(QStringLiteral("ak")).setText(a.aktif ? QStringLiteral("Y") : QStringLiteral("T"));
        q.param(QStringLiteral("un")).setText(dm.userName);
        q.execute();
        // One row inserted, two changed (zero: stored unchanged).
        outcome = q.rowsAffected() == 1 ? Outcome::Inserted : Outcome::Updated;
    });
    return outcome;
}

void deleteAccount(TDM &dm, const QString &kode) {
    TQuery &q = dm.QK1;
    Transaction::retry(dm.ZConnection1, [&](Transaction &) {
        q.clear();
        // One statement counts the account's journal rows, member accounts and posting settings.
        // Journal rows are tested first, so an account with history gets the advice to make it
        // inactive.
        q.add(QStringLiteral("select (select count(*) from keu_jurnal where kode_akun=:ka) as entri,"));
        q.add(QStringLiteral("(select count(*) from keu_akun where induk=:ka) as anggota,"));
        q.add(QStringLiteral("(select count(*) from keu_kantong where kode_akun=:ka) as setting"));
        q.param(QStringLiteral("ka")).setText(kode);
        q.open();
        if (q.field(QStringLiteral("entri")).asInteger() > 0)
            throw Refused(QStringLiteral("Maaf...Account ini sudah mempunyai transaksi dan tidak dapat dihapus! "
                                         "Jadikan Tidak Aktif"));
        if (q.field(QStringLiteral("anggota")).asInteger() > 0)
            throw Refused(QStringLiteral("Maaf...Account ini masih menjadi Group account lain"));
        if (q.field(QStringLiteral("setting")).asInteger() > 0)
            throw Refused(QStringLiteral("Maaf...Account ini masih dipakai di Setting Posting"));
        q.clear();
        q.add(QStringLiteral("delete from keu_akun where kode_akun=:ka"));
        // The delete repeats the journal test itself, so it removes nothing if journal rows exist
        // when it runs.
        q.add(QStringLiteral("and not exists(select 1 from keu_jurnal where kode_akun=:ka)"));
        q.param(QStringLiteral("ka")).setText(kode);
        q.execute();
    });
}

// Runs outside any transaction. The target account must be stored and active ("Y").
void setBagAccount(TDM &dm, const QString &sumber, const QString &kolom, const QString &kode) {
    TQuery &q = dm.QK1;
    q.clear();
    q.add(QStringLiteral("select jenis,aktif from keu_akun where kode_akun=:ka"));
    q.param(QStringLiteral("ka")).setText(kode);
    q.open();
    if (q.isEmpty() || q.field(QStringLiteral("aktif")).asString() != QLatin1String("Y"))
        throw Refused(QStringLiteral("Maaf...Account tidak ditemukan atau tidak aktif"));
    const bool cash = q.field(QStringLiteral("jenis")).asString() == QLatin1String(kKasBank);
    // Kind and column must agree. Column "kas" needs a Kas/Bank account, and any other column
    // needs a non-cash one. Example: kas with a Pendapatan account is refused with "Kas Penerima
    // harus...".
    if (cash != (kolom == QLatin1String("kas")))
        throw Refused(cash ? QStringLiteral("Maaf...Kantong persembahan tidak boleh diposting ke Account Kas/Bank")
                           : QStringLiteral("Maaf...Kas Penerima harus Account Kas/Bank"));
    q.clear();
    // If no keu_kantong row matches sumber and kolom, nothing changes and no error is raised.
    q.add(QStringLiteral("update keu_kantong set kode_akun=:ka"));
    q.add(QStringLiteral("where sumber=:su and kolom=:ko"));
    q.param(QStringLiteral("ka")).setText(kode);
    q.param(QStringLiteral("su")).setText(sumber);
    q.param(QStringLiteral("ko")).setText(kolom);
    q.execute();
}

// ---- Entries --------------------------------------------------------------

QString balanceError(const Entry &e) {
    // The checks run in order and return the first problem found.
    if (e.lines.isEmpty()) return QStringLiteral("Maaf...Rincian transaksi masih kosong");
    if (e.jumlah <= 0) return QStringLiteral("Maaf...Jumlah harus lebih besar dari 0");
    Money::Sen net = 0;
    for (const Line &l : e.lines) {
        if (l.akun.isEmpty() || l.jumlah <= 0)
            return QStringLiteral("Maaf...Setiap rincian harus mempunyai Account dan Jumlah lebih besar dari 0");
        // The voucher's own cash account is journalled on its own at urut 0. A line on it would
        // post cash against itself.
        if (l.akun == e.akunKas) return QStringLiteral("Maaf...Rincian tidak boleh memakai Account Kas/Bank transaksi ini");
        // Receipts count plus, payments minus. Example: an out voucher of 100.000 with payments of
        // 60.000 and 40.000 nets -100.000, which equals the expected -100.000. Adding a receipt of
        // 10.000 nets -90.000, and the message shows 90.000.
        net += l.terima ? l.jumlah : -l.jumlah;
    }
    const Money::Sen expected = e.masuk ? e.jumlah : -e.jumlah;
    if (net != expected)
        return QStringLiteral("Maaf...Transaksi tidak seimbang! Jumlah rincian Rp %1 tidak sama dengan Jumlah %2 Rp %3")
            .arg(Money::text(net < 0 ? -net : net), e.masuk ? QStringLiteral("Kas Masuk") : QStringLiteral("Kas Keluar"),
                 Money::text(e.jumlah));
    return {};
}

Outcome saveEntry(TDM &dm, Entry &e) {
    if (!e.tgl.isValid()) throw Refused(QStringLiteral("Maaf...Tanggal transaksi belum diisi"));
    TQuery &q = dm.QK1;
    // A pass that fails after drawing a new number has already written it into e.number. Each
    // retry restores the number the screen gave, so the voucher is still treated as new.
    const QString shown = e.number;
    Outcome outcome = Outcome::Updated;
    Transaction::retry(dm.ZConnection1, [&](Transaction &) {
        e.number = shown;
        // The stored head is read inside the transaction. The posted and closed checks then see
        // its current date and source.
        const Stored s = stored(q, e.number);
        refusePosted(s);
        if (const QString m = balanceError(e); !m.isEmpty()) throw Refused(m);
        QList<QDate> dates{e.tgl};
        // Moving a voucher out of a closed month is refused, as well as moving it into one.
        if (s.found) dates << s.tgl;
        refuseClosed(q, dates);
        // Every account used must be stored and active; the cash account a cash or bank account.
        QStringList codes{e.akunKas};
        for (const Line &l : e.lines) codes << l.akun;
        // After removing duplicates, each distinct account gets one :a<i> parameter in the
        // in-list.
        codes.removeDuplicates();
        q.clear();
        q.add(QStringLiteral("select kode_akun,jenis,aktif from keu_akun"));
        QStringList in;
        for (int i = 0; i < codes.size(); ++i) in << QStringLiteral(":a%1").arg(i);
        q.add(QStringLiteral("where kode_akun in (") + in.join(QLatin1Char(',')) + QLatin1Char(')'));
        for (int i = 0; i < codes.size(); ++i) q.param(QStringLiteral("a%1").arg(i)).setText(codes[i]);
        q.open();
        for (const QString &c : codes) {
            int row = -1;
            for (int r = 0; r < q.recordCount(); ++r)
                if (q.value(r, 0).asString() == c) row = r;
            // A code with no matching row, or with aktif other than "Y", is refused. Only the cash
            // account is also held to kind Kas/Bank.
            if (row < 0 || q.value(row, 2).asString() != QLatin1String("Y"))
                throw Refused(QStringLiteral("Maaf...Account %1 tidak ditemukan atau tidak aktif").arg(c));
            if (c == e.akunKas && q.value(row, 1).asString() != QLatin1String(kKasBank))
                throw Refused(QStringLiteral("Maaf...Account %1 bukan Account Kas/Bank").arg(c));
        }
        // Binds the six head parameters that the insert and the update share.
        auto bindHead = [&] {
            q.param(QStringLiteral("tg")).setDate(e.tgl);
            q.param(QStringLiteral("ke")).setText(e.keterangan);
            q.param(QStringLiteral("ak")).setText(e.akunKas);
            q.param(QStringLiteral("je")).setText(e.masuk ? QStringLiteral("Masuk") : QStringLiteral("Keluar"));
            q.param(QStringLiteral("ju")).setText(Money::decimal(e.jumlah));
            q.param(QStringLiteral("un")).setText(dm.userName);
        };
        if (!s.found) {
            // Numbering::save hands the callback a candidate number, and the callback writes the
            // head under it. The number it returns becomes the voucher's number.
            e.number = Numbering::save(dm, entryNumber(Clock::today()), [&](const QString &nk) {
                q.clear();
                q.add(QStringLiteral("insert into keu_kas(no_kas,tgl,keterangan,akun_kas,jenis,jumlah,username)"));
                q.add(QStringLiteral("values(:nk,:tg,:ke,:ak,:je,:ju,:un)"));
                q.param(QStringLiteral("nk")).setText(nk);
                bindHead();
                q.execute();
            });
            outcome = Outcome::Inserted;
        } else {
            // The head is rewritten in place. All its journal rows, including the urut 0 cash row,
            // are deleted and written again below.
            q.clear();
            q.add(QStringLiteral("update keu_kas set tgl=:tg,keterangan=:ke,akun_kas=:ak,jenis=:je,jumlah=:ju,username=:un"));
            q.add(QStringLiteral("where no_kas=:nk"));
            q.param(QStringLiteral("nk")).setText(e.number);
            bindHead();
            q.execute();
            q.clear();
            q.add(QStringLiteral("delete from keu_jurnal where no_kas=:nk"));
            q.param(QStringLiteral("nk")).setText(e.number);
            q.execute();
            outcome = Outcome::Updated;
        }
        // The journal: the cash row, then one row per line, in one statement.
        QStringList rows{QStringLiteral("(:nk,:tg,0,:ak,:ke,:d0,:k0)")};
        for (int i = 0; i < e.lines.size(); ++i)
            rows << QStringLiteral("(:nk,:tg,%1,:a%1,:u%1,:d%1,:k%1)").arg(i + 1);
        q.clear();
        q.add(QStringLiteral("insert into keu_jurnal(no_kas,tgl,urut,kode_akun,uraian,debet,kredit)values") +
              rows.join(QLatin1Char(',')));
        q.param(QStringLiteral("nk")).setText(e.number);
        q.param(QStringLiteral("tg")).setDate(e.tgl);
        q.param(QStringLiteral("ak")).setText(e.akunKas);
        q.param(QStringLiteral("ke")).setText(e.keterangan);
        q.param(QStringLiteral("d0")).setText(Money::decimal(e.masuk ? e.jumlah : 0));
        q.param(QStringLiteral("k0")).setText(Money::decimal(e.masuk ? 0 : e.jumlah));
        for (int i = 0; i < e.lines.size(); ++i) {
            const Line &l = e.lines[i];
            const QString n = QString::number(i + 1);
            q.param(QStringLiteral("a") + n).setText(l.akun);
            q.param(QStringLiteral("u") + n).setText(l.uraian);
            q.param(QStringLiteral("d") + n).setText(Money::decimal(l.terima ? 0 : l.jumlah));
            q.param(QStringLiteral("k") + n).setText(Money::decimal(l.terima ? l.jumlah : 0));
        }
        q.execute();
    });
    return outcome;
}

// Opens no transaction of its own. An unknown number returns without error. Journal rows are
// deleted before the head.
void removeEntry(TQuery &q, const QString &number) {
    const Stored s = stored(q, number);
    if (!s.found) return;
    refusePosted(s);
    refuseClosed(q, {s.tgl});
    for (const char *sql : {"delete from keu_jurnal where no_kas=:nk", "delete from keu_kas where no_kas=:nk"}) {
        q.clear();
        q.add(QString::fromLatin1(sql));
        q.param(QStringLiteral("nk")).setText(number);
        q.execute();
    }
}

void deleteEntry(TDM &dm, const QString &number) {
    // Runs removeEntry on QK1 inside a transaction that is retried whole.
    Transaction::retry(dm.ZConnection1, [&](Transaction &) { removeEntry(dm.QK1, number); });
}

Entry entry(TDM &dm, const QString &number) {
    TQuery &q = dm.QK2;
    q.clear();
    q.add(QStringLiteral("select k.no_kas,k.tgl,k.keterangan as ket,k.akun_kas,k.jenis,cast(k.jumlah as char) as jumlah_kas,"));
    q.add(QStringLiteral("j.urut,j.kode_akun,j.uraian,cast(j.debet as char) as debet,cast(j.kredit as char) as kredit"));
    // The join leaves out the urut 0 cash row. A voucher without lines still yields one row, with
    // a null kode_akun, which the loop skips.
    q.add(QStringLiteral("from keu_kas k left join keu_jurnal j on j.no_kas=k.no_kas and j.urut>0"));
    q.add(QStringLiteral("where k.no_kas=:nk"));
    q.add(QStringLiteral("order by j.urut,j.row_id"));
    q.param(QStringLiteral("nk")).setText(number);
    q.open();
    Entry e;
    // An unknown number returns a default Entry whose number is empty.
    if (q.isEmpty()) return e;
    e.number = q.field(QStringLiteral("no_kas")).asString();
    e.tgl = q.field(QStringLiteral("tgl")).asDate();
    e.keterangan = q.field(QStringLiteral("ket")).asString();
    e.akunKas = q.field(QStringLiteral("akun_kas")).asString();
    // Any jenis other than "Keluar" reads as a voucher in.
    e.masuk = q.field(QStringLiteral("jenis")).asString() != QLatin1String("Keluar");
    e.jumlah = Money::fromValue(q.field(QStringLiteral("jumlah_kas")).value());
    for (int r = 0; r < q.recordCount(); ++r) {
        if (q.value(r, QStringLiteral("kode_akun")).isNull()) continue;
        Line l;
        l.akun = q.value(r, QStringLiteral("kode_akun")).asString();
        l.uraian = q.value(r, QStringLiteral("uraian")).asString();
        const Money::Sen d = sen(q, r, QStringLiteral("debet")), k = sen(q, r, QStringLiteral("kredit"));
        // The direction comes from which side holds the amount. A row with both sides zero reads
        // back as a payment of 0.
        l.terima = k > 0;
        l.jumlah = l.terima ? k : d;
        e.lines << l;
    }
    return e;
}

// ---- Months ---------------------------------------------------------------

bool isClosed(TDM &dm, const QDate &d) {
    TQuery &q = dm.QK2;
    q.clear();
    q.add(QStringLiteral("select periode from keu_tutup_buku where periode=:pe"));
    q.param(QStringLiteral("pe")).setText(period(d));
    q.open();
    return !q.isEmpty();
}

// Runs outside any transaction. Only months that end before the first of the current month can
// close. Example: on 14 May 2026 the limit is 30 April, so April may close and May is refused. An
// impossible month gives an invalid date and is refused.
void closeMonth(TDM &dm, int year, int month) {
    const QDate first(year, month, 1);
    const QDate today = Clock::today();
    if (!first.isValid() || first > QDate(today.year(), today.month(), 1).addDays(-1))
        throw Refused(QStringLiteral("Maaf...Bulan %1 belum berakhir dan belum dapat ditutup").arg(monthText(first)));
    TQuery &q = dm.QK1;
    q.clear();
    // "insert ignore" adds nothing when the period is already stored. The zero row count that
    // results is what reports the month as already closed.
    q.add(QStringLiteral("insert ignore into keu_tutup_buku(periode,username,tgl_tutup)values(:pe,:un,:tt)"));
    q.param(QStringLiteral("pe")).setText(period(first));
    q.param(QStringLiteral("un")).setText(dm.userName);
    q.param(QStringLiteral("tt")).setDateTime(Clock::now());
    q.execute();
    if (q.rowsAffected() == 0)
        throw Refused(QStringLiteral("Maaf...Bulan %1 sudah ditutup sebelumnya").arg(monthText(first)));
}

void reopenMonth(TDM &dm, int year, int month) {
    const QDate first(year, month, 1);
    TQuery &q = dm.QK1;
    q.clear();
    // The current user's category must hold the menu "Semua Menu" in hak_akses.
    q.add(QStringLiteral("select h.menu from user u,hak_akses h"));
    q.add(QStringLiteral("where u.username=:un and h.id_kategori=u.id_kategori and h.menu=:me"));
    q.param(QStringLiteral("un")).setText(dm.userName);
    q.param(QStringLiteral("me")).setText(QStringLiteral("Semua Menu"));
    q.open();
    if (q.isEmpty())
        throw Refused(QStringLiteral("Maaf...Membuka kembali bulan yang sudah ditutup hanya untuk pengguna dengan hak "
                                     "akses \"Semua Menu\""));
    q.clear();
    q.add(QStringLiteral("delete from keu_tutup_buku where periode=:pe"));
    q.param(QStringLiteral("pe")).setText(period(first));
    q.execute();
    // Zero rows deleted means the month had no closing row.
    if (q.rowsAffected() == 0)
        throw Refused(QStringLiteral("Maaf...Bulan %1 belum ditutup").arg(monthText(first)));
}

// ---- Reports --------------------------------------------------------------

CashBook cashBook(TDM &dm, const QString &akun, const QDate &from, const QDate &to) {
    TQuery &q = dm.QK3;
    // The opening balance is all debet less kredit of the account before from. It is spliced into
    // both halves of the union.
    const QString opening = QStringLiteral(
        "(select coalesce(sum(j0.debet-j0.kredit),0) from keu_jurnal j0 where j0.kode_akun=:ak and j0.tgl<:t1)");
    q.clear();
    // Row baris 0 carries only the opening balance. Sorting by baris puts it first.
    q.add(QStringLiteral("select 0 as baris,null as tgl,'' as no_kas,0 as rid,'' as keterangan,0 as masuk,0 as keluar,"));
    q.add(QStringLiteral("cast(%1 as char) as saldo").arg(opening));
    q.add(QStringLiteral("union all"));
    q.add(QStringLiteral("select 1,j.tgl,j.no_kas,j.row_id,k.keterangan,cast(j.debet as char),cast(j.kredit as char),"));
    // The running sum is ordered the same way as the result, by date, voucher and row_id. So each
    // row's saldo is the balance after that row. Example: opening 500, then +200 and -50, gives
    // 700 and 650.
    q.add(QStringLiteral("cast(%1+sum(j.debet-j.kredit) over (order by j.tgl,j.no_kas,j.row_id rows unbounded preceding) as char)")
              .arg(opening));
    q.add(QStringLiteral("from keu_jurnal j join keu_kas k on k.no_kas=j.no_kas"));
    q.add(QStringLiteral("where j.kode_akun=:ak and j.tgl>=:t1 and j.tgl<=:t2"));
    q.add(QStringLiteral("order by baris,tgl,no_kas,rid"));
    q.param(QStringLiteral("ak")).setText(akun);
    q.param(QStringLiteral("t1")).setDate(from);
    q.param(QStringLiteral("t2")).setDate(to);
    q.open();
    CashBook b;
    for (int r = 0; r < q.recordCount(); ++r) {
        if (q.value(r, QStringLiteral("baris")).asInteger() == 0) {
            b.awal = sen(q, r, QStringLiteral("saldo"));
            continue;
        }
        CashBookRow row;
        row.tgl = q.value(r, QStringLiteral("tgl")).asDate();
        row.noKas = q.value(r, QStringLiteral("no_kas")).asString();
        row.keterangan = q.value(r, QStringLiteral("keterangan")).asString();
        row.masuk = sen(q, r, QStringLiteral("masuk"));
        row.keluar = sen(q, r, QStringLiteral("keluar"));
        row.saldo = sen(q, r, QStringLiteral("saldo"));
        b.masuk += row.masuk;
        b.keluar += row.keluar;
        b.rows << row;
    }
    // Computed from the totals. It equals the last row's saldo, or awal when the period has no
    // rows.
    b.akhir = b.awal + b.masuk - b.keluar;
    return b;
}

Income incomeStatement(TDM &dm, const QDate &from, const QDate &to) {
    TQuery &q = dm.QK3;
    q.clear();
    q.add(QStringLiteral("select a.jenis,a.induk,coalesce(g.nama_akun,'') as nama_induk,a.kode_akun,a.nama_akun,"));
    // Belanja counts debet less kredit and Pendapatan counts kredit less debet, so normal amounts
    // come out positive on both sides.
    q.add(QStringLiteral("cast(sum(if(a.jenis='Belanja',j.debet-j.kredit,j.kredit-j.debet)) as char) as jumlah"));
    q.add(QStringLiteral("from keu_jurnal j join keu_akun a on a.kode_akun=j.kode_akun"));
    q.add(QStringLiteral("left join keu_akun g on g.kode_akun=a.induk"));
    q.add(QStringLiteral("where j.tgl>=:t1 and j.tgl<=:t2 and a.jenis in ('Pendapatan','Belanja')"));
    q.add(QStringLiteral("group by a.jenis,a.induk,g.nama_akun,a.kode_akun,a.nama_akun"));
    // Descending jenis puts Pendapatan before Belanja. Only accounts with journal rows in the
    // period appear.
    q.add(QStringLiteral("order by a.jenis desc,a.induk,a.kode_akun"));
    q.param(QStringLiteral("t1")).setDate(from);
    q.param(QStringLiteral("t2")).setDate(to);
    q.open();
    Income out;
    for (int r = 0; r < q.recordCount(); ++r) {
        IncomeRow row;
        row.jenis = q.value(r, QStringLiteral("jenis")).asString();
        row.kelompok = q.value(r, QStringLiteral("induk")).asString();
        row.namaKelompok = q.value(r, QStringLiteral("nama_induk")).asString();
        row.kode = q.value(r, QStringLiteral("kode_akun")).asString();
        row.nama = q.value(r, QStringLiteral("nama_akun")).asString();
        row.jumlah = sen(q, r, QStringLiteral("jumlah"));
        (row.jenis == QLatin1String("Belanja") ? out.belanja : out.pendapatan) += row.jumlah;
        out.rows << row;
    }
    return out;
}

Balances balances(TDM &dm, const QDate &at) {
    TQuery &q = dm.QK3;
    q.clear();
    q.add(QStringLiteral("select a.kode_akun,a.nama_akun,a.jenis,"));
    q.add(QStringLiteral("cast(coalesce(sum(j.debet-j.kredit),0) as char) as saldo"));
    q.add(QStringLiteral("from keu_akun a"));
    // The left join keeps accounts without rows, giving them a balance of 0.
    q.add(QStringLiteral("left join keu_jurnal j on j.kode_akun=a.kode_akun and j.tgl<=:tg"));
    q.add(QStringLiteral("group by a.kode_akun,a.nama_akun,a.jenis"));
    q.add(QStringLiteral("order by a.kode_akun"));
    q.param(QStringLiteral("tg")).setDate(at);
    q.open();
    Balances out;
    for (int r = 0; r < q.recordCount(); ++r) {
        BalanceRow row;
        row.kode = q.value(r, QStringLiteral("kode_akun")).asString();
        row.nama = q.value(r, QStringLiteral("nama_akun")).asString();
        row.jenis = q.value(r, QStringLiteral("jenis")).asString();
        const Money::Sen s = sen(q, r, QStringLiteral("saldo"));
        // A positive balance is shown as debet, a negative one as kredit with its sign dropped. A
        // zero balance goes to the account kind's own side. Example: Pendapatan at -300 shows
        // kredit 300, and an empty Kas/Bank account shows debet 0.
        if (s > 0 || (s == 0 && debitNormal(row.jenis)))
            row.debet = s;
        else
            row.kredit = -s;
        out.debet += row.debet;
        out.kredit += row.kredit;
        out.rows << row;
    }
    return out;
}

Year yearSummary(TDM &dm, int year) {
    TQuery &q = dm.QK3;
    const QDate first(year, 1, 1), last(year, 12, 31);
    q.clear();
    // Row bulan 0 holds the cash and bank balance before 1 January. The other rows give one total
    // per month that has journal rows.
    q.add(QStringLiteral("select 0 as bulan,0 as pendapatan,0 as belanja,0 as masuk,0 as keluar,"));
    q.add(QStringLiteral("cast(coalesce(sum(j.debet-j.kredit),0) as char) as saldo"));
    q.add(QStringLiteral("from keu_jurnal j join keu_akun a on a.kode_akun=j.kode_akun"));
    q.add(QStringLiteral("where j.tgl<:t1 and a.jenis='Kas/Bank'"));
    q.add(QStringLiteral("union all"));
    q.add(QStringLiteral("select month(j.tgl),"));
    q.add(QStringLiteral("cast(sum(if(a.jenis='Pendapatan',j.kredit-j.debet,0)) as char),"));
    q.add(QStringLiteral("cast(sum(if(a.jenis='Belanja',j.debet-j.kredit,0)) as char),"));
    q.add(QStringLiteral("cast(sum(if(a.jenis='Kas/Bank',j.debet,0)) as char),"));
    q.add(QStringLiteral("cast(sum(if(a.jenis='Kas/Bank',j.kredit,0)) as char),0"));
    q.add(QStringLiteral("from keu_jurnal j join keu_akun a on a.kode_akun=j.kode_akun"));
    q.add(QStringLiteral("where j.tgl>=:t1 and j.tgl<=:t2"));
    q.add(QStringLiteral("group by month(j.tgl)"));
    q.param(QStringLiteral("t1")).setDate(first);
    q.param(QStringLiteral("t2")).setDate(last);
    q.open();
    Year y;
    // All twelve months are created up front, so months without rows stay at zero and index m-1 is
    // always valid.
    for (int m = 1; m <= 12; ++m) y.months << MonthRow{m};
    for (int r = 0; r < q.recordCount(); ++r) {
        const int m = int(q.value(r, QStringLiteral("bulan")).asInteger());
        if (m == 0) {
            y.awal = sen(q, r, QStringLiteral("saldo"));
            continue;
        }
        MonthRow &row = y.months[m - 1];
        row.pendapatan = sen(q, r, QStringLiteral("pendapatan"));
        row.belanja = sen(q, r, QStringLiteral("belanja"));
        row.masuk = sen(q, r, QStringLiteral("masuk"));
        row.keluar = sen(q, r, QStringLiteral("keluar"));
    }
    Money::Sen saldo = y.awal;
    for (MonthRow &row : y.months) {
        // The balance carries forward from awal month by month. Example: awal 1000, January in 300
        // and out 100 gives 1200. A quiet February keeps 1200.
        saldo += row.masuk - row.keluar;
        row.saldo = saldo;
        y.pendapatan += row.pendapatan;
        y.belanja += row.belanja;
        y.masuk += row.masuk;
        y.keluar += row.keluar;
    }
    return y;
}

}  // namespace Ledger
