// The attendance screen: the council copied into the work list, statuses and
// counters, the filters, and locking the list as a new election (its number,
// its message, the refusal while another election is open, all or nothing).
#include <QMutex>

#include "election.h"

namespace {

QStringList counters(const TFValidasiKehadiranVote &s) {
    QStringList out;
    for (const QLabel *l : {s.Label7, s.Label8, s.Label9, s.Label10, s.Label11, s.Label12}) out << l->text();
    return out;
}

QStringList listed(const TFValidasiKehadiranVote &s, const char *column = "nimp") {
    QStringList out;
    for (int r = 0; r < s.DBGrid1->source()->recordCount(); ++r) out << grid(s.DBGrid1, r, column);
    return out;
}

// Picks the member `nimp` on the list (double click) and stores `status`.
void mark(TFValidasiKehadiranVote &s, const QString &nimp, const QString &status) {
    // indexOf gives -1 when the member is not in the grid, for example because a filter hides him;
    // QVERIFY then marks the test failed and returns from mark only, so the caller goes on.
    const int row = listed(s).indexOf(nimp);
    QVERIFY(row >= 0);
    s.DBGrid1->selectRow(row);
    // The double click loads the selected row into the edit area; Button2 is expected to be
    // enabled only while a member is loaded this way.
    s.DBGrid1DblClick();
    QVERIFY(s.Button2->isEnabled());
    // An item is matched by the status code followed by a colon, so "N" picks "N: Tidak Masuk" and
    // not some other item that merely starts with N; when no item matches, the combo keeps
    // whatever it showed.
    for (int i = 0; i < s.ComboBox2->count(); ++i)
        if (s.ComboBox2->itemText(i).startsWith(status + ":")) s.ComboBox2->setCurrentIndex(i);
    s.Button2->click();
}

// Expected word for word as the last message whenever a transfer or a lock is refused because
// another election is still open.
const char *kRefusal =
    "error: Maaf...Pemilihan baru tidak dapat dilaksanakan karena Data Pemilihan sebelumnya statusnya masih \"Open\"";

}  // namespace

class Attendance : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        // Each test starts from an empty database; the members below give sectors 3, 10, 3, 10 and
        // 1, two of them "Dkn", so the transferred list sorts as sector 1, then the two of sector
        // 3, then the two of sector 10.
        Fixture::fresh();
        addMember("MJ-10000-1", "ANDREAS SIAHAAN", 3);
        addMember("MJ-10001-2", "BERTHA LOPULALAN", 10, "Dkn");
        addMember("MJ-10002-1", "CORNELIS LATUHERU", 3);
        addMember("MJ-10003-2", "DEBORA PATTY", 10, "Dkn");
        addMember("MJ-10004-1", "ELIA SAHETAPY", 1);
        // A council row without a register entry is not taken.
        Fixture::exec("insert into majelis(nimp,nij,pnt_dkn)values('MJ-10005-1','NJ-99999.99999','Pnt')");
    }

    void opensEmptyAndLocked() {
        TFValidasiKehadiranVote s(&Fixture::dm());
        s.activate();
        // Before a transfer the filters, the search box and every action button stay disabled.
        QVERIFY(!s.ComboBox1->isEnabled() && !s.ComboBox3->isEnabled() && !s.Edit1->isEnabled());
        QVERIFY(!s.Button2->isEnabled() && !s.Button3->isEnabled() && !s.SpeedButton1->isEnabled());
        QCOMPARE(s.Label4->text(), QString("Pnt./Dkn."));
        QCOMPARE(counters(s), QStringList(6, "0 Orang"));
        QCOMPARE(s.DBGrid1->source()->recordCount(), 0);
    }

    // Transfer, marking, the counters after each step, and "RESET DEFAULT".
    void transferMarkAndReset() {
        TFValidasiKehadiranVote s(&Fixture::dm());
        s.activate();
        s.Button1->click();
        QCOMPARE(messages(), QStringList{"info: Data Majelis berhasil di transfer"});
        QCOMPARE(s.StatusBar1->text(), QString("Status : Pemilihan Baru"));
        // Ordered by sector, then number.
        QCOMPARE(listed(s), (QStringList{"MJ-10004-1", "MJ-10000-1", "MJ-10002-1", "MJ-10001-2", "MJ-10003-2"}));
        // Every transferred member starts with status "Y"; the marks below change that one member
        // at a time.
        QCOMPARE(listed(s, "status"), QStringList(5, "Y"));
        QVERIFY(s.SpeedButton1->isEnabled() && s.Button3->isEnabled() && s.ComboBox1->isEnabled());
        QCOMPARE(counters(s), (QStringList{"5 Orang", "0 Orang", "0 Orang", "5 Orang", "5 Orang", "5 Orang"}));

        mark(s, "MJ-10001-2", "N");
        mark(s, "MJ-10003-2", "U");
        mark(s, "MJ-10000-1", "N");
        QCOMPARE(s.Label4->text(), QString("Pnt./Dkn."));
        // Storing a status unloads the member, so Label4 returns to its placeholder and Button2 is
        // disabled until the next double click.
        QVERIFY(!s.Button2->isEnabled());
        QCOMPARE(counters(s), (QStringList{"2 Orang", "2 Orang", "1 Orang", "3 Orang", "2 Orang", "5 Orang"}));

        // Picking a member shows the member and his status.
        s.DBGrid1->selectRow(listed(s).indexOf("MJ-10003-2"));
        s.DBGrid1DblClick();
        QCOMPARE(s.Label4->text(), QString("Dkn.DEBORA PATTY"));
        QCOMPARE(s.ComboBox2->currentText(), QString("U: Sudah Dua Periode"));

        Fixture::msgs().clear();
        // The first answer is No, so the counters keep the marks; the second is Yes and restores
        // the defaults. Both confirmations are recorded because the messages were cleared before.
        Fixture::msgs().answerConfirm(false);
        s.Button3->click();
        QCOMPARE(counters(s)[1], QString("2 Orang"));
        Fixture::msgs().answerConfirm(true);
        s.Button3->click();
        QCOMPARE(messages(), (QStringList{"confirm: Apakah anda yakin mau RESET DEFAULT ?",
                                          "confirm: Apakah anda yakin mau RESET DEFAULT ?"}));
        QCOMPARE(counters(s), (QStringList{"5 Orang", "0 Orang", "0 Orang", "5 Orang", "5 Orang", "5 Orang"}));
    }

    // A stored name that looks like markup is shown as the text it is.
    void aPickedNameIsPlainText() {
        // Markup in a stored name must reach Label4 as literal characters, which the plain text
        // format below guarantees whatever the label's default would be.
        addMember("MJ-10006-1", "<b>YOHANES</b><img src=x>", 2);
        TFValidasiKehadiranVote s(&Fixture::dm());
        s.activate();
        s.Button1->click();
        s.DBGrid1->selectRow(listed(s).indexOf("MJ-10006-1"));
        s.DBGrid1DblClick();
        QCOMPARE(s.Label4->text(), QString("Pnt.<b>YOHANES</b><img src=x>"));
        QCOMPARE(s.Label4->textFormat(), Qt::PlainText);
    }

    // Each row runs after marking MJ-10000-1 (sector 3) and MJ-10003-2 (sector 10) as "N". "LA"
    // matches LATUHERU and LOPULALAN and keeps the sector order; "nobody" asks sector 1, whose
    // only member is "Y", for "U".
    void filters_data() {
        QTest::addColumn<QString>("sector");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("everyone") << "[Semua SekPel]" << "[Semua Status]" << ""
                                  << QStringList{"MJ-10004-1", "MJ-10000-1", "MJ-10002-1", "MJ-10001-2", "MJ-10003-2"};
        QTest::newRow("sector 10") << "10" << "[Semua Status]" << "" << QStringList{"MJ-10001-2", "MJ-10003-2"};
        QTest::newRow("status only") << "[Semua SekPel]" << "N: Tidak Masuk" << ""
                                     << QStringList{"MJ-10000-1", "MJ-10003-2"};
        QTest::newRow("sector and status") << "3" << "N: Tidak Masuk" << "" << QStringList{"MJ-10000-1"};
        QTest::newRow("sector, status and name") << "10" << "Y: Masuk" << "LOPU" << QStringList{"MJ-10001-2"};
        QTest::newRow("name part") << "[Semua SekPel]" << "[Semua Status]" << "LA"
                                   << QStringList{"MJ-10002-1", "MJ-10001-2"};
        QTest::newRow("nobody") << "1" << "U: Sudah Dua Periode" << "" << QStringList{};
    }
    void filters() {
        QFETCH(QString, sector);
        QFETCH(QString, status);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        TFValidasiKehadiranVote s(&Fixture::dm());
        s.activate();
        s.Button1->click();
        mark(s, "MJ-10000-1", "N");
        mark(s, "MJ-10003-2", "N");
        s.ComboBox1->setCurrentText(sector);
        s.ComboBox3->setCurrentText(status);
        // Lower-case keystrokes are typed so that the comparison below proves the box turns them
        // into capitals.
        QTest::keyClicks(s.Edit1, name.toLower());  // turned to capitals as typed
        QCOMPARE(s.Edit1->text(), name);
        QCOMPARE(listed(s), expected);
    }

    // Locking: the list as filtered becomes election 100000, or the one
    // after the highest number stored; the message names it; the screen
    // starts over.
    void lockNumbers_data() {
        QTest::addColumn<QStringList>("earlier");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first election") << QStringList{} << "100000";
        // The next number comes from the highest one stored, not from the count: with 100000,
        // 100004 and 100002 stored it is 100004 + 1 = 100005, where a count would give 100003.
        QTest::newRow("after 100004") << QStringList{"100000", "100004", "100002"} << "100005";
    }
    void lockNumbers() {
        QFETCH(QStringList, earlier);
        QFETCH(QString, expected);
        for (const QString &n : earlier)
            Fixture::exec("insert into vote_phmj_validasi(no_validasi,tgl_vote,status)values(:n,'2020-01-01','Closed')",
                          {{"n", n}});
        TFValidasiKehadiranVote s(&Fixture::dm());
        s.activate();
        s.Button1->click();
        mark(s, "MJ-10002-1", "U");
        // With the sector 3 filter only MJ-10000-1 ("Y") and MJ-10002-1 ("U") are visible, and
        // only those two rows are expected in the locked details.
        s.ComboBox1->setCurrentText("3");
        Fixture::msgs().clear();
        Fixture::msgs().answerConfirm(true);
        s.SpeedButton1->click();
        QCOMPARE(messages(),
                 (QStringList{"confirm: Apakah anda yakin mau kunci (Locked) Data Absensi Kehadiran ini ?",
                              "info: Data Absensi Kehadiran No.Voting : " + expected +
                                  " sudah di kunci (Locked). Data tidak dapat diubah. SELAMAT PEMILIHAN PHMJ. "
                                  "TUHAN YESUS MEMBERKATI"}));
        QCOMPARE(Fixture::rows("select no_validasi,tgl_vote,status from vote_phmj_validasi where status='Open'"),
                 (QList<QVariantList>{{expected, QDate(2026, 12, 16), "Open"}}));
        // Only sector 3, with the statuses of the list.
        QCOMPARE(Fixture::rows("select nimp,pnt_dkn,nama_gabung,status,sekpel from vote_phmj_validasi_detail "
                               "where no_validasi=:n order by nimp",
                               {{"n", expected}}),
                 (QList<QVariantList>{{"MJ-10000-1", "Pnt", "ANDREAS SIAHAAN", "Y", 3},
                                      {"MJ-10002-1", "Pnt", "CORNELIS LATUHERU", "U", 3}}));
        // After a lock the screen starts over: lock button disabled, grid empty, all six counters
        // at zero.
        QVERIFY(!s.SpeedButton1->isEnabled());
        QCOMPARE(s.DBGrid1->source()->recordCount(), 0);
        QCOMPARE(counters(s), QStringList(6, "0 Orang"));
    }

    // Answering No to the lock confirmation must write no election and keep all five transferred
    // rows on screen.
    void lockAnsweredNoDoesNothing() {
        TFValidasiKehadiranVote s(&Fixture::dm());
        s.activate();
        s.Button1->click();
        Fixture::msgs().answerConfirm(false);
        s.SpeedButton1->click();
        QCOMPARE(Fixture::scalar("select count(*) from vote_phmj_validasi").toInt(), 0);
        QCOMPARE(listed(s).size(), 5);
    }

    // While an election is open, neither a new transfer nor a lock goes
    // ahead, and nothing changes.
    void refusedWhileAnElectionIsOpen_data() {
        QTest::addColumn<bool>("lock");
        QTest::newRow("Transfer Data Majelis") << false;
        QTest::newRow("Locked !") << true;
    }
    void refusedWhileAnElectionIsOpen() {
        QFETCH(bool, lock);
        TFValidasiKehadiranVote s(&Fixture::dm());
        s.activate();
        s.Button1->click();
        mark(s, "MJ-10004-1", "N");
        // Meanwhile another workstation locked its list.
        Fixture::exec("insert into vote_phmj_validasi(no_validasi,tgl_vote)values('100007','2026-12-16')");
        Fixture::msgs().clear();
        Fixture::msgs().answerConfirm(true);
        // The same open election refuses either action; a lock is tried with SpeedButton1, a new
        // transfer with Button1.
        if (lock)
            s.SpeedButton1->click();
        else
            s.Button1->click();
        QCOMPARE(Fixture::msgs().last(), QString(kRefusal));
        // Only the other workstation's election exists, no detail rows were written, and the work
        // list keeps its "N" mark, which a transfer that went ahead would have reset to "Y".
        QCOMPARE(Fixture::rows("select no_validasi from vote_phmj_validasi"), (QList<QVariantList>{{"100007"}}));
        QCOMPARE(Fixture::scalar("select count(*) from vote_phmj_validasi_detail").toInt(), 0);
        QCOMPARE(Fixture::scalar("select status from vote_phmj_validasi_detail_temp where nimp='MJ-10004-1'").toString(),
                 QString("N"));
    }

    // A lock that fails part-way leaves neither the election nor any of its
    // rows: the next lock starts again at 100000.
    void failedLockLeavesNothing() {
        TFValidasiKehadiranVote s(&Fixture::dm());
        s.activate();
        s.Button1->click();
        // The trigger fails the insert of one particular detail row, so the lock breaks after its
        // election row and possibly other details have already been written; the zero counts below
        // show all of it was undone.
        Fixture::exec("create trigger t_fail before insert on vote_phmj_validasi_detail for each row "
                      "begin if new.nimp='MJ-10001-2' then signal sqlstate '45000' set message_text='disk full'; "
                      "end if; end");
        Fixture::msgs().clear();
        Fixture::msgs().answerConfirm(true);
        s.SpeedButton1->click();
        // The trigger is dropped straight after the failed click so that the second lock below can
        // succeed.
        Fixture::exec("drop trigger t_fail");
        QCOMPARE(Fixture::msgs().last(), QString("error: Kunci Data Absensi Kehadiran Voting GAGAl !"));
        QCOMPARE(Fixture::scalar("select count(*) from vote_phmj_validasi").toInt(), 0);
        QCOMPARE(Fixture::scalar("select count(*) from vote_phmj_validasi_detail").toInt(), 0);
        // The list is still there to lock again.
        Fixture::msgs().answerConfirm(true);
        s.SpeedButton1->click();
        // Getting 100000 again shows that the failed attempt left no number behind.
        QVERIFY2(Fixture::msgs().last().contains("No.Voting : 100000 sudah di kunci"), qPrintable(Fixture::msgs().last()));
        QCOMPARE(Fixture::scalar("select count(*) from vote_phmj_validasi_detail").toInt(), 5);
    }

    // Workstations locking at the same moment: one election opens, the others
    // are refused and leave no rows.
    void concurrentLocksOpenOneElection() {
        // The work list is transferred once on the main connection; each of the four workers then
        // shows and locks it through its own connection.
        Election::transferCouncil(Fixture::dm());
        QStringList numbers;
        QMutex m;
        // Worker threads append to one list, so the mutex serialises the appends; a refused lock
        // returns an empty string.
        const QStringList errors = Fixture::concurrently(4, [&](TDM &dm, int) {
            Election::showAttendance(dm.QVote, 0, {}, {});
            const QString n = Election::lock(dm, dm.QVote);
            QMutexLocker l(&m);
            numbers << n;
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        numbers.sort();
        // After sorting, the empty strings of the three refused workers come before the single
        // "100000", and there is exactly one election row with the five detail rows of the
        // transferred list.
        QCOMPARE(numbers, (QStringList{"", "", "", "100000"}));
        QCOMPARE(Fixture::scalar("select count(*) from vote_phmj_validasi").toInt(), 1);
        QCOMPARE(Fixture::scalar("select count(*) from vote_phmj_validasi_detail").toInt(), 5);
    }
};

// QTEST_MAIN supplies main, which runs the private slots, init before each test; the moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(Attendance)
#include "attendance.moc"
