/*
 * Helpers shared by the spreadsheet exports: the folder to save in, a day-and-month label and the
 * show-or-save hand-over.
 */
#include "reports/handover.h"

#include <QDir>
#include <QStandardPaths>

#include "core/formats.h"
#include "sheet/sheet.h"
#include "ui/msg.h"

namespace Reports {

// Falls back to the home folder when there is no documents location, and creates the documents
// folder in case it does not exist yet.
QString exportFolder() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) return QDir::homePath();
    QDir().mkpath(docs);
    return docs;
}

QString dayMonth(const QDate &d) {
    return QString::number(d.day()) + QLatin1Char(' ') + Fmt::monthName(d.month());
}

void handOver(Sheet::Writer &w, const QString &question, const QString &proposed) {
    if (Msg::confirm(question)) {
        Msg::info("Hasil Ditampilkan");
    } else {
        QString name = proposed;
        // A cancelled prompt or a blank name saves under the proposed name.
        if (!Msg::input("Nama File", "hasil export", name) || name.trimmed().isEmpty()) name = proposed;
        w.save(name);
    }
    w.show();
}

}  // namespace Reports
