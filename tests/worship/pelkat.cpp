// The category worship editor and search screen, driven as a person would:
// the classes of each category, the area list with its running totals and
// the rule for an area, place and class entered twice, save and load of the
// header with its areas in one piece, the area lists of two workstations
// kept apart, and the search by host and the delete of a whole worship.
#include <QTest>
#include <QTimeEdit>

#include "report/preview.h"
#include "worship.h"

namespace {

// Enters one area through the entry fields (names typed where a picker
// would fill them) and presses "Add".
void addArea(PelkatUnderTest &w, const QString &area, const QString &place, const QString &cls, const QString &host,
             const QString &kolekte, const QString &syukur) {
    TFIbadahPelkat &e = w.editor;
    e.ComboBox2->setCurrentText(area);
    e.ComboBox6->setCurrentText(place);
    e.ComboBox5->setCurrentText(cls);
    e.Edit4->setText("NJ-10000.10000");
    e.Edit5->setText(host);
    e.Edit8->setText("ANA SIREGAR");
    e.Edit9->setText("NJ-10000.10001");
    e.Edit13->setText("YOHANA LUBIS");
    e.Edit10->setText("NJ-10000.10002");
    e.Edit14->setText("YONATAN LUBIS");
    e.Edit11->setText(kolekte);
    e.Edit12->setText(syukur);
    e.Button1->click();
}

QStringList listed(const PelkatUnderTest &w) {
    QStringList out;
    const TQuery &q = w.editor.Areas.lines();
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.value(r, "wilayah").asString() + "/" + q.value(r, "tempat").asString() + "/" +
                   q.value(r, "kelas").asString() + "=" + QString::number(q.value(r, "kolekte").asFloat(), 'f', 0);
    out.sort();
    return out;
}

QStringList totals(const PelkatUnderTest &w) {
    return {w.editor.Label19->text(), w.editor.Label21->text()};
}

}  // namespace

class WorshipPelkatTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        Fixture::fresh();
        arrangeCouncil();
    }

    void classesOfEachCategory_data() {
        QTest::addColumn<QString>("pelkat");
        QTest::addColumn<QStringList>("classes");
        QTest::newRow("PA") << "PA" << QStringList{"TK", "Kecil A", "Kecil B", "Tanggung", "Pra PT"};
        QTest::newRow("PT") << "PT" << QStringList{"Eka Junior", "Eka Senior", "Dwi"};
        QTest::newRow("GP") << "GP" << QStringList{"GP"};
        QTest::newRow("PKLU") << "PKLU" << QStringList{"PKLU"};
    }
    void classesOfEachCategory() {
        QFETCH(QString, pelkat);
        QFETCH(QStringList, classes);
        PelkatUnderTest w;
        w.editor.activate();
        w.editor.ComboBox1->setCurrentText(pelkat);
        w.editor.ComboBox1Change();
        QStringList shown;
        for (int i = 0; i < w.editor.ComboBox5->count(); ++i) shown << w.editor.ComboBox5->itemText(i);
        QCOMPARE(shown, classes);
        QCOMPARE(w.editor.ComboBox5->currentIndex(), 0);
    }

    // The area list: the names it needs, the running totals after every
    // change, one line per area, place and class, and amounts that are no
    // number refused with the list unchanged.
    void areasWithTotals() {
        PelkatUnderTest w;
        w.editor.activate();
        QCOMPARE(w.editor.Memo1->toPlainText(), QString("Evaluasi Ibadah"));
        QCOMPARE(totals(w), QStringList({"0", "0"}));
        w.editor.Button1->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Silahkan lengkapi dahulu DATA yang mau di-input"));
        QVERIFY(listed(w).isEmpty());

        // The host and liturgist from the member picker.
        pickMember(w.member, "YOSUA");
        w.editor.SpeedButton1->click();
        QCOMPARE(w.editor.Edit5->text(), QString("YOSUA LUBIS"));
        addArea(w, "Gabung", "Gereja", "TK", "YOSUA LUBIS", "100000", "50000");
        addArea(w, "Utara", "Rumah", "TK", "YOHANA LUBIS", "20000", "0");
        QCOMPARE(totals(w), QStringList({"120,000", "50,000"}));

        // The same area, place and class again replaces the first line.
        addArea(w, "Gabung", "Gereja", "TK", "YONATAN LUBIS", "70000", "5000");
        const QStringList msgs = Fixture::msgs().all().mid(Fixture::msgs().count() - 2);
        QCOMPARE(msgs, QStringList({"error: Ibadah di Wilayah : Gabung dan Tempat : Gereja dan Kelas : TK sudah ada. "
                                    "Perubahan akan dilakukan",
                                    "info: Tuan Rumah di Wilayah: Gabung sudah di-ubah"}));
        QCOMPARE(listed(w), QStringList({"Gabung/Gereja/TK=70000", "Utara/Rumah/TK=20000"}));
        QCOMPARE(totals(w), QStringList({"90,000", "5,000"}));
        // Another class of the same area and place is a line of its own.
        addArea(w, "Gabung", "Gereja", "Kecil A", "YOSUA LUBIS", "10000", "0");
        QCOMPARE(listed(w).size(), 3);

        addArea(w, "Selatan", "POS", "TK", "YOSUA LUBIS", "seribu", "0");
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...\"Kolekte\" harus diisi dengan angka!"));
        QCOMPARE(listed(w).size(), 3);

        // Removing a line lowers both totals at once.
        const TQuery &lines = w.editor.Areas.lines();
        for (int r = 0; r < lines.recordCount(); ++r)
            if (lines.value(r, "wilayah").asString() == "Utara") w.editor.DBGrid1->selectRow(r);
        Fixture::msgs().answerConfirm(true);
        w.editor.Button2->click();
        QCOMPARE(Fixture::msgs().last(), QString("confirm: Anda yakin mau batalkan record ini ?"));
        QCOMPARE(totals(w), QStringList({"80,000", "5,000"}));

        // A line back into the fields (the class list of its category).
        w.editor.DBGrid1->selectRow(0);
        w.editor.DBGrid1DblClick();
        QCOMPARE(w.editor.ComboBox2->currentText(), lines.value(0, "wilayah").asString());
        QCOMPARE(w.editor.ComboBox5->currentText(), lines.value(0, "kelas").asString());

        // The host kind "Pengurus" fills both host fields and locks the pick.
        w.editor.ComboBox4->setCurrentText("Pengurus");
        w.editor.ComboBox4Change();
        QCOMPARE(w.editor.Edit4->text(), QString("Pengurus"));
        QCOMPARE(w.editor.Edit5->text(), QString("Pengurus"));
        QVERIFY(!w.editor.SpeedButton1->isEnabled());
    }

    // Header and areas saved together; loaded with the header's totals;
    // saved again with an area more and one less; deleted whole.
    void saveLoadAndDelete() {
        PelkatUnderTest w;
        w.editor.activate();
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Data Wilayah masih kosong"));
        QCOMPARE(Fixture::scalar("select count(*) from ibadah_pelkat").toInt(), 0);

        w.editor.ComboBox1->setCurrentText("PT");
        w.editor.ComboBox1Change();
        w.editor.DateTimePicker1->setDate(QDate(2026, 12, 6));
        w.editor.DateTimePicker2->setTime(QTime(16, 0));
        pickMember(w.member, "YOHANA");
        w.editor.SpeedButton4->click();
        addArea(w, "Gabung", "Gereja", "Dwi", "YOSUA LUBIS", "100000", "50000");
        addArea(w, "Utara", "Rumah", "Eka Junior", "SARAH LUBIS", "20000", "1000");
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Ibadah Pelkat berhasil di-input"));
        QCOMPARE(w.editor.Edit1->text(), QString("[Auto]"));
        QVERIFY(listed(w).isEmpty());
        QCOMPARE(Fixture::rows("select kode,tgl,jam,pelkat,validasi,total_kolekte,total_syukur from ibadah_pelkat"),
                 (QList<QVariantList>{{"IP-16122026-10000", QDate(2026, 12, 6), QTime(16, 0), "PT", "NJ-10000.10001",
                                       120000.0, 51000.0}}));
        QCOMPARE(Fixture::rows("select kode,wilayah,tempat,kelas,nama_tuan_rumah,nama_liturgos,kolekte "
                               "from ibadah_pelkat_detail order by wilayah"),
                 (QList<QVariantList>{{"IP-16122026-10000", "Gabung", "Gereja", "Dwi", "YOSUA LUBIS", "YOHANA LUBIS",
                                       100000.0},
                                      {"IP-16122026-10000", "Utara", "Rumah", "Eka Junior", "SARAH LUBIS",
                                       "YOHANA LUBIS", 20000.0}}));

        // The totals shown after loading are the header's, until the list changes.
        Fixture::exec("update ibadah_pelkat set total_kolekte=1,total_syukur=2");
        chooseRowOf(w.search, "IP-16122026-10000");
        QCOMPARE(w.editor.Edit1->text(), QString("IP-16122026-10000"));
        QCOMPARE(w.editor.ComboBox1->currentText(), QString("PT"));
        QCOMPARE(w.editor.Edit3->text(), QString("YOHANA LUBIS"));
        QCOMPARE(totals(w), QStringList({"1", "2"}));
        QCOMPARE(listed(w), QStringList({"Gabung/Gereja/Dwi=100000", "Utara/Rumah/Eka Junior=20000"}));
        addArea(w, "Selatan", "POS", "Dwi", "RUT LUBIS", "5000", "0");
        QCOMPARE(totals(w), QStringList({"125,000", "51,000"}));
        const TQuery &lines = w.editor.Areas.lines();
        for (int r = 0; r < lines.recordCount(); ++r)
            if (lines.value(r, "wilayah").asString() == "Gabung") w.editor.DBGrid1->selectRow(r);
        Fixture::msgs().answerConfirm(true);
        w.editor.Button2->click();
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Ibadah Pelkat berhasil di-ubah"));
        QCOMPARE(Fixture::rows("select wilayah from ibadah_pelkat_detail order by wilayah"),
                 (QList<QVariantList>{{"Selatan"}, {"Utara"}}));
        QCOMPARE(Fixture::rows("select total_kolekte,total_syukur from ibadah_pelkat"),
                 (QList<QVariantList>{{25000.0, 1000.0}}));

        // The search by a part of the host's name; the form of one area line.
        w.search.activate();
        w.search.radios[2]->click();
        QTest::keyClicks(w.search.Edit1, "rut");
        w.search.BitBtn1->click();
        QCOMPARE(w.search.DBGrid1->source()->recordCount(), 1);
        w.search.BitBtn5Click();
        const QString form = Report::previewed().last().pages().first().lines().join("\n");
        QVERIFY(form.contains("IBADAH PELAYANAN KATEGORIAL"));
        QVERIFY(form.contains("Form : REALISASI Ibadah"));
        QVERIFY(form.contains("RUT LUBIS"));
        QVERIFY(form.contains("Pdt. ANA SIREGAR"));

        // Deleting from any line removes the worship with all its areas.
        w.search.activate();
        w.search.DBGrid1->selectRow(1);
        Fixture::msgs().answerConfirm(true);
        w.search.BitBtn2->click();
        QCOMPARE(Fixture::scalar("select count(*) from ibadah_pelkat").toInt(), 0);
        QCOMPARE(Fixture::scalar("select count(*) from ibadah_pelkat_detail").toInt(), 0);
    }

    // Two workstations entering category worship at once keep their own areas.
    void areaListsKeptApartPerWorkstation() {
        auto other = Fixture::second();
        QVERIFY(Scratch::create(*other));
        PelkatUnderTest here;
        PelkatUnderTest there(*other);
        here.editor.activate();
        there.editor.activate();
        addArea(here, "Gabung", "Gereja", "TK", "YOSUA LUBIS", "100", "0");
        addArea(there, "Utara", "Rumah", "TK", "YOHANA LUBIS", "200", "0");
        addArea(there, "Selatan", "POS", "TK", "YONATAN LUBIS", "300", "0");
        QCOMPARE(listed(here), QStringList({"Gabung/Gereja/TK=100"}));
        here.editor.BitBtn1->click();
        QCOMPARE(Fixture::rows("select wilayah,kolekte from ibadah_pelkat_detail"),
                 (QList<QVariantList>{{"Gabung", 100.0}}));
        // The other workstation's list is untouched by that save and reset.
        there.editor.Areas.reload();
        QCOMPARE(listed(there), QStringList({"Selatan/POS/TK=300", "Utara/Rumah/TK=200"}));
        QCOMPARE(totals(there), QStringList({"500", "0"}));
    }
};

QTEST_MAIN(WorshipPelkatTest)
#include "pelkat.moc"
