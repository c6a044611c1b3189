// The dues report: its lines, totals and counts by period or payment dates and
// by sector (payers counted once, voided lines without an amount), its filter
// lines, the refusal without a filter, and the workbook export read back
// through the spreadsheet reader and openpyxl.
#include <QRegularExpression>
#include <QTemporaryDir>

#include "sheet/sheet.h"
#include "support/workbook.h"
#include "transfers.h"

namespace {

// Writes one receipt header with total_nominal fixed at 0 and username 'seed', then one
// mpag_detail row for each (nij, amount) pair. The report's totals can therefore come only from
// the detail lines, never from the header.
void pay(const QString &number, const QString &period, const QDate &day, const QList<QPair<QString, double>> &lines,
         const QString &note = {}) {
    Fixture::exec("insert into mpag(no_kwitansi,periode,tgl_bayar,total_nominal,username,keterangan)"
                  "values(:nk,:pe,:tb,0,'seed',:kt)",
                  {{"nk", number}, {"pe", period}, {"tb", day}, {"kt", note}});
    for (const auto &[nij, amount] : lines)
        Fixture::exec("insert into mpag_detail(no_kwitansi,nij,nominal)values(:nk,:ni,:no)",
                      {{"nk", number}, {"ni", nij}, {"no", amount}});
}

}  // namespace

// Drives the dues report screen through its radio buttons, checkbox, combos and buttons, then
// checks the previewed document, the query behind it, the messages and the exported workbook.
class RepMpagTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TransfersUnderTest> t;
    TFRepMPAG *f = nullptr;

    QString summaryValue(const QStringList &lines, const QString &caption) {
        for (const QString &l : lines)
            if (l.startsWith(caption)) return l.mid(caption.size()).trimmed();
        return "<none>";
    }

  private slots:
    // The screens are built once for the whole test case; `f` points into `t->s` and lives as long
    // as `t`.
    void initTestCase() {
        t = std::make_unique<TransfersUnderTest>();
        f = t->s.FRepMPAG;
    }
    // Each test starts from a fresh database, one congregation and the same three receipts, and
    // the screen is activated after this seeding.
    void init() {
        Fixture::fresh();
        Fixture::exec("insert into gereja(nama_gereja,alamat)values('JEMAAT SAROA','Jl. Bukit 1')");
        // Sector 2 has three living members, NJ-10000.10000 to NJ-10000.10002.
        addFamily("NK-10000", {"AYAH SAROA", "IBU SAROA", "ANAK SAROA"}, 2);
        // Sector 5 has LAIN TUNGGAL alive (NJ-10001.10000) and LAIN WAFAT dead, so only one counts
        // as living there.
        addFamily("NK-10001", {"LAIN TUNGGAL", "LAIN WAFAT"}, 5, {"Hidup", "Meninggal"});
        // Period 2020-2021: a member paid twice, a voided line, a line of a member gone from the register.
        pay("1000000/MPUK-LMR/2020-2021/01032024", "2020-2021", QDate(2024, 3, 1),
            {{"NJ-10000.10000", 50000}, {"NJ-10000.10001", 50000}});
        pay("1000001/MPUK-LMR/2020-2021/31032024", "2020-2021", QDate(2024, 3, 31),
            {{"NJ-10000.10000", 25000}, {"NJ-10001.10000", 0}, {"NJ-99999.10000", 70000}}, "BATAL SEBAGIAN");
        pay("1000002/MPUK-LMR/2023-2023/01042024", "2023-2023", QDate(2024, 4, 1), {{"NJ-10001.10000", 60000}});
        f->activate();
    }

    void previewTotalsAndCounts_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("sector");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("living");
        QTest::addColumn<QString>("sentence");
        // AYAH SAROA is paid for on two receipts: one payer.
        QTest::newRow("period") << "2020-2021" << 0 << 4 << "125,000" << "2 Orang" << "4 Orang"
                                << "Filter : Berdasarkan Periode 2020-2021";
        // In sector 5 only LAIN TUNGGAL's voided line remains, so the total prints empty and no
        // one has paid.
        QTest::newRow("period, sector 5") << "2020-2021" << 5 << 1 << "" << "0 Orang" << "1 Orang"
                                          << "Filter : Berdasarkan Periode 2020-2021";
        // Both 2020-2021 receipts fall on 1 and 31 March, so the end dates count. The 1 April
        // receipt stays out.
        QTest::newRow("dates, both ends included") << "01/03/2024-31/03/2024" << 0 << 4 << "125,000" << "2 Orang"
                                                   << "4 Orang"
                                                   << "Filter : Berdasarkan Tanggal Pembayaran 01/03/2024-31/03/2024";
        // From 31 March to 1 April in sector 2, only AYAH's 25,000 line remains, because the April
        // line and the voided line belong to sector 5. Sector 2 has 3 living members.
        QTest::newRow("dates, last day only, sector 2") << "31/03/2024-01/04/2024" << 2 << 1 << "25,000" << "1 Orang"
                                                        << "3 Orang"
                                                        << "Filter : Berdasarkan Tanggal Pembayaran 31/03/2024-01/04/2024";
        // An empty date range gives no lines, yet the living count stays 4; that count does not
        // depend on the filter.
        QTest::newRow("first after last") << "02/04/2024-01/04/2024" << 0 << 0 << "" << "0 Orang" << "4 Orang"
                                          << "Filter : Berdasarkan Tanggal Pembayaran 02/04/2024-01/04/2024";
    }
    void previewTotalsAndCounts() {
        QFETCH(QString, filter);
        QFETCH(int, sector);
        QFETCH(int, lines);
        QFETCH(QString, total);
        QFETCH(QString, paid);
        QFETCH(QString, living);
        QFETCH(QString, sentence);
        // A date filter reads "dd/MM/yyyy-dd/MM/yyyy": left(10) takes the first date, and mid(11)
        // skips the dash.
        if (filter.contains('/')) {
            f->RadioButton2->click();
            f->DateTimePicker1->setDate(QDate::fromString(filter.left(10), "dd/MM/yyyy"));
            f->DateTimePicker2->setDate(QDate::fromString(filter.mid(11), "dd/MM/yyyy"));
        } else {
            f->RadioButton1->click();
            // The period combo opens on "2026-2026". The second comparison proves the requested
            // period is one of its items.
            QCOMPARE(f->ComboBox1->currentText(), QString("2026-2026"));
            f->ComboBox1->setCurrentText(filter);
            QCOMPARE(f->ComboBox1->currentText(), filter);
        }
        if (sector) {
            f->CheckBox1->click();
            f->ComboBox2->setCurrentText(QString::number(sector));
        }
        // Clearing first means a count of 1 shows that this click alone made the preview.
        Report::clearPreviewed();
        f->Button1->click();
        QCOMPARE(Report::previewed().size(), 1);
        QCOMPARE(Fixture::dm().QReport.recordCount(), lines);
        const QStringList text = docLines(Report::previewed().last());
        QVERIFY2(text.contains(sentence), qPrintable(text.join("|")));
        QVERIFY(text.contains("Sektor Pelayanan : " + (sector ? QString::number(sector) : "Seluruh Sektor Pelayanan")));
        // QVERIFY2 is used instead of QCOMPARE so a failure prints the whole document text.
        QVERIFY2(summaryValue(text, "Total Nominal : Rp.") == total, qPrintable(text.join("|")));
        QCOMPARE(summaryValue(text, "Yang Sudah Bayar :"), paid);
        QCOMPARE(summaryValue(text, "Jumlah Warga Jemaat :"), living);
        // The voided line of LAIN TUNGGAL prints no amount.
        for (const QString &l : text.filter("LAIN TUNGGAL"))
            QVERIFY2(!l.contains(QRegularExpression("(^| )0( |$)")), qPrintable(l));
        // Back at the opening state after the preview.
        QVERIFY(!f->RadioButton1->isChecked() && !f->RadioButton2->isChecked() && !f->CheckBox1->isChecked());
    }

    // With neither radio button chosen, as left by init, preview and export both give the same
    // error, and no file is ever shown.
    void noFilterIsRefused() {
        for (QPushButton *b : {f->Button1, f->Button3}) {
            Fixture::msgs().clear();
            b->click();
            QCOMPARE(Fixture::msgs().all(), QStringList{"error: Maaf...Anda belum memilih jenis yang mau ditampilkan"});
        }
        QVERIFY(Fixture::shownFiles().isEmpty());
    }

    // The workbook holds the column names in row 2 and one row per line from
    // row 3: amounts and sectors as numbers that add up, payment dates as
    // dates, on a sheet named after the report.
    void exportReadBack() {
        // This adds a 1,000,000 line for ANAK SAROA in sector 2 and period 2020-2021, so the
        // export has four lines to sum.
        pay("1000003/MPUK-LMR/2020-2021/02042024", "2020-2021", QDate(2024, 4, 2), {{"NJ-10000.10002", 1000000}});
        QTemporaryDir dir;
        f->RadioButton1->click();
        f->ComboBox1->setCurrentText("2020-2021");
        f->CheckBox1->click();
        f->ComboBox2->setCurrentText("2");
        // The confirm is declined and the file dialog gets an ".xls" name, yet the export writes
        // and shows the ".xlsx" file.
        Fixture::msgs().answerConfirm(false);
        Fixture::msgs().answerInput(dir.filePath("mpuk.xls"));
        f->Button3->click();
        QCOMPARE(Fixture::msgs().all().first(), QString("confirm: Apakah Data MPUK mau ditampilkan di Ms.Excel..?"));
        QCOMPARE(Fixture::shownFiles(), QStringList{dir.filePath("mpuk.xlsx")});
        const Sheet::Reader r(dir.filePath("mpuk.xlsx"));
        QCOMPARE(r.text(1, 1), QString());
        const QStringList names = {"no_kwitansi", "periode", "tgl_bayar", "nij", "nama_gabung", "nominal", "sex", "sekpel"};
        for (int c = 0; c < names.size(); ++c) QCOMPARE(r.text(2, c + 1), names[c]);
        // Row 2 holds the names, and rows 3 to 6 hold AYAH 50,000, IBU 50,000, AYAH 25,000 and
        // ANAK 1,000,000.
        QCOMPARE(r.rowCount(), 6);
        QList<QStringList> rows;
        for (int row = 3; row <= 6; ++row) {
            QStringList cells;
            for (int c = 1; c <= 8; ++c) cells << r.text(row, c);
            rows << cells;
        }
        // The row order is not checked, so the rows are sorted first. Receipt 1000000 with
        // NJ-…10000 then comes before IBU's NJ-…10001, and receipts 1000001 and 1000003 follow.
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows.value(0), QStringList({"1000000/MPUK-LMR/2020-2021/01032024", "2020-2021", "2024-03-01",
                                             "NJ-10000.10000", "AYAH SAROA", "50000", "Pria", "2"}));
        QCOMPARE(rows.value(2), QStringList({"1000001/MPUK-LMR/2020-2021/31032024", "2020-2021", "2024-03-31",
                                             "NJ-10000.10000", "AYAH SAROA", "25000", "Pria", "2"}));
        QCOMPARE(rows.value(3), QStringList({"1000003/MPUK-LMR/2020-2021/02042024", "2020-2021", "2024-04-02",
                                             "NJ-10000.10002", "ANAK SAROA", "1000000", "Pria", "2"}));

        const Workbook::Book book = Workbook::read(dir.filePath("mpuk.xlsx"));
        QCOMPARE(book.sheet, QString("Laporan Pembayaran MPUK"));
        // Column 6 adds up as 50,000+50,000+25,000+1,000,000=1,125,000, which needs real numbers
        // rather than text.
        QCOMPARE(book.sum(6, 3, 6), 1125000.0);
        for (int row = 3; row <= 6; ++row) {
            // Amounts and sectors are read back as doubles and payment dates as dates, while
            // column 4, the nij, stays text.
            QCOMPARE(book.at(row, 6).typeId(), int(QMetaType::Double));
            QCOMPARE(book.at(row, 3).typeId(), int(QMetaType::QDate));
            QCOMPARE(book.at(row, 8), QVariant(2.0));
            QCOMPARE(book.at(row, 4).typeId(), int(QMetaType::QString));
        }
    }
};

QTEST_MAIN(RepMpagTest)
#include "repmpag.moc"
