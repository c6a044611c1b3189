/*
 * Turns text into a Code 39 symbol through zint and draws it. encode() asks zint for a vector
 * symbol without text, border or whitespace, and takes the vector's rectangles as bars in module
 * units, sorted left to right. bars() scales those bars to fractions of the width, modules()
 * rounds the width, and paint() stretches the fractions over any rectangle. paintSharp() and
 * sharpWidth() instead give each module the same whole number of pixels and add a quiet zone.
 */
#include "report/barcode.h"

#include <zint.h>

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

namespace Report::Code39 {

QString payload(const QString &text) {
    QString t = text.trimmed();
    // Only a matching pair is stripped: "*123*" becomes "123", while "*123" and a lone "*" stay as
    // they are.
    if (t.size() >= 2 && t.startsWith(QLatin1Char('*')) && t.endsWith(QLatin1Char('*')))
        t = t.mid(1, t.size() - 2);
    return t;
}

namespace {
// The quiet zone is counted in modules on each side; the minimum module width is in pixels.
constexpr int kQuietModules = 10;
constexpr int kMinModulePx = 2;

// The bars in module units and the symbol's width in modules.
QVector<Bar> encode(const QString &text, double *width, QString *error) {
    const QByteArray data = payload(text).toLatin1();
    *width = 0;
    if (data.isEmpty()) {
        if (error) *error = QStringLiteral("empty");
        return {};
    }
    // The deleter frees the zint symbol on every return path below.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> sym(ZBarcode_Create(), &ZBarcode_Delete);
    // A failed create returns empty without setting `error`.
    if (!sym) return {};
    sym->symbology = BARCODE_CODE39;
    sym->show_hrt = 0;
    sym->whitespace_width = 0;
    sym->border_width = 0;
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        sym.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()), 0);
    // Codes below ZINT_ERROR are warnings and still draw; a missing or zero-width vector is
    // treated as a failure too.
    if (rc >= ZINT_ERROR || !sym->vector || sym->vector->width <= 0) {
        if (error) *error = QString::fromLatin1(sym->errtxt);
        return {};
    }
    QVector<Bar> out;
    *width = sym->vector->width;
    // Each rectangle becomes a [left, right) bar; the sort lets callers rely on left-to-right
    // order whatever order the list held.
    for (const zint_vector_rect *r = sym->vector->rectangles; r; r = r->next)
        out.append({r->x, r->x + r->width});
    std::sort(out.begin(), out.end(), [](const Bar &a, const Bar &b) { return a.left < b.left; });
    return out;
}
}  // namespace

QVector<Bar> bars(const QString &text, QString *error) {
    double total = 0;
    QVector<Bar> out = encode(text, &total, error);
    // A failed encode returns no bars, so the zero `total` is never divided by.
    for (Bar &b : out) b = {b.left / total, b.right / total};
    return out;
}

int modules(const QString &text) {
    double total = 0;
    encode(text, &total, nullptr);
    return int(std::lround(total));
}

int sharpWidth(const QString &text) {
    const int n = modules(text);
    // A 100-module symbol needs (100 + 20) × 2 = 240 pixels; text that cannot be encoded needs 0.
    return n > 0 ? (n + 2 * kQuietModules) * kMinModulePx : 0;
}

void paintSharp(QPainter &painter, const QRect &rect, const QString &text) {
    double total = 0;
    const QVector<Bar> bs = encode(text, &total, nullptr);
    if (bs.isEmpty()) return;
    const int n = int(std::lround(total));
    // For a 300-pixel rect and n = 100, 300 / 120 = 2 pixels a module. A narrower rect still gets
    // 2, so the symbol then runs past the rect's edges.
    const int module = std::max(kMinModulePx, rect.width() / (n + 2 * kQuietModules));
    // Only the symbol is centred, and the quiet zone is the space left over: (300 − 200) / 2 = 50
    // pixels on the left.
    const int left = rect.left() + (rect.width() - n * module) / 2;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Bar &b : bs) {
        // Edges are rounded to whole modules before scaling, so every bar edge lands on a pixel
        // boundary.
        const int x1 = left + int(std::lround(b.left)) * module, x2 = left + int(std::lround(b.right)) * module;
        painter.drawRect(QRect(x1, rect.top(), x2 - x1, rect.height()));
    }
    painter.restore();
}

void paint(QPainter &painter, const QRectF &rect, const QString &text) {
    // The bars scale exactly into `rect` with no quiet zone, so their edges may fall between
    // pixels.
    const QVector<Bar> bs = bars(text);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Bar &b : bs)
        painter.drawRect(QRectF(rect.left() + b.left * rect.width(), rect.top(),
                                (b.right - b.left) * rect.width(), rect.height()));
    painter.restore();
}

}  // namespace Report::Code39
