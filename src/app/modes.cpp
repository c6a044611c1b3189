/*
 * Runs the program's modes that work without a person at the screen. createAdminMode and
 * adminCommandMode connect with the settings file's profile. adminCommandMode also checks an
 * account against the program's user table and its Tools right, then backs up or imports, printing
 * messages through a console message service. tourMode drives the real login screen and main
 * window: it logs in, takes pictures of the menus and of the plugged screens, logs out and reports
 * the files. All text output goes through two shared streams on standard output and standard
 * error.
 */
#include "app/modes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <string>

#include "admin/backupdb.h"
#include "admin/importdata.h"
#include "core/credentials.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "session/access.h"
#include "sheet/sheet.h"
#include "session/accounts.h"
#include "session/kavero.h"
#include "session/login.h"
#include "ui/recorder.h"

namespace {

// One stream per process for each of standard output and standard error, flushed by each Qt::endl.
QTextStream &out() {
    static QTextStream s(stdout);
    return s;
}
QTextStream &err() {
    static QTextStream s(stderr);
    return s;
}

// Processes events for ms milliseconds, at most 20 ms at a time, so windows are laid out and
// painted before a picture is grabbed; timers and modal loops keep running meanwhile.
void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

QString readStdinLine() {
    std::string line;
    std::getline(std::cin, line);
    QString s = QString::fromStdString(line);
    while (s.endsWith(QLatin1Char('\r')) || s.endsWith(QLatin1Char('\n'))) s.chop(1);
    return s;
}

int createAdminMode(const QString &user, bool passwordFromStdin) {
    try {
        TDM dm(QStringLiteral("create-admin"));
        dm.applyProfileFromSettings();
        dm.ZConnection1.connect();
        // A generated password is printed once; a password read from standard input is never
        // echoed.
        const QString password = passwordFromStdin ? readStdinLine() : Accounts::generatePassword();
        Accounts::createAdministrator(dm, user, password);
        if (passwordFromStdin)
            out() << "Administrator \"" << user << "\" created." << Qt::endl;
        else
            out() << "Administrator \"" << user << "\" created. Password (shown only now): " << password
                  << Qt::endl;
        return 0;
    } catch (const SettingsError &e) {
        err() << "tirona: " << e.message() << Qt::endl;
    } catch (const DbError &e) {
        err() << "tirona: " << e.message() << Qt::endl;
    }
    return 1;
}

namespace {

// Messages of the command-line modes: printed, one per line; questions get "no".
class ConsoleMsg : public Msg::Service {
public:
    void show(Msg::Kind, const QString &text) override { out() << text << Qt::endl; }
    // Every question is printed and answered no, so a mode never waits for a reply.
    bool confirm(const QString &text) override {
        out() << text << Qt::endl;
        return false;
    }
    bool input(const QString &, const QString &, QString &) override { return false; }
    QString openFile(const QString &, const QString &) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &) override { return {}; }
};

}  // namespace

int adminCommandMode(AdminCommand command, const QString &file, const QString &user) {
    ConsoleMsg console;
    Msg::setService(&console);
    // Resets the message service on every way out of the function, exceptions included, so nothing
    // keeps a pointer to the local console object.
    struct Restore {
        ~Restore() { Msg::setService(nullptr); }
    } restore;
    const QString password = readStdinLine();
    try {
        TDM dm(QStringLiteral("admin-command"));
        dm.applyProfileFromSettings();
        dm.ZConnection1.connect();
        dm.Q1.clear();
        dm.Q1.add(QStringLiteral("select pswd from user"));
        dm.Q1.add(QStringLiteral("where username=:un"));
        dm.Q1.param(QStringLiteral("un")).setText(user);
        dm.Q1.open();
        // When the user has no row, stored stays empty, and the password is judged by
        // Credentials::matches as for any other account.
        const QString stored = dm.Q1.recordCount() ? dm.Q1.field(QStringLiteral("pswd")).asString() : QString();
        if (!Credentials::matches(stored, password)) {
            Msg::error(QStringLiteral("Maaf...Username atau Password anda salah!"));
            return 1;
        }
        dm.userName = user;
        if (!Access::check(dm, QStringLiteral("Tools"))) return 1;
        // Backup exits with 0 only when backupTo reports success. Import always exits with 0 and
        // prints how many households were added.
        if (command == AdminCommand::Backup) return TFBackupDB::backupTo(file) ? 0 : 1;
        const int added = TFImportData::importHouseholds(dm, file);
        Msg::info(QStringLiteral("%1 data header_kk berhasil di-import").arg(added));
        return 0;
    } catch (const SettingsError &e) {
        Msg::error(e.message());
    } catch (const DbError &e) {
        Msg::error(e.message());
    } catch (const Sheet::Error &e) {
        Msg::error(e.message());
    }
    return 1;
}

namespace {
// A caption as a file name: "Per Wilayah/Sektor" -> "per-wilayah-sektor".
QString fileName(QString caption) {
    // Drops accelerator marks, lowercases, turns each run of other characters into one hyphen and
    // removes trailing hyphens. A caption that starts with a space or symbol keeps a leading
    // hyphen, so "&Laporan Data" gives laporan-data and " Data" gives -data.
    caption.remove(QLatin1Char('&'));
    QString out;
    for (const QChar c : caption.toLower()) {
        if (c.isLetterOrNumber())
            out += c;
        else if (!out.endsWith(QLatin1Char('-')))
            out += QLatin1Char('-');
    }
    while (out.endsWith(QLatin1Char('-'))) out.chop(1);
    return out;
}
}  // namespace

int tourMode(TDM &dm, TFLogin *login, TFkavero *main, const TourOptions &options) {
    MsgRecorder messages;  // nobody is there to close a message box
    TFLogin::urlOpener = [](const QUrl &) {};
    QDir().mkpath(options.dir);
    const QDir dir(options.dir);
    QStringList saved, tooLarge;
    auto save = [&](const QPixmap &pm, const QString &name) {
        const QString path = dir.absoluteFilePath(name);
        if (pm.save(path))
            saved << path;
        else
            err() << "tirona: could not write " << path << Qt::endl;
    };
    // Grabs the whole primary screen, because open menus are separate popups that a window grab
    // would miss. With no screen, the empty picture fails to save and the failure is reported.
    auto screenshot = [&](const QString &name) {
        QScreen *s = QGuiApplication::primaryScreen();
        save(s ? s->grabWindow(0) : QPixmap(), name);
    };
    // Prints every message the run recorded, then the saved files, and passes the exit code
    // through.
    auto report = [&](int code) {
        for (const QString &m : messages.all()) err() << "message: " << m << Qt::endl;
        out() << "Tour pictures in " << dir.absolutePath() << ":" << Qt::endl;
        for (const QString &p : saved) out() << "  " << p << Qt::endl;
        return code;
    };

    login->show();
    login->activate();
    settle(300);
    save(login->grab(), QStringLiteral("00-login-start.png"));
    // The first church and then the first branch are chosen and their change handlers run. An
    // enabled user field is taken as the sign that both succeeded.
    login->ComboBox1->setCurrentIndex(0);
    guarded([&] { login->ComboBox1Change(); });
    login->ComboBox2->setCurrentIndex(0);
    guarded([&] { login->ComboBox2Change(); });
    if (!login->Edit1->isEnabled()) {
        err() << "tirona: the church and branch could not be chosen" << Qt::endl;
        return report(1);
    }

    QString user = options.user, password = options.password;
    // Without a user or a temporary administrator, the tour only takes a picture of the login
    // screen and ends with status 0.
    if (user.isEmpty() && !options.temporaryAdmin) {
        login->Edit1->setFocus();
        settle(300);
        save(login->grab(), QStringLiteral("01-login.png"));
        out() << "No user given: the login screen only." << Qt::endl;
        return report(0);
    }
    if (options.temporaryAdmin) {
        // The temporary name is tour- followed by six generated characters in lower case. It is
        // removed after the logout, even when the login was not accepted.
        user = QStringLiteral("tour-") + Accounts::generatePassword(6).toLower();
        password = Accounts::generatePassword();
        if (!guarded([&] { Accounts::createAdministrator(dm, user, password); })) return report(1);
    }
    login->Edit1->setText(user);
    login->Edit2->setText(password);
    login->Edit2->setFocus();
    settle(300);
    save(login->grab(), QStringLiteral("01-login.png"));

    // The main window opens through its real modal loop; the walk runs inside
    // it once the window is up and ends with the logout, which closes it.
    bool mainShown = false;
    // Runs from a timer inside the modal loop that the login click enters, so Panel5Click returns
    // only after the walk's logout. If the main window is not visible when the timer fires, the
    // walk does nothing and mainShown stays false.
    auto walk = [&] {
        if (!main->isVisible()) return;
        mainShown = true;
        settle(700);
        save(main->grab(), QStringLiteral("02-main-window.png"));
        // Pictures are numbered from 03 on, after 00 to 02 for the login and the main window, in
        // two digits with a leading zero. The first enabled menu, captioned &File, would give
        // 03-menu-file.png.
        int n = 3;
        for (QAction *a : main->menuBar()->actions()) {
            QMenu *m = a->menu();
            if (!m || !a->isEnabled()) continue;
            main->menuBar()->setActiveAction(a);
            settle(300);
            // Open the first submenu chain as a person pointing at it would.
            for (QMenu *level = m; level && level->isVisible();) {
                QAction *subAction = nullptr;
                for (QAction *s : level->actions())
                    if (s->menu() && s->isEnabled()) {
                        subAction = s;
                        break;
                    }
                if (!subAction) break;
                level->setActiveAction(subAction);
                QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
                QApplication::sendEvent(level, &right);
                settle(250);
                level = subAction->menu();
            }
            screenshot(QStringLiteral("%1-menu-%2.png").arg(n++, 2, 10, QLatin1Char('0')).arg(fileName(a->text())));
            while (QWidget *p = QApplication::activePopupWidget()) p->close();
            settle(150);
        }
        // Every screen plugged into a command, opened from its command.
        for (int c = int(Cmd::None) + 1; c <= int(Cmd::UpdatePassword); ++c) {
            const Cmd cmd = Cmd(c);
            if (!main->plugged(cmd)) continue;
            QAction *a = main->action(cmd);
            const QString caption = fileName(a ? a->text() : QStringLiteral("update-password"));
            const QString name =
                QStringLiteral("%1-screen-%2.png").arg(n++, 2, 10, QLatin1Char('0')).arg(caption);
            // The screen on top (a modal screen, or a window such as a report
            // preview that waits for its own closing) is pictured and closed;
            // the timer keeps looking until the command has returned, for
            // screens that take longer to open and for windows opened in turn.
            QTimer grabber;
            // Fires every 600 ms while perform runs. It takes the active modal widget, or else the
            // last visible top-level window that is not the main window, the login screen or a
            // menu. Several windows opened by one command are saved under the same name, each
            // replacing the last.
            QObject::connect(&grabber, &QTimer::timeout, [&] {
                QWidget *w = QApplication::activeModalWidget();
                if (!w || w == main) {
                    w = nullptr;
                    for (QWidget *top : QApplication::topLevelWidgets())
                        if (top->isVisible() && top != main && top != login && !top->inherits("QMenu")) w = top;
                }
                if (!w) return;
                save(w->grab(), name);
                // A screen larger than the display puts its buttons out of reach.
                const QSize frame = w->frameGeometry().size();
                const QSize display = QGuiApplication::primaryScreen()->size();
                if (frame.width() > display.width() || frame.height() > display.height())
                    tooLarge << QStringLiteral("%1 (%2x%3)").arg(name).arg(frame.width()).arg(frame.height());
                w->close();
            });
            grabber.start(600);
            // perform blocks while its screen is open, so the timer closing that screen is what
            // lets it return.
            main->perform(cmd);
            grabber.stop();
        }
        main->perform(Cmd::Logout);
    };
    QTimer::singleShot(200, main, walk);
    guarded([&] { login->Panel5Click(); });
    settle(300);
    save(login->grab(), QStringLiteral("99-login-after-logout.png"));

    if (options.temporaryAdmin) guarded([&] { Accounts::removeUser(dm, user); });
    if (!mainShown) {
        err() << "tirona: the login was not accepted" << Qt::endl;
        return report(1);
    }
    for (const QString &t : tooLarge) err() << "tirona: larger than the display: " << t << Qt::endl;
    // Any screen larger than the display makes the status 1, even though every picture was taken.
    return report(tooLarge.isEmpty() ? 0 : 1);
}
