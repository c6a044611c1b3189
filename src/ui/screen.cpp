#include "ui/screen.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>

#include "core/dberror.h"
#include "ui/msg.h"

namespace {
TScreen::ModalHook g_modalHook;
}

bool guarded(const std::function<void()> &handler) {
    try {
        handler();
        return true;
    } catch (const DbError &e) {
        Msg::dbError(e);
    } catch (const SettingsError &e) {
        Msg::error(e.message());
    } catch (const std::exception &e) {
        Msg::error(QString::fromUtf8(e.what()));
    }
    return false;
}

TScreen::TScreen(TDM *dm, QWidget *parent) : QDialog(parent), DM(dm) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
}

void TScreen::activate() {
    guarded([this] { FormActivate(); });
}

int TScreen::showModal() {
    activate();
    if (g_modalHook) return g_modalHook(this);
    return exec();
}

void TScreen::waitForNonModal(QWidget *window) {
    // Under a modal hook (tests, tour) nobody is there to close the window.
    if (!g_modalHook) {
        QPointer<QWidget> w(window);
        window->show();
        window->raise();
        while (w && w->isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    activate();
}

void TScreen::setModalHook(ModalHook hook) { g_modalHook = std::move(hook); }
bool TScreen::hasModalHook() { return bool(g_modalHook); }
