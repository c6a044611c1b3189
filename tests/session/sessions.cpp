// The login against the ways a session can go wrong: a program that ended
// without its logout, a second workstation asking for the same user, the time
// a refusal takes, passwords kept from before hashing, two workstations
// starting the day at once, and stored texts that look like markup.
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <future>
#include <thread>

#include "core/clock.h"
#include "core/credentials.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/lockout.h"
#include "core/transaction.h"
#include "session/kavero.h"
#include "session/login.h"
#include "session/usersession.h"
#include "support/fixture.h"

namespace {

const QString kActive = QStringLiteral("error: User ini sedang aktif!");
const QString kWrong = QStringLiteral("error: Maaf...Username atau Password anda salah!");

// One running program: a data module of its own (its workstation key), the
// login screen and the main window. Destroying it without a logout is what a
// crash or a power cut leaves behind.
struct Program {
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFLogin> login;
    TFkavero *main = nullptr;

    explicit Program(const QString &workstationKey) {
        dm = Fixture::second(workstationKey);
        login = std::make_unique<TFLogin>(dm.get());
        main = new TFkavero(dm.get(), login.get(), login.get());
        login->setMainWindow(main);
    }
    // Logs in as a person would; the main window, shown modally, is left
    // open (the session goes on). Returns the messages the attempt showed.
    QStringList logIn(const QString &user, const QString &password) {
        Fixture::msgs().clear();
        login->Edit1->setText(user);
        login->Edit2->setText(password);
        login->Panel5Click();
        return Fixture::msgs().all();
    }
};

QString activeOf(const QString &user) {
    return Fixture::scalar(QStringLiteral("select active from user where username=:u"), {{"u", user}})
        .toString();
}

void advanceClock(int minutes) {
    Clock::fix(Clock::now().addSecs(minutes * 60));
}

}  // namespace

class Sessions : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        Fixture::fresh();
        // The day's maintenance has run. A main window shown modally counts as
        // shown; its session lasts until its logout.
        Fixture::exec(QStringLiteral("insert into check_update_pelkat(tgl)values(:t)"), {{"t", Clock::today()}});
        Fixture::addUser(QStringLiteral("budi"), QStringLiteral("rahasia1"), QStringLiteral("10"));
    }

    // The program of "budi" ends without a logout. Started again on the same
    // workstation, it admits him at once; another workstation is refused
    // while the session sends its keep-alive, and admitted once it has been
    // silent for minutes.
    void aSessionEndedWithoutLogoutDoesNotLockTheUserOut() {
        {
            Program office(QStringLiteral("office-1"));
            QCOMPARE(office.logIn(QStringLiteral("budi"), QStringLiteral("rahasia1")), QStringList());
            QCOMPARE(activeOf(QStringLiteral("budi")), QStringLiteral("Y"));
        }  // killed

        Program office(QStringLiteral("office-1"));
        QCOMPARE(office.logIn(QStringLiteral("budi"), QStringLiteral("rahasia1")), QStringList());
        QCOMPARE(office.dm->userName, QStringLiteral("budi"));

        Program hall(QStringLiteral("hall-2"));
        QVERIFY(hall.dm->workstation != office.dm->workstation);
        QCOMPARE(hall.logIn(QStringLiteral("budi"), QStringLiteral("rahasia1")), QStringList{kActive});

        // The main window's keep-alive shows the session lives on.
        office.main->TimerTimeOut->setInterval(1);
        for (int i = 0; i < 3; ++i) {
            advanceClock(UserSession::kSilentMinutes - 1);
            office.main->TimerTimeOut->start();
            QTRY_COMPARE(Fixture::scalar(QStringLiteral("select terakhir from sesi_user where username='budi'"))
                             .toDateTime(),
                         Clock::now());
            office.main->TimerTimeOut->stop();
            QCOMPARE(hall.logIn(QStringLiteral("budi"), QStringLiteral("rahasia1")), QStringList{kActive});
        }

        // Silent for longer than that: the session has ended unseen.
        advanceClock(UserSession::kSilentMinutes + 1);
        QCOMPARE(hall.logIn(QStringLiteral("budi"), QStringLiteral("rahasia1")), QStringList());
        QCOMPARE(hall.dm->userName, QStringLiteral("budi"));
        // Now the office is the other workstation.
        QCOMPARE(office.logIn(QStringLiteral("budi"), QStringLiteral("rahasia1")), QStringList{kActive});

        // The logout ends the record with the flag.
        hall.main->FormClose();
        QCOMPARE(activeOf(QStringLiteral("budi")), QStringLiteral("T"));
        QCOMPARE(Fixture::scalar(QStringLiteral("select count(*) from sesi_user")).toInt(), 0);
        QCOMPARE(office.logIn(QStringLiteral("budi"), QStringLiteral("rahasia1")), QStringList());
    }

    // A keep-alive tick that fails (the server out of reach for a moment)
    // shows one line, no box, and the keep-alive goes on: the session lives
    // and another workstation stays refused. A logout then clears only its
    // own session's flag.
    void aKeepAliveOutageKeepsTheSessionAndALogoutItsOwnFlag() {
        Program office(QStringLiteral("office-1"));
        office.login->TimerReconnect->start();  // as the branch choice starts it
        QCOMPARE(office.logIn(QStringLiteral("budi"), QStringLiteral("rahasia1")), QStringList());
        QTimer *keepAlive = office.main->TimerTimeOut;
        QVERIFY(!office.login->TimerReconnect->isActive());  // no reconnect under an open session

        Fixture::exec(QStringLiteral("rename table timeout_ to timeout_lepas"));  // the outage
        Fixture::msgs().clear();
        keepAlive->setInterval(1);
        keepAlive->start();
        QTRY_VERIFY(!office.main->LabelKoneksi->isHidden());
        QCOMPARE(office.main->LabelKoneksi->text(), TFkavero::kConnectionLost);
        QVERIFY(keepAlive->isActive());
        Fixture::exec(QStringLiteral("rename table timeout_lepas to timeout_"));  // back
        QTRY_VERIFY(office.main->LabelKoneksi->isHidden());
        QCOMPARE(Fixture::msgs().all(), QStringList());
        for (int i = 0; i < 3; ++i) {
            advanceClock(UserSession::kSilentMinutes - 1);
            QTRY_COMPARE(Fixture::scalar(QStringLiteral("select terakhir from sesi_user where username='budi'"))
                             .toDateTime(),
                         Clock::now());
        }
        keepAlive->stop();
        Program hall(QStringLiteral("hall-2"));
        QCOMPARE(hall.logIn(QStringLiteral("budi"), QStringLiteral("rahasia1")), QStringList{kActive});

        // The office falls silent for good; the hall takes the user over. The
        // office's late logout leaves the hall's flag: a third one is refused.
        advanceClock(UserSession::kSilentMinutes + 1);
        QCOMPARE(hall.logIn(QStringLiteral("budi"), QStringLiteral("rahasia1")), QStringList());
        office.main->FormClose();
        QVERIFY(office.login->TimerReconnect->isActive());
        QCOMPARE(activeOf(QStringLiteral("budi")), QStringLiteral("Y"));
        Program vestry(QStringLiteral("vestry-3"));
        QCOMPARE(vestry.logIn(QStringLiteral("budi"), QStringLiteral("rahasia1")), QStringList{kActive});
        hall.main->FormClose();
        QCOMPARE(activeOf(QStringLiteral("budi")), QStringLiteral("T"));
        QCOMPARE(vestry.logIn(QStringLiteral("budi"), QStringLiteral("rahasia1")), QStringList());
    }

    // A wrong password for a known user, an unknown user and a wrong password
    // against a plain stored one take the same time: every refusal checks a
    // hash. (Without the stand-in check an unknown user is answered a hundred
    // times faster.)
    void refusalsTakeTheSameTime() {
        Fixture::exec(QStringLiteral("insert into user(nama,username,pswd,id_kategori,active)"
                                     "values('LAMA','lama','geheim','10','T')"));
        Program office(QStringLiteral("office-1"));
        office.logIn(QStringLiteral("budi"), QStringLiteral("salah"));  // first use of the hashing library
        auto median = [&](const QString &user) {
            QList<qint64> ns;
            for (int i = 0; i < 5; ++i) {
                Fixture::exec(QStringLiteral("delete from percobaan_gagal"));  // no lock-out here
                QElapsedTimer t;
                t.start();
                const QStringList m = office.logIn(user, QStringLiteral("salah"));
                ns << t.nsecsElapsed();
                if (m != QStringList{kWrong}) qFatal("not refused: %s", qPrintable(m.join('|')));
            }
            std::sort(ns.begin(), ns.end());
            return double(ns[2]);
        };
        const double known = median(QStringLiteral("budi"));
        const double unknown = median(QStringLiteral("tidakada"));
        const double plain = median(QStringLiteral("lama"));
        QVERIFY2(unknown > known * 0.5 && unknown < known * 2,
                 qPrintable(QStringLiteral("known %1 ms, unknown %2 ms").arg(known / 1e6).arg(unknown / 1e6)));
        QVERIFY2(plain > known * 0.5 && plain < known * 2,
                 qPrintable(QStringLiteral("known %1 ms, plain %2 ms").arg(known / 1e6).arg(plain / 1e6)));
    }

    // Guessing: five wrong passwords for a name lock it for some minutes, the
    // right password included, alike for a known and an unknown name and on
    // every workstation; a right password ends the count.
    void passwordGuessingIsLocked() {
        const QString locked = QStringLiteral("error: ") + Lockout::message();
        Program office(QStringLiteral("office-1"));
        Program hall(QStringLiteral("hall-2"));
        for (const QString user : {"budi", "tidakada"}) {
            for (int i = 0; i < Lockout::kTries; ++i)
                QCOMPARE(office.logIn(user, QStringLiteral("salah%1").arg(i)), QStringList{kWrong});
            QCOMPARE(office.logIn(user, QStringLiteral("rahasia1")), QStringList{locked});
            QCOMPARE(hall.logIn(user, QStringLiteral("rahasia1")), QStringList{locked});
        }
        QCOMPARE(activeOf(QStringLiteral("budi")), QStringLiteral("T"));
        advanceClock(Lockout::kMinutes + 1);
        QCOMPARE(office.logIn(QStringLiteral("budi"), QStringLiteral("rahasia1")), QStringList());
        office.main->FormClose();
        for (int i = 0; i < Lockout::kTries - 1; ++i)
            QCOMPARE(office.logIn(QStringLiteral("budi"), QStringLiteral("salah")), QStringList{kWrong});
        QCOMPARE(office.logIn(QStringLiteral("budi"), QStringLiteral("rahasia1")), QStringList());
        office.main->FormClose();
        QCOMPARE(office.logIn(QStringLiteral("budi"), QStringLiteral("salah")), QStringList{kWrong});
        QCOMPARE(office.logIn(QStringLiteral("budi"), QStringLiteral("rahasia1")), QStringList());
    }

    // A password kept as typed from before hashing admits its owner once more
    // and is stored as an Argon2id hash from then on; a wrong one changes
    // nothing.
    void aPlainStoredPasswordIsHashedAtTheFirstLogin() {
        Fixture::exec(QStringLiteral("insert into user(nama,username,pswd,id_kategori,active)"
                                     "values('LAMA','lama','geheim','10','T')"));
        Program office(QStringLiteral("office-1"));
        QCOMPARE(office.logIn(QStringLiteral("lama"), QStringLiteral("Geheim")), QStringList{kWrong});
        QCOMPARE(Fixture::scalar(QStringLiteral("select pswd from user where username='lama'")).toString(),
                 QStringLiteral("geheim"));
        QCOMPARE(office.logIn(QStringLiteral("lama"), QStringLiteral("geheim")), QStringList());
        const QString stored =
            Fixture::scalar(QStringLiteral("select pswd from user where username='lama'")).toString();
        QVERIFY2(Credentials::isHashed(stored), qPrintable(stored));
        QVERIFY(Credentials::matches(stored, QStringLiteral("geheim")));
        QVERIFY(!Credentials::needsRehash(stored));
        office.main->FormClose();
        QCOMPARE(office.logIn(QStringLiteral("lama"), QStringLiteral("geheim")), QStringList());
    }

    // Two workstations log in as the day's first at the same moment: the
    // other one has recorded the day, uncommitted, when this one looks. This
    // one waits for it and leaves the day's maintenance to it.
    void onlyOneWorkstationStartsTheDay() {
        Fixture::exec(QStringLiteral("delete from check_update_pelkat"));
        Program office(QStringLiteral("office-1"));
        std::promise<void> recorded;
        std::thread other([&] {
            std::unique_ptr<TDM> dm = Fixture::second(QStringLiteral("hall-2"));
            {
                Transaction t(dm->ZConnection1);
                dm->Q7.clear();
                dm->Q7.add(QStringLiteral("insert into check_update_pelkat(tgl)values(:tg)"));
                dm->Q7.param(QStringLiteral("tg")).setDate(Clock::today());
                dm->Q7.execute();
                recorded.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(800));
                t.commit();
            }
        });
        recorded.get_future().wait();
        const QStringList seen = office.logIn(QStringLiteral("budi"), QStringLiteral("rahasia1"));
        other.join();
        QCOMPARE(seen, QStringList());  // no "Klik OK untuk proses Update PELKAT"
        QCOMPARE(Fixture::opened(), QStringList{QStringLiteral("Fkavero")});
        QCOMPARE(Fixture::scalar(QStringLiteral("select count(*) from check_update_pelkat")).toInt(), 1);
    }

    // Names and themes that look like markup are shown as the text they are.
    void storedTextsAreNeverMarkup() {
        const QString bold = QStringLiteral("<b>JEMAAT</b> <img src=\"x\">");
        Fixture::exec(QStringLiteral("insert into gereja(nama_gereja,alamat)values(:n,'x')"), {{"n", bold}});
        Fixture::exec(QStringLiteral("insert into tema_tahunan(periode,tema,aktif)values('<i>2026</i>',:t,'Ya')"),
                      {{"t", bold}});
        Fixture::addUser(QStringLiteral("<u>ani</u>"), QStringLiteral("pw"), QStringLiteral("10"));
        Program office(QStringLiteral("office-1"));
        // A refusal shows the church's name on the login screen; the login
        // shows the rest on the main window.
        QCOMPARE(office.logIn(QStringLiteral("<u>ani</u>"), QStringLiteral("salah")), QStringList{kWrong});
        QCOMPARE(office.logIn(QStringLiteral("<u>ani</u>"), QStringLiteral("pw")), QStringList());
        int shown = 0;
        for (QLabel *l : office.login->findChildren<QLabel *>())  // the main window is among them
            if (l->text().contains(QLatin1Char('<'))) {
                ++shown;
                QVERIFY2(l->textFormat() == Qt::PlainText, qPrintable(l->objectName()));
            }
        QCOMPARE(shown, 6);  // church on both screens, the status bar, the theme, its period, the user
    }
};

QTEST_MAIN(Sessions)
#include "sessions.moc"
