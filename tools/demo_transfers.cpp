/*
 * Generates a congregation's movements, yearly dues and equipment loans, and writes them as header
 * and detail records. transfers walks the households in order and uses each index to choose which
 * households leave, which record an arrival and which borrow. It changes the status of leaving
 * members in place. writeTransfers hands each kind of record to writeRecords, which maps the
 * records' named values onto table columns.
 */
#include "demo_transfers.h"

#include "demo_writer.h"

#include <QRandomGenerator>

#include "core/formats.h"

namespace Demo {

namespace {

const QStringList kChurches = {"GPIB IMMANUEL", "GKI KASIH", "HKBP SUKAMAJU", "GMIM BETHEL"};
const QStringList kItems = {"KURSI LIPAT", "TENDA", "SOUND SYSTEM", "MEJA PANJANG", "PROYEKTOR", "GENSET"};
const QStringList kPurposes = {"PESTA PERNIKAHAN", "IBADAH SYUKUR", "ACARA DUKA", "ARISAN KELUARGA"};

QString number(qint64 seq, int width, const QString &rest) {
    // The sequence is padded by Fmt::pad to the given width and followed by the suffix, for
    // example a date code and "/ATT".
    return Fmt::pad(seq, width) + rest;
}

}  // namespace

QString duesPeriod(const QDate &today) {
    // The same year appears on both sides: a day in 2024 gives "2024-2024".
    return QString::number(today.year()) + QLatin1Char('-') + QString::number(today.year());
}

TransferData transfers(QVector<Household> &households, qint64 firstLetter, qint64 firstReceipt, qint64 firstLoan,
                       quint64 seed, const QDate &today) {
    // One generator makes all draws, taken in household order; an extra draw or a skipped branch
    // shifts every later value.
    QRandomGenerator r(seed ^ 0x6u);
    TransferData out;
    const QString period = duesPeriod(today);
    for (int i = 0; i < households.size(); ++i) {
        Household &h = households[i];
        if (h.members.isEmpty()) continue;
        const Member &head = h.members.first();
        // Households 5, 102, 199 and so on leave. The households vector is changed here, so those
        // statuses reach the database only if the households are written after this call.
        if (i % 97 == 5) {
            // The household moves to another congregation.
            const QDate day = today.addDays(-r.bounded(1, 700));
            Record l;
            const QString no = number(firstLetter++, 6, "/" + Fmt::codeDate(day) + "/ATT");
            l.head = {{"no_att", no}, {"sts_att", "KELUAR"}, {"tgl", day}, {"no_srt_masuk", ""}, {"nij_nik", head.nij},
                      {"nama", head.namaGabung}, {"alamat_lama", head.alamat}, {"sekpel", h.sekpel},
                      {"pindah_ke_dari_jemaat", kChurches[r.bounded(int(kChurches.size()))]},
                      {"alamat_baru", "JL. PINDAHAN NO. " + QString::number(r.bounded(1, 200))}};
            // Index 0 is the head, who is named in the header; the others become lines, "Anak"
            // when male and "Istri" otherwise.
            for (int m = 1; m < h.members.size(); ++m) {
                const Member &f = h.members[m];
                l.lines << QVariantMap{{"no_att", no}, {"nij", f.nij}, {"nama", f.namaGabung},
                                       {"hubungan_keluarga", f.sex == QLatin1String("Pria") ? "Anak" : "Istri"},
                                       {"tmpt_lahir", f.tmptLahir}, {"tgl_lahir", f.tglLahir}, {"sekpel", h.sekpel},
                                       {"keterangan", ""}};
            }
            for (Member &m : h.members)
                if (m.stsHidup == QLatin1String("Hidup")) m.stsHidup = QStringLiteral("Attestasi");
            out.letters << l;
            // A leaving household gets no dues receipt and no loan.
            continue;
        }
        // Households 40, 137 and so on also record one arriving family and one child, with fixed
        // names, a fixed birth date and section 0. These households still get their own receipt
        // below.
        if (i % 97 == 40) {
            // An arrival from another congregation, recorded before it is registered.
            const QDate day = today.addDays(-r.bounded(1, 700));
            Record l;
            const QString no = number(firstLetter++, 6, "/" + Fmt::codeDate(day) + "/ATT");
            l.head = {{"no_att", no}, {"sts_att", "MASUK"}, {"tgl", day},
                      {"no_srt_masuk", "SRT/" + QString::number(r.bounded(100, 999))}, {"nij_nik", "Jemaat Masuk"},
                      {"nama", "KELUARGA PENDATANG " + QString::number(i)}, {"alamat_lama", "JL. ASAL"}, {"sekpel", 0},
                      {"pindah_ke_dari_jemaat", kChurches[r.bounded(int(kChurches.size()))]}, {"alamat_baru", h.alamat}};
            l.lines << QVariantMap{{"no_att", no}, {"nij", "Jemaat Masuk"}, {"nama", "ANAK PENDATANG " + QString::number(i)},
                                   {"hubungan_keluarga", "Anak"}, {"tmpt_lahir", "MEDAN"}, {"tgl_lahir", QDate(2010, 5, 1)},
                                   {"sekpel", 0}, {"keterangan", ""}};
            out.letters << l;
        }
        // The year's dues of the living members, on one receipt.
        Record receipt;
        // Paid 0 to 364 days before today.
        const QDate paid = today.addDays(-r.bounded(0, 365));
        const QString no = number(firstReceipt, 7, "/MPUK-LMR/" + period + "/" + Fmt::codeDate(paid));
        double total = 0;
        for (const Member &m : h.members) {
            if (m.stsHidup != QLatin1String("Hidup")) continue;
            // Each living member pays 50000, so four living members give a total of 200000.
            receipt.lines << QVariantMap{{"no_kwitansi", no}, {"nij", m.nij}, {"nominal", 50000.0}};
            total += 50000;
        }
        // A receipt number is used only when a receipt is made, so households without living
        // members leave no gap. firstReceipt is a by-value parameter, so the caller's counter is
        // unchanged.
        if (!receipt.lines.isEmpty()) {
            ++firstReceipt;
            receipt.head = {{"no_kwitansi", no}, {"periode", period}, {"tgl_bayar", paid}, {"total_nominal", total},
                            {"keterangan", ""}};
            out.receipts << receipt;
        }
        // Households 3, 26, 49 and so on borrow when their head is living.
        if (i % 23 == 3 && head.stsHidup == QLatin1String("Hidup")) {
            const QDate day = today.addDays(-r.bounded(0, 200));
            const QString form = number(firstLoan++, 5, "/" + Fmt::codeDate(day) + "/PBA");
            // Loans older than 30 days are complete: a second line returns the same item and
            // quantity in good condition.
            const bool back = day < today.addDays(-30);
            Record loan;
            loan.head = {{"no_blanko", form}, {"tgl", day}, {"sts_peminjam", "Jemaat"}, {"nij", head.nij},
                         {"nama", head.namaGabung}, {"keperluan", kPurposes[r.bounded(int(kPurposes.size()))]},
                         {"sekpel", h.sekpel}, {"sts_lengkap", back ? "Ya" : "Tidak"}};
            const QString item = kItems[r.bounded(int(kItems.size()))];
            const int qty = r.bounded(1, 30);
            loan.lines << QVariantMap{{"no_blanko", form}, {"nama_barang", item}, {"qty", qty}, {"sts_pinjam", "PINJAM"},
                                      {"kondisi_pinjam", "BAIK"}, {"kondisi_kembali", ""}};
            if (back)
                loan.lines << QVariantMap{{"no_blanko", form}, {"nama_barang", item}, {"qty", qty}, {"sts_pinjam", "KEMBALI"},
                                          {"kondisi_pinjam", ""}, {"kondisi_kembali", "BAIK"}};
            out.loans << loan;
        }
    }
    return out;
}


namespace {
// Each record and its lines, columns in the order the screens insert them.
qint64 writeRecords(Writer &w, const QVector<Record> &records, const QString &table, const QStringList &head,
                    const QStringList &lines) {
    // The header table gets the writer's user as its last column; the detail table, named with
    // "_detail", has none.
    BatchInsert h(w.conn, table, head + QStringList{"username"}, 500);
    BatchInsert d(w.conn, table + "_detail", lines, 1000);
    for (const Record &r : records) {
        QVariantList row;
        // Values are looked up by column name, so a name missing from a record's map yields an
        // empty QVariant. Headers and lines are flushed only at the end.
        for (const QString &c : head) row << r.head.value(c);
        h.add(row << w.user);
        for (const QVariantMap &l : r.lines) {
            QVariantList line;
            for (const QString &c : lines) line << l.value(c);
            d.add(line);
        }
    }
    h.flush();
    d.flush();
    // Only header records are counted, not their lines.
    return h.written();
}
}  // namespace

TransferCounts writeTransfers(Writer &w, const TransferData &moves) {
    TransferCounts n;
    n.letters = writeRecords(w, moves.letters, "attestasi",
                             {"no_att", "sts_att", "tgl", "no_srt_masuk", "nij_nik", "nama", "alamat_lama", "sekpel",
                              "pindah_ke_dari_jemaat", "alamat_baru"},
                             {"no_att", "nij", "nama", "hubungan_keluarga", "tmpt_lahir", "tgl_lahir", "sekpel",
                              "keterangan"});
    n.receipts = writeRecords(w, moves.receipts, "mpag",
                              {"no_kwitansi", "periode", "tgl_bayar", "total_nominal", "keterangan"},
                              {"no_kwitansi", "nij", "nominal"});
    n.loans = writeRecords(w, moves.loans, "pinjam_barang",
                           {"no_blanko", "tgl", "sts_peminjam", "nij", "nama", "keperluan", "sekpel", "sts_lengkap"},
                           {"no_blanko", "nama_barang", "qty", "sts_pinjam", "kondisi_pinjam", "kondisi_kembali"});
    return n;
}

}  // namespace Demo
