// Catechism and confirmation: the catechumen picker, what a confirmation done
// writes to the member (the place only), the barcode labels and the barcode
// on the form, the documents kept as stored, the printed ages and signing
// pastor, and the report of pending registrations with its filters.
#include <QAbstractButton>
#include <QProcess>
#include <QTemporaryDir>

#include "registrations.h"
#include "report/barcode.h"
#include "report/barcodelabel.h"
#include "ui/filterscreen.h"

namespace {

// What a barcode scanner reads from a picture (zbarimg), one symbol a line.
QString scan(const QString &png) {
    // zbarimg runs with --raw so it prints only the decoded data, and with -q to drop its summary
    // lines.
    QProcess z;
    z.start("zbarimg", {"--raw", "-q", png});
    // A timeout, or a scanner that never started, yields a marker text instead of empty output, so
    // the comparison that follows fails and shows why.
    if (!z.waitForFinished(30000)) return "(zbarimg did not finish)";
    return QString::fromUtf8(z.readAllStandardOutput()).trimmed();
}

}  // namespace

// Drives the catechism-confirmation screen and its report of pending registrations. The screens
// are shared by all tests, and the database is reset before each.
class Catechism : public QObject {
    Q_OBJECT
    std::unique_ptr<Screens> sc;
    // Owned through sc like the other screens, and valid for the whole run.
    TFKatekisasi *f = nullptr;

    // The church row whose name a completed internal confirmation copies into the member's place
    // of confirmation.
    void addChurch() {
        Fixture::exec("insert into gereja(nama_gereja,alamat)values('JEMAAT SAROA','JL. SAROA 1')");
    }
    // Every row gets nij 'NJ-1' and sekpel_sidi '4', so the report prints each name after "NJ-1 "
    // and each number with "-4" appended. A QVariant() validasi stores NULL, the pending state.
    void addRow(const QString &noReg, const QString &ie, const QString &kelas, const QVariant &validasi,
                const QString &name) {
        Fixture::exec("insert into daftar_katekisasi_sidi(no_reg,internal_eksternal,kelas,validasi,nij,nama_sidi,"
                      "sekpel_sidi)values(:nr,:ie,:ke,:va,'NJ-1',:ns,'4')",
                      {{"nr", noReg}, {"ie", ie}, {"ke", kelas}, {"va", validasi}, {"ns", name}});
    }

  private slots:
    void initTestCase() {
        sc = std::make_unique<Screens>();
        f = sc->s.FKatekisasi;
    }
    // The reset runs before activate, so the screen starts from empty tables with the default
    // photo present.
    void init() {
        Fixture::fresh();
        addDefaultPhoto();
        f->activate();
    }

    void pickerContext() {
        addCandidate("NJ-10000.00001", "SIDI CALON", "SUDAH", "BELUM");
        addCandidate("NJ-10000.00002", "SIDI BELUM BAPTIS", "BELUM", "BELUM");
        addCandidate("NJ-10000.00003", "SIDI SUDAH", "SUDAH", "SUDAH");
        addCandidate("NJ-10000.00004", "SIDI PINDAH", "SUDAH", "BELUM", "Attestasi");
        // Only the first candidate is offered. The second is not baptised, the third is already
        // confirmed and the fourth has status "Attestasi".
        QCOMPARE(pickThrough(f->SpeedButton1, "SIDI"), QStringList{"NJ-10000.00001"});
        pickThrough(f->SpeedButton1, "SIDI", "NJ-10000.00001");
        QCOMPARE(f->Edit2->text(), QString("SIDI CALON"));
        QCOMPARE(f->Edit7->text(), QString("Internal"));
        QCOMPARE(f->Edit8->text(), QString("Kristen Protestan"));
        // The second picker accepts the already confirmed member and fills Edit10 and Edit25 from
        // it.
        pickThrough(f->SpeedButton2, "SIDI", "NJ-10000.00003");
        QCOMPARE(f->Edit10->text(), QString("NJ-10000.00003"));
        QCOMPARE(f->Edit25->text(), QString("Kristen Protestan"));
    }

    // Only a confirmation done for an internal catechumen writes the church's
    // name as the member's place of confirmation, and nothing else.
    void confirmationEffect_data() {
        QTest::addColumn<bool>("external");
        QTest::addColumn<int>("validation");  // 0 none, 1 "Sudah", 2 "Batal"
        QTest::addColumn<QString>("place");
        // In every row the member's sidi stays "BELUM" and tgl_sidi stays NULL; only the "internal
        // done" row expects a place.
        QTest::newRow("internal done") << false << 1 << "JEMAAT SAROA";
        QTest::newRow("internal cancelled") << false << 2 << "";
        QTest::newRow("internal pending") << false << 0 << "";
        QTest::newRow("external done") << true << 1 << "";
    }
    void confirmationEffect() {
        QFETCH(bool, external);
        QFETCH(int, validation);
        QFETCH(QString, place);
        addChurch();
        addCandidate("NJ-10000.00001", "SIDI CALON", "SUDAH", "BELUM");
        if (external) {
            f->RadioButton2->click();
            QTest::keyClicks(f->Edit2, "DARI LUAR");
        } else {
            pickThrough(f->SpeedButton1, "SIDI", "NJ-10000.00001");
        }
        // Validation 0 clicks neither button, which leaves the registration pending.
        if (validation == 1) f->RadioButton3->click();
        if (validation == 2) f->RadioButton4->click();
        f->SimpanClick();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Pendaftaran Katekisasi-Sidi berhasil di-input"));
        // coalesce turns a NULL place into "" so the rows that expect no change compare against
        // the empty string. QVariant(QMetaType::fromType<QDate>()) is a null date, matching the
        // NULL tgl_sidi.
        QCOMPARE(Fixture::rows("select coalesce(tmpt_sidi,''),sidi,tgl_sidi from detail_kk").value(0),
                 (QVariantList{place, "BELUM", QVariant(QMetaType::fromType<QDate>())}));
    }

    void barcodeLabels() {
        // Before any save the labels show a sample code. Label1 wraps it in the asterisks that
        // Code 39 uses as start and stop characters.
        QCOMPARE(f->Label1->text(), QString("*12345678900*"));
        QCOMPARE(f->Label2->text(), QString("12345678900"));
        fixDay(QDate(2019, 3, 5));
        f->activate();
        f->RadioButton2->click();
        QTest::keyClicks(f->Edit2, "KATEKISAN");
        f->SimpanClick();
        QCOMPARE(f->Edit6->text(), QString("10000/05032019/KTS"));
        // The saved number "10000/05032019/KTS" loses its slashes and suffix: "10000" plus
        // "05032019" gives "1000005032019".
        QCOMPARE(f->Label1->text(), QString("*1000005032019*"));
        QCOMPARE(f->Label2->text(), QString("1000005032019"));
        // Switching to internal clears the saved number, and the labels fall back to the sample.
        f->RadioButton1->click();
        QCOMPARE(f->Label2->text(), QString("12345678900"));

        // The printed form carries the same symbol through the report's barcode item.
        const Report::Document doc = previewFromSearch(*f, "10000/05032019/KTS");
        // value(0) yields an empty page when the document has none, so the size check fails
        // instead of crashing.
        const auto codes = doc.pages().value(0).ofKind(Report::Item::Barcode);
        QCOMPARE(codes.size(), 1);
        QCOMPARE(codes[0].text, QString("*1000005032019*"));
        // payload strips the asterisks, leaving the digits a scanner should read.
        QCOMPARE(Report::Code39::payload(codes[0].text), QString("1000005032019"));
        // 13 characters plus start and stop, five bars each.
        QCOMPARE(Report::Code39::bars(codes[0].text).size(), 15 * 5);
    }

    // A scanner reads the barcode as the screen shows it and as it is printed.
    void barcodesScan() {
        QTemporaryDir dir;
        fixDay(QDate(2019, 3, 5));
        f->activate();
        // The window must be shown and exposed before grab, or the label would be rendered without
        // ever having been laid out.
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QVERIFY(f->Label1->grab().save(dir.filePath("sample.png")));
        // zbarimg reports the payload only, without the asterisks.
        QCOMPARE(scan(dir.filePath("sample.png")), QString("12345678900"));

        f->RadioButton2->click();
        QTest::keyClicks(f->Edit2, "KATEKISAN");
        f->SimpanClick();
        // Events are processed so the label repaints with the saved number before it is grabbed.
        QCoreApplication::processEvents();
        QVERIFY(f->Label1->grab().save(dir.filePath("saved.png")));
        QCOMPARE(scan(dir.filePath("saved.png")), QString("1000005032019"));
        f->hide();

        const Report::Document doc = previewFromSearch(*f, "10000/05032019/KTS");
        QVERIFY(doc.savePdf(dir.filePath("form.pdf")));
        // Without -singlefile, pdftoppm appends the page number, so page 1 of "form" is written as
        // form-1.png.
        QCOMPARE(QProcess::execute("pdftoppm", {"-r", "150", "-png", "-f", "1", "-l", "1", dir.filePath("form.pdf"),
                                                dir.filePath("form")}),
                 0);
        QCOMPARE(scan(dir.filePath("form-1.png")), QString("1000005032019"));
    }

    // Each document box round-trips through the search as stored.
    void documentsAsStored() {
        // Seven boxes in the order of the seven columns read below: documents[0] is
        // cp_kartu_warga_jemaat, on through documents[6], biaya_admin.
        const QList<bool> ticks = {true, false, true, true, false, false, true};
        f->RadioButton2->click();
        for (int i = 0; i < 7; ++i) f->documents[i]->setChecked(ticks[i]);
        f->SimpanClick();
        // The number is read before Timer1Timer clears the form, because the search needs it.
        const QString nr = Fixture::scalar("select no_reg from daftar_katekisasi_sidi").toString();
        QCOMPARE(Fixture::rows("select cp_kartu_warga_jemaat,cp_akte_lahir,cp_td_pengenal,`2_lbr_pas_foto`,"
                               "cp_srt_bpts,srt_pernyataan,biaya_admin from daftar_katekisasi_sidi")
                     .value(0),
                 (QVariantList{"Y", "N", "Y", "Y", "N", "N", "Y"}));
        // Clearing the form first proves that the loaded boxes come from the stored row and not
        // from what was left on screen.
        f->Timer1Timer();
        QVERIFY(loadFromSearch(*f, nr));
        for (int i = 0; i < 7; ++i) QCOMPARE(f->documents[i]->isChecked(), ticks[i]);
        QVERIFY(f->RadioButton2->isChecked());
        // Saving the loaded registration updates it ("di-ubah") and leaves the seven flags as
        // "YNYYNNY".
        f->SimpanClick();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Pendaftaran Katekisasi-Sidi berhasil di-ubah"));
        QCOMPARE(Fixture::scalar("select concat(cp_kartu_warga_jemaat,cp_akte_lahir,cp_td_pengenal,`2_lbr_pas_foto`,"
                                 "cp_srt_bpts,srt_pernyataan,biaya_admin) from daftar_katekisasi_sidi")
                     .toString(),
                 QString("YNYYNNY"));
    }

    // Ages print in whole calendar years: a father ten days before his 40th
    // birthday is 39. An internal form is signed by the active head pastor.
    void printedAgesAndPastor() {
        // A pastor marked 'Aktif' with jabatan 'KMJ'. The internal form below prints this name.
        Fixture::exec("insert into pendeta(nip,nama_pdt,jabatan,sts_aktif)values('P1','PDT. KETUA','KMJ','Aktif')");
        f->RadioButton2->click();
        // Forty years back plus ten days: the 40th birthday is still ten days away, so the form
        // must print 39.
        f->DateTimePicker5->setDate(Fixture::defaultNow().date().addYears(-40).addDays(10));
        // Exactly 35 years back lands on the birthday itself, which must already count as 35.
        f->DateTimePicker6->setDate(Fixture::defaultNow().date().addYears(-35));
        QTest::keyClicks(f->Edit2, "KATEKISAN LUAR");
        f->SimpanClick();
        const QString nr = Fixture::scalar("select no_reg from daftar_katekisasi_sidi").toString();
        QString text = docLines(previewFromSearch(*f, nr)).join('\n');
        QVERIFY2(text.contains("39 Tahun") && !text.contains("40 Tahun"), qPrintable(text));
        QVERIFY(text.contains("35 Tahun"));
        // External: the pastor's line stays for handwriting.
        QVERIFY(text.contains("..........................."));
        QVERIFY(!text.contains("PDT. KETUA"));
        // The stored row is switched to internal directly in the table, so the same registration
        // is printed again as internal without re-saving through the screen.
        Fixture::exec("update daftar_katekisasi_sidi set internal_eksternal='Internal'");
        const Report::Document doc = previewFromSearch(*f, nr);
        text = docLines(doc).join('\n');
        QVERIFY(text.contains("PDT. KETUA"));
        QVERIFY(text.contains("FORM PERMOHONAN PELAYANAN KATEKISASI SIDI"));
        if (!qEnvironmentVariableIsEmpty("TIRONA_FORM_PDF"))
            doc.savePdf(qEnvironmentVariable("TIRONA_FORM_PDF") + "/katekisasi.pdf");
    }

    // The report lists pending registrations only, narrowed by the ticked
    // boxes, and says which filter it used.
    void report_data() {
        QTest::addColumn<QString>("ie");     // empty: not ticked
        QTest::addColumn<QString>("kelas");  // empty: not ticked
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("filter");
        // Rows D and E are never expected, because their validasi is set. Names are listed in
        // sorted order to match the sorted list the test builds.
        QTest::newRow("neither") << "" << "" << QStringList{"A INTERNAL REGULER", "B EKSTERNAL KHUSUS", "C INTERNAL KHUSUS"}
                                 << "Internal/Eksternal : Internal & Eksternal      Kelas : Reguler & Khusus";
        QTest::newRow("internal") << "Internal" << "" << QStringList{"A INTERNAL REGULER", "C INTERNAL KHUSUS"}
                                  << "Internal/Eksternal : Internal      Kelas : Reguler & Khusus";
        QTest::newRow("khusus") << "" << "Khusus" << QStringList{"B EKSTERNAL KHUSUS", "C INTERNAL KHUSUS"}
                                << "Internal/Eksternal : Internal & Eksternal      Kelas : Khusus";
        QTest::newRow("both") << "Eksternal" << "Khusus" << QStringList{"B EKSTERNAL KHUSUS"}
                              << "Internal/Eksternal : Eksternal      Kelas : Khusus";
        QTest::newRow("none match") << "Eksternal" << "Reguler" << QStringList{}
                                    << "Internal/Eksternal : Eksternal      Kelas : Reguler";
    }
    void report() {
        QFETCH(QString, ie);
        QFETCH(QString, kelas);
        QFETCH(QStringList, names);
        QFETCH(QString, filter);
        // Three pending rows cover the filter combinations. D is done and E cancelled, so the
        // report must leave both out whatever is ticked.
        addRow("10000/01012019/KTS", "Internal", "Reguler", QVariant(), "A INTERNAL REGULER");
        addRow("10001/01012019/KTS", "Eksternal", "Khusus", QVariant(), "B EKSTERNAL KHUSUS");
        addRow("10002/01012019/KTS", "Internal", "Khusus", QVariant(), "C INTERNAL KHUSUS");
        addRow("10003/01012019/KTS", "Internal", "Reguler", "Sudah", "D SELESAI");
        addRow("10004/01012019/KTS", "Eksternal", "Khusus", "Batal", "E BATAL");
        TFilterScreen *r = sc->s.FRepKatekisasi;
        r->activate();
        QCOMPARE(r->windowTitle(), QString("Laporan Katekisasi/SIDI"));
        // Both filter lists start disabled. Clicking a box's toggle enables its list before choose
        // selects the value.
        QVERIFY(!r->list(0)->isEnabled() && !r->list(1)->isEnabled());
        if (!ie.isEmpty()) {
            r->toggle(0)->click();
            choose(r->list(0), ie);
        }
        if (!kelas.isEmpty()) {
            r->toggle(1)->click();
            choose(r->list(1), kelas);
        }
        // Cleared first so the one preview counted is the report from Button1Click.
        Report::clearPreviewed();
        r->Button1Click();
        QCOMPARE(Report::previewed().size(), 1);
        const QStringList lines = docLines(Report::previewed().last());
        const QString text = lines.join('\n');
        QVERIFY2(text.contains("LAPORAN KATEKISASI-SIDI"), qPrintable(text));
        // The header always begins with "Validasi : None" and then names each filter. An unticked
        // box shows both of its values joined with "&".
        QVERIFY2(text.contains("Validasi : None      " + filter), qPrintable(text));
        QVERIFY(text.contains("No.Reg -SekPel"));
        // The total line counts the listed registrations, which is zero in the "none match" row.
        QVERIFY(text.contains("Jumlah Katekisan/SIDI : " + QString::number(names.size())));
        QStringList listed;
        // A name counts as listed only on a line where it follows "NJ-1 ", the member number
        // addRow gives every row.
        for (const QString &l : lines)
            for (const QString &n : {"A INTERNAL REGULER", "B EKSTERNAL KHUSUS", "C INTERNAL KHUSUS", "D SELESAI", "E BATAL"})
                if (l.contains("NJ-1 " + n)) listed << n;
        listed.sort();
        QCOMPARE(listed, names);
        // Checked only when row A is listed: its number prints followed by its sekpel "4", as the
        // "No.Reg -SekPel" heading names.
        if (!names.isEmpty()) QVERIFY(text.contains("10000/01012019/KTS-4") || !names.contains("A INTERNAL REGULER"));
    }
};

QTEST_MAIN(Catechism)
#include "catechism.moc"
