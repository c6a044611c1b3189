// The offering reports of the five kinds of worship, run from their dialogs:
// both ends of the date range included, a reversed range that prints only
// the headings, the filter and its line, "Jumlah Kode", the sums and the
// grand total (the Sunday one with "Lain-Lain", the church-holiday one with
// its five bags), zero amounts left empty; the same figures in the workbook,
// where openpyxl finds the amounts as numbers that add up and dates as dates.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

#include "report/preview.h"
#include "sheet/sheet.h"
#include "support/workbook.h"
#include "worship.h"
#include "worship/offering.h"

namespace {

// One service of `kind` on `day`, every summed amount `amount`, with the
// filter's value `item`; a category service gets `areas` area rows.
void addService(Worship::Kind kind, const QString &kode, const QDate &day, const QString &item, double amount,
                int areas = 1) {
    const QVariantMap p = {{"ko", kode}, {"tg", day}, {"it", item}, {"am", amount}};
    switch (kind) {
    case Worship::Minggu:
        Fixture::exec("insert into ibadah_minggu(kode,tgl,jam,tempat,kantong_rutin,kantong_pembangunan,persepuluhan,"
                      "syukur,rvs,kantong_lainlain)values(:ko,:tg,:it,'SRO',:am,:am,:am,:am,:am,:am)",
                      p);
        break;
    case Worship::Sektor:
        Fixture::exec("insert into ibadah_sektor(kode,tgl,sekpel,nama_tuan_rumah,sts_pf,nama_pf,liturgos,pkt,kolekte,"
                      "syukur)values(:ko,:tg,:it,'KELUARGA LUBIS','Pendeta','ANA SIREGAR','MJ-10000-1','',:am,:am)",
                      p);
        break;
    case Worship::Pelkat:
        Fixture::exec("insert into ibadah_pelkat(kode,tgl,pelkat)values(:ko,:tg,:it)", {{"ko", kode}, {"tg", day}, {"it", item}});
        for (int i = 0; i < areas; ++i)
            Fixture::exec("insert into ibadah_pelkat_detail(kode,wilayah,nama_tuan_rumah,sts_pf,nama_pf,kolekte,syukur,"
                          "jml_jemaat)values(:ko,:wi,'KELUARGA LUBIS','Pendeta','ANA SIREGAR',:am,:am,12)",
                          {{"ko", kode}, {"wi", i ? "Utara" : "Gabung"}, {"am", amount}});
        break;
    case Worship::Syukur:
        Fixture::exec("insert into ibadah_syukur(kode,tgl,sekpel,judul_ibadah,nama_tuan_rumah,sts_pf,nama_pf,kolekte,"
                      "syukur)values(:ko,:tg,:it,'Syukur Baptis','KELUARGA LUBIS','Pendeta','ANA SIREGAR',:am,:am)",
                      p);
        break;
    case Worship::HariRaya:
        Fixture::exec("insert into ibadah_hariraya_gerejawi(kode,tgl,jam,tempat,judul_ibadah,kantong_rutin,"
                      "kantong_pembangunan,persepuluhan,syukur,rvs)values(:ko,:tg,'07:00','SRO',:it,:am,:am,:am,:am,:am)",
                      p);
        break;
    }
}

// The lines of every page of the last report previewed.
QStringList reportLines() {
    QStringList out;
    for (const Report::Page &page : Report::previewed().last().pages()) out << page.lines();
    return out;
}

// Whether a printed line holds `text`.
bool has(const QStringList &lines, const QString &text) {
    for (const QString &l : lines)
        if (l.contains(text)) return true;
    return false;
}

QString lineOf(const QStringList &lines, const QString &start) {
    for (const QString &l : lines)
        if (l.startsWith(start)) return l.simplified();
    return QString();
}

}  // namespace

class WorshipOfferingsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        Fixture::fresh();
        arrangeCouncil();
    }

    void reportOfEachKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("item");       // the filter's value of the first service
        QTest::addColumn<QString>("other");      // of the second
        QTest::addColumn<QString>("all");        // the filter line without the filter
        QTest::addColumn<QString>("filtered");   // with it
        QTest::addColumn<int>("lines");          // lines of the whole month
        QTest::addColumn<QString>("sums");       // "Jumlah Persembahan" of the month
        QTest::addColumn<QString>("total");      // "Total Persembahan" of the month
        QTest::addColumn<QString>("sheet");      // the workbook's sheet
        QTest::newRow("Sunday, six bags with Lain-Lain")
            << int(Worship::Minggu) << "08:00" << "18:00" << "Semua Jam Ibadah Minggu" << "Jam : 08:00" << 2
            << "3,000 3,000 3,000 3,000 3,000 3,000" << "18,000" << "Persembahan Ibadah Minggu";
        QTest::newRow("sector") << int(Worship::Sektor) << "3" << "7" << "Semua Sektor Pelayanan"
                                << "Sektor Pelayanan : 3" << 2 << "3,000 3,000" << "6,000" << "Persembahan Ibadah Sektor";
        QTest::newRow("category, one line per area")
            << int(Worship::Pelkat) << "PT" << "GP" << "Semua Pelayanan Kategorial" << "Pelayanan Kategorial : PT"
            << 3 << "4,000 4,000" << "8,000" << "Persembahan Ibadah Pelkat";
        QTest::newRow("thanksgiving") << int(Worship::Syukur) << "3" << "7" << "Semua Sektor Pelayanan"
                                      << "Sektor Pelayanan : 3" << 2 << "3,000 3,000" << "6,000"
                                      << "Persembahan Ibadah Syukur";
        QTest::newRow("church holiday, five bags")
            << int(Worship::HariRaya) << "Paskah" << "Malam Natal" << "Semua Ibadah Hari Raya Gerejawi"
            << "Ibadah : Paskah" << 2 << "3,000 3,000 3,000 3,000 3,000" << "15,000" << "Persembahan Ibadah Hari Raya";
    }
    void reportOfEachKind() {
        QFETCH(int, kind);
        QFETCH(QString, item);
        QFETCH(QString, other);
        QFETCH(QString, all);
        QFETCH(QString, filtered);
        QFETCH(int, lines);
        QFETCH(QString, sums);
        QFETCH(QString, total);
        QFETCH(QString, sheet);
        const auto k = Worship::Kind(kind);
        const Offering::Definition &d = Offering::report(k);
        // The first and last day of December, and a day either side of them.
        addService(k, "X-01122026-10000", QDate(2026, 12, 1), item, 1000, 2);
        addService(k, "X-31122026-10001", QDate(2026, 12, 31), other, 2000);
        addService(k, "X-30112026-10002", QDate(2026, 11, 30), item, 50000);
        addService(k, "X-01012027-10003", QDate(2027, 1, 1), item, 50000);

        TFRepPersembahan dialog(&Fixture::dm(), d);
        dialog.activate();
        QCOMPARE(dialog.objectName(), d.screen);
        QVERIFY(!dialog.CheckBox1->isChecked() && !dialog.ComboBox1->isEnabled());
        // The dialog resets itself after each preview, as every screen does.
        auto december = [&dialog] {
            dialog.DateTimePicker1->setDate(QDate(2026, 12, 1));
            dialog.DateTimePicker2->setDate(QDate(2026, 12, 31));
        };
        december();
        dialog.Button1->click();
        QStringList printed = reportLines();
        QVERIFY(has(printed, d.title));
        QVERIFY(has(printed, "Tanggal : 01/12/2026 Sampai 31/12/2026"));
        QVERIFY(has(printed, all));
        QCOMPARE(lineOf(printed, "Jumlah Kode"), "Jumlah Kode : " + QString::number(lines));
        QCOMPARE(lineOf(printed, "Jumlah Persembahan"), "Jumlah Persembahan : " + sums);
        QCOMPARE(lineOf(printed, "Total Persembahan"), "Total Persembahan : " + total);
        QVERIFY(lineOf(printed, "X-01122026-10000").contains("1,000"));
        QVERIFY(lineOf(printed, "X-30112026-10002").isEmpty());
        QVERIFY(lineOf(printed, "X-01012027-10003").isEmpty());

        // The same figures in the workbook.
        QCOMPARE(dialog.DateTimePicker1->date(), QDate(2026, 12, 16));
        december();
        dialog.Button3->click();
        QCOMPARE(Fixture::shownFiles().size(), 1);
        Sheet::Reader book(Fixture::shownFiles().last());
        QCOMPARE(book.text(1, 1), d.title);
        QCOMPARE(book.text(3, 1), all);
        int totalRow = 0;
        for (int r = 1; r <= book.rowCount(); ++r)
            if (book.text(r, 1) == "Total Persembahan") totalRow = r;
        QVERIFY(totalRow > 0);
        QCOMPARE(book.text(totalRow, 2), QString(total).remove(','));
        QCOMPARE(book.text(totalRow - 2, 2), QString::number(lines));
        // As a spreadsheet program reads it: SUM over each summed column of
        // the lines (row 6 on) gives the printed sum; dates are date cells.
        const Workbook::Book wb = Workbook::read(Fixture::shownFiles().last());
        QCOMPARE(wb.sheet, sheet);
        const QStringList printedSums = sums.split(' ');
        int summed = 0;
        for (int i = 0; i < d.columns.size(); ++i) {
            if (d.columns[i].column == "tgl") QCOMPARE(wb.at(6, i + 1).typeId(), int(QMetaType::QDate));
            if (d.columns[i].summed)
                QCOMPARE(wb.sum(i + 1, 6, 5 + lines), QString(printedSums.value(summed++)).remove(',').toDouble());
        }
        QCOMPARE(summed, printedSums.size());
        QCOMPARE(wb.at(totalRow, 2), QVariant(QString(total).remove(',').toDouble()));
        QCOMPARE(wb.at(totalRow - 2, 2), QVariant(double(lines)));

        // The filter: only the services with the chosen item, and its line.
        december();
        dialog.CheckBox1->click();
        QVERIFY(dialog.ComboBox1->isEnabled());
        dialog.ComboBox1->setCurrentText(item);
        dialog.Button1->click();
        printed = reportLines();
        QVERIFY(has(printed, filtered));
        QCOMPARE(lineOf(printed, "Jumlah Kode"), "Jumlah Kode : " + QString::number(lines - 1));
        QVERIFY(lineOf(printed, "X-31122026-10001").isEmpty());

        // A reversed range: the headings, no line, a count of 0 and empty sums.
        QVERIFY(!dialog.CheckBox1->isChecked());
        dialog.DateTimePicker1->setDate(QDate(2026, 12, 31));
        dialog.DateTimePicker2->setDate(QDate(2026, 12, 1));
        dialog.Button1->click();
        printed = reportLines();
        QVERIFY(has(printed, d.title));
        QVERIFY(has(printed, "Tanggal : 31/12/2026 Sampai 01/12/2026"));
        QVERIFY(lineOf(printed, "Kode").startsWith("Kode Tanggal"));
        QCOMPARE(lineOf(printed, "Jumlah Kode"), QString("Jumlah Kode : 0"));
        QCOMPARE(lineOf(printed, "Jumlah Persembahan"), QString("Jumlah Persembahan :"));
        QCOMPARE(lineOf(printed, "Total Persembahan"), QString("Total Persembahan :"));
    }
};

QTEST_MAIN(WorshipOfferingsTest)
#include "offerings.moc"
