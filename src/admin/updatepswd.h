#pragma once
#include "ui/screen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Update Password: the current user changes their own password (opened by a
// click on the user name in the main window). The current password is asked
// as well, so a workstation left logged in does not hand the account over.
class TFUpdatePswd : public TScreen {
    Q_OBJECT
  public:
    explicit TFUpdatePswd(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;
    void Button1Click();  // Update
    void CheckBox1Click();

    static const char *const kChanged;
    static const char *const kNoPassword;
    static const char *const kNoUser;
    static const char *const kWrongCurrent;

    QLineEdit *Edit1;      // Username (read-only)
    QLineEdit *Edit3;      // Password Lama: the current password, asked before any change
    QLineEdit *Edit2;      // Password: the new one
    QLabel *Label1;        // (Max.8 Karakter)
    QCheckBox *CheckBox1;  // Show Password
    QPushButton *Button1;  // Update
    QPushButton *Button2;  // Close
};

extern TFUpdatePswd *FUpdatePswd;
