// The Sunday and church-holiday editors with their search screens and forms,
// driven as a person would: the officer work list, the amount fields, save and
// load, validation and the lock of a validated record, the printed total, and
// the officer lists of two workstations kept apart.
#include <QTest>
#include <memory>

#include "core/clock.h"
#include "report/preview.h"
#include "worship.h"
#include "worship/form.h"

namespace {

// Answers the PIN dialog with `pins` in turn; a refused PIN is followed by "Cancel".
void answerPins(WorshipUnderTest &w, QStringList pins) {
    auto left = std::make_shared<QStringList>(pins);
    onModal("FValidasiIbadah", [&w, left](TScreen *) {
        w.p.FValidasiIbadah.Edit1->setText(left->isEmpty() ? QString() : left->takeFirst());
        w.p.FValidasiIbadah.Button1->click();
        if (w.p.FValidasiIbadah.result() == 0) w.p.FValidasiIbadah.Button2->click();
    });
}

// Chooses the council member named `name` in the council picker.
void pickCouncil(WorshipUnderTest &w, const QString &name) {
    onModal("FCariNIMP", [&w, name](TScreen *) {
        QTest::keyClicks(w.p.FCariNIMP.Edit1, name);
        w.p.FCariNIMP.BitBtn1->click();
    });
}

// Double-clicks the search row with `kode`.
void chooseRow(WorshipUnderTest &w, const QString &kode) {
    w.search.activate();
    const TQuery &q = *w.search.DBGrid1->source();
    for (int r = 0; r < q.recordCount(); ++r)
        if (q.value(r, "kode").asString() == kode) w.search.DBGrid1->selectRow(r);
    w.search.DBGrid1DblClick();
}

const Report::Page &lastPrinted() {
    return Report::previewed().last().pages().first();
}

// The printed line that starts with `caption`, trimmed.
QString lineOf(const QStringList &lines, const QString &caption) {
    for (const QString &l : lines)
        if (l.startsWith(caption)) return l.trimmed();
    return QString();
}

}  // namespace

class WorshipEditorsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        Fixture::fresh();
        arrangeCouncil();
    }

    // Add, change, remove with confirmation; order numbers and messages.
    void officerWorkList() {
        WorshipUnderTest w(Worship::minggu());
        w.editor.activate();
        w.editor.SpeedButton5->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: NIMP tidak ditemukan"));
        // The officer pick fills the NIMP and the name label.
        pickCouncil(w, "YOHANA");
        w.editor.SpeedButton3->click();
        QCOMPARE(w.editor.Edit18->text(), QString("MJ-10001-2"));
        QCOMPARE(w.editor.Label27->text(), QString("YOHANA LUBIS"));
        w.editor.ComboBox3->setCurrentText("P1");
        w.editor.SpeedButton5->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Majelis di Petugas: P1 sudah di-input"));
        QVERIFY(w.editor.Edit18->text().isEmpty() && w.editor.Label27->text().isEmpty());
        w.duty("P2", "MJ-10000-1");
        w.duty("P3", "MJ-10002-1");
        w.duty("P2", "MJ-10002-1");
        QCOMPARE(Fixture::msgs().last(), QString("info: Majelis di Petugas: P2 sudah di-ubah"));
        QCOMPARE(w.listed(), QStringList({"P1=MJ-10001-2/1", "P2=MJ-10002-1/2", "P3=MJ-10002-1/3"}));

        w.editor.DBGrid1->selectRow(1);
        Fixture::msgs().answerConfirm(false);
        w.editor.DBGrid1DblClick();
        QCOMPARE(Fixture::msgs().last(), QString("confirm: Apakah anda yakin mau menghapus petugas P2 ?"));
        QCOMPARE(w.listed().size(), 3);
        w.editor.DBGrid1->selectRow(1);
        Fixture::msgs().answerConfirm(true);
        w.editor.DBGrid1DblClick();
        // A new officer takes a number after every one given, so no two share one.
        w.duty("P4", "MJ-10000-1");
        QCOMPARE(w.listed(), QStringList({"P1=MJ-10001-2/1", "P3=MJ-10002-1/3", "P4=MJ-10000-1/4"}));

        // The list survives closing and reopening while the code reads "[Auto]".
        w.editor.reject();
        w.editor.activate();
        QCOMPARE(w.listed().size(), 3);
        // An officer whose council row is gone is neither shown nor saved.
        w.duty("P9", "MJ-99999-1");
        QCOMPARE(w.listed().size(), 3);

        // The holiday editor offers thirty positions and no removal.
        WorshipUnderTest h(Worship::hariRaya());
        h.editor.activate();
        QCOMPARE(h.editor.ComboBox3->count(), 30);
        h.duty("P30", "MJ-10000-1");
        h.editor.DBGrid1->selectRow(0);
        const int messages = Fixture::msgs().count();
        h.editor.DBGrid1DblClick();
        QCOMPARE(Fixture::msgs().count(), messages);
        QCOMPARE(h.listed(), QStringList({"P30=MJ-10000-1/1"}));
    }

    // Keys and values that are not numbers: refused as typed, and refused on
    // save before anything is written.
    void amountFieldsRefuseWhatIsNoNumber_data() {
        QTest::addColumn<bool>("holiday");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty offering") << false << "Edit10" << "" << "Maaf...\"Rutin\" harus diisi dengan angka!";
        QTest::newRow("space between digits") << false << "Edit13" << "12 500" << "Maaf...\"Syukur\" harus diisi dengan angka!";
        QTest::newRow("other bag not a number") << false << "Edit22" << "seribu" << "Maaf...\"Kantong Lainnya\" harus diisi dengan angka!";
        QTest::newRow("holiday attendance left empty") << true << "Edit15" << "<reset>" << "Maaf...\"Jumlah Jemaat Hadir\" harus diisi dengan angka!";
    }
    void amountFieldsRefuseWhatIsNoNumber() {
        QFETCH(bool, holiday);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        WorshipUnderTest w(holiday ? Worship::hariRaya() : Worship::minggu());
        w.editor.activate();
        w.duty("P1", "MJ-10000-1");
        auto *edit = Fixture::find<QLineEdit>(&w.editor, field);
        if (text != "<reset>") edit->setText(text);
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::msgs().last(), "error: " + message);
        QCOMPARE(Fixture::scalar("select count(*) from " + w.editor.config().table).toInt(), 0);
        QCOMPARE(Fixture::scalar("select count(*) from " + w.editor.config().detail).toInt(), 0);
        QCOMPARE(w.listed().size(), 1);  // nothing lost either
    }

    void keyFilterAndEmptyList() {
        WorshipUnderTest w(Worship::minggu());
        w.editor.activate();
        w.editor.Edit11->setText("5");
        QTest::keyClick(w.editor.Edit11, Qt::Key_A);
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Hanya bisa masukan angka!"));
        QCOMPARE(w.editor.Edit11->text(), QString("5"));
        QTest::keyClick(w.editor.Edit22, Qt::Key_A);  // "Kantong Lainnya" takes any key
        QCOMPARE(w.editor.Edit22->text(), QString("0a"));
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Petugas Pelayanan masih kosong"));
        QCOMPARE(Fixture::scalar("select count(*) from ibadah_minggu").toInt(), 0);
    }

    // A Sunday record saved, found again, changed; the preacher kinds and the
    // usual place of each time.
    void saveLoadAndChange() {
        WorshipUnderTest w(Worship::minggu());
        w.editor.activate();
        QCOMPARE(w.editor.Edit1->text(), QString("[Auto]"));
        QCOMPARE(w.editor.Edit5->text(), QString("JEMAAT SAROA"));
        w.editor.ComboBox4->setCurrentText("08:00");
        w.editor.ComboBox4Change();
        QCOMPARE(w.editor.ComboBox1->currentText(), QString("BKL Bukit Lanor"));
        w.editor.ComboBox2->setCurrentText("Eksternal");
        w.editor.ComboBox2Change();
        QCOMPARE(w.editor.Edit21->text(), QString("Eksternal"));
        QVERIFY(!w.editor.Edit4->isReadOnly() && !w.editor.Edit5->isReadOnly() && !w.editor.SpeedButton4->isEnabled());
        QVERIFY(w.editor.Edit5->text().isEmpty());
        QTest::keyClicks(w.editor.Edit4, "pdt. tamu");
        w.editor.Edit5->setText("GEREJA TETANGGA");
        w.editor.DateTimePicker1->setDate(QDate(2026, 12, 13));
        w.editor.Edit3->setText("KASIH");
        w.editor.Edit10->setText("1000000");
        w.editor.Edit12->setText("12.5");
        w.editor.Edit11->setText("500000");
        w.editor.Edit14->setText("250000");
        w.editor.Edit22->setText("75000");
        w.editor.Edit15->setText("180");
        w.editor.Memo1->setPlainText("Baik\nTepat waktu");
        w.duty("P1", "MJ-10000-1");
        w.duty("P5", "MJ-10001-2");
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Ibadah Minggu berhasil di-input"));
        QCOMPARE(w.editor.Edit1->text(), QString("[Auto]"));
        QVERIFY(w.listed().isEmpty());
        QCOMPARE(Fixture::rows("select kode,tgl,jam,tempat,pf,nip_pf,nama_pf,nama_gereja,kantong_rutin,rvs,"
                               "kantong_lainlain,jml_jemaat,keterangan,tema_kotbah from ibadah_minggu"),
                 (QList<QVariantList>{{"IM-16122026-10000", QDate(2026, 12, 13), "08:00", "BKL", "Eksternal",
                                       "Eksternal", "PDT. TAMU", "GEREJA TETANGGA", 1000000.0, 250000.0, 75000.0,
                                       180, "Baik\nTepat waktu", "KASIH"}}));
        QCOMPARE(Fixture::rows("select petugas,nimp,urut from ibadah_minggu_detail order by id"),
                 (QList<QVariantList>{{"P1", "MJ-10000-1", 1}, {"P5", "MJ-10001-2", 2}}));

        // Going back to "Pendeta" restores the congregation's church.
        w.editor.ComboBox2->setCurrentText("Pendeta");
        w.editor.ComboBox2Change();
        QCOMPARE(w.editor.Edit5->text(), QString("JEMAAT SAROA"));
        QVERIFY(w.editor.Edit21->text().isEmpty() && w.editor.Edit4->isReadOnly());

        // Found again through the search screen: the record and its officers.
        chooseRow(w, "IM-16122026-10000");
        QCOMPARE(w.search.result(), int(QDialog::Accepted));
        QCOMPARE(w.editor.Edit1->text(), QString("IM-16122026-10000"));
        QCOMPARE(w.editor.ComboBox4->currentText(), QString("08:00"));
        QCOMPARE(w.editor.ComboBox1->currentText(), QString("BKL Bukit Lanor"));
        QCOMPARE(w.editor.Edit4->text(), QString("PDT. TAMU"));
        QCOMPARE(w.editor.Edit10->text(), QString("1000000"));
        QCOMPARE(w.editor.Edit12->text(), QString("12.5"));
        QCOMPARE(w.editor.Edit15->text(), QString("180"));
        QCOMPARE(w.editor.Memo1->toPlainText(), QString("Baik\nTepat waktu"));
        QCOMPARE(w.listed(), QStringList({"P1=MJ-10000-1/1", "P5=MJ-10001-2/2"}));
        w.duty("P5", "MJ-10002-1");
        w.duty("P7", "MJ-10001-2");
        w.editor.Edit10->setText("900000");
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Ibadah Minggu berhasil di-ubah"));
        QCOMPARE(Fixture::scalar("select count(*) from ibadah_minggu").toInt(), 1);
        QCOMPARE(Fixture::scalar("select kantong_rutin from ibadah_minggu").toDouble(), 900000.0);
        QCOMPARE(Fixture::rows("select petugas,nimp,urut from ibadah_minggu_detail order by id"),
                 (QList<QVariantList>{{"P1", "MJ-10000-1", 1}, {"P5", "MJ-10002-1", 2}, {"P7", "MJ-10001-2", 3}}));

        // "Reset Form" on a stored record: one round trip, an empty list that
        // still takes officers; the church name entered meanwhile shows once
        // the editor is shown again.
        chooseRow(w, "IM-16122026-10000");
        QCOMPARE(w.listed().size(), 3);
        Fixture::exec("update gereja set nama_gereja='JEMAAT SAROA BARU'");
        quint64 before = Fixture::dm().ZConnection1.roundTrips();
        w.editor.BitBtn3->click();
        QVERIFY(Fixture::dm().ZConnection1.roundTrips() - before <= 1);
        QCOMPARE(w.editor.Edit1->text(), QString("[Auto]"));
        QVERIFY(w.listed().isEmpty());
        QCOMPARE(Fixture::scalar("select count(*) from " + Fixture::dm().scratch("ibadah_minggu_detail_temp_")).toInt(), 0);
        w.duty("P2", "MJ-10001-2");
        QCOMPARE(w.listed(), QStringList({"P2=MJ-10001-2/1"}));
        before = Fixture::dm().ZConnection1.roundTrips();
        w.editor.BitBtn3->click();  // "[Auto]" stays, its list is read again
        QVERIFY(Fixture::dm().ZConnection1.roundTrips() - before <= 1);
        QCOMPARE(w.listed(), QStringList({"P2=MJ-10001-2/1"}));
        w.editor.reject();
        w.editor.activate();
        QCOMPARE(w.editor.Edit5->text(), QString("JEMAAT SAROA BARU"));
        QCOMPARE(w.listed(), QStringList({"P2=MJ-10001-2/1"}));

        // Search filters: by date range, and by time and place.
        w.search.activate();
        w.search.radios[0]->click();
        w.search.DateTimePicker1->setDate(QDate(2026, 12, 14));
        w.search.BitBtn1->click();
        QCOMPARE(w.search.DBGrid1->source()->recordCount(), 0);
        w.search.DateTimePicker1->setDate(QDate(2026, 12, 1));
        w.search.BitBtn1->click();
        QCOMPARE(w.search.DBGrid1->source()->recordCount(), 1);
        w.search.radios[1]->click();
        QCOMPARE(w.search.StatusPanel0->text(), QString("Pencarian Berdasarkan : \"Lokasi Ibadah\""));
        w.search.BitBtn1->click();  // 07:00 at SRO
        QCOMPARE(w.search.DBGrid1->source()->recordCount(), 0);
        w.search.ComboBox2->setCurrentText("08:00");
        emit w.search.ComboBox2->activated(1);
        QCOMPARE(w.search.ComboBox1->currentText(), QString("BKL Bukit Lanor"));
        w.search.BitBtn1->click();
        QCOMPARE(w.search.DBGrid1->source()->recordCount(), 1);

        // Deleting from the search screen takes the officers along.
        Fixture::msgs().answerConfirm(true);
        w.search.BitBtn2->click();
        QCOMPARE(Fixture::msgs().last(), QString("confirm: Apakah anda yakin record ini mau dihapus?"));
        QCOMPARE(Fixture::scalar("select count(*) from ibadah_minggu").toInt(), 0);
        QCOMPARE(Fixture::scalar("select count(*) from ibadah_minggu_detail").toInt(), 0);
    }

    // P5 before P1, the PIN of the chosen member, and the lock on a record
    // that P1 has validated.
    void validationAndLock() {
        WorshipUnderTest w(Worship::minggu());
        w.editor.activate();
        w.duty("P1", "MJ-10000-1");
        w.editor.SpeedButton1->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Yang Validasi terlebih dahulu adalah P5"));
        QVERIFY(Fixture::opened().isEmpty());

        pickCouncil(w, "YOHANA");
        answerPins(w, {"99999"});
        w.editor.SpeedButton2->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...PIN anda salah!"));
        QVERIFY(w.editor.Edit17->text().isEmpty());
        answerPins(w, {"22222"});
        w.editor.SpeedButton2->click();
        QCOMPARE(w.editor.Edit17->text(), QString("MJ-10001-2"));
        QCOMPARE(w.editor.CheckBox2->checkState(), Qt::PartiallyChecked);
        QCOMPARE(w.editor.CheckBox1->checkState(), Qt::Unchecked);
        w.editor.BitBtn1->click();

        // Validated by P5 only: opens without a PIN and prints as a draft.
        const int pinDialogs = Fixture::opened().count("FValidasiIbadah");
        chooseRow(w, "IM-16122026-10000");
        QCOMPARE(w.editor.Edit1->text(), QString("IM-16122026-10000"));
        QCOMPARE(Fixture::opened().count("FValidasiIbadah"), pinDialogs);
        QCOMPARE(w.editor.Edit17->text(), QString("MJ-10001-2"));

        pickCouncil(w, "YOSUA");
        answerPins(w, {"11111"});
        w.editor.SpeedButton1->click();
        QCOMPARE(w.editor.Edit16->text(), QString("MJ-10000-1"));
        w.editor.BitBtn1->click();
        QCOMPARE(Fixture::scalar("select concat(validasi_2,' ',validasi_1) from ibadah_minggu").toString(),
                 QString("MJ-10001-2 MJ-10000-1"));

        // Validated by P1: a wrong PIN keeps the record closed, the right one opens it.
        answerPins(w, {"22222"});
        chooseRow(w, "IM-16122026-10000");
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...PIN anda salah!"));
        QCOMPARE(w.editor.Edit1->text(), QString("[Auto]"));
        answerPins(w, {"11111"});
        chooseRow(w, "IM-16122026-10000");
        QCOMPARE(w.editor.Edit1->text(), QString("IM-16122026-10000"));
        QCOMPARE(w.editor.Edit16->text(), QString("MJ-10000-1"));
    }

    // The printed form: draft or final, the total of the five bags without
    // "Kantong Lainnya", zero printed empty, the officers in the kind's order.
    void printedForm() {
        TDM &dm = Fixture::dm();
        WorshipStore::Record r = record(Worship::minggu(), {{"P2", "MJ-10001-2", 1}, {"P10", "MJ-10000-1", 2}});
        r.values["kantong_rutin"] = 1250000;
        r.values["persepuluhan"] = 500000;
        r.values["rvs"] = 1500;
        r.values["kantong_lainlain"] = 999999;
        r.values["validasi_2"] = "MJ-10001-2";
        WorshipStore::save(dm, Worship::minggu(), r);
        WorshipUnderTest w(Worship::minggu());
        w.search.activate();
        w.search.BitBtn5Click();
        QStringList lines = lastPrinted().lines();
        QCOMPARE(lineOf(lines, "Total Persembahan"), QString("Total Persembahan : 1,751,500"));
        QVERIFY2(lines.join("\n").contains("IBADAH HARI MINGGU"), qPrintable(lines.join("\n")));
        QVERIFY(lines.join("\n").contains("Form : DRAFT Ibadah"));
        QCOMPARE(lineOf(lines, "Rutin"), QString("Rutin : 1,250,000"));
        QCOMPARE(lineOf(lines, "Pembangunan"), QString("Pembangunan :"));  // zero prints as an empty amount
        QVERIFY(lines.join("\n").contains("Jam : 07:00:00"));
        const int p2 = lines.indexOf("MJ-10001-2 P2 Dkn.YOHANA LUBIS"), p10 = lines.indexOf("MJ-10000-1 P10 Pnt.YOSUA LUBIS");
        QVERIFY2(p2 >= 0 && p10 > p2, qPrintable(lines.join("\n")));  // in the order they were listed
        QVERIFY(lines.join("\n").contains("YOHANA LUBIS"));

        Fixture::exec("update ibadah_minggu set validasi_1='MJ-10000-1'");
        w.search.activate();
        w.search.BitBtn5Click();
        QVERIFY(lastPrinted().lines().join("\n").contains("Form : REALISASI Ibadah"));

        // Holiday: its title, officers in the text order of their positions,
        // and a record without officers prints all the same.
        WorshipStore::Record h = record(Worship::hariRaya(), {{"P2", "MJ-10001-2", 1}, {"P10", "MJ-10000-1", 2}});
        WorshipStore::save(dm, Worship::hariRaya(), h);
        WorshipStore::Record e = record(Worship::hariRaya(), {});
        WorshipStore::save(dm, Worship::hariRaya(), e);
        WorshipUnderTest g(Worship::hariRaya());
        g.search.activate();
        g.search.DBGrid1->selectRow(0);
        g.search.BitBtn5Click();
        lines = lastPrinted().lines();
        QVERIFY2(lines.join("\n").contains("Ibadah : Paskah"), qPrintable(lines.join("\n")));
        QVERIFY(lines.indexOf("MJ-10000-1 P10 Pnt.YOSUA LUBIS") < lines.indexOf("MJ-10001-2 P2 Dkn.YOHANA LUBIS"));
        g.search.DBGrid1->selectRow(1);
        g.search.BitBtn5Click();
        QVERIFY(lastPrinted().lines().join("\n").contains("IBADAH HARI RAYA GEREJAWI"));
        QVERIFY(lastPrinted().lines().join("\n").contains("Pengesahan"));
    }

    // Two workstations editing holiday services at once keep their own officers.
    void holidayListsKeptApartPerWorkstation() {
        auto other = Fixture::second();
        QVERIFY(Scratch::create(*other));
        WorshipUnderTest here(Worship::hariRaya());
        WorshipUnderTest there(Worship::hariRaya(), *other);
        here.editor.activate();
        there.editor.activate();
        here.duty("P1", "MJ-10000-1");
        there.duty("P1", "MJ-10001-2");
        there.duty("P2", "MJ-10002-1");
        QCOMPARE(here.listed(), QStringList({"P1=MJ-10000-1/1"}));
        here.editor.Edit15->setText("90");
        here.editor.BitBtn1->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Ibadah Hari Raya Gerejawi berhasil di-input"));
        QCOMPARE(Fixture::rows("select petugas,nimp from ibadah_hariraya_gerejawi_detail"),
                 (QList<QVariantList>{{"P1", "MJ-10000-1"}}));
        // The other workstation's list is untouched by that save and reset.
        there.editor.Officers.reload();
        QCOMPARE(there.listed(), QStringList({"P1=MJ-10001-2/1", "P2=MJ-10002-1/2"}));

        // A holiday record loads its holiday, time and preacher kind.
        Fixture::exec("update ibadah_hariraya_gerejawi set jam='04:00',sts_pf='Mahasiswa Praktek',judul_ibadah='Paskah'");
        chooseRow(here, "IG-16122026-10000");
        QCOMPARE(here.editor.ComboBox4->currentText(), QString("04:00"));
        QCOMPARE(here.editor.ComboBox5->currentText(), QString("Paskah"));
        QCOMPARE(here.editor.ComboBox2->currentText(), QString("Mahasiswa Praktek"));
    }
};

QTEST_MAIN(WorshipEditorsTest)
#include "editors.moc"
