// Faults survived with nothing lost. The program talks to a database server
// of the test's own (so that it can be restarted) through a proxy that breaks
// the connection at every moment of a household save and of a member save, in
// turn, before the server sees a command and after it has carried it out.
// After each fault the database holds the whole record or nothing, never two;
// the server restarted under an open session costs at most one message; bad
// inputs are answered with a message and write nothing. A server that stops
// answering during a save (paused) is answered within the short read time-out
// with nothing half-written; a keep-alive outage does not let a second
// workstation in as the same user; a save over a change made on another
// workstation (a household, a transfer letter, a loan form) is refused with
// its message; the program's account, with exactly the rights the set-up
// grants, is refused every statement that would drop the database or change
// its tables. The last line printed sums it up: faults injected, bad inputs
// tried, lost updates and statements beyond the account's rights refused,
// records lost (must be 0).
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <functional>

#include "core/changedelsewhere.h"
#include "core/clock.h"
#include "core/credentials.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/grants.h"
#include "core/scratch.h"
#include "core/sqlscript.h"
#include "register/carinij.h"
#include "register/cariwargajemaat.h"
#include "register/detailjemaat.h"
#include "register/households.h"
#include "register/penambahanjemaat.h"
#include "register/wargajemaat.h"
#include "session/kavero.h"
#include "session/login.h"
#include "support/faultproxy.h"
#include "support/fixture.h"
#include "transfers/transfers.h"
#include "ui/fields.h"

namespace {

const QString kHouseholdSaved = QStringLiteral("info: Data Warga Jemaat [Header] berhasil di-input");
const QString kMemberSaved = QStringLiteral("info: Data Warga Jemaat [Detail] berhasil di-input");
constexpr qint64 kBudgetMs = 240 * 1000;  // the whole group stays well inside ctest's limit

// A MariaDB server of this test: its folder below the test run's server
// (scripts/test stops what is left there), TCP on a free port of 127.0.0.1
// for the proxy, and an account of the program's own with a password.
class OwnServer {
  public:
    OwnServer() {
        const QString socket = qEnvironmentVariable("TIRONA_TEST_SOCKET");
        const QString base = socket.isEmpty() ? QDir::tempPath() : QFileInfo(socket).absolutePath();
        dir_ = QDir(base).filePath(QStringLiteral("reliability"));
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port_ = probe.serverPort();
        probe.close();
        for (int i = 0; i < 4; ++i)
            password_ += QString::number(QRandomGenerator::system()->generate(), 36);
    }
    ~OwnServer() { localdb({QStringLiteral("stop"), dir_}); }

    bool start() { return localdb({QStringLiteral("start"), dir_, QString::number(port_)}); }
    bool stop() { return localdb({QStringLiteral("stop"), dir_}); }
    // SQL as the server's administrator, on the client's standard input.
    bool sql(const QByteArray &statements) {
        return localdb({QStringLiteral("sql"), dir_}, statements);
    }

    quint16 port() const { return port_; }
    const QString &password() const { return password_; }
    QString socket() const { return dir_ + QStringLiteral("/mysqld.sock"); }
    // Stops (SIGSTOP) or resumes (SIGCONT) the server process: a server that
    // no longer answers, its connections still open.
    bool pause(bool paused) {
        QFile f(dir_ + QStringLiteral("/mysqld.pid"));
        if (!f.open(QIODevice::ReadOnly)) return false;
        const pid_t pid = pid_t(f.readAll().trimmed().toLongLong());
        return pid > 0 && ::kill(pid, paused ? SIGSTOP : SIGCONT) == 0;
    }

  private:
    bool localdb(const QStringList &args, const QByteArray &input = QByteArray()) {
        QProcess p;
        p.start(QStringLiteral(TIRONA_SOURCE_DIR "/scripts/localdb"), args);
        if (!p.waitForStarted(10000)) return false;
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(120000)) {
            p.kill();
            return false;
        }
        if (p.exitCode() != 0) qWarning("localdb %s: %s", qPrintable(args.join(' ')), p.readAllStandardError().constData());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QString dir_;
    quint16 port_ = 0;
    QString password_;
};

const QString kDatabase = QStringLiteral("tirona_reliability");
constexpr int kReadTimeout = 3;  // seconds: the workstation's [database] read_timeout here

}  // namespace

class Faults : public QObject {
    Q_OBJECT

    OwnServer server;
    std::unique_ptr<FaultProxy> proxy;
    std::unique_ptr<TDM> app;    // the workstation, through the proxy
    std::unique_ptr<TDM> check;  // the test's own view, on the server's socket
    std::unique_ptr<TQuery> q;
    QElapsedTimer clock;
    long faults = 0;  // besides the proxy's: restarts
    long badInputs = 0;
    long lostUpdatesRefused = 0;
    long beyondRightsRefused = 0;
    long lost = 0;  // saves the program reported that the database does not hold

    QVariant scalar(const QString &sql) {
        q->clear();
        q->add(sql);
        q->open();
        return q->rows().isEmpty() ? QVariant() : q->rows().first().value(0);
    }
    int count(const QString &sql) { return scalar(sql).toInt(); }
    void exec(const QString &sql) {
        q->clear();
        q->add(sql);
        q->execute();
    }
    bool inBudget() const { return clock.elapsed() < kBudgetMs; }

    // The screens of the register on the workstation's connection.
    struct Screens {
        TFCariNIJ FCariNIJ;
        TFPenambahanJemaat FPenambahanJemaat;
        TFDetailJemaat FDetailJemaat;
        TFCariWargaJemaat FCariWargaJemaat;
        TFWargaJemaat FWargaJemaat;
        explicit Screens(TDM *dm)
            : FCariNIJ(dm), FPenambahanJemaat(dm), FDetailJemaat(dm, &FPenambahanJemaat),
              FCariWargaJemaat(dm, &FCariNIJ), FWargaJemaat(dm, &FDetailJemaat, &FCariWargaJemaat) {}
    };

    // Saves a new household named `name` on the household screen; true when
    // the screen reported it saved.
    // `armed` runs just before the click: the fault's commands are the save's.
    bool saveHousehold(Screens &s, const QString &name, const std::function<void()> &armed = {}) {
        TFWargaJemaat &w = s.FWargaJemaat;
        w.activate();
        w.Edit2->setText(name);
        Fixture::msgs().clear();
        if (armed) armed();
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
        return Fixture::msgs().all().contains(kHouseholdSaved);
    }

    // The rows a member save leaves: members of that first name, their
    // registrations, and registrations of no member at all.
    struct MemberRows {
        int members, registrations, orphans;
    };
    MemberRows memberRows(const QString &first) {
        q->clear();
        q->add(QStringLiteral("select (select count(*) from detail_kk where nama_dpn=:nd),"));
        q->add(QStringLiteral("(select count(*) from registrasi r join detail_kk d on d.nij=r.nij where d.nama_dpn=:nd2),"));
        q->add(QStringLiteral("(select count(*) from registrasi r where not exists"));
        q->add(QStringLiteral("(select 1 from detail_kk d where d.nij=r.nij))"));
        q->param(QStringLiteral("nd")).setText(first);
        q->param(QStringLiteral("nd2")).setText(first);
        q->open();
        const auto r = q->rows().first();
        return {r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt()};
    }
    int households(const QString &name) {
        q->clear();
        q->add(QStringLiteral("select count(*) from header_kk where nama_kk=:nk"));
        q->param(QStringLiteral("nk")).setText(name);
        q->open();
        return q->rows().first().value(0).toInt();
    }

    // Saves a new member of household NK-10000 on the member editor.
    bool saveMember(Screens &s, const QString &first, const std::function<void()> &armed) {
        TFPenambahanJemaat &e = s.FPenambahanJemaat;
        e.prepareNew(QStringLiteral("NK-10000"), QStringLiteral("KELUARGA UJI"));
        e.activate();
        e.Edit8->setText(first);
        e.Edit10->setText(QStringLiteral("UJI"));
        Fields::selectText(e.ComboBox2, QStringLiteral("Anak"));
        Fixture::msgs().clear();
        armed();
        QTest::mouseClick(e.BitBtn1, Qt::LeftButton);
        e.accept();  // no close timer left running
        return Fixture::msgs().all().contains(kMemberSaved);
    }

    // The last statement of a fault's aftermath: the workstation carries on.
    void carriesOn() {
        app->Q9.clear();
        app->Q9.add(QStringLiteral("select count(*) as n from header_kk"));
        app->Q9.open();
    }

    // A save run once for every moment a fault can meet it: the k-th command
    // of the save, before the server sees it and after the server has carried
    // it out, until the save runs to its end untouched. `save` saves a record
    // named by its first argument, arming the fault through its second just
    // before the click; `stored` counts the whole records of that name and
    // fails the test on any partial one. After each fault: the record is
    // stored once or not at all, one message was shown, and the workstation
    // carries on.
    using Save = std::function<bool(const QString &, const std::function<void()> &)>;
    void atEveryMoment(const QString &prefix, const Save &save, const std::function<int(const QString &)> &stored,
                       int fewestCommands) {
        for (const auto moment : {FaultProxy::BeforeServer, FaultProxy::AfterServer}) {
            for (int k = 1;; ++k) {
                QVERIFY2(inBudget(), "out of time");
                const QString name = QStringLiteral("%1%2X%3").arg(prefix).arg(int(moment)).arg(k);
                const bool reported = save(name, [&] { proxy->arm(k, moment); });
                const bool fired = proxy->fired();
                proxy->disarm();
                const QStringList seen = Fixture::msgs().all();
                const int n = stored(name);
                if (QTest::currentTestFailed()) return;
                if (reported && n == 0) ++lost;
                QVERIFY2(n <= 1, qPrintable(QStringLiteral("%1 saved %2 times").arg(name).arg(n)));
                QVERIFY2(seen.size() == 1, qPrintable(name + QStringLiteral(": ") + seen.join(QStringLiteral(" | "))));
                if (!fired) {
                    QVERIFY(reported && n == 1);
                    QVERIFY2(k > fewestCommands, "the save ran fewer commands than it must");
                    break;
                }
                carriesOn();
            }
        }
        QCOMPARE(lost, 0L);
    }

  private slots:
    void initTestCase() {
        clock.start();
        Fixture::dm();  // the message recorder and the modal hook
        QVERIFY2(server.start(), "the test's own database server did not start");
        // The program's account with the rights the set-up grants.
        QStringList setUp;
        for (const QString &db : {kDatabase, Scratch::schemaOf(kDatabase)})
            setUp << QStringLiteral("drop database if exists %1").arg(db)
                  << QStringLiteral("create database %1 character set utf8mb4 collate utf8mb4_unicode_ci").arg(db);
        setUp << QStringLiteral("drop user if exists 'tirona'@'127.0.0.1'")
              << QStringLiteral("create user 'tirona'@'127.0.0.1' identified by '%1'").arg(server.password());
        QVERIFY(server.sql((setUp.join(QStringLiteral(";\n")) + QStringLiteral(";\n")).toUtf8()));

        // The test's own view: the administrator on the server's socket.
        ConnectionProfile own = Fixture::profile();
        own.socket = server.socket();
        own.database = kDatabase;
        check = std::make_unique<TDM>(QStringLiteral("reliability-check"));
        check->ZConnection1.applyProfile(own);
        check->ZConnection1.connect();
        q = std::make_unique<TQuery>(check->ZConnection1, "QCheck");
        SqlScript::run(*q, SqlScript::dbFolder() + QStringLiteral("/schema.sql"));
        // Its rights name tables of the schema too.
        for (const QString &sql : Grants::statements(kDatabase, QStringLiteral("tirona"), QStringLiteral("127.0.0.1"))) {
            q->clear();
            q->add(sql);
            q->execute();
        }

        // The workstation: the program's account over TCP, through the proxy.
        proxy = std::make_unique<FaultProxy>(server.port());
        ConnectionProfile through;
        through.host = QStringLiteral("127.0.0.1");
        through.port = proxy->port();
        through.user = QStringLiteral("tirona");
        through.password = server.password();
        through.database = kDatabase;
        through.readTimeout = kReadTimeout;
        app = std::make_unique<TDM>(QStringLiteral("reliability-app"));
        app->ZConnection1.applyProfile(through);
        app->ZConnection1.connect();
    }

    void init() {
        proxy->disarm();
        q->clear();
        q->add(QStringLiteral("show full tables where table_type='BASE TABLE'"));
        q->open();
        QStringList tables;
        for (const auto &r : q->rows()) tables << r.value(0).toString();
        for (const QString &t : tables) exec(QStringLiteral("delete from `%1`").arg(t));
        SqlScript::run(*q, SqlScript::dbFolder() + QStringLiteral("/reference.sql"));
        exec(QStringLiteral("insert into foto_default(foto)values('x')"));
        exec(QStringLiteral("insert into header_kk(nik,nama_kk,bpk_ibu_sdr,sekpel,username)"
                            "values('NK-10000','KELUARGA UJI','BPK',1,'seed')"));
        app->workstationKey = QStringLiteral("reliability-ws");
        app->registerWorkstation();
        app->userName = QStringLiteral("tester");
        Fixture::msgs().clear();
    }

    void householdSaveAtEveryMoment() {
        Screens s(app.get());
        atEveryMoment(
            QStringLiteral("KELUARGA "),
            [&](const QString &name, const std::function<void()> &armed) { return saveHousehold(s, name, armed); },
            [&](const QString &name) { return households(name); }, 3);
    }

    // A new member is a registration and a member row written together:
    // both or neither, never a registration alone.
    void memberSaveAtEveryMoment() {
        Screens s(app.get());
        atEveryMoment(
            QStringLiteral("ANGGOTA"),
            [&](const QString &name, const std::function<void()> &armed) { return saveMember(s, name, armed); },
            [&](const QString &name) {
                const MemberRows rows = memberRows(name);
                [&] {
                    QCOMPARE(rows.registrations, rows.members);
                    QCOMPARE(rows.orphans, 0);
                }();
                return rows.members;
            },
            5);
    }

    // The server stops and starts again while the household screen is open:
    // the next save works, after at most one message, and stores the
    // household once.
    void serverRestartedUnderAnOpenSession() {
        Screens s(app.get());
        s.FWargaJemaat.activate();
        carriesOn();
        QVERIFY(server.stop());
        QVERIFY(server.start());
        QStringList seen;
        bool saved = false;
        for (int attempt = 0; attempt < 2 && !saved; ++attempt) {
            saved = saveHousehold(s, QStringLiteral("SESUDAH RESTART"));
            seen << Fixture::msgs().all();
        }
        QVERIFY2(saved, qPrintable(seen.join(QStringLiteral(" | "))));
        QVERIFY2(seen.size() <= 2, qPrintable(seen.join(QStringLiteral(" | "))));
        QCOMPARE(households(QStringLiteral("SESUDAH RESTART")), 1);
        ++faults;
    }

    // The server stops answering (paused, as a pulled cable looks) while a
    // household is saved: the screen answers within the read time-out and the
    // reconnect's, with one message; nothing is written; once the server is
    // back the workstation carries on.
    void pausedServerDuringASave() {
        Screens s(app.get());
        s.FWargaJemaat.activate();
        carriesOn();
        QElapsedTimer t;
        const bool reported = saveHousehold(s, QStringLiteral("SAAT JEDA"), [&] {
            QVERIFY(server.pause(true));
            t.start();
        });
        const qint64 waited = t.elapsed();
        const QStringList seen = Fixture::msgs().all();
        QVERIFY(server.pause(false));
        ++faults;
        QVERIFY2(!reported && seen.size() == 1 && seen.first().startsWith(QLatin1String("error: ")),
                 qPrintable(seen.join(QStringLiteral(" | "))));
        QVERIFY2(waited < (kReadTimeout + 5) * 1000 + 3000, qPrintable(QString::number(waited)));
        carriesOn();
        QCOMPARE(households(QStringLiteral("SAAT JEDA")), 0);
        if (lost) return;
        QVERIFY(saveHousehold(s, QStringLiteral("SESUDAH JEDA")));
        QCOMPARE(households(QStringLiteral("SESUDAH JEDA")), 1);
    }

    // One keep-alive of an open session meets a broken connection: the
    // keep-alive goes on, and a second workstation is refused the same user.
    void keepAliveOutageThenASecondWorkstation() {
        exec(QStringLiteral("insert into user(nama,username,pswd,id_kategori,active)values('BUDI','budi','%1','10','T')")
                 .arg(Credentials::hash(QStringLiteral("rahasia1"))));
        q->clear();
        q->add(QStringLiteral("insert into check_update_pelkat(tgl)values(:tg)"));  // the day's maintenance has run
        q->param(QStringLiteral("tg")).setDate(Clock::today());
        q->execute();
        TFLogin login(app.get());
        TFkavero main(app.get(), &login, &login);
        login.setMainWindow(&main);
        login.Edit1->setText(QStringLiteral("budi"));
        login.Edit2->setText(QStringLiteral("rahasia1"));
        Fixture::msgs().clear();
        login.Panel5Click();
        QCOMPARE(Fixture::msgs().all(), QStringList());
        main.TimerTimeOut->setInterval(1);
        proxy->arm(1, FaultProxy::BeforeServer);  // the keep-alive's statement
        main.TimerTimeOut->start();
        QTRY_VERIFY(proxy->fired());
        proxy->disarm();
        QTRY_VERIFY(main.LabelKoneksi->isHidden());  // the next tick found the server again
        QVERIFY(main.TimerTimeOut->isActive());
        main.TimerTimeOut->stop();
        QCOMPARE(Fixture::msgs().all(), QStringList());

        TDM hall(QStringLiteral("reliability-hall"));
        ConnectionProfile own = check->ZConnection1.profile();
        hall.ZConnection1.applyProfile(own);
        hall.ZConnection1.connect();
        hall.workstationKey = QStringLiteral("reliability-hall");
        hall.registerWorkstation();
        TFLogin second(&hall);
        second.Edit1->setText(QStringLiteral("budi"));
        second.Edit2->setText(QStringLiteral("rahasia1"));
        second.Panel5Click();
        QCOMPARE(Fixture::msgs().all(), QStringList{QStringLiteral("error: User ini sedang aktif!")});
        main.FormClose();
    }

    // Two workstations change one household, transfer letter or loan form:
    // the later save is refused with its message, and the earlier change stays.
    void lostUpdateAttempt_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("household") << "household";
        QTest::newRow("transfer letter") << "letter";
        QTest::newRow("loan form") << "loan";
    }
    void lostUpdateAttempt() {
        QFETCH(QString, kind);
        TDM hallDm(QStringLiteral("reliability-hall2"));
        hallDm.ZConnection1.applyProfile(check->ZConnection1.profile());
        hallDm.ZConnection1.connect();
        hallDm.userName = QStringLiteral("tester");
        hallDm.workstationKey = QStringLiteral("reliability-hall2");
        hallDm.registerWorkstation();
        // Each desk: opens the record, types `text` into a field it stores, saves.
        std::function<void(TDM &, const QString &)> open;
        std::function<void(TDM &, const QString &)> typeAndSave;
        QString stored;
        Screens officeRegister(app.get()), hallRegister(&hallDm);
        static PickersInPlace *pickers = new PickersInPlace;  // before any transfer screen; kept to the end
        Q_UNUSED(pickers);
        TransferScreens officeTransfers(app.get(), nullptr), hallTransfers(&hallDm, nullptr);
        auto transfers = [&](TDM &dm) -> TransferScreens & { return &dm == app.get() ? officeTransfers : hallTransfers; };
        if (kind == QLatin1String("household")) {
            stored = QStringLiteral("select alamat from header_kk where nik='NK-10000'");
            open = [&](TDM &dm, const QString &) {
                Screens &sc = &dm == app.get() ? officeRegister : hallRegister;
                sc.FWargaJemaat.activate();
                sc.FWargaJemaat.showHousehold(HouseholdStore::read(dm.Q9, QStringLiteral("NK-10000")));
            };
            typeAndSave = [&](TDM &dm, const QString &text) {
                Screens &sc = &dm == app.get() ? officeRegister : hallRegister;
                sc.FWargaJemaat.Edit3->setText(text);
                QTest::mouseClick(sc.FWargaJemaat.BitBtn1, Qt::LeftButton);
            };
        } else {
            for (TDM *dm : {app.get(), &hallDm}) QVERIFY(Scratch::create(*dm));
            const bool letter = kind == QLatin1String("letter");
            QString number = QStringLiteral("[Auto]");
            if (letter) {
                TransferStore::Letter l;
                l.number = number;
                l.head = {{"sts_att", "MASUK"}, {"tgl", Clock::today()}, {"nij_nik", "Jemaat Masuk"}, {"nama", "MARKUS"},
                          {"sekpel", 0}, {"pindah_ke_dari_jemaat", "GPIB BETHEL"}, {"alamat_baru", "JL. BARU"}};
                l.followers = {{{"nij", "Jemaat Masuk"}, {"nama", "RUTH"}, {"sekpel", 0}}};
                TransferStore::saveLetter(*check, l);
                number = l.number;
                stored = QStringLiteral("select alamat_baru from attestasi where no_att='%1'").arg(number);
            } else {
                TransferStore::Loan l;
                l.number = number;
                l.head = {{"tgl", Clock::today()}, {"sts_peminjam", "Jemaat"}, {"nij", "NJ-10000.10000"}, {"nama", "ANA"},
                          {"keperluan", "PERNIKAHAN"}, {"sekpel", 1}, {"sts_lengkap", "Tidak"}};
                l.items = {{{"nama_barang", "KURSI"}, {"qty", 40}, {"sts_pinjam", "PINJAM"}}};
                TransferStore::saveLoan(*check, l);
                number = l.number;
                stored = QStringLiteral("select keperluan from pinjam_barang where no_blanko='%1'").arg(number);
            }
            open = [&, letter, number](TDM &dm, const QString &) {
                TransferScreens &t = transfers(dm);
                if (letter) {
                    t.FAttestasi->activate();
                    QCOMPARE(chooseInSearch(t.FCariAttestasi, t.FAttestasi->SpeedButton7, "no_att", number), 1);
                } else {
                    t.FPeminjamanBarang->activate();
                    QCOMPARE(chooseInSearch(t.FCariPeminjamanBarang, t.FPeminjamanBarang->SpeedButton6, "no_blanko", number), 1);
                }
            };
            typeAndSave = [&, letter](TDM &dm, const QString &text) {
                TransferScreens &t = transfers(dm);
                (letter ? t.FAttestasi->Edit7 : t.FPeminjamanBarang->Edit6)->setText(text);
                (letter ? t.FAttestasi->SpeedButton6 : t.FPeminjamanBarang->SpeedButton5)->click();
            };
        }
        open(*app, kind);
        open(hallDm, kind);
        typeAndSave(hallDm, QStringLiteral("DARI AULA"));
        QCOMPARE(scalar(stored).toString(), QStringLiteral("DARI AULA"));
        Fixture::msgs().clear();
        Fixture::msgs().answerConfirm(false);
        typeAndSave(*app, QStringLiteral("DARI KANTOR"));
        ++faults;
        QCOMPARE(Fixture::msgs().all().last(), QStringLiteral("confirm: ") + ChangedElsewhere::kQuestion);
        QCOMPARE(scalar(stored).toString(), QStringLiteral("DARI AULA"));
        ++lostUpdatesRefused;
    }

    // What the program never does, tried on its account: refused, and the
    // database keeps every table.
    void beyondTheAccountsRights_data() {
        QTest::addColumn<QString>("sql");
        const QString db = kDatabase;
        QTest::newRow("drop the database") << QStringLiteral("drop database %1").arg(db);
        QTest::newRow("drop a permanent table") << QStringLiteral("drop table %1.header_kk").arg(db);
        QTest::newRow("empty a permanent table at once") << QStringLiteral("truncate table %1.header_kk").arg(db);
        QTest::newRow("create a table beside them") << QStringLiteral("create table %1.x(id int)").arg(db);
        QTest::newRow("create a table's files elsewhere")
            << QStringLiteral("create table %1.x(id int) data directory='/tmp'").arg(db);
        QTest::newRow("change a table") << QStringLiteral("alter table %1.header_kk add column x int").arg(db);
        // Triggers only on the register tables whose counting triggers run as the account.
        QTest::newRow("a trigger") << QStringLiteral("create trigger %1.t before insert on %1.majelis for each row "
                                                     "set new.periode='X'").arg(db);
        QTest::newRow("another database") << QStringLiteral("create database %1_lain").arg(db);
        QTest::newRow("read a file") << QStringLiteral("select load_file('/etc/passwd') into @x");
    }
    void beyondTheAccountsRights() {
        QFETCH(QString, sql);
        const int tables = count(QStringLiteral("select count(*) from information_schema.tables where table_schema=database()"));
        app->Q9.clear();
        app->Q9.add(sql);
        bool refused = false;
        try {
            app->Q9.execute();
        } catch (const DbError &e) {
            refused = e.code() == 1044 || e.code() == 1142 || e.code() == 1045 || e.code() == 1227;
            QVERIFY2(refused, qPrintable(e.message()));
        }
        if (sql.contains(QLatin1String("load_file"))) {
            // FILE is not granted: the server reads nothing and answers NULL.
            app->Q9.clear();
            app->Q9.add(QStringLiteral("select @x is null as nothing"));
            app->Q9.open();
            refused = app->Q9.field(QStringLiteral("nothing")).asInteger() == 1;
        }
        QVERIFY2(refused, qPrintable(sql));
        QCOMPARE(count(QStringLiteral("select count(*) from information_schema.tables where table_schema=database()")), tables);
        ++beyondRightsRefused;
    }

    // Bad inputs: each is answered with a message, and nothing is written.
    void badInput_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("household name, 150 letters") << "household-name";
        QTest::newRow("household address, 300 letters") << "household-address";
        QTest::newRow("member first name, 200 letters") << "member-first";
        QTest::newRow("member telephone, 60 digits") << "member-phone";
        QTest::newRow("member e-mail, 200 letters") << "member-email";
        QTest::newRow("letters in an amount") << "amount";
        QTest::newRow("broken JPEG") << "jpeg-broken";
        QTest::newRow("empty file as JPEG") << "jpeg-empty";
        QTest::newRow("JPEG larger than the server takes") << "jpeg-huge";
    }
    void badInput() {
        QFETCH(QString, kind);
        ++badInputs;
        Screens s(app.get());
        const int householdsBefore = count(QStringLiteral("select count(*) from header_kk"));
        const int membersBefore = count(QStringLiteral("select count(*) from detail_kk"));
        const QString longText(300, QLatin1Char('A'));
        QStringList seen;

        if (kind.startsWith(QLatin1String("household"))) {
            TFWargaJemaat &w = s.FWargaJemaat;
            w.activate();
            w.Edit2->setText(kind == QLatin1String("household-name") ? longText.left(150) : QStringLiteral("PANJANG"));
            if (kind == QLatin1String("household-address")) w.Edit3->setText(longText);
            QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
            seen = Fixture::msgs().all();
        } else if (kind.startsWith(QLatin1String("member"))) {
            TFPenambahanJemaat &e = s.FPenambahanJemaat;
            e.prepareNew(QStringLiteral("NK-10000"), QStringLiteral("KELUARGA UJI"));
            e.activate();
            e.Edit8->setText(kind == QLatin1String("member-first") ? longText.left(200) : QStringLiteral("PANJANG"));
            if (kind == QLatin1String("member-phone")) e.Edit13->setText(QString(60, QLatin1Char('8')));
            if (kind == QLatin1String("member-email")) e.Edit3->setText(longText.left(190) + QStringLiteral("@gereja.id"));
            Fields::selectText(e.ComboBox2, QStringLiteral("Anak"));
            QTest::mouseClick(e.BitBtn1, Qt::LeftButton);
            e.reject();
            seen = Fixture::msgs().all();
        } else if (kind == QLatin1String("amount")) {
            QLineEdit amount;
            Fields::amountOnly(&amount);
            QTest::keyClicks(&amount, QStringLiteral("12a5"));
            seen = Fixture::msgs().all();
            QCOMPARE(amount.text(), QStringLiteral("125"));
        } else {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("foto.jpg"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == QLatin1String("jpeg-broken")) f.write(QByteArray("\xFF\xD8\xFF\xE0 not a picture at all", 28));
            if (kind == QLatin1String("jpeg-huge")) {
                f.write(QByteArray("\xFF\xD8\xFF", 3));
                f.write(QByteArray(int(scalar(QStringLiteral("select @@max_allowed_packet")).toLongLong()), 'x'));
            }
            f.close();
            TFWargaJemaat &w = s.FWargaJemaat;
            w.activate();
            const QByteArray before = w.Image1->bytes();
            Fixture::msgs().answerFile(path);
            QTest::mouseClick(w.Button1, Qt::LeftButton);
            seen = Fixture::msgs().all();
            seen.removeAll(QStringLiteral("openfile: Upload"));
            QCOMPARE(w.Image1->bytes(), before);
        }
        QVERIFY2(seen.size() == 1 && seen.first().startsWith(QLatin1String("error: ")), qPrintable(seen.join(" | ")));
        QCOMPARE(count(QStringLiteral("select count(*) from header_kk")), householdsBefore);
        QCOMPARE(count(QStringLiteral("select count(*) from detail_kk")), membersBefore);
        QCOMPARE(count(QStringLiteral("select count(*) from registrasi")), 0);
    }

    void cleanupTestCase() {
        faults += proxy ? proxy->faults() : 0;
        std::printf("reliability: %ld faults injected, %ld bad inputs tried, %ld lost updates refused, %ld statements "
                    "beyond the account's rights refused, %ld records lost\n",
                    faults, badInputs, lostUpdatesRefused, beyondRightsRefused, lost);
        std::fflush(stdout);
        QCOMPARE(lost, 0L);
        QVERIFY(clock.elapsed() < kBudgetMs);
        proxy.reset();
        app.reset();
        q.reset();
        check.reset();
        QVERIFY(server.stop());
    }
};

QTEST_MAIN(Faults)
#include "faults.moc"
