// The new-registration report: today's registrations on opening, a period
// with both ends included, a registration whose member was deleted (counted,
// not listed), the preview of the listed rows under the dates as they stand,
// the workbook cells read back (dates and sectors as such), and the reset
// after the preview.
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/dm.h"
#include "core/query.h"
#include "reports/data.h"
#include "reports/jemaatbaru.h"
#include "sheet/sheet.h"
#include "support/workbook.h"

using namespace ReportData;

namespace {

// Five registrations on one sector-3 household. 16 Dec is the one the opening period counts, 1, 5
// and 10 Dec fall inside the period searched below, and 30 Nov lies just before it.
void arrange() {
    household("NK-10001", "ANDI", 3);
    const struct {
        const char *noReg;
        QDate date;
        const char *nij;
    } regs[] = {{"10000/16122026/REG", QDate(2026, 12, 16), "NJ-10001.00001"},
                {"10001/01122026/REG", QDate(2026, 12, 1), "NJ-10001.00002"},
                {"10002/10122026/REG", QDate(2026, 12, 10), "NJ-10001.00003"},
                {"10003/05122026/REG", QDate(2026, 12, 5), "NJ-10001.00099"},  // member deleted since
                {"10004/30112026/REG", QDate(2026, 11, 30), "NJ-10001.00004"}};
    // Runs parallel to regs. The empty entry leaves NJ-10001.00099 without a member, so its
    // registration can be counted but never listed.
    const char *names[] = {"ANDI", "BETA", "CITRA", "", "DEWI"};
    int i = 0;
    for (const auto &r : regs) {
        // Members get sector 3 to match their household, which is the "3" the printout and
        // workbook show in the Sektor column.
        if (*names[i]) member("NK-10001", r.nij, names[i], {{"se", 3}});
        Fixture::exec("insert into registrasi(no_reg,tgl_reg,nik,nij)values(:no,:tg,'NK-10001',:ni)",
                      {{"no", r.noReg}, {"tg", r.date}, {"ni", r.nij}});
        // Keeps i on the same entry of names as r is of regs.
        ++i;
    }
}

// Sets both ends of the period and then presses the search button. The screen must already have
// been activated.
void search(TFRepJemaatBaru &s, const QDate &from, const QDate &to) {
    s.DateTimePicker1->setDate(from);
    s.DateTimePicker2->setDate(to);
    s.Button1->click();
}

}  // namespace

class NewMembersTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        Fixture::fresh();
        arrange();
    }

    void countsAndList() {
        TFRepJemaatBaru s(&Fixture::dm());
        QCOMPARE(s.windowTitle(), "Report Warga Jemaat BARU");
        s.activate();
        QCOMPARE(s.Label8->text(), "1 Orang");
        QCOMPARE(s.Label5->text(), "PERIODE 16/12/2026 sampai 16/12/2026");
        // Q1 holds the rows the screen lists, which can be fewer than the count in Label8.
        QCOMPARE(Fixture::dm().Q1.recordCount(), 1);
        // Both ends included; the deleted member counted but not listed.
        search(s, QDate(2026, 12, 1), QDate(2026, 12, 10));
        // The registrations of 1, 5 and 10 Dec are counted, so three. Q1 lists only BETA and CITRA
        // because NJ-10001.00099 has no member row.
        QCOMPARE(s.Label8->text(), "3 Orang");
        QCOMPARE(s.Label5->text(), "PERIODE 01/12/2026 sampai 10/12/2026");
        TQuery &q = Fixture::dm().Q1;
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(q.value(0, "nama_gabung").asString(), "BETA");
        QCOMPARE(q.value(1, "nij").asString(), "NJ-10001.00003");
        // A first date after the last: nothing.
        search(s, QDate(2026, 12, 10), QDate(2026, 12, 1));
        QCOMPARE(s.Label8->text(), "0 Orang");
        QCOMPARE(q.recordCount(), 0);
    }

    // The preview prints the rows listed, under the dates as they stand now.
    void preview() {
        TFRepJemaatBaru s(&Fixture::dm());
        s.activate();
        search(s, QDate(2026, 12, 1), QDate(2026, 12, 10));
        // The second end moves to 31 Dec without a new search. The header then shows 01/12 to
        // 31/12 while the rows stay those of 1 to 10 Dec, so the 16 Dec registration is not
        // printed and the total stays 2.
        s.DateTimePicker2->setDate(QDate(2026, 12, 31));
        s.Button3->click();
        QCOMPARE(Report::previewed().size(), 1);
        const Report::Document doc = lastPreview();
        const QStringList l = lines(doc);
        QVERIFY(doc.pages()[0].hasText("LAPORAN REGISTRASI JEMAAT"));
        QVERIFY(doc.pages()[0].hasText("Periode : 01/12/2026 - 31/12/2026"));
        QVERIFY(l.contains("No.Registrasi Tgl.Registrasi NIK NIJ Nama Lengkap Sektor"));
        QVERIFY(l.contains("10001/01122026/REG 01/12/2026 NK-10001 NJ-10001.00002 BETA 3"));
        // Each listed row is followed by its member's address line, and there are no others.
        QCOMPARE(l.filter(QRegularExpression("^Alamat : JL\\. ")), QStringList({"Alamat : JL. BETA", "Alamat : JL. CITRA"}));
        QVERIFY(l.contains("Jumlah Jemaat Baru : 2"));
        // This report prints no page number line.
        QVERIFY(!l.join("\n").contains("Hal."));
        // Back at today's registrations.
        QCOMPARE(s.Label8->text(), "1 Orang");
        QCOMPARE(s.DateTimePicker2->date(), QDate(2026, 12, 16));
    }

    void spreadsheet() {
        TFRepJemaatBaru s(&Fixture::dm());
        s.activate();
        search(s, QDate(2026, 12, 1), QDate(2026, 12, 10));
        // Answering yes to the confirmation shows the workbook, and the last shown file is the one
        // read back.
        Fixture::msgs().answerConfirm(true);
        s.Button4->click();
        QCOMPARE(Fixture::msgs().all(),
                 QStringList({"confirm: Apakah Data Jemaat mau ditampilkan di Ms.Excel..?", "info: Hasil Ditampilkan"}));
        const Sheet::Reader r(Fixture::shownFiles().last());
        QCOMPARE(r.text(1, 1), "LAPORAN REGISTRASI WARGA JEMAAT");
        QCOMPARE(r.text(2, 1), "Periode : 01/12/2026 sampai 10/12/2026");
        // Row 3 is left blank between the period and the captions.
        QCOMPARE(r.text(3, 1), "");
        const QStringList captions = {"No.Reg", "Tgl.Reg", "NIK", "NIJ", "Nama Lengkap", "Alamat", "Sektor"};
        for (int c = 0; c < captions.size(); ++c) QCOMPARE(r.text(4, c + 1), captions[c]);
        // Sheet::Reader gives the date cell as ISO text, while Workbook::read below yields the
        // typed value of the same cell.
        const QStringList first = {"10001/01122026/REG", "2026-12-01", "NK-10001", "NJ-10001.00002", "BETA",
                                   "JL. BETA", "3"};
        for (int c = 0; c < first.size(); ++c) QCOMPARE(r.text(5, c + 1), first[c]);
        QCOMPARE(r.text(6, 5), "CITRA");
        // Six rows: title, period, blank, captions and the two listed members.
        QCOMPARE(r.rowCount(), 6);
        const Workbook::Book wb = Workbook::read(Fixture::shownFiles().last());
        QCOMPARE(wb.sheet, QString("Laporan Registrasi Warga Jemaat"));
        QCOMPARE(wb.at(5, 2), QVariant(QDate(2026, 12, 1)));
        QCOMPARE(wb.at(5, 7), QVariant(3.0));
        QCOMPARE(wb.at(5, 1), QVariant(QString("10001/01122026/REG")));

        // An empty list: title, period and captions only; a cancelled name keeps the proposal.
        QTemporaryDir dir;
        // HOME points at a temporary directory so the proposed file is saved under it. It is
        // restored straight after the click, before any comparison can return early.
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", dir.path().toUtf8());
        // No registration falls on 1 or 2 June.
        search(s, QDate(2026, 6, 1), QDate(2026, 6, 2));
        Fixture::msgs().answerConfirm(false);
        s.Button4->click();
        qputenv("HOME", home);
        // The proposed name carries the period as "1 Juni-2 Juni" under Documents of HOME.
        const QString saved = dir.filePath("Documents/regwj__1 Juni-2 Juni.xlsx");
        QCOMPARE(Fixture::shownFiles().last(), saved);
        const Sheet::Reader empty(saved);
        // Four rows: title, period, blank row and captions, and no member rows.
        QCOMPARE(empty.rowCount(), 4);
        QCOMPARE(empty.text(4, 7), "Sektor");
    }
};

QTEST_MAIN(NewMembersTest)
#include "jemaatbaru.moc"
