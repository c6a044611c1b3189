// Running numbers: where the sequence sits inside a code, the newest being
// the highest sequence, and distinct numbers under concurrent saves from two
// workstations with different dates and suffixes, outside and inside a
// transaction.
#include <QTest>

#include "core/dberror.h"
#include "core/formats.h"
#include "core/numbering.h"
#include "core/transaction.h"
#include "support/fixture.h"

namespace {

// Each Code holds the table, the column, a pattern whose run of '#' marks the sequence, and the
// first sequence. The worship code puts the sequence last; the transfer and receipt codes put it
// first. The receipt also embeds a period.
Numbering::Code worship(const QDate &d) { return {"ibadah_minggu", "kode", "IM-" + Fmt::codeDate(d) + "-#####", 10000}; }
Numbering::Code transfer(const QDate &d) { return {"attestasi", "no_att", "######/" + Fmt::codeDate(d) + "/ATT", 100000}; }
Numbering::Code receipt(const QString &period, const QDate &d) {
    return {"mpag", "no_kwitansi", "#######/MPUK-LMR/" + period + "/" + Fmt::codeDate(d), 1000000};
}

// insertCode stores one code through dm.Q2, with the table and column inlined and the code bound.
// A rejection surfaces as a DbError, which save and the tests below catch or let through.
void insertCode(TDM &dm, const QString &table, const QString &column, const QString &code) {
    dm.Q2.clear();
    dm.Q2.add(QStringLiteral("insert into %1(%2)values(:c)").arg(table, column));
    dm.Q2.param("c").setText(code);
    dm.Q2.execute();
}

}  // namespace

// RunningNumbers checks the text layout of codes, how the highest stored sequence is found, the
// refusal of sequences too large to count on, the uniqueness of sequences across dates, concurrent
// saves, and which conflicts are retried.
class RunningNumbers : public QObject {
    Q_OBJECT
private slots:
    void init() { Fixture::fresh(); }

    // Each row gives a pattern, a sequence with the code it formats to, and a stored code of
    // another date or suffix with the sequence read from it. The '#' run sets a minimum width: 7
    // pads to 00007, while 100000 is written in full under five marks.
    void whereTheSequenceSits_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<qint64>("sequence");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("otherDay");  // a stored code of another date or suffix
        QTest::addColumn<qint64>("itsSequence");
        QTest::newRow("council") << "MJ-#####-1" << qint64(10000) << "MJ-10000-1" << "MJ-10417-2" << qint64(10417);
        QTest::newRow("worship") << "IM-05032019-#####" << qint64(10000) << "IM-05032019-10000"
                                 << "IM-31122025-10321" << qint64(10321);
        QTest::newRow("baptism") << "#####/05032019/BPT" << qint64(10000) << "10000/05032019/BPT"
                                 << "10999/01012020/BPT" << qint64(10999);
        QTest::newRow("transfer") << "######/05032019/ATT" << qint64(100000) << "100000/05032019/ATT"
                                  << "100002/05032024/ATT" << qint64(100002);
        QTest::newRow("receipt") << "#######/MPUK-LMR/2022-2022/05032019" << qint64(1000000)
                                 << "1000000/MPUK-LMR/2022-2022/05032019" << "1000041/MPUK-LMR/2023-2023/07012024"
                                 << qint64(1000041);
        QTest::newRow("outgrows its width") << "NK-#####" << qint64(100000) << "NK-100000" << "NK-99999"
                                            << qint64(99999);
        QTest::newRow("padded") << "NJ-10002.#####" << qint64(7) << "NJ-10002.00007" << "NJ-10002.10001"
                                << qint64(10001);
        QTest::newRow("no number there") << "REG-#####-05032019" << qint64(10000) << "REG-10000-05032019"
                                         << "REG-X-05032019" << qint64(-1);
    }
    void whereTheSequenceSits() {
        QFETCH(QString, pattern);
        QFETCH(qint64, sequence);
        QFETCH(QString, code);
        QFETCH(QString, otherDay);
        QFETCH(qint64, itsSequence);
        const Numbering::Code c{"t", "c", pattern, 10000};
        QCOMPARE(Numbering::format(c, sequence), code);
        QCOMPARE(Numbering::sequenceOf(c, code), sequence);
        // The sequence is read at the '#' position even when the rest differs. MJ-10417-2 against
        // MJ-#####-1 gives 10417. Where that position holds no digits, as in REG-X, the result is
        // -1.
        QCOMPARE(Numbering::sequenceOf(c, otherDay), itsSequence);
    }

    // The newest is the highest sequence, whatever the dates, the suffixes
    // and the order the rows were stored in.
    void newestIsTheHighestSequence() {
        TDM &dm = Fixture::dm();
        const QDate d(2019, 3, 5);
        // With no stored rows, highest returns the first sequence minus one (9999 here). The first
        // save therefore stores 10000.
        QCOMPARE(Numbering::highest(dm, worship(d)), qint64(9999));
        insertCode(dm, "ibadah_minggu", "kode", "IM-01012030-10005");  // a later date, a higher number
        insertCode(dm, "ibadah_minggu", "kode", "IM-31122031-10001");  // stored last, text order last
        // The stored rows have 10005 under a later date and 10001 stored last, which is also last
        // in text order. save must give 10006, so highest compares the numbers themselves, not
        // dates, insertion order or text order.
        QCOMPARE(Numbering::save(dm, worship(d), [&](const QString &k) { insertCode(dm, "ibadah_minggu", "kode", k); }),
                 QString("IM-05032019-10006"));

        insertCode(dm, "attestasi", "no_att", "100007/01012019/ATT");
        insertCode(dm, "attestasi", "no_att", "99999/31122030/ATT");  // text order last, lower number
        // The five-digit 99999 row sorts after 100007 as text but is lower as a number. highest +
        // 1 must therefore give 100008.
        QCOMPARE(Numbering::format(transfer(d), Numbering::highest(dm, transfer(d)) + 1),
                 QString("100008/05032019/ATT"));

        // A series counted within a period: the period's own highest number.
        Numbering::Code ofPeriod = receipt("2023-2023", d);
        // Raising first and setting within and withinValue limits highest to rows whose periode
        // matches. With only another period's row stored, the result is first minus one (1999999).
        // After a matching 2000000 row it is 2000000.
        ofPeriod.first = 2000000;
        ofPeriod.within = "periode";
        ofPeriod.withinValue = "2023-2023";
        Fixture::exec("insert into mpag(no_kwitansi,periode)values('1000003/MPUK-LMR/2022-2022/01012022','2022-2022')");
        QCOMPARE(Numbering::highest(dm, ofPeriod), qint64(1999999));
        Fixture::exec("insert into mpag(no_kwitansi,periode)values('2000000/MPUK-LMR/2023-2023/01012023','2023-2023')");
        QCOMPARE(Numbering::highest(dm, ofPeriod), qint64(2000000));
        // A code with no within clause sees every row of the table. Its highest is 2000000 because
        // the other stored row, 1000003, is lower.
        QCOMPARE(Numbering::highest(dm, receipt("2024-2024", d)), qint64(2000000));
    }

    // The same sequence under another date is the same number: the table refuses it.
    // A stored sequence too large to count on (typed, imported) is a clear
    // error, never wrapped into a number long taken.
    void anOverflowingMaximumIsRefused_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("unsigned 64-bit maximum") << "NK-18446744073709551615" << true;
        QTest::newRow("signed 64-bit maximum") << "NK-9223372036854775807" << true;
        QTest::newRow("wide but countable") << "NK-100000000" << false;
    }
    void anOverflowingMaximumIsRefused() {
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        TDM &dm = Fixture::dm();
        insertCode(dm, "header_kk", "nik", "NK-10000");
        // One row holds 10000 and the other holds the row's value. For the two 64-bit maxima,
        // adding one cannot be counted, so save throws a DbError naming header_kk.nik and stores
        // nothing (two rows remain). For 100000000 the next code is NK-100000001 and three rows
        // remain.
        insertCode(dm, "header_kk", "nik", stored);
        const Numbering::Code household{"header_kk", "nik", "NK-#####", 10000};
        try {
            const QString next = Numbering::save(dm, household, [&](const QString &c) { insertCode(dm, "header_kk", "nik", c); });
            QVERIFY2(!refused, qPrintable(next));
            QCOMPARE(next, QString("NK-100000001"));
        } catch (const DbError &e) {
            QVERIFY2(refused, qPrintable(e.message()));
            QVERIFY2(e.message().contains("header_kk.nik") && e.message().contains("terlalu besar"), qPrintable(e.message()));
        }
        QCOMPARE(Fixture::scalar("select count(*) from header_kk").toInt(), refused ? 2 : 3);
    }

    void sequenceIsUniqueAcrossDates() {
        // The two codes differ only in their date. The refusal must therefore come from a key on
        // the sequence, and save's retry on duplicate keys depends on it.
        insertCode(Fixture::dm(), "ibadah_minggu", "kode", "IM-05032019-10000");
        try {
            insertCode(Fixture::dm(), "ibadah_minggu", "kode", "IM-06032019-10000");
            QFAIL("a second 10000 was stored under another date");
        } catch (const DbError &e) {
            QVERIFY(e.isDuplicateKey());
        }
    }

    // Two workstations save codes at the same moment, each with dates and
    // suffixes of its own: no sequence is given twice.
    void twoWorkstationsWithDifferentDatesNeverShareASequence_data() {
        // shape selects the code layout. 0 puts the sequence last, 1 puts it first, and 2 puts it
        // first with each worker saving under a different period.
        QTest::addColumn<int>("shape");
        QTest::newRow("sequence last") << 0;
        QTest::newRow("sequence first") << 1;
        QTest::newRow("sequence first, periods") << 2;
    }
    void twoWorkstationsWithDifferentDatesNeverShareASequence() {
        QFETCH(int, shape);
        // Two workers with 150 saves each must produce 300 distinct sequences running without a
        // gap from first to first + 299. The table must end with 300 rows.
        const int perWorker = 150;
        const char *table[] = {"ibadah_minggu", "attestasi", "mpag"};
        const char *column[] = {"kode", "no_att", "no_kwitansi"};
        const qint64 first[] = {10000, 100000, 1000000};
        QStringList got[2];
        // concurrently runs the lambda for workers 0 and 1, passing a TDM and the worker index.
        // The test requires the returned error list to be empty.
        const QStringList errors = Fixture::concurrently(2, [&](TDM &dm, int w) {
            for (int i = 0; i < perWorker; ++i) {
                // w * 1000 keeps the two workers' dates far apart, so their codes never share
                // text. A repeated sequence can then be caught only by the key on the sequence.
                const QDate d = QDate(2019, 3, 5).addDays(w * 1000 + i);
                const Numbering::Code c = shape == 0   ? worship(d)
                                          : shape == 1 ? transfer(d)
                                                       : receipt(w ? "2022-2022" : "2021-2021", d);
                got[w] << Numbering::save(dm, c, [&](const QString &k) { insertCode(dm, table[shape], column[shape], k); });
            }
        });
        QCOMPARE(errors, QStringList());
        // any keeps only the position of the '#' run: at the end for shape 0 and at the start
        // otherwise. That is enough for sequenceOf to read every collected code.
        const Numbering::Code any{table[shape], column[shape], shape == 0 ? "IM-x-#####" : "#####/x", first[shape]};
        QSet<qint64> sequences;
        for (const QStringList &list : got)
            for (const QString &k : list) sequences << Numbering::sequenceOf(any, k);
        // A set size of 300 proves no sequence was given twice. The minimum and maximum checks
        // then prove the range is contiguous.
        QCOMPARE(sequences.size(), 2 * perWorker);
        QCOMPARE(*std::min_element(sequences.begin(), sequences.end()), first[shape]);
        QCOMPARE(*std::max_element(sequences.begin(), sequences.end()), first[shape] + 2 * perWorker - 1);
        QCOMPARE(Fixture::scalar(QStringLiteral("select count(*) from %1").arg(table[shape])).toInt(), 2 * perWorker);
    }

    void conflictsAreRetriedOutsideATransactionOnly() {
        TDM &dm = Fixture::dm();
        // The three codes are the duplicate-key code and the codes paired below with the lock-wait
        // and deadlock messages. The store call throws for "1", so allocate calls the generator
        // again and returns "2".
        for (int code : {1062, 1213, 1205}) {
            int calls = 0;
            const QString got = Numbering::allocate(
                dm, [&] { return QString::number(++calls); },
                [&](const QString &c) {
                    if (c == "1") throw DbError("conflict", code);
                });
            QCOMPARE(got, QString("2"));
        }
        int calls = 0;
        // A code outside that set, here the one paired with a lost connection in inputerrors.cpp,
        // is thrown after a single generator call with no retry.
        QVERIFY_THROWS_EXCEPTION(DbError, Numbering::allocate(dm, [&] { ++calls; return QString("X"); },
                                                              [](const QString &) { throw DbError("gone", 2013); }));
        QCOMPARE(calls, 1);
        // Inside a transaction the whole transaction must start again: the
        // helper hands the conflict up at once.
        calls = 0;
        // With t open on dm.ZConnection1, even a duplicate key is thrown after one call. A retry
        // inside allocate would run within a transaction that has to start again as a whole.
        Transaction t(dm.ZConnection1);
        QVERIFY_THROWS_EXCEPTION(DbError, Numbering::allocate(dm, [&] { ++calls; return QString("X"); },
                                                              [](const QString &) { throw DbError("dup", 1062); }));
        QCOMPARE(calls, 1);
    }

    // A conflict that surfaces late (as on a cluster at COMMIT) undoes the
    // whole attempt; the save runs again and its rows are stored once.
    void transactionRetriedWhole() {
        TDM &dm = Fixture::dm();
        int attempts = 0;
        // The first attempt stores NK-10000 and its registration, then throws the deadlock error.
        // retry must undo both inserts and run again, so the second attempt gets NK-10000 again
        // rather than 10001.
        Transaction::retry(dm.ZConnection1, [&](Transaction &) {
            ++attempts;
            const QString nik = Numbering::save(dm, {"header_kk", "nik", "NK-#####"}, [&](const QString &k) {
                insertCode(dm, "header_kk", "nik", k);
            });
            // mid(3) drops the three-character NK- prefix. The registration number therefore
            // reuses the household's sequence, 10000 in this test.
            insertCode(dm, "registrasi", "no_reg", "REG-" + nik.mid(3) + "-16122026");
            if (attempts == 1) throw DbError("Deadlock found when trying to get lock; try restarting transaction", 1213);
        });
        QCOMPARE(attempts, 2);
        QCOMPARE(Fixture::scalar("select group_concat(nik) from header_kk").toString(), QString("NK-10000"));
        QCOMPARE(Fixture::scalar("select group_concat(no_reg) from registrasi").toString(), QString("REG-10000-16122026"));

        // The attempts are capped; the last conflict reaches the caller and nothing stays.
        attempts = 0;
        // The fourth argument caps the attempts at 4. Each attempt inserts NK-20000 and then
        // throws, so all four inserts are undone. Only the NK-10000 row from the first part stays,
        // which gives the count of 1.
        QVERIFY_THROWS_EXCEPTION(DbError, Transaction::retry(dm.ZConnection1, [&](Transaction &) {
                                     ++attempts;
                                     insertCode(dm, "header_kk", "nik", "NK-20000");
                                     throw DbError("Lock wait timeout exceeded", 1205);
                                 }, 4));
        QCOMPARE(attempts, 4);
        QCOMPARE(Fixture::scalar("select count(*) from header_kk").toInt(), 1);
        // Other errors are not retried.
        attempts = 0;
        // The data-too-long code is not a conflict. retry rethrows it after the first attempt,
        // even under the default cap.
        QVERIFY_THROWS_EXCEPTION(DbError, Transaction::retry(dm.ZConnection1, [&](Transaction &) {
                                     ++attempts;
                                     throw DbError("Data too long for column 'nik' at row 1", 1406);
                                 }));
        QCOMPARE(attempts, 1);
    }
};

QTEST_MAIN(RunningNumbers)
#include "numbering.moc"
