// The dues screen as a person uses it: payers per member or whole household,
// the amount and its refusal when it is no number, the already-paid notice,
// the receipt printed with the amount in words, changing and voiding a stored
// receipt through the search screen; the period list shared with the search
// and the report, and a receipt reprinted with its own period.
#include <QBarSet>

#include "transfers.h"

namespace {
QStringList items(const QComboBox *c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}
}  // namespace

class MpagTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TransfersUnderTest> t;
    TFMPAG *f = nullptr;

    QStringList listed() const {
        QStringList out;
        const TQuery &q = f->Payers.lines();
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.value(r, "nij").asString() + "=" + QString::number(q.value(r, "nominal").asFloat());
        return out;
    }
    // Picks `name` and presses "Add", answering the household question.
    void add(const QString &name, bool household) {
        pickMember(f->SpeedButton1, name);
        Fixture::msgs().answerConfirm(household);
        f->Button1->click();
    }

  private slots:
    void initTestCase() {
        t = std::make_unique<TransfersUnderTest>();
        f = t->s.FMPAG;
    }
    void init() {
        Fixture::fresh();
        QVERIFY(Scratch::create(Fixture::dm()));
        Fixture::exec("insert into gereja(nama_gereja,alamat)values('JEMAAT SAROA','Jl. Bukit 1')");
        Fixture::exec("insert into user(nama,username,pswd,id_kategori,active)values('BENDAHARA UJI','tester','x','1','Y')");
        addFamily("NK-10000", {"AYAH SAROA", "IBU SAROA", "ANAK SAROA", "KAKEK SAROA", "NENEK SAROA"}, 2,
                  {"Hidup", "Hidup", "Hidup", "Hidup", "Meninggal"});
        addFamily("NK-10001", {"LAIN TUNGGAL"}, 3);
        f->activate();
    }

    // The whole household joins once: members already listed keep their one
    // line, the dead are left out; a listed member only changes amount.
    void wholeHouseholdWithoutDuplicates() {
        QCOMPARE(f->Edit1->text(), QString("[AUTO]"));
        QCOMPARE(f->Edit5->text(), QString("50000"));
        QVERIFY(f->Edit5->isReadOnly());
        f->Button1->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...NIJ dan Nama tidak boleh kosong"));

        add("IBU SAROA", false);
        QCOMPARE(Fixture::msgs().last(), QString("confirm: Apakah anda mau masukkan seluruh anggota keluarga?"));
        QCOMPARE(listed(), QStringList{"NJ-10000.10001=50000"});
        add("ANAK SAROA", true);
        QCOMPARE(listed(), QStringList({"NJ-10000.10001=50000", "NJ-10000.10000=50000", "NJ-10000.10002=50000",
                                        "NJ-10000.10003=50000"}));
        QCOMPARE(f->Edit2->text(), QString("200,000"));
        QVERIFY(f->Edit3->text().isEmpty() && f->Edit4->text().isEmpty());

        // A listed member: no question, the amount changes.
        f->CheckBox1->click();
        QVERIFY(!f->Edit5->isReadOnly());
        f->Edit5->setText("75000");
        const int asked = Fixture::msgs().count();
        pickMember(f->SpeedButton1, "AYAH SAROA");
        f->Button1->click();
        QCOMPARE(Fixture::msgs().count(), asked);
        QCOMPARE(listed().value(1), QString("NJ-10000.10000=75000"));
        QCOMPARE(f->Edit2->text(), QString("225,000"));

        // An amount that holds no number changes nothing.
        f->Edit5->setText("75.000,-");
        pickMember(f->SpeedButton1, "LAIN TUNGGAL");
        f->Button1->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...\"Nominal\" harus diisi dengan angka!"));
        QCOMPARE(listed().size(), 4);

        // Removal after the confirmation.
        f->DBGrid1->selectRow(0);
        Fixture::msgs().answerConfirm(true);
        f->Button2->click();
        QCOMPARE(Fixture::msgs().last(), QString("confirm: Apakah anda yakin mau batalkan record ini?"));
        QCOMPARE(listed().size(), 3);
        QCOMPARE(f->Edit2->text(), QString("175,000"));
    }

    // A new receipt is saved and printed with its number and the amount in
    // words; a member paid again in the period is told but not refused.
    void saveAndPrintReceipt() {
        f->SpeedButton7->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Data Kwitansi masih kosong"));
        f->SpeedButton5->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Data Pembayar masih kosong! Tidak dapat disimpan"));

        fixDay(QDate(2024, 1, 7));
        f->activate();
        f->ComboBox1->setCurrentText("2024-2024");
        add("AYAH SAROA", true);
        Report::clearPreviewed();
        Fixture::msgs().answerConfirm(true);
        f->SpeedButton5->click();
        QCOMPARE(Fixture::msgs().all().mid(Fixture::msgs().count() - 2),
                 QStringList({"confirm: Apakah Anda mau melanjutkan Transaksi ini ?",
                              "info: Data Pembayaran MPAG berhasil di-input"}));
        const QString number = "1000000/MPUK-LMR/2024-2024/07012024";
        QCOMPARE(Fixture::rows("select no_kwitansi,periode,tgl_bayar,total_nominal,username from mpag").value(0),
                 (QVariantList{number, "2024-2024", QDate(2024, 1, 7), 200000.0, "tester"}));
        QCOMPARE(Fixture::scalar("select count(*) from mpag_detail where no_kwitansi=:nk", {{"nk", number}}).toInt(), 4);
        QCOMPARE(Report::previewed().size(), 1);
        const QStringList lines = docLines(Report::previewed().last());
        QVERIFY2(lines.filter("Dua Ratus Ribu rupiah").size() == 1, qPrintable(lines.join("|")));
        QVERIFY(lines.filter(number).size() == 1);
        QVERIFY(lines.filter("Kantor Gereja JEMAAT SAROA").size() == 1);
        QVERIFY(lines.filter("Iuran Taman Makam Kristen Kelvan MPUK Periode 2024-2024").size() == 1);
        QVERIFY(lines.contains("BENDAHARA UJI"));
        QCOMPARE(f->Edit1->text(), QString("[AUTO]"));
        QVERIFY(listed().isEmpty());

        // Paying again for two of them in the same period: told, then saved on Yes.
        f->ComboBox1->setCurrentText("2024-2024");
        add("IBU SAROA", false);
        add("LAIN TUNGGAL", false);
        Fixture::msgs().clear();
        Fixture::msgs().answerConfirm(false);
        f->SpeedButton5->click();
        QCOMPARE(Fixture::msgs().all(), QStringList({"plain: Jemaat A/N : IBU SAROA sudah bayar untuk periode 2024-2024",
                                                     "confirm: Apakah Anda mau melanjutkan Transaksi ini ?"}));
        // No: nothing stored, the list is gone.
        QCOMPARE(Fixture::scalar("select count(*) from mpag").toInt(), 1);
        QVERIFY(listed().isEmpty());
    }

    // A stored receipt is loaded from the search, its amounts set to 0, the
    // note given and saved: the receipt keeps its number and lines.
    void voidStoredReceipt() {
        TransferStore::Receipt r;
        r.number = "[AUTO]";
        r.periode = "2022-2022";
        r.tglBayar = QDate(2026, 12, 1);
        r.payers = {{{"nij", "NJ-10001.10000"}, {"nominal", 50000.0}}};
        TransferStore::saveReceipt(Fixture::dm(), r);

        f->SpeedButton9->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Kwitansi ini tidak dapat diberi KETERANGAN"));
        QCOMPARE(chooseInSearch(t->s.FCariMPAG, f->SpeedButton6, "no_kwitansi", r.number), 1);
        QCOMPARE(f->Edit1->text(), r.number);
        QCOMPARE(f->DateTimePicker1->date(), QDate(2026, 12, 1));
        QCOMPARE(listed(), QStringList{"NJ-10001.10000=50000"});
        QCOMPARE(f->Edit2->text(), QString("50,000"));
        f->DBGrid1->selectRow(0);
        f->DBGrid1DblClick();
        QCOMPARE(f->Edit3->text(), QString("NJ-10001.10000"));
        QCOMPARE(f->Edit5->text(), QString("50000"));
        f->CheckBox1->click();
        f->Edit5->setText("0");
        f->Button1->click();
        QVERIFY(f->Edit2->text().isEmpty());
        onModal("FKeteranganMPAG", [this](TScreen *) {
            f->FKeteranganMPAG->Edit1->setText("SALAH CATAT");
            f->FKeteranganMPAG->Button1->click();
        });
        f->SpeedButton9->click();
        Fixture::msgs().answerConfirm(true);
        f->SpeedButton5->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Pembayaran MPAG berhasil di-ubah"));
        QCOMPARE(Fixture::rows("select no_kwitansi,total_nominal,keterangan from mpag").value(0),
                 (QVariantList{r.number, 0.0, "SALAH CATAT"}));
        QCOMPARE(Fixture::scalar("select nominal from mpag_detail").toDouble(), 0.0);
        // Saved again without the note dialog: the note is emptied.
        QCOMPARE(chooseInSearch(t->s.FCariMPAG, f->SpeedButton6, "no_kwitansi", r.number), 1);
        Fixture::msgs().answerConfirm(true);
        f->SpeedButton5->click();
        QCOMPARE(Fixture::scalar("select keterangan from mpag").toString(), QString());
    }

    // In January 2027 the payment, search and report screens offer one list:
    // every year to the next one in the form the payment screen stores, from
    // the first stored period on, with every period stored receipts hold; each
    // starts at the current year's period. This year's receipts are found by
    // period in the search and the report.
    void oneListOfPeriodsToNextYear() {
        fixDay(QDate(2027, 1, 4));
        TransferStore::Receipt old;
        old.number = "[AUTO]";
        old.periode = "2019-2020";
        old.tglBayar = QDate(2020, 2, 1);
        old.payers = {{{"nij", "NJ-10001.10000"}, {"nominal", 50000.0}}};
        TransferStore::saveReceipt(Fixture::dm(), old);
        const QStringList expected = {"2019-2019", "2019-2020", "2020-2020", "2021-2022", "2022-2022", "2023-2023",
                                      "2024-2024", "2025-2025", "2026-2026", "2027-2027", "2028-2028"};
        TFCariMPAG *search = t->s.FCariMPAG;
        TFRepMPAG *report = t->s.FRepMPAG;
        f->activate();
        search->activate();
        report->activate();
        for (const QComboBox *c : {f->ComboBox1, search->ComboBox1, report->ComboBox1}) {
            QCOMPARE(items(c), expected);
            QCOMPARE(c->currentText(), QString("2027-2027"));
        }
        search->radios[2]->click();
        QCOMPARE(search->ComboBox1->currentText(), QString("2027-2027"));
        report->RadioButton1->click();
        QCOMPARE(report->ComboBox1->currentText(), QString("2027-2027"));

        // Paid in this year's period, then found by it.
        f->activate();
        add("AYAH SAROA", false);
        Fixture::msgs().answerConfirm(true);
        f->SpeedButton5->click();
        const QString number = "1000001/MPUK-LMR/2027-2027/04012027";
        QCOMPARE(Fixture::scalar("select periode from mpag where no_kwitansi=:nk", {{"nk", number}}).toString(),
                 QString("2027-2027"));
        search->activate();
        search->radios[2]->click();
        search->BitBtn1Click();
        QCOMPARE(search->DBGrid1->source()->recordCount(), 1);
        QCOMPARE(search->DBGrid1->source()->field("no_kwitansi").asString(), number);
        report->activate();
        report->RadioButton1->click();
        Report::clearPreviewed();
        report->Button1->click();
        QCOMPARE(Fixture::dm().QReport.recordCount(), 1);
        QVERIFY(docLines(Report::previewed().last()).filter(number).size() == 1);

        // Paid for again on a second receipt: the chart counts the member once.
        f->activate();
        add("AYAH SAROA", false);
        Fixture::msgs().answerConfirm(true);
        f->SpeedButton5->click();
        f->activate();
        QCOMPARE(f->SeriesBayar->at(0), 1.0);  // sector 2
        QCOMPARE(f->SeriesJemaat->at(0), 4.0);
    }

    // A receipt of a period no list named before, stored by another
    // workstation after the screen was opened, is loaded and reprinted with
    // its own period.
    void receiptKeepsItsPeriod() {
        f->activate();
        f->ComboBox1->setCurrentText("2026-2026");
        TransferStore::Receipt r;
        r.number = "[AUTO]";
        r.periode = "2015-2015";
        r.tglBayar = QDate(2015, 6, 1);
        r.payers = {{{"nij", "NJ-10000.10000"}, {"nominal", 40000.0}}};
        TransferStore::saveReceipt(*Fixture::second(), r);
        QCOMPARE(chooseInSearch(t->s.FCariMPAG, f->SpeedButton6, "no_kwitansi", r.number), 1);
        QCOMPARE(f->ComboBox1->currentText(), QString("2015-2015"));
        Report::clearPreviewed();
        f->SpeedButton7->click();
        const QStringList lines = docLines(Report::previewed().last());
        QVERIFY2(lines.filter("Iuran Taman Makam Kristen Kelvan MPUK Periode 2015-2015").size() == 1,
                 qPrintable(lines.join("|")));
        // Saved again unchanged: the period stays.
        f->activate();
        QCOMPARE(chooseInSearch(t->s.FCariMPAG, f->SpeedButton6, "no_kwitansi", r.number), 1);
        Fixture::msgs().answerConfirm(true);
        f->SpeedButton5->click();
        QCOMPARE(Fixture::scalar("select periode from mpag").toString(), QString("2015-2015"));
    }
};

QTEST_MAIN(MpagTest)
#include "mpag.moc"
