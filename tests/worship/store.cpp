// Writing worship records without the screens: the record codes (first,
// next, the next day, the highest number rather than the last row, two kinds
// apart, concurrent saves on several workstations) and the save as one
// transaction.
#include <QSet>
#include <QTest>

#include "core/clock.h"
#include "worship.h"

class WorshipStoreTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        Fixture::fresh();
        arrangeCouncil();
    }

    void codesCountOverAllDaysPerKind() {
        TDM &dm = Fixture::dm();
        const Worship::Config &im = Worship::minggu(), &ig = Worship::hariRaya();
        WorshipStore::Record a = record(im);
        QCOMPARE(WorshipStore::save(dm, im, a), WorshipStore::Outcome::Inserted);
        QCOMPARE(a.kode, QString("IM-16122026-10000"));  // the day of saving, not of the service
        WorshipStore::Record b = record(im);
        WorshipStore::save(dm, im, b);
        QCOMPARE(b.kode, QString("IM-16122026-10001"));
        Clock::fix(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
        WorshipStore::Record c = record(im);
        WorshipStore::save(dm, im, c);
        QCOMPARE(c.kode, QString("IM-17122026-10002"));
        // The holiday records count on their own.
        WorshipStore::Record h = record(ig);
        WorshipStore::save(dm, ig, h);
        QCOMPARE(h.kode, QString("IG-17122026-10000"));

        // The newest record is the highest number, wherever its row lies.
        Fixture::exec("delete from ibadah_minggu");
        Fixture::exec("insert into ibadah_minggu(kode)values('IM-01012026-10450')");
        Fixture::exec("insert into ibadah_minggu(kode)values('IM-02012026-10007')");
        QCOMPARE(WorshipStore::nextCode(dm, im, Clock::today()), QString("IM-17122026-10451"));
    }

    // The save numbers a new record on the server; it gives the code the
    // numbering rule gives, five digits and more once they are outgrown.
    void serverNumberingEqualsTheRule_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList{} << "IM-16122026-10000";
        QTest::newRow("below the first") << QStringList{"IM-01012026-00042"} << "IM-16122026-10000";
        QTest::newRow("highest, not last") << QStringList{"IM-01012026-10450", "IM-02012026-10007"}
                                           << "IM-16122026-10451";
        QTest::newRow("the last five-digit") << QStringList{"IM-01012026-99999"} << "IM-16122026-100000";
        QTest::newRow("six digits") << QStringList{"IM-01012026-99999", "IM-01012025-100000"}
                                    << "IM-16122026-100001";
    }
    void serverNumberingEqualsTheRule() {
        QFETCH(QStringList, stored);
        QFETCH(QString, expected);
        TDM &dm = Fixture::dm();
        const Worship::Config &im = Worship::minggu();
        for (const QString &k : stored) Fixture::exec("insert into ibadah_minggu(kode)values(:ko)", {{"ko", k}});
        QCOMPARE(WorshipStore::nextCode(dm, im, Clock::today()), expected);
        WorshipStore::Record r = record(im);
        const quint64 before = dm.ZConnection1.roundTrips();
        QCOMPARE(WorshipStore::save(dm, im, r), WorshipStore::Outcome::Inserted);
        QVERIFY(dm.ZConnection1.roundTrips() - before <= 3);
        QCOMPARE(r.kode, expected);
        QCOMPARE(Fixture::scalar("select count(*) from ibadah_minggu_detail where kode=:ko", {{"ko", expected}}).toInt(),
                 1);
    }

    void concurrentSavesGetDistinctCodes() {
        const QStringList errors = Fixture::concurrently(4, [](TDM &dm, int) {
            for (int i = 0; i < 6; ++i) {
                WorshipStore::Record r = record(Worship::minggu(), {{"P1", "MJ-10000-1", 1}, {"P5", "MJ-10001-2", 2}});
                WorshipStore::save(dm, Worship::minggu(), r);
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
        const auto codes = Fixture::rows("select kode from ibadah_minggu order by urut_kode");
        QCOMPARE(codes.size(), 24);
        QSet<QString> distinct;
        for (const auto &r : codes) distinct << r[0].toString().right(5);
        QCOMPARE(distinct.size(), 24);
        QCOMPARE(codes.first()[0].toString().right(5), QString("10000"));
        QCOMPARE(codes.last()[0].toString().right(5), QString("10023"));
        // Every record carries exactly its own two officers.
        QCOMPARE(Fixture::scalar("select count(*) from ibadah_minggu_detail").toInt(), 48);
        QCOMPARE(Fixture::scalar("select count(distinct kode) from ibadah_minggu_detail").toInt(), 24);
    }

    void saveIsOneTransaction() {
        TDM &dm = Fixture::dm();
        const Worship::Config &im = Worship::minggu();
        WorshipStore::Record r = record(im);
        WorshipStore::save(dm, im, r);
        // An update whose officer rows fail keeps the stored record as it was.
        WorshipStore::Record u = r;
        u.values["nama_pf"] = "PDT. BARU";
        u.officers = {{"P1", "MJ-10001-2", 1}, {"P2-TOO-LONG-A-POSITION", "MJ-10000-1", 2}};
        QVERIFY_THROWS_EXCEPTION(DbError, WorshipStore::save(dm, im, u));
        QCOMPARE(Fixture::scalar("select nama_pf from ibadah_minggu").toString(), QString("PDT. ANA"));
        QCOMPARE(Fixture::rows("select nimp,petugas from ibadah_minggu_detail"),
                 (QList<QVariantList>{{"MJ-10000-1", "P1"}}));
        // A new record whose officers fail leaves no record behind, and its number is free again.
        WorshipStore::Record n = record(im, {{"P2-TOO-LONG-A-POSITION", "MJ-10000-1", 1}});
        QVERIFY_THROWS_EXCEPTION(DbError, WorshipStore::save(dm, im, n));
        QCOMPARE(Fixture::scalar("select count(*) from ibadah_minggu").toInt(), 1);
        QCOMPARE(WorshipStore::nextCode(dm, im, Clock::today()), QString("IM-16122026-10001"));
        // A successful update replaces the officer rows.
        u.officers = {{"P5", "MJ-10001-2", 1}, {"P1", "MJ-10002-1", 2}};
        QCOMPARE(WorshipStore::save(dm, im, u), WorshipStore::Outcome::Updated);
        QCOMPARE(Fixture::rows("select nimp,petugas,urut from ibadah_minggu_detail order by id"),
                 (QList<QVariantList>{{"MJ-10001-2", "P5", 1}, {"MJ-10002-1", "P1", 2}}));
        QCOMPARE(Fixture::scalar("select username from ibadah_minggu").toString(), QString("tester"));
    }
};

QTEST_MAIN(WorshipStoreTest)
#include "store.moc"
