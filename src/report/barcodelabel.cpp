#include "report/barcodelabel.h"

#include <QPainter>

#include "report/barcode.h"

TBarcodeLabel::TBarcodeLabel(QWidget *parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TBarcodeLabel::setText(const QString &text) {
    text_ = text;
    update();
}

QSize TBarcodeLabel::sizeHint() const {
    return QSize(220, 40);
}

void TBarcodeLabel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!text_.isEmpty()) Report::Code39::paint(p, QRectF(rect()).adjusted(6, 2, -6, -2), text_);
}
