// Every screen opened through its menu entry, with the main window open
// below, as on the smallest display the office uses (1366x768): the screen
// fits, its buttons within reach, and its calendars speak Indonesian.
#include <QAction>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "session/commands.h"
#include "session/kavero.h"
#include "session/login.h"
#include "support/fixture.h"
#include "support/programwindow.h"

namespace {

const QSize kDisplay(1366, 768);

// Every action of a menu and its submenus that carries a command.
void actions(QMenu *m, QList<QAction *> &out) {
    // Submenus are walked, not collected; disabled actions, separators and captionless entries are
    // skipped.
    for (QAction *a : m->actions()) {
        if (a->menu())
            actions(a->menu(), out);
        else if (a->isEnabled() && !a->isSeparator() && !a->text().isEmpty())
            out << a;
    }
}

}  // namespace

class Screens : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramWindows> windows;
    TFkavero *main = nullptr;
    // Faults accumulate so one run reports every oversized screen or foreign calendar; seen names
    // each screen looked at.
    QStringList faults, seen;

    void look(TScreen *s) {
        s->show();
        QCoreApplication::processEvents();
        // Expanding to the minimum size counts a screen that cannot shrink at its least size.
        const QSize frame = s->frameGeometry().size().expandedTo(s->minimumSize());
        seen << s->objectName();
        if (frame.width() > kDisplay.width() || frame.height() > kDisplay.height())
            faults << QString("%1 (%2) is %3x%4").arg(s->objectName(), s->windowTitle()).arg(frame.width()).arg(frame.height());
        for (QDateEdit *d : s->findChildren<QDateEdit *>()) {
            // Qt numbers days from Monday as 1, so dayName(1) must be "Senin"; a date edit without
            // a popup calendar counts as a fault too.
            if (!d->calendarPopup() || d->calendarWidget()->locale().standaloneMonthName(12) != "Desember" ||
                d->calendarWidget()->locale().dayName(1) != "Senin")
                faults << s->objectName() + "." + d->objectName() + ": calendar not in Indonesian";
        }
        for (QCalendarWidget *c : s->findChildren<QCalendarWidget *>())
            if (c->locale().standaloneMonthName(12) != "Desember")
                faults << s->objectName() + "." + c->objectName() + ": calendar not in Indonesian";
        s->hide();
    }

  private slots:
    void initTestCase() {
        windows = std::make_unique<ProgramWindows>();
        main = windows->main;
        Fixture::fresh();
        windows->asAdministrator();
    }

    void everyScreenFitsTheDisplay() {
        // Every modal screen other than the main window is looked at and rejected at once; the
        // main window's own modal run walks the whole menu bar instead.
        TScreen::setModalHook([this](TScreen *s) {
            if (s != main) {
                look(s);
                return int(QDialog::Rejected);
            }
            for (QAction *top : main->menuBar()->actions()) {
                if (!top->menu() || !top->isEnabled()) continue;
                QList<QAction *> entries;
                actions(top->menu(), entries);
                for (QAction *a : entries) {
                    // Logout is skipped since it would end the session; '&' marks the mnemonic.
                    if (a->text().remove('&') == "Logout") continue;
                    // Emitted before each trigger, as opening the menu would, so entries refreshed
                    // on show are current.
                    emit top->menu()->aboutToShow();
                    a->trigger();
                }
            }
            return 0;
        });
        main->showModal();
        // Spot check that these four screens were actually reached.
        for (const char *name : {"FIbadahPelkat", "FMajelis", "FKatekisasi", "FWargaJemaat"})
            QVERIFY2(seen.contains(name), name);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

QTEST_MAIN(Screens)
#include "screens.moc"
