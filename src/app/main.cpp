#include <QApplication>
#include <QCommandLineParser>
#include <QCursor>
#include <memory>

#include "app/modes.h"
#include "app/style.h"
#include "app/wiring.h"
#include "core/dm.h"
#include "core/query.h"
#include "core/settings.h"
#include "session/kavero.h"
#include "session/login.h"

namespace {

void addOptions(QCommandLineParser &p) {
    p.addHelpOption();
    p.addOption({QStringLiteral("config"),
                 QStringLiteral("Settings file to use instead of koneksi_online.ini."),
                 QStringLiteral("FILE")});
    p.addOption(
        {QStringLiteral("create-admin"),
         QStringLiteral("Add an administrator to the database and end (password generated and printed "
                        "once, or read with --password-stdin)."),
         QStringLiteral("USER")});
    p.addOption({QStringLiteral("password-stdin"), QStringLiteral("Read the password from standard input.")});
    p.addOption(
        {QStringLiteral("tour"),
         QStringLiteral("Unattended walk: log in, save pictures of the windows into DIR, log out, end."),
         QStringLiteral("DIR")});
    p.addOption(
        {QStringLiteral("user"), QStringLiteral("The user name for --tour."), QStringLiteral("USER")});
    p.addOption({QStringLiteral("temporary-admin"),
                 QStringLiteral("For --tour: log in as a temporary administrator removed afterwards.")});
}

bool wantsConsoleOnly(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--create-admin" || a.startsWith("--create-admin=") || a == "-h" || a == "--help")
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char **argv) {
    // Modes that need no display.
    if (wantsConsoleOnly(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("TIRONA"));
        QCommandLineParser parser;
        addOptions(parser);
        parser.process(app);
        if (parser.isSet(QStringLiteral("config"))) Settings::setPath(parser.value(QStringLiteral("config")));
        return createAdminMode(parser.value(QStringLiteral("create-admin")),
                               parser.isSet(QStringLiteral("password-stdin")));
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TIRONA"));
    QApplication::setApplicationDisplayName(QStringLiteral("TIRONA"));
    QCommandLineParser parser;
    addOptions(parser);
    parser.process(app);
    if (parser.isSet(QStringLiteral("config"))) Settings::setPath(parser.value(QStringLiteral("config")));

    applyStyle(app);
    Busy::hook = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };

    TDM dm;

    // Every screen is created once. The login screen is the base window; the
    // main window opens modally above it for each session.
    auto FLogin = std::make_unique<TFLogin>(&dm);
    TFkavero *Fkavero = new TFkavero(&dm, FLogin.get(), FLogin.get());
    FLogin->setMainWindow(Fkavero);

    // Every subsystem creates its screens and plugs them into the main window.
    plugEverySubsystem(dm, Fkavero);

    if (parser.isSet(QStringLiteral("tour"))) {
        TourOptions tour;
        tour.dir = parser.value(QStringLiteral("tour"));
        tour.user = parser.value(QStringLiteral("user"));
        tour.temporaryAdmin = parser.isSet(QStringLiteral("temporary-admin"));
        if (!tour.user.isEmpty()) {
            if (!parser.isSet(QStringLiteral("password-stdin"))) {
                fprintf(stderr, "tirona: --tour --user USER reads the password with --password-stdin\n");
                return 2;
            }
            tour.password = readStdinLine();
        }
        return tourMode(dm, FLogin.get(), Fkavero, tour);
    }

    QObject::connect(FLogin.get(), &TFLogin::programEnd, &app, &QApplication::quit, Qt::QueuedConnection);
    FLogin->show();
    FLogin->activate();
    return app.exec();
}
