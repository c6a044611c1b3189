#pragma once
#include "ui/screen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Update Password: the current user changes their own password (opened by a
// click on the user name in the main window).
class TFUpdatePswd : public TScreen {
    Q_OBJECT
  public:
    explicit TFUpdatePswd(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;
    void Button1Click();  // Update
    void CheckBox1Click();

    // What the password field holds on opening: eight characters that stand
    // for "unchanged" and are never stored as a password.
    static const char *const kPlaceholder;
    static const char *const kChanged;
    static const char *const kNoPassword;
    static const char *const kNoUser;

    QLineEdit *Edit1;      // Username (read-only)
    QLineEdit *Edit2;      // Password
    QLabel *Label1;        // (Max.8 Karakter)
    QCheckBox *CheckBox1;  // Show Password
    QPushButton *Button1;  // Update
    QPushButton *Button2;  // Close
};

extern TFUpdatePswd *FUpdatePswd;
