#pragma once
#include <QDialog>
#include <QHash>
#include <functional>

class TDM;

// Runs a handler; a database, settings or other failure becomes the general
// error box instead of crossing the event loop. Returns false when it failed.
bool guarded(const std::function<void()> &handler);

// Base of every screen: one long-lived object created at start, shown modally
// for each opening. `FormActivate()` runs when the screen is shown and when a
// non-modal window it opened (a print preview) has closed; never when a modal
// child (picker, search screen, message box) closes.
class TScreen : public QDialog {
    Q_OBJECT
public:
    explicit TScreen(TDM *dm, QWidget *parent = nullptr);

    // The screen's reset on each activation.
    virtual void FormActivate() {}

    // Shows the screen modally: activation, then the modal loop. A screen
    // never holds its rows (a grid's statement) in a statement that a screen
    // still open below it holds: that is refused with an error before it shows.
    int showModal();
    // Throws std::logic_error when a grid of this screen shows a statement
    // that a grid of a screen open below it shows.
    void checkStatements() const;
    // Runs the activation (guarded).
    void activate();

    // Shows a non-modal window (a print preview) and waits in a local event
    // loop until it has closed; then this screen's activation runs.
    void waitForNonModal(QWidget *window);

    // Tests and the unattended tour replace the modal loop: the hook receives
    // the screen after its activation and returns the dialog result.
    using ModalHook = std::function<int(TScreen *)>;
    static void setModalHook(ModalHook hook);
    static bool hasModalHook();

    TDM *dm() const { return DM; }

    // The smallest display the program serves (1366x768), less a title bar
    // and a panel: no screen is larger than this.
    static QSize largestSize();
    // Makes the screen fit largestSize(): a screen whose content needs more
    // shows it in a scrolling area, and no screen opens larger. Runs before
    // each showing.
    void fitToDisplay();

protected:
    // Connects a signal to a handler that runs guarded.
    template <class Sender, class Signal, class Handler>
    void on(Sender *sender, Signal signal, Handler handler) {
        QObject::connect(sender, signal, this, [handler](auto &&...) { guarded(handler); });
    }

    TDM *DM;

private:
    bool scrolls_ = false;
};
