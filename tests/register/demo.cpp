// The demo congregation generator writes what the register's own rules would
// write: numbers in the program's formats, one living head per household, the
// household title from its head, registrations for every member, the zero
// date for missing dates and the category-service groups of the daily
// maintenance.
#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include "support/fixture.h"
#include "support/programwindow.h"

namespace {

int count(const QString &sql) {
    return Fixture::scalar(sql).toInt();
}

}  // namespace

class Demo : public QObject {
    Q_OBJECT
  private slots:
    void init() { Fixture::fresh(); }

    void aGeneratedCongregationFollowsTheRegistersRules() {
        Fixture::dm();
        const QString out = runDemo({"--households", "120", "--seed", "3"});
        QVERIFY2(out.startsWith("tirona-demo: 120 households"), qPrintable(out));
        const int members = count("select count(*) from detail_kk");
        QVERIFY(members > 300);
        QCOMPARE(count("select count(*) from foto_default where length(foto)>0"), 1);
        // Households and members show the default photo by storing none.
        QCOMPARE(count("select count(foto) from header_kk") + count("select count(foto) from detail_kk"), 0);

        // Numbers.
        QCOMPARE(Fixture::scalar("select min(nik) from header_kk").toString(), QString("NK-10000"));
        QCOMPARE(Fixture::scalar("select max(nik) from header_kk").toString(), QString("NK-10119"));
        QCOMPARE(count("select count(*) from detail_kk d join header_kk h on h.nik=d.nik "
                       "where d.nij regexp concat('^NJ-',substr(d.nik,4,5),'\\\\.[0-9]{5}$')"),
                 members);
        QCOMPARE(count("select count(*) from (select nik,min(nij) m,count(*) n,max(nij) x from detail_kk "
                       "group by nik) g "
                       "where g.m=concat('NJ-',substr(g.nik,4,5),'.10000') "
                       "and g.x=concat('NJ-',substr(g.nik,4,5),'.',10000+g.n-1)"),
                 120);
        QCOMPARE(count("select count(*) from registrasi r join detail_kk d on d.nij=r.nij and d.nik=r.nik "
                       "where r.no_reg regexp concat('^REG-[0-9]{5}-',date_format(r.tgl_reg,'%d%m%Y'),'$')"),
                 members);
        QCOMPARE(count("select count(distinct no_reg) from registrasi"), members);

        // Heads and titles.
        QCOMPARE(count("select count(*) from (select nik from detail_kk where sts_kel='Kepala Keluarga' and "
                       "sts_hidup='Hidup' group by nik having count(*)>1) x"),
                 0);
        QCOMPARE(
            count(
                "select count(*) from header_kk h join detail_kk d on d.nik=h.nik and d.sts_kel='Kepala "
                "Keluarga' "
                "where h.nama_kk=d.nama_gabung and h.bpk_ibu_sdr=case when d.sex='Pria' and d.nikah='SUDAH' "
                "then 'BPK' when d.sex='Pria' then 'SDR' when d.nikah='SUDAH' then 'IBU' else 'SDRi' end"),
            120);

        // Dates and groups.
        QCOMPARE(
            count("select count(*) from detail_kk where (baptis='BELUM')<>(tgl_baptis='1899-12-30') "
                  "or (sidi='BELUM')<>(tgl_sidi='1899-12-30') or (nikah='BELUM')<>(tgl_nikah='1899-12-30') "
                  "or (sts_hidup='Meninggal')=(tgl_meninggal='1899-12-30') or tgl_lahir is null"),
            0);
        QCOMPARE(
            count(
                "select count(*) from (select pelkat,timestampdiff(year,tgl_lahir,'2026-12-16') u,sex,nikah "
                "from detail_kk) m where pelkat<>case when u<=12 then 'PA' when u<=17 then 'PT' "
                "when u<=45 and nikah='BELUM' then 'GP' when u<=59 or nikah='SUDAH' and u<=35 then "
                "if(sex='Wanita','PKP','PKB') else 'PKLU' end"),
            0);
        // Every kind of member the screens know turns up.
        for (const char *status : {"Hidup", "Meninggal", "Attestasi"})
            QVERIFY2(count(QString("select count(*) from detail_kk where sts_hidup='%1'").arg(status)) > 0,
                     status);
        QVERIFY(count("select count(*) from detail_kk where timestampdiff(year,tgl_lahir,'2026-12-16')<2") >
                0);
        QVERIFY(count("select count(*) from detail_kk where timestampdiff(year,tgl_lahir,'2026-12-16')>=75") >
                0);
        QCOMPARE(count("select count(distinct sekpel) from header_kk"), 10);

        // A past election of the council, closed: each of the ten positions
        // has one vote from every member who could vote, and its winner.
        QCOMPARE(Fixture::rows("select no_validasi,status from vote_phmj_validasi"),
                 (QList<QVariantList>{{"100000", "Closed"}}));
        const int voters = count("select count(*) from vote_phmj_validasi_detail where status<>'N'");
        QVERIFY(voters > 10);
        QCOMPARE(count("select count(*) from vote_phmj_validasi_detail where status='T'"), 10);
        QCOMPARE(count("select count(*) from (select count(*) n from vote_phmj_pemilihan where no_validasi='100000' "
                       "group by jabatan) g where g.n=" + QString::number(voters)),
                 10);

        // A second run continues the numbers.
        QVERIFY(runDemo({"--households", "2", "--seed", "4"}).startsWith("tirona-demo: 2 households"));
        QCOMPARE(Fixture::scalar("select max(nik) from header_kk").toString(), QString("NK-10121"));
        QCOMPARE(count("select count(distinct no_reg) from registrasi"),
                 count("select count(*) from detail_kk"));
        QCOMPARE(count("select count(*) from vote_phmj_validasi"), 1);
    }

    // Registration numbers continue past 99999 with six digits: a register
    // whose highest is REG-99998 (and an older REG-99999 that sorts after
    // every six-digit number as text) gets the next ones by value.
    void registrationsContinuePastFiveDigits() {
        Fixture::exec("insert into registrasi(no_reg,tgl_reg,nik,nij)values"
                      "('REG-99998-01012020','2020-01-01','NK-1','NJ-1'),('REG-99999-31122025','2025-12-31','NK-2','NJ-2')");
        const QString out = runDemo({"--households", "3", "--seed", "5"});
        QVERIFY2(out.startsWith("tirona-demo: 3 households"), qPrintable(out));
        const int members = count("select count(*) from detail_kk");
        QCOMPARE(count("select count(*) from registrasi r join detail_kk d on d.nij=r.nij "
                       "where r.no_reg regexp concat('^REG-1[0-9]{5}-',date_format(r.tgl_reg,'%d%m%Y'),'$')"),
                 members);
        QCOMPARE(count("select min(urut_no_reg) from registrasi r join detail_kk d on d.nij=r.nij"), 100000);
        QCOMPARE(count("select max(urut_no_reg) from registrasi"), 100000 + members - 1);
    }
};

QTEST_MAIN(Demo)
#include "demo.moc"
