// Statement objects against the real server: how values travel and read back.
#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QThread>
#include <thread>

#include "core/dberror.h"
#include "core/formats.h"
#include "support/fixture.h"

// Each slot drives TQuery objects of the fixture's TDM against the server: clear() empties the
// text, add() appends a line, param() binds by name without the colon, then open() reads rows or
// execute() runs a command.
class Statements : public QObject {
    Q_OBJECT
private slots:
    void init() { Fixture::fresh(); }

    void nullColumnsReadAsEmptyZeroAndZeroDate() {
        // NULL in text, date and numeric columns shows what each accessor reads in place of a
        // value.
        Fixture::exec("insert into detail_kk(nij,nama_gabung,tgl_lahir,sekpel)values('NJ-10000.00001',NULL,NULL,NULL)");
        TQuery &q = Fixture::dm().Q1;
        q.clear();
        q.add("select nama_gabung,tgl_lahir,sekpel from detail_kk");
        q.add("where nij=:nj");
        q.param("nj").setText("NJ-10000.00001");
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.field("nama_gabung").asString(), QString());
        QCOMPARE(q.field("sekpel").asInteger(), 0);
        QCOMPARE(q.field("sekpel").asFloat(), 0.0);
        // A NULL date reads as Fmt::zeroDate(), which the next check on the same column shows to
        // be 30 December 1899.
        QCOMPARE(q.field("tgl_lahir").asDate(), Fmt::zeroDate());
        QCOMPARE(q.field("TGL_LAHIR").asDate(), QDate(1899, 12, 30));  // names are case-insensitive
    }

    void valuesRoundTripByKind() {
        TQuery &q = Fixture::dm().Q2;
        q.clear();
        q.add("insert into ibadah_minggu(kode,tgl,jam,kantong_rutin,jml_jemaat,keterangan)");
        q.add("values(:kd,:tg,:jm,:kr,:jj,:ket)");
        q.param("kd").setText("IM-16122026-10000");
        q.param("tg").setDate(QDate(2026, 12, 13));
        q.param("jm").setText("09:00");
        q.param("kr").setFloat(1250000.5);
        q.param("jj").setInteger(321);
        q.param("ket").setNull();
        q.execute();
        QCOMPARE(q.rowsAffected(), 1);

        q.clear();
        q.add("select * from ibadah_minggu where kode=:kd");
        q.param("kd").setText("IM-16122026-10000");
        q.open();
        QCOMPARE(q.field("tgl").asDate(), QDate(2026, 12, 13));
        // asString on a date column formats day/month/year with slashes, so 13 December 2026 reads
        // as 13/12/2026.
        QCOMPARE(q.field("tgl").asString(), QString("13/12/2026"));
        QCOMPARE(q.field("jam").asString(), QString("09:00"));  // a colon inside a value is no marker
        QCOMPARE(q.field("kantong_rutin").asFloat(), 1250000.5);
        QCOMPARE(q.field("jml_jemaat").asInteger(), 321);
        QVERIFY(q.field("keterangan").isNull());
    }

    void parameterUsedTwiceAndNamesStartingWithDigits() {
        TQuery &q = Fixture::dm().Q3;
        q.clear();
        // :ni appears twice and takes one bound value, which the alamat check reads back; :2nm
        // shows that a marker may begin with a digit.
        q.add("insert into header_kk(nik,nama_kk,alamat)values(:ni,:2nm,:ni)");
        q.param("ni").setText("NK-10000");
        q.param("2nm").setText("SIMATUPANG");
        q.execute();
        QCOMPARE(Fixture::scalar("select alamat from header_kk where nik='NK-10000'").toString(), QString("NK-10000"));
        QCOMPARE(Fixture::scalar("select nama_kk from header_kk").toString(), QString("SIMATUPANG"));
        // Markers inside quoted literals are text, not parameters.
        q.clear();
        q.add("select count(*) as n from header_kk where nik=:ni and nama_kk<>':zz'");
        // paramNames lists each marker once; ':zz' sits inside a quoted literal and is left out.
        QCOMPARE(q.paramNames(), QStringList{"ni"});
    }

    void unboundOrUnknownParameterIsRefused() {
        TQuery &q = Fixture::dm().Q1;
        q.clear();
        q.add("insert into header_kk(nik,nama_kk)values(:ni,:nm)");
        q.param("ni").setText("NK-10001");
        try {
            // DbError names the unbound marker, and the count of 0 below shows no row was written.
            q.execute();
            QFAIL("an unbound parameter was sent");
        } catch (const DbError &e) {
            QVERIFY(e.message().contains("nm"));
        }
        QCOMPARE(Fixture::scalar("select count(*) from header_kk").toInt(), 0);
        // param() on a name absent from the statement text throws instead of adding a binding.
        QVERIFY_THROWS_EXCEPTION(DbError, q.param("typo"));
        // A typed NULL is a value, not a missing one.
        q.param("nm").setNull();
        // The binding for ni set before the failed execute is still in place, so only nm needed a
        // value.
        q.execute();
        QCOMPARE(Fixture::scalar("select count(*) from header_kk where nama_kk is null").toInt(), 1);
    }

    void jpegBlobRoundTrip() {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(QColor(10, 20, 200));
        QByteArray jpeg;
        QBuffer buf(&jpeg);
        buf.open(QIODevice::WriteOnly);
        QVERIFY(img.save(&buf, "JPEG"));
        // The 300000 appended zero bytes make the blob large and full of NULs; the read must match
        // byte for byte, and the image still decodes with the padding.
        jpeg.append(QByteArray(300000, '\0'));  // larger than a small packet, with NUL bytes

        TQuery &q = Fixture::dm().Q4;
        q.clear();
        q.add("insert into foto_default(foto,foto_nikah)values(:ft,:fn)");
        q.param("ft").setBlob(jpeg);
        // setNull given a byte-array type stores a typed NULL, which asBytes reads back as empty.
        q.param("fn").setNull(QMetaType::fromType<QByteArray>());
        q.execute();
        q.clear();
        q.add("select * from foto_default");
        q.open();
        QCOMPARE(q.field("foto").asBytes(), jpeg);
        QVERIFY(q.field("foto_nikah").asBytes().isEmpty());
        QVERIFY(!QImage::fromData(q.field("foto").asBytes()).isNull());
    }

    void serverErrorTextReachesDbError() {
        TQuery &q = Fixture::dm().Q1;
        q.clear();
        q.add("select no_such_column from header_kk");
        try {
            q.open();
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains("Unknown column 'no_such_column'"), qPrintable(e.message()));
            // code() carries the server's own error number alongside the message text.
            QCOMPARE(e.code(), 1054);
        }
    }

    void earlierStatementsStayDoneWhenALaterOneFails() {
        TQuery &q = Fixture::dm().Q1;
        q.clear();
        q.add("insert into header_kk(nik,nama_kk)values('NK-10005','A')");
        // Each execute stands alone: this row stays after the second insert fails, and
        // isDuplicateKey classifies that failure.
        q.execute();
        q.clear();
        q.add("insert into header_kk(nik,nama_kk)values('NK-10005','B')");  // duplicate household number
        try {
            q.execute();
            QFAIL("duplicate accepted");
        } catch (const DbError &e) {
            QVERIFY(e.isDuplicateKey());
        }
        QCOMPARE(Fixture::scalar("select nama_kk from header_kk").toString(), QString("A"));
    }

    void rowsStayWithTheStatementAcrossOtherStatementsAndReconnects() {
        Fixture::exec("insert into header_kk(nik,nama_kk)values('NK-10000','A'),('NK-10001','B'),('NK-10002','C')");
        TDM &dm = Fixture::dm();
        dm.Q5.clear();
        dm.Q5.add("select nik from header_kk order by nik");
        dm.Q5.open();
        // open() leaves the cursor on the first row, so this next() moves it to NK-10001, the
        // position read after the reconnect and delete.
        dm.Q5.next();
        dm.ZConnection1.reconnect();
        dm.Q1.clear();
        dm.Q1.add("delete from header_kk");
        dm.Q1.execute();
        // Q5 keeps the rows it read, so neither the reconnect nor Q1 deleting every row changes
        // its count or its current row.
        QCOMPARE(dm.Q5.recordCount(), 3);
        QCOMPARE(dm.Q5.field("nik").asString(), QString("NK-10001"));
        QStringList seen;
        // first() rewinds, and the loop stops once eof() is true after the third next().
        for (dm.Q5.first(); !dm.Q5.eof(); dm.Q5.next()) seen << dm.Q5.field("nik").asString();
        QCOMPARE(seen, (QStringList{"NK-10000", "NK-10001", "NK-10002"}));
        // Past the last row every column reads as empty.
        QCOMPARE(dm.Q5.field("nik").asString(), QString());
    }

    void droppedConnectionIsReopenedOnce() {
        TDM &dm = Fixture::dm();
        dm.Q1.clear();
        dm.Q1.add("select connection_id() as id");
        dm.Q1.open();
        const qint64 id = dm.Q1.field("id").asInteger();
        // Another session kills ours, as a server restart or an idle timeout would.
        auto other = Fixture::second("killer");
        other->Q1.clear();
        other->Q1.add(QStringLiteral("kill %1").arg(id));
        other->Q1.execute();
        dm.Q1.clear();
        dm.Q1.add("select connection_id() as id, curdate() as today");
        // This open meets the killed connection, so it runs on a reopened one and returns a new id
        // rather than throwing.
        dm.Q1.open();
        QVERIFY(dm.Q1.field("id").asInteger() != id);
        // The fixed clock is re-applied to the new session.
        QCOMPARE(dm.Q1.field("today").asDate(), Fixture::defaultNow().date());
    }

    // Killing our connection while a statement runs: a statement that reads
    // is run again on a new connection; one that writes is not (the server
    // may have applied it), the error reaches the caller, and the next
    // statement works on a new connection.
    void droppedDuringAStatementOnlyReadsRunAgain() {
        TDM &dm = Fixture::dm();
        auto other = Fixture::second("killer");
        // killSoon reads this session's id through Q1, then returns a thread that kills that
        // session from the other TDM after 300 ms, in the middle of the one-second sleep started
        // next.
        auto killSoon = [&] {
            dm.Q1.clear();
            dm.Q1.add("select connection_id() as id");
            dm.Q1.open();
            const qint64 id = dm.Q1.field("id").asInteger();
            // The thread holds other by reference; other lives until the slot ends, and every
            // thread is joined before that.
            return std::thread([&other, id] {
                QThread::msleep(300);
                other->Q1.clear();
                other->Q1.add(QStringLiteral("kill %1").arg(id));
                other->Q1.execute();
            });
        };
        std::thread killer = killSoon();
        dm.Q2.clear();
        dm.Q2.add("select sleep(:s) as slept, 7 as n");
        dm.Q2.param("s").setInteger(1);
        // The one-second select is cut by the kill; as a read it is run again and returns n = 7.
        dm.Q2.open();
        killer.join();
        QCOMPARE(dm.Q2.field("n").asInteger(), 7);

        killer = killSoon();
        dm.Q3.clear();
        // The inserted value waits on sleep(1), so the kill lands while this write runs.
        dm.Q3.add("insert into header_kk(nik,nama_kk) select :ni, if(sleep(1)=0,'A','B')");
        dm.Q3.param("ni").setText("NK-10000");
        try {
            dm.Q3.execute();
            // Each path joins before going on, since a joinable std::thread that is destroyed or
            // assigned to ends the program.
            killer.join();
            QFAIL("a write whose connection dropped was reported as done");
        } catch (const DbError &e) {
            killer.join();
            QVERIFY2(e.isLostConnection(), qPrintable(e.message()));
            QVERIFY2(e.message().contains("tidak diulang"), qPrintable(e.message()));
        }
        // Not run a second time behind the caller's back.
        QCOMPARE(Fixture::scalar("select count(*) from header_kk").toInt(), 0);
        // The same text and bindings run again on a fresh connection and add the one row.
        dm.Q3.execute();
        QCOMPARE(Fixture::scalar("select count(*) from header_kk").toInt(), 1);
    }

    // The session is strict: over-long or invalid input is refused, never cut.
    void overLongInputIsRefusedNotCut() {
        TQuery &q = Fixture::dm().Q1;
        q.clear();
        q.add("insert into header_kk(nik,nama_kk,sekpel)values(:ni,:nk,:se)");
        q.param("ni").setText("NK-10000");
        // 101 A characters for nama_kk are refused with an error code instead of being stored cut
        // short.
        q.param("nk").setText(QString(101, QChar('A')));
        q.param("se").setInteger(1);
        try {
            q.execute();
            QFAIL("over-long text stored");
        } catch (const DbError &e) {
            QCOMPARE(e.code(), 1406);
        }
        q.param("nk").setText("A");
        // Text that is not a number for sekpel, which took an integer above, is refused too, and
        // no row from either attempt remains.
        q.param("se").setText("satu");
        QVERIFY_THROWS_EXCEPTION(DbError, q.execute());
        QCOMPARE(Fixture::scalar("select count(*) from header_kk").toInt(), 0);
    }

    // Running a statement again is one execution on the server: prepared
    // once, never reset; statements without values are not prepared at all.
    void preparedOnceExecutedAgainWithoutReset() {
        TDM &dm = Fixture::dm();
        // status reads one session counter through QTemp; field(1) is the value column of show
        // status, and this statement has no parameters, so it is not prepared.
        auto status = [&](const char *name) {
            dm.QTemp.clear();
            dm.QTemp.add(QStringLiteral("show session status like '%1'").arg(QLatin1String(name)));
            dm.QTemp.open();
            return dm.QTemp.field(1).asInteger();
        };
        const qint64 prepares = status("Com_stmt_prepare"), resets = status("Com_stmt_reset"),
                     executes = status("Com_stmt_execute");
        const quint64 trips = dm.ZConnection1.roundTrips();
        // Five opens of the same text with new values: the checks below expect five round trips,
        // one prepare, no reset and five executions, so clear() and add() of unchanged text reuse
        // the prepared statement.
        for (int i = 0; i < 5; ++i) {
            dm.Q4.clear();
            dm.Q4.add("select nik from header_kk where nik=:ni");
            dm.Q4.param("ni").setText(QStringLiteral("NK-1000%1").arg(i));
            dm.Q4.open();
        }
        QCOMPARE(dm.ZConnection1.roundTrips() - trips, quint64(5));
        QCOMPARE(status("Com_stmt_prepare") - prepares, 1);
        QCOMPARE(status("Com_stmt_reset") - resets, 0);
        QCOMPARE(status("Com_stmt_execute") - executes, 5);
        QCOMPARE(status("Com_stmt_prepare") - prepares, 1);  // the status statements themselves are text
    }

    void modelFollowsOpen() {
        Fixture::exec("insert into header_kk(nik,nama_kk)values('NK-10000','A'),('NK-10001','B')");
        TQuery &q = Fixture::dm().Q3;
        // model() is taken once before any open; the same pointer shows the rows of each later
        // open, 2 by 2 here, then none.
        RowsModel *m = q.model();
        q.clear();
        q.add("select nik,nama_kk from header_kk order by nik");
        q.open();
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->columnCount(), 2);
        QCOMPARE(m->data(m->index(1, 1), Qt::DisplayRole).toString(), QString("B"));
        q.clear();
        q.add("select nik from header_kk where nik=:ni");
        q.param("ni").setText("none");
        q.open();
        QCOMPARE(m->rowCount(), 0);
    }
};

QTEST_MAIN(Statements)
#include "statements.moc"
