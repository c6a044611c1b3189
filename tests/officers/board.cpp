// The executive board editor and its search: the default position, status
// and term, the term text from the two dates, the refusal to change a
// finished row, every row of a council member rewritten by a change, the
// reset before a picked member fills the editor, deleting by member and term.
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTest>

#include "officers.h"
#include "officers/carioffice.h"
#include "officers/phmj.h"

class Board : public QObject {
    Q_OBJECT
    std::unique_ptr<OfficerPickers> p;
    std::unique_ptr<TFCariOfficerList> search;
    std::unique_ptr<TFPhmj> f;

    void pick(const QString &typed) {
        onModal("FCariNIMP", [this, typed](TScreen *) {
            QTest::keyClicks(p->FCariNIMP.Edit1, typed);
            p->FCariNIMP.BitBtn1->click();
        });
        f->SpeedButton1->click();
    }

  private slots:
    void init() {
        Fixture::fresh();
        Fixture::exec("insert into foto_default(foto,foto_nikah)values(:f,'y')", {{"f", jpeg(Qt::gray)}});
        addPerson("NJ-10000.10000", "YOSUA LUBIS", "Pria");
        addPerson("NJ-10000.10001", "MARTHA LUBIS", "Wanita");
        addCouncil("MJ-10000-1", "NJ-10000.10000");
        addCouncil("MJ-10001-2", "NJ-10000.10001", "Aktif", "Dkn");
        p = std::make_unique<OfficerPickers>();
        search = std::make_unique<TFCariOfficerList>(&Fixture::dm(), boardSearchConfig());
        f = std::make_unique<TFPhmj>(&Fixture::dm(), &p->FCariNIMP, search.get());
    }
    void cleanup() {
        f.reset();
        search.reset();
        p.reset();
    }

    // Saved as the editor opens after a pick: "Ketua I", "Aktif", both dates
    // today, so the term is this year to this year.
    void defaultsAndTerm() {
        f->activate();
        QCOMPARE(f->Edit6->text(), QString("[Auto]"));
        QCOMPARE(f->Image1->bytes(), jpeg(Qt::gray));
        pick("YOSUA");
        QCOMPARE(f->Edit1->text(), QString("MJ-10000-1"));
        QCOMPARE(f->Edit2->text(), QString("YOSUA LUBIS"));
        QCOMPARE(f->Edit3->text(), QString("Pnt"));
        QCOMPARE(f->Edit4->text(), QString("2022-2027"));
        QCOMPARE(f->Edit5->text(), QString("Aktif"));
        QCOMPARE(f->Image1->bytes(), jpeg(Qt::red));  // the council row's photo
        f->SpeedButton2->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data PHMJ berhasil di-input"));
        QCOMPARE(Fixture::rows("select nimp,jabatan,sts_aktif,tgl_mulai,tgl_selesai,periode,foto,username from phmj")[0],
                 (QVariantList{"MJ-10000-1", "Ketua I", "Aktif", QDate(2026, 12, 16), QDate(2026, 12, 16),
                               "2026-2026", jpeg(Qt::red), "tester"}));
        QCOMPARE(f->Edit1->text(), QString());  // reset after the save
        QCOMPARE(f->Edit6->text(), QString("[Auto]"));

        // A term from 2021 to 2026 is shown in the term field before the message.
        pick("MARTHA");
        f->ComboBox1->setCurrentText("Bendahara I");
        f->DateTimePicker1->setDate(QDate(2021, 3, 1));
        f->DateTimePicker2->setDate(QDate(2026, 2, 28));
        QString shown;
        Fixture::msgs().clear();
        QObject::connect(f->Edit6, &QLineEdit::textChanged, f.get(), [&](const QString &t) {
            if (Fixture::msgs().count() == 0 && t != "[Auto]") shown = t;
        });
        f->SpeedButton2->click();
        QCOMPARE(shown, QString("2021-2026"));
        QCOMPARE(Fixture::scalar("select concat(jabatan,' ',periode) from phmj where nimp='MJ-10001-2'").toString(),
                 QString("Bendahara I 2021-2026"));
    }

    // A change rewrites every board row of the member; a finished row refuses.
    void changesAndRefusal() {
        for (const char *term : {"2015-2020", "2020-2025"})
            Fixture::exec("insert into phmj(nimp,jabatan,sts_aktif,tgl_mulai,tgl_selesai,periode,username)"
                          "values('MJ-10000-1','Ketua II','Aktif','2020-01-01','2025-01-01',:pe,'seed')",
                          {{"pe", term}});
        f->activate();
        pick("YOSUA");
        f->ComboBox1->setCurrentText("Sekretaris Umum");
        f->SpeedButton2->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data PHMJ berhasil di-ubah"));
        QCOMPARE(Fixture::scalar("select group_concat(distinct concat(jabatan,'/',periode)) from phmj").toString(),
                 QString("Sekretaris Umum/2026-2026"));
        QCOMPARE(Fixture::scalar("select count(*) from phmj").toInt(), 2);

        pick("YOSUA");
        f->ComboBox1->setCurrentText("Ketua IV");
        f->RadioButton2->click();
        f->SpeedButton2->click();
        QCOMPARE(Fixture::scalar("select group_concat(distinct concat(jabatan,'/',sts_aktif)) from phmj").toString(),
                 QString("Ketua IV/Selesai"));
        pick("YOSUA");
        f->ComboBox1->setCurrentText("Ketua I");
        f->SpeedButton2->click();
        QCOMPARE(Fixture::msgs().last(),
                 QString("error: Maaf...Statusnya sudah \"Selesai\" jadi data tidak boleh diubah"));
        QCOMPARE(Fixture::scalar("select group_concat(distinct jabatan) from phmj").toString(),
                 QString("Ketua IV"));
        QCOMPARE(f->Edit1->text(), QString("MJ-10000-1"));  // nothing reset
    }

    // A save without a council member chosen is refused and stores nothing,
    // as the council member editor refuses one without a member.
    void noCouncilMemberChosen() {
        f->activate();
        f->ComboBox1->setCurrentText("Bendahara I");
        f->SpeedButton2->click();
        QCOMPARE(Fixture::msgs().all(), QStringList{"error: Maaf...Silahkan pilih Majelis (NIMP) terlebih dahulu!"});
        QCOMPARE(Fixture::scalar("select count(*) from phmj").toInt(), 0);
        QCOMPARE(f->ComboBox1->currentText(), QString("Bendahara I"));  // nothing reset
    }

    // The search copies a row back; picking another member then starts over
    // and the save writes the newly chosen member. Deleting takes member and term.
    void searchPickAndDelete() {
        Fixture::exec("insert into phmj(nimp,jabatan,sts_aktif,tgl_mulai,tgl_selesai,periode,foto,username)values"
                      "('MJ-10000-1','Ketua III','Selesai','2018-01-01','2023-01-01','2018-2023',:fo,'seed'),"
                      "('MJ-10000-1','Ketua III','Selesai','2013-01-01','2018-01-01','2013-2018',:fo,'seed'),"
                      "('MJ-99999-1','Ketua V','Aktif','2013-01-01','2018-01-01','2013-2018',:fo,'seed')",
                      {{"fo", jpeg(Qt::blue)}});
        f->activate();
        onModal("FCariPhmj", [&](TScreen *) {
            // The row without a council member is not listed.
            QCOMPARE(search->DBGrid1->source()->recordCount(), 2);
            search->RadioButton1->click();
            QTest::keyClicks(search->Edit1, "yos");
            search->BitBtn1->click();
            QCOMPARE(search->DBGrid1->source()->recordCount(), 2);
            const int at = search->DBGrid1->source()->value(0, "periode").asString() == "2018-2023" ? 0 : 1;
            search->DBGrid1->selectRow(at);
            emit search->DBGrid1->rowActivated(at);
        });
        f->SpeedButton3->click();
        QCOMPARE(f->Edit1->text(), QString("MJ-10000-1"));
        QCOMPARE(f->Edit2->text(), QString("YOSUA LUBIS"));
        QCOMPARE(f->ComboBox1->currentText(), QString("Ketua III"));
        QVERIFY(f->RadioButton2->isChecked());
        QCOMPARE(f->Edit6->text(), QString("2018-2023"));
        QCOMPARE(f->DateTimePicker1->date(), QDate(2018, 1, 1));
        QCOMPARE(f->Image1->bytes(), jpeg(Qt::blue));

        pick("MARTHA");
        QCOMPARE(f->ComboBox1->currentText(), QString("Ketua I"));
        QVERIFY(f->RadioButton1->isChecked());
        QCOMPARE(f->Edit6->text(), QString("[Auto]"));
        f->SpeedButton2->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data PHMJ berhasil di-input"));
        QCOMPARE(Fixture::scalar("select count(*) from phmj where nimp='MJ-10001-2'").toInt(), 1);

        onModal("FCariPhmj", [&](TScreen *) {
            search->RadioButton2->click();
            search->ComboBox1->setCurrentText("Selesai");
            search->BitBtn1->click();
            QCOMPARE(search->DBGrid1->source()->recordCount(), 2);
            const int at = search->DBGrid1->source()->value(0, "periode").asString() == "2013-2018" ? 0 : 1;
            search->DBGrid1->selectRow(at);
            Fixture::msgs().answerConfirm(true);
            search->BitBtn2->click();
            search->BitBtn4->click();
        });
        f->SpeedButton3->click();
        QCOMPARE(Fixture::rows("select nimp,periode from phmj where nimp<>'MJ-10001-2' order by nimp"),
                 (QList<QVariantList>{{"MJ-10000-1", "2018-2023"}, {"MJ-99999-1", "2013-2018"}}));
    }
};

QTEST_MAIN(Board)
#include "board.moc"
