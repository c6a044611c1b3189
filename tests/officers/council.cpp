// Council memberships without the screens: the generated council number
// (one sequence over both sexes, the highest stored one counts, safe for
// concurrent saves), the refusals, the PIN as a one-way hash and its check,
// leave and permit periods.
#include <QSet>
#include <QTest>

#include "core/credentials.h"
#include "core/lockout.h"
#include "core/clock.h"
#include "officers.h"
#include "officers/rules.h"

using CouncilStore::Outcome;

namespace {

CouncilStore::Record record(const QString &nij, const QString &sex) {
    CouncilStore::Record r;
    r.nimp = Officers::kAuto;
    r.nij = nij;
    r.sex = sex;
    r.status = "Aktif";
    r.start = QDate(2022, 3, 1);
    r.end = QDate(2027, 2, 28);
    r.foto = jpeg(Qt::red);
    return r;
}

}  // namespace

class Council : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        Fixture::fresh();
        addPerson("NJ-10000.10000", "YOSUA LUBIS", "Pria");
        addPerson("NJ-10000.10001", "MARTHA LUBIS", "Wanita");
    }

    void numbers_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first man") << QStringList() << "Pria" << "MJ-10000-1";
        QTest::newRow("first woman") << QStringList() << "Wanita" << "MJ-10000-2";
        QTest::newRow("woman after a man") << QStringList{"MJ-10000-1"} << "Wanita" << "MJ-10001-2";
        QTest::newRow("man after a woman") << QStringList{"MJ-10000-2"} << "Pria" << "MJ-10001-1";
        // Stored out of order: the highest sequence counts, not the last row.
        QTest::newRow("highest, not newest")
            << QStringList{"MJ-10007-2", "MJ-10012-1", "MJ-10003-1"} << "Pria" << "MJ-10013-1";
        // A row not in the number's form takes no part.
        QTest::newRow("foreign rows ignored") << QStringList{"[Auto]", "MJ-10004-2", "X"} << "Pria" << "MJ-10005-1";
    }
    void numbers() {
        QFETCH(QStringList, stored);
        QFETCH(QString, sex);
        QFETCH(QString, expected);
        for (const QString &n : stored) addCouncil(n, "NJ-OLD");
        auto r = record(sex == "Pria" ? "NJ-10000.10000" : "NJ-10000.10001", sex);
        QCOMPARE(CouncilStore::save(Fixture::dm(), r), Outcome::Inserted);
        QCOMPARE(r.nimp, expected);
        const auto row = Fixture::rows("select nij,pnt_dkn,periode,sts_aktif,alasan_selesai,username from majelis "
                                       "where nimp=:n",
                                       {{"n", expected}});
        QCOMPARE(row.size(), 1);
        QCOMPARE(row[0][0].toString(), r.nij);
        QCOMPARE(row[0][1].toString(), QString("Pnt"));
        QCOMPARE(row[0][2].toString(), QString("2022-2027"));
        QVERIFY(row[0][4].isNull());
        QCOMPARE(row[0][5].toString(), QString("tester"));
    }

    // Two sexes on several workstations at once: every five-digit sequence
    // once, whatever the suffix.
    void concurrentSavesShareOneSequence() {
        const int workers = 4, each = 6;
        const QStringList errors = Fixture::concurrently(workers, [&](TDM &dm, int w) {
            dm.userName = "ws";
            for (int i = 0; i < each; ++i) {
                const bool man = (w + i) % 2 == 0;
                auto r = record(man ? "NJ-10000.10000" : "NJ-10000.10001", man ? "Pria" : "Wanita");
                if (CouncilStore::save(dm, r) != Outcome::Inserted) throw DbError("not inserted");
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
        const auto rows = Fixture::rows("select nimp from majelis");
        QCOMPARE(rows.size(), workers * each);
        QSet<QString> seqs;
        for (const auto &r : rows) seqs.insert(r[0].toString().mid(3, 5));
        QCOMPARE(seqs.size(), workers * each);
        QVERIFY(seqs.contains("10000"));
        QVERIFY(seqs.contains(QString::number(10000 + workers * each - 1)));
    }

    void savesAndRefusals() {
        auto r = record("NJ-10000.10000", "Pria");
        QCOMPARE(CouncilStore::save(Fixture::dm(), r), Outcome::Inserted);
        // A change of an active row: the reason stays NULL while active.
        r.elder = false;
        r.reason = "hidden text";
        r.end = QDate(2031, 1, 1);
        QCOMPARE(CouncilStore::save(Fixture::dm(), r), Outcome::Updated);
        auto row = Fixture::rows("select pnt_dkn,periode,alasan_selesai from majelis")[0];
        QCOMPARE(row[0].toString(), QString("Dkn"));
        QCOMPARE(row[1].toString(), QString("2022-2031"));
        QVERIFY(row[2].isNull());
        // Ending it writes the reason; after that the row is final.
        r.status = "Selesai";
        r.reason = "PINDAH";
        QCOMPARE(CouncilStore::save(Fixture::dm(), r), Outcome::Updated);
        r.status = "Aktif";
        r.elder = true;
        QCOMPARE(CouncilStore::save(Fixture::dm(), r), Outcome::Ended);
        row = Fixture::rows("select pnt_dkn,sts_aktif,alasan_selesai from majelis")[0];
        QCOMPARE(row[0].toString(), QString("Dkn"));
        QCOMPARE(row[1].toString(), QString("Selesai"));
        QCOMPARE(row[2].toString(), QString("PINDAH"));
        // No member chosen, or a sex that forms no number: nothing written.
        auto none = record("", "");
        QCOMPARE(CouncilStore::save(Fixture::dm(), none), Outcome::NoMember);
        auto odd = record("NJ-10000.10000", "");
        QCOMPARE(CouncilStore::save(Fixture::dm(), odd), Outcome::NoMember);
        QCOMPARE(odd.nimp, Officers::kAuto);
        QCOMPARE(Fixture::scalar("select count(*) from majelis").toInt(), 1);
    }

    void pins_data() {
        QTest::addColumn<QVariant>("stored");  // as the row holds it before
        QTest::addColumn<QString>("setTo");    // a PIN set through the store, or null: none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right") << QVariant() << "12345" << "12345" << true;
        QTest::newRow("wrong") << QVariant() << "12345" << "12344" << false;
        QTest::newRow("set empty, typed empty") << QVariant() << "" << "" << true;
        QTest::newRow("set empty, typed text") << QVariant() << "" << "1" << false;
        QTest::newRow("NULL, typed empty") << QVariant() << QString() << "" << false;
        QTest::newRow("empty text, typed empty") << QVariant("") << QString() << "" << false;
        QTest::newRow("legacy plain") << QVariant("4321") << QString() << "4321" << true;
        QTest::newRow("legacy plain, wrong") << QVariant("4321") << QString() << "432" << false;
    }
    void pins() {
        QFETCH(QVariant, stored);
        QFETCH(QString, setTo);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        addCouncil("MJ-10000-1", "NJ-10000.10000", "Aktif", "Pnt", stored);
        if (!setTo.isNull()) {
            QVERIFY(CouncilStore::setPin(Fixture::dm(), "MJ-10000-1", setTo));
            const QString hash = Fixture::scalar("select pswd from majelis").toString();
            QVERIFY(Credentials::isHashed(hash));
        }
        QCOMPARE(CouncilStore::pinMatches(Fixture::dm(), "MJ-10000-1", typed), accepted);
        // A legacy PIN that matched is stored hashed from then on, and still admits.
        if (stored.toString() == "4321" && accepted) {
            QVERIFY(Credentials::isHashed(Fixture::scalar("select pswd from majelis").toString()));
            QVERIFY(CouncilStore::pinMatches(Fixture::dm(), "MJ-10000-1", typed));
        }
        QVERIFY(!CouncilStore::pinMatches(Fixture::dm(), "MJ-99999-1", typed));
        QVERIFY(!CouncilStore::setPin(Fixture::dm(), "MJ-99999-1", "1"));
    }

    // The PIN dialog: a wrong PIN is answered and the dialog waits for another
    // try; Enter acts as OK; Cancel answers no; at most five characters.
    void pinDialog() {
        OfficerPickers p;
        addCouncil("MJ-10000-1", "NJ-10000.10000");
        QVERIFY(CouncilStore::setPin(Fixture::dm(), "MJ-10000-1", "24680"));
        TFValidasiIbadah &d = p.FValidasiIbadah;
        QCOMPARE(d.Edit1->maxLength(), 5);
        QCOMPARE(d.Edit1->echoMode(), QLineEdit::Password);
        onModal("FValidasiIbadah", [&](TScreen *) {
            QCOMPARE(d.Label5->text(), QString("Pnt. YOSUA LUBIS"));
            QVERIFY(d.Edit1->text().isEmpty());
            QTest::keyClicks(d.Edit1, "11111");
            d.Button1->click();
            QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...PIN anda salah!"));
            QVERIFY(d.Edit1->text().isEmpty());
            QCOMPARE(d.result(), 0);
            QTest::keyClicks(d.Edit1, "246801");  // the sixth character is not taken
            QCOMPARE(d.Edit1->text(), QString("24680"));
            QTest::keyClick(d.Edit1, Qt::Key_Return);
        });
        QVERIFY(d.check("MJ-10000-1", "Pnt. YOSUA LUBIS"));
        QVERIFY(d.Edit1->text().isEmpty());  // the PIN is not kept

        onModal("FValidasiIbadah", [&](TScreen *) { d.Button2->click(); });
        QVERIFY(!d.check("MJ-10000-1", "Pnt. YOSUA LUBIS"));
    }

    // Guessing a PIN: five wrong tries lock the council number's check for
    // some minutes, the right PIN included, with one message for a council
    // number that exists and one that does not; the count lives in the
    // database, so another workstation's dialog is locked too.
    void pinGuessingIsLocked() {
        OfficerPickers p;
        addCouncil("MJ-10000-1", "NJ-10000.10000");
        QVERIFY(CouncilStore::setPin(Fixture::dm(), "MJ-10000-1", "24680"));
        TFValidasiIbadah &d = p.FValidasiIbadah;
        const QString wrong = "error: Maaf...PIN anda salah!";
        const QString lockedOut = "error: " + Lockout::message();
        // Types each PIN in turn into the open dialog; the messages it showed.
        auto tries = [&](TFValidasiIbadah &dialog, const QString &nimp, const QStringList &pins) {
            Fixture::msgs().clear();
            onModal("FValidasiIbadah", [&](TScreen *) {
                for (const QString &pin : pins) {
                    QTest::keyClicks(dialog.Edit1, pin);
                    dialog.Button1->click();
                    if (dialog.result() == QDialog::Accepted) return;
                }
                dialog.Button2->click();
            });
            const bool accepted = dialog.check(nimp, "Pnt. YOSUA LUBIS");
            return std::make_pair(accepted, Fixture::msgs().all());
        };
        for (const QString nimp : {"MJ-10000-1", "MJ-55555-1"}) {
            const auto [accepted, shown] = tries(d, nimp, {"11111", "22222", "33333", "44444", "55555", "24680"});
            QVERIFY(!accepted);
            QCOMPARE(shown, (QStringList{wrong, wrong, wrong, wrong, wrong, lockedOut}));
        }
        {
            const std::unique_ptr<TDM> office = Fixture::second();  // another workstation's dialog
            TFValidasiIbadah other(office.get());
            const auto [accepted, shown] = tries(other, "MJ-10000-1", {"24680"});
            QVERIFY(!accepted);
            QCOMPARE(shown, QStringList{lockedOut});
        }
        Clock::fix(Clock::now().addSecs((Lockout::kMinutes + 1) * 60));
        QVERIFY(tries(d, "MJ-10000-1", {"24680"}).first);
        // A right PIN ends the count: four wrong ones do not lock again.
        const auto [accepted, shown] = tries(d, "MJ-10000-1", {"1", "2", "3", "4", "24680"});
        QVERIFY(accepted);
        QCOMPARE(shown, QStringList(4, wrong));
    }

    void absences() {
        addCouncil("MJ-10000-1", "NJ-10000.10000");
        addCouncil("MJ-10001-2", "NJ-10000.10001");
        Fixture::exec("update majelis set ijin=''");
        TDM &dm = Fixture::dm();
        using CouncilStore::Absence;
        // Today is 2026-12-16: a running permit sets "Y", a later one "P", an ended one nothing.
        CouncilStore::addAbsence(dm, Absence::Permit, "MJ-10000-1", QDate(2026, 12, 1), QDate(2026, 12, 31));
        CouncilStore::addAbsence(dm, Absence::Permit, "MJ-10001-2", QDate(2026, 1, 1), QDate(2026, 2, 1));
        QCOMPARE(Fixture::scalar("select ijin from majelis where nimp='MJ-10001-2'").toString(), QString(""));
        CouncilStore::addAbsence(dm, Absence::Permit, "MJ-10001-2", QDate(2027, 1, 5), QDate(2027, 1, 9));
        QCOMPARE(Fixture::scalar("select ijin from majelis where nimp='MJ-10000-1'").toString(), QString("Y"));
        QCOMPARE(Fixture::scalar("select ijin from majelis where nimp='MJ-10001-2'").toString(), QString("P"));
        CouncilStore::addAbsence(dm, Absence::Leave, "MJ-10000-1", QDate(2026, 6, 1), QDate(2026, 6, 30),
                                 "STUDI", "SEKOLAH");
        CouncilStore::listAbsences(dm, "MJ-10000-1");
        QCOMPARE(dm.Q11.recordCount(), 2);
        QCOMPARE(dm.Q11.field("jenis").asString(), QString("Cuti"));
        QCOMPARE(dm.Q11.field("tujuan_kegiatan").asString(), QString("STUDI"));
        CouncilStore::removeAbsence(dm, Absence::Leave, "MJ-10000-1", QDate(2026, 6, 1), QDate(2026, 6, 30));
        CouncilStore::listAbsences(dm, "MJ-10000-1");
        QCOMPARE(dm.Q11.recordCount(), 1);
        QCOMPARE(dm.Q11.field("jenis").asString(), QString("Ijin"));
    }
};

QTEST_MAIN(Council)
#include "council.moc"
