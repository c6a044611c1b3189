/*
 * Builds a year of the office's own cash entries and writes the treasury. writeFinance first runs
 * the program's posting over every key of every posting source and counts the keu_kas rows that
 * result. It then turns the entries from cashEntries into keu_kas headers with balanced keu_jurnal
 * lines.
 */
#include "demo_finance.h"

#include "demo_writer.h"
#include "finance/posting.h"

#include <QRandomGenerator>

namespace Demo {

QVector<CashEntry> cashEntries(const QDate &today, qint64 firstSeq, quint64 seed) {
    QRandomGenerator r(seed ^ 0x4b415355u);
    QVector<CashEntry> out;
    // With today 15 June 2024 and sequence 10000, the first number is "KAS-15062024-10000"; every
    // entry of a run carries today's date in its number, not its own date.
    const QString prefix = QStringLiteral("KAS-") + today.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('-');
    qint64 seq = firstSeq;
    auto add = [&](const QDate &d, const QString &text, const QString &kas, bool masuk,
                   QVector<QPair<QString, qint64>> lines) {
        // Entries dated after today are dropped before a sequence is taken, so the numbers have no
        // gaps.
        if (d > today) return;
        CashEntry e;
        e.number = prefix + QString::number(seq++).rightJustified(5, QLatin1Char('0'));
        e.tgl = d;
        e.keterangan = text;
        e.akunKas = kas;
        e.masuk = masuk;
        for (const auto &l : lines) e.rupiah += l.second;
        e.lines = std::move(lines);
        out << e;
    };
    // Rounded to the thousand, as cash is counted.
    auto around = [&](qint64 base, int spreadPercent) {
        const qint64 spread = base * spreadPercent / 100;
        // Example: base 14500000 at 3 percent gives a spread of 435000 and a draw of 0 to 870000,
        // so a value from 14065000 to 14935000, floored to the thousand.
        return (base - spread + qint64(r.bounded(quint32(2 * spread + 1)))) / 1000 * 1000;
    };
    // Twelve months in all: with today 15 June 2024 this is 1 July 2023, and the loop ends with
    // the June 2024 month, whose entries after the 15th are dropped.
    const QDate start = QDate(today.year(), today.month(), 1).addMonths(-11);
    add(start, QStringLiteral("Saldo awal dana tahun berjalan"), QStringLiteral("1-1200"), true,
        {{QStringLiteral("3-1100"), 85000000}});
    add(start, QStringLiteral("Saldo awal kas kantor"), QStringLiteral("1-1100"), true,
        {{QStringLiteral("3-1100"), 5000000}});
    for (QDate month = start; month <= today; month = month.addMonths(1)) {
        const QString m = month.toString(QStringLiteral("MM/yyyy"));
        add(month.addDays(1), QStringLiteral("Honor pelayan dan pegawai ") + m, QStringLiteral("1-1200"), false,
            {{QStringLiteral("5-1100"), around(14500000, 3)}});
        add(month.addDays(9), QStringLiteral("Listrik, air dan telepon ") + m, QStringLiteral("1-1100"), false,
            {{QStringLiteral("5-1200"), around(2350000, 15)}});
        add(month.addDays(12), QStringLiteral("Alat tulis dan fotokopi warta jemaat ") + m, QStringLiteral("1-1100"),
            false, {{QStringLiteral("5-1300"), around(650000, 30)}});
        add(month.addDays(15), QStringLiteral("Bantuan diakonia ") + m, QStringLiteral("1-1100"), false,
            {{QStringLiteral("5-2100"), around(3000000, 40)}});
        add(month.addDays(18), QStringLiteral("Konsumsi rapat majelis ") + m, QStringLiteral("1-1100"), false,
            {{QStringLiteral("5-1500"), around(900000, 30)}, {QStringLiteral("5-2200"), around(500000, 50)}});
        // Months 3, 6, 9 and 12 only; the next entry comes in every even month.
        if (month.month() % 3 == 0)
            add(month.addDays(20), QStringLiteral("Pemeliharaan gedung gereja ") + m, QStringLiteral("1-1200"), false,
                {{QStringLiteral("5-1400"), around(7500000, 40)}});
        if (month.month() % 2 == 0)
            add(month.addDays(22), QStringLiteral("Pemeliharaan taman makam ") + m, QStringLiteral("1-1100"), false,
                {{QStringLiteral("5-2300"), around(1800000, 25)}});
        add(month.addDays(24), QStringLiteral("Sewa gedung serbaguna ") + m, QStringLiteral("1-1100"), true,
            {{QStringLiteral("4-2200"), around(750000, 60)}});
        // The month's offerings, less what the office keeps, go to the bank.
        add(month.addDays(26), QStringLiteral("Setoran kas ke bank ") + m, QStringLiteral("1-1100"), false,
            {{QStringLiteral("1-1200"), around(25000000, 20)}});
    }
    return out;
}


FinanceCounts writeFinance(Writer &w) {
    {
        TQuery codes(w.conn, "QCodes"), post(w.conn, "QPost");
        for (const FinancePosting::Source &s : FinancePosting::sources()) {
            codes.clear();
            codes.add("select " + s.key + " from " + s.table);
            codes.open();
            for (int r = 0; r < codes.recordCount(); ++r)
                FinancePosting::post(post, w.user, s.table, codes.value(r, 0).asString());
        }
    }
    FinanceCounts n;
    // Counts every keu_kas row present after posting, including rows stored before this run.
    n.postings = w.text("select count(*) from keu_kas").toLongLong();
    BatchInsert kh(w.conn, "keu_kas", {"no_kas", "tgl", "keterangan", "akun_kas", "jenis", "jumlah", "username"}, 500);
    BatchInsert kj(w.conn, "keu_jurnal", {"no_kas", "tgl", "urut", "kode_akun", "uraian", "debet", "kredit"}, 1000);
    // Each entry becomes one keu_kas row and journal lines numbered from 0, with the cash account
    // at 0 and its counter accounts after it.
    for (const CashEntry &e : cashEntries(w.day, w.after("keu_kas", "no_kas", 10000), w.seed)) {
        kh.add({e.number, e.tgl, e.keterangan, e.akunKas, e.masuk ? "Masuk" : "Keluar", e.rupiah, w.user});
        // The cash line takes the whole amount as debit for a receipt and as credit for a payment,
        // and each counter line takes the opposite side, so debits equal credits. Example: the
        // catering entry of 900000 and 500000 credits cash 1400000 and debits the two accounts.
        kj.add({e.number, e.tgl, 0, e.akunKas, e.keterangan, e.masuk ? e.rupiah : 0, e.masuk ? 0 : e.rupiah});
        for (int i = 0; i < e.lines.size(); ++i)
            kj.add({e.number, e.tgl, i + 1, e.lines[i].first, e.keterangan, e.masuk ? 0 : e.lines[i].second,
                    e.masuk ? e.lines[i].second : 0});
    }
    kh.flush();
    kj.flush();
    // Only the office's own entries are counted here; the posted ones are in n.postings.
    n.entries = kh.written();
    return n;
}

}  // namespace Demo
