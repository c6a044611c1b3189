#pragma once
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

namespace Report::Code39 {

// The text a Code 39 symbol carries: surrounding "*" (the start and stop
// characters a barcode-font label shows) are dropped.
QString payload(const QString &text);

// The dark bars of `text` as a Code 39 symbol (start and stop characters
// added), each as [left, right) in fractions of the symbol's width. Empty,
// with `error` set, when the text holds a character Code 39 cannot carry.
struct Bar {
    double left, right;
};
QVector<Bar> bars(const QString &text, QString *error = nullptr);

// Draws the symbol filling `rect` (device units).
void paint(QPainter &painter, const QRectF &rect, const QString &text);

}  // namespace Report::Code39
