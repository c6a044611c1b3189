#include "report/barcode.h"

#include <zint.h>

#include <QPainter>
#include <memory>

namespace Report::Code39 {

QString payload(const QString &text) {
    QString t = text.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('*')) && t.endsWith(QLatin1Char('*')))
        t = t.mid(1, t.size() - 2);
    return t;
}

QVector<Bar> bars(const QString &text, QString *error) {
    const QByteArray data = payload(text).toLatin1();
    if (data.isEmpty()) {
        if (error) *error = QStringLiteral("empty");
        return {};
    }
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> sym(ZBarcode_Create(), &ZBarcode_Delete);
    if (!sym) return {};
    sym->symbology = BARCODE_CODE39;
    sym->show_hrt = 0;
    sym->whitespace_width = 0;
    sym->border_width = 0;
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        sym.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()), 0);
    if (rc >= ZINT_ERROR || !sym->vector || sym->vector->width <= 0) {
        if (error) *error = QString::fromLatin1(sym->errtxt);
        return {};
    }
    QVector<Bar> out;
    const double total = sym->vector->width;
    for (const zint_vector_rect *r = sym->vector->rectangles; r; r = r->next)
        out.append({r->x / total, (r->x + r->width) / total});
    std::sort(out.begin(), out.end(), [](const Bar &a, const Bar &b) { return a.left < b.left; });
    return out;
}

void paint(QPainter &painter, const QRectF &rect, const QString &text) {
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
