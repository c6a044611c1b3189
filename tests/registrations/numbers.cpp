// Registration numbers and ages: the first number of a day, the sequence over
// all days, the highest sequence wherever it sorts as text, concurrent saves
// from several workstations, and ages in whole calendar years.
#include <QTest>

#include "core/age.h"
#include "core/clock.h"
#include "core/dm.h"
#include "registrations/store.h"
#include "support/fixture.h"

namespace {

const Registrations::Kind &kindOf(int i) {
    return i == 0 ? Registrations::baptism() : i == 1 ? Registrations::catechism() : Registrations::marriage();
}

// Every parameter of the kind with an empty text (the validation NULL).
QVariantMap blank(const Registrations::Kind &k) {
    QVariantMap v;
    for (const auto &[column, param] : k.columns) {
        if (column.startsWith("tgl_"))
            v.insert(param, QDate(2019, 1, 1));
        else if (column == "jam_pengembalaan" || column == "jam_capil" || column == "jam_pemberkatan")
            v.insert(param, QTime(9, 0));
        else if (column == "foto")
            v.insert(param, QByteArray("x"));
        else
            v.insert(param, QString(""));
    }
    v.insert("va", Registrations::validation(false, false));
    return v;
}

}  // namespace

class Numbers : public QObject {
    Q_OBJECT
  private slots:
    void init() { Fixture::fresh(); }

    void firstAndNext_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("baptism") << 0 << "BPT";
        QTest::newRow("catechism") << 1 << "KTS";
        QTest::newRow("marriage") << 2 << "NKH";
    }
    void firstAndNext() {
        QFETCH(int, kind);
        QFETCH(QString, suffix);
        const auto &k = kindOf(kind);
        TDM &dm = Fixture::dm();
        auto s = Registrations::save(dm, k, "[Auto]", blank(k), QDate(2019, 3, 5));
        QVERIFY(s.inserted);
        QCOMPARE(s.number, "10000/05032019/" + suffix);
        s = Registrations::save(dm, k, "[Auto]", blank(k), QDate(2019, 3, 6));
        QCOMPARE(s.number, "10001/06032019/" + suffix);
        // A shown number that is stored changes that row.
        s = Registrations::save(dm, k, "10000/05032019/" + suffix, blank(k), QDate(2019, 3, 7));
        QVERIFY(!s.inserted);
        QCOMPARE(Fixture::scalar("select count(*) from " + k.table).toInt(), 2);
        QVERIFY(Fixture::scalar("select validasi from " + k.table + " limit 1").isNull());
    }

    // Past 99999 the newest number sorts first as text; the next is still one more.
    void highestSequenceNotTextOrder() {
        const auto &k = Registrations::baptism();
        Fixture::exec("insert into daftar_baptis(no_reg)values('99999/01012030/BPT'),('100000/02012030/BPT')");
        QCOMPARE(Registrations::save(Fixture::dm(), k, "[Auto]", blank(k), QDate(2030, 1, 3)).number,
                 QString("100001/03012030/BPT"));
    }

    // Workstations saving at the same moment all get distinct numbers.
    void concurrentSaves() {
        const auto &k = Registrations::marriage();
        const QStringList errors = Fixture::concurrently(4, [&](TDM &dm, int) {
            for (int i = 0; i < 5; ++i) Registrations::save(dm, k, "[Auto]", blank(k), QDate(2019, 3, 5));
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(Fixture::scalar("select count(distinct no_reg) from daftar_nikah").toInt(), 20);
        QCOMPARE(Fixture::scalar("select max(no_reg) from daftar_nikah").toString(), QString("10019/05032019/NKH"));
    }

    void ages_data() {
        QTest::addColumn<QDate>("born");
        QTest::addColumn<QDate>("on");
        QTest::addColumn<int>("years");
        QTest::newRow("ten days before the 40th") << QDate(1986, 12, 26) << QDate(2026, 12, 16) << 39;
        QTest::newRow("the day before") << QDate(1986, 12, 17) << QDate(2026, 12, 16) << 39;
        QTest::newRow("on the birthday") << QDate(1986, 12, 16) << QDate(2026, 12, 16) << 40;
        QTest::newRow("leap day, common year, 28 Feb") << QDate(2000, 2, 29) << QDate(2021, 2, 28) << 20;
        QTest::newRow("leap day, common year, 1 Mar") << QDate(2000, 2, 29) << QDate(2021, 3, 1) << 21;
        QTest::newRow("zero date") << QDate(1899, 12, 30) << QDate(2026, 12, 16) << 0;
        QTest::newRow("future") << QDate(2027, 1, 1) << QDate(2026, 12, 16) << 0;
    }
    void ages() {
        QFETCH(QDate, born);
        QFETCH(QDate, on);
        QFETCH(int, years);
        QCOMPARE(Age::years(born, on), years);
    }
};

QTEST_MAIN(Numbers)
#include "numbers.moc"
