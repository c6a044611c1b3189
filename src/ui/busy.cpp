/*
 * Installs a hook that shows Qt's wait cursor while a statement runs and restores it afterwards,
 * and does nothing when no widget application exists.
 */
#include "ui/busy.h"

#include <QApplication>

#include "core/query.h"

void installBusyCursor() {
    Busy::hook = [](bool on) {
        if (!qApp || !qobject_cast<QApplication *>(qApp)) return;
        if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    };
}
