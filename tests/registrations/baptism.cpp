// Baptism registration: the internal/external rule, the candidate picker,
// the status flow with the refusal to change a closed registration, what a
// baptism done writes to the member, deletion, bad input and the printed form.
#include "registrations.h"

// Drives the baptism registration screen through scripted tests; one set of screens serves every
// test, and the database is reset before each.
class Baptism : public QObject {
    Q_OBJECT
    std::unique_ptr<Screens> sc;
    // Points at the baptism screen held inside sc. sc owns it, so the pointer stays valid for the
    // whole run and is never deleted here.
    TFDaftarBaptis *f = nullptr;

    // Reads the number of the one registration a test has saved. If daftar_baptis held more than
    // one row, which number comes back would not be pinned down.
    QString onlyNumber() {
        return Fixture::scalar("select no_reg from daftar_baptis").toString();
    }

  private slots:
    // The screens are built once for the whole test case, not per test, so state a screen keeps in
    // its widgets carries over unless init resets it.
    void initTestCase() {
        sc = std::make_unique<Screens>();
        f = sc->s.FDaftarBaptis;
    }
    // The database is reset and the default photo put back before activate, so whatever the screen
    // reads on activation comes from the fresh tables. Afterwards the number field shows "[Auto]".
    void init() {
        Fixture::fresh();
        addDefaultPhoto();
        f->activate();
    }

    // RadioButton1 is the default. Its three number fields read "Internal" and the name fields
    // stay locked; RadioButton2 unlocks them and disables the member picker.
    void internalAndExternalRules() {
        QCOMPARE(f->Edit6->text(), QString("[Auto]"));
        QVERIFY(f->RadioButton1->isChecked());
        for (QLineEdit *e : {f->Edit1, f->Edit10, f->Edit16}) QCOMPARE(e->text(), QString("Internal"));
        QVERIFY(f->Edit2->isReadOnly() && f->Edit11->isReadOnly() && f->Edit7->isReadOnly());
        QVERIFY(!f->DateTimePicker4->isEnabled());
        QVERIFY(!f->Edit5->isReadOnly() && !f->Edit21->isReadOnly());
        QVERIFY(f->SpeedButton1->isEnabled());
        QCOMPARE(f->ComboBox2->currentText(), QString("07:00 Saroa"));

        f->RadioButton2->click();
        for (QLineEdit *e : {f->Edit1, f->Edit10, f->Edit16}) QCOMPARE(e->text(), QString("Eksternal"));
        QVERIFY(!f->Edit2->isReadOnly() && !f->Edit7->isReadOnly() && f->DateTimePicker4->isEnabled());
        QVERIFY(!f->SpeedButton1->isEnabled());
        QTest::keyClicks(f->Edit2, "anak luar");
        // Typed text is upper-cased as it is entered, so "anak luar" becomes "ANAK LUAR".
        QCOMPARE(f->Edit2->text(), QString("ANAK LUAR"));
        // Switching back empties what was typed.
        f->RadioButton1->click();
        QVERIFY(f->Edit2->text().isEmpty());
    }

    // Only living members not yet baptised are offered as the child; any living
    // member as a parent.
    void pickerContexts() {
        addCandidate("NJ-10000.00001", "ANAK BELUM", "BELUM", "BELUM");
        addCandidate("NJ-10000.00002", "ANAK SUDAH", "SUDAH", "BELUM");
        addCandidate("NJ-10000.00003", "ANAK WAFAT", "BELUM", "BELUM", "Meninggal");
        // The child picker lists only the first candidate, because the second is already baptised
        // and the third is marked dead.
        QCOMPARE(pickThrough(f->SpeedButton1, "ANAK"), QStringList{"NJ-10000.00001"});
        // The parent picker drops only the dead candidate, so the baptised one stays on offer.
        QCOMPARE(pickThrough(f->SpeedButton2, "ANAK"), (QStringList{"NJ-10000.00001", "NJ-10000.00002"}));
        // With a third argument, pickThrough picks that number, and the screen fills the name and
        // birth date from the member row.
        pickThrough(f->SpeedButton1, "ANAK", "NJ-10000.00001");
        QCOMPARE(f->Edit1->text(), QString("NJ-10000.00001"));
        QCOMPARE(f->Edit2->text(), QString("ANAK BELUM"));
        QCOMPARE(f->DateTimePicker4->date(), QDate(1990, 4, 1));
        QCOMPARE(f->Edit13->text(), QString("2"));
        // "Pilih" on an empty list puts the child back to "Internal".
        onModal("FCariNIJ", [](TScreen *s) {
            auto *p = static_cast<TFCariNIJ *>(s);
            p->Edit1->setText("NOBODY");
            p->BitBtn1Click();
        });
        f->SpeedButton1->click();
        QCOMPARE(f->Edit1->text(), QString("Internal"));
        QVERIFY(f->Edit2->text().isEmpty());
    }

    // Pending, then done: the member is marked baptised in the same save, the
    // registration is closed and refused for change, yet printed and deleted.
    void statusFlow() {
        addCandidate("NJ-10000.00001", "ANAK BELUM", "BELUM", "BELUM");
        // The day is fixed and the screen re-activated so the registration number carries it:
        // 2019-03-05 gives the date part "05032019" in "10000/05032019/BPT".
        fixDay(QDate(2019, 3, 5));
        f->activate();
        pickThrough(f->SpeedButton1, "ANAK", "NJ-10000.00001");
        f->DateTimePicker2->setDate(QDate(2019, 4, 21));
        // Box 1 is stored as cp_akte_lahir "Y", while the unticked box 0 stays "N" in
        // cp_kartu_warga_jemaat.
        f->documents[1]->setChecked(true);
        f->SimpanClick();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Pendaftaran Baptis berhasil di-input"));
        QCOMPARE(f->Edit6->text(), QString("10000/05032019/BPT"));
        // A NULL validasi is the pending state, neither done nor cancelled.
        QVERIFY(Fixture::scalar("select validasi from daftar_baptis").isNull());
        // Pending: the member is not baptised yet.
        QCOMPARE(Fixture::scalar("select baptis from detail_kk where nij='NJ-10000.00001'").toString(), QString("BELUM"));
        // Timer1Timer clears the form back to a new registration. The test calls it directly
        // instead of waiting for the timer.
        f->Timer1Timer();
        QCOMPARE(f->Edit6->text(), QString("[Auto]"));

        // loadFromSearch returns true only when the screen accepted the chosen registration for
        // editing.
        QVERIFY(loadFromSearch(*f, "10000/05032019/BPT"));
        QCOMPARE(f->Edit1->text(), QString("NJ-10000.00001"));
        QVERIFY(f->documents[1]->isChecked() && !f->documents[0]->isChecked());
        QCOMPARE(f->DateTimePicker2->date(), QDate(2019, 4, 21));
        // RadioButton3 marks the baptism done, which is saved as validasi "Sudah".
        f->RadioButton3->click();
        f->SimpanClick();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Pendaftaran Baptis berhasil di-ubah"));
        // The same save that closes the registration writes baptis, the place and the 2019-04-21
        // date into the member's row.
        QCOMPARE(Fixture::rows("select baptis,tmpt_baptis,tgl_baptis from detail_kk where nij='NJ-10000.00001'")
                     .value(0),
                 (QVariantList{"SUDAH", "TORV Lumenara PRAVOS", QDate(2019, 4, 21)}));
        QCOMPARE(Fixture::rows("select validasi,cp_akte_lahir,cp_kartu_warga_jemaat from daftar_baptis").value(0),
                 (QVariantList{"Sudah", "Y", "N"}));

        f->Timer1Timer();
        Fixture::msgs().clear();
        // A closed registration is refused for loading: false comes back, exactly one error is
        // shown and the form stays blank.
        QVERIFY(!loadFromSearch(*f, "10000/05032019/BPT"));
        QCOMPARE(Fixture::msgs().all(),
                 QStringList{"error: Maaf...Sakramen Baptisan untuk record ini telah dibatalkan atau sudah "
                             "dilaksanakan,tidak dapat dirubah"});
        QCOMPARE(f->Edit6->text(), QString("[Auto]"));

        // Printing still goes through the search and is still allowed for the closed registration.
        const Report::Document doc = previewFromSearch(*f, "10000/05032019/BPT");
        QCOMPARE(doc.pageCount(), 1);
        QVERIFY(docLines(doc).join('\n').contains("FORM PERMOHONAN PELAYANAN BAPTISAN"));

        // The confirmation is answered before CariClick, because the delete asks for it inside the
        // modal search.
        Fixture::msgs().answerConfirm(true);
        onModal("FCariDaftarBaptis", [](TScreen *s) {
            auto *search = static_cast<TFCariRegistrasi *>(s);
            search->DBGrid1->selectRow(0);
            search->BitBtn2Click();
        });
        f->CariClick();
        QCOMPARE(Fixture::msgs().last(), QString("confirm: Apakah anda yakin record ini mau dihapus?"));
        QCOMPARE(Fixture::scalar("select count(*) from daftar_baptis").toInt(), 0);
        // Deleting leaves the member as the baptism left it.
        QCOMPARE(Fixture::scalar("select baptis from detail_kk where nij='NJ-10000.00001'").toString(), QString("SUDAH"));
    }

    // A cancelled baptism, or one for an external child, changes no member.
    void noMemberChange_data() {
        QTest::addColumn<bool>("external");
        QTest::addColumn<bool>("done");
        QTest::newRow("cancelled") << false << false;
        QTest::newRow("external done") << true << true;
    }
    void noMemberChange() {
        QFETCH(bool, external);
        QFETCH(bool, done);
        addCandidate("NJ-10000.00001", "ANAK BELUM", "BELUM", "BELUM");
        if (external) {
            f->RadioButton2->click();
            QTest::keyClicks(f->Edit2, "ANAK LUAR");
        } else {
            pickThrough(f->SpeedButton1, "ANAK", "NJ-10000.00001");
        }
        (done ? f->RadioButton3 : f->RadioButton4)->click();
        f->SimpanClick();
        QCOMPARE(Fixture::scalar("select validasi from daftar_baptis").toString(), QString(done ? "Sudah" : "Batal"));
        // An external child is stored with the word "Eksternal" in place of a member number.
        QCOMPARE(Fixture::scalar("select nij from daftar_baptis").toString(),
                 QString(external ? "Eksternal" : "NJ-10000.00001"));
        // The candidate exists but stays "BELUM" in both rows, so the count of baptised members
        // must be zero.
        QCOMPARE(Fixture::scalar("select count(*) from detail_kk where baptis='SUDAH'").toInt(), 0);
    }

    // A name longer than its column is refused with a message; nothing is
    // written, the member included.
    void overLongName() {
        addCandidate("NJ-10000.00001", "ANAK BELUM", "BELUM", "BELUM");
        pickThrough(f->SpeedButton1, "ANAK", "NJ-10000.00001");
        // 101 characters, one more than the 100 the message names for dilayani_oleh.
        f->Edit24->setText(QString(101, 'X'));
        f->RadioButton3->click();
        f->SimpanClick();
        QCOMPARE(Fixture::msgs().last(),
                 QString("error: Maaf...Isian dilayani_oleh terlalu panjang, paling banyak 100 karakter. Data tidak "
                         "disimpan!"));
        // The refusal leaves nothing behind: no registration, the member still "BELUM" although
        // done was chosen, and the number still "[Auto]".
        QCOMPARE(Fixture::scalar("select count(*) from daftar_baptis").toInt(), 0);
        QCOMPARE(Fixture::scalar("select baptis from detail_kk").toString(), QString("BELUM"));
        QCOMPARE(f->Edit6->text(), QString("[Auto]"));
    }

    // The form shows the chosen member's number in brackets, or the word.
    void printedForm() {
        // No member is picked, so the child stays "Internal" and the form prints that word in
        // brackets.
        f->Edit5->setText("AKTE-1");
        // Box 4 prints as "* Biaya Administrasi". Box 1 is unticked, so the birth-certificate copy
        // line must be absent.
        f->documents[4]->setChecked(true);
        f->SimpanClick();
        const Report::Document doc = previewFromSearch(*f, onlyNumber());
        const QString text = docLines(doc).join('\n');
        QVERIFY2(text.contains("[Internal] "), qPrintable(text));
        QVERIFY(text.contains("[Internal]\n") || text.contains("[Internal]"));
        QVERIFY(text.contains("AKTE-1"));
        QVERIFY(text.contains("* Biaya Administrasi"));
        QVERIFY(!text.contains("* Copy Akte Kelahiran"));
        QVERIFY(!text.contains("No.Surat Gereja"));
        QVERIFY(text.contains("Orang Tua / Wali"));
        // When TIRONA_FORM_PDF names a directory, the form is also written there as baptis.pdf;
        // otherwise nothing is saved.
        if (!qEnvironmentVariableIsEmpty("TIRONA_FORM_PDF")) doc.savePdf(qEnvironmentVariable("TIRONA_FORM_PDF") + "/baptis.pdf");
    }
};

QTEST_MAIN(Baptism)
#include "baptism.moc"
