// The transfer letter editor and its search screen, driven as a person would:
// an outgoing letter with followers picked from the register takes them all
// out of the living register and cannot be reopened; an incoming letter is
// typed, reopened and changed; the follower list's rules and the printed letter.
#include "transfers.h"

class AttestasiTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TransfersUnderTest> t;
    TFAttestasi *f = nullptr;

    void addFollower(const QString &name, const QString &relation) {
        pickMember(f->SpeedButton2, name);
        f->ComboBox2->setCurrentText(relation);
        f->Button1->click();
    }
    QStringList listed() const {
        QStringList out;
        const TQuery &q = f->Followers.lines();
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.value(r, "nij").asString() + "/" + q.value(r, "nama").asString() + "/" +
                       q.value(r, "hubungan_keluarga").asString();
        return out;
    }

  private slots:
    void initTestCase() {
        t = std::make_unique<TransfersUnderTest>();
        f = t->s.FAttestasi;
    }
    void init() {
        Fixture::fresh();
        QVERIFY(Scratch::create(Fixture::dm()));
        Fixture::exec("insert into gereja(nama_gereja,alamat)values('JEMAAT SAROA','Jl. Bukit 1')");
        addFamily("NK-10000", {"AYAH SAROA", "IBU SAROA", "ANAK SAROA", "TETANGGA SAROA"}, 4);
        f->activate();
    }

    void outgoingLetterMovesEveryoneOut() {
        QCOMPARE(f->Edit1->text(), QString("[Auto]"));
        QVERIFY(f->Edit2->isReadOnly() && f->Edit4->isReadOnly() && !f->DateTimePicker2->isEnabled());
        // No follower number or name yet; and an empty list is not saved.
        f->Button1->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Data belum lengkap"));
        f->SpeedButton6->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Data Attestasi masih kosong! Tidak dapat di simpan"));

        pickMember(f->SpeedButton1, "AYAH SAROA");
        QCOMPARE(f->Edit3->text(), QString("NJ-10000.10000"));
        QCOMPARE(f->Edit11->text(), QString("4"));
        QCOMPARE(f->Edit5->text(), QString("JL. AYAH SAROA"));
        addFollower("IBU SAROA", "Istri");
        addFollower("ANAK SAROA", "Anak");
        // The same follower again changes the line instead of adding one.
        addFollower("ANAK SAROA", "Keponakan");
        QCOMPARE(listed(), QStringList({"NJ-10000.10001/IBU SAROA/Istri", "NJ-10000.10002/ANAK SAROA/Keponakan"}));
        QVERIFY(f->Edit8->text().isEmpty() && f->ComboBox2->currentText() == "Suami");
        f->Edit6->setText("GPIB LAIN");

        fixDay(QDate(2024, 3, 5));
        f->SpeedButton6->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Attestasi berhasil di-input"));
        QCOMPARE(Fixture::rows("select no_att,sts_att,nij_nik,nama,sekpel,pindah_ke_dari_jemaat from attestasi").value(0),
                 (QVariantList{"100000/05032024/ATT", "KELUAR", "NJ-10000.10000", "AYAH SAROA", 4, "GPIB LAIN"}));
        QCOMPARE(column("select concat(nij,'=',hubungan_keluarga,'/',sekpel) from attestasi_detail order by nij"),
                 QStringList({"NJ-10000.10001=Istri/4", "NJ-10000.10002=Keponakan/4"}));
        QCOMPARE(column("select concat(nij,'=',sts_hidup) from detail_kk order by nij"),
                 QStringList({"NJ-10000.10000=Attestasi", "NJ-10000.10001=Attestasi", "NJ-10000.10002=Attestasi",
                              "NJ-10000.10003=Hidup"}));
        QCOMPARE(f->Edit1->text(), QString("[Auto]"));
        QVERIFY(listed().isEmpty());

        // The letter cannot be reopened; the search screen closes.
        Fixture::msgs().clear();
        QCOMPARE(chooseInSearch(t->s.FCariAttestasi, f->SpeedButton7, "no_att", "100000/05032024/ATT"), 1);
        QCOMPARE(Fixture::msgs().last(),
                 QString("error: Maaf...Warga Jemaat tersebut sudah Attestasi Keluar, Jadi tidak bisa diakses kembali"));
        QCOMPARE(f->Edit1->text(), QString("[Auto]"));

        // The printed letter: the head from the first row, one line per follower.
        Report::clearPreviewed();
        auto *search = t->s.FCariAttestasi;
        search->activate();
        search->DBGrid1->selectRow(0);
        search->BitBtn5Click();
        QCOMPARE(Report::previewed().size(), 1);
        const QStringList lines = docLines(Report::previewed().last());
        QVERIFY2(lines.filter("FORM ATTESTASI PINDAH").size() == 1, qPrintable(lines.join("|")));
        QVERIFY(lines.contains("Status Attestasi : Pindah KELUAR"));
        QVERIFY2(lines.filter("IBU SAROA").size() == 1 && lines.filter("Keponakan").size() == 1, qPrintable(lines.join("|")));
        // Deleting leaves the people out of the register.
        Fixture::msgs().answerConfirm(true);
        search->DBGrid1->selectRow(0);
        search->BitBtn2Click();
        QCOMPARE(Fixture::scalar("select count(*) from attestasi_detail").toInt(), 0);
        QCOMPARE(Fixture::scalar("select sts_hidup from detail_kk where nij='NJ-10000.10001'").toString(), QString("Attestasi"));
    }

    void incomingLetterIsTypedAndReopened() {
        f->ComboBox1->setCurrentText("MASUK");
        f->ComboBox1Change();
        QCOMPARE(f->Edit3->text(), QString("Jemaat Masuk"));
        QCOMPARE(f->Edit8->text(), QString("Jemaat Masuk"));
        QCOMPARE(f->Edit11->text(), QString("0"));
        QVERIFY(!f->Edit2->isReadOnly() && !f->Edit9->isReadOnly() && f->DateTimePicker2->isEnabled());
        QVERIFY(!f->SpeedButton1->isEnabled() && !f->SpeedButton2->isEnabled());
        QVERIFY(f->Label9->text().contains("<s>KE</s>"));
        f->Edit2->setText("SRT-9");
        QTest::keyClicks(f->Edit4, "kepala baru");
        QCOMPARE(f->Edit4->text(), QString("KEPALA BARU"));
        for (const QString &name : {"ANAK A", "ANAK B", "ANAK A"}) {
            f->Edit9->setText(name);
            f->Edit10->setText("MEDAN");
            f->Button1->click();
            QCOMPARE(f->Edit8->text(), QString("Jemaat Masuk"));
        }
        QCOMPARE(listed(), QStringList({"Jemaat Masuk/ANAK A/Suami", "Jemaat Masuk/ANAK B/Suami"}));
        // Removal goes by name.
        f->DBGrid1->selectRow(1);
        Fixture::msgs().answerConfirm(true);
        f->Button2->click();
        QCOMPARE(Fixture::msgs().last(), QString("confirm: Anda yakin mau batalkan record ini ?"));
        QCOMPARE(listed(), QStringList({"Jemaat Masuk/ANAK A/Suami"}));
        f->SpeedButton6->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Attestasi berhasil di-input"));
        QCOMPARE(column("select distinct sts_hidup from detail_kk"), QStringList{"Hidup"});

        // Reopened from the search: its followers back in the list; a change rewrites them.
        const QString number = Fixture::scalar("select no_att from attestasi").toString();
        QCOMPARE(chooseInSearch(t->s.FCariAttestasi, f->SpeedButton7, "no_att", number), 1);
        QCOMPARE(f->Edit1->text(), number);
        QCOMPARE(f->ComboBox1->currentText(), QString("MASUK"));
        QCOMPARE(f->Edit2->text(), QString("SRT-9"));
        QCOMPARE(f->Edit4->text(), QString("KEPALA BARU"));
        QCOMPARE(listed(), QStringList({"Jemaat Masuk/ANAK A/Suami"}));
        f->DBGrid1->selectRow(0);
        f->DBGrid1DblClick();
        QCOMPARE(f->Edit9->text(), QString("ANAK A"));
        QCOMPARE(f->Edit10->text(), QString("MEDAN"));
        f->ComboBox2->setCurrentText("Anak");
        f->Button1->click();
        f->Edit9->setText("ANAK C");
        f->Button1->click();
        f->SpeedButton6->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Attestasi berhasil di-ubah"));
        QCOMPARE(column("select concat(nama,'=',hubungan_keluarga) from attestasi_detail order by nama"),
                 QStringList({"ANAK A=Anak", "ANAK C=Suami"}));
        QCOMPARE(Fixture::scalar("select count(*) from attestasi").toInt(), 1);
    }

    // A head without a sector (none stored in the register) is chosen with
    // sector 0 and the letter is made; a follower line changed after another
    // head was chosen keeps the sector stored with it.
    void membersWithoutASector() {
        Fixture::exec("update detail_kk set sekpel=null where nama_gabung='AYAH SAROA'");
        Fixture::exec("update detail_kk set sekpel=9 where nama_gabung='TETANGGA SAROA'");
        pickMember(f->SpeedButton1, "TETANGGA SAROA");
        addFollower("IBU SAROA", "Istri");
        pickMember(f->SpeedButton1, "AYAH SAROA");
        QCOMPARE(f->Edit11->text(), QString("0"));
        f->DBGrid1->selectRow(0);
        f->DBGrid1DblClick();
        f->ComboBox2->setCurrentText("Ibu");
        f->Button1->click();
        addFollower("ANAK SAROA", "Anak");
        QCOMPARE(listed(), QStringList({"NJ-10000.10001/IBU SAROA/Ibu", "NJ-10000.10002/ANAK SAROA/Anak"}));
        f->SpeedButton6->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Attestasi berhasil di-input"));
        QCOMPARE(Fixture::rows("select nij_nik,sekpel from attestasi").value(0), (QVariantList{"NJ-10000.10000", 0}));
        QCOMPARE(column("select concat(nama,'=',sekpel) from attestasi_detail order by nama"),
                 QStringList({"ANAK SAROA=0", "IBU SAROA=9"}));
    }

    // An outgoing letter without its head chosen has no sector: refused before anything is written.
    void headWithoutSectorIsRefused() {
        pickMember(f->SpeedButton2, "IBU SAROA");
        f->Button1->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...\"SekPel\" harus diisi dengan angka!"));
        QVERIFY(listed().isEmpty());
    }
};

QTEST_MAIN(AttestasiTest)
#include "attestasi.moc"
