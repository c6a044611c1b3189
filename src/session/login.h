#pragma once
#include <QUrl>
#include <functional>

#include "ui/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TClickLabel;
class TFkavero;

// The login screen: the program's base window for the whole run. Choosing the
// church and branch applies the connection profile from the settings file,
// connects and checks the program's version; an accepted login opens the main
// window modally above it. Closing it ends the program.
class TFLogin : public TScreen {
    Q_OBJECT
  public:
    explicit TFLogin(TDM *dm, QWidget *parent = nullptr);

    static const char *const kVersion;  // "1.5.22"

    // The main window opened by an accepted login.
    void setMainWindow(TFkavero *main) { Main = main; }

    // Handlers.
    void FormActivate() override;        // the initial state
    void ComboBox1Change();              // church chosen
    void ComboBox2Change();              // branch chosen: profile, connect, version check
    void Panel5Click();                  // LOGIN (also Enter in the password field)
    void Panel6Click();                  // CLOSE
    void LinkClick(const QString &key);  // one of the three links: [links] key
    void TimerIndikatorTimer();
    void TimerReconnectTimer();
    void TimerTimeOutTimer();

    // Called by the main window's logout: user fields emptied, cursor in the
    // user name, keep-alive timer started.
    void afterLogout();

    // Whether the operating system reports a network adapter with a hardware
    // address (loopback adapters do not count).
    static bool networkPresent();
    // Opens a web address in the desktop's browser; tests and the tour replace it.
    static std::function<void(const QUrl &)> urlOpener;

    // Controls (named as on the screen).
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QPushButton *Panel5;
    QPushButton *Panel6;
    QLabel *Label6;
    QLabel *Label7;
    QLabel *Label8;
    QLabel *Label9;
    QLabel *Label10;
    QLabel *ImageNetwork;
    QLabel *ImageDatabase;
    QProgressBar *Gauge1;
    TClickLabel *LabelWebsite;
    TClickLabel *LabelWargaJemaat;
    TClickLabel *LabelMPUK;
    QTimer *TimerIndikator;  // indicators, every 10 ms
    QTimer *TimerReconnect;  // reconnect, every 10 s
    QTimer *TimerTimeOut;    // keep-alive, every 55 s

  signals:
    // The login screen was closed: the program ends.
    void programEnd();

  protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

  private:
    void userFields(bool enabled);
    void resetAfterRefusal();
    // Records today's maintenance run; false when another workstation has
    // just recorded it.
    bool claimTodaysRun();
    bool findUser(const QString &typedUser);
    void showChurch();  // Label6 from `gereja`, on Q8
    void setIndicator(QLabel *caption, QLabel *picture, int which, bool on);
    // Runs a timer's work unless another timer's work (or its error box) is still open.
    void timerWork(const std::function<void()> &work);

    TFkavero *Main = nullptr;
    bool timerBusy_ = false;
};
