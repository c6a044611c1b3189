// The counts kept with the register (jumlah_jemaat, jumlah_kk): after every
// kind of write of detail_kk and header_kk, from one connection or from two
// at once, they equal what counting the register gives.
#include <QTest>

#include "core/dberror.h"
#include "core/query.h"
#include "support/fixture.h"
#include "support/keptcounts.h"

namespace {

// Compares the kept rows with a fresh count of the register. It runs after arrange and again after
// the writes, so both the starting state and each change are checked.
void compareCounts() {
    QCOMPARE(KeptCounts::members(), KeptCounts::countedMembers());
    QCOMPARE(KeptCounts::households(), KeptCounts::countedHouseholds());
}

// A small register: two households, members with every counted column set,
// and with each of them NULL.
void arrange() {
    // Four households, one with a NULL sector and one with neither a number nor a status.
    Fixture::exec(
        "insert into header_kk(nik,sekpel,sts_hidup)values('NK-10001',1,'Hidup'),('NK-10002',2,'Hidup'),"
        "('NK-10003',null,'Hidup'),(null,3,null)");
    // The first four members have every counted column set. Each of the next six has exactly one
    // of sts_hidup, sekpel, pelkat, sex, sidi or nij NULL, in that order.
    Fixture::exec(
        "insert into detail_kk(nik,nij,sts_hidup,sekpel,pelkat,sex,sidi)values"
        "('NK-10001','NJ-10001.00001','Hidup',1,'PKB','Pria','SUDAH'),"
        "('NK-10001','NJ-10001.00002','Hidup',1,'PKP','Wanita','SUDAH'),"
        "('NK-10001','NJ-10001.00003','Hidup',1,'PA','Pria','BELUM'),"
        "('NK-10002','NJ-10002.00001','Hidup',2,'GP','Wanita','BELUM'),"
        "('NK-10002','NJ-10002.00002',null,2,'GP','Wanita','BELUM'),"
        "('NK-10002','NJ-10002.00003','Hidup',null,'PT','Pria','BELUM'),"
        "('NK-10002','NJ-10002.00004','Hidup',2,null,'Pria','BELUM'),"
        "('NK-10002','NJ-10002.00005','Hidup',2,'PT',null,'BELUM'),"
        "('NK-10002','NJ-10002.00006','Hidup',2,'PT','Pria',null),"
        "('NK-10002',null,'Hidup',2,'PT','Pria','BELUM')");
}

}  // namespace

class CountsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { Fixture::fresh(); }

    // clang-format off
    void keptThroughEveryWrite_data() {
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("nothing more") << QStringList{};
        // A plain move from PA to PT for one living member.
        QTest::newRow("group changed") << QStringList{"update detail_kk set pelkat='PT' where nij='NJ-10001.00003'"};
        QTest::newRow("sector to and from NULL") << QStringList{
            "update detail_kk set sekpel=null where nij='NJ-10001.00001'",
            "update detail_kk set sekpel=4 where nij='NJ-10002.00003'"};
        QTest::newRow("group to and from NULL") << QStringList{
            "update detail_kk set pelkat=null where nij='NJ-10001.00002'",
            "update detail_kk set pelkat='GP' where nij='NJ-10002.00004'"};
        QTest::newRow("sex and confirmation to and from NULL") << QStringList{
            "update detail_kk set sex=null,sidi=null where nij='NJ-10001.00001'",
            "update detail_kk set sex='Wanita' where nij='NJ-10002.00005'",
            "update detail_kk set sidi='SUDAH' where nij='NJ-10002.00006'"};
        QTest::newRow("status: died, back, NULL") << QStringList{
            "update detail_kk set sts_hidup='Meninggal',tgl_meninggal='2026-12-01' where nij='NJ-10001.00001'",
            "update detail_kk set sts_hidup='Hidup' where nij='NJ-10002.00002'",
            "update detail_kk set sts_hidup=null where nij='NJ-10002.00001'"};
        QTest::newRow("status in another case, with a blank") << QStringList{
            "update detail_kk set sts_hidup='HIDUP' where nij='NJ-10001.00002'",
            "update detail_kk set sts_hidup='hidup ' where nij='NJ-10001.00003'"};
        // After the first statement two rows have a NULL number: NJ-10001.00003 (PA) and the
        // original one (PT). The pelkat filter makes the second statement renumber only the PT
        // row.
        QTest::newRow("member number to and from NULL") << QStringList{
            "update detail_kk set nij=null where nij='NJ-10001.00003'",
            "update detail_kk set nij='NJ-10002.00007' where nij is null and pelkat='PT'"};
        // Only columns outside the counts change, across every row, so the kept counts must not
        // move.
        QTest::newRow("uncounted columns only") << QStringList{
            "update detail_kk set nama_gabung='X',tgl_lahir_now='2027-01-01'"};
        QTest::newRow("member moved to another household") << QStringList{
            "update detail_kk set nik='NK-10001',sekpel=1 where nij='NJ-10002.00001'"};
        // One statement rewrites every row: men to PKB, women to PKP, and NJ-10002.00005, whose
        // sex is NULL, to GP.
        QTest::newRow("set-based regrouping, as the daily maintenance") << QStringList{
            "update detail_kk set pelkat=case when sex='Pria' then 'PKB' when sex='Wanita' then 'PKP' else 'GP' end"};
        // Every row moves up one sector: the NULL sector of NJ-10002.00003 becomes 1, and sectors
        // 1 and 2 become 2 and 3.
        QTest::newRow("every member changes sector") << QStringList{"update detail_kk set sekpel=ifnull(sekpel,0)+1"};
        // The first number already exists, so its row is updated to sector 9 and PKLU; the second
        // number is new and is inserted.
        QTest::newRow("upsert on the member number") << QStringList{
            "insert into detail_kk(nij,sts_hidup,sekpel,pelkat)values('NJ-10001.00001','Hidup',9,'PKLU') "
            "on duplicate key update sekpel=values(sekpel),pelkat=values(pelkat)",
            "insert into detail_kk(nij,sts_hidup,sekpel,pelkat)values('NJ-10009.00001','Hidup',9,'PKLU') "
            "on duplicate key update sekpel=values(sekpel)"};
        // Replaces an existing member whole, changing its sector and group.
        QTest::newRow("replace") << QStringList{
            "replace into detail_kk(nij,sts_hidup,sekpel,pelkat,sex,sidi)values('NJ-10001.00002','Hidup',5,'GP','Wanita','BELUM')"};
        QTest::newRow("deletes") << QStringList{
            "delete from detail_kk where nij='NJ-10001.00001'", "delete from detail_kk where nik='NK-10002'"};
        // All these writes run inside one transaction and are rolled back, so the counts must end
        // where arrange left them.
        QTest::newRow("a write undone") << QStringList{
            "start transaction", "update detail_kk set sts_hidup='Meninggal'", "delete from header_kk",
            "insert into detail_kk(nij,sts_hidup,sekpel)values('NJ-10005.00001','Hidup',5)", "rollback"};
        // The household without a number gets one along with status "Hidup"; the alamat change
        // touches no counted column.
        QTest::newRow("households: sector, status, number, delete") << QStringList{
            "update header_kk set sekpel=5 where nik='NK-10001'",
            "update header_kk set sekpel=null where nik='NK-10002'",
            "update header_kk set sts_hidup='Attestasi' where nik='NK-10003'",
            "update header_kk set nik='NK-10004',sts_hidup='Hidup' where nik is null",
            "update header_kk set alamat='Jl. Baru'",
            "delete from header_kk where nik='NK-10001'"};
        QTest::newRow("everything deleted") << QStringList{"delete from detail_kk", "delete from header_kk"};
    }
    // clang-format on

    void keptThroughEveryWrite() {
        QFETCH(QStringList, writes);
        arrange();
        compareCounts();
        for (const QString &sql : writes) Fixture::exec(sql);
        compareCounts();
        // After everything is deleted, the kept tables must hold no rows at all, not rows with
        // zero.
        if (QTest::currentDataTag() == QLatin1String("everything deleted")) {
            QCOMPARE(KeptCounts::members(), QStringList());
            QCOMPARE(KeptCounts::households(), QStringList());
        }
    }

    // Two workstations writing members of the same groups and sectors at the
    // same moment, one statement at a time and in transactions: no count is
    // lost. A write the server refuses as a deadlock is undone as a whole
    // (its count with it) and tried again.
    void twoConnectionsAtOnce() {
        arrange();
        // Two workers, w 0 and 1, each run on their own data module; any exception a worker lets
        // escape comes back in errors.
        const QStringList errors = Fixture::concurrently(2, [](TDM &dm, int w) {
            TQuery q(dm.ZConnection1, "QCounts");
            auto exec = [&](const QString &sql) {
                q.clear();
                q.add(sql);
                q.execute();
            };
            // One statement on its own, tried again when the server undid it.
            auto run = [&](const QString &sql) {
                // Non-conflict errors are rethrown at once. A conflict is retried up to 22 tries
                // in all, since the attempt after number 20 rethrows.
                for (int attempt = 0;; ++attempt) {
                    try {
                        exec(sql);
                        return;
                    } catch (const DbError &e) {
                        if (!e.isConflict() || attempt > 20) throw;
                    }
                }
            };
            // Member numbers NJ-20… and NJ-21… keep the two workers on separate rows, while they
            // share the groups GP and PT, sectors 1 to 3 and household NK-10002.
            for (int i = 0; i < 150; ++i) {
                const QString nij = QStringLiteral("NJ-2%1.%2").arg(w).arg(i, 5, 10, QChar('0'));
                const QString group = i % 2 ? "GP" : "PT";
                run(QStringLiteral("insert into detail_kk(nik,nij,sts_hidup,sekpel,pelkat,sex,sidi)values"
                                   "('NK-10002','%1','Hidup',%2,'%3','Pria','BELUM')")
                        .arg(nij)
                        .arg(i % 3 + 1)
                        .arg(group));
                // Flips the group the insert gave, GP to PT or PT to GP. For the same i, (i + w) %
                // 3 sends the two workers to different sectors.
                run(QStringLiteral("update detail_kk set pelkat='%1',sekpel=%2 where nij='%3'")
                        .arg(i % 2 ? "PT" : "GP")
                        .arg((i + w) % 3 + 1)
                        .arg(nij));
                // Members with i = 0, 3, …, 147 are deleted: 50 of 150, leaving 100 per worker.
                if (i % 3 == 0) run(QStringLiteral("delete from detail_kk where nij='%1'").arg(nij));
                // Fifteen saves per worker, at i = 0, 10, …, 140.
                if (i % 10 == 0) {
                    // A whole save: the same two groups touched in the other
                    // order; undone as a whole and run again on a deadlock.
                    for (int attempt = 0;; ++attempt) {
                        try {
                            exec("start transaction");
                            // Toggles between Hidup and Meninggal every own member of one group:
                            // worker 0 its PT members, worker 1 its GP members.
                            exec(QStringLiteral("update detail_kk set sts_hidup=if(sts_hidup='Hidup','Meninggal','Hidup') "
                                                "where nij like 'NJ-2%1.%%' and pelkat='%2'")
                                     .arg(w)
                                     .arg(w ? "GP" : "PT"));
                            exec(QStringLiteral("update detail_kk set sekpel=sekpel where nij='%1'").arg(nij));
                            exec(QStringLiteral("update header_kk set sekpel=%1 where nik='NK-10002'").arg(i % 4 + 1));
                            exec("commit");
                            break;
                        } catch (const DbError &e) {
                            // The rollback runs on any failure, so the connection leaves the open
                            // transaction before the retry or the rethrow.
                            exec("rollback");
                            if (!e.isConflict() || attempt > 20) throw;
                        }
                    }
                }
            }
        });
        QCOMPARE(errors, QStringList());
        compareCounts();
        // Two workers with 100 remaining members each give 200.
        QVERIFY(Fixture::scalar("select count(*) from detail_kk where nij like 'NJ-2%'").toInt() == 200);
    }

    // Two workstations moving members between the same two groups in
    // opposite directions, one statement at a time and without trying
    // again: the count rows are written in one order, so neither is undone
    // as a deadlock.
    void oppositeMovesDoNotDeadlock() {
        arrange();
        // Adds one extra member per worker, both in sector 1: worker 0 moves NJ-30000.00000 (GP)
        // and worker 1 moves NJ-30001.00000 (PT).
        Fixture::exec("insert into detail_kk(nij,sts_hidup,sekpel,pelkat)values('NJ-30000.00000','Hidup',1,'GP'),"
                      "('NJ-30001.00000','Hidup',1,'PT')");
        const QStringList errors = Fixture::concurrently(2, [](TDM &dm, int w) {
            TQuery q(dm.ZConnection1, "QMoves");
            for (int i = 0; i < 300; ++i) {
                // At i = 0 worker 0 sets PT and worker 1 sets GP, so at every step each moves its
                // member into the group the other is leaving. After 300 steps, an even count, both
                // end in their starting group.
                const bool there = (i + w) % 2 == 0;
                q.clear();
                q.add(QStringLiteral("update detail_kk set pelkat='%1' where nij='NJ-3000%2.00000'")
                          .arg(there ? "PT" : "GP")
                          .arg(w));
                // There is no retry here: a deadlock error would escape the worker and appear in
                // errors.
                q.execute();
            }
        });
        QCOMPARE(errors, QStringList());
        compareCounts();
    }
};

QTEST_MAIN(CountsTest)
#include "counts.moc"
