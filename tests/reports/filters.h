#pragma once
// Driving a report's filter screen as a person would.
#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "reports/data.h"
#include "ui/filterscreen.h"

namespace ReportData {

using Picks = QList<QPair<int, QString>>;  // filter index, item ("" for a plain check or radio)

// Sets the screen's controls and presses "Preview"; the document previewed,
// or an empty one when nothing was.
inline Report::Document preview(TFilterScreen &s, const Picks &picks) {
    s.activate();
    for (const auto &[i, item] : picks) {
        if (QAbstractButton *t = s.toggle(i)) t->click();
        if (!item.isEmpty()) {
            QComboBox *c = s.list(i);
            const int at = c->findText(item);
            if (at < 0) qFatal("no item %s", qPrintable(item));
            c->setCurrentIndex(at);
        }
    }
    const int before = int(Report::previewed().size());
    s.Button1->click();
    return int(Report::previewed().size()) > before ? lastPreview() : Report::Document();
}

}  // namespace ReportData
Q_DECLARE_METATYPE(ReportData::Picks)
