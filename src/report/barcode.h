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
// The symbol's width in modules (a narrow bar is one module); 0 when the text
// cannot be drawn.
int modules(const QString &text);

// Draws the symbol filling `rect` (device units).
void paint(QPainter &painter, const QRectF &rect, const QString &text);
// Draws the symbol on a screen: every module the same whole number of pixels
// (at least two), bar edges on pixel edges, centred in `rect` with a quiet
// zone of ten modules on each side, so that a scanner reads it.
void paintSharp(QPainter &painter, const QRect &rect, const QString &text);
// The pixels paintSharp needs across for `text` at two pixels a module.
int sharpWidth(const QString &text);

}  // namespace Report::Code39
