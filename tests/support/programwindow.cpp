/*
 * Builds the program's login window and main window on the fixture's data module and plugs every
 * subsystem into the main window. The login screen is told about the main window after both exist.
 * asAdministrator() adds an administrator row, a default photo when there is none and the scratch
 * tables, then sets the session's user. runDemo() runs the demo generator as a separate process on
 * the same test database.
 */
#include "support/programwindow.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include "app/wiring.h"
#include "core/scratch.h"
#include "session/kavero.h"
#include "session/login.h"
#include "support/fixture.h"

ProgramWindows::ProgramWindows() {
    login = std::make_unique<TFLogin>(&Fixture::dm());
    main = new TFkavero(&Fixture::dm(), login.get(), login.get());
    login->setMainWindow(main);
    plugEverySubsystem(Fixture::dm(), main);
}

ProgramWindows::~ProgramWindows() = default;

void ProgramWindows::asAdministrator() {
    // The password column gets 'a' exactly as written, unlike Fixture::addUser, which stores a
    // hash.
    Fixture::exec("insert into user(nama,username,pswd,id_kategori,active)values('ADMIN','admin1','a','10','Y')");
    // The default photo row is added only when the table is empty.
    if (Fixture::scalar("select count(*) from foto_default").toInt() == 0)
        Fixture::exec("insert into foto_default(foto,foto_nikah)values('x','y')");
    Fixture::dm().userName = "admin1";
    // QFAIL records the failure and returns from this function.
    if (!Scratch::create(Fixture::dm())) QFAIL("the scratch tables could not be made");
}

QString runDemo(const QStringList &more) {
    const ConnectionProfile p = Fixture::profile();
    QStringList args{"--database", p.database, "--user", p.user, "--today", "2026-12-16"};
    // A socket, when set, is used instead of host and port.
    if (!p.socket.isEmpty())
        args << "--socket" << p.socket;
    else
        args << "--host" << p.host << "--port" << QString::number(p.port);
    QProcess demo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password goes to the child through its environment rather than its arguments.
    env.insert("TIRONA_DB_PASSWORD", p.password);
    demo.setProcessEnvironment(env);
    demo.start(QCoreApplication::applicationDirPath() + "/../tools/tirona-demo", args + more);
    // Waits up to 5 minutes; a timeout or a non-zero exit gives "failed: " followed by the tool's
    // standard error.
    if (!demo.waitForFinished(300000) || demo.exitCode() != 0)
        return "failed: " + QString::fromUtf8(demo.readAllStandardError());
    return QString::fromUtf8(demo.readAllStandardOutput()).trimmed();
}
