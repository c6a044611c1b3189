#pragma once
// The program's windows for tests that go through the menu: the login screen,
// the main window with every subsystem plugged in as the program does it,
// and an administrator's session (category "Semua Menu", a default photo,
// the workstation's scratch tables). Also the demo congregation generator.
#include <QStringList>
#include <memory>

class TFLogin;
class TFkavero;

struct ProgramWindows {
    ProgramWindows();
    ~ProgramWindows();
    // Logs in "admin1" as the login screen would (after Fixture::fresh()).
    void asAdministrator();

    std::unique_ptr<TFLogin> login;
    TFkavero *main = nullptr;
};

// Runs tirona-demo (built beside the tests) on the test database with the
// clock at 16 December 2026; its standard output, or "failed: " and its errors.
QString runDemo(const QStringList &arguments);
