// The dashboard charts: what they count, the chart choice, the refusal, and
// the reset at the main window's activation.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QScopeGuard>
#include <QTest>
#include <QValueAxis>

#include "session/charts.h"
#include "support/fixture.h"

namespace {

void addMember(int n, const QString &pelkat, int sekpel, const QString &hidup = QStringLiteral("Hidup")) {
    Fixture::exec("insert into detail_kk(nij,pelkat,sekpel,sts_hidup)values(:nj,:pe,:se,:sh)",
                  {{"nj", QString("NJ-10000.%1").arg(n, 5, 10, QChar('0'))},
                   {"pe", pelkat},
                   {"se", sekpel},
                   {"sh", hidup}});
}

void addHousehold(int n, int sekpel, const QString &hidup = QStringLiteral("Hidup")) {
    Fixture::exec("insert into header_kk(nik,sekpel,sts_hidup)values(:nk,:se,:sh)",
                  {{"nk", QString("NK-%1").arg(n, 5, 10, QChar('0'))}, {"se", sekpel}, {"sh", hidup}});
}

// "label=value" for every point.
QStringList pie(const TCharts &c) {
    QStringList out;
    for (QPieSlice *s : c.Series1->slices()) out << s->label() + "=" + QString::number(s->value());
    return out;
}

QStringList bars(const TSectorChart &c) {
    QStringList out;
    const QStringList labels = c.axisX->categories();
    for (int i = 0; i < c.set->count(); ++i)
        out << labels.value(i, "?") + "=" + QString::number(c.set->at(i));
    if (labels.size() != c.set->count()) out << "categories and bars differ";
    return out;
}

// The user picks an item of the list.
void choose(TCharts &c, const QString &item) {
    const int i = TCharts::choices().indexOf(item);
    QVERIFY(i >= 0);
    c.ComboBox1->setCurrentIndex(i);
    emit c.ComboBox1->activated(i);
}

// A small register: living and other members in three sectors, households.
void arrange() {
    int n = 0;
    for (int i = 0; i < 3; ++i) addMember(++n, "GP", 2);
    addMember(++n, "GP", 5);
    addMember(++n, "PA", 2);
    addMember(++n, "PKLU", 5);
    addMember(++n, "PKLU", 7);
    addMember(++n, "GP", 7, "Meninggal");
    addMember(++n, "PA", 9, "Attestasi");
    addMember(++n, "PKB", 9, "Data Baru");
    addHousehold(1, 2);
    addHousehold(2, 2);
    addHousehold(3, 5);
    addHousehold(4, 8, "Meninggal");
}

}  // namespace

class ChartsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { Fixture::fresh(); }

    void layoutAndCaptions() {
        TCharts c(&Fixture::dm());
        QCOMPARE(c.Chart1->chart()->title(), QString("Jumlah Jemaat Berdasarkan Pelayanan Kategorial"));
        QCOMPARE(c.Series1->name(), QString("Pelkat"));
        QCOMPARE(c.Chart7->chart()->title(), QString("Jumlah Jemaat Berdasarkan Sektor Pelayanan"));
        for (const TSectorChart *s : {&c.Sector7, &c.Sector2}) {
            QCOMPARE(s->series->name(), QString("Sektor"));
            QCOMPARE(s->axisX->titleText(), QString("Sektor Pelayanan"));
            QCOMPARE(s->axisY->titleText(), QString("Jumlah Jemaat"));
            QVERIFY(s->series->isLabelsVisible());
            // Values stand above the bars, on the chart's white: the theme's white labels would vanish.
            QVERIFY(s->set->labelColor().lightness() < 128);
        }
        QCOMPARE(c.LabelStatus1->text(), QString("*Status : Hidup"));
        QCOMPARE(c.LabelStatus2->text(), QString("*Status : Hidup"));
        QCOMPARE(c.LabelViewChart->text(), QString("View Chart :"));
        QStringList items;
        for (int i = 0; i < c.ComboBox1->count(); ++i) items << c.ComboBox1->itemText(i);
        QCOMPARE(items, QStringList(
                            {"Ibadah Hari Raya Gerejawi", "Jumlah Jemaat SekPel", "Jumlah Jemaat Pelkat PA",
                             "Jumlah Jemaat Pelkat PT", "Jumlah Jemaat Pelkat GP", "Jumlah Jemaat Pelkat PKP",
                             "Jumlah Jemaat Pelkat PKB", "Jumlah Jemaat Pelkat PKLU", "Jumlah KK Sekpel"}));
        QCOMPARE(c.ComboBox1->currentText(), QString("Jumlah Jemaat SekPel"));
        QVERIFY(!c.Chart7->isHidden());
        QVERIFY(c.Chart2->isHidden());
        // The church's name goes between the first note and the choice.
        QLabel name("GKJ Test");
        c.placeInStrip(&name);
        QVERIFY(name.x() >= 0);
        QCOMPARE(name.parentWidget(), &c);
    }

    // Only living members and households count; groups in their display order.
    void countsLivingOnly() {
        arrange();
        TCharts c(&Fixture::dm());
        c.activate();
        QCOMPARE(pie(c), QStringList({"PA: 1=1", "GP: 4=4", "PKLU: 2=2"}));
        for (QPieSlice *s : c.Series1->slices()) QVERIFY(s->isLabelVisible());
        QCOMPARE(bars(c.Sector7), QStringList({"2=4", "5=2", "7=1"}));
        QCOMPARE(Fixture::msgs().all(), QStringList());
    }

    // Sectors in numeric order, a member without a sector as "-" (counted
    // nowhere, as the server counts it), a group the display order does not
    // know only in the sector chart.
    void sectorsOrderedAndUnknownGroups() {
        arrange();
        addMember(20, "GP", 12);
        addMember(21, "XX", 5);
        Fixture::exec("insert into detail_kk(nij,pelkat,sts_hidup)values('NJ-10000.00030','PA','Hidup')");
        TCharts c(&Fixture::dm());
        c.activate();
        QCOMPARE(pie(c), QStringList({"PA: 2=2", "GP: 5=5", "PKLU: 2=2"}));
        QCOMPARE(bars(c.Sector7), QStringList({"-=0", "2=4", "5=3", "7=1", "12=1"}));
    }

    // clang-format off
    void chosenCharts_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("points");
        QTest::newRow("GP") << "Jumlah Jemaat Pelkat GP" << "Jumlah Jemaat PelKat GP Per SekPel" << QStringList{"2=3", "5=1"};
        QTest::newRow("PKLU") << "Jumlah Jemaat Pelkat PKLU" << "Jumlah Jemaat PelKat PKLU Per SekPel" << QStringList{"5=1", "7=1"};
        QTest::newRow("PKB: none living") << "Jumlah Jemaat Pelkat PKB" << "Jumlah Jemaat PelKat PKB Per SekPel" << QStringList{};
        QTest::newRow("households") << "Jumlah KK Sekpel" << "Jumlah Kepala Keluarga Per SekPel" << QStringList{"2=2", "5=1"};
    }
    // clang-format on

    void chosenCharts() {
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(QStringList, points);
        arrange();
        TCharts c(&Fixture::dm());
        c.activate();
        choose(c, item);
        QCOMPARE(c.ComboBox1->currentText(), item);
        QVERIFY(!c.Chart2->isHidden());
        QVERIFY(c.Chart7->isHidden());
        QCOMPARE(c.Chart2->chart()->title(), title);
        QCOMPARE(bars(c.Sector2), points);
        QCOMPARE(Fixture::msgs().all(), QStringList());
    }

    // "Refresh Grafik" redraws every chart, the chosen one included; the
    // previous points do not stay.
    void refreshRedraws() {
        arrange();
        TCharts c(&Fixture::dm());
        c.activate();
        choose(c, "Jumlah Jemaat Pelkat GP");
        Fixture::exec("update detail_kk set sts_hidup='Meninggal' where sekpel=2");
        addMember(50, "GP", 10);
        c.refresh();
        QCOMPARE(pie(c), QStringList({"GP: 2=2", "PKLU: 2=2"}));
        QCOMPARE(bars(c.Sector7), QStringList({"5=2", "7=1", "10=1"}));
        QCOMPARE(bars(c.Sector2), QStringList({"5=1", "10=1"}));
        QVERIFY(!c.Chart2->isHidden());
    }

    void emptyRegister() {
        TCharts c(&Fixture::dm());
        c.activate();
        choose(c, "Jumlah KK Sekpel");
        QCOMPARE(pie(c), QStringList());
        QCOMPARE(bars(c.Sector7), QStringList());
        QCOMPARE(bars(c.Sector2), QStringList());
        QCOMPARE(Fixture::msgs().all(), QStringList());
    }

    void refusedChoice() {
        arrange();
        TCharts c(&Fixture::dm());
        c.activate();
        choose(c, "Jumlah Jemaat Pelkat GP");
        choose(c, "Ibadah Hari Raya Gerejawi");
        QCOMPARE(Fixture::msgs().all(), QStringList({"error: On Production...!"}));
        QCOMPARE(c.ComboBox1->currentText(), QString("Jumlah Jemaat SekPel"));
        QVERIFY(!c.Chart7->isHidden());
        QVERIFY(c.Chart2->isHidden());
        QCOMPARE(bars(c.Sector7), QStringList({"2=4", "5=2", "7=1"}));
    }

    // The main window's activation redraws and brings back the sector chart
    // and the choice "Jumlah Jemaat SekPel"; setting the choice is not a choice
    // of the user, so no choice handling follows.
    void activationResetsChoice() {
        arrange();
        TCharts c(&Fixture::dm());
        c.activate();
        choose(c, "Jumlah Jemaat Pelkat GP");
        int handled = 0;
        connect(c.ComboBox1, &QComboBox::activated, [&] { ++handled; });
        addMember(60, "PT", 3);
        c.activate();
        QCOMPARE(c.ComboBox1->currentText(), QString("Jumlah Jemaat SekPel"));
        QVERIFY(!c.Chart7->isHidden());
        QVERIFY(c.Chart2->isHidden());
        QCOMPARE(handled, 0);
        QCOMPARE(pie(c), QStringList({"PA: 1=1", "PT: 1=1", "GP: 4=4", "PKLU: 2=2"}));
        QCOMPARE(bars(c.Sector7), QStringList({"2=4", "3=1", "5=2", "7=1"}));
    }

    // A failing chart query shows the general error box; the charts drawn
    // before it keep their new points and the failing one is left empty.
    void failingQuery() {
        arrange();
        TCharts c(&Fixture::dm());
        c.activate();
        choose(c, "Jumlah KK Sekpel");
        QCOMPARE(bars(c.Sector2), QStringList({"2=2", "5=1"}));
        addMember(70, "PA", 3);
        // The households' chart reads the counts kept with header_kk.
        Fixture::exec("rename table jumlah_kk to jumlah_kk_away");
        auto guard = qScopeGuard([] { Fixture::exec("rename table jumlah_kk_away to jumlah_kk"); });
        choose(c, "Jumlah KK Sekpel");
        QCOMPARE(Fixture::msgs().count(), 1);
        QVERIFY(Fixture::msgs().last().startsWith("error: "));
        QVERIFY(Fixture::msgs().last().contains("jumlah_kk"));
        QCOMPARE(bars(c.Sector2), QStringList());
        QCOMPARE(bars(c.Sector7), QStringList({"2=4", "3=1", "5=2", "7=1"}));
    }
};

QTEST_MAIN(ChartsTest)
#include "charts.moc"
