// The birthday report: periods inside a month, across months and across the
// year end; the sector and category filters; the order; the numbering and
// count; the spreadsheet cells read back (numbers as numbers, the sheet named
// after the report); the reset after the preview.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "reports/data.h"
#include "reports/ulangtahun.h"
#include "sheet/sheet.h"
#include "support/workbook.h"

using namespace ReportData;

namespace {

// Builds one household, NK-10001, with twelve members whose birth dates sit on both sides of the
// period edges. FANI (24 December) and EKA (6 January) lie one day outside the year-end period,
// while CICI (25 December) and DODI (5 January) fall on its first and last day. IMAM is
// "Meninggal", and JOKO's date falls inside the December periods, yet neither appears in any
// expected list.
void arrange() {
    household("NK-10001", "KK", 1);
    const struct {
        const char *name;
        QDate born;
        int sector;
        const char *pelkat;
        const char *status;
    } people[] = {
        {"AGUS", QDate(1990, 12, 28), 2, "PA", "Hidup"},   {"BENI", QDate(1985, 1, 2), 1, "GP", "Hidup"},
        {"CICI", QDate(1970, 12, 25), 3, "PKP", "Hidup"},  {"DODI", QDate(2000, 1, 5), 1, "GP", "Hidup"},
        {"EKA", QDate(1999, 1, 6), 1, "GP", "Hidup"},      {"FANI", QDate(1960, 12, 24), 1, "PKP", "Hidup"},
        {"GITA", QDate(1995, 3, 15), 2, "GP", "Hidup"},    {"HANS", QDate(1975, 3, 15), 1, "PKB", "Hidup"},
        {"IMAM", QDate(1950, 3, 10), 1, "PKB", "Meninggal"}, {"JOKO", QDate(1899, 12, 30), 1, "PKB", "Hidup"},
        {"KARIN", QDate(1988, 1, 31), 4, "PKP", "Hidup"},  {"LUKAS", QDate(1987, 2, 1), 4, "PKB", "Hidup"},
    };
    // Member numbers follow the array order from 1, padded to five digits: AGUS is NJ-10001.00001,
    // CICI NJ-10001.00003 and HANS NJ-10001.00008. The row pattern and the spreadsheet's first row
    // rely on these numbers.
    int i = 0;
    for (const auto &p : people)
        member("NK-10001", QString("NJ-10001.%1").arg(++i, 5, 10, QChar('0')), p.name,
               {{"tl", p.born}, {"se", p.sector}, {"pk", p.pelkat}, {"sh", p.status}});
}

// Activates the screen first and only then sets the period and filters, so the values set here are
// the ones the report reads. A filter is switched on by a click, as a user would, and only when
// its text is non-empty; an empty sector or group stays off, and the heading then shows "Semua".
// The click assumes the box starts unchecked, which the reset checked at the end of periods keeps
// true for the next setUp on the same screen.
void setUp(TFLapJemaatUlangTahun &s, const QDate &from, const QDate &to, const QString &sector, const QString &group) {
    s.activate();
    s.DateTimePicker1->setDate(from);
    s.DateTimePicker2->setDate(to);
    if (!sector.isEmpty()) {
        s.CheckBox1->click();
        s.ComboBox1->setCurrentText(sector);
    }
    if (!group.isEmpty()) {
        s.CheckBox2->click();
        s.ComboBox2->setCurrentText(group);
    }
}

}  // namespace

class BirthdayTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so each starts from Fixture::fresh()
    // followed by the same twelve members.
    void init() {
        Fixture::fresh();
        arrange();
    }

    // The expected names are in report order. The year-end rows show that the order follows the
    // birthday within the period, not the calendar month: 25 and 28 December (CICI, AGUS) come
    // before 2 and 5 January (BENI, DODI).
    void periods_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QStringList>("names");
        // Same day: by sector. The dead and the one without a birth date never.
        QTest::newRow("one month") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << "" << ""
                                   << "Ulang Tahun Tanggal : 1 Maret sampai 31 Maret"
                                   << QStringList{"HANS", "GITA"};
        // Spans three months: KARIN on 31 January and LUKAS on 1 February are in, while BENI, DODI
        // and EKA, born in early January before the 20th, are out.
        QTest::newRow("across months") << QDate(2026, 1, 20) << QDate(2026, 3, 20) << "" << ""
                                       << "Ulang Tahun Tanggal : 20 Januari sampai 20 Maret"
                                       << QStringList{"KARIN", "LUKAS", "HANS", "GITA"};
        QTest::newRow("year end") << QDate(2026, 12, 25) << QDate(2027, 1, 5) << "" << ""
                                  << "Ulang Tahun Tanggal : 25 Desember sampai 5 Januari"
                                  << QStringList{"CICI", "AGUS", "BENI", "DODI"};
        // The same year-end period limited to sector 1: CICI (sector 3) and AGUS (sector 2) drop,
        // and BENI and DODI stay.
        QTest::newRow("year end sector") << QDate(2026, 12, 25) << QDate(2027, 1, 5) << "1" << ""
                                         << "Ulang Tahun Tanggal : 25 Desember sampai 5 Januari"
                                         << QStringList{"BENI", "DODI"};
        // A period ending on 31 December without crossing the year gives FANI, CICI and AGUS by
        // day; JOKO's 30 December is still expected absent.
        QTest::newRow("december end") << QDate(2026, 12, 20) << QDate(2026, 12, 31) << "" << ""
                                      << "Ulang Tahun Tanggal : 20 Desember sampai 31 Desember"
                                      << QStringList{"FANI", "CICI", "AGUS"};
        // Both filters at once: HANS shares GITA's 15 March but is sector 1 and PKB, so only GITA
        // remains.
        QTest::newRow("sector and group") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << "2" << "GP"
                                          << "Ulang Tahun Tanggal : 1 Maret sampai 31 Maret" << QStringList{"GITA"};
        // No birthday falls in June, so the name list is empty and the closing count must read 0.
        QTest::newRow("nobody") << QDate(2026, 6, 1) << QDate(2026, 6, 30) << "" << ""
                                << "Ulang Tahun Tanggal : 1 Juni sampai 30 Juni" << QStringList{};
    }
    void periods() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, sector);
        QFETCH(QString, group);
        QFETCH(QString, period);
        QFETCH(QStringList, names);
        TFLapJemaatUlangTahun s(&Fixture::dm());
        setUp(s, from, to, sector, group);
        // Button1 produces the preview; each row builds a new screen on the fixture's data module.
        s.Button1->click();
        // Exactly one preview must have been recorded by the click.
        QCOMPARE(Report::previewed().size(), 1);
        const Report::Document doc = lastPreview();
        const Report::Page &page = doc.pages()[0];
        QVERIFY(page.hasText("LAPORAN JEMAAT YANG BER-ULANG TAHUN"));
        QVERIFY(page.hasText(period));
        QVERIFY(page.hasText(sector.isEmpty() ? "SekPel : Semua" : "SekPel : " + sector));
        QVERIFY(page.hasText(group.isEmpty() ? "PelKat : Semua" : "PelKat : " + group));
        // The pattern matches whole texts only, so only the name cells are collected; comparing
        // the lists checks their order as well as their presence.
        QCOMPARE(texts(doc, "^(AGUS|BENI|CICI|DODI|EKA|FANI|GITA|HANS|IMAM|JOKO|KARIN|LUKAS)$"), names);
        // Numbered from 1, the count closing the list.
        const QStringList l = lines(doc);
        // The birth day and month in Indonesian, as the whole program writes dates.
        const QString months = "(Januari|Februari|Maret|April|Mei|Juni|Juli|Agustus|September|Oktober|November|Desember)";
        // Each expected name must appear on exactly one line that starts with its running number,
        // the household and a five-digit member number, and that ends with the day and month. For
        // "one month", row 1 must read "1 NK-10001 NJ-10001.00008 HANS … 15 Maret". On failure the
        // message shows the name and every line of the document.
        for (int i = 0; i < names.size(); ++i)
            QVERIFY2(l.filter(QRegularExpression(QString("^%1 NK-10001 NJ-10001\\.\\d{5} %2 .* \\d{1,2} %3$")
                                                     .arg(i + 1)
                                                     .arg(names[i], months)))
                             .size() == 1,
                     qPrintable(names[i] + "\n" + l.join('\n')));
        QVERIFY(l.contains("Jumlah Jemaat : " + QString::number(names.size())));
        // Back at today with both filters cleared after the preview.
        QCOMPARE(s.DateTimePicker1->date(), QDate(2026, 12, 16));
        QCOMPARE(s.DateTimePicker2->date(), QDate(2026, 12, 16));
        // CheckBox2 is not read directly; its combo being disabled stands for it.
        QVERIFY(!s.CheckBox1->isChecked() && !s.ComboBox1->isEnabled() && !s.ComboBox2->isEnabled());
    }

    // The workbook: row 1 empty, the query's column titles in row 2, one
    // member a row from row 3; shown at once or saved under the typed name.
    void spreadsheet() {
        // Year-end period with no filters; the confirmation is answered Yes, so the file is shown
        // rather than saved under a typed name.
        TFLapJemaatUlangTahun s(&Fixture::dm());
        setUp(s, QDate(2026, 12, 25), QDate(2027, 1, 5), "", "");
        Fixture::msgs().answerConfirm(true);
        s.Button3->click();
        QCOMPARE(Fixture::msgs().all(), QStringList({"confirm: Apakah Jemaat Ulang Tahun mau ditampilkan di Ms.Excel..?",
                                                     "info: Hasil Ditampilkan"}));
        QCOMPARE(Fixture::shownFiles().size(), 1);
        const Sheet::Reader r(Fixture::shownFiles()[0]);
        QCOMPARE(r.text(1, 1), "");
        // The titles are the query's column expressions as they stand, such as "day(tgl_lahir)",
        // not captions.
        const QStringList titles = {"nik", "nij", "nama_gabung", "sex", "sekpel", "pelkat", "day(tgl_lahir)",
                                    "monthname(tgl_lahir)"};
        for (int c = 0; c < titles.size(); ++c) QCOMPARE(r.text(2, c + 1), titles[c]);
        // Six rows: the empty row 1, the titles in row 2, and the four year-end members CICI,
        // AGUS, BENI and DODI in rows 3 to 6.
        QCOMPARE(r.rowCount(), 6);
        const QStringList first = {"NK-10001", "NJ-10001.00003", "CICI", "Pria", "3", "PKP", "25", "Desember"};
        for (int c = 0; c < first.size(); ++c) QCOMPARE(r.text(3, c + 1), first[c]);
        QCOMPARE(r.text(6, 3), "DODI");
        // Sheet::Reader gives text, while Workbook::read gives typed values. Sector 3 and day 25
        // must therefore be stored as the numbers 3.0 and 25.0, while the household number stays a
        // string.
        const Workbook::Book wb = Workbook::read(Fixture::shownFiles()[0]);
        QCOMPARE(wb.sheet, QString("Laporan Jemaat Ulang Tahun"));
        QCOMPARE(wb.at(3, 5), QVariant(3.0));
        QCOMPARE(wb.at(3, 7), QVariant(25.0));
        QCOMPARE(wb.at(3, 1), QVariant(QString("NK-10001")));

        // "No": saved under the typed name; a cancelled name box keeps the proposal.
        QTemporaryDir dir;
        // Messages are cleared so that the last text checked below comes from this export alone.
        // "No" is answered, and the name box receives a path without an extension.
        Fixture::msgs().clear();
        Fixture::msgs().answerConfirm(false);
        Fixture::msgs().answerInput(dir.filePath("ultah"));
        // The March period gives HANS then GITA, so GITA lands in row 4.
        setUp(s, QDate(2026, 3, 1), QDate(2026, 3, 31), "", "");
        s.Button3->click();
        QCOMPARE(Fixture::msgs().texts().last(), "hasil export");
        // The extension .xlsx is added to the typed name.
        QVERIFY(QFile::exists(dir.filePath("ultah.xlsx")));
        QCOMPARE(Fixture::shownFiles().last(), dir.filePath("ultah.xlsx"));
        QCOMPARE(Sheet::Reader(dir.filePath("ultah.xlsx")).text(4, 3), "GITA");

        // HOME is pointed at the temporary directory so the proposed path, built from Documents
        // and the period "25 Desember-5 Januari", lands there. It is restored right after the
        // click, before any QCOMPARE can return early and leave it changed.
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", dir.path().toUtf8());
        Fixture::msgs().answerConfirm(false);
        setUp(s, QDate(2026, 12, 25), QDate(2027, 1, 5), "", "");
        s.Button3->click();
        qputenv("HOME", home);
        QCOMPARE(Fixture::shownFiles().last(), dir.filePath("Documents/jemaat_ultah_25 Desember-5 Januari.xlsx"));
        QVERIFY(QFile::exists(Fixture::shownFiles().last()));
    }
};

QTEST_MAIN(BirthdayTest)
#include "ulangtahun.moc"
