/*
 * Saves transfer letters, dues receipts and loan forms through one routine, save, driven by a
 * Shape. A Shape names a record's table, number column, header columns and line table. Each public
 * save builds its header map and hands save a function giving a new record's number, plus, for
 * letters and receipts, an extra step inside the same transaction. save looks the number up on the
 * shared query dm.Q11, then either inserts a header under a newly allocated number or rewrites a
 * stored one under a version check, and finally replaces all lines in batches. The next-number
 * functions format the highest stored number plus one, and duesPeriods and duesPeriod supply the
 * period texts the screens offer.
 */
#include "transfers/store.h"

#include "core/changedelsewhere.h"
#include "core/clock.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/numbering.h"
#include "core/query.h"
#include "core/transaction.h"
#include "finance/posting.h"

namespace TransferStore {

const char *const kOwnSequencePeriod = "2023-2023";

namespace {

// A record with lines: its table and number column, the header columns a new
// record inserts and a change rewrites, and its line table.
struct Shape {
    // `key` also names the line table's link column, because insertLines writes lines under it and
    // save deletes them by it.
    QString table, key;
    QStringList insertColumns, updateColumns;
    QString detail;
    QStringList detailColumns;
    bool versioned = false;  // a change moves versi_baris on
};

const Shape &letterShape() {
    static const Shape s{"attestasi",
                         "no_att",
                         {"sts_att", "tgl", "no_srt_masuk", "nij_nik", "nama", "alamat_lama", "sekpel",
                          "pindah_ke_dari_jemaat", "alamat_baru"},
                         // The head's sector stays as first saved.
                         {"sts_att", "tgl", "no_srt_masuk", "nij_nik", "nama", "alamat_lama", "pindah_ke_dari_jemaat",
                          "alamat_baru"},
                         "attestasi_detail",
                         {"nij", "nama", "hubungan_keluarga", "tmpt_lahir", "tgl_lahir", "sekpel", "keterangan"},
                         true};
    return s;
}

const Shape &receiptShape() {
    // A receipt's note is written only when a stored receipt is saved again, never on the first
    // insert.
    static const Shape s{"mpag",         "no_kwitansi", {"periode", "tgl_bayar", "total_nominal"},
                         {"periode", "tgl_bayar", "total_nominal", "keterangan"},
                         "mpag_detail",  {"nij", "nominal"}, true};
    return s;
}

const Shape &loanShape() {
    // Loan forms insert and rewrite the same head columns.
    static const QStringList head = {"tgl", "sts_peminjam", "nij", "nama", "keperluan", "sekpel", "sts_lengkap"};
    static const Shape s{"pinjam_barang", "no_blanko", head, head, "pinjam_barang_detail",
                         {"nama_barang", "qty", "sts_pinjam", "kondisi_pinjam", "kondisi_kembali"}, true};
    return s;
}

void insertLines(TQuery &q, const Shape &s, const QString &number, const Lines &lines) {
    // One statement per batch of lines; the placeholders are numbered by the program.
    constexpr int kBatch = 200;
    for (int from = 0; from < lines.size(); from += kBatch) {
        const int to = std::min(int(lines.size()), from + kBatch);
        QStringList rows;
        for (int i = from; i < to; ++i) {
            QStringList params{QStringLiteral(":k")};
            for (int c = 0; c < s.detailColumns.size(); ++c) params << QStringLiteral(":c%1_%2").arg(c).arg(i);
            rows << QLatin1Char('(') + params.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        q.clear();
        q.add(QStringLiteral("insert into %1(%2,%3)values").arg(s.detail, s.key, s.detailColumns.join(QLatin1Char(','))) +
              rows.join(QLatin1Char(',')));
        q.param(QStringLiteral("k")).setText(number);
        for (int i = from; i < to; ++i)
            for (int c = 0; c < s.detailColumns.size(); ++c)
                q.param(QStringLiteral("c%1_%2").arg(c).arg(i)).setValue(lines[i].value(s.detailColumns[c]));
        q.execute();
    }
}

// Saves a record and its lines in one transaction, retried whole when another
// workstation took the same number meanwhile. `next` gives a new record's
// number; `more` runs after the header is written (inside the transaction).
// A versioned record is changed only while its version is `version` (when not
// -1); otherwise nothing is written.
Outcome save(TDM &dm, const Shape &s, QString &number, const QVariantMap &head, const Lines &lines,
             const std::function<QString()> &next, const std::function<void(TQuery &)> &more = {},
             qint64 version = -1) {
    // dm.Q11 is shared with storedVersion and duesPeriods, so a save replaces whatever was open on
    // it.
    TQuery &q = dm.Q11;
    // Each retry restores number from this copy, because an insert overwrites number and a retried
    // attempt must look up the caller's number again.
    const QString shown = number;
    Outcome outcome = Outcome::Updated;
    Transaction::retry(dm.ZConnection1, [&](Transaction &) {
        number = shown;
        q.clear();
        q.add(QStringLiteral("select %1 from %2").arg(s.key, s.table));
        q.add(QStringLiteral("where %1=:k").arg(s.key));
        q.param(QStringLiteral("k")).setText(number);
        q.open();
        // A number not stored, such as "[Auto]", takes the insert branch.
        if (q.isEmpty()) {
            QStringList params;
            for (const QString &c : s.insertColumns) params << QLatin1Char(':') + c;
            // Numbering::allocate gets candidates from `next` and runs the insert with each one.
            // The accepted candidate becomes number, which `more` and the lines then use.
            number = Numbering::allocate(dm, next, [&](const QString &candidate) {
                q.clear();
                q.add(QStringLiteral("insert into %1(%2,%3,username)values(:k,%4,:username)")
                          .arg(s.table, s.key, s.insertColumns.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
                q.param(QStringLiteral("k")).setText(candidate);
                for (const QString &c : s.insertColumns) q.param(c).setValue(head.value(c));
                q.param(QStringLiteral("username")).setText(dm.userName);
                q.execute();
            });
            outcome = Outcome::Inserted;
        } else {
            QStringList sets;
            for (const QString &c : s.updateColumns) sets << c + QStringLiteral("=:") + c;
            q.clear();
            if (s.versioned) sets << QStringLiteral("versi_baris=versi_baris+1");
            q.add(QStringLiteral("update %1 set %2,username=:username").arg(s.table, sets.join(QLatin1Char(','))));
            q.add(QStringLiteral("where %1=:k").arg(s.key));
            // With version -1 the row is matched by number alone, and a versioned record still
            // moves versi_baris on.
            if (s.versioned && version >= 0) {
                q.add(QStringLiteral("and versi_baris=:vb"));
                q.param(QStringLiteral("vb")).setInteger(version);
            }
            q.param(QStringLiteral("k")).setText(number);
            for (const QString &c : s.updateColumns) q.param(c).setValue(head.value(c));
            q.param(QStringLiteral("username")).setText(dm.userName);
            q.execute();
            // The version always moves, so a matched row is a changed row.
            if (s.versioned && q.rowsAffected() == 0) {
                outcome = Outcome::ChangedElsewhere;
                // Returning here leaves before the lines are deleted or `more` runs, so the stored
                // lines stay as they were.
                return;
            }
            // Every stored line is deleted and the given ones inserted, so a line missing from
            // `lines` is removed.
            q.clear();
            q.add(QStringLiteral("delete from %1").arg(s.detail));
            q.add(QStringLiteral("where %1=:k").arg(s.key));
            q.param(QStringLiteral("k")).setText(number);
            q.execute();
            outcome = Outcome::Updated;
        }
        // Runs after the header and before the lines, with number already final, so an inserted
        // record is seen under its new number.
        if (more) more(q);
        insertLines(q, s, number, lines);
    });
    return outcome;
}

qint64 storedVersion(TDM &dm, const Shape &s, const QString &number) {
    return ChangedElsewhere::version(dm.Q11, s.table, s.key, number);
}

QString standard(TDM &dm, const QString &table, const QString &column, const QString &pattern, qint64 first) {
    const Numbering::Code code{table, column, pattern, first};
    // Example: a highest stored figure of 100041 is formatted as 100042 under the pattern.
    return Numbering::format(code, Numbering::highest(dm, code) + 1);
}

}  // namespace

Lines linesOf(const TQuery &q, const QStringList &columns) {
    Lines out;
    for (int r = 0; r < q.recordCount(); ++r) {
        QVariantMap line;
        for (const QString &c : columns) line.insert(c, q.value(r, c).value());
        out << line;
    }
    return out;
}

QString nextLetter(TDM &dm, const QDate &day) {
    return standard(dm, "attestasi", "no_att", QStringLiteral("######/") + Fmt::codeDate(day) + QStringLiteral("/ATT"),
                    100000);
}

Outcome saveLetter(TDM &dm, Letter &letter) {
    // Only the exact text "KELUAR" counts as outgoing; any other status leaves the members'
    // statuses untouched.
    const bool outgoing = letter.head.value(QStringLiteral("sts_att")).toString() == QLatin1String("KELUAR");
    return save(dm, letterShape(), letter.number, letter.head, letter.followers,
                [&] { return nextLetter(dm, Clock::today()); },
                [&](TQuery &q) {
                    if (!outgoing) return;
                    // The head and every follower leave the living register.
                    QStringList people{letter.head.value(QStringLiteral("nij_nik")).toString()};
                    for (const QVariantMap &f : letter.followers) people << f.value(QStringLiteral("nij")).toString();
                    for (const QString &nij : people) {
                        q.clear();
                        q.add(QStringLiteral("update detail_kk set sts_hidup=:sh"));
                        q.add(QStringLiteral("where nij=:ni"));
                        q.param(QStringLiteral("sh")).setText(QStringLiteral("Attestasi"));
                        q.param(QStringLiteral("ni")).setText(nij);
                        q.execute();
                    }
                },
                letter.version);
}

qint64 letterVersion(TDM &dm, const QString &number) {
    return storedVersion(dm, letterShape(), number);
}

double Receipt::total() const {
    double sum = 0;
    // A nominal that does not convert to a number adds 0.
    for (const QVariantMap &p : payers) sum += p.value(QStringLiteral("nominal")).toDouble();
    return sum;
}

QString nextReceipt(TDM &dm, const QString &periode, const QDate &day) {
    const QString pattern = QStringLiteral("#######/MPUK-LMR/") + periode + QLatin1Char('/') + Fmt::codeDate(day);
    // Only kOwnSequencePeriod scopes the highest lookup to its own periode rows, starting from
    // 2000000. Every other period shares one count across all receipts, starting from 1000000, so
    // receipts of different ordinary periods take consecutive running numbers.
    const Numbering::Code code = periode == QLatin1String(kOwnSequencePeriod)
                                     ? Numbering::Code{"mpag", "no_kwitansi", pattern, 2000000, "periode", periode}
                                     : Numbering::Code{"mpag", "no_kwitansi", pattern, 1000000, {}, {}};
    return Numbering::format(code, Numbering::highest(dm, code) + 1);
}

QString duesPeriod(const QDate &today) {
    // Both halves are the same year.
    const QString year = QString::number(today.year());
    return year + QLatin1Char('-') + year;
}

QStringList duesPeriods(TDM &dm, const QDate &today) {
    TQuery &q = dm.Q11;
    q.clear();
    q.add(QStringLiteral("select distinct periode from mpag"));
    // Null and empty periods are left out.
    q.add(QStringLiteral("where periode is not null and periode<>''"));
    q.open();
    QStringList stored;
    for (int r = 0; r < q.recordCount(); ++r) stored << q.value(r, QStringLiteral("periode")).asString();
    q.close();
    // The first year offered: that of the first period the dues screen ever
    // offered ("2021-2022"), or a stored period's when receipts begin earlier.
    constexpr int kFirstYear = 2021;
    int first = kFirstYear;
    for (const QString &p : std::as_const(stored)) {
        bool ok = false;
        const int year = p.left(4).toInt(&ok);
        // Only a stored period opening with a numeric year from 1900 on can lower the start. For
        // example, one beginning two years before kFirstYear adds those two years' "YYYY-YYYY"
        // periods too.
        if (ok && year >= 1900 && year < first) first = year;
    }
    QStringList out = stored;
    for (int year = first; year <= today.year() + 1; ++year)
        out << (year == kFirstYear ? QStringLiteral("2021-2022") : duesPeriod(QDate(year, 1, 1)));
    // Stored and generated periods are merged, duplicates dropped and the result sorted as text,
    // so same-width "YYYY-YYYY" texts fall in year order.
    out.removeDuplicates();
    std::sort(out.begin(), out.end());
    return out;
}

Outcome saveReceipt(TDM &dm, Receipt &receipt) {
    // total_nominal is summed from the payer lines, so the header total matches the lines saved
    // with it.
    QVariantMap head{{"periode", receipt.periode},
                     {"tgl_bayar", receipt.tglBayar},
                     {"total_nominal", receipt.total()},
                     {"keterangan", receipt.keterangan}};
    return save(dm, receiptShape(), receipt.number, head, receipt.payers,
                [&] { return nextReceipt(dm, receipt.periode, Clock::today()); },
                [&](TQuery &q) { FinancePosting::post(q, dm.userName, "mpag", receipt.number); }, receipt.version);
}

qint64 receiptVersion(TDM &dm, const QString &number) {
    return storedVersion(dm, receiptShape(), number);
}

QString nextLoan(TDM &dm, const QDate &day) {
    return standard(dm, "pinjam_barang", "no_blanko", QStringLiteral("#####/") + Fmt::codeDate(day) + QStringLiteral("/PBA"),
                    10000);
}

Outcome saveLoan(TDM &dm, Loan &loan) {
    // Loan forms have no extra step inside the transaction.
    return save(dm, loanShape(), loan.number, loan.head, loan.items, [&] { return nextLoan(dm, Clock::today()); }, {},
                loan.version);
}

qint64 loanVersion(TDM &dm, const QString &number) {
    return storedVersion(dm, loanShape(), number);
}

}  // namespace TransferStore
