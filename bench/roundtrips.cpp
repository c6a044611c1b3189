// Round trips per action through the delaying proxy (20 ms round trip by
// default): the statement executed again, the register's screens and saves.
// The previous form of a prepared statement (what the earlier driver did:
// reset the statement on the server, then execute it: two round trips) is
// measured side by side on the same connection path.
//
//   scripts/localdb start /dev/shm/bench-db 33490
//   scripts/localdb sql /dev/shm/bench-db -e "create user bench@'127.0.0.1' identified by 'b';
//     create user bench@localhost identified by 'b'; grant all on *.* to bench@'127.0.0.1', bench@localhost"
//   export TIRONA_TEST_USER=bench TIRONA_TEST_PASSWORD=b   (TCP needs an account with a password)
//   export TIRONA_TEST_SOCKET=/dev/shm/bench-db/mysqld.sock TIRONA_BENCH_PORT=33490
//   QT_QPA_PLATFORM=offscreen build/bench/bench_roundtrips [rtt-ms]
#include <mysql.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "core/clock.h"
#include "core/dm.h"
#include "register/carinij.h"
#include "register/cariwargajemaat.h"
#include "register/detailjemaat.h"
#include "register/penambahanjemaat.h"
#include "register/households.h"
#include "register/members.h"
#include "register/wargajemaat.h"
#include "core/settings.h"
#include "session/commands.h"
#include "session/kavero.h"
#include "session/login.h"
#include "support/fixture.h"
#include "support/netproxy.h"
#include "core/scratch.h"
#include "officers/officerpicker.h"
#include "officers/validasiibadah.h"
#include "worship/editor.h"
#include "worship/kinds.h"
#include "worship/store.h"

namespace {

// Holds averages per action. clickMs and clickTrips are filled only by loginToMainWindow, with the
// part of the login that follows the branch choice.
struct Cost {
    double ms = 0;
    double trips = 0;
    double clickMs = 0;     // from "LOGIN" to the main window
    double clickTrips = 0;
};

// Resets the proxy's counters, calls f(0) through f(times-1), and returns the mean milliseconds
// and mean proxy turns per call. For example, 40 turns over 20 calls gives 2.0 trips. Callers pass
// times of 5 or 20.
template <class F>
Cost measure(NetProxy &proxy, int times, F &&f) {
    proxy.resetCounters();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < times; ++i) f(i);
    return {t.nsecsElapsed() / 1e6 / times, double(proxy.turns()) / times};
}

// The previous form: prepared once, then reset and executed each time.
Cost previousForm(NetProxy &proxy, TDM &dm, int times) {
    // Uses the MySQL C API on the connection's own handle, so these statements also go through the
    // delaying proxy.
    MYSQL *m = dm.ZConnection1.handle();
    MYSQL_STMT *st = mysql_stmt_init(m);
    const char *sql = "select nik,nama_kk from header_kk where nik=?";
    // The statement is prepared before measure() starts, so the prepare round trip is not counted.
    if (mysql_stmt_prepare(st, sql, std::strlen(sql))) qFatal("%s", mysql_stmt_error(st));
    // b.length points at len, which is 8 here, so the bound parameter is the 8 characters
    // "NK-10000" rather than the whole 16-byte buffer.
    char nik[16] = "NK-10000";
    unsigned long len = std::strlen(nik);
    MYSQL_BIND b;
    std::memset(&b, 0, sizeof b);
    b.buffer_type = MYSQL_TYPE_STRING;
    b.buffer = nik;
    b.length = &len;
    // Each call resets the statement on the server and then executes it. mysql_stmt_store_result
    // reads the whole result before free_result, so no rows are left pending at the next reset.
    const Cost c = measure(proxy, times, [&](int) {
        mysql_stmt_reset(st);
        mysql_stmt_bind_param(st, &b);
        if (mysql_stmt_execute(st) || mysql_stmt_store_result(st)) qFatal("%s", mysql_stmt_error(st));
        mysql_stmt_free_result(st);
    });
    mysql_stmt_close(st);
    return c;
}


// From choosing the branch on the login screen (the connection is made
// there, through the proxy) to the main window shown, as an office user
// logs in: settings file, version check, password, session and scratch
// tables, the day's first-login maintenance, the main window's own opening.
Cost loginToMainWindow(NetProxy &proxy, quint16 proxyPort) {
    // The static flag makes the user be added only once across the two logins in main.
    static bool added = false;
    if (!added) Fixture::addUser("kantor", "rahasia", "10", QString());
    added = true;
    QTemporaryDir dir;
    const ConnectionProfile p = Fixture::profile();
    const QString ini = dir.path() + "/koneksi_online.ini";
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(ini));
    // The settings file points the application at the proxy's port instead of the server, so every
    // statement of the login is delayed.
    f.write(QStringLiteral("[database]\nhost=127.0.0.1\nport=%1\nuser=%2\npassword=%3\nname=%4\n"
                           "[workstation]\nkey=bench-login\n")
                .arg(proxyPort)
                .arg(p.user, p.password, p.database)
                .toUtf8());
    f.close();
    Settings::setPath(ini);
    TDM dm("bench-login");
    TFLogin login(&dm);
    auto *main = new TFkavero(&dm, &login, &login);
    login.setMainWindow(main);
    long trips = -1, branchTrips = 0;
    double ms = 0, branchMs = 0;
    QElapsedTimer t;
    // When the screen named "Fkavero" is reached, this records the elapsed time and the proxy
    // turns, then logs out. trips stays -1 if the screen is never reached.
    Fixture::onModal("Fkavero", [&](TScreen *s) {
        ms = t.nsecsElapsed() / 1e6;
        trips = proxy.turns();
        static_cast<TFkavero *>(s)->perform(Cmd::Logout);
        return 0;
    });
    // The login screen is activated before the counters are reset, so its opening is not counted.
    login.activate();
    proxy.resetCounters();
    t.start();
    // setCurrentIndex does not emit activated(), so the signal is emitted by hand to act like a
    // user's choice. Per the comment above, the connection is made here.
    login.ComboBox1->setCurrentIndex(0);
    emit login.ComboBox1->activated(0);
    login.ComboBox2->setCurrentIndex(0);
    emit login.ComboBox2->activated(0);
    // Marks the end of the branch step. The click part is the total minus this, for example 900 ms
    // - 300 ms = 600 ms.
    branchTrips = proxy.turns();
    branchMs = t.nsecsElapsed() / 1e6;
    login.Edit1->setText("kantor");
    login.Edit2->setText("rahasia");
    // Return in the password field starts the login. The handler at 438 must have run by the time
    // keyClick returns, otherwise the run stops with qFatal.
    QTest::keyClick(login.Edit2, Qt::Key_Return);
    if (trips < 0) qFatal("the login did not reach the main window");
    // Stops the login screen's three timers so that they do not fire during the later
    // measurements.
    login.TimerIndikator->stop();
    login.TimerTimeOut->stop();
    login.TimerReconnect->stop();
    return {ms, double(trips), ms - branchMs, double(trips - branchTrips)};
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // The proxy is given half of rtt, for example 20 becomes 10. An odd rtt loses a millisecond to
    // integer division.
    const int rtt = argc > 1 ? QString(argv[1]).toInt() : 20;
    const quint16 serverPort = quint16(qEnvironmentVariableIntValue("TIRONA_BENCH_PORT"));
    // qEnvironmentVariableIntValue returns 0 when the variable is unset or not a number, so either
    // case exits with status 2.
    if (!serverPort) {
        std::fprintf(stderr, "set TIRONA_BENCH_PORT to the database server's TCP port on 127.0.0.1\n");
        return 2;
    }
    Fixture::fresh();
    // Inserts 2,000 households, NK-10000 to NK-11999, one for each value of the seq_0_to_1999
    // sequence.
    Fixture::exec("insert into header_kk(nik,nama_kk) select concat('NK-',10000+seq),concat('KELUARGA ',seq) from seq_0_to_1999");
    NetProxy proxy(serverPort, rtt / 2);
    proxy.start();
    TDM dm("bench-far");
    ConnectionProfile p = Fixture::profile();
    // Clearing the socket and setting host and port makes the connection use TCP through the
    // proxy.
    p.socket.clear();
    p.host = "127.0.0.1";
    p.port = proxy.port();
    dm.ZConnection1.applyProfile(p);
    dm.ZConnection1.connect();
    dm.userName = "bench";
    dm.workstationKey = "bench-far";
    dm.registerWorkstation();

    std::printf("round trip through the proxy: %d ms\n", rtt);
    const int n = 20;
    // Uses the same query text and key as "again" below, so the only difference is how the
    // statement is executed again.
    const Cost previous = previousForm(proxy, dm, n);
    // The text is the same on every call. The next measurement adds i to the select list, so each
    // of its statements is new and is used only once.
    const Cost again = measure(proxy, n, [&](int) {
        dm.Q1.clear();
        dm.Q1.add("select nik,nama_kk from header_kk where nik=:ni");
        dm.Q1.param("ni").setText("NK-10000");
        dm.Q1.open();
    });
    const Cost once = measure(proxy, n, [&](int i) {
        dm.Q1.clear();
        dm.Q1.add(QStringLiteral("select nik,nama_kk,%1 as k from header_kk where nik=:ni").arg(i));
        dm.Q1.param("ni").setText("NK-10000");
        dm.Q1.open();
    });
    std::printf("%-52s %8s %12s\n", "statement", "ms", "round trips");
    std::printf("%-52s %8.1f %12.1f\n", "executed again, previous form (reset + execute)", previous.ms, previous.trips);
    std::printf("%-52s %8.1f %12.1f\n", "executed again, now", again.ms, again.trips);
    std::printf("%-52s %8.1f %12.1f\n", "used once (prepare and execute together), now", once.ms, once.trips);

    // The screens are built with the screens they depend on. Building them is not measured.
    TFCariNIJ FCariNIJ(&dm);
    TFPenambahanJemaat FPenambahanJemaat(&dm);
    TFDetailJemaat FDetailJemaat(&dm, &FPenambahanJemaat);
    TFCariWargaJemaat FCariWargaJemaat(&dm, &FCariNIJ);
    TFWargaJemaat FWargaJemaat(&dm, &FDetailJemaat, &FCariWargaJemaat);
    const Cost openHousehold = measure(proxy, 5, [&](int) { FWargaJemaat.activate(); });
    const Cost openSearch = measure(proxy, 5, [&](int) { FCariWargaJemaat.activate(); });
    // Each call uses a different name, so each save inserts a new household.
    const Cost saveHousehold = measure(proxy, 5, [&](int i) {
        HouseholdStore::insert(dm, {{"nk", QString("BARU %1").arg(i)}, {"bis", "BPK"}, {"al", "Jl. Lomi"},
                                            {"tid", QDate(2026, 12, 16)}, {"se", 1}, {"fo", QByteArray("")},
                                            {"un", "bench"}});
    });
    const Cost saveMember = measure(proxy, 5, [&](int i) {
        // Members are added to NK-10001, one of the households inserted at 474.
        MemberStore::insert(dm, Fixture::memberValues("NK-10001", QString("ANGGOTA %1").arg(i)), QDate(2026, 12, 16));
    });
    const Cost login = loginToMainWindow(proxy, proxy.port());
    // Runs after the first login has already done the day's first-login work, so comparing the two
    // shows the cost of that work.
    const Cost later = loginToMainWindow(proxy, proxy.port());

    // The Sunday worship save: a new record with two officers; the same
    // record saved again.
    Fixture::exec("insert into majelis(nimp,nij,sts_aktif)values('MJ-10000-1','NJ-10000.10000','Aktif'),"
                  "('MJ-10001-2','NJ-10000.10001','Aktif')");
    const Worship::Config &im = Worship::minggu();
    auto record = [&] {
        WorshipStore::Record r;
        r.kode = "[Auto]";
        for (const QString &c : WorshipStore::columns(im)) r.values.insert(c, QVariant());
        r.values["tgl"] = QDate(2026, 12, 13);
        r.values["jam"] = "07:00";
        r.values["kantong_rutin"] = 1000000.0;
        r.officers = {{"P1", "MJ-10000-1", 1}, {"P5", "MJ-10001-2", 2}};
        return r;
    };
    // saveAgain and the editor reset both use saved, which holds the record from the last of the
    // five new saves.
    WorshipStore::Record saved;
    const Cost saveNew = measure(proxy, 5, [&](int) {
        saved = record();
        WorshipStore::save(dm, im, saved);
    });
    const Cost saveAgain = measure(proxy, 5, [&](int) { WorshipStore::save(dm, im, saved); });

    // The Sunday editor: shown (the workstation's officer list and the
    // church's name read again), and its reset after a stored record ("Reset
    // Form", as after a save).
    Scratch::create(dm);
    TFCariOfficer council(&dm, OfficerKind::Council), pastor(&dm, OfficerKind::Pastor), vicar(&dm, OfficerKind::Vicar),
        student(&dm, OfficerKind::Student);
    TFValidasiIbadah pin(&dm);
    TWorshipValidation validation(&dm, &council, &pin);
    TFIbadah editor(&dm, im, {&council, &pastor, &vicar, &student, &validation});
    const Cost showEditor = measure(proxy, 5, [&](int) { editor.activate(); });
    // Puts the stored record's code in Edit1 and clicks BitBtn3, which the comment above calls the
    // "Reset Form" action.
    const Cost resetEditor = measure(proxy, 5, [&](int) {
        editor.Edit1->setText(saved.kode);
        editor.BitBtn3->click();
    });

    std::printf("%-52s %8s %12s\n", "action", "ms", "round trips");
    std::printf("%-52s %8.1f %12.1f\n", "login to the main window (first of the day)", login.ms, login.trips);
    std::printf("%-52s %8.1f %12.1f\n", "  of which \"LOGIN\" to the main window", login.clickMs, login.clickTrips);
    std::printf("%-52s %8.1f %12.1f\n", "login to the main window (later that day)", later.ms, later.trips);
    std::printf("%-52s %8.1f %12.1f\n", "  of which \"LOGIN\" to the main window", later.clickMs, later.clickTrips);
    std::printf("%-52s %8.1f %12.1f\n", "Sunday worship save, new record", saveNew.ms, saveNew.trips);
    std::printf("%-52s %8.1f %12.1f\n", "Sunday worship save, stored record", saveAgain.ms, saveAgain.trips);
    std::printf("%-52s %8.1f %12.1f\n", "Sunday editor shown", showEditor.ms, showEditor.trips);
    std::printf("%-52s %8.1f %12.1f\n", "Sunday editor reset after a stored record", resetEditor.ms, resetEditor.trips);

    std::printf("%-52s %8.1f %12.1f\n", "opening the household screen", openHousehold.ms, openHousehold.trips);
    std::printf("%-52s %8.1f %12.1f\n", "opening the household search (2,000 households)", openSearch.ms, openSearch.trips);
    std::printf("%-52s %8.1f %12.1f\n", "saving a new household", saveHousehold.ms, saveHousehold.trips);
    std::printf("%-52s %8.1f %12.1f\n", "saving a new member with its registration", saveMember.ms, saveMember.trips);
    // The count kept by dm's own connection over all of its work, whether measured or not. The
    // logins use a separate TDM and are not included.
    std::printf("statement layer's own count over the run: %llu round trips\n",
                (unsigned long long)dm.ZConnection1.roundTrips());
    // Disconnects before the proxy stops.
    dm.ZConnection1.disconnect();
    proxy.stop();
    return 0;
}
