#include "ui/screen.h"

#include <QApplication>
#include <QEventLoop>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/dberror.h"
#include "core/inputerror.h"
#include "core/query.h"
#include "ui/grid.h"
#include "ui/msg.h"

namespace {
TScreen::ModalHook g_modalHook;
// The screens shown modally and not yet closed, the innermost last.
QList<QPointer<TScreen>> g_open;

// The statements shown by the screen's own grids. Screens are children of the
// screen that creates them (every screen of the main window, a search screen
// of its editor): the grids of those belong to them, not to their owner.
QList<const TQuery *> heldStatements(const TScreen *screen) {
    QList<const TQuery *> held;
    for (const TDBGrid *grid : screen->findChildren<TDBGrid *>()) {
        const QObject *owner = grid->parent();
        while (owner && !qobject_cast<const TScreen *>(owner)) owner = owner->parent();
        if (owner == screen && grid->source()) held << grid->source();
    }
    return held;
}
}  // namespace

void TScreen::checkStatements() const {
    const QList<const TQuery *> mine = heldStatements(this);
    for (const QPointer<TScreen> &below : g_open) {
        if (!below || below == this) continue;
        for (const TQuery *q : heldStatements(below))
            if (mine.contains(q))
                throw std::logic_error(QStringLiteral("%1 and %2 hold their rows in the same statement %3")
                                           .arg(below->objectName(), objectName(), q->name())
                                           .toStdString());
    }
}

bool guarded(const std::function<void()> &handler) {
    try {
        handler();
        return true;
    } catch (const DbError &e) {
        // Input the strict session refused (too long, out of range, not a
        // number or date) is told in the user's words, naming the column;
        // every other database failure shows the general error box.
        if (const QString m = InputError::message(e); !m.isEmpty())
            Msg::error(m);
        else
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

QSize TScreen::largestSize() {
    return QSize(1366 - 16, 768 - 40 - 32);
}

void TScreen::fitToDisplay() {
    QLayout *l = layout();
    if (!l || (windowFlags() & Qt::FramelessWindowHint)) return;  // the main window fills the display
    const QSize limit = largestSize();
    l->activate();
    const QSize need = l->totalMinimumSize();
    if (!scrolls_ && (need.height() > limit.height() || need.width() > limit.width())) {
        // The content moves into a scrolling area with its layout and widgets.
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("ScrollContent"));
        content->setLayout(l);
        auto *area = new QScrollArea(this);
        area->setObjectName(QStringLiteral("ScrollArea"));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setWidget(content);
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(area);
        scrolls_ = true;
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
        const QSize want = content->sizeHint() + QSize(bar, bar);
        setMinimumSize(QSize(std::min(want.width(), 480), std::min(want.height(), 360)));
        resize(size().expandedTo(want).boundedTo(limit));  // as wide as it was drawn, where it fits
    }
    if (width() > limit.width() || height() > limit.height()) resize(size().boundedTo(limit));
}

int TScreen::showModal() {
    checkStatements();
    g_open << this;
    struct Closed {
        TScreen *screen;
        ~Closed() { g_open.removeAll(QPointer<TScreen>(screen)); }
    } closed{this};
    activate();
    fitToDisplay();  // after the activation, which may change what the screen shows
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
