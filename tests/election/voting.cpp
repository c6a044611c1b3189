// Voting, monitoring and counting on an open election: the candidates, the
// poll, votes recorded or refused, the turnout, the tally and its
// submission, the close, and a second election that sees nothing of the first.
#include "election.h"

namespace {

QStringList candidates(const TFPemilihanPHMJ &s) {
    QStringList out;
    for (int r = 0; r < s.DBGrid1->source()->recordCount(); ++r) out << grid(s.DBGrid1, r, "nimp");
    return out;
}

// The tally shown: "nimp=votes" from the top.
QStringList tallyOf(const TFPenghitunganPHMJ &s) {
    QStringList out;
    for (int r = 0; r < s.DBGrid1->source()->recordCount(); ++r)
        out << grid(s.DBGrid1, r, "nimp") + "=" + grid(s.DBGrid1, r, "jml");
    return out;
}

// Chooses `nimp` on the voting screen and presses "Pilih", answering Yes.
void choose(TFPemilihanPHMJ &s, const QString &nimp) {
    const int row = candidates(s).indexOf(nimp);
    QVERIFY2(row >= 0, qPrintable(nimp));
    s.DBGrid1->selectRow(row);
    Fixture::msgs().answerConfirm(true);
    QVERIFY(s.SpeedButton1->isEnabled());
    s.SpeedButton1->click();
}

const QString kA = "MJ-10000-1", kB = "MJ-10001-1", kC = "MJ-10002-1", kD = "MJ-10003-1", kE = "MJ-10004-1";

}  // namespace

class Voting : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        Fixture::fresh();
        addCouncil(5);  // CALON 1 .. CALON 5, sectors 1 .. 5
    }

    // No election open: the idle state everywhere.
    void idleWithoutAnElection() {
        Fixture::exec("insert into vote_phmj_validasi(no_validasi,tgl_vote,status)values('100000','2026-01-01','Closed')");
        Fixture::exec("insert into vote_phmj_validasi_detail(no_validasi,nimp,nama_gabung,status)"
                      "values('100000','MJ-10000-1','CALON 1','Y')");
        TFPemilihanPHMJ v(&Fixture::dm());
        v.activate();
        QVERIFY(v.Label6->text().isEmpty() && v.Label3->text().isEmpty());
        QCOMPARE(v.DBGrid1->source()->recordCount(), 0);
        QVERIFY(v.Edit1->isReadOnly());
        QVERIFY(!v.SpeedButton1->isEnabled());
        QVERIFY(v.Timer1->isActive());
        QCOMPARE(v.Timer1->interval(), 20000);

        TFMonitoringPHMJ m(&Fixture::dm());
        m.activate();
        QVERIFY(!m.Button1->isEnabled() && !m.ComboBox1->isEnabled() && !m.Timer1->isActive());
        QCOMPARE(m.Label17->text(), QString("0 %"));

        TFPenghitunganPHMJ c(&Fixture::dm());
        c.activate();
        QVERIFY(!c.SpeedButton1->isEnabled() && !c.SpeedButton3->isEnabled() && !c.SpeedButton4->isEnabled());
    }

    // Only present members ("Y") of the open election stand; the search
    // narrows them as the name is typed.
    void candidatesOfTheOpenElection() {
        const QString nv = lockElection({{kB, "N"}, {kC, "U"}});
        Election::setAttendance(Fixture::dm(), kA, "T");  // the work list is not the locked list
        Fixture::exec("update vote_phmj_validasi_detail set status='T' where nimp=:n", {{"n", kD}});
        Election::openForVoting(Fixture::dm(), "KETUA II");
        TFPemilihanPHMJ v(&Fixture::dm());
        v.activate();
        QCOMPARE(v.Label6->text(), nv);
        QCOMPARE(candidates(v), (QStringList{kA, kE}));
        QVERIFY(!v.Edit1->isReadOnly());
        QTest::keyClicks(v.Edit1, "calon 5");
        QCOMPARE(candidates(v), (QStringList{kE}));
    }

    // Waiting, then open for voting once the operator opened a position and
    // the poll came; a vote is stored with its election and the screen starts
    // over for the next voter.
    void voteForTheOpenPosition() {
        const QString nv = lockElection();
        TFPemilihanPHMJ v(&Fixture::dm());
        v.activate();
        QVERIFY(!v.SpeedButton1->isEnabled());  // waiting

        auto operatorDm = Fixture::second();
        TFMonitoringPHMJ m(operatorDm.get());
        m.activate();
        m.ComboBox1->setCurrentText("SEKRETARIS I");
        m.Button1->click();
        QCOMPARE(Fixture::msgs().last(), QString("plain: Berhasil"));
        QVERIFY(!v.SpeedButton1->isEnabled());  // until the next poll
        v.Timer1Timer();
        QCOMPARE(v.Label3->text(), QString("SEKRETARIS I"));

        v.Edit1->setText("CALON 2");
        Fixture::msgs().clear();
        Fixture::msgs().answerConfirm(false);
        v.SpeedButton1->click();
        QCOMPARE(Fixture::scalar("select count(*) from vote_phmj_pemilihan").toInt(), 0);
        choose(v, kB);
        QCOMPARE(messages(), (QStringList{"confirm: Apakah yakin dengan pilihan anda ?",
                                          "confirm: Apakah yakin dengan pilihan anda ?",
                                          "info: Anda Memilih : Dkn.CALON 2 sebagai SEKRETARIS I"}));
        QCOMPARE(Fixture::rows("select nimp,pnt_dkn,nama_gabung,jabatan,no_validasi from vote_phmj_pemilihan"),
                 (QList<QVariantList>{{kB, "Dkn", "CALON 2", "SEKRETARIS I", nv}}));
        // Ready for the next voter.
        QVERIFY(v.Edit1->text().isEmpty());
        QCOMPARE(candidates(v).size(), 5);
        QCOMPARE(v.Label3->text(), QString("SEKRETARIS I"));
    }

    // The operator moved on after the voter's screen last polled: the vote is
    // refused, nothing is stored, and the screen shows the state as it is now.
    void voteRefusedOncePositionMovedOn_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("another position opened") << "open KETUA II" << "KETUA II";
        QTest::newRow("count submitted") << "submit" << "";
        QTest::newRow("election closed") << "close" << "";
    }
    void voteRefusedOncePositionMovedOn() {
        QFETCH(QString, step);
        QFETCH(QString, shownAfter);
        const QString nv = lockElection();
        Election::openForVoting(Fixture::dm(), "KETUA I");
        TFPemilihanPHMJ v(&Fixture::dm());
        v.activate();
        QCOMPARE(v.Label3->text(), QString("KETUA I"));
        if (step == "open KETUA II") Election::openForVoting(Fixture::dm(), "KETUA II");
        if (step == "submit") QCOMPARE(Election::submit(Fixture::dm(), nv, "KETUA I", kA, {}), Election::Submit::Recorded);
        if (step == "close") Election::close(Fixture::dm(), nv);
        Fixture::msgs().clear();
        choose(v, kC);
        QCOMPARE(messages(), (QStringList{"confirm: Apakah yakin dengan pilihan anda ?",
                                          "error: Maaf...Pemilihan KETUA I sudah ditutup atau diganti. Suara anda "
                                          "tidak tersimpan, silahkan pilih kembali."}));
        QCOMPARE(Fixture::scalar("select count(*) from vote_phmj_pemilihan").toInt(), 0);
        QCOMPARE(v.Label3->text(), shownAfter);
        QCOMPARE(v.SpeedButton1->isEnabled(), !shownAfter.isEmpty());
    }

    // "Progress Pemilihan": votes for the open position of this election over
    // the members who may vote.
    void turnout_data() {
        QTest::addColumn<int>("present");
        QTest::addColumn<int>("twoPeriods");
        QTest::addColumn<int>("absent");
        QTest::addColumn<int>("elected");
        QTest::addColumn<int>("votes");
        QTest::addColumn<QString>("progress");
        QTest::newRow("7 of 20") << 15 << 5 << 2 << 0 << 7 << "35 %";
        QTest::newRow("1 of 3") << 2 << 1 << 0 << 0 << 1 << "33.33 %";
        QTest::newRow("2 of 3") << 3 << 0 << 4 << 0 << 2 << "66.67 %";
        QTest::newRow("all") << 4 << 0 << 0 << 0 << 4 << "100 %";
        // Members elected to an earlier position still vote.
        QTest::newRow("all, one elected before") << 3 << 0 << 0 << 1 << 4 << "100 %";
        QTest::newRow("no voters") << 0 << 0 << 3 << 0 << 0 << "0 %";
    }
    void turnout() {
        QFETCH(int, present);
        QFETCH(int, twoPeriods);
        QFETCH(int, absent);
        QFETCH(int, elected);
        QFETCH(int, votes);
        QFETCH(QString, progress);
        // An earlier election and another position, which must not count.
        Fixture::exec("insert into vote_phmj_validasi(no_validasi,tgl_vote,status)values('100000','2025-01-01','Closed')");
        for (const char *st : {"Y", "U", "N"})
            Fixture::exec("insert into vote_phmj_validasi_detail(no_validasi,nimp,status)values('100000','MJ-1',:s)",
                          {{"s", st}});
        Fixture::exec("insert into vote_phmj_pemilihan(nimp,jabatan,no_validasi)values('MJ-1','KETUA I','100000')");
        Fixture::exec("insert into vote_phmj_validasi(no_validasi,tgl_vote)values('100001','2026-12-16')");
        int i = 0;
        auto members = [&](int n, const char *st) {
            for (int k = 0; k < n; ++k)
                Fixture::exec("insert into vote_phmj_validasi_detail(no_validasi,nimp,status)values('100001',:n,:s)",
                              {{"n", QString("MJ-%1-1").arg(20000 + i++)}, {"s", st}});
        };
        members(present, "Y");
        members(twoPeriods, "U");
        members(absent, "N");
        members(elected, "T");
        for (int k = 0; k < votes; ++k)
            Fixture::exec("insert into vote_phmj_pemilihan(nimp,jabatan,no_validasi)values('MJ-20000-1','KETUA I','100001')");
        Fixture::exec("insert into vote_phmj_pemilihan(nimp,jabatan,no_validasi)values('MJ-20000-1','KETUA II','100001')");
        Election::openForVoting(Fixture::dm(), "KETUA I");

        TFMonitoringPHMJ m(&Fixture::dm());
        m.activate();
        QCOMPARE(m.Label6->text(), QString("100001"));
        QVERIFY(m.Timer1->isActive());
        QCOMPARE(m.Timer1->interval(), 500);
        m.Timer1Timer();
        QCOMPARE(m.Label19->text(), QString("KETUA I"));
        QCOMPARE(m.Label17->text(), progress);
        QCOMPARE((QStringList{m.Label20->text(), m.Label21->text(), m.Label22->text(), m.Label23->text()}),
                 (QStringList{QString::number(present + twoPeriods + elected), QString::number(present),
                              QString::number(absent), QString::number(twoPeriods)}));
    }

    // "Hitung!" counts the open position, most votes first; "Submit" records
    // the chosen row, clears the position and closes the screen; the winner
    // stands no more.
    void tallyAndSubmit() {
        const QString nv = lockElection();
        Election::openForVoting(Fixture::dm(), "KETUA I");
        castVotes(nv, "KETUA I", kA, 3);
        castVotes(nv, "KETUA I", kB, 5);
        castVotes(nv, "KETUA I", kC, 3);
        TFPenghitunganPHMJ c(&Fixture::dm());
        c.activate();
        QCOMPARE(c.Label3->text(), QString("KETUA I"));
        QCOMPARE(c.Timer1->interval(), 1000);
        QVERIFY(c.SpeedButton1->isEnabled() && c.SpeedButton3->isEnabled());

        // Submit before this screen counted is refused.
        Fixture::msgs().answerConfirm(true);
        c.SpeedButton3->click();
        QCOMPARE(Fixture::msgs().last(),
                 QString("error: Maaf...Hitung suara KETUA I terlebih dahulu (\"Hitung!\"), lalu pilih pemenangnya."));
        c.SpeedButton1->click();
        QCOMPARE(tallyOf(c).first(), kB + "=5");
        const QStringList tied = tallyOf(c).mid(1);
        QCOMPARE(QSet<QString>(tied.begin(), tied.end()), (QSet<QString>{kA + "=3", kC + "=3"}));
        QCOMPARE(grid(c.DBGrid1, 0, "nama_gabung"), QString("CALON 2"));

        // The row the operator selects is the one recorded, wherever it stands
        // (this is how a tie is decided).
        const int row = tallyOf(c).indexOf(kC + "=3");
        c.DBGrid1->selectRow(row);
        Fixture::msgs().clear();
        Fixture::msgs().answerConfirm(true);
        c.SpeedButton3->click();
        QCOMPARE(messages(), (QStringList{"confirm: Apakah anda yakin mau SUBMIT hasil penghitungan suara KETUA I ?",
                                          "plain: Berhasil"}));
        QCOMPARE(c.result(), int(QDialog::Accepted));
        QCOMPARE(Fixture::rows("select nimp from vote_phmj_validasi_detail where status='T'"),
                 (QList<QVariantList>{{kC}}));
        QCOMPARE(Fixture::scalar("select count(*) from vote_phmj_urutan").toInt(), 0);

        TFPemilihanPHMJ v(&Fixture::dm());
        v.activate();
        QVERIFY(!candidates(v).contains(kC));
        QVERIFY(!v.SpeedButton1->isEnabled());
    }

    // The count the operator decided on must still be the count: a vote that
    // came in after "Hitung!" sends the operator back to the new count, and a
    // position changed meanwhile cannot be submitted at all.
    void submitOnlyWhatWasCounted() {
        const QString nv = lockElection();
        Election::openForVoting(Fixture::dm(), "KETUA I");
        castVotes(nv, "KETUA I", kA, 2);
        castVotes(nv, "KETUA I", kB, 1);
        TFPenghitunganPHMJ c(&Fixture::dm());
        c.activate();
        c.SpeedButton1->click();
        QCOMPARE(tallyOf(c), (QStringList{kA + "=2", kB + "=1"}));

        auto ws = Fixture::second();
        castVotes(nv, "KETUA I", kB, 2, *ws);
        Fixture::msgs().clear();
        Fixture::msgs().answerConfirm(true);
        c.SpeedButton3->click();
        QCOMPARE(Fixture::msgs().last(),
                 QString("error: Maaf...Ada suara baru sejak penghitungan. Silahkan periksa hasil penghitungan "
                         "suara KETUA I yang baru, lalu SUBMIT kembali."));
        QCOMPARE(Fixture::scalar("select count(*) from vote_phmj_validasi_detail where status='T'").toInt(), 0);
        QCOMPARE(tallyOf(c), (QStringList{kB + "=3", kA + "=2"}));

        // The operator opens another position before submitting.
        Election::openForVoting(*ws, "KETUA II");
        Fixture::msgs().answerConfirm(true);
        c.SpeedButton3->click();
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Pemilihan KETUA I sudah tidak dibuka lagi. Hasil "
                                                 "penghitungan suara tidak disimpan."));
        QCOMPARE(Fixture::scalar("select count(*) from vote_phmj_validasi_detail where status='T'").toInt(), 0);
        QCOMPARE(c.Label3->text(), QString("KETUA II"));
        QCOMPARE(c.DBGrid1->source()->recordCount(), 0);

        // The tally groups by number, office and name: a candidate stored
        // under two offices shows twice.
        castVotes(nv, "KETUA II", kA, 1);
        Fixture::exec("insert into vote_phmj_pemilihan(nimp,pnt_dkn,nama_gabung,jabatan,no_validasi)"
                      "values(:n,'Dkn','CALON 1','KETUA II',:v)",
                      {{"n", kA}, {"v", nv}});
        c.SpeedButton1->click();
        QCOMPARE(c.DBGrid1->source()->recordCount(), 2);
    }

    // "Tutup E-Voting" closes the election; every screen then shows none open.
    void closeTheElection() {
        const QString nv = lockElection();
        Election::openForVoting(Fixture::dm(), "BENDAHARA");
        TFPenghitunganPHMJ c(&Fixture::dm());
        c.activate();
        Fixture::msgs().answerConfirm(false);
        c.SpeedButton4->click();
        QCOMPARE(Fixture::scalar("select status from vote_phmj_validasi").toString(), QString("Open"));
        Fixture::msgs().clear();
        Fixture::msgs().answerConfirm(true);
        c.SpeedButton4->click();
        QCOMPARE(messages(), (QStringList{"confirm: Apakah anda yakin mau tutup e-voting ?",
                                          "info: E-Voting sudah DITUTUP"}));
        QCOMPARE(Fixture::rows("select no_validasi,status from vote_phmj_validasi"),
                 (QList<QVariantList>{{nv, "Closed"}}));
        QCOMPARE(Fixture::scalar("select count(*) from vote_phmj_urutan").toInt(), 0);
        QVERIFY(c.Label6->text().isEmpty());
        QVERIFY(!c.SpeedButton1->isEnabled() && !c.SpeedButton3->isEnabled() && !c.SpeedButton4->isEnabled());

        TFPemilihanPHMJ v(&Fixture::dm());
        v.activate();
        QVERIFY(v.Label6->text().isEmpty() && v.Edit1->isReadOnly() && !v.SpeedButton1->isEnabled());
        TFMonitoringPHMJ m(&Fixture::dm());
        m.activate();
        QVERIFY(m.Label6->text().isEmpty() && !m.Button1->isEnabled());
    }

    // After the first election is closed, the second lists, counts and
    // tallies only its own candidates and votes.
    void secondElectionSeesNothingOfTheFirst() {
        const QString first = lockElection({{kE, "N"}});
        Election::openForVoting(Fixture::dm(), "KETUA I");
        castVotes(first, "KETUA I", kA, 4);
        Election::close(Fixture::dm(), first);
        Fixture::exec("delete from majelis where nimp=:n", {{"n", kA}});
        const QString second = lockElection();
        QCOMPARE(second, QString::number(first.toInt() + 1));
        Election::openForVoting(Fixture::dm(), "KETUA I");
        castVotes(second, "KETUA I", kB, 1);

        TFPemilihanPHMJ v(&Fixture::dm());
        v.activate();
        QCOMPARE(candidates(v), (QStringList{kB, kC, kD, kE}));
        TFMonitoringPHMJ m(&Fixture::dm());
        m.activate();
        m.Timer1Timer();
        QCOMPARE(m.Label17->text(), QString("25 %"));
        QCOMPARE(m.Label20->text(), QString("4"));
        TFPenghitunganPHMJ c(&Fixture::dm());
        c.activate();
        c.SpeedButton1->click();
        QCOMPARE(tallyOf(c), (QStringList{kB + "=1"}));
        // A vote for the first election's number is refused.
        QCOMPARE(Election::vote(Fixture::dm(), first, "KETUA I", kB), Election::Cast::PositionClosed);
    }
};

QTEST_MAIN(Voting)
#include "voting.moc"
