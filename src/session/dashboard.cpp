/*
 * Builds the dashboard as one vertical layout whose only widget is the chart area, which takes all
 * spare height, and hands the church-name label to the charts to be placed in their strip.
 * refresh() and activate() pass straight to the charts, and churchName() reads the label's text
 * back.
 */
#include "session/dashboard.h"

#include <QLabel>
#include <QVBoxLayout>

#include "session/charts.h"

TDashboard::TDashboard(TDM *dm, QWidget *parent) : QWidget(parent), DM(dm) {
    setObjectName(QStringLiteral("Dashboard"));
    setAttribute(Qt::WA_StyledBackground);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(12, 10, 12, 10);
    LabelGereja = new QLabel(this);
    LabelGereja->setObjectName(QStringLiteral("LabelGereja"));
    LabelGereja->setAlignment(Qt::AlignCenter);
    LabelGereja->setTextFormat(Qt::PlainText);  // the church's stored name
    Charts = new TCharts(DM, this);
    Charts->placeInStrip(LabelGereja);
    lay->addWidget(Charts, 1);
}

void TDashboard::refresh() { Charts->refresh(); }

void TDashboard::activate() { Charts->activate(); }

void TDashboard::setChurchName(const QString &name) {
    LabelGereja->setText(name);
}

QString TDashboard::churchName() const {
    return LabelGereja->text();
}
