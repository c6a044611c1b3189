#pragma once
#include <QHash>
#include <functional>

#include "session/commands.h"
#include "ui/screen.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class TClickLabel;
class QProgressBar;
class TDashboard;
class TFLogin;

// The main window: borderless, maximised, shown modally above the login
// screen for the length of a session; closing it is the logout. It holds the
// whole menu tree and the toolbar; every command runs its access check and
// photo precondition and then the screen plugged into it.
class TFkavero : public TScreen {
    Q_OBJECT
  public:
    TFkavero(TDM *dm, TFLogin *login, QWidget *parent = nullptr);

    // Plugs a screen into a command: `open` runs after the command's checks
    // have passed. One line per screen in its subsystem's wiring function.
    void plug(Cmd cmd, std::function<void()> open);
    bool plugged(Cmd cmd) const { return plugs_.contains(cmd); }

    // Performs a command as its toolbar button does: the entry's own checks,
    // or for an entry of "Report", "Tools" or "Keuangan" that menu's check.
    // A disabled entry is not performed. Returns whether the checks passed.
    bool perform(Cmd cmd);

    // The menu action of a command (the entry that can be chosen), a
    // top-level menu by its caption, the menu bar.
    QAction *action(Cmd cmd) const;
    QMenu *topMenu(const QString &caption) const;
    QMenuBar *menuBar() const { return MainMenu1; }

    void FormActivate() override;
    // The logout: `active` "T", scratch tables dropped, login screen ready,
    // timers. Runs once per session, however the window is closed.
    void FormClose();
    void SpeedButton13Click();  // "Refresh Grafik"

    TDashboard *Dashboard;
    QLabel *LabelTema;       // "Tema Tahunan :" caption
    QLabel *LabelTemaIsi;    // the theme text
    TClickLabel *LabelUser;  // the current user name
    QLabel *StatusPanel1;    // "TORV " + church name
    QLabel *StatusPanel2;    // workstation number
    QStatusBar *StatusBar1;
    QProgressBar *Gauge1;  // progress of the year rollover, hidden otherwise
    QToolBar *ToolBar1;
    QTimer *TimerTimeOut;  // keep-alive, every 55 s (every 10 s while the connection is lost)
    QLabel *LabelKoneksi;  // "connection lost, retrying", shown only then
    static const QString kConnectionLost;
    // One keep-alive tick: the next one comes whatever this one's outcome.
    void keepAliveTick();

  public slots:
    void done(int r) override;

  protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

  private:
    struct Entry {
        QString key;      // own access check
        QString menuKey;  // check of its top-level menu ("Report", "Tools", "Keuangan")
        QString topMenu;
        bool photo = false;
        bool disabled = false;
        QAction *action = nullptr;
    };
    void buildMenu(QMenu *menu, const QList<MenuNode> &nodes, const MenuNode &top, bool blocked);
    void menuOpening(const MenuNode &top);
    void chosen(Cmd cmd);  // a menu entry was chosen
    bool checks(const Entry &e);
    void run(Cmd cmd);

    TFLogin *Login;
    QMenuBar *MainMenu1;
    QHash<Cmd, Entry> entries_;
    QHash<QString, QMenu *> topMenus_;
    QHash<QString, bool> menuAllowed_;  // the verdict of this session's latest opening of a checked menu
    QHash<Cmd, std::function<void()>> plugs_;
    bool inSession_ = false;
    int keepAliveInterval_ = 0;  // the interval while the connection is sound
};
