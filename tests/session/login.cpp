// The login screen: branch choice (settings file, version check), refusals,
// the first login of a day, the session's scratch tables and the logout back
// to a ready login screen.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/clock.h"
#include "core/dm.h"
#include "core/scratch.h"
#include "core/settings.h"
#include "session/clicklabel.h"
#include "session/kavero.h"
#include "session/login.h"
#include "support/fixture.h"

namespace {

const QString kWrong = QStringLiteral("Maaf...Username atau Password anda salah!");

// A settings file pointing at the test database, with extra lines appended.
QString writeSettings(const QString &dir, const QString &extra = QString(), bool withName = true) {
    // Builds the settings file from the fixture's own connection profile, so the screen connects
    // to the database the test reads. With withName false the name= line is left out, which
    // settingsProblem uses to check that the error names the key and its section. The text in
    // extra comes after the [workstation] section, so it can open further sections such as
    // [links].
    const ConnectionProfile p = Fixture::profile();
    QString text = QStringLiteral("[database]\n");
    // The two-argument arg fills %3 and %4 in one pass, so a "%1" or "%4" inside the user name is
    // not taken as a placeholder.
    text += QStringLiteral("host=%1\nport=%2\nuser=%3\npassword=%4\n")
                .arg(p.host)
                .arg(p.port)
                .arg(p.user, p.password);
    if (withName) text += QStringLiteral("name=%1\n").arg(p.database);
    // A socket line is written only when the profile has one, so the file then names a socket as
    // well as host and port.
    if (!p.socket.isEmpty()) text += QStringLiteral("socket=%1\n").arg(p.socket);
    text += QStringLiteral("[workstation]\nkey=test-ws-1\n");
    text += extra;
    // The file name is fixed, and settingsProblem expects the error text to contain it.
    const QString path = dir + QStringLiteral("/koneksi_online.ini");
    QFile f(path);
    // qFatal ends the whole run, because no later test could connect without this file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    // The file is opened with Truncate, so writing again into the same directory replaces the
    // earlier settings instead of adding to them.
    f.write(text.toUtf8());
    return path;
}

// Lists the per-session copies in the scratch schema: names that start with one of
// Scratch::bases() but are not the base itself. A table named exactly as a base is left out.
// removeDuplicates covers a name that matches two bases when one base starts with the other.
// accepted expects 10 during a session and none after the logout.
QStringList scratchTables() {
    QStringList out;
    // The schema name is quoted into the SQL text because SHOW TABLES FROM takes an identifier,
    // and an identifier cannot be a bound parameter.
    for (const QVariantList &r : Fixture::rows(QStringLiteral("show tables from ") + Scratch::quoted(Fixture::dm().scratchSchema())))
        for (const QString &base : Scratch::bases())
            if (r.value(0).toString().startsWith(base) && r.value(0).toString() != base)
                out << r.value(0).toString();
    out.removeDuplicates();
    return out;
}

// Reads the user's active flag as text: "Y" while a session holds the user and "T" once it has
// been logged out.
QString activeOf(const QString &user) {
    return Fixture::scalar(QStringLiteral("select active from user where username=:u"), {{"u", user}})
        .toString();
}

}  // namespace

// One login screen and one main window serve every test; initTestCase creates them. Before each
// test, init empties the database, restores the settings path and puts the screen back in its
// initial state.
class TestLogin : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Kept so that init can point Settings back at it after tests that switch files, and so that
    // links can check that a refusal names this path.
    QString ini;
    std::unique_ptr<TFLogin> login;
    TFkavero *main = nullptr;
    // Collects what TFLogin::urlOpener was asked to open, so no browser starts and links can
    // compare the exact URLs.
    QList<QUrl> openedUrls;

    // setCurrentIndex alone does not emit activated, which Qt sends only on a user's choice, so
    // each combo gets both. ComboBox1 comes first because ComboBox2 stays hidden until a choice is
    // made there.
    void chooseBranch() {
        login->ComboBox1->setCurrentIndex(0);
        emit login->ComboBox1->activated(0);
        login->ComboBox2->setCurrentIndex(0);
        emit login->ComboBox2->activated(0);
    }
    // The fields are filled directly; only the Enter key goes through a real key event.
    void typeAndLogin(const QString &user, const QString &password) {
        login->Edit1->setText(user);
        login->Edit2->setText(password);
        QTest::keyClick(login->Edit2, Qt::Key_Return);  // Enter in the password acts as LOGIN
    }
    // The main window logs out at once after recording what the session looked like.
    QStringList sessionSeen;
    // Registers a handler for the modal "Fkavero" window. When a login succeeds, the handler notes
    // the user, the active flag and the scratch-table count, for example "admin1 active=Y
    // scratch=10", then logs out and returns Rejected so that control goes back to the login
    // screen.
    void scriptSession() {
        Fixture::onModal(QStringLiteral("Fkavero"), [this](TScreen *s) {
            TDM &dm = Fixture::dm();
            sessionSeen << QStringLiteral("%1 active=%2 scratch=%3")
                               .arg(dm.userName, activeOf(dm.userName))
                               .arg(scratchTables().size());
            // The logout runs inside the handler, so the flag is already back at "T" and the
            // scratch tables are gone when the login code resumes.
            static_cast<TFkavero *>(s)->perform(Cmd::Logout);
            return int(QDialog::Rejected);
        });
    }

  private slots:
    // Fixture::dm() is called first so the shared data module is connected before the screens use
    // it. The opener is a static hook set before the screen is built, and the screen is shown and
    // exposed so that focus and visibility checks see a real window.
    void initTestCase() {
        Fixture::dm();
        QVERIFY(dir.isValid());
        // The mpuk entry is deliberately not a web address; links expects it to be refused.
        ini = writeSettings(dir.path(), QStringLiteral("[links]\nwebsite=https://www.example.org/\n"
                                                       "warga_jemaat=https://www.example.org/warga\n"
                                                       "mpuk=file:///etc/passwd\n"));
        TFLogin::urlOpener = [this](const QUrl &u) { openedUrls << u; };
        login = std::make_unique<TFLogin>(&Fixture::dm());
        main = new TFkavero(&Fixture::dm(), login.get(), login.get());
        login->setMainWindow(main);
        login->show();
        QVERIFY(QTest::qWaitForWindowExposed(login.get()));
    }

    // The church row is inserted after activate(), so only the next branch choice shows "TORV
    // JEMAAT LUMENARA" in Label6.
    void init() {
        Fixture::fresh();
        Settings::setPath(ini);
        sessionSeen.clear();
        openedUrls.clear();
        login->activate();
        Fixture::exec(
            QStringLiteral("insert into gereja(nama_gereja,alamat)values('JEMAAT LUMENARA','Jl. Mawar 1')"));
    }

    // Several tests cut the connection; this reconnects so the next test, and refusal's own
    // database checks, find it open.
    void cleanup() {
        if (!Fixture::dm().ZConnection1.connected()) Fixture::dm().ZConnection1.connect();
    }

    // The branch choice connects from the settings file, checks the version
    // and makes the user fields usable; timers as the screen runs them.
    void branchChoice() {
        QVERIFY(!login->Edit1->isEnabled());
        QVERIFY(login->ComboBox2->isHidden());
        emit login->ComboBox1->activated(0);  // nothing chosen yet: no branch list
        login->ComboBox1->setCurrentIndex(0);
        emit login->ComboBox1->activated(0);
        QVERIFY(login->ComboBox2->isVisible());
        // The settings here yield exactly one branch entry, "Gereja Induk".
        QCOMPARE(login->ComboBox2->count(), 1);
        QCOMPARE(login->ComboBox2->itemText(0), QStringLiteral("Gereja Induk"));
        login->ComboBox2->setCurrentIndex(0);
        emit login->ComboBox2->activated(0);

        QCOMPARE(Fixture::msgs().all(), QStringList());
        QVERIFY(Fixture::dm().ZConnection1.connected());
        QCOMPARE(login->Label6->text(), QStringLiteral("GEREJA : TORV JEMAAT LUMENARA"));
        QCOMPARE(login->Label9->text(), QStringLiteral("Location : Cloud DB"));
        // The workstation number is assigned by the branch choice and must be positive.
        QVERIFY(Fixture::dm().workstation > 0);
        QCOMPARE(login->Label10->text(), QString::number(Fixture::dm().workstation));
        QVERIFY(login->Edit1->isEnabled());
        QVERIFY(login->Edit2->isEnabled());
        QCOMPARE(login->focusWidget(), login->Edit1);
        // The keep-alive uses 55000 ms, the same interval the main window's keep-alive uses.
        QCOMPARE(login->TimerIndikator->interval(), 10);
        QCOMPARE(login->TimerReconnect->interval(), 10000);
        QCOMPARE(login->TimerTimeOut->interval(), 55000);
        QVERIFY(login->TimerIndikator->isActive());
        QVERIFY(login->TimerReconnect->isActive());
        QVERIFY(login->TimerTimeOut->isActive());

        // The indicators follow the connection.
        login->TimerIndikatorTimer();
        QCOMPARE(login->Label8->property("indicator").toString(), QStringLiteral("on"));
        Fixture::dm().ZConnection1.disconnect();
        login->TimerIndikatorTimer();
        QCOMPARE(login->Label8->property("indicator").toString(), QStringLiteral("off"));
        // Reconnected so that the activate() step below starts from a live connection.
        Fixture::dm().ZConnection1.connect();

        // The initial state stops the indicators and the keep-alive; the
        // periodic reconnect goes on.
        login->activate();
        QVERIFY(!login->Edit1->isEnabled());
        QVERIFY(login->ComboBox2->isHidden());
        QCOMPARE(login->Label6->text(), QStringLiteral("GEREJA : "));
        QCOMPARE(login->Label9->text(), QStringLiteral("Location :"));
        QCOMPARE(login->Label10->text(), QString());
        QCOMPARE(login->Label8->property("indicator").toString(), QStringLiteral("off"));
        QVERIFY(!login->TimerIndikator->isActive());
        QVERIFY(!login->TimerTimeOut->isActive());
        QVERIFY(login->TimerReconnect->isActive());
    }

    // The reconnect and the keep-alive leave rows that a screen holds alone.
    void reconnectKeepsHeldRows() {
        chooseBranch();
        TDM &dm = Fixture::dm();
        dm.Q3.clear();
        // Q3 is opened and moved on one row. After the reconnect and keep-alive slots run, it must
        // still hold all 6 rows with the cursor on the same record ("PT").
        dm.Q3.add(QStringLiteral("select * from urutan_pelkat order by id"));
        dm.Q3.open();
        dm.Q3.next();
        login->TimerReconnectTimer();
        login->TimerTimeOutTimer();
        QVERIFY(dm.ZConnection1.connected());
        QCOMPARE(dm.Q3.recordCount(), 6);
        QCOMPARE(dm.Q3.field(QStringLiteral("pelkat")).asString(), QStringLiteral("PT"));
        // The keep-alive query leaves exactly one row in QTimeOut.
        QCOMPARE(dm.QTimeOut.recordCount(), 1);
        QCOMPARE(Fixture::msgs().all(), QStringList());
    }

    void versionNotAdmitted() {
        // The versi table is left holding only '1.5.21', which the branch choice must refuse as
        // out of date.
        Fixture::exec(QStringLiteral("delete from versi"));
        Fixture::exec(QStringLiteral("insert into versi(versi)values('1.5.21')"));
        Fixture::addUser(QStringLiteral("admin1"), QStringLiteral("geheim"), QStringLiteral("10"));
        chooseBranch();
        QCOMPARE(Fixture::msgs().all(),
                 QStringList{QStringLiteral("error: Maaf...Versi TIRONA masih belum yang ter-update")});
        QVERIFY(!login->Edit1->isEnabled());
        QVERIFY(!login->Edit2->isEnabled());
        QVERIFY(login->ComboBox2->isHidden());
        QVERIFY(!login->TimerIndikator->isActive());
        // LOGIN with the fields shut admits nobody.
        Fixture::msgs().clear();
        // Panel5 is the LOGIN button. Pressed while the fields are shut, it gives the
        // wrong-credentials message and opens no screen.
        login->Panel5->click();
        QCOMPARE(Fixture::msgs().texts(), QStringList{kWrong});
        QCOMPARE(Fixture::opened(), QStringList());
    }

    void settingsProblem_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("mentioned");
        QTest::newRow("no file") << "missing" << QStringList{QStringLiteral("nowhere.ini")};
        QTest::newRow("no database name")
            << "noname" << QStringList{QStringLiteral("name"), QStringLiteral("[database]")};
    }
    void settingsProblem() {
        QFETCH(QString, kind);
        QFETCH(QStringList, mentioned);
        QTemporaryDir other;
        // The missing case names a file in a fresh temporary directory that is never written.
        const QString file = kind == QLatin1String("missing") ? other.path() + QStringLiteral("/nowhere.ini")
                                                              : writeSettings(other.path(), QString(), false);
        Settings::setPath(file);
        chooseBranch();
        QCOMPARE(Fixture::msgs().count(), 1);
        const QString text = Fixture::msgs().entries().first().text;
        QCOMPARE(Fixture::msgs().entries().first().kind, Msg::Kind::Error);
        QVERIFY2(text.contains(QFileInfo(file).fileName()), qPrintable(text));
        for (const QString &m : mentioned) QVERIFY2(text.contains(m), qPrintable(text));
        QVERIFY(!login->Edit1->isEnabled());
        QVERIFY(!Fixture::dm().ZConnection1.connected());
        Fixture::msgs().clear();
        // With no connection, LOGIN reports that no branch was chosen, not wrong credentials;
        // versionNotAdmitted shows the other answer when the connection was made.
        login->Panel5->click();
        QCOMPARE(Fixture::msgs().texts(),
                 QStringList{QStringLiteral("Maaf...Anda belum memilih Nama atau Tipe Gereja")});
    }

    void refusal_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        const QString notChosen = QStringLiteral("Maaf...Anda belum memilih Nama atau Tipe Gereja");
        QTest::newRow("not connected") << "disconnect"
                                       << "admin1"
                                       << "geheim" << notChosen;
        QTest::newRow("wrong password") << ""
                                        << "admin1"
                                        << "salah" << kWrong;
        QTest::newRow("unknown user") << ""
                                      << "nobody"
                                      << "geheim" << kWrong;
        // Typing "ADMIN1" for admin1 is refused, so the name comparison keeps case.
        QTest::newRow("name in other case") << ""
                                            << "ADMIN1"
                                            << "geheim" << kWrong;
        // "kosong" has no stored password, and an empty typed password still does not admit it.
        QTest::newRow("no stored password") << "nopassword"
                                            << "kosong"
                                            << "" << kWrong;
        QTest::newRow("already active") << "active"
                                        << "admin1"
                                        << "geheim" << QStringLiteral("User ini sedang aktif!");
    }
    void refusal() {
        QFETCH(QString, setup);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        Fixture::addUser(QStringLiteral("admin1"), QStringLiteral("geheim"), QStringLiteral("10"),
                         setup == QLatin1String("active") ? QStringLiteral("Y") : QStringLiteral("T"));
        Fixture::addUser(QStringLiteral("kosong"), QString(), QStringLiteral("10"));
        // The session that set the flag lives on another workstation.
        if (setup == QLatin1String("active"))
            Fixture::exec(QStringLiteral("insert into sesi_user(username,workstation,terakhir)"
                                         "values('admin1',:ws,now())"),
                          {{"ws", Fixture::second()->workstation}});
        // The session handler is installed so that a login accepted by mistake would be recorded
        // and closed instead of blocking the test; opened() must stay empty.
        scriptSession();
        chooseBranch();
        // The connection is cut after the branch choice, so the screen looks ready while the
        // database is gone.
        if (setup == QLatin1String("disconnect")) Fixture::dm().ZConnection1.disconnect();
        // The timers are stopped so that finding them running afterwards shows the refusal reset
        // started them again.
        login->TimerIndikator->stop();
        login->TimerTimeOut->stop();

        typeAndLogin(user, password);

        QCOMPARE(Fixture::msgs().all(), QStringList{QStringLiteral("error: ") + message});
        QCOMPARE(Fixture::opened(), QStringList());
        cleanup();  // the checks below read the database
        // No refusal may write the day's record.
        QCOMPARE(Fixture::scalar(QStringLiteral("select count(*) from check_update_pelkat")).toInt(), 0);
        QCOMPARE(activeOf(QStringLiteral("admin1")),
                 setup == QLatin1String("active") ? QStringLiteral("Y") : QStringLiteral("T"));
        if (setup == QLatin1String("disconnect")) {
            // Nothing was tried: the typed text stays.
            QCOMPARE(login->Edit1->text(), user);
            return;
        }
        // Reset after a refusal: fields emptied, cursor in the user name, timers on.
        QCOMPARE(login->Edit1->text(), QString());
        QCOMPARE(login->Edit2->text(), QString());
        QCOMPARE(login->focusWidget(), login->Edit1);
        QVERIFY(login->TimerIndikator->isActive());
        QVERIFY(login->TimerTimeOut->isActive());
        QCOMPARE(login->Label6->text(), QStringLiteral("GEREJA : TORV JEMAAT LUMENARA"));
    }

    // Accepted logins: hashed and older plain passwords; the session marks the
    // user active and has its scratch tables; the logout undoes both.
    void accepted_data() {
        QTest::addColumn<bool>("hashed");
        QTest::newRow("hashed password") << true;
        QTest::newRow("plain stored password") << false;
    }
    void accepted() {
        QFETCH(bool, hashed);
        // The hashed case goes through Fixture::addUser with an empty active argument. The plain
        // case inserts the password text as it is, in the older stored form.
        if (hashed)
            Fixture::addUser(QStringLiteral("admin1"), QStringLiteral("geheim"), QStringLiteral("10"),
                             QString());
        else
            Fixture::exec(
                QStringLiteral("insert into user(nama,username,pswd,id_kategori,active)"
                               "values('ADMIN','admin1','geheim','10','T')"));
        scriptSession();
        chooseBranch();
        typeAndLogin(QStringLiteral("admin1"), QStringLiteral("geheim"));
        QCOMPARE(Fixture::opened(), QStringList{QStringLiteral("Fkavero")});
        // While the session is open the user is active and has 10 scratch tables.
        QCOMPARE(sessionSeen, QStringList{QStringLiteral("admin1 active=Y scratch=10")});
        QCOMPARE(activeOf(QStringLiteral("admin1")), QStringLiteral("T"));
        QCOMPARE(scratchTables(), QStringList());
    }

    // The first login of a day records the day once and announces the
    // maintenance; a later login that day (here without a new branch choice,
    // straight after the logout) does neither.
    void firstLoginOfDay() {
        Fixture::addUser(QStringLiteral("admin1"), QStringLiteral("geheim"), QStringLiteral("10"));
        Fixture::addUser(QStringLiteral("clerk"), QStringLiteral("pena"), QStringLiteral("30"));
        // A record for yesterday makes today's login the first of the day. Afterwards there is one
        // row for today; after the clerk's login the table holds 2 rows (yesterday and today), so
        // no second row for today was written.
        Fixture::exec(QStringLiteral("insert into check_update_pelkat(tgl)values(:d)"),
                      {{"d", Clock::today().addDays(-1)}});
        scriptSession();
        chooseBranch();

        typeAndLogin(QStringLiteral("admin1"), QStringLiteral("geheim"));
        QCOMPARE(Fixture::msgs().all(),
                 QStringList{QStringLiteral("info: Klik OK untuk proses Update PELKAT")});
        QCOMPARE(Fixture::scalar(QStringLiteral("select count(*) from check_update_pelkat where tgl=:d"),
                                 {{"d", Clock::today()}})
                     .toInt(),
                 1);

        // Back on the login screen, ready for the next user.
        QVERIFY(login->Edit1->isEnabled());
        QCOMPARE(login->Edit1->text(), QString());
        QCOMPARE(login->Edit2->text(), QString());
        QCOMPARE(login->focusWidget(), login->Edit1);
        QVERIFY(Fixture::dm().ZConnection1.connected());
        QVERIFY(login->TimerIndikator->isActive());
        QVERIFY(login->TimerReconnect->isActive());
        QVERIFY(!login->TimerTimeOut->isActive());
        QVERIFY(!main->TimerTimeOut->isActive());

        Fixture::msgs().clear();
        // The clerk logs in without a new branch choice, straight after the first session's
        // logout.
        typeAndLogin(QStringLiteral("clerk"), QStringLiteral("pena"));
        QCOMPARE(Fixture::msgs().all(), QStringList());
        QCOMPARE(Fixture::scalar(QStringLiteral("select count(*) from check_update_pelkat")).toInt(), 2);
        QCOMPARE(Fixture::opened(), (QStringList{QStringLiteral("Fkavero"), QStringLiteral("Fkavero")}));
        QCOMPARE(sessionSeen, (QStringList{QStringLiteral("admin1 active=Y scratch=10"),
                                           QStringLiteral("clerk active=Y scratch=10")}));
    }

    // A database failure in the middle of the login: the general login
    // message; what was written stays written; no session opens.
    void databaseFailureWhileLoggingIn() {
        Fixture::addUser(QStringLiteral("admin1"), QStringLiteral("geheim"), QStringLiteral("10"));
        scriptSession();
        chooseBranch();
        // The day's record cannot be written (after the user was marked active).
        Fixture::exec(QStringLiteral("create trigger t_fail before insert on check_update_pelkat for each row "
                                     "signal sqlstate '45000' set message_text='refused by test'"));
        typeAndLogin(QStringLiteral("admin1"), QStringLiteral("geheim"));
        // Dropped at once, so the trigger cannot affect later tests.
        Fixture::exec(QStringLiteral("drop trigger t_fail"));
        QCOMPARE(Fixture::msgs().all(),
                 QStringList{QStringLiteral("error: Network atau Database tidak Connect!")});
        QCOMPARE(Fixture::opened(), QStringList());
        // The active flag written before the failure is not undone, while no scratch tables were
        // made.
        QCOMPARE(activeOf(QStringLiteral("admin1")), QStringLiteral("Y"));
        QCOMPARE(scratchTables(), QStringList());
    }

    void links() {
        // The labels' clicked signals are emitted directly; each one reads its key from the
        // [links] section.
        emit login->LabelWebsite->clicked();
        emit login->LabelWargaJemaat->clicked();
        QCOMPARE(openedUrls, (QList<QUrl>{QUrl(QStringLiteral("https://www.example.org/")),
                                          QUrl(QStringLiteral("https://www.example.org/warga"))}));
        QCOMPARE(Fixture::msgs().count(), 0);
        // Not a web address: refused with the file and key named; nothing opened.
        emit login->LabelMPUK->clicked();
        QCOMPARE(openedUrls.size(), 2);
        QCOMPARE(Fixture::msgs().count(), 1);
        QVERIFY(Fixture::msgs().texts().first().contains(QStringLiteral("\"mpuk\"")));
        QVERIFY(Fixture::msgs().texts().first().contains(ini));
        // A missing key names the key and the file.
        Fixture::msgs().clear();
        QTemporaryDir other;
        // A settings file without a [links] section makes the website key missing.
        Settings::setPath(writeSettings(other.path()));
        emit login->LabelWebsite->clicked();
        QCOMPARE(openedUrls.size(), 2);
        QCOMPARE(Fixture::msgs().count(), 1);
        QVERIFY(Fixture::msgs().texts().first().contains(QStringLiteral("website")));
        QVERIFY(Fixture::msgs().texts().first().contains(QStringLiteral("[links]")));
    }

    // CLOSE ends the program and stops the screen's timers.
    void closeEndsProgram() {
        chooseBranch();
        // The spy counts programEnd, which CLOSE must emit exactly once.
        QSignalSpy end(login.get(), &TFLogin::programEnd);
        login->Panel6->click();
        QCOMPARE(end.count(), 1);
        QVERIFY(!login->isVisible());
        QVERIFY(!login->TimerIndikator->isActive());
        QVERIFY(!login->TimerReconnect->isActive());
        QVERIFY(!login->TimerTimeOut->isActive());
        // Shown again so the shared screen stays on screen, as initTestCase left it.
        login->show();
    }
};

// QTEST_MAIN builds the application and runs the private slots in order, with init and cleanup
// around each test and each data row.
QTEST_MAIN(TestLogin)
#include "login.moc"
