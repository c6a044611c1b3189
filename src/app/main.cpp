/*
 * Starts the program in one of two ways. When the arguments name a command-line mode or ask for
 * help, it builds a QCoreApplication with no display, parses the shared options and hands off to
 * the upgrade, init/join, backup/import or create-admin mode, returning that mode's exit status.
 * Otherwise it builds the QApplication, styles it, creates the data module, the login screen and
 * the main window once, and lets every subsystem plug in its screens. It then either runs the
 * unattended tour or shows the login screen and enters the event loop. Both paths apply --config
 * right after parsing, before any mode or data module is created.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <QCursor>
#include <memory>

#include "app/initdatabase.h"
#include "app/modes.h"
#include "app/upgrade.h"
#include "app/style.h"
#include "core/formats.h"
#include "app/wiring.h"
#include "core/dm.h"
#include "core/query.h"
#include "core/settings.h"
#include "session/kavero.h"
#include "session/login.h"

namespace {

// The console start and the windowed start share these options, so an option meant for either path
// is accepted by both parsers.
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
    p.addOption({QStringLiteral("backup"),
                 QStringLiteral("Back up the database into FILE as --user (password with --password-stdin), "
                                "as Tools > Backup Database does, and end."),
                 QStringLiteral("FILE")});
    p.addOption({QStringLiteral("import"),
                 QStringLiteral("Import the households of the workbook FILE as --user (password with "
                                "--password-stdin), as Tools > Import Data does, and end."),
                 QStringLiteral("FILE")});
    p.addOption({QStringLiteral("init-database"),
                 QStringLiteral("Prepare a server for TIRONA: the database with its schema and reference rows, "
                                "the program's account with only the rights it uses, and a new settings file "
                                "(mode 0600; --config FILE, else the user's). Asks for the password of "
                                "--admin-user once and keeps it nowhere.")});
    // The connection and account options all take a value, so they are added from one table of
    // name, help text and value name.
    for (const auto &[name, help, value] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
             {"host", "For --init-database: the server (default localhost).", "HOST"},
             {"port", "For --init-database: the server's port (default 3306).", "PORT"},
             {"socket", "For --init-database: the server's socket on this machine.", "PATH"},
             {"admin-user", "For --init-database: the server's administrator account (default root).", "USER"},
             {"database", "For --init-database: the database (default tirona).", "NAME"},
             {"app-user", "For --init-database: the program's account (default tirona).", "USER"},
             {"app-host", "For --init-database: where the workstations connect from (default % for a remote server).",
              "HOST"},
             {"ssl-ca", "For --init-database: the CA certificate of the server (TLS).", "FILE"},
             {"ssl-cert", "For --init-database: a client certificate (TLS).", "FILE"},
             {"ssl-key", "For --init-database: the client certificate's key (TLS).", "FILE"}})
        p.addOption({QString::fromLatin1(name), QString::fromLatin1(help), QString::fromLatin1(value)});
    p.addOption({QStringLiteral("reset-password"), QStringLiteral("For --init-database: give an existing program "
                                                                   "account a new password (every workstation then "
                                                                   "needs the new settings file).")});
    p.addOption({QStringLiteral("join"),
                 QStringLiteral("Write a settings file (--config FILE) for another workstation of an existing "
                                "database: --host/--socket, --database, --app-user and TLS files as for "
                                "--init-database; asks for the account's password; changes nothing on the server.")});
    p.addOption({QStringLiteral("require-tls"), QStringLiteral("For --init-database: the program's account may "
                                                                "connect over TLS only.")});
    p.addOption({QStringLiteral("upgrade-database"),
                 QStringLiteral("Upgrade the database of the earlier program (or of an earlier TIRONA) in place to "
                                "this version's schema, after a backup; with --check only report what it would do. "
                                "Takes --host/--port/--socket, --admin-user and --database as --init-database does.")});
    p.addOption({QStringLiteral("check"), QStringLiteral("For --upgrade-database: report, change nothing.")});
    p.addOption({QStringLiteral("clear-active-flags"),
                 QStringLiteral("For --upgrade-database: clear the active flags that programs ended without logout "
                                "left (only when nobody is working).")});
    p.addOption({QStringLiteral("backup-folder"),
                 QStringLiteral("For --upgrade-database: where the backup taken first goes (default: here)."),
                 QStringLiteral("DIR")});
    p.addOption({QStringLiteral("temporary-admin"),
                 QStringLiteral("For --tour: log in as a temporary administrator removed afterwards.")});
}

// Returns the fallback only when the option is absent from the command line.
QString optionValue(const QCommandLineParser &p, const char *name, const QString &fallback = QString()) {
    return p.isSet(QString::fromLatin1(name)) ? p.value(QString::fromLatin1(name)) : fallback;
}

// The server and its administrator account, as --init-database and
// --upgrade-database take them.
ConnectionProfile adminServer(const QCommandLineParser &p) {
    ConnectionProfile server;
    server.host = optionValue(p, "host", QStringLiteral("localhost"));
    // A port that is not a number becomes 0 through toInt.
    server.port = optionValue(p, "port", QStringLiteral("3306")).toInt();
    server.socket = optionValue(p, "socket");
    // The administrator defaults to root; the socket and the TLS files stay empty when not given.
    server.user = optionValue(p, "admin-user", QStringLiteral("root"));
    server.sslCa = optionValue(p, "ssl-ca");
    server.sslCert = optionValue(p, "ssl-cert");
    server.sslKey = optionValue(p, "ssl-key");
    return server;
}

// Scans the raw arguments before any application object exists, because whether a display is
// needed decides which application class to build. Both --backup FILE and --backup=FILE match, and
// -h and --help count too, so help prints without opening a display.
bool wantsConsoleOnly(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        for (const char *option : {"--create-admin", "--backup", "--import", "--init-database",
                                   "--upgrade-database", "--join"})
            if (a == option || a.startsWith(QByteArray(option) + '=')) return true;
        if (a == "-h" || a == "--help") return true;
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
        // For --help, process prints the help and ends the program here.
        parser.process(app);
        if (parser.isSet(QStringLiteral("config"))) Settings::setPath(parser.value(QStringLiteral("config")));
        // The modes are tried in a fixed order; the first one that is set wins, and any others are
        // ignored.
        if (parser.isSet(QStringLiteral("upgrade-database"))) {
            UpgradeOptions o;
            const auto value = [&](const char *name, const QString &fallback) { return optionValue(parser, name, fallback); };
            o.server = adminServer(parser);
            o.database = value("database", o.database);
            o.check = parser.isSet(QStringLiteral("check"));
            o.clearActiveFlags = parser.isSet(QStringLiteral("clear-active-flags"));
            o.backupFolder = value("backup-folder", o.backupFolder);
            // Only the administrator's password is read here. The other choices come from options,
            // with UpgradeOptions' own defaults for those not given.
            const QString password =
                readSecret(QStringLiteral("Password of %1 on the server: ").arg(o.server.user));
            return upgradeDatabaseMode(o, password);
        }
        // --init-database and --join share InitOptions; when both are set, --join is taken.
        if (parser.isSet(QStringLiteral("init-database")) || parser.isSet(QStringLiteral("join"))) {
            InitOptions o;
            auto value = [&](const char *name, const QString &fallback = QString()) {
                return optionValue(parser, name, fallback);
            };
            o.server = adminServer(parser);
            o.database = value("database", o.database);
            o.appUser = value("app-user", o.appUser);
            o.appHost = value("app-host");
            o.settingsFile = value("config");
            o.requireTls = parser.isSet(QStringLiteral("require-tls"));
            o.resetPassword = parser.isSet(QStringLiteral("reset-password"));
            if (parser.isSet(QStringLiteral("join")))
                return joinDatabaseMode(o, readSecret(QStringLiteral("Password of the account %1: ").arg(o.appUser)));
            const QString password =
                readSecret(QStringLiteral("Password of %1 on the server: ").arg(o.server.user));
            return initDatabaseMode(o, password);
        }
        // Backup and import both need an account and a password on standard input. Without them
        // the exit status is 2, before anything connects.
        for (const auto &[option, command] : {std::pair{"backup", AdminCommand::Backup}, std::pair{"import", AdminCommand::Import}}) {
            if (!parser.isSet(QString::fromLatin1(option))) continue;
            if (parser.value(QStringLiteral("user")).isEmpty() || !parser.isSet(QStringLiteral("password-stdin"))) {
                fprintf(stderr, "tirona: --%s needs --user USER and --password-stdin\n", option);
                return 2;
            }
            return adminCommandMode(command, parser.value(QString::fromLatin1(option)), parser.value(QStringLiteral("user")));
        }
        // Reached only when none of the modes above is set, which leaves --create-admin as the
        // mode that led here.
        return createAdminMode(parser.value(QStringLiteral("create-admin")),
                               parser.isSet(QStringLiteral("password-stdin")));
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TIRONA"));
    QApplication::setApplicationDisplayName(QStringLiteral("TIRONA"));
    Fmt::useProgramLocale();
    QCommandLineParser parser;
    addOptions(parser);
    parser.process(app);
    if (parser.isSet(QStringLiteral("config"))) Settings::setPath(parser.value(QStringLiteral("config")));

    applyStyle(app);
    // Busy work shows the wait cursor. Each on must be matched by an off, because override cursors
    // stack and one restore undoes only one set.
    Busy::hook = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };

    // One data module serves the login screen, the main window and every subsystem.
    TDM dm;

    // Every screen is created once. The login screen is the base window; the
    // main window opens modally above it for each session.
    auto FLogin = std::make_unique<TFLogin>(&dm);
    TFkavero *Fkavero = new TFkavero(&dm, FLogin.get(), FLogin.get());
    // Registered before the login screen is shown or the tour starts, so a login can open the main
    // window.
    FLogin->setMainWindow(Fkavero);

    // Every subsystem creates its screens and plugs them into the main window.
    plugEverySubsystem(dm, Fkavero);

    // The tour replaces the interactive run: its exit status ends the program, and this path never
    // enters app.exec().
    if (parser.isSet(QStringLiteral("tour"))) {
        TourOptions tour;
        tour.dir = parser.value(QStringLiteral("tour"));
        tour.user = parser.value(QStringLiteral("user"));
        tour.temporaryAdmin = parser.isSet(QStringLiteral("temporary-admin"));
        // A tour without --user needs no password. With a user, the password must come from
        // standard input, or the exit status is 2.
        if (!tour.user.isEmpty()) {
            if (!parser.isSet(QStringLiteral("password-stdin"))) {
                fprintf(stderr, "tirona: --tour --user USER reads the password with --password-stdin\n");
                return 2;
            }
            tour.password = readStdinLine();
        }
        return tourMode(dm, FLogin.get(), Fkavero, tour);
    }

    // Queued, so quit reaches the application through the event loop rather than from inside the
    // code that emits programEnd.
    QObject::connect(FLogin.get(), &TFLogin::programEnd, &app, &QApplication::quit, Qt::QueuedConnection);
    FLogin->show();
    FLogin->activate();
    return app.exec();
}
