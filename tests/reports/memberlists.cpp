// The member list reports: each screen's filters, the "Filter : ..." line,
// the members listed and their order, the household grouping and the
// screens' reset.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "reports/filters.h"
#include "report/previewwindow.h"
#include "reports/memberlists.h"

using namespace ReportData;

namespace {

void arrange() {
    // NK-10001 is in sector 4. ANDI is its head, RINA a PKP woman, TONI a PT member not yet sidi
    // with blood group A, and YOHAN a member living in sector 9.
    household("NK-10001", "ANDI", 4);
    member("NK-10001", "NJ-10001.00001", "ANDI", {{"se", 4}, {"sk", "Kepala Keluarga"}});
    member("NK-10001", "NJ-10001.00002", "RINA", {{"se", 4}, {"sx", "Wanita"}, {"pk", "PKP"}});
    member("NK-10001", "NJ-10001.00003", "TONI", {{"se", 4}, {"pk", "PT"}, {"si", "BELUM"}, {"gd", "A"}});
    member("NK-10001", "NJ-10001.00004", "YOHAN", {{"se", 9}});
    // A second household whose head has the same name.
    household("NK-10002", "ANDI", 7);
    // NK-10002 holds ANDI as head and SARI, a PKP woman with group AB.
    member("NK-10002", "NJ-10002.00001", "ANDI", {{"se", 7}, {"sk", "Kepala Keluarga"}});
    member("NK-10002", "NJ-10002.00002", "SARI", {{"se", 7}, {"sx", "Wanita"}, {"pk", "PKP"}, {"gd", "AB"}});
    member("NK-10002", "NJ-10002.00003", "MOVED", {{"se", 4}});  // lives in another sector than its household
    // Neither member of NK-10003 is living: BUDI is dead and LINA left by attestation. They appear
    // only in the living-status report.
    household("NK-10003", "BUDI", 2);
    member("NK-10003", "NJ-10003.00001", "BUDI", {{"se", 2}, {"sh", "Meninggal"}});
    member("NK-10003", "NJ-10003.00002", "LINA", {{"se", 2}, {"sx", "Wanita"}, {"pk", "GP"}, {"sh", "Attestasi"}});
    // A dead household with no members, so only the household report lists it.
    household("NK-10004", "CICI", 4, "Meninggal");
}

}  // namespace

class MemberListsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row starts from a fresh database holding only these households.
    void init() {
        Fixture::fresh();
        arrange();
    }

    void filterLinesAndMembers_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<Picks>("picks");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("listed");  // NIJ (or NIK for households) in printed order
        // These are the living members of NK-10001 whose own sector matches its sector 4; YOHAN in
        // sector 9 is not among them.
        const QStringList living4 = {"NJ-10001.00001", "NJ-10001.00002", "NJ-10001.00003"};
        // Only living members are listed. NK-10003's members are not living and NK-10004 has no
        // members.
        QTest::newRow("semua") << 0 << Picks{{0, ""}} << "Filter : Semua Warga Jemaat"
                               << (living4 + QStringList{"NJ-10001.00004", "NJ-10002.00001", "NJ-10002.00002",
                                                         "NJ-10002.00003"});
        // The sidi radio drops TONI, the only living member marked BELUM.
        QTest::newRow("semua sidi") << 0 << Picks{{1, ""}} << "Filter : Semua Warga Sidi Jemaat"
                                    << QStringList{"NJ-10001.00001", "NJ-10001.00002", "NJ-10001.00004",
                                                   "NJ-10002.00001", "NJ-10002.00002", "NJ-10002.00003"};
        // Both sectors must match: the member living in sector 4 of a sector-7 household is left out.
        QTest::newRow("semua sekpel") << 0 << Picks{{0, ""}, {2, "4"}}
                                      << "Filter : Semua Warga Jemaat Sektor Pelayanan 4" << living4;
        QTest::newRow("sidi pelkat") << 0 << Picks{{1, ""}, {3, "PKP"}}
                                     << "Filter : Semua Warga Sidi Jemaat Pelayanan Kategorial PKP"
                                     << QStringList{"NJ-10001.00002", "NJ-10002.00002"};
        // Sector 7 and PKB together leave only NK-10002's head. The filter line names the sector
        // alone, not the PKB choice.
        QTest::newRow("semua both") << 0 << Picks{{0, ""}, {2, "7"}, {3, "PKB"}}
                                    << "Filter : Semua Warga Jemaat Sektor Pelayanan 7"
                                    << QStringList{"NJ-10002.00001"};
        // This report goes by the member's own sector. MOVED is listed although its household is
        // in sector 7, and YOHAN is not.
        QTest::newRow("sektor") << 1 << Picks{{0, "4"}} << "Filter : Warga Jemaat Sektor Pelayanan : 4"
                                << (living4 + QStringList{"NJ-10002.00003"});
        QTest::newRow("sektor wanita") << 1 << Picks{{0, "4"}, {2, "Wanita"}}
                                       << "Filter : Warga Jemaat Sektor Pelayanan : 4 & Jenis Kelamin : Wanita"
                                       << QStringList{"NJ-10001.00002"};
        // TONI is the only PT man in sector 4, but the sidi check excludes him, so nothing is
        // listed.
        QTest::newRow("sektor all three")
            << 1 << Picks{{0, "4"}, {1, "PT"}, {2, "Pria"}, {3, ""}}
            << "Filter : Warga Jemaat Sektor Pelayanan : 4 & Pelayanan Kategorial : PT & Jenis Kelamin : Pria "
               "(Warga Sidi Jemaat)"
            << QStringList{};
        // Ordered by sector first: sector 7 before sector 9 although its household number is higher.
        QTest::newRow("pelkat selatan") << 2 << Picks{{0, "PKB"}, {1, "Selatan"}}
                                        << "Filter : Warga Jemaat Pelayanan Kategorial : PKB Wilayah Selatan"
                                        << QStringList{"NJ-10002.00001", "NJ-10001.00004"};
        // SARI is also a sidi PKP woman, but her sector 7 counts as Selatan in the row above, not
        // Utara.
        QTest::newRow("pelkat utara wanita sidi")
            << 2 << Picks{{0, "PKP"}, {1, "Utara"}, {2, "Wanita"}, {3, ""}}
            << "Filter : Warga Jemaat Pelayanan Kategorial : PKP Wilayah Utara Jenis Kelamin : Wanita (Warga Sidi "
               "Jemaat)"
            << QStringList{"NJ-10001.00002"};
        // SARI is the only member with group AB.
        QTest::newRow("darah") << 3 << Picks{{0, "AB"}} << "Filter : Warga Jemaat Golongan Darah : AB"
                               << QStringList{"NJ-10002.00002"};
        // TONI, the only group A member, is not sidi, so the list is empty.
        QTest::newRow("darah sidi") << 3 << Picks{{0, "A"}, {1, ""}}
                                    << "Filter : Warga Jemaat Golongan Darah : A (Warga Sidi Jemaat)" << QStringList{};
        // Status reports go by each member's own status. NK-10004's dead household adds nobody
        // since it has no members.
        QTest::newRow("meninggal") << 4 << Picks{{0, "Meninggal"}} << "Filter : Warga Jemaat Status Hidup : Meninggal"
                                   << QStringList{"NJ-10003.00001"};
        QTest::newRow("attestasi") << 4 << Picks{{0, "Attestasi"}} << "Filter : Warga Jemaat Status Hidup : Attestasi"
                                   << QStringList{"NJ-10003.00002"};
        // Households whatever their living status, by sector and name.
        QTest::newRow("kk") << 5 << Picks{} << "Filter : Semua Sektor Pelayanan"
                            << QStringList{"NK-10003", "NK-10001", "NK-10004", "NK-10002"};
        // Sector decides first and name second, so ANDI's NK-10001 precedes CICI's NK-10004. In
        // the row above, NK-10003 in sector 2 leads for the same reason.
        QTest::newRow("kk sektor") << 5 << Picks{{0, "4"}} << "Filter : Sektor Pelayanan 4"
                                   << QStringList{"NK-10001", "NK-10004"};
    }
    // The report column indexes the array below, in the order its entries are written.
    void filterLinesAndMembers() {
        QFETCH(int, report);
        QFETCH(Picks, picks);
        QFETCH(QString, filter);
        QFETCH(QStringList, listed);
        const Report::ListReport reports[] = {MemberLists::semuaJemaat(), MemberLists::perSektor(),
                                              MemberLists::perPelkat(),   MemberLists::perGolDarah(),
                                              MemberLists::stsHidup(),    MemberLists::kepalaKeluarga()};
        // createScreen returns a new screen, which the unique_ptr owns.
        std::unique_ptr<TFilterScreen> s(reports[report].createScreen(&Fixture::dm(), nullptr));
        // preview activates the screen, applies the picks and returns an empty document when
        // nothing was previewed; such a document fails the page count check.
        const Report::Document doc = preview(*s, picks);
        QCOMPARE(doc.pageCount(), 1);
        const Report::Page &page = doc.pages()[0];
        // On failure the message lists every text of the page.
        QVERIFY2(page.hasText(filter), qPrintable(page.texts().join(" | ")));
        const bool households = report == 5;
        // Household numbers match only as whole texts, so a number inside a longer text is
        // ignored. NIJs match by prefix.
        QStringList got = texts(doc, households ? "^NK-\\d+$" : "^NJ-");
        // A NIJ printed more than once counts once, at its first place.
        if (!households) got.removeDuplicates();
        QCOMPARE(got, listed);
        const QString count = households ? "Jumlah Kepala Keluarga : " : "Jumlah Jemaat : ";
        // The total line must equal the number listed, including zero.
        QVERIFY(lines(doc).contains(count + QString::number(listed.size())));
        QVERIFY(page.hasText(households ? "LAPORAN KEPALA KELUARGA" : "LAPORAN WARGA JEMAAT"));
        // Exactly one footer ends in "Hal. 1".
        QCOMPARE(lines(doc).filter(QRegularExpression("Hal\\. 1$")).size(), 1);
    }

    // All members under their households: two households whose heads share a
    // name stay two groups, each with its header and the column captions.
    void householdGroups() {
        std::unique_ptr<TFilterScreen> s(MemberLists::semuaJemaat().createScreen(&Fixture::dm(), nullptr));
        const Report::Document doc = preview(*s, {{0, ""}});
        const QStringList all = lines(doc);
        // Each group begins with a head line naming the head and the household number.
        const QStringList heads = all.filter(QRegularExpression("^Nama Kepala Keluarga : "));
        QCOMPARE(heads.size(), 2);
        // NK-10001 comes first, with the input date 2 January 2020 that household() gives every
        // household.
        QVERIFY(heads[0].startsWith("Nama Kepala Keluarga : ANDI NK-10001 Tgl.Input Daftar : 02/01/2020"));
        QVERIFY(heads[1].startsWith("Nama Kepala Keluarga : ANDI NK-10002"));
        // The column captions repeat once per group.
        QCOMPARE(all.filter(QRegularExpression("^NIJ Nama Lengkap Tgl.Lahir Sex Sts.Kel SekPel Pelkat Baptis\\? Sidi\\? "
                                               "Gol.Darah No.Telp$"))
                     .size(),
                 2);
        // Finds the second group so the lines under its head can be checked.
        const int second = int(all.indexOf(heads[1]));
        QVERIFY(all[second + 1].startsWith("Alamat : JL. ANDI"));
        // Three lines under the head comes the first member, with member()'s defaults: born 1
        // April 1980, man, PKB, baptised and sidi, group O.
        QVERIFY(all[second + 3].startsWith("NJ-10002.00001 ANDI 01/04/1980 Pria Kepala Keluarga 7 PKB SUDAH SUDAH O"));
    }

    // A long list: its preview window opens on the first page while most of
    // the rows are still to be read, the rest arrive as the background layout
    // comes to them, and the pages are those of the list read whole.
    void longListPreviewOpensBeforeItsLastRow() {
        // Adds 3000 living sector-3 members in one household, numbered NJ-20001.00001 upward from
        // MariaDB's seq_1_to_3000 sequence table.
        household("NK-20001", "PANJANG", 3);
        Fixture::exec(
            "insert into detail_kk(nik,nij,nama_gabung,tgl_lahir,sts_kel,sex,sekpel,pelkat,baptis,sidi,gol_darah,"
            "sts_hidup,alamat) select 'NK-20001',concat('NJ-20001.',lpad(seq,5,'0')),concat('ANGGOTA ',seq),"
            "'1990-05-06','Anak','Pria',3,'PKB','SUDAH','SUDAH','O','Hidup','JL. PANJANG' from seq_1_to_3000");
        TDM &dm = Fixture::dm();
        const Report::ListReport r = MemberLists::semuaJemaat();
        // Only the first radio is chosen, as in the "semua" row's picks.
        const FilterChoice c = choose(r.filters, {{true, ""}, {false, ""}, {false, ""}, {false, ""}});
        // The whole list laid out in one go is the reference the streamed preview must match.
        const Report::Document whole = r.layout(dm, c);
        QVERIFY(whole.pageCount() > 20);

        // Builds the same document from a row stream instead: the definition with the filter line,
        // its heading, the prepared statement opened as a stream, and a document started on those
        // rows.
        const Report::List def = r.definition(r.filterLine(c));
        const Report::Heading heading = def.headingFor(&dm);
        r.prepare(dm, c);
        // statement is a member pointer to a TDM query, applied to dm.
        const std::shared_ptr<RowStream> rows = (dm.*r.statement).openStream();
        const Report::Document doc = def.start(Report::Rows(rows), heading);
        std::unique_ptr<Report::PreviewWindow> w(Report::createPreview(doc, nullptr));
        // Right after the window is created, fewer than 300 of the rows have been read. The page
        // label shows " / 1+ " while more pages are to come.
        QVERIFY2(rows->count() < 300, qPrintable(QString::number(rows->count())));
        QCOMPARE(w->findChild<QLabel *>("PageCount")->text(), QString(" / 1+ "));
        w->show();
        // Once the window is shown, the background layout reads the rest; this waits up to 60
        // seconds for the label to give the full count.
        QTRY_COMPARE_WITH_TIMEOUT(w->findChild<QLabel *>("PageCount")->text(),
                                  QString(" / %1 ").arg(whole.pageCount()), 60000);
        QVERIFY(rows->complete());
        QCOMPARE(doc.pageCount(), whole.pageCount());
        for (int p = 0; p < whole.pageCount(); ++p) QCOMPARE(doc.pages()[p].texts(), whole.pages()[p].texts());
        // The 3000 added members plus the 7 living members from arrange().
        QCOMPARE(dm.QReport.recordCount(), 3007);
    }

    // Opening state, lists following their check boxes, nothing without a
    // radio choice, and the reset when the preview closes.
    void screenState() {
        std::unique_ptr<TFilterScreen> s(MemberLists::semuaJemaat().createScreen(&Fixture::dm(), nullptr));
        QCOMPARE(s->windowTitle(), "Laporan Warga Jemaat");
        s->activate();
        // The screen opens with neither radio chosen, and each list stays disabled until its check
        // box is ticked.
        QVERIFY(!s->toggle(0)->isChecked() && !s->toggle(1)->isChecked());
        QVERIFY(!s->list(2)->isEnabled() && !s->list(3)->isEnabled());
        s->toggle(2)->click();
        QVERIFY(s->list(2)->isEnabled());
        // Unticking disables the list again, and its text reads "1" although index 5 had been
        // chosen.
        s->list(2)->setCurrentIndex(5);
        s->toggle(2)->click();
        QVERIFY(!s->list(2)->isEnabled());
        QCOMPARE(s->list(2)->currentText(), "1");
        // No radio chosen: nothing is previewed.
        s->Button1->click();
        QCOMPARE(Report::previewed().size(), 0);
        // A sidi radio with a pelkat choice gives exactly one preview.
        s->toggle(1)->click();
        s->toggle(3)->click();
        s->list(3)->setCurrentIndex(2);
        s->Button1->click();
        QCOMPARE(Report::previewed().size(), 1);
        // After the preview, the radio and check are off and the pelkat list is disabled, reading
        // "PA".
        QVERIFY(!s->toggle(1)->isChecked() && !s->toggle(3)->isChecked());
        QVERIFY(!s->list(3)->isEnabled());
        QCOMPARE(s->list(3)->currentText(), "PA");
    }
};

QTEST_MAIN(MemberListsTest)
#include "memberlists.moc"
