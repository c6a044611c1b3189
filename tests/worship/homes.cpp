// The sector and thanksgiving editors, search screens and forms, driven as a
// person would: codes of each kind, the host rules, the liturgist shown with
// the name and stored as the NIMP, the member who confirmed the money and
// the PIN asked before a validated sector record opens, and amounts that are
// no numbers refused before anything is written.
#include <QTest>
#include <QTimeEdit>

#include "report/preview.h"
#include "worship.h"

namespace {

// Answers the PIN dialog with `pin`, then "Cancel" when it was refused.
void answerPin(HomeUnderTest &w, const QString &pin) {
    onModal("FValidasiIbadah", [&w, pin](TScreen *) {
        w.p.FValidasiIbadah.Edit1->setText(pin);
        w.p.FValidasiIbadah.Button1->click();
        if (w.p.FValidasiIbadah.result() == 0) w.p.FValidasiIbadah.Button2->click();
    });
}

void pickCouncil(HomeUnderTest &w, const QString &name) {
    onModal("FCariNIMP", [&w, name](TScreen *) {
        QTest::keyClicks(w.p.FCariNIMP.Edit1, name);
        w.p.FCariNIMP.BitBtn1->click();
    });
}

QString printed() {
    return Report::previewed().last().pages().first().lines().join("\n");
}

}  // namespace

class WorshipHomesTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        Fixture::fresh();
        arrangeCouncil();
        addOfficer("pendeta", "NIP-0001", "ANA SIREGAR", "Aktif");
        addOfficer("mhs_praktek", "NIM-0007", "YOBEL TAMBA", "Aktif");
    }

    // Each kind numbers its own codes: the first 10000, then after the
    // highest stored, whatever the day in the code.
    void codesPerKind_data() {
        QTest::addColumn<bool>("sector");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("sector") << true << "IS";
        QTest::newRow("thanksgiving") << false << "IY";
    }
    void codesPerKind() {
        QFETCH(bool, sector);
        QFETCH(QString, prefix);
        HomeUnderTest w(sector ? Worship::sektor() : Worship::syukur());
        const QString table = w.editor.config().table;
        w.editor.activate();
        QCOMPARE(w.editor.Edit1->text(), QString("[Auto]"));
        w.editor.Edit7->setText("X");
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::msgs().last(), "info: Data " + w.editor.config().noun + " berhasil di-input");
        Fixture::exec("insert into " + table + "(kode,tgl)values('" + prefix + "-01012020-10041','2020-01-01')");
        Fixture::exec("insert into " + table + "(kode,tgl)values('" + prefix + "-05052025-10007','2025-05-05')");
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::rows("select kode from " + table + " order by row_id"),
                 (QList<QVariantList>{{prefix + "-16122026-10000"}, {prefix + "-01012020-10041"},
                                      {prefix + "-05052025-10007"}, {prefix + "-16122026-10042"}}));
        // Found again and saved, the record keeps its code.
        chooseRowOf(w.search, prefix + "-16122026-10000");
        QCOMPARE(w.editor.Edit1->text(), prefix + "-16122026-10000");
        w.editor.Edit4->setText("MAZMUR 23");
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::msgs().last(), "info: Data " + w.editor.config().noun + " berhasil di-ubah");
        QCOMPARE(Fixture::scalar("select ayat from " + table + " where kode='" + prefix + "-16122026-10000'").toString(),
                 QString("MAZMUR 23"));
        QCOMPARE(Fixture::scalar("select count(*) from " + table).toInt(), 4);
    }

    // "Presbiter" fills both host fields and locks the pick; a host whose
    // number starts with "NIP" loads as a pastor, any other as a member.
    void sectorHostRules() {
        HomeUnderTest w(Worship::sektor());
        w.editor.activate();
        QCOMPARE(w.editor.DateTimePicker2->time(), QTime(19, 0));
        w.editor.ComboBox2->setCurrentText("Presbiter");
        w.editor.ComboBox2Change();
        QCOMPARE(w.editor.Edit2->text(), QString("Presbiter"));
        QCOMPARE(w.editor.Edit3->text(), QString("Presbiter"));
        QVERIFY(!w.editor.SpeedButton1->isEnabled());
        w.editor.ComboBox2->setCurrentText("Pendeta");
        w.editor.ComboBox2Change();
        QVERIFY(w.editor.Edit2->text().isEmpty() && w.editor.SpeedButton1->isEnabled());
        // A pastor host from the pastor picker.
        onModal("FCariNIP", [&w](TScreen *) {
            QTest::keyClicks(w.p.FCariNIP.Edit1, "ANA");
            w.p.FCariNIP.BitBtn1->click();
        });
        w.editor.SpeedButton1->click();
        QCOMPARE(w.editor.Edit2->text(), QString("NIP-0001"));
        QCOMPARE(w.editor.Edit3->text(), QString("ANA SIREGAR"));
        w.editor.DateTimePicker2->setTime(QTime(18, 30));
        w.editor.BitBtn1->click();
        // The time is kept by the reset.
        QCOMPARE(w.editor.DateTimePicker2->time(), QTime(18, 30));

        w.editor.ComboBox2->setCurrentText("Presbiter");
        w.editor.ComboBox2Change();
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::rows("select tuan_rumah,nama_tuan_rumah,jam from ibadah_sektor order by row_id"),
                 (QList<QVariantList>{{"NIP-0001", "ANA SIREGAR", QTime(18, 30)},
                                      {"Presbiter", "Presbiter", QTime(18, 30)}}));
        chooseRowOf(w.search, "IS-16122026-10000");
        QCOMPARE(w.editor.ComboBox2->currentText(), QString("Pendeta"));
        chooseRowOf(w.search, "IS-16122026-10001");
        QCOMPARE(w.editor.ComboBox2->currentText(), QString("Jemaat"));
        QCOMPARE(w.editor.Edit2->text(), QString("Presbiter"));

        // A member host from the member picker.
        w.editor.BitBtn3->click();
        w.editor.ComboBox2->setCurrentText("Jemaat");
        w.editor.ComboBox2Change();
        pickMember(w.member, "YOHANA");
        w.editor.SpeedButton1->click();
        QCOMPARE(w.editor.Edit2->text(), QString("NJ-10000.10001"));
        QCOMPARE(w.editor.Edit3->text(), QString("YOHANA LUBIS"));
    }

    // The sector liturgist is shown "[NIMP]NAME" and stored as the NIMP; an
    // empty one stays empty through load and save. The thanksgiving editor
    // shows and stores the bare NIMP. Outside preachers are typed.
    void liturgistAndPreacher() {
        HomeUnderTest w(Worship::sektor());
        w.editor.activate();
        pickCouncil(w, "YOHANA");
        w.editor.SpeedButton2->click();
        QCOMPARE(w.editor.Edit8->text(), QString("[MJ-10001-2]YOHANA LUBIS"));
        w.editor.ComboBox3->setCurrentText("Eksternal");
        w.editor.ComboBox3Change();
        QCOMPARE(w.editor.Edit6->text(), QString("Eksternal"));
        QVERIFY(!w.editor.Edit7->isReadOnly());
        w.editor.SpeedButton5->click();  // nothing to pick for an outside preacher
        QCOMPARE(w.editor.Edit6->text(), QString("Eksternal"));
        QTest::keyClicks(w.editor.Edit7, "pdt. tamu");
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::rows("select liturgos,pkt,sts_pf,pf,nama_pf from ibadah_sektor"),
                 (QList<QVariantList>{{"MJ-10001-2", "", "Eksternal", "Eksternal", "PDT. TAMU"}}));
        chooseRowOf(w.search, "IS-16122026-10000");
        QCOMPARE(w.editor.Edit8->text(), QString("[MJ-10001-2]YOHANA LUBIS"));
        QVERIFY(w.editor.Edit9->text().isEmpty());
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::rows("select liturgos,pkt from ibadah_sektor"), (QList<QVariantList>{{"MJ-10001-2", ""}}));

        // The printed names: the office before a council member's name.
        Fixture::exec("update ibadah_sektor set sts_pf='Majelis',pf='MJ-10000-1',nama_pf='YOSUA LUBIS',"
                      "pkt='MJ-10002-1'");
        w.search.activate();
        w.search.DBGrid1->selectRow(0);
        w.search.BitBtn5Click();
        const QString form = printed();
        QVERIFY(form.contains("IBADAH SEKTOR PELAYANAN"));
        QVERIFY(form.contains("Form : DRAFT Ibadah"));
        QVERIFY(form.contains("Pnt. YOSUA LUBIS"));
        QVERIFY(form.contains("Dkn. YOHANA LUBIS"));
        QVERIFY(form.contains("Pnt. YONATAN LUBIS"));

        HomeUnderTest y(Worship::syukur());
        y.editor.activate();
        pickCouncil(y, "YONATAN");
        y.editor.SpeedButton2->click();
        QCOMPARE(y.editor.Edit8->text(), QString("MJ-10002-1"));
    }

    // The sector coordinator's name is looked up within the chosen sector; a
    // validated sector record opens only with the coordinator's PIN, and not
    // at all when the coordinator holds no council row. Thanksgiving records
    // open without a PIN, and their validator is found in any sector.
    void validationAndOpening() {
        HomeUnderTest w(Worship::sektor());
        w.editor.activate();
        w.editor.ComboBox1->setCurrentText("4");
        pickMember(w.member, "YOSUA");
        w.editor.SpeedButton4->click();
        QCOMPARE(w.editor.Edit12->text(), QString("NJ-10000.10000"));
        QCOMPARE(w.editor.Edit13->text(), QString("YOSUA LUBIS"));
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::scalar("select validasi from ibadah_sektor").toString(), QString("NJ-10000.10000"));

        answerPin(w, "99999");
        chooseRowOf(w.search, "IS-16122026-10000");
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...PIN anda salah!"));
        QCOMPARE(w.editor.Edit1->text(), QString("[Auto]"));
        answerPin(w, "11111");
        chooseRowOf(w.search, "IS-16122026-10000");
        QCOMPARE(w.editor.Edit1->text(), QString("IS-16122026-10000"));
        QCOMPARE(w.editor.ComboBox1->currentText(), QString("4"));
        QCOMPARE(w.editor.Edit13->text(), QString("YOSUA LUBIS"));
        // Another sector: the name is not found there; the field keeps what it had.
        w.editor.BitBtn3->click();
        w.editor.ComboBox1->setCurrentText("9");
        w.editor.Edit12->setText("NJ-10000.10001");
        QVERIFY(w.editor.Edit13->text().isEmpty());

        // A coordinator without a council row: no PIN opens the record.
        Fixture::exec("update ibadah_sektor set validasi='NJ-10000.10002'");
        Fixture::exec("delete from majelis where nij='NJ-10000.10002'");
        answerPin(w, "11111");
        chooseRowOf(w.search, "IS-16122026-10000");
        QCOMPARE(w.editor.Edit1->text(), QString("[Auto]"));

        HomeUnderTest y(Worship::syukur());
        y.editor.activate();
        y.editor.ComboBox1->setCurrentText("9");
        y.editor.Edit12->setText("NJ-10000.10001");
        QCOMPARE(y.editor.Edit13->text(), QString("YOHANA LUBIS"));
        y.editor.BitBtn1->click();
        const int pins = Fixture::opened().count("FValidasiIbadah");
        chooseRowOf(y.search, "IY-16122026-10000");
        QCOMPARE(y.editor.Edit1->text(), QString("IY-16122026-10000"));
        QCOMPARE(Fixture::opened().count("FValidasiIbadah"), pins);
        y.search.activate();
        y.search.DBGrid1->selectRow(0);
        y.search.BitBtn5Click();
        QVERIFY(printed().contains("Form : REALISASI Ibadah"));
        QVERIFY(printed().contains("YOHANA LUBIS"));
    }

    // A thanksgiving host of each kind comes from its picker; the student
    // picker stays open until "Close". Kind, number and occasion are stored.
    void thanksgivingHosts() {
        HomeUnderTest w(Worship::syukur());
        w.editor.activate();
        w.editor.ComboBox2->setCurrentText("Mahasiswa Praktek");
        bool stayedOpen = false;
        onModal("FCariNIMPraktek", [&](TScreen *s) {
            QTest::keyClicks(w.p.FCariNIMPraktek.Edit1, "YOB");
            w.p.FCariNIMPraktek.BitBtn1->click();
            stayedOpen = s->result() == 0 && w.p.FCariNIMPraktek.request() == "FIbadahSyukur.SpeedButton1";
            w.p.FCariNIMPraktek.BitBtn2->click();
        });
        w.editor.SpeedButton1->click();
        QVERIFY(stayedOpen);
        QCOMPARE(w.editor.Edit2->text(), QString("NIM-0007"));
        QCOMPARE(w.editor.Edit3->text(), QString("YOBEL TAMBA"));
        w.editor.ComboBox4->setCurrentText("Masuk Rumah Baru");
        w.editor.Edit5->setText("35");
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::rows("select tuan_rumah,nij,nama_tuan_rumah,judul_ibadah,jml_jemaat from ibadah_syukur"),
                 (QList<QVariantList>{{"Mahasiswa Praktek", "NIM-0007", "YOBEL TAMBA", "Masuk Rumah Baru", 35}}));
        QCOMPARE(w.editor.ComboBox4->currentText(), QString("Ulang Tahun Kelahiran"));
        chooseRowOf(w.search, "IY-16122026-10000");
        QCOMPARE(w.editor.ComboBox2->currentText(), QString("Mahasiswa Praktek"));
        QCOMPARE(w.editor.ComboBox4->currentText(), QString("Masuk Rumah Baru"));
        QCOMPARE(w.editor.Edit5->text(), QString("35"));
        // The search by occasion.
        w.search.activate();
        w.search.radios[2]->click();
        w.search.ComboBox2->setCurrentText("Syukur Baptis");
        w.search.BitBtn1->click();
        QCOMPARE(w.search.DBGrid1->source()->recordCount(), 0);
        w.search.ComboBox2->setCurrentText("Masuk Rumah Baru");
        w.search.BitBtn1->click();
        QCOMPARE(w.search.DBGrid1->source()->recordCount(), 1);
    }

    // An amount or attendance that is no number stops the save with a
    // message naming the field; nothing is written.
    void numbersRefusedBeforeWrite_data() {
        QTest::addColumn<bool>("sector");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("sector collection in words") << true << "Edit10" << "seribu" << "Kolekte";
        QTest::newRow("sector offering with a space") << true << "Edit11" << "12 500" << "Syukur";
        QTest::newRow("sector attendance empty") << true << "Edit14" << "" << "Jumlah Jemaat";
        QTest::newRow("thanksgiving attendance") << false << "Edit5" << "35 orang" << "Jml.Jemaat";
    }
    void numbersRefusedBeforeWrite() {
        QFETCH(bool, sector);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        HomeUnderTest w(sector ? Worship::sektor() : Worship::syukur());
        w.editor.activate();
        Fixture::find<QLineEdit>(&w.editor, field)->setText(text);
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::msgs().last(), "error: Maaf...\"" + caption + "\" harus diisi dengan angka!");
        QCOMPARE(Fixture::scalar("select count(*) from " + w.editor.config().table).toInt(), 0);
    }
};

QTEST_MAIN(WorshipHomesTest)
#include "homes.moc"
