// Council groups: the random grouping (sizes per group for several council
// compositions, nobody lost or doubled, only serving elders and deacons,
// the shuffle lists empty before and after), the manual placement, removal,
// clearing all and the printed groups.
#include <QComboBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>

#include "core/scratch.h"
#include "officers.h"
#include "officers/groupmajelis.h"
#include "officers/groupstore.h"
#include "report/report.h"

namespace {

using Sizes = QList<int>;

// `elders` active elders and `deacons` active deacons, plus one ended elder
// and one council row of another office, which are never grouped.
void arrangeCouncil(int elders, int deacons) {
    int n = 0;
    auto add = [&](const QString &office, const QString &status) {
        const QString nij = QStringLiteral("NJ-10000.%1").arg(10000 + n);
        addPerson(nij, QStringLiteral("ANGGOTA %1").arg(n), n % 2 ? "Wanita" : "Pria", 1 + n % 10);
        addCouncil(QStringLiteral("MJ-%1-1").arg(10000 + n), nij, status, office);
        ++n;
    };
    for (int i = 0; i < elders; ++i) add("Pnt", "Aktif");
    for (int i = 0; i < deacons; ++i) add("Dkn", "Aktif");
    add("Pnt", "Selesai");
    add("Kor", "Aktif");
}

// Members per group of one office, groups 1 upward.
Sizes sizes(const QString &office) {
    Sizes out;
    for (const auto &r : Fixture::rows("select g.grup,count(*) from majelis_group g,majelis m "
                                       "where g.nimp=m.nimp and m.pnt_dkn=:pd group by g.grup order by g.grup",
                                       {{"pd", office}})) {
        while (out.size() + 1 < r[0].toInt()) out << 0;
        out << r[1].toInt();
    }
    return out;
}

int scratchRows(const char *base) {
    return Fixture::scalar("select count(*) from " + Fixture::dm().scratch(base)).toInt();
}

}  // namespace
Q_DECLARE_METATYPE(Sizes)

class Groups : public QObject {
    Q_OBJECT
    std::unique_ptr<OfficerPickers> p;
    std::unique_ptr<TFGroupMajelis> f;

  private slots:
    void init() {
        Fixture::fresh();
        QVERIFY(Scratch::create(Fixture::dm()));
        p = std::make_unique<OfficerPickers>();
        f = std::make_unique<TFGroupMajelis>(&Fixture::dm(), &p->FCariNIMP);
    }
    void cleanup() {
        f.reset();
        p.reset();
    }

    void shuffleSizes_data() {
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("elders");
        QTest::addColumn<int>("deacons");
        QTest::addColumn<Sizes>("elderSizes");
        QTest::addColumn<Sizes>("deaconSizes");
        QTest::newRow("3 groups, 7 and 5") << 3 << 7 << 5 << Sizes{3, 2, 2} << Sizes{2, 2, 1};
        QTest::newRow("one group") << 1 << 4 << 3 << Sizes{4} << Sizes{3};
        QTest::newRow("even split") << 2 << 4 << 6 << Sizes{2, 2} << Sizes{3, 3};
        // More groups than deacons: the last groups have elders only.
        QTest::newRow("few deacons") << 4 << 5 << 2 << Sizes{2, 1, 1, 1} << Sizes{1, 1};
        QTest::newRow("no deacons") << 3 << 2 << 0 << Sizes{1, 1} << Sizes{};
    }
    void shuffleSizes() {
        QFETCH(int, groups);
        QFETCH(int, elders);
        QFETCH(int, deacons);
        QFETCH(Sizes, elderSizes);
        QFETCH(Sizes, deaconSizes);
        arrangeCouncil(elders, deacons);
        // A manual row from before is replaced.
        Fixture::exec("insert into majelis_group(nimp,grup,username)values('MJ-99999-1',9,'old')");
        CouncilGroups::shuffle(Fixture::dm(), groups);
        QCOMPARE(sizes("Pnt"), elderSizes);
        QCOMPARE(sizes("Dkn"), deaconSizes);
        // Every serving elder and deacon exactly once, with its council id, nobody else.
        const auto rows = Fixture::rows(
            "select count(*),count(distinct g.nimp),sum(g.id=m.id),sum(m.sts_aktif='Aktif' and m.pnt_dkn in "
            "('Pnt','Dkn')),min(g.username),min(g.lastupdate) from majelis_group g left join majelis m on g.nimp=m.nimp");
        QCOMPARE(rows[0][0].toInt(), elders + deacons);
        QCOMPARE(rows[0][1].toInt(), elders + deacons);
        QCOMPARE(rows[0][2].toInt(), elders + deacons);
        QCOMPARE(rows[0][3].toInt(), elders + deacons);
        QCOMPARE(rows[0][4].toString(), QString("tester"));
        QCOMPARE(rows[0][5].toDate(), Fixture::defaultNow().date());
        QCOMPARE(scratchRows("majelis_group_temp_"), 0);
        QCOMPARE(scratchRows("majelis_group_temp2_"), 0);
    }

    // Rows left in the shuffle lists by a run that failed half-way are not
    // dealt into the next run.
    void leftoversOfAFailedRunAreDropped() {
        arrangeCouncil(2, 1);
        Fixture::exec("insert into " + Fixture::dm().scratch("majelis_group_temp_") + "(id,nimp)values(900,'MJ-LEFT-1')");
        Fixture::exec("insert into " + Fixture::dm().scratch("majelis_group_temp2_") + "(id,nimp,grup)values(901,'MJ-LEFT-2',1)");
        CouncilGroups::shuffle(Fixture::dm(), 2);
        QCOMPARE(Fixture::scalar("select count(*) from majelis_group where nimp like 'MJ-LEFT%'").toInt(), 0);
        QCOMPARE(Fixture::scalar("select count(*) from majelis_group").toInt(), 3);
    }

    // Two runs draw different orders, but the same sizes.
    void runsDiffer() {
        arrangeCouncil(12, 0);
        auto groupsOf = [] {
            QStringList out;
            for (const auto &r : Fixture::rows("select nimp,grup from majelis_group order by nimp"))
                out << r[0].toString() + "=" + r[1].toString();
            return out;
        };
        CouncilGroups::shuffle(Fixture::dm(), 4);
        const QStringList first = groupsOf();
        bool differed = false;
        for (int i = 0; i < 10 && !differed; ++i) {
            CouncilGroups::shuffle(Fixture::dm(), 4);
            differed = groupsOf() != first;
            QCOMPARE(sizes("Pnt"), (Sizes{3, 3, 3, 3}));
        }
        QVERIFY(differed);
    }

    // The screen: the number of groups is asked first, then confirmed; "No"
    // asks again; the grouping ends with its message and the list shows it.
    void generateFromTheScreen() {
        arrangeCouncil(3, 2);
        f->activate();
        f->SpeedButton2->click();
        QVERIFY(!f->Panel1->isHidden());
        QCOMPARE(Fixture::msgs().count(), 0);
        f->Button8->click();  // empty
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Jumlah Group tidak boleh kosong"));
        QVERIFY(!f->Panel1->isHidden());
        QTest::keyClicks(f->Edit9, "2");
        QTest::keyClick(f->Edit9, Qt::Key_Return);
        QVERIFY(f->Panel1->isHidden());
        QCOMPARE(f->groups(), 2);

        Fixture::msgs().clear();
        Fixture::msgs().answerConfirm(false);
        f->SpeedButton2->click();
        QCOMPARE(Fixture::msgs().all(),
                 (QStringList{"plain: Jumlah Group Majelis sudah disetting sebanyak : 2",
                              "confirm: Pilih \"YES\" untuk Random Group Majelis dan Pilih \"NO\" untuk ubah "
                              "jumlah group majelis"}));
        QVERIFY(!f->Panel1->isHidden());
        QCOMPARE(Fixture::scalar("select count(*) from majelis_group").toInt(), 0);

        Fixture::msgs().clear();
        Fixture::msgs().answerConfirm(true);
        f->SpeedButton2->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Random Group Majelis Selesai"));
        QCOMPARE(sizes("Pnt"), (Sizes{2, 1}));
        QCOMPARE(sizes("Dkn"), (Sizes{1, 1}));
        QCOMPARE(f->DBGrid1->source()->recordCount(), 5);
        QCOMPARE(f->ComboBox1->count(), 2);
        QVERIFY(f->Gauge1->isHidden());
    }

    // A failing grouping says so and leaves the screen usable.
    void failedGeneration() {
        arrangeCouncil(2, 0);
        Fixture::exec("drop table " + Fixture::dm().scratch("majelis_group_temp2_"));
        f->activate();
        QTest::keyClicks(f->Edit9, "2");
        f->Button8->click();
        Fixture::msgs().clear();
        Fixture::msgs().answerConfirm(true);
        f->SpeedButton2->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Proses Random Group Majelis gagal!"));
    }

    // By hand: the picker fills the member, the group is typed; saving again
    // moves the member; removal and clearing ask first.
    void manualPlacement() {
        addPerson("NJ-10000.10000", "YOSUA LUBIS", "Pria", 4);
        addPerson("NJ-10000.10001", "MARTHA LUBIS", "Wanita", 6);
        addCouncil("MJ-10000-1", "NJ-10000.10000");
        addCouncil("MJ-10001-2", "NJ-10000.10001", "Aktif", "Dkn");
        f->activate();
        onModal("FCariNIMP", [&](TScreen *) {
            QTest::keyClicks(p->FCariNIMP.Edit1, "YOSUA");
            p->FCariNIMP.BitBtn1->click();
        });
        f->SpeedButton1->click();
        QCOMPARE(f->Edit1->text(), QString("MJ-10000-1"));
        QCOMPARE(f->Edit7->text(), QString("Pnt"));
        QCOMPARE(f->Edit3->text(), QString("4"));
        QCOMPARE(f->Edit4->text(), QString("46"));  // born 15 June 1980, today 16 December 2026
        QTest::keyClicks(f->Edit6, "3a");
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Hanya bisa masukan angka!"));
        QCOMPARE(f->Edit6->text(), QString("3"));
        f->Button1->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Group Majelis berhasil di-input"));
        QCOMPARE(Fixture::rows("select nimp,grup,foto is not null,username from majelis_group")[0],
                 (QVariantList{"MJ-10000-1", 3, 1, "tester"}));

        // A double click loads the row; a changed group is an update of the same member.
        Fixture::exec("insert into majelis_group(nimp,grup)values('MJ-10001-2',1)");
        f->activate();
        f->DBGrid1->selectRow(1);
        emit f->DBGrid1->rowActivated(1);
        QCOMPARE(f->Edit1->text(), QString("MJ-10000-1"));
        QCOMPARE(f->Edit6->text(), QString("3"));
        f->Edit6->setText("1");
        f->Button1->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Group Majelis berhasil di-ubah"));
        QCOMPARE(Fixture::scalar("select group_concat(grup order by nimp) from majelis_group").toString(),
                 QString("1,1"));
        // The list loads no photo; the stored one is kept.
        QCOMPARE(Fixture::scalar("select foto from majelis_group where nimp='MJ-10000-1'").toByteArray(),
                 jpeg(Qt::red));

        // Filters.
        f->RadioButton2->click();
        QTest::keyClicks(f->Edit8, "martha");
        f->Button6->click();
        QCOMPARE(f->DBGrid1->source()->recordCount(), 1);
        QCOMPARE(f->DBGrid1->source()->field("nimp").asString(), QString("MJ-10001-2"));

        // A member who no longer serves loads empty fields.
        Fixture::exec("update majelis set sts_aktif='Selesai' where nimp='MJ-10001-2'");
        f->DBGrid1->selectRow(0);
        emit f->DBGrid1->rowActivated(0);
        QCOMPARE(f->Edit1->text(), QString());
        QCOMPARE(f->Edit2->text(), QString());

        // Remove asks; "No" keeps the row.
        f->activate();
        f->DBGrid1->selectRow(0);
        Fixture::msgs().answerConfirm(false);
        f->Button2->click();
        QCOMPARE(Fixture::msgs().last(), QString("confirm: Apakah anda yakin record ini mau dihapus?"));
        QCOMPARE(Fixture::scalar("select count(*) from majelis_group").toInt(), 2);
        Fixture::msgs().answerConfirm(true);
        f->DBGrid1->selectRow(0);
        f->Button2->click();
        QCOMPARE(Fixture::scalar("select count(*) from majelis_group").toInt(), 1);
        Fixture::msgs().answerConfirm(true);
        f->Button3->click();
        QCOMPARE(Fixture::msgs().last(), QString("confirm: Apakah anda yakin seluruh Data Group Majelis mau dihapus?"));
        QCOMPARE(Fixture::scalar("select count(*) from majelis_group").toInt(), 0);
    }

    // The printed groups: all, or one group with its filter line.
    void printing() {
        arrangeCouncil(3, 1);
        CouncilGroups::shuffle(Fixture::dm(), 2);
        TFPrintGroupMajelis &d = *f->FPrintGroupMajelis;
        d.activate();
        QVERIFY(!d.ComboBox1->isEnabled());
        QCOMPARE(d.ComboBox1->count(), 2);
        d.RadioButton1->click();
        d.Button1->click();
        Report::Document all = Report::previewed().last();
        QVERIFY(all.pages()[0].hasText("PEMBAGIAN KELOMPOK PELAYANAN MAJELIS"));
        QVERIFY(all.pages()[0].hasText("Cetak Berdasarkan : Semua Group"));
        QCOMPARE(all.pages()[0].texts().filter(QRegularExpression("^MJ-")).size(), 4);
        QVERIFY(!d.RadioButton1->isChecked());  // the dialog returned to its opening state
        d.RadioButton2->click();
        QVERIFY(d.ComboBox1->isEnabled());
        d.ComboBox1->setCurrentIndex(1);
        d.Button1->click();
        Report::Document one = Report::previewed().last();
        QVERIFY(one.pages()[0].hasText("Cetak Berdasarkan : Group 2"));
        QStringList listed = one.pages()[0].texts().filter(QRegularExpression("^MJ-"));
        const auto expected = Fixture::rows("select nimp from majelis_group where grup=2 order by nimp");
        QCOMPARE(listed.size(), expected.size());
        for (int i = 0; i < listed.size(); ++i) QCOMPARE(listed[i], expected[i][0].toString());
    }
};

QTEST_MAIN(Groups)
#include "groups.moc"
