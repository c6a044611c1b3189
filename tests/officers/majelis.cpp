// The council editor: a member chosen through the member picker, the save
// with its generated number, the change of a loaded row, the end of a
// membership and the refusal after it, the PIN change, leave and permit rows.
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTest>

#include "core/credentials.h"
#include "officers.h"
#include "officers/carioffice.h"
#include "officers/majelis.h"
#include "officers/wiring.h"
#include "ui/grid.h"

// Test class for the council editor. The picker and screens are built once in initTestCase and
// shared by every test slot, while init resets the data and the editor before each one.
class Majelis : public QObject {
    Q_OBJECT
    std::unique_ptr<TFCariNIJ> memberPicker;
    std::unique_ptr<OfficerScreens> s;

    // Picks the member whose name contains `typed` in the editor's "...".
    void pickMember(const QString &typed) {
        // The handler is registered before the SpeedButton1 press below that opens the picker, so
        // it runs while the picker is shown: it types the name and presses BitBtn1 to choose.
        onModal("FCariNIJ", [&](TScreen *) {
            QTest::keyClicks(memberPicker->Edit1, typed);
            memberPicker->BitBtn1->click();
        });
        s->FMajelis->SpeedButton1->click();
    }
    // Loads the council row `nimp` through the search screen.
    void loadFromSearch(const QString &nimp) {
        onModal("FCariMajelis", [&](TScreen *) {
            // Scans every row the search screen lists for the requested number and activates the
            // match. The editor's fields are checked afterwards to show the row arrived.
            const TQuery &q = s->FCariMajelis->row();
            for (int r = 0; r < q.recordCount(); ++r)
                if (q.value(r, "nimp").asString() == nimp) {
                    s->FCariMajelis->DBGrid1->selectRow(r);
                    emit s->FCariMajelis->DBGrid1->rowActivated(r);
                }
        });
        s->FMajelis->SpeedButton3->click();
    }

  private slots:
    void initTestCase() {
        // Built once for the whole run. Both objects get the same data module from Fixture::dm(),
        // so the rows init inserts are what they read.
        memberPicker = std::make_unique<TFCariNIJ>(&Fixture::dm());
        s = std::make_unique<OfficerScreens>(&Fixture::dm(), memberPicker.get(), nullptr);
    }
    void init() {
        // Each test starts from an empty database holding the default photo and three people. The
        // third has a non-living status, which the picker search further down relies on.
        Fixture::fresh();
        addDefaultPhoto();
        addPerson("NJ-10000.10000", "YOSUA LUBIS", "Pria", 4);
        addPerson("NJ-10000.10001", "MARTHA LUBIS", "Wanita", 5);
        addPerson("NJ-10000.10002", "ABIGAIL LUBIS", "Wanita", 5, "Meninggal");
        // Activated only after the people exist, so the editor starts each test from its empty
        // state.
        s->FMajelis->activate();
    }

    // Loading a row and then picking a member must drop the loaded number and office choice before
    // the member's fields are filled.
    void memberChoiceStartsANewRow() {
        TFMajelis &e = *s->FMajelis;
        addCouncil("MJ-10000-1", "NJ-10000.10000");
        loadFromSearch("MJ-10000-1");
        QCOMPARE(e.Edit1->text(), QString("MJ-10000-1"));
        // RadioButton2 is set before the pick, so the check below shows the pick puts the choice
        // back on RadioButton1.
        e.RadioButton2->setChecked(true);
        pickMember("MARTHA");
        QCOMPARE(e.Edit1->text(), QString("[Auto]"));  // reset first
        QVERIFY(e.RadioButton1->isChecked());
        QCOMPARE(e.Edit2->text(), QString("NJ-10000.10001"));
        QCOMPARE(e.Edit3->text(), QString("MARTHA LUBIS"));
        // addPerson gives every person a birth year of 1980; the editor shows the date as
        // day/month/year.
        QCOMPARE(e.Edit4->text(), QString("15/06/1980"));
        QCOMPARE(e.Edit5->text(), QString("Wanita"));
        // GP is the fixed pelkat value addPerson writes, and 5 is the sector given to MARTHA in
        // init.
        QCOMPARE(e.Edit6->text(), QString("GP"));
        QCOMPARE(e.Edit7->text(), QString("5"));
        // The green JPEG is the member's own photo from addPerson, unlike the red one addCouncil
        // stores.
        QCOMPARE(e.Image1->bytes(), jpeg(Qt::green));
        // Nobody found (the dead are never listed): the picker answers and stays open.
        bool stayed = false;
        onModal("FCariNIJ", [&](TScreen *screen) {
            QTest::keyClicks(memberPicker->Edit1, "ABIGAIL");
            memberPicker->BitBtn1->click();
            // A result of 0 after pressing BitBtn1 means the empty search did not close the
            // dialog. BitBtn2 then closes it so the test can go on.
            stayed = screen->result() == 0;
            memberPicker->BitBtn2->click();
        });
        e.SpeedButton1->click();
        QVERIFY(stayed);
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Tidak ada data yang dicari"));
        // The earlier pick is still shown, so closing the picker without a choice leaves the
        // editor as it was.
        QCOMPARE(e.Edit2->text(), QString("NJ-10000.10001"));
        // A member with the default photo stores none: the default shows.
        Fixture::exec("update detail_kk set foto=null where nij='NJ-10000.10000'");
        pickMember("YOSUA");
        QCOMPARE(e.Edit2->text(), QString("NJ-10000.10000"));
        QCOMPARE(e.Image1->bytes(), defaultPhoto());
    }

    void saveChangeEndAndRefuse() {
        TFMajelis &e = *s->FMajelis;
        // No member chosen: refused, nothing written.
        e.SpeedButton2->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Silahkan pilih Jemaat (NIJ) terlebih dahulu!"));
        // The count stays at 0, so the refusal comes before any insert.
        QCOMPARE(Fixture::scalar("select count(*) from majelis").toInt(), 0);

        pickMember("MARTHA");
        e.RadioButton2->setChecked(true);
        // The period is built from the two dates' years: 1 March 2020 and 28 February 2025 give
        // 2020-2025, as checked below.
        e.DateTimePicker1->setDate(QDate(2020, 3, 1));
        e.DateTimePicker2->setDate(QDate(2025, 2, 28));
        e.SpeedButton2->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Majelis berhasil di-input"));
        // After a successful insert the editor clears back to [Auto] rather than showing the new
        // number.
        QCOMPARE(e.Edit1->text(), QString("[Auto]"));
        auto row = Fixture::rows("select nimp,nij,pnt_dkn,periode,sts_aktif,foto,alasan_selesai from majelis")[0];
        // The generated number is compared exactly, so any change to the numbering breaks this
        // check.
        QCOMPARE(row[0].toString(), QString("MJ-10000-2"));
        QCOMPARE(row[1].toString(), QString("NJ-10000.10001"));
        // Dkn follows from RadioButton2 being checked before the save.
        QCOMPARE(row[2].toString(), QString("Dkn"));
        QCOMPARE(row[3].toString(), QString("2020-2025"));
        QCOMPARE(row[5].toByteArray(), jpeg(Qt::green));
        // The end reason stays null while the row is active.
        QVERIFY(row[6].isNull());

        // Loaded again and ended with a reason.
        loadFromSearch("MJ-10000-2");
        QVERIFY(e.RadioButton2->isChecked());
        QCOMPARE(e.Edit8->text(), QString("2020-2025"));
        // The reason field is hidden until the status combo reads Selesai.
        QVERIFY(e.Edit9->isHidden());
        choose(e.ComboBox1, "Selesai");
        // Qt emits activated only on user interaction, not when code sets the item, so the signal
        // is sent by hand; it is what reveals Edit9.
        emit e.ComboBox1->activated(1);
        QVERIFY(!e.Edit9->isHidden());
        QTest::keyClicks(e.Edit9, "PINDAH DOMISILI");
        e.SpeedButton2->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Majelis berhasil di-ubah"));
        row = Fixture::rows("select sts_aktif,alasan_selesai from majelis")[0];
        QCOMPARE(row[0].toString(), QString("Selesai"));
        QCOMPARE(row[1].toString(), QString("PINDAH DOMISILI"));

        // Once ended, no change is accepted and the fields stay.
        loadFromSearch("MJ-10000-2");
        QVERIFY(!e.Edit9->isHidden());
        QCOMPARE(e.Edit9->text(), QString("PINDAH DOMISILI"));
        choose(e.ComboBox1, "Aktif");
        e.RadioButton1->setChecked(true);
        e.SpeedButton2->click();
        QCOMPARE(Fixture::msgs().last(),
                 QString("error: Maaf...Statusnya sudah \"Selesai\" jadi data tidak boleh diubah"));
        // The refused save leaves the unsaved edits in the form, RadioButton1 included, while the
        // table below keeps Selesai and Dkn.
        QCOMPARE(e.Edit1->text(), QString("MJ-10000-2"));
        QVERIFY(e.RadioButton1->isChecked());
        row = Fixture::rows("select sts_aktif,pnt_dkn from majelis")[0];
        QCOMPARE(row[0].toString(), QString("Selesai"));
        QCOMPARE(row[1].toString(), QString("Dkn"));
    }

    void pinChange() {
        TFMajelis &e = *s->FMajelis;
        // The PIN field takes at most five characters and masks what is typed.
        QCOMPARE(e.Edit10->maxLength(), 5);
        QCOMPARE(e.Edit10->echoMode(), QLineEdit::Password);
        QTest::keyClicks(e.Edit10, "1234");
        e.Button1->click();
        // No council row is loaded yet, so the change is refused with no number to attach it to.
        QCOMPARE(Fixture::msgs().last(), QString("error: NIMP tidak ditemukan. PIN anda tidak dapat di-ubah"));

        addCouncil("MJ-10000-1", "NJ-10000.10000");
        loadFromSearch("MJ-10000-1");
        e.Edit10->clear();
        QTest::keyClicks(e.Edit10, "97531");
        e.Button1->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: PIN anda sudah berhasil di-ubah!"));
        // A successful change clears the PIN field and resets the editor to [Auto].
        QVERIFY(e.Edit10->text().isEmpty());
        QCOMPARE(e.Edit1->text(), QString("[Auto]"));
        const QString stored = Fixture::scalar("select pswd from majelis").toString();
        // The stored value is a hash, so checking goes through pinMatches. The four-digit prefix
        // 9753 must not match the five-digit 97531.
        QVERIFY(Credentials::isHashed(stored));
        QVERIFY(CouncilStore::pinMatches(Fixture::dm(), "MJ-10000-1", "97531"));
        QVERIFY(!CouncilStore::pinMatches(Fixture::dm(), "MJ-10000-1", "9753"));
    }

    void leaveAndPermitRows() {
        TFMajelis &e = *s->FMajelis;
        // Nothing is loaded, so the leave/permit save is refused.
        e.Button2->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: NIMP tidak ditemukan. Ijin/Cuti tidak dapat disimpan"));
        addCouncil("MJ-10000-1", "NJ-10000.10000");
        loadFromSearch("MJ-10000-1");
        choose(e.ComboBox2, "Cuti");
        e.DateTimePicker3->setDate(QDate(2027, 1, 10));
        e.DateTimePicker4->setDate(QDate(2027, 2, 10));
        // The purpose and reason are typed in lower case; the checks below expect them stored in
        // upper case.
        QTest::keyClicks(e.Edit11, "studi");
        QTest::keyClicks(e.Edit12, "sekolah");
        e.Button2->click();
        choose(e.ComboBox2, "Ijin");
        e.DateTimePicker3->setDate(QDate(2026, 12, 1));
        e.DateTimePicker4->setDate(QDate(2026, 12, 20));
        e.Button2->click();
        // The grid lists both rows, the Cuti and the Ijin, for the loaded number.
        QCOMPARE(e.DBGrid1->source()->recordCount(), 2);
        // Once the rows are saved, the council row's ijin column reads Y.
        QCOMPARE(Fixture::scalar("select ijin from majelis").toString(), QString("Y"));
        const auto leave = Fixture::rows("select tujuan_kegiatan,alasan from cuti_majelis")[0];
        QCOMPARE(leave[0].toString(), QString("STUDI"));
        QCOMPARE(leave[1].toString(), QString("SEKOLAH"));
        // The Ijin begins 1 December 2026, before the Cuti's 10 January 2027, which is why it sits
        // at row 0.
        e.DBGrid1->selectRow(0);  // the permit, earliest first
        // The confirmation is answered yes before Button3 is pressed, so the deletion goes ahead.
        Fixture::msgs().answerConfirm(true);
        e.Button3->click();
        // Permits live in majelis_ijin and leave in cuti_majelis. Only the selected permit is
        // removed and the leave row remains.
        QCOMPARE(Fixture::scalar("select count(*) from majelis_ijin").toInt(), 0);
        QCOMPARE(Fixture::scalar("select count(*) from cuti_majelis").toInt(), 1);
    }

    void searchFilters() {
        addCouncil("MJ-10000-1", "NJ-10000.10000", "Aktif", "Pnt");
        addCouncil("MJ-10001-2", "NJ-10000.10001", "Selesai", "Dkn");
        addCouncil("MJ-10002-1", "NJ-99999.99999", "Aktif", "Pnt");  // no member row: never listed
        TFCariOfficerList &f = *s->FCariMajelis;
        f.activate();
        // Two rows, not three: the third row has no member and is left out.
        QCOMPARE(f.row().recordCount(), 2);
        // RadioButton2 filters by the office chosen in ComboBox1, and only MJ-10001-2 is Dkn.
        f.RadioButton2->click();
        choose(f.ComboBox1, "Dkn");
        f.BitBtn1->click();
        QCOMPARE(f.row().recordCount(), 1);
        QCOMPARE(f.row().field("nimp").asString(), QString("MJ-10001-2"));
        f.RadioButton1->click();
        // The lower-case yosua still finds YOSUA LUBIS, so the name search does not depend on
        // case.
        QTest::keyClicks(f.Edit1, "yosua");
        f.BitBtn1->click();
        QCOMPARE(f.row().recordCount(), 1);
        QCOMPARE(f.row().field("nama_gabung").asString(), QString("YOSUA LUBIS"));
    }
};

// QTEST_MAIN supplies main() and runs each private slot as a test. The moc include after it is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(Majelis)
#include "majelis.moc"
