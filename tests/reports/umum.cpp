// The general member report: its figures on a small congregation, the
// council share and service ratio with their red limit and the "-" where a
// division has no result, the groups and sectors in their own places, the
// empty-register refusal; and the sector report's groups.
#include <QTest>

#include "reports/data.h"
#include "reports/umum.h"

using namespace ReportData;

namespace {

// Opaque black as a QRgb; any text item in another colour is counted as red further down.
constexpr quint32 kBlack = 0xff000000u;

// 300 living households (249 in sector 1, 31 in sector 3, 20 in sector 5)
// and two that are not; 40 active council members (36 in sector 1, 4 in
// sector 3; 25 elders, 15 deacons) and one whose service has ended.
void arrange() {
    // n runs across all calls, so household numbers continue from NK-10000 to NK-10301. NK-10000
    // and NK-10001 are living sector-1 households that the members below use.
    int n = 0;
    auto households = [&](int count, int sector, const QString &status) {
        for (int i = 0; i < count; ++i) household(QString("NK-%1").arg(10000 + n++), "KK", sector, status);
    };
    households(249, 1, "Hidup");
    households(31, 3, "Hidup");
    households(20, 5, "Hidup");
    households(2, 1, "Meninggal");
    // Creates 41 council rows: i 0–3 in sector 3 and the rest in sector 1; i 0–24 are Pnt and
    // 25–40 Dkn; only i 40 is "Selesai". The active totals are therefore 40 council members, 25
    // Pnt and 15 Dkn, with 4 in sector 3 and 36 in sector 1.
    for (int i = 0; i < 41; ++i) {
        const QString nij = QString("NJ-10000.%1").arg(i + 1, 5, 10, QChar('0'));
        member("NK-10000", nij, "MAJELIS", {{"se", i < 4 ? 3 : 1}});
        Fixture::exec("insert into majelis(nimp,nij,pnt_dkn,sts_aktif)values(:mp,:ni,:pd,:sa)",
                      {{"mp", QString("MJ-%1-1").arg(10000 + i)},
                       {"ni", nij},
                       {"pd", i < 25 ? "Pnt" : "Dkn"},
                       {"sa", i < 40 ? "Aktif" : "Selesai"}});
    }
    // Removes the ended council member's register row, leaving 40 MAJELIS members. With PKP1,
    // PKP2, ANAK1 and ANAK2 that makes the expected 44, since ALM is "Meninggal".
    Fixture::exec("delete from detail_kk where nij='NJ-10000.00041'");
    member("NK-10001", "NJ-10001.00001", "PKP1", {{"se", 5}, {"sx", "Wanita"}, {"pk", "PKP"}});
    member("NK-10001", "NJ-10001.00002", "PKP2", {{"se", 5}, {"sx", "Wanita"}, {"pk", "PKP"}, {"si", "BELUM"}});
    member("NK-10001", "NJ-10001.00003", "ANAK1", {{"se", 5}, {"sx", "Wanita"}, {"pk", "PA"}, {"si", "BELUM"}});
    member("NK-10001", "NJ-10001.00004", "ANAK2", {{"se", 3}, {"pk", "PA"}, {"si", "BELUM"}});
    member("NK-10001", "NJ-10001.00005", "ALM", {{"se", 1}, {"sh", "Meninggal"}});
}

// The texts printed after a text, `count` of them.
QStringList after(const Report::Page &page, const QString &text, int count) {
    const QStringList t = page.texts();
    // indexOf finds the first occurrence only. A text missing from the page gives an empty list,
    // and mid returns fewer than count items when the page ends sooner.
    const int i = int(t.indexOf(text));
    return i < 0 ? QStringList() : t.mid(i + 1, count);
}

}  // namespace

class UmumTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Fixture::fresh(); }

    // Each row pairs council members with households. 40 to 300 gives exactly 13.33 % and 2 : 15,
    // red nowhere. 40 to 301 gives 13.29 % and is red for the congregation only, so that limit is
    // stricter than the sector one. 4 to 31 gives 12.90 % and 2 : 16, red for both. A zero count
    // prints "-" for the result it cannot produce.
    void shareAndRatio_data() {
        QTest::addColumn<int>("majelis");
        QTest::addColumn<int>("kk");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<bool>("congregationRed");
        QTest::addColumn<bool>("sectorRed");
        QTest::newRow("at the limit") << 40 << 300 << "13.33 %" << "2 : 15" << false << false;
        QTest::newRow("just above") << 40 << 301 << "13.29 %" << "2 : 15" << true << false;
        QTest::newRow("half to even up") << 4 << 31 << "12.90 %" << "2 : 16" << true << true;
        QTest::newRow("half to even down") << 4 << 29 << "13.79 %" << "2 : 15" << false << false;
        QTest::newRow("no council") << 0 << 20 << "0.00 %" << "-" << false << false;
        QTest::newRow("no households") << 6 << 0 << "-" << "2 : 0" << false << false;
    }
    void shareAndRatio() {
        QFETCH(int, majelis);
        QFETCH(int, kk);
        QFETCH(QString, share);
        QFETCH(QString, ratio);
        QFETCH(bool, congregationRed);
        QFETCH(bool, sectorRed);
        // The four functions take only the two counts, so this test needs no register data.
        QCOMPARE(Umum::share(majelis, kk), share);
        QCOMPARE(Umum::ratio(majelis, kk), ratio);
        QCOMPARE(Umum::congregationRatioHigh(majelis, kk), congregationRed);
        QCOMPARE(Umum::sectorRatioHigh(majelis, kk), sectorRed);
    }

    void generalReport() {
        // arrange runs here rather than in init, so emptyRegisterRefused sees an empty register.
        arrange();
        TScreen owner(&Fixture::dm());
        Umum::Umum1Click(&owner);
        // An empty message list means no error box appeared.
        QCOMPARE(Fixture::msgs().all(), QStringList());
        QCOMPARE(Report::previewed().size(), 1);
        const Report::Document doc = lastPreview();
        QCOMPARE(doc.pageCount(), 1);
        const Report::Page &page = doc.pages()[0];
        const QStringList l = page.lines();
        for (const char *expected :
             {"Total Jumlah Kepala Keluarga : 300 KK", "Total Jumlah Jemaat : 44 Orang",
              "Total Jumlah Warga Sidi : 41 Orang", "Total Jumlah Majelis : 40 Orang",
              "[Jumlah Penatua / Diaken] : 25 / 15", "% Total Majelis vs KK : 13.33 %",
              "Total Perbandingan Pelayanan : 2 : 15", "LAPORAN WARGA JEMAAT [UMUM]",
              "Nama Gereja belum dimasukkan", "Alamat Gereja belum dimasukkan"})
            QVERIFY2(l.contains(QString(expected)) || page.hasText(expected), expected);
        // find gives the first item with that text; the congregation's ratio, exactly at the
        // limit, must stay black.
        QCOMPARE(page.find("2 : 15")->rgb, kBlack);
        // Every group in its own place, the fixed fillers for PKP's men and PKB's women.
        QCOMPARE(after(page, "Berdasarkan Pelayanan Kategorial :", 24),
                 QStringList({"PA", "2 Orang", "1 P /", "1 W", "PT", "0 Orang", "0 P /", "0 W", "GP", "0 Orang",
                              "0 P /", "0 W", "PKP", "2 Orang", "000 P / ", "2 W", "PKB", "40 Orang", "40 P /",
                              "000 W", "PKLU", "0 Orang", "0 P /", "0 W"}));
        // Sectors: 3 over the limit (31 households, 4 council: 15.5 rounds to 16) in red;
        // 5 without council and 10 without households print "-".
        const QStringList s3 = after(page, "3 :", 13);
        // In sector 3, the four council members and ANAK2 give five members, all counted as men.
        // Only ANAK2 is BELUM, so four are confirmed, and 4 to 31 gives 12.90 % and 2 : 16.
        QCOMPARE(s3, QStringList({"P: 5 | W: 0", "Jml. KK :", "31 KK", "Jml. Jemaat :", "5 Orang", "Jml. Wrg. Sidi :",
                                  "4 Orang", "Jml. Majelis :", "4 Orang", "% Majelis vs KK :", "12.90 %",
                                  "Perb.Pelayanan ->", "2 : 16"}));
        // Sector 1 has 249 households and 36 council members: 36 × 100 / 249 = 14.457…, printed as
        // 14.46 %. The first nine texts are skipped.
        QCOMPARE(after(page, "1 :", 13).mid(9), QStringList({"% Majelis vs KK :", "14.46 %", "Perb.Pelayanan ->", "2 : 14"}));
        // Sector 5 has three women, of whom PKP1 is the only one confirmed, and no council, so the
        // share is 0.00 % and the ratio "-".
        QCOMPARE(after(page, "5 :", 13),
                 QStringList({"P: 0 | W: 3", "Jml. KK :", "20 KK", "Jml. Jemaat :", "3 Orang", "Jml. Wrg. Sidi :",
                              "1 Orang", "Jml. Majelis :", "0 Orang", "% Majelis vs KK :", "0.00 %",
                              "Perb.Pelayanan ->", "-"}));
        // Sector 10 has neither households nor members, yet its block is printed with "-" for both
        // results.
        QCOMPARE(after(page, "10 :", 13).mid(10), QStringList({"-", "Perb.Pelayanan ->", "-"}));
        // Counts every text item not in black. Exactly one must be found, sector 3's "2 : 16", so
        // even its 12.90 % share stays black.
        int red = 0;
        for (const Report::Item &it : page.items())
            if (it.kind == Report::Item::Text && it.rgb != kBlack) {
                ++red;
                QCOMPARE(it.text, "2 : 16");
            }
        QCOMPARE(red, 1);
        for (const char *note : {"* Status Jemaat : Hidup", "** Status Majelis : Aktif",
                                 "*** % Majelis vs KK = Min 12,95 %", "**** Perbandingan Pelayanan = Max 2:15"})
            QVERIFY(page.hasText(note));
    }

    void sectorReport() {
        arrange();
        TScreen owner(&Fixture::dm());
        Umum::UmumSektor1Click(&owner);
        const QStringList l = lines(lastPreview());
        QVERIFY(l.contains("LAPORAN WARGA JEMAAT [UMUM - SEKTOR PELAYANAN]") ||
                lastPreview().pages()[0].hasText("LAPORAN WARGA JEMAAT [UMUM - SEKTOR PELAYANAN]"));
        // The title comes before the first sector heading, so the index must be above zero.
        const int s3 = int(l.indexOf("Sekpel : 3"));
        QVERIFY(s3 > 0);
        // Sector 3 lists PA 1 for ANAK2 and PKB 4 for its four council members.
        QCOMPARE(l.mid(s3, 4), QStringList({"Sekpel : 3", "PELKAT Jumlah", "PA 1", "PKB 4"}));
        // Only sectors holding members get a heading: 1, 3 and 5, not 10.
        QCOMPARE(l.filter(QRegularExpression("^Sekpel : ")), QStringList({"Sekpel : 1", "Sekpel : 3", "Sekpel : 5"}));
        QVERIFY(!l.join("\n").contains("Filter :"));
    }

    // Without arrange, both entry points refuse with the same error and nothing is previewed.
    void emptyRegisterRefused() {
        TScreen owner(&Fixture::dm());
        Umum::Umum1Click(&owner);
        Umum::UmumSektor1Click(&owner);
        QCOMPARE(Fixture::msgs().all(),
                 QStringList(2, "error: Data Warga Jemaat tidak dapat di Generate karena masih kosong"));
        QCOMPARE(Report::previewed().size(), 0);
    }
};

QTEST_MAIN(UmumTest)
#include "umum.moc"
