// Running numbers: distinct under concurrent saves from two workstations.
#include <QTest>

#include "core/dberror.h"
#include "core/formats.h"
#include "core/numbering.h"
#include "support/fixture.h"

namespace {

// The household number as its screen makes it: "NK-" and the last number plus one.
QString nextHousehold(TQuery &q) {
    q.clear();
    q.add("select nik from header_kk");
    q.add("order by nik desc limit 1");
    q.open();
    return "NK-" + Fmt::pad(Numbering::following(q.field("nik").asString(), 10000, 5), 5);
}

void storeHousehold(TQuery &q, const QString &nik) {
    q.clear();
    q.add("insert into header_kk(nik,nama_kk)values(:ni,:nm)");
    q.param("ni").setText(nik);
    q.param("nm").setText("KELUARGA " + nik);
    q.execute();
}

}  // namespace

class RunningNumbers : public QObject {
    Q_OBJECT
private slots:
    void init() { Fixture::fresh(); }

    void following_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("digits");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("none yet") << "" << 5 << qint64(10000);
        QTest::newRow("household") << "NK-10099" << 5 << qint64(10100);
        QTest::newRow("member sequence") << "NJ-10002.00007" << 5 << qint64(8);
        QTest::newRow("worship code") << "IM-16122026-10041" << 5 << qint64(10042);
        QTest::newRow("no digits") << "NK-" << 5 << qint64(10000);
    }
    void following() {
        QFETCH(QString, last);
        QFETCH(int, digits);
        QFETCH(qint64, expected);
        QCOMPARE(Numbering::following(last, 10000, digits), expected);
    }

    void twoWorkstationsNeverReceiveTheSameNumber() {
        QStringList got[2];
        const QStringList errors = Fixture::concurrently(2, [&](TDM &dm, int w) {
            for (int i = 0; i < 200; ++i)
                got[w] << Numbering::allocate([&] { return nextHousehold(dm.Q1); },
                                              [&](const QString &n) { storeHousehold(dm.Q2, n); });
        });
        QCOMPARE(errors, QStringList());
        QCOMPARE(got[0].size() + got[1].size(), 400);
        QSet<QString> all(got[0].begin(), got[0].end());
        all.unite(QSet<QString>(got[1].begin(), got[1].end()));
        QCOMPARE(all.size(), 400);
        QCOMPARE(Fixture::scalar("select count(distinct nik) from header_kk").toInt(), 400);
        QCOMPARE(Fixture::scalar("select min(nik) from header_kk").toString(), QString("NK-10000"));
        QCOMPARE(Fixture::scalar("select max(nik) from header_kk").toString(), QString("NK-10399"));
    }

    void otherErrorsAreNotRetried() {
        int calls = 0;
        QVERIFY_THROWS_EXCEPTION(DbError, Numbering::allocate([&] { ++calls; return QString("X"); },
                                                              [](const QString &) { throw DbError("gone", 2013); }));
        QCOMPARE(calls, 1);
    }
};

QTEST_MAIN(RunningNumbers)
#include "numbering.moc"
