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

// One line from standard input, without its line end.
QString readStdinLine();
