// Postings from the records where money arises: a worship record posts its
// bags once finally validated, a dues receipt on save; a change posts the
// difference, a void or delete the reversal; the cash book then equals what
// the records hold for any period; a month closed meanwhile takes no
// correction; two workstations posting at once get distinct numbers.
#include <QSet>

#include "core/clock.h"
#include "finance.h"

using namespace FinanceTest;

// Each test starts from a freshly built database. The helpers join journal rows (keu_jurnal) to
// their cash-book heads (keu_kas) by no_kas and pick out one record's postings through
// kode_sumber.
class PostingsTest : public QObject {
    Q_OBJECT

    // The journal of one source: "account debet/kredit" per row, entries in order.
    static QStringList journal(const QString &kode) {
        // Ordering by urut_no_kas first lists a correction's rows after those of the entry it
        // corrects. That is why the Sunday test can skip the first entry's seven rows with mid(7).
        QStringList out;
        for (const QVariantList &r : Fixture::rows(
                 "select j.kode_akun,cast(j.debet as char),cast(j.kredit as char) from keu_jurnal j,keu_kas k "
                 "where k.no_kas=j.no_kas and k.kode_sumber=:ko order by k.urut_no_kas,j.urut,j.kode_akun",
                 {{"ko", kode}}))
            out << r[0].toString() + " " + r[1].toString() + "/" + r[2].toString();
        return out;
    }
    // What the cash book holds for a source, per income account (kredit less debet).
    static QMap<QString, Money::Sen> posted(const QString &kode) {
        // Only rows with urut>0 are counted, and the Sunday test's expected map has no 1-1100, so
        // the cash row is not among them. Accounts whose net is zero are dropped, so a record
        // fully reversed yields an empty map.
        QMap<QString, Money::Sen> out;
        for (const QVariantList &r : Fixture::rows(
                 "select j.kode_akun,cast(sum(j.kredit-j.debet) as char) from keu_jurnal j,keu_kas k "
                 "where k.no_kas=j.no_kas and k.kode_sumber=:ko and j.urut>0 group by j.kode_akun",
                 {{"ko", kode}}))
            if (senOf(r[1]) != 0) out[r[0].toString()] = senOf(r[1]);
        return out;
    }
    // Each posting, difference or reversal adds one keu_kas row, so the tests count those rows to
    // see how many entries were made.
    static int entries() { return Fixture::scalar("select count(*) from keu_kas").toInt(); }

  private slots:
    // QtTest calls init before every test function, so entry counts and movements start from an
    // empty book each time.
    void init() {
        Fixture::fresh();
        arrangeCouncil();
    }

    // A Sunday record posts nothing until P1 has validated it, then each bag
    // to its account; saving it unchanged posts nothing; a change posts the
    // difference; deleting it from the search screen posts the reversal.
    void sundayBagsFollowTheRecord() {
        const Worship::Config &im = Worship::minggu();
        WorshipStore::Record r = record(im);
        r.values["kantong_rutin"] = 1250000;
        r.values["kantong_pembangunan"] = 500000;
        r.values["persepuluhan"] = 2000000;
        r.values["syukur"] = 300000;
        r.values["rvs"] = 25000;
        r.values["kantong_lainlain"] = 10000.5;
        WorshipStore::save(Fixture::dm(), im, r);
        r.values["validasi_2"] = "MJ-10001-2";
        WorshipStore::save(Fixture::dm(), im, r);
        // Only validasi_2 is filled so far, which is not the final validation for this kind, so
        // nothing is posted.
        QCOMPARE(entries(), 0);

        // Filling validasi_1 is the final validation. The cash debet is the sum of every bag:
        // 1,250,000+500,000+2,000,000+300,000+25,000+10,000.50 = 4,085,000.50.
        r.values["validasi_1"] = "MJ-10000-1";
        WorshipStore::save(Fixture::dm(), im, r);
        QCOMPARE(journal(r.kode), QStringList({"1-1100 4085000.50/0.00", "4-1100 0.00/1250000.00",
                                               "4-1200 0.00/500000.00", "4-1300 0.00/2000000.00",
                                               "4-1400 0.00/300000.00", "4-1500 0.00/25000.00",
                                               "4-1600 0.00/10000.50"}));
        // QList::value on an empty result gives an empty row, so a missing entry fails the
        // comparisons below instead of crashing.
        const QVariantList head = Fixture::rows("select no_kas,tgl,jenis,cast(jumlah as char),sumber,keterangan "
                                                "from keu_kas")
                                      .value(0);
        // The number carries 16 Dec 2026, the posting day, while the entry's date is the service's
        // day. The closed-month test also expects 16 Dec as today.
        QCOMPARE(head.value(0).toString(), QString("KAS-16122026-10000"));
        QCOMPARE(head.value(1).toDate(), QDate(2026, 12, 13));  // the service's day
        QCOMPARE(head.value(2).toString(), QString("Masuk"));
        QCOMPARE(head.value(3).toString(), QString("4085000.50"));
        QCOMPARE(head.value(4).toString(), QString("ibadah_minggu"));
        QCOMPARE(head.value(5).toString(), "Persembahan Ibadah Minggu " + r.kode);

        // Saving the same values again makes no entry, so the count stays 1.
        WorshipStore::save(Fixture::dm(), im, r);
        QCOMPARE(entries(), 1);

        // Rutin falls by 250,000 and rvs rises by 15,000, a net of −235,000. So the difference
        // entry credits cash 235,000 and is booked as outgoing ("Keluar").
        r.values["kantong_rutin"] = 1000000;
        r.values["rvs"] = 40000;
        WorshipStore::save(Fixture::dm(), im, r);
        QCOMPARE(entries(), 2);
        QCOMPARE(journal(r.kode).mid(7), QStringList({"1-1100 0.00/235000.00", "4-1100 250000.00/0.00",
                                                      "4-1500 0.00/15000.00"}));
        QCOMPARE(Fixture::scalar("select jenis from keu_kas order by urut_no_kas desc limit 1").toString(),
                 QString("Keluar"));
        // These are net credits over both entries. For example, 4-1100 is 1,250,000−250,000;
        // 4-1600 is 1000050 sen, which is 10,000.50.
        QCOMPARE(posted(r.kode), (QMap<QString, Money::Sen>{{"4-1100", rp(1000000)},
                                                           {"4-1200", rp(500000)},
                                                           {"4-1300", rp(2000000)},
                                                           {"4-1400", rp(300000)},
                                                           {"4-1500", rp(40000)},
                                                           {"4-1600", 1000050}}));

        // The record is deleted through the search screen: its row is selected by kode, and the
        // confirmation is answered in advance.
        WorshipUnderTest w(im);
        w.search.activate();
        const TQuery &rows = *w.search.DBGrid1->source();
        for (int i = 0; i < rows.recordCount(); ++i)
            if (rows.value(i, "kode").asString() == r.kode) w.search.DBGrid1->selectRow(i);
        Fixture::msgs().answerConfirm(true);
        w.search.BitBtn2Click();
        QCOMPARE(Fixture::scalar("select count(*) from ibadah_minggu").toInt(), 0);
        // The delete adds a third entry, the reversal, which brings every account back to zero.
        QCOMPARE(entries(), 3);
        QVERIFY(posted(r.kode).isEmpty());
        QCOMPARE(movement("1-1100", QDate(2026, 1, 1), QDate(2026, 12, 31)), 0);
        booksBalance();
    }

    // Every other kind: posted on its final validation (a dues receipt on
    // save), following a change and a void to zero.
    void everyKindPostsOnceAndFollows_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QVariantMap>("first");
        QTest::addColumn<QVariantMap>("changed");
        QTest::addColumn<QString>("account");  // one income account
        QTest::addColumn<qlonglong>("credited");  // what it receives first
        // credited is only the first-save amount that reaches the named account. For sector that
        // is the kolekte of 350,000; the syukur does not go to 4-1700.
        QTest::newRow("sector") << "ibadah_sektor" << "IS" << QVariantMap{{"kolekte", 350000}, {"syukur", 150000}}
                                << QVariantMap{{"kolekte", 400000}, {"syukur", 150000}} << "4-1700" << 350000LL;
        QTest::newRow("thanksgiving") << "ibadah_syukur" << "IY" << QVariantMap{{"kolekte", 200000}, {"syukur", 1000000}}
                                      << QVariantMap{{"kolekte", 200000}, {"syukur", 900000}} << "4-1700" << 200000LL;
        QTest::newRow("category") << "ibadah_pelkat" << "IP"
                                  << QVariantMap{{"total_kolekte", 275000}, {"total_syukur", 0}}
                                  << QVariantMap{{"total_kolekte", 275000}, {"total_syukur", 80000}} << "4-1700" << 275000LL;
        // For the church holiday, credited is only kantong_rutin, 5,000,000, posted to 4-1100.
        QTest::newRow("church holiday")
            << "ibadah_hariraya_gerejawi" << "IG"
            << QVariantMap{{"kantong_rutin", 5000000}, {"kantong_pembangunan", 2500000}, {"persepuluhan", 0},
                           {"syukur", 750000}, {"rvs", 0}}
            << QVariantMap{{"kantong_rutin", 4000000}, {"kantong_pembangunan", 2500000}, {"persepuluhan", 1000000},
                           {"syukur", 750000}, {"rvs", 0}}
            << "4-1100" << 5000000LL;
        // For dues the map values become payer lines, taken in key order a, b, c. They total
        // 175,000, all credited to 4-2100. The prefix is not used for this row.
        QTest::newRow("dues") << "mpag" << "" << QVariantMap{{"a", 50000}, {"b", 50000}, {"c", 75000}}
                              << QVariantMap{{"a", 50000}, {"b", 0}, {"c", 75000}} << "4-2100" << 175000LL;
    }
    void everyKindPostsOnceAndFollows() {
        QFETCH(QString, table);
        QFETCH(QString, prefix);
        QFETCH(QVariantMap, first);
        QFETCH(QVariantMap, changed);
        QFETCH(QString, account);
        QFETCH(qlonglong, credited);
        const QDate day(2026, 12, 6), year(2026, 1, 1), end(2026, 12, 31);
        // Adds every value in the map, converted to sen, giving the cash the record should bring
        // in.
        auto total = [](const QVariantMap &m) {
            Money::Sen s = 0;
            for (const QVariant &v : m) s += rp(v.toLongLong());
            return s;
        };
        auto amounts = [](const QVariantMap &m) {
            QList<double> out;
            for (const QVariant &v : m) out << v.toDouble();
            return out;
        };
        const bool dues = table == "mpag";
        QString kode;
        if (dues) {
            // A dues receipt posts when it is saved, so it has no unvalidated stage to check.
            kode = saveReceipt(day, amounts(first));
        } else {
            // The first save is unvalidated and must post nothing. The second save, under the same
            // code, validates the record.
            kode = saveWorship(table, prefix, day, first, false);
            QCOMPARE(entries(), 0);
            saveWorship(table, prefix, day, first, true, kode);
        }
        QCOMPARE(entries(), 1);
        QCOMPARE(movement("1-1100", year, end), total(first));
        // Credits lower debet−kredit, so the income account moves by the negative of what it was
        // credited.
        QCOMPARE(movement(account, year, end), -rp(credited));
        QCOMPARE(movement("1-1100", year, end), recorded(year, end));

        // Resaving under the same code or number must add exactly one difference entry.
        if (dues)
            saveReceipt(day, amounts(changed), kode);
        else
            saveWorship(table, prefix, day, changed, true, kode);
        QCOMPARE(entries(), 2);
        QCOMPARE(movement("1-1100", year, end), total(changed));
        QCOMPARE(movement("1-1100", year, end), recorded(year, end));

        // Voided: every amount zero (a dues receipt keeps its lines and number).
        QVariantMap zero = changed;
        // The keys are kept and only their values are zeroed, so the same columns are saved as
        // zero.
        for (auto it = zero.begin(); it != zero.end(); ++it) it.value() = 0;
        if (dues)
            saveReceipt(day, amounts(zero), kode);
        else
            saveWorship(table, prefix, day, zero, true, kode);
        QCOMPARE(entries(), 3);
        QCOMPARE(movement("1-1100", year, end), 0);
        QCOMPARE(movement(account, year, end), 0);
        booksBalance();
    }

    // Records of every kind over two months, validated or not, changed and
    // deleted: for each period the cash received equals what the records hold.
    void cashBookEqualsTheRecordsForAnyPeriod_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("one day") << QDate(2026, 11, 8) << QDate(2026, 11, 8);
        QTest::newRow("a week") << QDate(2026, 11, 2) << QDate(2026, 11, 8);
        QTest::newRow("November") << QDate(2026, 11, 1) << QDate(2026, 11, 30);
        QTest::newRow("December so far") << QDate(2026, 12, 1) << QDate(2026, 12, 16);
        QTest::newRow("the year") << QDate(2026, 1, 1) << QDate(2026, 12, 31);
        QTest::newRow("nothing recorded") << QDate(2026, 10, 1) << QDate(2026, 10, 31);
    }
    void cashBookEqualsTheRecordsForAnyPeriod() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        int n = 0;
        // Runs from 1 Nov to 16 Dec in steps of three days, 16 iterations with n from 0 to 15. The
        // last date is exactly 16 Dec.
        for (QDate d(2026, 11, 1); d <= QDate(2026, 12, 16); d = d.addDays(3), ++n) {
            // Sector records stay unvalidated when n%4==0, that is for n = 0, 4, 8 and 12.
            const QString s = saveWorship("ibadah_sektor", "IS", d, {{"kolekte", 100000 + n * 1000}, {"syukur", n * 500}},
                                          n % 4 != 0);
            // When n%5==0 the record is resaved validated with new amounts. For n=0, which was
            // unvalidated, this is its first posting.
            if (n % 5 == 0) saveWorship("ibadah_sektor", "IS", d, {{"kolekte", 90000}, {"syukur", 0}}, true, s);
            const QString p = saveWorship("ibadah_pelkat", "IP", d, {{"total_kolekte", 50000 + n}, {"total_syukur", 25000}},
                                          true);
            // When n%6==0 the category record is moved one day later with new amounts, for example
            // from 19 Nov to 20 Nov when n=6. Its cash then has to follow it into the new date's
            // period.
            if (n % 6 == 0) {
                QString kode = p;
                WorshipStore::saveCoded(Fixture::dm(), "ibadah_pelkat", "IP", kode,
                                        {{"tgl", d.addDays(1)}, {"total_kolekte", 60000}, {"total_syukur", 0},
                                         {"validasi", "NJ-10000.10001"}});
            }
            // When n%3==0 the second payer pays zero, so the receipt has one line at zero.
            saveReceipt(d, {50000, n % 3 ? 50000.0 : 0.0});
        }
        // October holds nothing, so both sides of the comparison must be zero there.
        QCOMPARE(movement("1-1100", from, to), recorded(from, to));
        booksBalance();
    }

    // A record of a month closed since its posting: the correction is dated
    // today, in the open month; the closed month keeps its figures.
    void correctionOfAClosedMonthGoesToTheOpenMonth() {
        // The record is posted on 20 Nov, then November is closed before the amount is raised from
        // 300,000 to 320,000.
        const QString kode = saveWorship("ibadah_syukur", "IY", QDate(2026, 11, 20), {{"kolekte", 300000}, {"syukur", 0}},
                                         true);
        Ledger::closeMonth(Fixture::dm(), 2026, 11);
        saveWorship("ibadah_syukur", "IY", QDate(2026, 11, 20), {{"kolekte", 320000}, {"syukur", 0}}, true, kode);
        QCOMPARE(movement("1-1100", QDate(2026, 11, 1), QDate(2026, 11, 30)), rp(300000));
        // The 20,000 difference lands on 16 Dec, the open day, while November still shows 300,000.
        QCOMPARE(movement("1-1100", QDate(2026, 12, 16), QDate(2026, 12, 16)), rp(20000));
        booksBalance();
    }

    // Four workstations saving dues receipts and hand-made entries at the
    // same moment: every entry stored once, under its own number.
    void workstationsPostingAtOnce() {
        // Four workers each make five receipts and five hand-made entries, 40 entries in all, 20
        // of them from receipts.
        const QStringList errors = Fixture::concurrently(4, [](TDM &dm, int worker) {
            for (int i = 0; i < 5; ++i) {
                TransferStore::Receipt r;
                r.number = "[Auto]";
                r.periode = "2026-2026";
                r.tglBayar = QDate(2026, 12, 1 + i);
                r.payers << QVariantMap{{"nij", "NJ-10000.10000"}, {"nominal", 50000.0 * (worker + 1)}};
                TransferStore::saveReceipt(dm, r);
                Ledger::Entry e;
                e.number = "[Auto]";
                e.tgl = QDate(2026, 12, 2);
                e.akunKas = "1-1100";
                e.masuk = false;
                e.jumlah = rp(10000 + i);
                e.lines << Ledger::Line{"5-1300", "Alat tulis", false, rp(10000 + i)};
                Ledger::saveEntry(dm, e);
            }
        });
        // Errors reported by the workers are joined into the failure message.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
        const QList<QVariantList> numbers = Fixture::rows("select no_kas from keu_kas");
        QSet<QString> distinct;
        for (const QVariantList &r : numbers) distinct << r[0].toString();
        // A number reused by two workstations would leave fewer than 40 distinct values.
        QCOMPARE(distinct.size(), 40);
        QCOMPARE(Fixture::scalar("select count(*) from keu_kas where sumber='mpag'").toInt(), 20);
        const QDate d1(2026, 12, 1), d2(2026, 12, 31);
        // The hand-made entries credit cash. Each worker spends 10,000+10,001+10,002+10,003+10,004
        // = 50,010, and four workers spend four times that. Cash therefore equals the receipts of
        // 1–5 Dec minus this spending.
        QCOMPARE(movement("1-1100", d1, d2), recorded(d1, d2) - 4 * rp(10000 + 10001 + 10002 + 10003 + 10004));
        booksBalance();
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(PostingsTest)
#include "postings.moc"
