// Letters, receipts and loan forms as stored: their number formats and first
// numbers, distinct numbers under concurrent saves, and each save as one
// transaction that a failing statement undoes whole.
#include <QSet>
#include <QTest>

#include "core/dberror.h"
#include "transfers.h"

namespace {

TransferStore::Letter letter(const QString &status, const QStringList &followers) {
    TransferStore::Letter l;
    l.number = "[Auto]";
    l.head = {{"sts_att", status}, {"tgl", QDate(2026, 12, 1)}, {"no_srt_masuk", ""},
              {"nij_nik", status == "KELUAR" ? "NJ-10000.10000" : "Jemaat Masuk"},
              {"nama", "AYAH"}, {"alamat_lama", "JL. LAMA"}, {"sekpel", 2},
              {"pindah_ke_dari_jemaat", "GPIB LAIN"}, {"alamat_baru", "JL. BARU"}};
    for (const QString &nij : followers)
        l.followers << QVariantMap{{"nij", nij}, {"nama", "IKUT " + nij.right(1)}, {"hubungan_keluarga", "Anak"},
                                   {"tmpt_lahir", "KOTA"}, {"tgl_lahir", QDate(2000, 1, 1)}, {"sekpel", 2},
                                   {"keterangan", ""}};
    return l;
}

TransferStore::Receipt receipt(const QString &period, const QStringList &nijs = {"NJ-10000.10000"}) {
    TransferStore::Receipt r;
    r.number = "[AUTO]";
    r.periode = period;
    r.tglBayar = Clock::today();
    for (const QString &n : nijs) r.payers << QVariantMap{{"nij", n}, {"nominal", 50000.0}};
    return r;
}

TransferStore::Loan loan(const QStringList &items = {"KURSI"}) {
    TransferStore::Loan l;
    l.number = "[Auto]";
    l.head = {{"tgl", Clock::today()}, {"sts_peminjam", "Pendeta"}, {"nij", "P-01"}, {"nama", "PDT. ANA"},
              {"keperluan", "IBADAH"}, {"sekpel", 0}, {"sts_lengkap", "Tidak"}};
    for (const QString &i : items)
        l.items << QVariantMap{{"nama_barang", i}, {"qty", 10}, {"sts_pinjam", "PINJAM"}, {"kondisi_pinjam", "BAIK"},
                               {"kondisi_kembali", ""}};
    return l;
}

void failOn(const QString &table) {
    Fixture::exec("create trigger test_fail before insert on " + table +
                  " for each row signal sqlstate '45000' set message_text='lines refused'");
}

}  // namespace

class TransferStoreTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        Fixture::fresh();
        Fixture::exec("drop trigger if exists test_fail");
        addFamily("NK-10000", {"AYAH", "IKUT SATU", "IKUT DUA"});
    }

    // The first number of each kind, the date of the day of saving (not the
    // letter's own date), and the next number after the highest stored.
    void numberFormats() {
        TDM &dm = Fixture::dm();
        fixDay(QDate(2024, 3, 5));
        TransferStore::Letter l = letter("MASUK", {"Jemaat Masuk"});
        TransferStore::saveLetter(dm, l);
        QCOMPARE(l.number, QString("100000/05032024/ATT"));
        TransferStore::Loan b = loan();
        TransferStore::saveLoan(dm, b);
        QCOMPARE(b.number, QString("10000/05032024/PBA"));
        TransferStore::Receipt r = receipt("2024-2024");
        TransferStore::saveReceipt(dm, r);
        QCOMPARE(r.number, QString("1000000/MPUK-LMR/2024-2024/05032024"));

        // "2023-2023" counts on its own from 2000000, even with other receipts stored.
        TransferStore::Receipt own = receipt("2023-2023");
        TransferStore::saveReceipt(dm, own);
        QCOMPARE(own.number, QString("2000000/MPUK-LMR/2023-2023/05032024"));
        // Every other period continues from the highest receipt of all.
        QCOMPARE(TransferStore::nextReceipt(dm, "2025-2025", QDate(2024, 3, 6)),
                 QString("2000001/MPUK-LMR/2025-2025/06032024"));
        TransferStore::Receipt other = receipt("2025-2025");
        TransferStore::saveReceipt(dm, other);
        // ... and the own sequence continues from its own last number: the
        // receipt numbers differ in their period text.
        TransferStore::Receipt ownAgain = receipt("2023-2023");
        TransferStore::saveReceipt(dm, ownAgain);
        QCOMPARE(ownAgain.number, QString("2000001/MPUK-LMR/2023-2023/05032024"));
        QCOMPARE(other.number, QString("2000001/MPUK-LMR/2025-2025/05032024"));

        // The newest is the highest running number, wherever its row lies.
        Fixture::exec("insert into pinjam_barang(no_blanko)values('10041/01012024/PBA')");
        Fixture::exec("insert into pinjam_barang(no_blanko)values('10007/02022024/PBA')");
        QCOMPARE(TransferStore::nextLoan(dm, QDate(2024, 3, 5)), QString("10042/05032024/PBA"));
        Fixture::exec("insert into attestasi(no_att)values('100450/01012020/ATT')");
        QCOMPARE(TransferStore::nextLetter(dm, QDate(2024, 3, 5)), QString("100451/05032024/ATT"));
        QCOMPARE(Fixture::scalar("select username from mpag limit 1").toString(), QString("tester"));
    }

    // Workstations saving at the same moment never share a number; receipts
    // of the period with its own sequence and of the others alike.
    void concurrentSavesGetDistinctNumbers() {
        const QStringList errors = Fixture::concurrently(4, [](TDM &dm, int worker) {
            for (int i = 0; i < 5; ++i) {
                TransferStore::Letter l = letter("MASUK", {"Jemaat Masuk"});
                TransferStore::saveLetter(dm, l);
                TransferStore::Receipt r = receipt(worker % 2 ? "2023-2023" : QString("202%1-202%1").arg(4 + i % 2));
                TransferStore::saveReceipt(dm, r);
                TransferStore::Loan b = loan();
                TransferStore::saveLoan(dm, b);
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
        const QList<QPair<QString, QString>> kinds = {
            {"attestasi", "no_att"}, {"mpag", "no_kwitansi"}, {"pinjam_barang", "no_blanko"}};
        for (const auto &[table, key] : kinds) {
            const QStringList numbers = column("select " + key + " from " + table);
            QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 20);
            // Each record holds its own line and no other's.
            QCOMPARE(Fixture::scalar("select count(distinct " + key + ") from " + table + "_detail").toInt(), 20);
        }
        // Each sequence without a gap or a repeat: 2000000-2000009 in its own
        // period; the others continue from the highest of all.
        QCOMPARE(Fixture::scalar("select count(distinct urut_no_kwitansi) from mpag where periode='2023-2023'").toInt(), 10);
        QCOMPARE(Fixture::scalar("select max(urut_no_kwitansi) from mpag where periode='2023-2023'").toLongLong(), 2000009LL);
        QCOMPARE(Fixture::scalar("select count(distinct urut_no_kwitansi) from mpag where periode<>'2023-2023'").toInt(), 10);
    }

    // The second statement of each save fails: nothing of the record stays,
    // an outgoing letter's people stay in the living register, and a stored
    // record being changed keeps its lines.
    void failingSaveLeavesNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("outgoing letter") << "letter";
        QTest::newRow("receipt") << "receipt";
        QTest::newRow("loan") << "loan";
    }
    void failingSaveLeavesNothing() {
        QFETCH(QString, kind);
        TDM &dm = Fixture::dm();
        const QString table = kind == "letter" ? "attestasi" : kind == "receipt" ? "mpag" : "pinjam_barang";
        failOn(table + "_detail");
        auto save = [&] {
            if (kind == "letter") {
                TransferStore::Letter l = letter("KELUAR", {"NJ-10000.10001", "NJ-10000.10002"});
                TransferStore::saveLetter(dm, l);
            } else if (kind == "receipt") {
                TransferStore::Receipt r = receipt("2024-2024");
                TransferStore::saveReceipt(dm, r);
            } else {
                TransferStore::Loan b = loan();
                TransferStore::saveLoan(dm, b);
            }
        };
        QVERIFY_THROWS_EXCEPTION(DbError, save());
        QCOMPARE(Fixture::scalar("select count(*) from " + table).toInt(), 0);
        QCOMPARE(column("select distinct sts_hidup from detail_kk"), QStringList{"Hidup"});

        // A change that fails keeps the stored lines.
        Fixture::exec("drop trigger test_fail");
        save();
        const QString key = Fixture::scalar("select " + QString(kind == "letter" ? "no_att" : kind == "receipt" ? "no_kwitansi" : "no_blanko") +
                                            " from " + table).toString();
        const int lines = Fixture::scalar("select count(*) from " + table + "_detail").toInt();
        QVERIFY(lines > 0);
        failOn(table + "_detail");
        if (kind == "loan") {
            TransferStore::Loan b = loan({"TENDA", "MEJA"});
            b.number = key;
            QVERIFY_THROWS_EXCEPTION(DbError, TransferStore::saveLoan(dm, b));
        } else if (kind == "receipt") {
            TransferStore::Receipt r = receipt("2024-2024", {"NJ-10000.10001"});
            r.number = key;
            QVERIFY_THROWS_EXCEPTION(DbError, TransferStore::saveReceipt(dm, r));
        } else {
            TransferStore::Letter l = letter("MASUK", {"Jemaat Masuk"});
            l.number = key;
            QVERIFY_THROWS_EXCEPTION(DbError, TransferStore::saveLetter(dm, l));
            QCOMPARE(Fixture::scalar("select sts_att from attestasi").toString(), QString("KELUAR"));
        }
        QCOMPARE(Fixture::scalar("select count(*) from " + table + "_detail").toInt(), lines);
        Fixture::exec("drop trigger test_fail");
    }
};

QTEST_MAIN(TransferStoreTest)
#include "store.moc"
