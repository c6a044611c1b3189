#pragma once
#include <QString>

class TDM;
class TFLogin;
class TFkavero;

// The program's modes besides the normal start.

// --create-admin USER: adds the first administrator to the database named by
// the settings file. The password is read from standard input (one line) with
// --password-stdin, else generated and printed once. Exit code 0 on success.
int createAdminMode(const QString &user, bool passwordFromStdin);

// --tour DIR: an unattended walk for machines without a person in front of
// them: chooses the church and branch, logs in (as --user with the password
// from standard input, or as a temporary administrator removed afterwards),
// saves pictures of the login screen, the main window and its menus into DIR,
// logs out and ends. Without a user it pictures the login screen only.
struct TourOptions {
    QString dir;
    QString user;
    QString password;
    bool temporaryAdmin = false;
};
int tourMode(TDM &dm, TFLogin *login, TFkavero *main, const TourOptions &options);

// --backup FILE / --import FILE with --user USER --password-stdin: the backup
// or the household import of the Tools menu, for a user whose password matches
// and whose category holds the right to the Tools menu (a nightly backup can
// run from a scheduler). The screens' messages go to standard output; the exit
// status is 0 on success, 1 otherwise.
enum class AdminCommand { Backup, Import };
int adminCommandMode(AdminCommand command, const QString &file, const QString &user);

// One line from standard input, without its line end.
QString readStdinLine();
