// The council reports: which council members each screen and choice lists,
// in what order, with which "Filter : ..." line and count; the leave list with
// one block per leave period.
#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "reports/council.h"
#include "reports/filters.h"

using namespace ReportData;

namespace {

// Adds one council row for the 2022-2027 period, linked to a member by NIJ; office defaults to
// "Pnt" and status to "Aktif".
void council(const QString &nimp, const QString &nij, const QString &office = "Pnt",
             const QString &status = "Aktif") {
    Fixture::exec("insert into majelis(nimp,nij,pnt_dkn,periode,sts_aktif,tgl_mulai,tgl_selesai,username)"
                  "values(:nm,:ni,:pd,'2022-2027',:sa,'2022-01-01','2027-01-01','seed')",
                  {{"nm", nimp}, {"ni", nij}, {"pd", office}, {"sa", status}});
}

// Council members in sectors at both ends of each region, one in no sector,
// women and men, elders and deacons, ended, on leave, and one no longer living.
void arrange() {
    household("NK-10001", "ANDI", 1);
    // Sector 0 stands for no sector; the office codes "Pnt" and "Dkn" show up as "Penatua" and
    // "Diaken" in the office cases below.
    const struct {
        const char *nimp, *nij, *name, *sex, *office, *status, *life;
        int sector;
    } rows[] = {
        {"MJ-10005-1", "NJ-10001.00001", "ANDI", "Pria", "Pnt", "Aktif", "Hidup", 1},
        {"MJ-10001-2", "NJ-10001.00002", "RINA", "Wanita", "Dkn", "Aktif", "Hidup", 5},
        {"MJ-10002-1", "NJ-10001.00003", "TONI", "Pria", "Dkn", "Aktif", "Hidup", 6},
        {"MJ-10003-2", "NJ-10001.00004", "SARI", "Wanita", "Pnt", "Aktif", "Hidup", 10},
        {"MJ-10004-1", "NJ-10001.00005", "NOL", "Pria", "Pnt", "Aktif", "Hidup", 0},
        {"MJ-10006-1", "NJ-10001.00006", "USAI", "Pria", "Pnt", "Selesai", "Hidup", 3},
        {"MJ-10007-2", "NJ-10001.00007", "CUTI", "Wanita", "Dkn", "Cuti", "Hidup", 3},
        {"MJ-10008-1", "NJ-10001.00008", "ALM", "Pria", "Pnt", "Aktif", "Meninggal", 2},
        {"MJ-10009-1", "NJ-10001.00009", "ALM USAI", "Pria", "Pnt", "Selesai", "Meninggal", 2},
    };
    // Each row seeds a member in household NK-10001 and then that member's council row, so both
    // tables share the NIJ.
    for (const auto &r : rows) {
        member("NK-10001", r.nij, r.name, {{"sx", r.sex}, {"se", r.sector}, {"sh", r.life}});
        council(r.nimp, r.nij, r.office, r.status);
    }
}

}  // namespace

class CouncilReportsTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs before every test function, so each one starts from a fresh fixture with the same
    // seeded members.
    void init() {
        Fixture::fresh();
        arrange();
    }

    // "report" indexes the reports array in listsAndFilterLines, and each pick pairs a choice-list
    // index with the text to choose.
    void listsAndFilterLines_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<Picks>("picks");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("listed");  // NIMP in printed order
        // Ordered by council number; the one in no sector is only on "Semua Majelis".
        QTest::newRow("semua") << 0 << Picks{} << "Filter : Semua Warga Jemaat"
                               << QStringList{"MJ-10001-2", "MJ-10002-1", "MJ-10003-2", "MJ-10004-1", "MJ-10005-1"};
        // Choosing every region still drops MJ-10004-1, which has sector 0; no list here includes
        // the ended, on-leave or dead members.
        QTest::newRow("wilayah semua") << 1 << Picks{{0, "Semua"}} << "Filter : Majelis Jemaat Wilayah Semua"
                                       << QStringList{"MJ-10001-2", "MJ-10002-1", "MJ-10003-2", "MJ-10005-1"};
        // Utara covers sectors 1 and 5 here and Selatan covers sectors 6 and 10, so each region is
        // checked at both of its seeded ends.
        QTest::newRow("utara") << 1 << Picks{{0, "Utara"}} << "Filter : Majelis Jemaat Wilayah Utara"
                               << QStringList{"MJ-10001-2", "MJ-10005-1"};
        QTest::newRow("selatan") << 1 << Picks{{0, "Selatan"}} << "Filter : Majelis Jemaat Wilayah Selatan"
                                 << QStringList{"MJ-10002-1", "MJ-10003-2"};
        QTest::newRow("sektor 10") << 1 << Picks{{1, "10"}} << "Filter : Majelis Jemaat Sektor Pelayanan 10"
                                   << QStringList{"MJ-10003-2"};
        // The only sector-3 members are ended or on leave, so the list is empty and the count line
        // must read "Jumlah Majelis : 0".
        QTest::newRow("sektor 3") << 1 << Picks{{1, "3"}} << "Filter : Majelis Jemaat Sektor Pelayanan 3"
                                  << QStringList{};
        // RINA and SARI are listed; CUTI is a woman too but is left out because she is on leave.
        QTest::newRow("wanita") << 2 << Picks{{0, "Wanita"}} << "Filter : Majelis Jemaat Jenis Kelamin Wanita"
                                << QStringList{"MJ-10001-2", "MJ-10003-2"};
        QTest::newRow("diaken") << 3 << Picks{{0, "Diaken"}} << "Filter : Majelis Jemaat Jabatan Diaken"
                                << QStringList{"MJ-10001-2", "MJ-10002-1"};
        QTest::newRow("penatua") << 3 << Picks{{0, "Penatua"}} << "Filter : Majelis Jemaat Jabatan Penatua"
                                 << QStringList{"MJ-10003-2", "MJ-10004-1", "MJ-10005-1"};
        // Ended members who still live; the dead one is left out.
        QTest::newRow("selesai") << 4 << Picks{{0, "Selesai"}} << "Filter : Majelis Jemaat Status Selesai"
                                 << QStringList{"MJ-10006-1"};
    }
    void listsAndFilterLines() {
        QFETCH(int, report);
        QFETCH(Picks, picks);
        QFETCH(QString, filter);
        QFETCH(QStringList, listed);
        // The order must match the "report" column: 0 is semua, 1 perSektor, 2 perSex, 3
        // perJabatan and 4 perStatus.
        const Report::ListReport reports[] = {CouncilReports::semua(), CouncilReports::perSektor(),
                                              CouncilReports::perSex(), CouncilReports::perJabatan(),
                                              CouncilReports::perStatus()};
        std::unique_ptr<TFilterScreen> s(reports[report].createScreen(&Fixture::dm(), nullptr));
        const Report::Document doc = preview(*s, picks);
        // Nine seeded members fit on one page, so page 0 holds both the filter line and the
        // heading.
        QCOMPARE(doc.pageCount(), 1);
        const Report::Page &page = doc.pages()[0];
        // If the check fails, every text on the page is printed, joined by " | ".
        QVERIFY2(page.hasText(filter), qPrintable(page.texts().join(" | ")));
        QVERIFY(page.hasText("LAPORAN MAJELIS JEMAAT"));
        // The anchored pattern collects NIMP cells in printed order, so this comparison checks the
        // order as well as the set.
        QCOMPARE(texts(doc, "^MJ-"), listed);
        // The count must equal the number of rows listed, for example "Jumlah Majelis : 2" for
        // Utara.
        QVERIFY(lines(doc).contains("Jumlah Majelis : " + QString::number(listed.size())));
    }

    // The region screen runs nothing until a region or sector is chosen, and
    // each choice enables its own list only.
    void regionScreen() {
        std::unique_ptr<TFilterScreen> s(CouncilReports::perSektor().createScreen(&Fixture::dm(), nullptr));
        s->activate();
        // Before any choice is made, both the region list and the sector list are disabled.
        QVERIFY(!s->list(0)->isEnabled() && !s->list(1)->isEnabled());
        s->Button1->click();
        // Clicking Button1 with nothing chosen must not produce a preview.
        QCOMPARE(Report::previewed().size(), 0);
        s->toggle(1)->click();
        QVERIFY(!s->list(0)->isEnabled() && s->list(1)->isEnabled());
    }

    // One block per leave period of members on leave ("Cuti"), none for others.
    void leaveList() {
        // Adds two leave periods for the on-leave member and one for an active member; that third
        // row must not be printed.
        for (const auto &[nimp, from, reason] :
             QList<std::tuple<QString, QDate, QString>>{{"MJ-10007-2", QDate(2026, 1, 5), "STUDI"},
                                                        {"MJ-10007-2", QDate(2026, 7, 1), "SAKIT"},
                                                        {"MJ-10005-1", QDate(2026, 2, 1), "DINAS"}})
            Fixture::exec("insert into cuti_majelis(nimp,tgl_mulai,tgl_selesai,tujuan_kegiatan,alasan)"
                          "values(:nm,:tm,:ts,'JAKARTA',:al)",
                          {{"nm", nimp}, {"tm", from}, {"ts", from.addDays(30)}, {"al", reason}});
        // CutiPelayananClick is given an owning screen and shows its result through the preview
        // that lastPreview reads.
        TScreen owner(&Fixture::dm());
        CouncilReports::CutiPelayananClick(&owner);
        const Report::Document doc = lastPreview();
        QVERIFY(doc.pages()[0].hasText("Laporan Cuti/Ijin Pelayanan Majelis"));
        // The pattern is anchored so that only whole reason cells match; sorting removes any
        // dependence on block order.
        QStringList reasons = texts(doc, "^(STUDI|SAKIT|DINAS)$");
        reasons.sort();
        QCOMPARE(reasons, (QStringList{"SAKIT", "STUDI"}));
        QCOMPARE(texts(doc, "MJ-10007-2").size(), 2);
        // The uppercase name matches once per block, so two blocks give two hits.
        QCOMPARE(texts(doc, "CUTI").size(), 2);
        // Dates print as dd/MM/yyyy: the first period's start and the second period's end each
        // appear once.
        QCOMPARE(texts(doc, "^05/01/2026$").size(), 1);
        QCOMPARE(texts(doc, "^31/07/2026$").size(), 1);
        // The active member's leave row must produce no block at all.
        QCOMPARE(texts(doc, "MJ-10005-1").size(), 0);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(CouncilReportsTest)
#include "council.moc"
