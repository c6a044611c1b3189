// The per-workstation scratch tables and the workstation number.
#include <QTest>

#include "core/scratch.h"
#include "support/fixture.h"

// Each test builds or inspects the per-workstation scratch tables through the Scratch functions
// and a TDM whose workstation number picks the table suffix; the tables live in the schema that
// scratchSchema() returns.
class ScratchTables : public QObject {
    Q_OBJECT
private slots:
    void init() { Fixture::fresh(); }

    void createStatementLinesForWorkstation12() {
        // createLines takes the base name and the full schema-qualified name, and returns a create
        // header using if not exists, one line per column, then the engine line.
        const QStringList lines = Scratch::createLines("pinjam_barang_detail_temp_", "`t_s`.pinjam_barang_detail_temp_12");
        QCOMPARE(lines, (QStringList{"create table if not exists `t_s`.pinjam_barang_detail_temp_12(",
                                     "id int(11) primary key auto_increment,", "nama_barang varchar(35),",
                                     "qty int(11),", "sts_pinjam varchar(7) not null,",
                                     "kondisi_pinjam varchar(100),", "kondisi_kembali varchar(100)",
                                     ") Engine = InnoDB;"}));
        // bases() fixes which scratch tables exist and in what order; its ten entries are the 10
        // tables counted below, and the order decides which table create() tries first.
        QCOMPARE(Scratch::bases(),
                 (QStringList{"ulang_tahun_", "ibadah_minggu_detail_temp_", "ibadah_hariraya_gerejawi_detail_temp_",
                              "attestasi_detail_temp_",
                              "majelis_group_temp_", "majelis_group_temp2_", "mpag_detail_temp_",
                              "pinjam_barang_detail_temp_", "ibadah_pelkat_detail_temp_", "keu_jurnal_temp_"}));
    }

    void createKeepsRowsAndDropRemovesEveryOne() {
        TDM &dm = Fixture::dm();
        dm.workstation = 12;
        QVERIFY(Scratch::create(dm));
        const QVariantMap in{{"s", dm.scratchSchema()}};
        // The C++ literal sends '\_' to the server, an escaped underscore, so only names ending in
        // _12 match and not any character followed by 12.
        QCOMPARE(Fixture::scalar("select count(*) from information_schema.tables where table_schema=:s "
                                 "and table_name like '%\\_12'", in)
                     .toInt(),
                 10);
        // In the scratch schema only, none beside the permanent tables.
        QCOMPARE(Fixture::scalar("select count(*) from information_schema.tables where table_schema=database() "
                                 "and table_name like '%\\_12'")
                     .toInt(),
                 0);
        // Columns come back in table order; only the second and third are checked, so the first
        // column's name is not pinned here.
        const auto cols = Fixture::rows("select column_name from information_schema.columns where "
                                        "table_schema=:s and table_name='mpag_detail_temp_12' "
                                        "order by ordinal_position", in);
        QCOMPARE(cols.size(), 3);
        QCOMPARE(cols[1][0].toString(), QString("nij"));
        QCOMPARE(cols[2][0].toString(), QString("nominal"));

        // An abnormal end left rows behind: the next login keeps them.
        const QString mpag = dm.scratch("mpag_detail_temp_");
        // For a test database named db, scratch() yields `db_scratch`.mpag_detail_temp_12: the
        // backquoted scratch schema, a dot, the base and the workstation number.
        QCOMPARE(mpag, QString("`%1_scratch`.mpag_detail_temp_12").arg(Fixture::databaseName()));
        Fixture::exec("insert into " + mpag + "(nij,nominal)values('NJ-10000.00001',5000)");
        // create() over tables that already exist must still return true and leave the inserted
        // row, as the count of 1 shows.
        QVERIFY(Scratch::create(dm));
        QCOMPARE(Fixture::scalar("select count(*) from " + mpag).toInt(), 1);

        // drop() must remove all ten tables of workstation 12 from the scratch schema.
        Scratch::drop(dm);
        QCOMPARE(Fixture::scalar("select count(*) from information_schema.tables where table_schema=:s "
                                 "and table_name like '%\\_12'", in)
                     .toInt(),
                 0);
    }

    // ulang_tahun_ is first in bases(), so create() makes that table, fails on the second and
    // returns false; a single table ending in _13 shows it stops there rather than trying the
    // other eight.
    void createReportsFailureAndSkipsTheRest() {
        // An account that may create only the first scratch table of workstation 13.
        const QString db = Fixture::databaseName();
        const QString scratch = Fixture::dm().scratchSchema();
        Fixture::exec("create user if not exists 'limited'@'localhost' identified by 'limited-pw'");
        Fixture::exec(QStringLiteral("grant select on `%1`.* to 'limited'@'localhost'").arg(db));
        Fixture::exec(QStringLiteral("grant create on `%1`.ulang_tahun_13 to 'limited'@'localhost'").arg(scratch));
        {
            // The limited TDM lives only in this block, so it is destroyed before the account is
            // dropped below.
            TDM limited(QStringLiteral("limited"));
            ConnectionProfile p = Fixture::profile();
            p.user = "limited";
            p.password = "limited-pw";
            limited.ZConnection1.applyProfile(p);
            limited.ZConnection1.connect();
            limited.workstation = 13;
            QVERIFY(!Scratch::create(limited));
        }
        Fixture::exec("drop user 'limited'@'localhost'");
        const auto made = Fixture::rows("select table_name from information_schema.tables where "
                                        "table_schema=:s and table_name like '%\\_13'", {{"s", scratch}});
        QCOMPARE(made.size(), 1);
        QCOMPARE(made[0][0].toString(), QString("ulang_tahun_13"));
    }

    // registerWorkstation returns a positive number and the same one when called again;
    // Fixture::second under another name gets a different number, and the same name gets its
    // number back.
    void workstationNumbersAreStableAndDistinct() {
        TDM &dm = Fixture::dm();
        const int first = dm.registerWorkstation();
        QVERIFY(first > 0);
        QCOMPARE(dm.registerWorkstation(), first);
        auto other = Fixture::second("another-machine");
        QVERIFY(other->workstation > 0);
        QVERIFY(other->workstation != first);
        QCOMPARE(other->scratch("mpag_detail_temp_"),
                 QStringLiteral("`%1_scratch`.mpag_detail_temp_%2").arg(Fixture::databaseName()).arg(other->workstation));
        auto again = Fixture::second("another-machine");
        QCOMPARE(again->workstation, other->workstation);
    }
};

QTEST_MAIN(ScratchTables)
#include "scratch.moc"
