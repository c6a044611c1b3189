// Item lending as a person uses it: the item list merges a second "PINJAM"
// of an item, a return is a line of its own; borrowers from the register or
// among the officers (stored with sector 0); a complete form cannot be
// reopened; the search with the item-name filter; the status columns in red.
#include "transfers.h"

class LendingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TransfersUnderTest> t;
    TFPeminjamanBarang *f = nullptr;

    void line(const QString &status, const QString &item, const QString &qty, const QString &condition) {
        f->ComboBox1->setCurrentText(status);
        f->ComboBox1Change();
        f->Edit7->setText(item);
        f->Edit8->setText(qty);
        (status == "PINJAM" ? f->Edit9 : f->Edit10)->setText(condition);
        f->Button1->click();
    }
    QStringList listed() const {
        QStringList out;
        const TQuery &q = f->Items.lines();
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.value(r, "sts_pinjam").asString() + " " + q.value(r, "nama_barang").asString() + " x" +
                       q.value(r, "qty").asString() + " " + q.value(r, "kondisi_pinjam").asString() + "/" +
                       q.value(r, "kondisi_kembali").asString();
        return out;
    }

    // The status column of a grid is red, every other column the grid's own colour.
    static void statusInRed(const TDBGrid *g, const QString &caption) {
        const QAbstractItemModel *m = g->model();
        QVERIFY(m->rowCount() > 0);
        for (int c = 0; c < m->columnCount(); ++c) {
            const QVariant colour = m->data(m->index(0, c), Qt::ForegroundRole);
            const bool status = m->headerData(c, Qt::Horizontal).toString() == caption;
            QCOMPARE(colour.isValid() ? colour.value<QColor>() : QColor(), status ? QColor(Qt::red) : QColor());
        }
    }

  private slots:
    void initTestCase() {
        t = std::make_unique<TransfersUnderTest>();
        f = t->s.FPeminjamanBarang;
    }
    void init() {
        Fixture::fresh();
        QVERIFY(Scratch::create(Fixture::dm()));
        addFamily("NK-10000", {"AYAH SAROA"}, 7);
        addOfficer("pendeta", "PDT-01", "PDT. ANA", "Aktif");
        f->activate();
    }

    void itemsMergeAndReturnsStandApart() {
        QCOMPARE(f->Edit1->text(), QString("[Auto]"));
        QCOMPARE(f->Edit2->text(), QString("16/12/2026"));
        QVERIFY(f->RadioButton2->isChecked());
        QVERIFY(!f->Edit9->isReadOnly() && f->Edit10->isReadOnly());
        line("PINJAM", "KURSI", "20", "BAIK");
        line("PINJAM", "KURSI", "30", "BARU");
        line("PINJAM", "TENDA", "1", "SOBEK");
        line("KEMBALI", "KURSI", "29", "SATU PATAH");
        QCOMPARE(listed(), QStringList({"PINJAM KURSI x30 BARU/", "PINJAM TENDA x1 SOBEK/", "KEMBALI KURSI x29 /SATU PATAH"}));
        statusInRed(f->DBGrid1, "Status");
        // A quantity that is no number changes nothing.
        line("PINJAM", "MEJA", "dua", "");
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...\"Qty.\" harus diisi dengan angka!"));
        QCOMPARE(listed().size(), 3);
        // "Hapus" removes only the line of that status and item.
        f->DBGrid1->selectRow(2);
        Fixture::msgs().answerConfirm(true);
        f->Button2->click();
        QCOMPARE(listed(), QStringList({"PINJAM KURSI x30 BARU/", "PINJAM TENDA x1 SOBEK/"}));
        // Editing a line brings it back into the fields.
        f->DBGrid1->selectRow(1);
        f->DBGrid1DblClick();
        QCOMPARE(f->Edit7->text(), QString("TENDA"));
        QCOMPARE(f->Edit8->text(), QString("1"));
    }

    // A member without a sector borrows: the picker shows sector 0 and the
    // form is stored with it. "Pilih" on an empty list empties number and
    // name and shows 0 as the sector.
    void memberWithoutASector() {
        f->Edit5->setText("7");
        onModal("FCariNIJ", [this](TScreen *) {
            t->pickers.member.Edit1->setText("NOBODY");
            t->pickers.member.BitBtn1Click();
        });
        f->SpeedButton1->click();
        QCOMPARE((QStringList{f->Edit3->text(), f->Edit4->text(), f->Edit5->text()}), (QStringList{"", "", "0"}));
        Fixture::exec("update detail_kk set sekpel=null");
        pickMember(f->SpeedButton1, "AYAH SAROA");
        QCOMPARE(f->Edit3->text(), QString("NJ-10000.10000"));
        QCOMPARE(f->Edit5->text(), QString("0"));
        line("PINJAM", "TENDA", "1", "BAIK");
        f->SpeedButton5->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Peminjaman Barang berhasil di-input"));
        QCOMPARE(Fixture::rows("select sts_peminjam,nij,sekpel from pinjam_barang").value(0),
                 (QVariantList{"Jemaat", "NJ-10000.10000", 0}));
    }

    // A pastor borrows: no sector, stored as 0; the form reopened, returned
    // complete, and then refused.
    void officerBorrowerAndCompletedForm() {
        f->ComboBox2->setCurrentText("Pendeta");
        f->ComboBox2Change();
        onModal("FCariNIP", [this](TScreen *) {
            t->pickers.officers.FCariNIP.Edit1->setText("ANA");
            t->pickers.officers.FCariNIP.BitBtn1Click();
        });
        f->SpeedButton1->click();
        QCOMPARE(f->Edit3->text(), QString("PDT-01"));
        QCOMPARE(f->Edit4->text(), QString("PDT. ANA"));
        QVERIFY(f->Edit5->text().isEmpty());
        line("PINJAM", "SOUND", "2", "BAIK");
        fixDay(QDate(2024, 3, 5));
        f->activate();
        QVERIFY(f->Items.lines().isEmpty());
        f->ComboBox2->setCurrentText("Pendeta");
        f->Edit3->setText("PDT-01");
        f->Edit4->setText("PDT. ANA");
        line("PINJAM", "SOUND", "2", "BAIK");
        f->SpeedButton5->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Peminjaman Barang berhasil di-input"));
        const QString number = "10000/05032024/PBA";
        QCOMPARE(Fixture::rows("select no_blanko,tgl,sts_peminjam,nij,sekpel,sts_lengkap from pinjam_barang").value(0),
                 (QVariantList{number, QDate(2024, 3, 5), "Pendeta", "PDT-01", 0, "Tidak"}));

        // A member borrower without a sector is refused before anything is written.
        f->Edit3->setText("NJ-X");
        f->SpeedButton5->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...\"SekPel\" harus diisi dengan angka!"));
        QCOMPARE(Fixture::scalar("select count(*) from pinjam_barang").toInt(), 1);

        // Reopened: the return added, the form complete.
        QCOMPARE(chooseInSearch(t->s.FCariPeminjamanBarang, f->SpeedButton6, "no_blanko", number), 1);
        QCOMPARE(f->Edit1->text(), number);
        QCOMPARE(listed(), QStringList{"PINJAM SOUND x2 BAIK/"});
        line("KEMBALI", "SOUND", "2", "BAIK");
        f->RadioButton1->setChecked(true);
        f->SpeedButton5->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Peminjaman Barang berhasil di-ubah"));
        QCOMPARE(column("select concat(sts_pinjam,' ',nama_barang) from pinjam_barang_detail order by sts_pinjam desc"),
                 QStringList({"PINJAM SOUND", "KEMBALI SOUND"}));
        QCOMPARE(Fixture::scalar("select sts_lengkap from pinjam_barang").toString(), QString("Ya"));

        // Complete: refused, the search stays open, nothing copied.
        QCOMPARE(chooseInSearch(t->s.FCariPeminjamanBarang, f->SpeedButton6, "no_blanko", number), 0);
        QCOMPARE(Fixture::msgs().last(),
                 QString("error: Maaf...Status Peminjaman barang sudah lengkap, jadi data tidak bisa diakses kembali"));
        QCOMPARE(f->Edit1->text(), QString("[Auto]"));
    }

    void searchWithItemFilter() {
        TransferStore::Loan a;
        a.number = "[Auto]";
        a.head = {{"tgl", QDate(2026, 12, 1)}, {"sts_peminjam", "Jemaat"}, {"nij", "NJ-10000.10000"}, {"nama", "AYAH SAROA"},
                  {"keperluan", "PESTA"}, {"sekpel", 7}, {"sts_lengkap", "Tidak"}};
        for (const QString &item : {"KURSI LIPAT", "TENDA", "KURSI PLASTIK"})
            a.items << QVariantMap{{"nama_barang", item}, {"qty", 1}, {"sts_pinjam", "PINJAM"}, {"kondisi_pinjam", ""},
                                   {"kondisi_kembali", ""}};
        TransferStore::saveLoan(Fixture::dm(), a);
        TransferStore::Loan empty = a;
        empty.number = "[Auto]";
        empty.items.clear();
        TransferStore::saveLoan(Fixture::dm(), empty);

        auto *s = t->s.FCariPeminjamanBarang;
        s->activate();
        // A form without lines is not listed; one with three lines three times.
        QCOMPARE(s->DBGrid1->source()->recordCount(), 3);
        statusInRed(s->DBGrid1, "Sts.Pinjam");
        QVERIFY(s->Edit2->isReadOnly());
        s->CheckBox1->click();
        s->Edit2->setText("KURSI");
        // Ticked without a filter: every line.
        s->BitBtn1Click();
        QCOMPARE(s->DBGrid1->source()->recordCount(), 3);
        s->radios[1]->click();
        s->BitBtn1Click();
        QCOMPARE(s->DBGrid1->source()->recordCount(), 2);
        s->radios[2]->click();
        s->Edit1->setText(a.number);
        s->BitBtn1Click();
        QCOMPARE(s->DBGrid1->source()->recordCount(), 2);
        s->CheckBox1->click();
        s->BitBtn1Click();
        QCOMPARE(s->DBGrid1->source()->recordCount(), 3);
    }
};

QTEST_MAIN(LendingTest)
#include "lending.moc"
