// The daily member maintenance: permit refresh, transfer link, Pelkat
// reclassification, its progress bar and its failure message. The clock is
// fixed at 16 December 2026 10:00 and the server's curdate() follows it.
#include <QProgressBar>
#include <QScopeGuard>
#include <QTest>

#include "core/clock.h"
#include "session/pelkat.h"
#include "support/fixture.h"

namespace {

// Derives the reference date from the fixture's pinned current time, so every birth date and
// permit period built from it moves with that clock rather than with the machine's date.
QDate today() {
    return Fixture::defaultNow().date();
}

// Inserts one register row. An empty name falls back to the number itself, so rows stay
// distinguishable without a name. The sector and living status default to 1 and "Hidup" unless a
// test sets them.
void addMember(const QString &nij, const QVariant &birth, const QString &sex, const QString &nikah,
               const QVariant &pelkat, const QString &name = QString(), int sekpel = 1,
               const QString &hidup = QStringLiteral("Hidup")) {
    Fixture::exec(
        "insert into detail_kk(nij,nama_gabung,sex,nikah,tgl_lahir,pelkat,sekpel,sts_hidup)"
        "values(:nj,:ng,:sx,:nk,:tl,:pe,:se,:sh)",
        {{"nj", nij},
         {"ng", name.isEmpty() ? nij : name},
         {"sx", sex},
         {"nk", nikah},
         {"tl", birth},
         {"pe", pelkat},
         {"se", sekpel},
         {"sh", hidup}});
}

// Reads a member's group by number. A NULL group comes back as an empty QString, so callers cannot
// tell NULL from empty here.
QString pelkatOf(const QString &nij) {
    return Fixture::scalar("select pelkat from detail_kk where nij=:nj", {{"nj", nij}}).toString();
}

// Every row update of `table` is logged into `upd_log` until the guard ends.
// The log names each row by its `key` column.
[[nodiscard]] auto logUpdates(const QString &table, const QString &key) {
    // The auto-increment id gives every logged update its own row. A member written twice
    // therefore shows up twice, which the count against count(distinct) in manyMembersInBatches
    // depends on.
    Fixture::exec("create table upd_log(id int auto_increment primary key, k varchar(60))");
    // Runs for each updated row rather than once per statement, so the log counts row writes. Both
    // the trigger name and upd_log are fixed, so at most one such guard can be live in a test.
    Fixture::exec(QStringLiteral("create trigger t_upd_log after update on %1 for each row "
                                 "insert into upd_log(k)values(new.%2)")
                      .arg(table, key));
    // The guard drops only the trigger. The upd_log table and its rows stay for the test's later
    // queries.
    return qScopeGuard([] { Fixture::exec("drop trigger if exists t_upd_log"); });
}

// Makes every row update of `table` fail until the guard ends.
[[nodiscard]] auto failUpdates(const QString &table) {
    // Raising SQLSTATE 45000 aborts every UPDATE on the table, which is how the failure tests make
    // the maintenance fail at a chosen step.
    Fixture::exec(QStringLiteral("create trigger t_fail before update on %1 for each row "
                                 "signal sqlstate '45000' set message_text='refused by test'")
                      .arg(table));
    return qScopeGuard([] { Fixture::exec("drop trigger if exists t_fail"); });
}

}  // namespace

// Each slot sets up register rows directly in the database, calls PelkatMaintenance::run, then
// checks the rows, messages and bar it leaves.
class PelkatTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs before every test function, so each test starts from the fixture's fresh state and no
    // rows or triggers carry over.
    void init() { Fixture::fresh(); }

    // ---- Reclassification rules at their boundaries ----------------------

    // clang-format off
    void rules_data() {
        QTest::addColumn<QVariant>("birth");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("nikah");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("expected");
        const QDate t = today();
        // With today at 2026-12-16, born(13, 1) is 2013-12-17. The 13th birthday is then tomorrow,
        // so the member still counts as 12 and the row expects PA.
        auto born = [t](int years, int days = 0) { return QVariant(t.addYears(-years).addDays(days)); };
        // Ages are whole years: born exactly N years ago today is N; a day later is N-1.
        QTest::newRow("12 exactly") << born(12) << "Pria" << "BELUM" << "PT" << "PA";
        QTest::newRow("13 tomorrow") << born(13, 1) << "Pria" << "BELUM" << "PT" << "PA";
        QTest::newRow("13 exactly") << born(13) << "Wanita" << "BELUM" << "PA" << "PT";
        QTest::newRow("17") << born(17) << "Wanita" << "SUDAH" << "PA" << "PT";
        QTest::newRow("18 unmarried") << born(18) << "Pria" << "BELUM" << "PT" << "GP";
        QTest::newRow("35 unmarried") << born(35) << "Wanita" << "BELUM" << "PT" << "GP";
        QTest::newRow("40 unmarried") << born(40) << "Pria" << "BELUM" << "PKB" << "GP";
        QTest::newRow("45 unmarried") << born(45) << "Wanita" << "BELUM" << "PKP" << "GP";
        QTest::newRow("36 married woman") << born(36) << "Wanita" << "SUDAH" << "GP" << "PKP";
        QTest::newRow("36 married man") << born(36) << "Pria" << "SUDAH" << "GP" << "PKB";
        QTest::newRow("36 unmarried man") << born(36) << "Pria" << "BELUM" << "PKB" << "GP";
        QTest::newRow("46 unmarried man") << born(46) << "Pria" << "BELUM" << "GP" << "PKB";
        QTest::newRow("46 unmarried woman") << born(46) << "Wanita" << "BELUM" << "GP" << "PKP";
        QTest::newRow("40 married woman") << born(40) << "Wanita" << "SUDAH" << "GP" << "PKP";
        QTest::newRow("40 married man") << born(40) << "Pria" << "SUDAH" << "GP" << "PKB";
        QTest::newRow("40 empty nikah woman") << born(40) << "Wanita" << "" << "GP" << "PKP";
        QTest::newRow("18 married woman") << born(18) << "Wanita" << "SUDAH" << "PT" << "PKP";
        QTest::newRow("35 married man") << born(35) << "Pria" << "SUDAH" << "GP" << "PKB";
        // An empty, other or unknown marital value, or an empty sex, between the youth and senior
        // ages leaves the held group as it is, as these rows expect.
        QTest::newRow("30 empty nikah unchanged") << born(30) << "Pria" << "" << "PT" << "PT";
        QTest::newRow("30 other nikah unchanged") << born(30) << "Wanita" << "CERAI" << "GP" << "GP";
        QTest::newRow("30 married no sex unchanged") << born(30) << "" << "SUDAH" << "GP" << "GP";
        QTest::newRow("50 no sex unchanged") << born(50) << "" << "SUDAH" << "PKB" << "PKB";
        QTest::newRow("59 married man") << born(59) << "Pria" << "SUDAH" << "PKLU" << "PKB";
        QTest::newRow("60 tomorrow") << born(60, 1) << "Wanita" << "SUDAH" << "PKLU" << "PKP";
        QTest::newRow("60 married man") << born(60) << "Pria" << "SUDAH" << "PKB" << "PKLU";
        QTest::newRow("60 unmarried woman") << born(60) << "Wanita" << "BELUM" << "GP" << "PKLU";
        // From the oldest boundary on, the group is PKLU even with no sex, marital status or held
        // group.
        QTest::newRow("60 nothing known") << born(60) << "" << "" << "" << "PKLU";
        // Both the zero date and a NULL birth date are expected to yield PA, whatever the held
        // group.
        QTest::newRow("no birth date (zero date)") << QVariant(QDate(1899, 12, 30)) << "Pria" << "SUDAH" << "PKB" << "PA";
        // A QVariant typed as QDate but holding no value binds as SQL NULL.
        QTest::newRow("no birth date (NULL)") << QVariant(QMetaType::fromType<QDate>()) << "Wanita" << "SUDAH" << "PKP" << "PA";
        QTest::newRow("held group in other case") << born(5) << "Pria" << "BELUM" << "pa" << "PA";
    }
    // clang-format on

    void rules() {
        QFETCH(QVariant, birth);
        QFETCH(QString, sex);
        QFETCH(QString, nikah);
        QFETCH(QString, held);
        QFETCH(QString, expected);
        // One member per data row, so the final select without a where clause reads exactly this
        // row.
        addMember("NJ-10000.00001", birth, sex, nikah, held);
        // No progress bar is passed, so the run must cope with a null bar.
        PelkatMaintenance::run(Fixture::dm(), nullptr);
        // An empty message list means the run reported no failure.
        QCOMPARE(Fixture::msgs().all(), QStringList());
        // Exact bytes: a group held as "pa" is rewritten as "PA".
        QCOMPARE(Fixture::scalar("select cast(pelkat as binary) from detail_kk").toByteArray(),
                 expected.toUtf8());
    }

    // Every member is processed whatever their status; only members whose
    // group changes are written; a member without a number is never written.
    void writesOnlyChangedMembers() {
        const QDate t = today();
        // Age 70 with status "Meninggal": it is still reclassified from PKB to PKLU.
        addMember("NJ-10000.00001", t.addYears(-70), "Pria", "SUDAH", "PKB", "A", 1, "Meninggal");
        addMember("NJ-10000.00002", t.addYears(-8), "Wanita", "BELUM", "PA");       // already right
        addMember("NJ-10000.00003", t.addYears(-30), "Pria", "SUDAH", QVariant());  // NULL group
        addMember("NJ-10000.00004", t.addYears(-30), "Pria", "", "GP");             // keeps
        // No number and born 1950, so the rules would pick a new group. PT staying put shows such
        // rows are skipped.
        Fixture::exec(
            "insert into detail_kk(nij,nama_gabung,sex,nikah,tgl_lahir,pelkat)"
            "values(NULL,'no number','Pria','SUDAH','1950-01-01','PT')");
        // Set up after the inserts, so only updates made by the run are logged.
        auto guard = logUpdates("detail_kk", "nij");
        PelkatMaintenance::run(Fixture::dm(), nullptr);
        QCOMPARE(pelkatOf("NJ-10000.00001"), QString("PKLU"));
        QCOMPARE(pelkatOf("NJ-10000.00002"), QString("PA"));
        QCOMPARE(pelkatOf("NJ-10000.00003"), QString("PKB"));
        QCOMPARE(pelkatOf("NJ-10000.00004"), QString("GP"));
        QCOMPARE(Fixture::scalar("select pelkat from detail_kk where nij is null").toString(), QString("PT"));
        // Logged keys are sorted, so the comparison ignores the order in which the run wrote them.
        QStringList written;
        for (const QVariantList &r : Fixture::rows("select k from upd_log order by k"))
            written << r[0].toString();
        // Only 00001 (PKB to PKLU) and 00003 (NULL to PKB) change. 00002 already holds PA, and
        // 00004's empty marital status keeps GP.
        QCOMPARE(written, QStringList({"NJ-10000.00001", "NJ-10000.00003"}));
    }

    // Over a thousand changes spread over all groups: every member ends in
    // the group the rules give, and each is written exactly once.
    void manyMembersInBatches() {
        struct Kind {
            int age;
            const char *sex, *nikah, *group;
        };
        // Kind k is given to every i with i % 7 == k. Entry 6 keeps the GP that every row starts
        // with.
        const Kind kinds[] = {{5, "Pria", "BELUM", "PA"},   {15, "Wanita", "BELUM", "PT"},
                              {25, "Pria", "BELUM", "GP"},  {40, "Wanita", "SUDAH", "PKP"},
                              {50, "Pria", "SUDAH", "PKB"}, {70, "Wanita", "SUDAH", "PKLU"},
                              {30, "Pria", "", "GP"}};  // keeps what it holds
        // 1103 = 7 × 157 + 4, so residues 0–3 get 158 members each and residues 4–6 get 157.
        const int n = 1103;
        Fixture::exec("create table seq_src(i int primary key)");
        QStringList values;
        for (int i = 0; i < n; ++i) values << QString::number(i);
        // One multi-row insert builds the number source for the register rows.
        Fixture::exec("insert into seq_src(i) values(" + values.join("),(") + ")");
        for (int k = 0; k < 7; ++k) {
            // Every member starts as GP. lpad gives numbers like i = 42 → NJ-00042.00001, unique
            // per i.
            Fixture::exec(
                "insert into detail_kk(nij,nama_gabung,sex,nikah,tgl_lahir,pelkat)"
                "select concat('NJ-',lpad(i,5,'0'),'.00001'),'x',:sx,:nk,:tl,'GP' from seq_src where i % 7 = "
                ":k",
                {{"sx", kinds[k].sex},
                 {"nk", kinds[k].nikah},
                 {"tl", today().addYears(-kinds[k].age)},
                 {"k", k}});
        }
        auto guard = logUpdates("detail_kk", "nij");
        PelkatMaintenance::run(Fixture::dm(), nullptr);
        QCOMPARE(Fixture::msgs().all(), QStringList());
        // Joining back on the generated number checks that each kind landed in exactly one group,
        // the expected one.
        for (int k = 0; k < 7; ++k) {
            const auto groups = Fixture::rows(
                "select distinct d.pelkat from detail_kk d join seq_src s on "
                "d.nij=concat('NJ-',lpad(s.i,5,'0'),'.00001') "
                "where s.i % 7 = :k",
                {{"k", k}});
            QCOMPARE(groups.size(), 1);
            QCOMPARE(groups[0][0].toString(), QString(kinds[k].group));
        }
        // Members already "GP" (the 25-year-old and the kept ones) are not written.
        const int unchanged =
            int(Fixture::scalar("select count(*) from seq_src where i % 7 in (2,6)").toLongLong());
        QCOMPARE(Fixture::scalar("select count(*) from upd_log").toInt(), n - unchanged);
        // The distinct count equals the total, so no member was written twice.
        QCOMPARE(Fixture::scalar("select count(distinct k) from upd_log").toInt(), n - unchanged);
    }

    // The bar counts the members and ends full (blue), then hidden: the
    // register is reclassified in one statement.
    void progressBar() {
        // Five members aged 20, 40, 60, 80 and 100, all held as PA, so every one changes.
        for (int i = 1; i <= 5; ++i)
            addMember(QString("NJ-10000.%1").arg(i, 5, 10, QChar('0')), today().addYears(-20 * i), "Pria",
                      "SUDAH", "PA");
        // Hidden beforehand, so seeing "shown" proves the run itself showed the bar.
        QProgressBar bar;
        bar.hide();
        QStringList seen;
        // Records each positive value with the maximum, the "phase" property and visibility at
        // that moment. Zero values are ignored.
        connect(&bar, &QProgressBar::valueChanged, [&](int v) {
            if (v > 0)
                seen << QString("%1/%2 %3 %4")
                            .arg(v)
                            .arg(bar.maximum())
                            .arg(bar.property("phase").toString(), bar.isHidden() ? "hidden" : "shown");
        });
        PelkatMaintenance::run(Fixture::dm(), &bar);
        // A single entry means the bar jumped straight to full with phase "high" while visible,
        // with no intermediate steps.
        QCOMPARE(seen, QStringList({"5/5 high shown"}));
        QVERIFY(bar.isHidden());
    }

    void emptyRegisterLeavesBarHidden() {
        QProgressBar bar;
        bar.hide();
        bool shown = false;
        // Latches true if any value change happens while the bar is visible.
        connect(&bar, &QProgressBar::valueChanged, [&] { shown = shown || !bar.isHidden(); });
        PelkatMaintenance::run(Fixture::dm(), &bar);
        QVERIFY(!shown);
        QVERIFY(bar.isHidden());
        QCOMPARE(Fixture::msgs().all(), QStringList());
    }

    // ---- Council permit refresh ------------------------------------------

    // clang-format off
    void permits_data() {
        QTest::addColumn<QVariant>("ijin");
        QTest::addColumn<QString>("aktif");
        // Start/end offsets in days from today, read in pairs. An odd trailing element is never
        // used.
        QTest::addColumn<QList<int>>("periods");  // start, end as days from today, pairs
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<int>("writes");  // row updates of `majelis`
        // A QString-typed null QVariant, so both the stored value and the expectation are SQL
        // NULL.
        const QVariant nullText(QMetaType::fromType<QString>());
        QTest::newRow("P, running period") << QVariant("P") << "Aktif" << QList<int>{-1, 7} << QVariant("Y") << 1;
        QTest::newRow("P, starts today") << QVariant("P") << "Aktif" << QList<int>{0, 7} << QVariant("Y") << 1;
        QTest::newRow("Y, still running") << QVariant("Y") << "Aktif" << QList<int>{-1, 7} << QVariant("Y") << 0;
        QTest::newRow("y, running") << QVariant("y") << "Aktif" << QList<int>{-1, 7} << QVariant("Y") << 1;
        // A period ending today counts as ended at the pinned 10:00, so Y is cleared to empty.
        QTest::newRow("Y, ends today") << QVariant("Y") << "Aktif" << QList<int>{-7, 0} << QVariant("") << 1;
        QTest::newRow("Y, ended yesterday") << QVariant("Y") << "Aktif" << QList<int>{-7, -1} << QVariant("") << 1;
        QTest::newRow("Y, starts tomorrow") << QVariant("Y") << "Aktif" << QList<int>{1, 7} << QVariant("P") << 1;
        QTest::newRow("empty untouched") << QVariant("") << "Aktif" << QList<int>{-1, 7} << QVariant("") << 0;
        QTest::newRow("NULL untouched") << nullText << "Aktif" << QList<int>{-1, 7} << nullText << 0;
        QTest::newRow("not serving untouched") << QVariant("P") << "Selesai" << QList<int>{-1, 7} << QVariant("P") << 0;
        // Starts −3 and +10: the later start is in the future, so the result is P even though the
        // first period is running.
        QTest::newRow("latest start decides: future") << QVariant("Y") << "Aktif" << QList<int>{-3, 3, 10, 20} << QVariant("P") << 1;
        QTest::newRow("latest start decides: running") << QVariant("P") << "Aktif" << QList<int>{-30, -20, -1, 1} << QVariant("Y") << 1;
        // The period starting −10 ended yesterday, so ijin becomes empty although the one starting
        // −30 runs to +30.
        QTest::newRow("latest start decides: ended") << QVariant("P") << "Aktif" << QList<int>{-30, 30, -10, -1} << QVariant("") << 1;
        // The future period leaves P as P, and no write is logged.
        QTest::newRow("latest start decides: unchanged") << QVariant("P") << "Aktif" << QList<int>{-3, 3, 10, 20} << QVariant("P") << 0;
    }
    // clang-format on

    void permits() {
        QFETCH(QVariant, ijin);
        QFETCH(QString, aktif);
        QFETCH(QList<int>, periods);
        QFETCH(QVariant, expected);
        QFETCH(int, writes);
        Fixture::exec("insert into majelis(nimp,sts_aktif,ijin)values('MJ-10000-1',:sa,:ij)",
                      {{"sa", aktif}, {"ij", ijin}});
        // A second serving member without periods, which must keep its P.
        Fixture::exec("insert into majelis(nimp,sts_aktif,ijin)values('MJ-10001-2','Aktif','P')");
        // i + 1 < size stops before an unpaired last element.
        for (int i = 0; i + 1 < periods.size(); i += 2)
            Fixture::exec("insert into majelis_ijin(nimp,tgl_mulai,tgl_selesai)values('MJ-10000-1',:m,:s)",
                          {{"m", today().addDays(periods[i])}, {"s", today().addDays(periods[i + 1])}});
        // Logging starts after setup, so only the run's writes are counted.
        auto guard = logUpdates("majelis", "nimp");
        PelkatMaintenance::run(Fixture::dm(), nullptr);
        // Cast to binary so the comparison sees exact bytes and catches a case difference such as
        // "y" against "Y".
        const QVariant got =
            Fixture::scalar("select cast(ijin as binary) from majelis where nimp='MJ-10000-1'");
        // NULL and empty both become an empty byte array, so nullness is compared on its own
        // first.
        QCOMPARE(got.isNull(), expected.isNull());
        QCOMPARE(got.toByteArray(), expected.toString().toUtf8());
        QCOMPARE(Fixture::scalar("select count(*) from upd_log").toInt(), writes);
        // A member without any period is left as it was.
        QCOMPARE(Fixture::scalar("select ijin from majelis where nimp='MJ-10001-2'").toString(),
                 QString("P"));
    }

    // A date counts as its midnight: at 00:00 on the last day the period still runs.
    void permitAtMidnightOfLastDay() {
        // Pins the clock to 00:00 on the period's last day. The expected Y shows a date is
        // compared as its midnight.
        Clock::fix(QDateTime(today(), QTime(0, 0)));
        Fixture::exec("insert into majelis(nimp,sts_aktif,ijin)values('MJ-10000-1','Aktif','P')");
        Fixture::exec("insert into majelis_ijin(nimp,tgl_mulai,tgl_selesai)values('MJ-10000-1',:m,:s)",
                      {{"m", today().addDays(-3)}, {"s", today()}});
        PelkatMaintenance::run(Fixture::dm(), nullptr);
        QCOMPARE(Fixture::scalar("select ijin from majelis").toString(), QString("Y"));
    }

    // ---- Incoming transfer link ------------------------------------------

    void transfers() {
        // Two members share a name, with sectors 4 and 7. The expected state links the name to
        // NJ-10000.00001 with sector 4.
        addMember("NJ-10000.00001", today().addYears(-30), "Pria", "SUDAH", "PKB", "BUDI SANTOSO", 4);
        addMember("NJ-10000.00002", today().addYears(-20), "Pria", "BELUM", "GP", "BUDI SANTOSO", 7);
        addMember("NJ-10001.00001", today().addYears(-50), "Wanita", "SUDAH", "PKP", "SITI AMINAH", 2);
        addMember("NJ-10002.00001", today().addYears(-50), "Wanita", "SUDAH", "PKP", "ANA", 3);
        auto transfer = [](const QString &no, const QString &sts, const QString &name, const QVariant &nij,
                           const QVariant &sekpel) {
            Fixture::exec(
                "insert into attestasi(no_att,sts_att,nama,nij_nik,sekpel)values(:no,:st,:na,:nn,:se)",
                {{"no", no}, {"st", sts}, {"na", name}, {"nn", nij}, {"se", sekpel}});
        };
        // A NULL int, so the transfer starts with no sector.
        const QVariant noInt(QMetaType::fromType<int>());
        transfer("100000", "MASUK", "BUDI SANTOSO", "", noInt);
        // An outgoing transfer whose name differs only by case still gets the same link as 100000.
        transfer("100001", "KELUAR", "budi santoso", "NJ-OLD", 9);        // same name as the server compares
        // No member of that name: the expected state clears the number to empty and the sector to
        // NULL.
        transfer("100002", "MASUK", "NOBODY HERE", "NJ-99999.00001", 5);  // no such member
        transfer("100003", "KELUAR", "SITI AMINAH", "NJ-OLD", 9);         // shares the incoming name below
        transfer("100004", "MASUK", "Siti Aminah", "NJ-10001.00001", 2);  // itself already right
        transfer("100005", "KELUAR", "BUDI SANTOSO JR", "NJ-OLD", 9);     // no incoming transfer: untouched
        transfer("100006", "MASUK", "ANA", "NJ-10002.00001", 3);          // already right
        transfer("100007", "MASUK", "RINA", "NJ-OLD", 9);                 // member without a sector
        // A transfer with a NULL name keeps its number and sector.
        Fixture::exec(
            "insert into "
            "attestasi(no_att,sts_att,nama,nij_nik,sekpel)values('100008','MASUK',NULL,'NJ-OLD',9)");
        addMember("NJ-10003.00001", today().addYears(-50), "Wanita", "SUDAH", "PKP", "RINA", 1);
        // The sector is cleared after the insert because addMember always binds an int. 100007
        // then copies the NULL.
        Fixture::exec("update detail_kk set sekpel=NULL where nij='NJ-10003.00001'");
        const QStringList expected = {
            "100000 NJ-10000.00001 4", "100001 NJ-10000.00001 4",    "100002  NULL",
            "100003 NJ-10001.00001 2", "100004 NJ-10001.00001 2",    "100005 NJ-OLD 9",
            "100006 NJ-10002.00001 3", "100007 NJ-10003.00001 NULL", "100008 NJ-OLD 9"};
        // Prints a NULL sector as "NULL" so it differs from an empty value.
        auto state = [] {
            QStringList out;
            for (const auto &r : Fixture::rows("select no_att,nij_nik,sekpel from attestasi order by no_att"))
                out << QString("%1 %2 %3")
                           .arg(r[0].toString(), r[1].toString(),
                                r[2].isNull() ? QString("NULL") : r[2].toString());
            return out;
        };
        PelkatMaintenance::run(Fixture::dm(), nullptr);
        QCOMPARE(Fixture::msgs().all(), QStringList());
        QCOMPARE(state(), expected);
        // A second run leaves the same state, so the transfer link is idempotent.
        PelkatMaintenance::run(Fixture::dm(), nullptr);
        QCOMPARE(state(), expected);
    }

    // ---- Failure ---------------------------------------------------------

    // A failing update ends the run: the message, the bar hidden, the earlier
    // steps' work kept, the later steps not run, and no exception to the login.
    void failureInTransferStep() {
        // A running period, so the permit step would turn P into Y.
        Fixture::exec("insert into majelis(nimp,sts_aktif,ijin)values('MJ-10000-1','Aktif','P')");
        Fixture::exec("insert into majelis_ijin(nimp,tgl_mulai,tgl_selesai)values('MJ-10000-1',:m,:s)",
                      {{"m", today().addDays(-1)}, {"s", today().addDays(7)}});
        Fixture::exec(
            "insert into attestasi(no_att,sts_att,nama,nij_nik)values('100000','MASUK','X','NJ-1')");
        // Aged 5 but held as PKLU, so a completed reclassification would show PA.
        addMember("NJ-10000.00001", today().addYears(-5), "Pria", "BELUM", "PKLU");
        auto guard = failUpdates("attestasi");
        QProgressBar bar;
        // Shown first, so the check below proves the failure path hides it.
        bar.show();
        PelkatMaintenance::run(Fixture::dm(), &bar);
        QCOMPARE(Fixture::msgs().all(), QStringList({"error: Query Automation Gagal!"}));
        QVERIFY(bar.isHidden());
        // Y means the permit step ran before the failing transfer step and its write was not
        // undone.
        QCOMPARE(Fixture::scalar("select ijin from majelis").toString(), QString("Y"));
        QCOMPARE(pelkatOf("NJ-10000.00001"), QString("PKLU"));
    }

    void failureInReclassification() {
        addMember("NJ-10000.00001", today().addYears(-5), "Pria", "BELUM", "PKLU");
        // Only register updates fail, so the permit and transfer steps finish, with nothing to do.
        auto guard = failUpdates("detail_kk");
        QProgressBar bar;
        PelkatMaintenance::run(Fixture::dm(), &bar);
        QCOMPARE(Fixture::msgs().all(), QStringList({"error: Query Automation Gagal!"}));
        QVERIFY(bar.isHidden());
        // The group stays PKLU because the failing update wrote nothing.
        QCOMPARE(pelkatOf("NJ-10000.00001"), QString("PKLU"));
    }
};

// Builds the test executable's main, which runs every private slot of PelkatTest.
QTEST_MAIN(PelkatTest)
#include "pelkat.moc"
