/*
 * A label that emits clicked() only when the left button is released inside it, so dragging off
 * the label cancels the click.
 */
#include "session/clicklabel.h"

#include <QMouseEvent>

TClickLabel::TClickLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent *e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}
