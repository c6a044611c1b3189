// Marriage registration: groom and bride pickers, the parents' and guardian
// rules, the couple photo with its default, witness ages, the status flow,
// and the printed form.
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "registrations.h"
#include "ui/fields.h"

// Drives the marriage screen that Screens builds. The screen is created once for all tests, and
// init resets the database and reactivates the screen before each test.
class Marriage : public QObject {
    Q_OBJECT
    std::unique_ptr<Screens> sc;
    // The screen is borrowed from sc, so it is valid only while sc lives; initTestCase sets it
    // once.
    TFDaftarKawin *f = nullptr;

    // A magenta JPEG, unlike defaultPhoto(), so a match shows the screen took foto_nikah and not
    // foto.
    static QByteArray couplePhoto() { return jpeg(Qt::magenta); }

  private slots:
    void initTestCase() {
        sc = std::make_unique<Screens>();
        f = sc->s.FDaftarKawin;
    }
    void init() {
        // The database is emptied before each test, so numbers and candidates never leak from one
        // test to the next.
        Fixture::fresh();
        Fixture::exec("insert into foto_default(foto,foto_nikah)values(:f,:fn)",
                      {{"f", defaultPhoto()}, {"fn", couplePhoto()}});
        // Activation comes after the insert so that the screen's start state already holds the
        // couple photo.
        f->activate();
    }

    void resetState() {
        QCOMPARE(f->Image1->bytes(), couplePhoto());
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        QCOMPARE(f->Edit1->text(), QString("[Auto]"));
        // Groom and bride both start as internal members: the name is read-only, the date is
        // disabled and only the picker fills them.
        for (auto *p : {&f->groom, &f->bride}) {
            QVERIFY(p->internal->isChecked());
            QCOMPARE(p->nij->text(), QString("Internal"));
            QVERIFY(p->texts[0]->isReadOnly() && !p->dates[0]->isEnabled() && p->pick->isEnabled());
        }
        for (auto *p : {&f->groomParents, &f->brideParents}) {
            QVERIFY(p->internal->isChecked() && p->parents->isChecked());
            QCOMPARE(p->fatherNij->text(), QString("Internal"));
            QVERIFY(p->fatherName->isReadOnly() && p->guardianName->isReadOnly());
            QVERIFY(p->pickFather->isEnabled());
        }
        // Only the message from Button3 should be compared, so earlier ones are dropped.
        Fixture::msgs().clear();
        f->Button3->click();
        QCOMPARE(Fixture::msgs().all(), QStringList{"plain: Project Berikutnya ya...!"});
    }

    // Groom and bride must be baptised and confirmed living members.
    void groomPicker() {
        // Only the first candidate is baptised, confirmed and living; each of the other two fails
        // one rule.
        addCandidate("NJ-10000.00001", "PRIA LENGKAP", "SUDAH", "SUDAH");
        addCandidate("NJ-10000.00002", "PRIA BELUM SIDI", "SUDAH", "BELUM");
        addCandidate("NJ-10000.00003", "PRIA WAFAT", "SUDAH", "SUDAH", "Meninggal");
        QCOMPARE(pickThrough(f->groom.pick, "PRIA"), QStringList{"NJ-10000.00001"});
        // The bride's picker applies the same filter, so it lists the same single candidate.
        QCOMPARE(pickThrough(f->bride.pick, "PRIA"), QStringList{"NJ-10000.00001"});
        pickThrough(f->groom.pick, "PRIA", "NJ-10000.00001");
        QCOMPARE(f->groom.nij->text(), QString("NJ-10000.00001"));
        QCOMPARE(f->groom.texts[0]->text(), QString("PRIA LENGKAP"));
        QCOMPARE(f->groom.texts[6]->text(), QString("Internal"));  // "Jemaat"
        // A parent: any living member.
        QCOMPARE(pickThrough(f->groomParents.pickFather, "PRIA"), (QStringList{"NJ-10000.00001", "NJ-10000.00002"}));
    }

    // The groom's parents get a guardian and the bride's parents are external. Both sides are
    // saved, then reloaded through the search to show each choice survives the round trip.
    void guardianRules() {
        // The bride's parents from another church; the groom's side stays as it was.
        f->brideParents.external->click();
        // Switching to external relabels the number as "Eksternal", unlocks the father's fields
        // and disables the picker, while the guardian field stays locked.
        QCOMPARE(f->brideParents.fatherNij->text(), QString("Eksternal"));
        QVERIFY(!f->brideParents.fatherName->isReadOnly() && f->brideParents.fatherBorn->isEnabled());
        QVERIFY(f->brideParents.guardianName->isReadOnly() && !f->brideParents.pickFather->isEnabled());
        QVERIFY(f->groomParents.fatherName->isReadOnly());
        QCOMPARE(f->groomParents.fatherNij->text(), QString("Internal"));

        // The groom's side has a guardian.
        f->groomParents.guardian->click();
        // Choosing a guardian sets both parents' numbers to "Wali", locks the parents' fields and
        // unlocks the guardian's.
        QCOMPARE(f->groomParents.fatherNij->text(), QString("Wali"));
        QCOMPARE(f->groomParents.motherNij->text(), QString("Wali"));
        QVERIFY(f->groomParents.fatherName->isReadOnly() && !f->groomParents.fatherBorn->isEnabled());
        QVERIFY(!f->groomParents.guardianName->isReadOnly() && f->groomParents.guardianBorn->isEnabled());
        QVERIFY(!f->groomParents.pickFather->isEnabled() && !f->groomParents.pickMother->isEnabled());
        // The name is typed in lower case and stored upper case, as the row check below expects.
        QTest::keyClicks(f->groomParents.guardianName, "paman wali");
        f->groomParents.guardianBorn->setDate(QDate(1960, 2, 3));
        QTest::keyClicks(f->brideParents.fatherName, "ayah luar");
        f->groom.external->click();
        QTest::keyClicks(f->groom.texts[0], "pengantin pria");
        f->SimpanClick();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Pendaftaran Nikah berhasil di-input"));
        QCOMPARE(Fixture::rows("select nij_ayah_pria,nij_ibu_pria,nama_wali_pria,ineks_ortu_pria,ineks_ortu_wanita,"
                               "nama_ayah_wanita,ineks_pria,foto from daftar_nikah")
                     .value(0),
                 (QVariantList{"Wali", "Wali", "PAMAN WALI", "Internal", "Eksternal", "AYAH LUAR", "Eksternal",
                               couplePhoto()}));
        // No status radio button was chosen, so validasi stays NULL, which keeps the record
        // editable.
        QVERIFY(Fixture::scalar("select validasi from daftar_nikah").isNull());
        // Calls the timer's handler at once instead of waiting for the timer.
        f->Timer1Timer();

        // The table holds one row, so the scalar is that registration's number.
        const QString nr = Fixture::scalar("select no_reg from daftar_nikah").toString();
        QVERIFY(loadFromSearch(*f, nr));
        QVERIFY(f->groomParents.guardian->isChecked());
        QVERIFY(!f->groomParents.guardianName->isReadOnly());
        QCOMPARE(f->groomParents.guardianName->text(), QString("PAMAN WALI"));
        QCOMPARE(f->groomParents.guardianBorn->date(), QDate(1960, 2, 3));
        QVERIFY(f->brideParents.external->isChecked() && f->brideParents.parents->isChecked());
        QCOMPARE(f->brideParents.fatherName->text(), QString("AYAH LUAR"));
        QVERIFY(f->groom.external->isChecked());
        QCOMPARE(f->groom.texts[0]->text(), QString("PENGANTIN PRIA"));
    }

    void couplePhotoDefault() {
        // An uploaded file that is not a JPEG changes nothing.
        QTemporaryDir dir;
        const QString path = dir.filePath("bukan.jpg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        // The next file dialog answers with this path, so Button1 uploads the file without user
        // input.
        Fixture::msgs().answerFile(path);
        f->Button1->click();
        QCOMPARE(Fixture::msgs().last(), "error: " + QString(TPhotoBox::kNotJpegMessage));
        // The rejected upload leaves the earlier couple photo in place.
        QCOMPARE(f->Image1->bytes(), couplePhoto());

        const QString good = dir.filePath("pasangan.jpg");
        QFile g(good);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(jpeg(Qt::cyan));
        g.close();
        Fixture::msgs().answerFile(good);
        f->Button1->click();
        QCOMPARE(f->Image1->bytes(), jpeg(Qt::cyan));
        // Button2 restores the default couple photo.
        f->Button2->click();
        QCOMPARE(f->Image1->bytes(), couplePhoto());

        // Without a default photo "Reset" refuses and the screen closes.
        Fixture::exec("delete from foto_default");
        // Setting Accepted first means a Rejected result can only come from the Reset click
        // closing the screen.
        f->setResult(QDialog::Accepted);
        f->Button2->click();
        QCOMPARE(Fixture::msgs().last(), "error: " + QString(TFDaftarKawin::kNoDefaultPhoto));
        QCOMPARE(f->result(), int(QDialog::Rejected));
    }

    void witnessAgeDigitsOnly() {
        // Edit41 is the witness's age.
        auto *age = lineEdit(*f, "Edit41");
        QTest::keyClicks(age, "3");
        Fixture::msgs().clear();
        // The letter is dropped, the "3" already typed stays, and exactly one error is shown.
        QTest::keyClicks(age, "a");
        QCOMPARE(age->text(), QString("3"));
        QCOMPARE(Fixture::msgs().all(), QStringList{"error: Maaf...Hanya bisa masukan angka!"});
    }

    // Numbered as the day of the first save; closed once done; no member changes.
    void statusFlowAndForm() {
        addCandidate("NJ-10000.00001", "PRIA LENGKAP", "SUDAH", "SUDAH");
        Fixture::exec("insert into pendeta(nip,nama_pdt,jabatan,sts_aktif)values('P1','PDT. KETUA','KMJ','Aktif')");
        // Fixes the clock to 5 March 2019 at 09:30, and the screen is activated again under that
        // day.
        fixDay(QDate(2019, 3, 5));
        f->activate();
        pickThrough(f->groom.pick, "PRIA", "NJ-10000.00001");
        f->bride.external->click();
        QTest::keyClicks(f->bride.texts[0], "pengantin wanita");
        QTest::keyClicks(f->bride.texts[9], "wnia");
        // The fourth letter is dropped and the text is upper-cased.
        QCOMPARE(f->bride.texts[9]->text(), QString("WNI"));
        // The guardian is left without a name, which the printed form checks further down.
        f->brideParents.guardian->click();  // a guardian without a name
        QTest::keyClicks(lineEdit(*f, "Edit40"), "saksi satu");
        QTest::keyClicks(lineEdit(*f, "Edit41"), "45");
        f->RadioButton3->click();
        // A snapshot of the member row, to show that saving a marriage leaves the register
        // untouched.
        const QVariantList before = Fixture::rows("select * from detail_kk").value(0);
        f->SimpanClick();
        // "[Auto]" is replaced by the number: sequence 10000 as the day's first, the save day
        // 05032019, and the suffix NKH.
        QCOMPARE(f->Edit1->text(), QString("10000/05032019/NKH"));
        QCOMPARE(Fixture::rows("select * from detail_kk").value(0), before);
        // RadioButton3 stores "Sudah", and the age is kept as the text "45".
        QCOMPARE(Fixture::rows("select validasi,umur_saksi_pria,suku_bangsa_wanita from daftar_nikah").value(0),
                 (QVariantList{"Sudah", "45", "WNI"}));
        f->Timer1Timer();
        Fixture::msgs().clear();
        // A registration marked "Sudah" is refused for editing with one message.
        QVERIFY(!loadFromSearch(*f, "10000/05032019/NKH"));
        QCOMPARE(Fixture::msgs().all(),
                 QStringList{"error: Maaf...Daftar Nikah untuk record ini telah dibatalkan atau sudah dilaksanakan,"
                             "tidak dapat dirubah"});

        // Preview still works for a closed registration.
        const Report::Document doc = previewFromSearch(*f, "10000/05032019/NKH");
        QCOMPARE(doc.pageCount(), 1);
        const QString text = docLines(doc).join('\n');
        QVERIFY2(text.contains("FORM PERMOHONAN PEMBERKATAN NIKAH GEREJA"), qPrintable(text));
        QVERIFY(text.contains("No. 10000/05032019/NKH"));
        QVERIFY(text.contains("PDT. KETUA"));
        QVERIFY(text.contains("PENGANTIN WANITA"));
        // The bride's guardian has no name: no place and date under it.
        const QStringList lines = docLines(doc);
        int guardian = -1;
        // The loop keeps the last line that starts with the guardian label.
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith("12. Nama Wali")) guardian = i;
        QVERIFY(guardian >= 0);
        // The line after the label is the bare caption, with no place or date after it.
        QCOMPARE(lines.value(guardian + 1).trimmed(), QString("Tempat/Tgl.Lahir"));
        // The parents' lines above it do print their dates.
        QVERIFY(lines.value(guardian - 1).contains("/"));
        // The form is written to a PDF only when TIRONA_FORM_PDF names a folder.
        if (!qEnvironmentVariableIsEmpty("TIRONA_FORM_PDF"))
            doc.savePdf(qEnvironmentVariable("TIRONA_FORM_PDF") + "/nikah.pdf");
    }
};

QTEST_MAIN(Marriage)
#include "marriage.moc"
