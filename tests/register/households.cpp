// Households: the household screen, its search and its detail with the member list.
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>

#include "core/changedelsewhere.h"
#include "core/dberror.h"
#include "core/query.h"
#include "register/households.h"
#include "register/rules.h"
#include "report/report.h"
#include "screens.h"
#include "ui/grid.h"

// Drives the household screen (TFWargaJemaat), its search (TFCariWargaJemaat) and the member
// detail (TFDetailJemaat) through a RegisterScreens bundle and checks both the rows written and
// the messages shown. Every test starts from an emptied database holding only the default photo,
// so household numbers begin at NK-10000 unless a test seeds rows first. Modal screens opened by a
// button are answered ahead of time with onModal handlers, and confirmations, file choices and
// shown messages all pass through Fixture::msgs(). Two tests use a second connection or concurrent
// workers to check what happens when workstations work on the same data.
class Households : public QObject {
    Q_OBJECT
  private slots:
    // The reset comes first and the default photo is added after it, so every screen has a default
    // to show; photoResetWithoutADefaultPhotoClosesTheScreen removes it again to test the case
    // without one.
    void init() {
        Fixture::fresh();
        addDefaultPhoto();
    }

    // The second half checks that the next number follows the highest stored one (10099 + 1 =
    // NK-10100) after the table is emptied, not a count of saves made by this screen.
    void firstHouseholdNumbersAndTheNextAfter10099() {
        RegisterScreens s;
        TFWargaJemaat &w = s.FWargaJemaat;
        w.activate();
        // "[Auto]" in the number field means no household is loaded, so the next save inserts a
        // new row.
        QCOMPARE(w.Edit1->text(), QString("[Auto]"));
        QCOMPARE(w.Image1->bytes(), defaultPhoto());
        for (const char *name : {"YOHANES SIMANJUNTAK", "MARIA LUMBAN TOBING"}) {
            QTest::keyClicks(w.Edit2, QString(name).toLower());  // typed in lower case, stored in capitals
            // The title chosen here is stored as it is (IBU below), even for a name that is not a
            // woman's; it is not derived on this screen.
            choose(w.ComboBox1, "IBU");
            choose(w.ComboBox2, "7");
            w.DateTimePicker1->setDate(QDate(2019, 3, 5));
            QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
            QCOMPARE(w.Edit1->text(), QString("[Auto]"));  // reset after the save
            // After each save the title box goes back to its first entry, BPK, so the second pass
            // has to choose IBU again.
            QCOMPARE(w.ComboBox1->currentText(), QString("BPK"));
        }
        // Neither save shows the duplicate-number warning, because the number field was back at
        // "[Auto]" before the second one.
        QCOMPARE(Fixture::msgs().all(), QStringList({"info: Data Warga Jemaat [Header] berhasil di-input",
                                                     "info: Data Warga Jemaat [Header] berhasil di-input"}));
        const auto rows = Fixture::rows(
            "select nik,nama_kk,bpk_ibu_sdr,sekpel,tgl_input_daftar,username,foto "
            "from header_kk order by nik");
        QCOMPARE(rows.size(), 2);
        // Only the first six columns are compared here; the photo column is checked on its own
        // below because it must be NULL.
        QCOMPARE(rows[0].mid(0, 6),
                 QVariantList({"NK-10000", "YOHANES SIMANJUNTAK", "IBU", 7, QDate(2019, 3, 5), "tester"}));
        QVERIFY(rows[0][6].isNull());  // the default photo: none stored
        QCOMPARE(rows[1][0].toString(), QString("NK-10001"));

        // Emptying the table leaves NK-10099 as the only number present, so the next one must come
        // from it alone.
        Fixture::exec("delete from header_kk");
        addHousehold("NK-10099", "SEBELUMNYA");
        // The number field is still "[Auto]" from the last save, so this click inserts rather than
        // changes.
        QTest::keyClicks(w.Edit2, "BERIKUTNYA");
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
        QCOMPARE(Fixture::scalar("select nik from header_kk where nama_kk='BERIKUTNYA'").toString(),
                 QString("NK-10100"));
    }

    // Clicking save with an empty name must show one error and write no row at all.
    void saveWithoutANameIsRefused() {
        RegisterScreens s;
        s.FWargaJemaat.activate();
        QTest::mouseClick(s.FWargaJemaat.BitBtn1, Qt::LeftButton);
        QCOMPARE(Fixture::msgs().all(),
                 QStringList{"error: Maaf...Data Nama Kepala Keluarga belum dimasukkan"});
        QCOMPARE(Fixture::scalar("select count(*) from header_kk").toInt(), 0);
    }

    void aHouseholdChosenInTheSearchIsChangedNotDuplicated() {
        addHousehold("NK-10000", "ANDREAS SIREGAR", 3, "SDR");
        addHousehold("NK-10001", "BERTHA NAPITUPULU", 5, "IBU");
        RegisterScreens s;
        TFWargaJemaat &w = s.FWargaJemaat;
        // The handler is registered before the search button is clicked; the search opens modally
        // and the handler picks the second row, NK-10001, and double-clicks it to hand it back.
        onModal("FCariWargaJemaat", [&](TScreen *) {
            TFCariWargaJemaat &c = s.FCariWargaJemaat;
            c.DBGrid1->selectRow(1);
            c.DBGrid1DblClick();
        });
        w.activate();
        QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
        QCOMPARE(w.Edit1->text(), QString("NK-10001"));
        QCOMPARE(w.Edit2->text(), QString("BERTHA NAPITUPULU"));
        QCOMPARE(w.ComboBox1->currentText(), QString("IBU"));
        QCOMPARE(w.ComboBox2->currentText(), QString("5"));
        QCOMPARE(w.Edit3->text(), QString("JL. BERTHA NAPITUPULU"));
        QCOMPARE(w.DateTimePicker1->date(), QDate(2020, 1, 2));
        // The checks above expect every field, the photo included, to be filled from the stored
        // row of the chosen household.
        QCOMPARE(w.Image1->bytes(), jpeg(Qt::blue));  // the photo is read when the household is chosen

        w.Edit3->setText("JL. GATOT SUBROTO 12");
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
        // Saving a loaded household first warns that the number exists and switches to changing
        // it; the count of 2 below shows no new row was added.
        QCOMPARE(Fixture::msgs().all(),
                 QStringList({"warning: Maaf...NIK Sudah ada!, Anda masuk dalam mode: Perubahan Data",
                              "info: Data Warga Jemaat [Header] berhasil di-ubah"}));
        QCOMPARE(Fixture::scalar("select count(*) from header_kk").toInt(), 2);
        QCOMPARE(Fixture::scalar("select alamat from header_kk where nik='NK-10001'").toString(),
                 QString("JL. GATOT SUBROTO 12"));
        // After the change is saved the screen goes back to "[Auto]", ready for a new household.
        QCOMPARE(w.Edit1->text(), QString("[Auto]"));
    }

    // Two workstations change the same household: the later save does not
    // overwrite the earlier one's change; it says so, writes nothing, and
    // loads what is stored when the user agrees.
    void aChangeMadeOnAnotherWorkstationIsNotOverwritten() {
        // Only one household exists, so row 0 of the search is the same household on both
        // workstations.
        addHousehold("NK-10000", "ANDREAS SIREGAR", 3, "SDR");
        // The second connection is declared before hall, so it is destroyed after the screens that
        // use it.
        const std::unique_ptr<TDM> other = Fixture::second();
        RegisterScreens office, hall(other.get());
        // Both workstations load the household before either saves, so both start from the same
        // stored state.
        for (RegisterScreens *r : {&office, &hall}) {
            onModal("FCariWargaJemaat", [r](TScreen *) {
                r->FCariWargaJemaat.DBGrid1->selectRow(0);
                r->FCariWargaJemaat.DBGrid1DblClick();
            });
            r->FWargaJemaat.activate();
            QTest::mouseClick(r->FWargaJemaat.BitBtn3, Qt::LeftButton);
            QCOMPARE(r->FWargaJemaat.Edit1->text(), QString("NK-10000"));
        }
        // The hall saves first; its address change is what the office must not overwrite.
        hall.FWargaJemaat.Edit3->setText("JL. DARI AULA");
        QTest::mouseClick(hall.FWargaJemaat.BitBtn1, Qt::LeftButton);

        TFWargaJemaat &w = office.FWargaJemaat;
        const QString warned = "warning: Maaf...NIK Sudah ada!, Anda masuk dalam mode: Perubahan Data";
        const QString asked = "confirm: " + ChangedElsewhere::kQuestion;
        w.Edit2->setText("ANDREAS S. SIREGAR");
        // Each pass answers the question differently: false leaves the screen as typed, true
        // reloads the stored row.
        for (const bool reload : {false, true}) {
            Fixture::msgs().clear();
            // This answer is given to the changed-elsewhere question that the save asks after its
            // warning.
            Fixture::msgs().answerConfirm(reload);
            QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
            QCOMPARE(Fixture::msgs().all(), (QStringList{warned, asked}));
            // In both passes the stored row still holds the hall's address and the old name: the
            // office's save wrote nothing.
            QCOMPARE(Fixture::rows("select nama_kk,alamat from header_kk").value(0),
                     (QVariantList{"ANDREAS SIREGAR", "JL. DARI AULA"}));
            // No: the screen keeps the typed change; Yes: it shows what is stored.
            QCOMPARE(w.Edit2->text(), QString(reload ? "ANDREAS SIREGAR" : "ANDREAS S. SIREGAR"));
            // Without a reload the address is still the one loaded before the hall's change, "JL.
            // ANDREAS SIREGAR".
            QCOMPARE(w.Edit3->text(), QString(reload ? "JL. DARI AULA" : "JL. ANDREAS SIREGAR"));
        }
        // Typed again over what is stored now, the change goes in beside the other.
        w.Edit2->setText("ANDREAS S. SIREGAR");
        Fixture::msgs().clear();
        // After the second pass reloaded the stored row, the screen matches the database, so this
        // save goes through and keeps the hall's address beside the new name.
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
        QCOMPARE(Fixture::msgs().all(), (QStringList{warned, "info: Data Warga Jemaat [Header] berhasil di-ubah"}));
        QCOMPARE(Fixture::rows("select nama_kk,alamat from header_kk").value(0),
                 (QVariantList{"ANDREAS S. SIREGAR", "JL. DARI AULA"}));
    }

    // A name typed without a saved number has no household to show details for: the error is
    // shown, the name is cleared and the detail screen never opens.
    void detailOfAnUnsavedHouseholdIsRefused() {
        RegisterScreens s;
        s.FWargaJemaat.activate();
        s.FWargaJemaat.Edit2->setText("BELUM DISIMPAN");
        QTest::mouseClick(s.FWargaJemaat.BitBtn2, Qt::LeftButton);
        QCOMPARE(Fixture::msgs().all(), QStringList{"error: Maaf...NIK tidak ditemukan!"});
        QCOMPARE(s.FWargaJemaat.Edit2->text(), QString());
        QVERIFY(!Fixture::opened().contains("FDetailJemaat"));
    }

    // A photo larger than the server takes in one statement is refused as it
    // is chosen, with the limit named; the household keeps the photo it had
    // and its save goes through.
    void aPhotoTooLargeForTheServerIsRefusedBeforeItIsSent() {
        // The server's own packet limit is read, so the test follows whatever the server is set
        // to.
        const qint64 packet = Fixture::scalar("select @@max_allowed_packet").toLongLong();
        QTemporaryDir dir;
        const QString huge = dir.filePath("besar.jpg");
        {
            QFile f(huge);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(jpeg(Qt::red));
            // Padding the file with as many zero bytes as the packet limit makes it larger than
            // the limit whatever that is.
            f.write(QByteArray(int(packet), '\0'));  // still a readable JPEG: data after its end
        }
        RegisterScreens s;
        TFWargaJemaat &w = s.FWargaJemaat;
        w.activate();
        // The file dialog that the photo button opens is answered with the oversized file.
        Fixture::msgs().answerFile(huge);
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        const QStringList seen = Fixture::msgs().all();
        // Two messages are expected; only the second, the refusal, is checked by its text.
        QCOMPARE(seen.size(), 2);
        QVERIFY2(seen[1].startsWith("error: Maaf...Ukuran foto terlalu besar! Maksimal "), qPrintable(seen[1]));
        // The limit named is the packet size less 64 KiB, in KiB: with a 16 MiB packet, (16777216
        // − 65536) / 1024 = 16320.
        QVERIFY(seen[1].contains(QString::number((packet - 64 * 1024) / 1024)));
        // The refused file does not replace the photo on the screen; it still shows the default.
        QCOMPARE(w.Image1->bytes(), defaultPhoto());

        Fixture::msgs().clear();
        QTest::keyClicks(w.Edit2, "YOHANES");
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
        QCOMPARE(Fixture::msgs().all(), QStringList{"info: Data Warga Jemaat [Header] berhasil di-input"});
        QVERIFY(Fixture::scalar("select foto from header_kk").isNull());  // the default photo: none stored
    }

    // A household with the default photo stores none (NULL); the household
    // screen and the family card show the default photo for it, as they did
    // for a stored copy. An own photo is stored and shown as it is.
    void defaultPhotoIsStoredAsNone_data() {
        // Each row sets what is stored before the screen is opened, whether "Reset" is clicked,
        // and whether an own photo should remain after the save.
        QTest::addColumn<QString>("stored");  // before: "none", "default" (a copy) or "own"
        QTest::addColumn<bool>("reset");      // "Reset" beside the photo before the save
        QTest::addColumn<bool>("ownAfter");   // an own photo stored after the save (else none)
        // A stored copy of the default photo is treated like none: after the save it becomes NULL
        // too.
        QTest::newRow("none stored") << "none" << false << false;
        QTest::newRow("copy of the default photo") << "default" << false << false;
        QTest::newRow("own photo") << "own" << false << true;
        QTest::newRow("own photo, reset to the default") << "own" << true << false;
    }
    void defaultPhotoIsStoredAsNone() {
        QFETCH(QString, stored);
        QFETCH(bool, reset);
        QFETCH(bool, ownAfter);
        const QByteArray own = jpeg(Qt::blue);
        addHousehold("NK-10000", "ANDREAS SIREGAR", 3, "SDR");
        // A QVariant of type QByteArray with no value binds as SQL NULL, which is the "none" case.
        Fixture::exec("update header_kk set foto=:fo",
                      {{"fo", stored == "none"      ? QVariant(QMetaType::fromType<QByteArray>())
                              : stored == "default" ? QVariant(defaultPhoto())
                                                    : QVariant(own)}});
        RegisterScreens s;
        TFWargaJemaat &w = s.FWargaJemaat;
        // Each call registers a fresh search handler, because the household is chosen twice: once
        // before the save and once after.
        auto chooseIt = [&] {
            onModal("FCariWargaJemaat", [&](TScreen *) {
                s.FCariWargaJemaat.DBGrid1->selectRow(0);
                s.FCariWargaJemaat.DBGrid1DblClick();
            });
            w.activate();
            QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
            QCOMPARE(w.Edit1->text(), QString("NK-10000"));
        };
        chooseIt();
        // Both NULL and a stored copy of the default show the default photo; only an own photo
        // shows itself.
        QCOMPARE(w.Image1->bytes(), stored == "own" ? own : defaultPhoto());
        // "Reset" puts the default photo back on the screen, so the save that follows stores NULL.
        if (reset) QTest::mouseClick(w.Button2, Qt::LeftButton);
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Warga Jemaat [Header] berhasil di-ubah"));
        const QVariant after = Fixture::scalar("select foto from header_kk");
        if (ownAfter)
            QCOMPARE(after.toByteArray(), own);
        else
            QVERIFY2(after.isNull(), "a default photo is stored as none");

        // Chosen again: the screen, and the family card printed from its detail.
        const QByteArray shown = ownAfter ? own : defaultPhoto();
        chooseIt();
        QCOMPARE(w.Image1->bytes(), shown);
        // Earlier previews are cleared so that exactly the card printed below is counted.
        Report::clearPreviewed();
        // The detail screen opens modally from the household screen; its handler clicks the button
        // that prints the family card.
        onModal("FDetailJemaat", [&](TScreen *) { s.FDetailJemaat.BitBtn4->click(); });
        QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
        QCOMPARE(Report::previewed().size(), 1);
        // The card is checked by the colour at the photo's centre, compared by nearness rather
        // than by exact bytes.
        const QColor printed = printedPhotoColour(Report::previewed()[0]);
        QVERIFY2(nearColour(printed, centreOf(shown)),
                 qPrintable(QString("card photo %1, expected %2").arg(printed.name(), centreOf(shown).name())));
    }

    void photoResetWithoutADefaultPhotoClosesTheScreen() {
        RegisterScreens s;
        s.FWargaJemaat.activate();
        // The result is set to -1 first, so a Rejected result afterwards can only come from the
        // screen closing itself.
        s.FWargaJemaat.setResult(-1);
        // The default photo is deleted after the screen has opened, so only the reset finds it
        // missing.
        Fixture::exec("delete from foto_default");
        QTest::mouseClick(s.FWargaJemaat.Button2, Qt::LeftButton);
        QCOMPARE(
            Fixture::msgs().all(),
            QStringList{"error: Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. "
                        "Form Warga Jemaat akan tertutup"});
        QCOMPARE(s.FWargaJemaat.result(), int(QDialog::Rejected));
    }

    // ---- the household search ----

    void searchListsCountsAndFilters() {
        // Three households, two of them in sector 5 and two whose names contain "and", give the
        // counts checked below.
        addHousehold("NK-10000", "ANDREAS SIREGAR", 3);
        addHousehold("NK-10001", "BERTHA NAPITUPULU", 5);
        addHousehold("NK-10002", "ANDI NAINGGOLAN", 5);
        RegisterScreens s;
        TFCariWargaJemaat &c = s.FCariWargaJemaat;
        c.activate();
        QCOMPARE(c.StatusPanel1->text(), QString("Jumlah Kepala Keluarga : 3"));
        QCOMPARE(c.StatusPanel0->text(), QString());
        QVERIFY(!c.RadioButton1->isChecked() && !c.RadioButton2->isChecked());
        // Before a search kind is chosen, the name field, its button and the sector box are all
        // disabled.
        QVERIFY(!c.Edit1->isEnabled() && !c.SpeedButton1->isEnabled() && !c.ComboBox1->isEnabled());
        QCOMPARE(Fixture::dm().Q6.recordCount(), 3);
        QVERIFY(!Fixture::dm().Q6.hasField("foto"));  // the list leaves the photos on the server

        QTest::mouseClick(c.RadioButton1, Qt::LeftButton);
        QCOMPARE(c.StatusPanel0->text(), QString("Pencarian Berdasarkan : \"Nama Kepala Keluarga\""));
        QVERIFY(c.Edit1->isEnabled() && c.SpeedButton1->isEnabled() && !c.ComboBox1->isEnabled());
        // Typing "and" matches ANDREAS and ANDI whatever the case (2 rows); one more letter,
        // "andr", leaves only ANDREAS.
        QTest::keyClicks(c.Edit1, "and");  // the list narrows as the name is typed
        QCOMPARE(Fixture::dm().Q6.recordCount(), 2);
        QTest::keyClicks(c.Edit1, "r");
        QCOMPARE(Fixture::dm().Q6.recordCount(), 1);
        QCOMPARE(Fixture::dm().Q6.field("nik").asString(), QString("NK-10000"));

        // Switching to the sector search clears the typed name and lists all three households
        // again.
        QTest::mouseClick(c.RadioButton2, Qt::LeftButton);
        QCOMPARE(c.StatusPanel0->text(), QString("Pencarian Berdasarkan : \"Sektor Pelayanan\""));
        QCOMPARE(c.Edit1->text(), QString());
        QCOMPARE(Fixture::dm().Q6.recordCount(), 3);
        // Sector 5 holds BERTHA NAPITUPULU and ANDI NAINGGOLAN, hence 2 after the search.
        choose(c.ComboBox1, "5");
        QTest::mouseClick(c.BitBtn1, Qt::LeftButton);
        QCOMPARE(Fixture::dm().Q6.recordCount(), 2);

        // After "Reset" neither search kind is chosen and the sector box is back at 1.
        QTest::mouseClick(c.BitBtn3, Qt::LeftButton);  // "Reset"
        QVERIFY(!c.RadioButton2->isChecked());
        QCOMPARE(c.ComboBox1->currentText(), QString("1"));
        QTest::mouseClick(c.BitBtn1, Qt::LeftButton);  // "Cari" with no filter lists everything
        QCOMPARE(Fixture::dm().Q6.recordCount(), 3);
    }

    void deletingAHouseholdTakesItsMembersAfterYesOnly() {
        addHousehold("NK-10000", "ANDREAS SIREGAR");
        addHousehold("NK-10001", "BERTHA NAPITUPULU");
        addMember("NK-10000", "NJ-10000.10000", "ANDREAS SIREGAR");
        addMember("NK-10000", "NJ-10000.10001", "ROSA SIREGAR");
        addMember("NK-10001", "NJ-10001.10000", "BERTHA NAPITUPULU");
        // The registration belongs to a member of the household that is deleted below.
        Fixture::exec(
            "insert into registrasi(no_reg,tgl_reg,nik,nij)values('REG-10000-02012020','2020-01-02',"
            "'NK-10000','NJ-10000.10000')");
        RegisterScreens s;
        TFCariWargaJemaat &c = s.FCariWargaJemaat;
        c.activate();
        // Row 0 is NK-10000, the household with two members.
        c.DBGrid1->selectRow(0);

        // Answering No leaves all three members in place.
        Fixture::msgs().answerConfirm(false);
        QTest::mouseClick(c.BitBtn2, Qt::LeftButton);
        QCOMPARE(
            Fixture::msgs().all(),
            QStringList{"confirm: Apabila anda menghapus data Header maka data Detail akan ikut terhapus. "
                        "Apakah anda yakin record Header yang dipilih ini mau dihapus?"});
        QCOMPARE(Fixture::scalar("select count(*) from detail_kk").toInt(), 3);

        Fixture::msgs().answerConfirm(true);
        QTest::mouseClick(c.BitBtn2, Qt::LeftButton);
        // Only NK-10000 and its two members are gone; the other household and its member stay.
        QCOMPARE(Fixture::scalar("select group_concat(nik) from header_kk").toString(), QString("NK-10001"));
        QCOMPARE(Fixture::scalar("select group_concat(nij) from detail_kk").toString(),
                 QString("NJ-10001.10000"));
        QCOMPARE(Fixture::scalar("select count(*) from registrasi").toInt(), 1);  // registrations stay
        QCOMPARE(c.StatusPanel1->text(), QString("Jumlah Kepala Keluarga : 1"));
        QCOMPARE(Fixture::dm().Q6.recordCount(), 1);
    }

    void aFailedMemberDeletionKeepsTheHousehold() {
        addHousehold("NK-10000", "ANDREAS SIREGAR");
        addMember("NK-10000", "NJ-10000.10000", "ANDREAS SIREGAR");
        // The trigger makes every member deletion fail with the given message, so the household
        // deletion has to meet a failure.
        Fixture::exec(
            "create trigger test_no_member_delete before delete on detail_kk for each row "
            "signal sqlstate '45000' set message_text='member rows are locked'");
        RegisterScreens s;
        s.FCariWargaJemaat.activate();
        Fixture::msgs().answerConfirm(true);
        QTest::mouseClick(s.FCariWargaJemaat.BitBtn2, Qt::LeftButton);
        // The trigger is dropped straight after the click, before any failing check can end the
        // test and leave it in place.
        Fixture::exec("drop trigger test_no_member_delete");
        QCOMPARE(Fixture::msgs().last(), QString("error: member rows are locked"));
        // The failure is shown as the server's message, and the household stays together with its
        // member.
        QCOMPARE(Fixture::scalar("select count(*) from header_kk").toInt(), 1);
        QCOMPARE(Fixture::scalar("select count(*) from detail_kk").toInt(), 1);
    }

    void aMemberLeadsToItsHousehold() {
        addHousehold("NK-10000", "ANDREAS SIREGAR");
        addMember("NK-10000", "NJ-10000.10001", "ROSA SIREGAR", "Hidup", "Istri");
        RegisterScreens s;
        TFCariWargaJemaat &c = s.FCariWargaJemaat;
        c.activate();
        QTest::mouseClick(c.RadioButton1, Qt::LeftButton);
        // The member search opens modally from the button clicked below; its handler types a name
        // and accepts.
        onModal("FCariNIJ", [&](TScreen *) {
            QCOMPARE(s.FCariNIJ.Edit1->text(), QString("[Ketik Nama Jemaat Disini]"));
            QTest::keyClicks(s.FCariNIJ.Edit1, "rosa");
            QTest::mouseClick(s.FCariNIJ.BitBtn1, Qt::LeftButton);
        });
        QTest::mouseClick(c.SpeedButton1, Qt::LeftButton);
        // The member found leads to its household: the message names the member, its family status
        // and the head, and the head's name fills the search field.
        QCOMPARE(Fixture::msgs().all(), QStringList{"plain: ROSA SIREGAR adalah Istri dari ANDREAS SIREGAR"});
        QCOMPARE(c.Edit1->text(), QString("ANDREAS SIREGAR"));

        Fixture::msgs().clear();
        onModal("FCariNIJ", [&](TScreen *) {
            QTest::keyClicks(s.FCariNIJ.Edit1, "tidak ada");
            QTest::mouseClick(s.FCariNIJ.BitBtn1, Qt::LeftButton);
        });
        QTest::mouseClick(c.SpeedButton1, Qt::LeftButton);
        // With no member found the message is still shown, with its three parts empty, and the
        // search field is cleared.
        QCOMPARE(Fixture::msgs().all(), QStringList{"plain:  adalah  dari "});
        QCOMPARE(c.Edit1->text(), QString());
    }

    // ---- the detail screen ----

    void detailListsMembersAndPaintsTheDeceasedRed() {
        addHousehold("NK-10000", "ANDREAS SIREGAR");
        addMember("NK-10000", "NJ-10000.10000", "ANDREAS SIREGAR");
        addMember("NK-10000", "NJ-10000.10001", "OPUNG SIREGAR", "Meninggal", "Orang Tua");
        addMember("NK-10000", "NJ-10000.10002", "TOGAR SIREGAR", "Attestasi");
        addMember("NK-10001", "NJ-10001.10000", "LAIN RUMAH");
        RegisterScreens s;
        // An empty handler lets the detail screen open and return at once, leaving its fields to
        // be checked.
        onModal("FDetailJemaat", [](TScreen *) {});
        s.FWargaJemaat.activate();
        s.FWargaJemaat.showHousehold(
            {"NK-10000", "ANDREAS SIREGAR", "SDR", "JL. X", QDate(2020, 1, 2), 4, {}});
        QTest::mouseClick(s.FWargaJemaat.BitBtn2, Qt::LeftButton);
        TFDetailJemaat &d = s.FDetailJemaat;
        QCOMPARE(Fixture::opened(), QStringList{"FDetailJemaat"});
        QCOMPARE(QStringList({d.Edit1->text(), d.Edit2->text(), d.Edit3->text(), d.Edit4->text(),
                              d.Edit5->text(), d.Edit6->text()}),
                 QStringList({"NK-10000", "ANDREAS SIREGAR", "SDR", "JL. X", "02/01/2020", "4"}));
        QAbstractItemModel *m = d.DBGrid1->model();
        QCOMPARE(m->rowCount(), 3);
        QStringList headers;
        for (int c = 0; c < m->columnCount(); ++c) headers << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, QStringList({"NIJ", "Nama", "Tgl.Lahir", "Sex", "Sts.Kel", "Status"}));
        // Each row's status cell is painted into a white image; the pixel at (2, 2) must be red
        // exactly when the status is "Meninggal".
        for (int r = 0; r < 3; ++r) {
            QStyleOptionViewItem option;
            option.initFrom(d.DBGrid1);
            const QModelIndex i = m->index(r, 5);
            QAbstractItemDelegate *delegate = d.DBGrid1->itemDelegate();
            QVERIFY(delegate);
            // The delegate's styling shows in what it paints.
            QImage img(200, 22, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            option.rect = QRect(0, 0, 200, 22);
            delegate->paint(&p, option, i);
            p.end();
            const bool red = img.pixelColor(2, 2) == QColor(Qt::red);
            QCOMPARE(red, m->index(r, 5).data().toString() == "Meninggal");
        }
    }

    void deletingAMemberKeepsItsRegistration() {
        addHousehold("NK-10000", "ANDREAS SIREGAR");
        addMember("NK-10000", "NJ-10000.10000", "ANDREAS SIREGAR");
        Fixture::exec(
            "insert into registrasi(no_reg,tgl_reg,nik,nij)values('REG-10000-02012020','2020-01-02',"
            "'NK-10000','NJ-10000.10000')");
        RegisterScreens s;
        TFDetailJemaat &d = s.FDetailJemaat;
        // The household is handed to the detail screen directly, without the household screen.
        d.showHousehold("NK-10000", "ANDREAS SIREGAR", "BPK", "", "", "1", {});
        d.activate();
        // Answering No keeps the member; only the second click, answered Yes, removes it.
        Fixture::msgs().answerConfirm(false);
        QTest::mouseClick(d.BitBtn3, Qt::LeftButton);
        QCOMPARE(Fixture::scalar("select count(*) from detail_kk").toInt(), 1);
        Fixture::msgs().answerConfirm(true);
        QTest::mouseClick(d.BitBtn3, Qt::LeftButton);
        QCOMPARE(Fixture::scalar("select count(*) from detail_kk").toInt(), 0);
        QCOMPARE(Fixture::scalar("select count(*) from header_kk").toInt(), 1);
        QCOMPARE(Fixture::scalar("select count(*) from registrasi").toInt(), 1);
        QCOMPARE(d.DBGrid1->model()->rowCount(), 0);
        // With the list empty, "Update" and "Hapus" refuse.
        Fixture::msgs().clear();
        QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
        QTest::mouseClick(d.BitBtn3, Qt::LeftButton);
        QCOMPARE(Fixture::msgs().all(), QStringList({"error: Maaf...Data Detail masih kosong!",
                                                     "error: Maaf...Data Detail masih kosong!"}));
        QVERIFY(!Fixture::opened().contains("FPenambahanJemaat"));
    }

    // ---- two workstations ----

    void twoWorkstationsSavingHouseholdsGetDistinctNumbers() {
        QStringList got[2];
        // Two workers each insert 60 households at the same time through HouseholdStore::insert,
        // each collecting the numbers it got.
        const QStringList errors = Fixture::concurrently(2, [&](TDM &dm, int w) {
            for (int i = 0; i < 60; ++i)
                got[w] << HouseholdStore::insert(dm,
                                                         {{"nk", QString("KELUARGA %1-%2").arg(w).arg(i)},
                                                          {"bis", "BPK"},
                                                          {"al", ""},
                                                          {"tid", QDate(2026, 12, 16)},
                                                          {"se", "1"},
                                                          {"fo", QByteArray("")},
                                                          {"un", "ws"}});
        });
        QCOMPARE(errors, QStringList());
        // Joining both lists must give 120 different numbers: no number was handed to both
        // workers.
        QSet<QString> all(got[0].begin(), got[0].end());
        all.unite(QSet<QString>(got[1].begin(), got[1].end()));
        QCOMPARE(all.size(), 120);
        QCOMPARE(Fixture::scalar("select count(distinct nik) from header_kk").toInt(), 120);
        // 120 numbers from NK-10000 end at NK-10000 + 119 = NK-10119, so no number was skipped.
        QCOMPARE(Fixture::scalar("select max(nik) from header_kk").toString(), QString("NK-10119"));
    }
};

// QTEST_MAIN builds the test program that runs every private slot in turn, with init before each
// test.
QTEST_MAIN(Households)
#include "households.moc"
