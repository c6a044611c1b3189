#include "session/gaugerun.h"

#include <QProgressBar>
#include <QStyle>

TGaugeRun::TGaugeRun(QProgressBar *bar, int total) : bar_(bar), total_(total) {
    if (!bar_) return;
    bar_->setMinimum(0);
    bar_->setMaximum(total_);
    bar_->setValue(0);
    setPhase(false);
    bar_->show();
}

TGaugeRun::~TGaugeRun() {
    if (bar_) bar_->hide();
}

void TGaugeRun::step() {
    ++position_;
    if (!bar_) return;
    // Compared in whole numbers: position * 2 > total is "beyond half".
    const bool high = qint64(position_) * 2 > qint64(total_);
    if (high != high_) setPhase(high);
    bar_->setValue(position_);
}

void TGaugeRun::finish() {
    position_ = total_ - 1;
    step();
}

void TGaugeRun::setPhase(bool high) {
    high_ = high;
    bar_->setProperty("phase", high ? QStringLiteral("high") : QStringLiteral("low"));
    // A property selector in the style sheet is matched only at polish time.
    bar_->style()->unpolish(bar_);
    bar_->style()->polish(bar_);
    bar_->update();
}
