// The member editor: numbers, the joined name, dates, the head-of-household
// rule and title, the field rules, and a new member written whole or not at all.
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/changedelsewhere.h"
#include "core/clock.h"
#include "core/dberror.h"
#include "core/query.h"
#include "register/members.h"
#include "report/report.h"
#include "screens.h"
#include "ui/grid.h"

namespace {

// One new member as the editor receives it: first, middle and last name, the family status chosen
// in the status box, and an optional hook for anything else the test needs to set.
struct NewMember {
    QString first, middle, last;
    QString stsKel = "Anak";
    // Runs after the names and status are entered and before the editor's save button is pressed,
    // so it can change fields, check their state, or undo what the defaults did.
    std::function<void(TFPenambahanJemaat &)> more = nullptr;
};

// "Tambah" on the detail screen of `nik`, the editor filled and saved.
void addThroughEditor(RegisterScreens &s, const QString &nik, const NewMember &m) {
    // Opens the detail screen on the household so that the editor below opens for that household's
    // number.
    s.FDetailJemaat.showHousehold(nik, "KEPALA " + nik, "BPK", "", "", "1", {});
    s.FDetailJemaat.activate();
    // The handler is registered before the detail screen's button is clicked at the end, because
    // that click is what opens the editor.
    onModal("FPenambahanJemaat", [&](TScreen *) {
        TFPenambahanJemaat &e = s.FPenambahanJemaat;
        QTest::keyClicks(e.Edit8, m.first);
        QTest::keyClicks(e.Edit9, m.middle);
        QTest::keyClicks(e.Edit10, m.last);
        choose(e.ComboBox2, m.stsKel);
        if (m.more) m.more(e);
        // Saving from inside the handler means every check made after this helper returns sees the
        // result of one complete save attempt.
        QTest::mouseClick(e.BitBtn1, Qt::LeftButton);
    });
    // Opens the editor for a new member. The handler above fills it in and saves it.
    QTest::mouseClick(s.FDetailJemaat.BitBtn1, Qt::LeftButton);
}

// "Update" on the member `nij` of household `nik`, changed by `change` and saved.
void changeThroughEditor(RegisterScreens &s, const QString &nik, const QString &nij,
                         const std::function<void(TFPenambahanJemaat &)> &change) {
    s.FDetailJemaat.showHousehold(nik, "KEPALA " + nik, "BPK", "", "", "1", {});
    s.FDetailJemaat.activate();
    // The member list of the detail screen. The loop below finds the wanted member by its number
    // and moves the grid to it.
    TQuery &list = Fixture::dm().Q3;
    for (int r = 0; r < list.recordCount(); ++r)
        if (list.value(r, "nij").asString() == nij) s.FDetailJemaat.DBGrid1->selectRow(r);
    // Fails the test if no row carried `nij`, because the list's current record would then still
    // be another member.
    QCOMPARE(list.field("nij").asString(), nij);
    onModal("FPenambahanJemaat", [&](TScreen *) {
        // A null `change` saves the member exactly as loaded. Several tests rely on this to check
        // that loaded values survive a save.
        if (change) change(s.FPenambahanJemaat);
        QTest::mouseClick(s.FPenambahanJemaat.BitBtn1, Qt::LeftButton);
    });
    // The detail screen's second button opens the editor on the selected member, so the row must
    // already be selected above.
    QTest::mouseClick(s.FDetailJemaat.BitBtn2, Qt::LeftButton);
}

}  // namespace

// Drives the member editor through the detail screen and checks the database afterwards. Most
// tests add or change members through the two helpers above, then compare the stored rows and the
// messages shown.
class Members : public QObject {
    Q_OBJECT
  private slots:
    // Every test starts from a fresh database with the default photo and two households, NK-10023
    // and NK-10024, and no members.
    void init() {
        Fixture::fresh();
        addDefaultPhoto();
        addHousehold("NK-10023", "YOSUA PANJAITAN");
        addHousehold("NK-10024", "DEBORA SITORUS");
    }

    void memberNumbersRunPerHouseholdAndRegistrationsOverAll() {
        // The fixed clock sets the registration date 05/03/2019, and that date appears in the
        // number as the suffix 05032019.
        Clock::fix(QDateTime(QDate(2019, 3, 5), QTime(9, 30)));
        RegisterScreens s;
        // Traced here: the member number is the household's digits plus a counter that starts at
        // 10000 in each household. The registration counter starts at 10000 and runs across all
        // households.
        addThroughEditor(s, "NK-10023", {"yosua", "", "panjaitan", "Kepala Keluarga"});
        TFPenambahanJemaat &e = s.FPenambahanJemaat;
        // The editor shows the numbers it assigned once the save is done, so they can be read from
        // the fields after the helper returns.
        QCOMPARE(e.Edit7->text(), QString("NJ-10023.10000"));
        QCOMPARE(e.Edit4->text(), QString("REG-10000-05032019"));
        QCOMPARE(e.Edit5->text(), QString("05/03/2019"));
        addThroughEditor(s, "NK-10023", {"ester", "", "panjaitan", "Istri"});
        addThroughEditor(s, "NK-10024", {"debora", "", "sitorus", "Kepala Keluarga"});
        // One success message for each of the three saves, and no other message.
        QCOMPARE(Fixture::msgs().texts(), QStringList(3, "Data Warga Jemaat [Detail] berhasil di-input"));
        const auto rows = Fixture::rows(
            "select r.no_reg,r.tgl_reg,r.nik,d.nij,d.nama_gabung,d.username "
            "from registrasi r join detail_kk d on d.nij=r.nij order by r.no_reg");
        QCOMPARE(rows.size(), 3);
        // The joined name is stored in upper case, and the user recorded is the fixture's login.
        QCOMPARE(rows[0], QVariantList({"REG-10000-05032019", QDate(2019, 3, 5), "NK-10023", "NJ-10023.10000",
                                        "YOSUA PANJAITAN", "tester"}));
        // The second member of NK-10023 gets .10001, but the third member, in NK-10024, starts
        // again at .10000. The registration counter goes on to 10001 and 10002 regardless of
        // household.
        QCOMPARE(rows[1].mid(0, 4),
                 QVariantList({"REG-10001-05032019", QDate(2019, 3, 5), "NK-10023", "NJ-10023.10001"}));
        QCOMPARE(rows[2].mid(0, 4),
                 QVariantList({"REG-10002-05032019", QDate(2019, 3, 5), "NK-10024", "NJ-10024.10000"}));
        // A new head leaves the household row as it was.
        QCOMPARE(Fixture::scalar("select concat(nama_kk,'/',bpk_ibu_sdr) from header_kk where nik='NK-10024'")
                     .toString(),
                 QString("DEBORA SITORUS/BPK"));
    }

    // The registration number keeps five digits below 100000 and continues
    // with six past 99999; the next one follows the highest by value, not by
    // text order ("REG-99999" sorts after "REG-100000").
    void registrationNumbersContinuePastFiveDigits_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        // The date suffix of an existing number plays no part. Only the counter is followed, and
        // the new number takes today's date, 16122026.
        QTest::newRow("below the limit") << QStringList{"REG-99997-01012020"} << "REG-99998-16122026";
        QTest::newRow("the last five-digit") << QStringList{"REG-99998-01012020"} << "REG-99999-16122026";
        QTest::newRow("the first six-digit") << QStringList{"REG-99998-01012020", "REG-99999-02012020"}
                                             << "REG-100000-16122026";
        // Read as text, "REG-99999-31122025" is the highest of the three, which would give 100000,
        // a number already stored. Read by value, the highest is 100041, so the next is 100042.
        QTest::newRow("beyond, older dates sort higher as text")
            << QStringList{"REG-99999-31122025", "REG-100000-01012020", "REG-100041-01012020"}
            << "REG-100042-16122026";
    }
    void registrationNumbersContinuePastFiveDigits() {
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        // The fixed clock makes the expected date suffix 16122026 in every row.
        Clock::fix(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
        // Existing registrations are inserted directly. Their household and member numbers are
        // placeholders that no later query reads.
        for (const QString &r : stored)
            Fixture::exec("insert into registrasi(no_reg,tgl_reg,nik,nij)values(:nr,'2020-01-01','NK-1','NJ-1')",
                          {{"nr", r}});
        RegisterScreens s;
        addThroughEditor(s, "NK-10023", {"yosua", "", "panjaitan", "Kepala Keluarga"});
        // The number shown in the editor and the number stored must agree.
        QCOMPARE(s.FPenambahanJemaat.Edit4->text(), next);
        QCOMPARE(Fixture::scalar("select no_reg from registrasi where nij='NJ-10023.10000'").toString(), next);
    }

    void storedValues_data() {
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("baptis");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QDate>("tglBaptis");
        // Without a middle name the joined name has single spaces between the parts. With the name
        // unbaptised, 1899-12-30 is expected as the stored baptism date.
        QTest::newRow("no middle name, not baptised") << ""
                                                      << "BELUM"
                                                      << "ANA LIM" << QDate(1899, 12, 30);
        QTest::newRow("middle name, baptised") << "maria"
                                               << "SUDAH"
                                               << "ANA MARIA LIM" << QDate(2001, 6, 3);
    }
    void storedValues() {
        QFETCH(QString, middle);
        QFETCH(QString, baptis);
        QFETCH(QString, joined);
        QFETCH(QDate, tglBaptis);
        RegisterScreens s;
        // Every field is filled before baptism is set to "BELUM", so the place of baptism already
        // holds text when the field becomes read-only.
        addThroughEditor(s, "NK-10023", {"ana", middle, "lim", "Anak", [&](TFPenambahanJemaat &e) {
                                             e.DateTimePicker1->setDate(QDate(2000, 2, 29));
                                             QTest::keyClicks(e.Edit22, "gki pondok indah");
                                             e.DateTimePicker3->setDate(QDate(2001, 6, 3));
                                             // "SUDAH" is the default here, so only the unbaptised
                                             // case changes the box.
                                             if (baptis == "BELUM") choose(e.ComboBox8, "BELUM");
                                             QVERIFY(e.Edit22->isReadOnly() == (baptis == "BELUM"));
                                             QVERIFY(e.DateTimePicker3->isEnabled() == (baptis == "SUDAH"));
                                         }});
        const auto row = Fixture::rows(
                             "select nama_gabung,tgl_lahir,baptis,tmpt_baptis,tgl_baptis,tgl_sidi,"
                             "tgl_nikah,tgl_meninggal,sts_hidup,suku_bangsa,foto from detail_kk")
                             .value(0);
        // The typed place is stored in upper case even when the member is unbaptised. The leap day
        // 2000-02-29 is stored unchanged. The confirmation and marriage dates take today's date.
        // The death date takes 1899-12-30, the status "Hidup" and the nationality "WNI".
        QCOMPARE(row.mid(0, 10), QVariantList({joined, QDate(2000, 2, 29), baptis, "GKI PONDOK INDAH",
                                               tglBaptis, QDate(2026, 12, 16), QDate(2026, 12, 16),
                                               QDate(1899, 12, 30), "Hidup", "WNI"}));
        QVERIFY(row[10].isNull());  // the default photo: none stored
    }

    // A member with the default photo stores none (NULL); the editor and the
    // member card show the default photo for it, as they did for a stored copy.
    // An own photo is stored and shown as it is.
    void defaultPhotoIsStoredAsNone_data() {
        QTest::addColumn<QString>("stored");  // before: "", "none", "default" (a copy) or "own"
        QTest::addColumn<QString>("action");  // in the editor: "", "upload" or "reset"
        QTest::addColumn<QString>("after");   // stored after the save: "none" or "own"
        QTest::newRow("new member, default photo") << "" << "" << "none";
        QTest::newRow("new member, uploaded photo") << "" << "upload" << "own";
        QTest::newRow("own photo, other fields changed") << "own" << "" << "own";
        QTest::newRow("own photo, reset to the default") << "own" << "reset" << "none";
        // A stored copy whose bytes match the default photo is expected to come back as NULL after
        // a plain save.
        QTest::newRow("copy of the default photo, saved") << "default" << "" << "none";
        QTest::newRow("none stored, saved") << "none" << "" << "none";
        QTest::newRow("none stored, photo uploaded") << "none" << "upload" << "own";
    }
    void defaultPhotoIsStoredAsNone() {
        QFETCH(QString, stored);
        QFETCH(QString, action);
        QFETCH(QString, after);
        // A green JPEG stands for the member's own photo. Its centre colour is checked later on
        // the printed card.
        const QByteArray own = jpeg(Qt::green);
        QTemporaryDir dir;
        const QString ownFile = dir.filePath("sendiri.jpg");
        QFile f(ownFile);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(own) == own.size());
        f.close();
        // Applied while the editor is open. An upload replaces the picture with the own file, and
        // `Button2` is the reset back to the default photo.
        auto act = [&](TFPenambahanJemaat &e) {
            if (action == "upload") QVERIFY(e.Image2->loadFile(ownFile));
            if (action == "reset") e.Button2->click();
        };
        RegisterScreens s;
        // An empty `stored` means a new member is added through the editor. Otherwise a member
        // exists first, holding the chosen photo state, and is changed.
        if (stored.isEmpty()) {
            addThroughEditor(s, "NK-10023", {"ana", "", "lim", "Anak", act});
        } else {
            addMember("NK-10023", "NJ-10023.10004", "ANA LIM");
            // An invalid QVariant of type QByteArray is written, so the column starts out NULL.
            Fixture::exec("update detail_kk set foto=:fo", {{"fo", stored == "none"      ? QVariant(QMetaType::fromType<QByteArray>())
                                                                   : stored == "default" ? QVariant(defaultPhoto())
                                                                                         : QVariant(own)}});
            changeThroughEditor(s, "NK-10023", "NJ-10023.10004", [&](TFPenambahanJemaat &e) {
                e.Edit8->setText("ANNA");
                act(e);
            });
        }
        // Neither path may add a second member, so the photo check below reads the only row.
        QCOMPARE(Fixture::scalar("select count(*) from detail_kk").toInt(), 1);
        const QVariant row = Fixture::scalar("select foto from detail_kk");
        if (after == "none")
            QVERIFY2(row.isNull(), "a default photo is stored as none");
        else
            QCOMPARE(row.toByteArray(), own);

        // Opened again: the editor and the member card printed from it.
        const QByteArray shown = after == "none" ? defaultPhoto() : own;
        // The member number is read back from the database, because a member added through the
        // editor gets its number only when saved.
        const QString nij = Fixture::scalar("select nij from detail_kk").toString();
        Report::clearPreviewed();
        // `BitBtn2` in the editor prints the member card. Exactly one report preview is expected
        // from it.
        changeThroughEditor(s, "NK-10023", nij, [&](TFPenambahanJemaat &e) {
            QCOMPARE(e.Image2->bytes(), shown);
            e.BitBtn2->click();
        });
        QCOMPARE(Report::previewed().size(), 1);
        // The printed photo is compared by the colour near its centre, within a tolerance, rather
        // than byte for byte.
        const QColor printed = printedPhotoColour(Report::previewed()[0]);
        QVERIFY2(nearColour(printed, centreOf(shown)),
                 qPrintable(QString("card photo %1, expected %2").arg(printed.name(), centreOf(shown).name())));
        // Saved again unchanged: still the same.
        if (after == "none")
            QVERIFY(Fixture::scalar("select foto from detail_kk").isNull());
        else
            QCOMPARE(Fixture::scalar("select foto from detail_kk").toByteArray(), own);
    }

    void oneLivingHead_data() {
        QTest::addColumn<QString>("headStatus");  // of the household's present head
        QTest::addColumn<bool>("sameMember");     // the head itself is saved again
        QTest::addColumn<QString>("stsKel");
        QTest::addColumn<bool>("refused");
        // Refusal happens only in this row: the present head is alive and a different member
        // claims "Kepala Keluarga".
        QTest::newRow("second living head") << "Hidup" << false << "Kepala Keluarga" << true;
        QTest::newRow("head deceased") << "Meninggal" << false << "Kepala Keluarga" << false;
        QTest::newRow("head moved away") << "Attestasi" << false << "Kepala Keluarga" << false;
        QTest::newRow("a child") << "Hidup" << false << "Anak" << false;
        // Saving the existing living head again, with only the phone field changed, is not counted
        // as a second head.
        QTest::newRow("the head again") << "Hidup" << true << "Kepala Keluarga" << false;
    }
    void oneLivingHead() {
        QFETCH(QString, headStatus);
        QFETCH(bool, sameMember);
        QFETCH(QString, stsKel);
        QFETCH(bool, refused);
        // The present head is written directly with the status under test, so the only member the
        // editor adds is the second one.
        addMember("NK-10023", "NJ-10023.10000", "YOSUA PANJAITAN", headStatus, "Kepala Keluarga");
        RegisterScreens s;
        if (sameMember)
            changeThroughEditor(s, "NK-10023", "NJ-10023.10000",
                                [](TFPenambahanJemaat &e) { e.Edit13->setText("0812"); });
        else
            addThroughEditor(s, "NK-10023", {"samuel", "", "panjaitan", stsKel});
        const int members = Fixture::scalar("select count(*) from detail_kk").toInt();
        // A refused save shows only the error and writes neither a member nor a registration.
        if (refused) {
            QCOMPARE(Fixture::msgs().all(),
                     QStringList{
                         "error: Maaf...Status Keluarga sebagai \"Kepala Keluarga\" yang masih Hidup sudah "
                         "ada. Silahkan diganti terlebih dahulu"});
            QCOMPARE(members, 1);
            QCOMPARE(Fixture::scalar("select count(*) from registrasi").toInt(), 0);
            // The close timer does not start on refusal, so the editor stays open for the user to
            // change the status.
            QVERIFY(!s.FPenambahanJemaat.Timer1->isActive());
        } else {
            // An accepted save shows exactly one message, the success notice.
            QCOMPARE(Fixture::msgs().count(), 1);
            QVERIFY(Fixture::msgs().last().startsWith("info: Data Warga Jemaat [Detail] berhasil"));
            QCOMPARE(members, sameMember ? 1 : 2);
        }
    }

    void headTitle_data() {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("nikah");
        QTest::addColumn<QString>("title");
        // The title written to the household follows sex and marriage: BPK, SDR, IBU and SDRi for
        // the four combinations.
        QTest::newRow("married man") << "Pria"
                                     << "SUDAH"
                                     << "BPK";
        QTest::newRow("unmarried man") << "Pria"
                                       << "BELUM"
                                       << "SDR";
        QTest::newRow("married woman") << "Wanita"
                                       << "SUDAH"
                                       << "IBU";
        QTest::newRow("unmarried woman") << "Wanita"
                                         << "BELUM"
                                         << "SDRi";
    }
    void headTitle() {
        QFETCH(QString, sex);
        QFETCH(QString, nikah);
        QFETCH(QString, title);
        // The household's head starts as a living "Kepala Keluarga", so saving it rewrites the
        // household row.
        addMember("NK-10023", "NJ-10023.10000", "YOSUA PANJAITAN", "Hidup", "Kepala Keluarga");
        RegisterScreens s;
        changeThroughEditor(s, "NK-10023", "NJ-10023.10000", [&](TFPenambahanJemaat &e) {
            // Adding a middle name shows that the household's head name is rebuilt from all three
            // parts, giving "YOSUA DAVID PANJAITAN".
            e.Edit9->setText("DAVID");
            choose(e.ComboBox3, sex);
            choose(e.ComboBox10, nikah);
        });
        QCOMPARE(Fixture::msgs().all(), QStringList{"info: Data Warga Jemaat [Detail] berhasil di-ubah"});
        QCOMPARE(
            Fixture::rows("select nama_kk,bpk_ibu_sdr,username from header_kk where nik='NK-10023'").value(0),
            QVariantList({"YOSUA DAVID PANJAITAN", title, "tester"}));
        // Changing a member who is not the head leaves the household alone.
        addMember("NK-10024", "NJ-10024.10003", "ANAK SITORUS");
        // This member was added without a head status, so the change must leave NK-10024's name as
        // it was.
        changeThroughEditor(s, "NK-10024", "NJ-10024.10003",
                            [](TFPenambahanJemaat &e) { e.Edit9->setText("X"); });
        QCOMPARE(Fixture::scalar("select nama_kk from header_kk where nik='NK-10024'").toString(),
                 QString("DEBORA SITORUS"));
        QCOMPARE(Fixture::scalar("select count(*) from registrasi").toInt(),
                 0);  // changes write no registration
    }

    void fieldRules() {
        RegisterScreens s;
        TFPenambahanJemaat &e = s.FPenambahanJemaat;
        // Prepared directly, without the detail screen, so the field rules can be checked before
        // any save. The numbers show "[Auto]" until then.
        e.prepareNew("NK-10023", "YOSUA PANJAITAN");
        e.activate();
        QCOMPARE(e.Edit7->text(), QString("[Auto]"));
        QCOMPARE(e.Edit4->text(), QString("[Auto]"));
        QCOMPARE(e.ComboBox11->currentText(), QString("Hidup"));
        // Status "Hidup" keeps the place and date of death closed.
        QVERIFY(e.Edit25->isReadOnly() && !e.DateTimePicker6->isEnabled());

        // "Istri" and "Suami" set the sex. "Anak" leaves whatever was set before, which is why
        // "Wanita" remains after it.
        choose(e.ComboBox2, "Istri");
        QCOMPARE(e.ComboBox3->currentText(), QString("Wanita"));
        choose(e.ComboBox2, "Anak");
        QCOMPARE(e.ComboBox3->currentText(), QString("Wanita"));
        choose(e.ComboBox2, "Suami");
        QCOMPARE(e.ComboBox3->currentText(), QString("Pria"));

        e.Edit23->setText("HKBP");
        // Closing the place of baptism keeps its text. Reopening it with "SUDAH" clears the text,
        // as the next checks show.
        choose(e.ComboBox9, "BELUM");
        QVERIFY(e.Edit23->isReadOnly() && !e.DateTimePicker4->isEnabled());
        QCOMPARE(e.Edit23->text(), QString("HKBP"));  // the text stays
        choose(e.ComboBox9, "SUDAH");
        QVERIFY(!e.Edit23->isReadOnly() && e.DateTimePicker4->isEnabled());
        QCOMPARE(e.Edit23->text(), QString());

        choose(e.ComboBox11, "Meninggal");
        QVERIFY(!e.Edit25->isReadOnly() && e.DateTimePicker6->isEnabled());
        e.Edit25->setText("MEDAN");
        e.DateTimePicker6->setDate(QDate(2025, 1, 1));
        // Any status other than "Meninggal" closes the death fields again, clearing the place and
        // setting the date back to today, 2026-12-16.
        choose(e.ComboBox11, "Unknown");
        QVERIFY(e.Edit25->isReadOnly() && !e.DateTimePicker6->isEnabled());
        QCOMPARE(e.Edit25->text(), QString());
        QCOMPARE(e.DateTimePicker6->date(), QDate(2026, 12, 16));
    }

    void loadedValuesAreKeptWhenSavedUnchanged() {
        addMember("NK-10023", "NJ-10023.10004", "OPUNG PANJAITAN", "Meninggal", "Orang Tua");
        // Values that the editor would not choose by itself: nationality "WNA", an empty marriage
        // value, and a place and date of death.
        Fixture::exec(
            "update detail_kk set suku_bangsa='WNA',nikah='',tmpt_meninggal='SIANTAR',"
            "tgl_meninggal='2024-05-06'");
        // The status "Data Baru" leaves the death fields closed, as checked in the editor below.
        addMember("NK-10023", "NJ-10023.10005", "BARU PANJAITAN", "Data Baru");
        RegisterScreens s;
        // The deceased member first, so that the second does not inherit its values.
        changeThroughEditor(s, "NK-10023", "NJ-10023.10004", [](TFPenambahanJemaat &e) {
            QVERIFY(!e.Edit25->isReadOnly() && e.DateTimePicker6->isEnabled());
            QCOMPARE(e.Edit25->text(), QString("SIANTAR"));
            // An empty stored marriage value matches no entry, so the box shows no selection.
            // Saving keeps the stored value as the empty string.
            QCOMPARE(e.ComboBox10->currentIndex(), -1);
        });
        changeThroughEditor(s, "NK-10023", "NJ-10023.10005", [](TFPenambahanJemaat &e) {
            QVERIFY(e.Edit25->isReadOnly() && !e.DateTimePicker6->isEnabled());
        });
        const auto rows = Fixture::rows(
            "select nij,sts_hidup,suku_bangsa,nikah,tmpt_meninggal,tgl_meninggal "
            "from detail_kk order by nij");
        QCOMPARE(rows[0],
                 QVariantList({"NJ-10023.10004", "Meninggal", "WNA", "", "SIANTAR", QDate(2024, 5, 6)}));
        // The member saved with nothing set shows the editor's defaults: an empty nationality,
        // "BELUM" for marriage, no place of death and 1899-12-30 as the death date.
        QCOMPARE(rows[1],
                 QVariantList({"NJ-10023.10005", "Data Baru", "", "BELUM", "", QDate(1899, 12, 30)}));
    }

    // A member changed on another workstation while the editor had it open:
    // the save writes nothing and says so; agreed, the editor shows what is
    // stored, and the next save goes in over it.
    void aChangeMadeOnAnotherWorkstationIsNotOverwritten() {
        addMember("NK-10023", "NJ-10023.10004", "RUTH PANJAITAN", "Hidup", "Anak");
        // A second connection stands for the other workstation. Its update goes straight through
        // MemberStore, not through any screen.
        const std::unique_ptr<TDM> other = Fixture::second();
        RegisterScreens s;
        QStringList shown;
        changeThroughEditor(s, "NK-10023", "NJ-10023.10004", [&](TFPenambahanJemaat &e) {
            QVariantMap hall = Fixture::memberValues("NK-10023", "RUTH SIMATUPANG");
            hall.insert("ni", "NJ-10023.10004");
            hall.insert("sk", "Anak");
            // Done while this editor has the member open, so the editor's loaded values are now
            // out of date.
            QVERIFY(MemberStore::update(*other, hall));  // the other workstation's save
            e.Edit8->setText("RUTHY");
            Fixture::msgs().clear();
            // The conflict question is answered yes, which leads the editor to reload the stored
            // values.
            Fixture::msgs().answerConfirm(true);
            QTest::mouseClick(e.BitBtn1, Qt::LeftButton);
            shown = Fixture::msgs().all();
            QCOMPARE(Fixture::scalar("select nama_gabung from detail_kk").toString(), QString("RUTH SIMATUPANG"));
            QCOMPARE(e.Edit8->text().toLower(), QString("x"));  // reloaded: the other workstation's values
        });
        // The question is the only message. No error or success notice follows the refused save.
        QCOMPARE(shown, QStringList{"confirm: " + ChangedElsewhere::kQuestion});
        QCOMPARE(Fixture::scalar("select nama_dpn from detail_kk").toString().toLower(), QString("x"));  // not "RUTHY"
        // Loaded afresh, the change is stored.
        changeThroughEditor(s, "NK-10023", "NJ-10023.10004", [](TFPenambahanJemaat &e) {
            e.Edit8->setText("RUTHY");
        });
        QCOMPARE(Fixture::scalar("select nama_dpn from detail_kk").toString(), QString("RUTHY"));
    }

    void aFailedMemberInsertLeavesNoRegistration() {
        // The trigger makes every member insert fail with the given text, which the editor shows
        // as its error.
        Fixture::exec(
            "create trigger test_no_member_insert before insert on detail_kk for each row "
            "signal sqlstate '45000' set message_text='member rows are locked'");
        RegisterScreens s;
        addThroughEditor(s, "NK-10023", {"yosua", "", "panjaitan", "Kepala Keluarga"});
        Fixture::exec("drop trigger test_no_member_insert");
        QCOMPARE(Fixture::msgs().all(), QStringList{"error: member rows are locked"});
        // No registration row may remain, so the registration written for this attempt does not
        // outlive the failed member insert.
        QCOMPARE(Fixture::scalar("select count(*) from registrasi").toInt(), 0);
        // The member number stays "[Auto]" and the close timer stays off, so the editor remains
        // open for another try.
        QCOMPARE(s.FPenambahanJemaat.Edit7->text(), QString("[Auto]"));
        QVERIFY(!s.FPenambahanJemaat.Timer1->isActive());
        // The next attempt goes through with the first numbers.
        QTest::mouseClick(s.FPenambahanJemaat.BitBtn1, Qt::LeftButton);
        // The retry gets NJ-10023.10000 and REG-10000, so the failed attempt used up no numbers.
        QCOMPARE(s.FPenambahanJemaat.Edit7->text(), QString("NJ-10023.10000"));
        QCOMPARE(Fixture::scalar("select no_reg from registrasi").toString(), QString("REG-10000-16122026"));
    }

    // A number taken by another workstation between reading and inserting:
    // the member insert meets a duplicate key once (a trigger raises it), the
    // save undoes this attempt's registration and tries again, and exactly
    // one registration row and one member row remain.
    void aDuplicateNumberOnTheMemberInsertLeavesOneRegistration() {
        // The trigger fires once. It clears the session flag and raises error 1062, which the save
        // is expected to handle as a duplicate key.
        Fixture::exec(
            "create trigger test_duplicate_once before insert on detail_kk for each row "
            "begin if @test_duplicate_once = 1 then set @test_duplicate_once = 0; "
            "signal sqlstate '23000' set message_text='Duplicate entry for key nij', mysql_errno=1062; "
            "end if; end");
        Fixture::exec("set @test_duplicate_once = 1");
        RegisterScreens s;
        addThroughEditor(s, "NK-10023", {"yosua", "", "panjaitan", "Kepala Keluarga"});
        // Evaluates to 1 only if the trigger cleared the flag, which proves the duplicate really
        // was raised.
        const int raised = Fixture::scalar("select @test_duplicate_once = 0").toInt();
        Fixture::exec("drop trigger test_duplicate_once");
        QCOMPARE(raised, 1);
        QCOMPARE(Fixture::msgs().all(), QStringList{"info: Data Warga Jemaat [Detail] berhasil di-input"});
        // The retry keeps the first numbers, and only one joined registration–member pair exists.
        QCOMPARE(Fixture::rows("select r.no_reg,d.nij from registrasi r join detail_kk d on d.nij=r.nij"),
                 (QList<QVariantList>{{"REG-10000-16122026", "NJ-10023.10000"}}));
        QCOMPARE(Fixture::scalar("select count(*) from registrasi").toInt(), 1);
        QCOMPARE(Fixture::scalar("select count(*) from detail_kk").toInt(), 1);
    }

    void anInvalidRegistrationDateWritesNothing() {
        RegisterScreens s;
        addThroughEditor(s, "NK-10023", {"yosua", "", "panjaitan", "Kepala Keluarga", [](TFPenambahanJemaat &e) {
                                             // A date that does not exist in the calendar. The
                                             // save must refuse it before writing anything.
                                             e.Edit5->setText("31/02/2026");
                                         }});
        QCOMPARE(Fixture::msgs().all(), QStringList{"error: Maaf...Tanggal Registrasi tidak valid!"});
        QCOMPARE(Fixture::scalar("select count(*) from registrasi").toInt(), 0);
        QCOMPARE(Fixture::scalar("select count(*) from detail_kk").toInt(), 0);
        // As with a failed insert, the numbers stay "[Auto]" and the editor stays open.
        QCOMPARE(s.FPenambahanJemaat.Edit7->text(), QString("[Auto]"));
        QVERIFY(!s.FPenambahanJemaat.Timer1->isActive());
    }

    void theCloseTimerRefreshesTheMemberList() {
        RegisterScreens s;
        addThroughEditor(s, "NK-10023", {"yosua", "", "panjaitan", "Kepala Keluarga"});
        TFPenambahanJemaat &e = s.FPenambahanJemaat;
        QVERIFY(e.Timer1->isActive());
        QVERIFY(e.Timer1->isSingleShot());
        // After a successful save the editor starts a single three-second timer before closing.
        QCOMPARE(e.Timer1->interval(), 3000);
        // The detail screen's list is not refreshed by the save itself. The refresh waits for the
        // timer.
        QCOMPARE(s.FDetailJemaat.DBGrid1->model()->rowCount(), 0);  // not yet
        // A result of -1 before the slot runs shows that the slot itself sets Accepted.
        e.setResult(-1);
        // The slot is called directly rather than waiting for the timer to fire.
        e.Timer1Timer();
        QCOMPARE(s.FDetailJemaat.DBGrid1->model()->rowCount(), 1);
        QCOMPARE(e.result(), int(QDialog::Accepted));
        QVERIFY(!e.Timer1->isActive());
    }

    void twoWorkstationsAddingMembersGetDistinctNumbers() {
        const QStringList errors = Fixture::concurrently(2, [&](TDM &dm, int w) {
            // Two workers with 40 inserts each make 80 members. Odd `i` goes to the shared
            // NK-10023, 20 from each worker. Even `i` goes to NK-10024 for worker 0 and NK-10025
            // for worker 1.
            for (int i = 0; i < 40; ++i) {
                // Both workstations add to the same household and to one other each.
                const QVariantMap v = Fixture::memberValues(i % 2 ? QString("NK-10023") : QString("NK-1002%1").arg(4 + w),
                                                            QString("ANGGOTA %1-%2").arg(w).arg(i));
                // Each insert is called on the worker's own connection, so the numbers are given
                // out while the two workers race.
                MemberStore::insert(dm, v, QDate(2026, 12, 16));
            }
        });
        QCOMPARE(errors.join(" | "), QString());
        // 80 distinct member numbers and 80 distinct registration numbers mean no number was
        // handed out twice.
        QCOMPARE(Fixture::scalar("select count(distinct nij) from detail_kk").toInt(), 80);
        QCOMPARE(Fixture::scalar("select count(distinct no_reg) from registrasi").toInt(), 80);
        QCOMPARE(Fixture::scalar(
                     "select count(*) from registrasi r join detail_kk d on d.nij=r.nij and d.nik=r.nik")
                     .toInt(),
                 80);
        // The 40 members of the shared household take the counters 10000 to 10039 with no gaps.
        QCOMPARE(Fixture::scalar("select max(nij) from detail_kk where nik='NK-10023'").toString(),
                 QString("NJ-10023.10039"));
        // The registrations run across all households, from 10000 up to 10079, for 80 rows.
        QCOMPARE(Fixture::scalar("select max(no_reg) from registrasi").toString(),
                 QString("REG-10079-16122026"));
    }
};

// Provides main(), which runs every private slot of Members, with each data-driven test once per
// row.
QTEST_MAIN(Members)
#include "members.moc"
