/*
 * A fixed-height widget that paints its text as a sharp Code 39 symbol on white. Its minimum width
 * follows Report::Code39::sharpWidth.
 */
#include "report/barcodelabel.h"

#include <QPainter>
#include <algorithm>

#include "report/barcode.h"

TBarcodeLabel::TBarcodeLabel(QWidget *parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TBarcodeLabel::setText(const QString &text) {
    text_ = text;
    // Wide enough for two pixels a module, as a scanner needs.
    setMinimumWidth(std::max(minimumWidth(), Report::Code39::sharpWidth(text)));
    updateGeometry();
    update();
}

QSize TBarcodeLabel::sizeHint() const {
    return QSize(std::max(220, Report::Code39::sharpWidth(text_)), 48);
}

void TBarcodeLabel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Two pixels are kept clear above and below; empty text paints only the white background.
    if (!text_.isEmpty()) Report::Code39::paintSharp(p, rect().adjusted(0, 2, 0, -2), text_);
}
