// Rows read as they are asked for (TQuery::openStream): the same rows as a
// statement read whole, the connection free for any other statement at any
// point of the stream, and a stream cut short by a lost connection says so.
#include <QTest>

#include "core/dberror.h"
#include "support/fixture.h"

namespace {

void prepare(TQuery &q, const QString &sql, const QVariantMap &params) {
    q.clear();
    q.add(sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.param(it.key()).setValue(it.value());
}

qint64 connectionId() {
    return Fixture::scalar("select connection_id()").toLongLong();
}

}  // namespace

class Streams : public QObject {
    Q_OBJECT
private slots:
    void init() { Fixture::fresh(); }

    // Text and prepared statements, NULLs, dates, values longer than the
    // buffers a prepared statement's stream starts with, and no rows at all.
    void streamedRowsEqualRowsReadWhole_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<int>("count");
        const QString rows = QStringLiteral(
            "select seq as n, if(seq mod 3 = 0, null, concat('NAMA ', seq)) as nama, "
            "date_add('2026-01-01', interval seq day) as tgl, seq * 1000000.25 as nominal, "
            "repeat('x', seq mod 700) as catatan from seq_1_to_2500");
        QTest::newRow("text") << rows + " order by seq" << QVariantMap{} << 2500;
        QTest::newRow("prepared") << rows + " where seq >= :lo order by seq desc" << QVariantMap{{"lo", 2}} << 2499;
        QTest::newRow("no rows") << rows + " where seq > :lo" << QVariantMap{{"lo", 9999}} << 0;
    }
    void streamedRowsEqualRowsReadWhole() {
        QFETCH(QString, sql);
        QFETCH(QVariantMap, params);
        QFETCH(int, count);
        TDM &dm = Fixture::dm();
        prepare(dm.Q1, sql, params);
        dm.Q1.open();
        const QVector<QVector<QVariant>> whole = dm.Q1.rows();
        QCOMPARE(whole.size(), count);

        prepare(dm.Q2, sql, params);
        const std::shared_ptr<RowStream> s = dm.Q2.openStream();
        QCOMPARE(s->columns(), dm.Q1.columns());
        QCOMPARE(dm.Q2.columns(), dm.Q1.columns());
        if (count > 0) {
            QVERIFY(s->has(0));
            QVERIFY(s->count() < count);  // read as asked for, not all at once
            QVERIFY(!s->complete());
            QCOMPARE(dm.Q2.recordCount(), 0);  // the statement's rows follow once complete
        }
        for (int i = 0; i < count; i += 97) QVERIFY(s->has(i));
        QVERIFY(!s->has(count));
        QVERIFY(s->complete());
        QCOMPARE(s->failure(), QString());
        QCOMPARE(s->rows(), whole);
        QCOMPARE(dm.Q2.rows(), whole);
    }

    // Another statement on the connection while a stream is half read: the
    // stream's rows are read first, both are right, and the statement that
    // opened the stream can run again at once.
    void otherStatementsWhileAStreamIsHalfRead() {
        TDM &dm = Fixture::dm();
        prepare(dm.Q2, "select seq from seq_1_to_5000 where seq >= :lo order by seq", {{"lo", 1}});
        std::shared_ptr<RowStream> s = dm.Q2.openStream();
        QVERIFY(s->has(10) && !s->complete());
        // A text statement, a prepared one and a command, each on the same connection.
        QCOMPARE(Fixture::scalar("select count(*) from seq_1_to_70").toInt(), 70);
        QVERIFY(s->complete());
        QCOMPARE(s->count(), 5000);
        QCOMPARE(s->rows().last().first().toInt(), 5000);

        s = dm.Q2.openStream();
        QVERIFY(s->has(3));
        prepare(dm.Q3, "select :v + 1 as w", {{"v", 41}});
        dm.Q3.open();
        QCOMPARE(dm.Q3.field("w").asInteger(), 42);
        QCOMPARE(s->count(), 5000);

        s = dm.Q2.openStream();
        QVERIFY(s->has(3));
        dm.ZConnection1.command("set @tirona_probe = 1");
        QVERIFY(s->complete());

        // The same statement again while its stream is half read: the stream
        // keeps its own rows, the statement has the new ones.
        s = dm.Q2.openStream();
        QVERIFY(s->has(3));
        prepare(dm.Q2, "select seq from seq_1_to_5 order by seq desc", {});
        dm.Q2.open();
        QCOMPARE(s->count(), 5000);
        QCOMPARE(s->rows().first().first().toInt(), 1);
        QCOMPARE(dm.Q2.recordCount(), 5);
        QCOMPARE(dm.Q2.field("seq").asInteger(), 5);
    }

    // A stream dropped before its end leaves the connection free.
    void droppedStreamLeavesTheConnectionFree() {
        TDM &dm = Fixture::dm();
        for (const QVariantMap &params : {QVariantMap{}, QVariantMap{{"lo", 1}}}) {
            prepare(dm.Q2, params.isEmpty() ? "select seq from seq_1_to_20000" : "select seq from seq_1_to_20000 where seq >= :lo",
                    params);
            std::shared_ptr<RowStream> s = dm.Q2.openStream();
            QVERIFY(s->has(5));
            s.reset();
            QCOMPARE(Fixture::scalar("select 7").toInt(), 7);
            dm.Q2.open();
            QCOMPARE(dm.Q2.recordCount(), 20000);
        }
    }

    // The connection killed while the rows still arrive: the rows end where
    // they were cut, the stream says why, the statement does not take them
    // as its rows, and the next statement runs on a new connection.
    void streamCutShortByALostConnectionSaysSo() {
        TDM &dm = Fixture::dm();
        const QString rows = "select seq, repeat('x', 200) as pad from seq_1_to_300000";
        for (const QVariantMap &params : {QVariantMap{}, QVariantMap{{"lo", 1}}}) {
            const qint64 id = connectionId();
            prepare(dm.Q2, params.isEmpty() ? rows : rows + " where seq >= :lo", params);
            std::shared_ptr<RowStream> s = dm.Q2.openStream();
            QVERIFY(s->has(10));
            auto other = Fixture::second("killer");
            other->Q1.clear();
            other->Q1.add(QStringLiteral("kill %1").arg(id));
            other->Q1.execute();
            s->readAll();
            QVERIFY(s->complete());
            QVERIFY2(s->failure().contains("Lost connection"), qPrintable(s->failure()));
            QVERIFY(s->count() < 300000);
            QCOMPARE(dm.Q2.recordCount(), 0);
            QVERIFY(connectionId() != id);
        }
    }
};

QTEST_MAIN(Streams)
#include "streams.moc"
