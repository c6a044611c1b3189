/*
 * Draws the program's small pictures on 32 by 32 transparent pixmaps with antialiased QPainter
 * calls, so every coordinate below lies in a box from 0 to 32. tool() turns a picture name into an
 * icon and indicator() turns a network or database state into a pixmap. Each keeps a static cache
 * for the whole run, so any one picture is painted only once. Names that draw() does not know give
 * a blank icon, and that blank icon is cached too.
 */
#include "session/pictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// The shared palette; draw() and drawIndicator() darken these colours for outlines instead of
// adding new ones.
const QColor kNavy(0x1b, 0x3a, 0x6b);
const QColor kRed(0xc0, 0x16, 0x1b);
const QColor kGold(0xd9, 0xa4, 0x1e);
const QColor kSky(0x3d, 0x8b, 0xd9);

// Head and shoulders of a person centred at x, standing on y.
void person(QPainter &p, qreal x, qreal y, qreal s, const QColor &c) {
    // The head is a circle of radius 0.55·s centred 1.55·s above the baseline. The shoulders are
    // one closed cubic from x−s to x+s with both control points 1.05·s up. For s=7 on y=26, the
    // head is centred at y=15.15 with radius 3.85.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(x, y - 1.55 * s), 0.55 * s, 0.55 * s);
    QPainterPath body;
    body.moveTo(x - 1.0 * s, y);
    body.cubicTo(x - 1.0 * s, y - 1.05 * s, x + 1.0 * s, y - 1.05 * s, x + 1.0 * s, y);
    body.closeSubpath();
    p.drawPath(body);
}

// The branches share no state, so each one sets its own pen and brush. Shapes are painted in
// order, so a shape painted later covers an earlier one where they overlap.
void draw(QPainter &p, const QString &name) {
    QPen line(kNavy, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (name == QLatin1String("members")) {
        // The smaller figure is painted first, so the larger figure in front overlaps it.
        person(p, 20.5, 26, 7, kSky);
        person(p, 12, 28, 8, kNavy);
    } else if (name == QLatin1String("transfer")) {
        p.setPen(line);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(5, 4, 16, 22), 2, 2);
        p.drawLine(QPointF(9, 10), QPointF(17, 10));
        p.drawLine(QPointF(9, 15), QPointF(15, 15));
        p.setPen(QPen(kRed, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(15, 22), QPointF(28, 22));
        p.drawPolyline(QPolygonF({QPointF(23, 17), QPointF(28, 22), QPointF(23, 27)}));
    } else if (name == QLatin1String("dues")) {
        p.setPen(QPen(kNavy.darker(110), 1.6));
        // The coins are painted bottom up at y=20, 15 and 10, so each coin hides the top of the
        // one below it. The "Rp" text box matches the top coin's rectangle.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(kGold);
            p.drawEllipse(QRectF(6, 20 - i * 5, 20, 8));
        }
        p.setPen(QPen(kNavy, 1.8));
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 6, QFont::Bold));
        p.drawText(QRectF(6, 10, 20, 8), Qt::AlignCenter, QStringLiteral("Rp"));
    } else if (name == QLatin1String("lending")) {
        p.setPen(line);
        p.setBrush(QColor(0xe8, 0xc9, 0x8a));
        p.drawPolygon(QPolygonF({QPointF(5, 11), QPointF(16, 6), QPointF(27, 11), QPointF(27, 24),
                                 QPointF(16, 29), QPointF(5, 24)}));
        p.drawPolyline(QPolygonF({QPointF(5, 11), QPointF(16, 16), QPointF(27, 11)}));
        p.drawLine(QPointF(16, 16), QPointF(16, 29));
    } else if (name == QLatin1String("sunday")) {
        p.setPen(line);
        p.setBrush(Qt::white);
        p.drawPolygon(
            QPolygonF({QPointF(6, 28), QPointF(6, 17), QPointF(16, 10), QPointF(26, 17), QPointF(26, 28)}));
        p.setBrush(kNavy);
        p.drawRect(QRectF(13.5, 21, 5, 7));
        p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 2), QPointF(16, 10));
        p.drawLine(QPointF(12.5, 5), QPointF(19.5, 5));
    } else if (name == QLatin1String("sector")) {
        QPainterPath pin;
        pin.moveTo(16, 29);
        pin.cubicTo(8, 19, 6, 16, 6, 12);
        // QPainterPath angles are in degrees, counter-clockwise from three o'clock. Going from 180
        // by −180 runs from (6,12) over the top to (26,12), which rounds off the pin's head.
        pin.arcTo(QRectF(6, 2, 20, 20), 180, -180);
        pin.cubicTo(26, 16, 24, 19, 16, 29);
        p.setPen(line);
        p.setBrush(kRed);
        p.drawPath(pin);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 12), 4, 4);
    } else if (name == QLatin1String("category")) {
        person(p, 8, 25, 5, kSky);
        person(p, 24, 25, 5, kGold.darker(115));
        person(p, 16, 29, 6.5, kNavy);
    } else if (name == QLatin1String("thanks")) {
        QPainterPath heart;
        heart.moveTo(16, 28);
        heart.cubicTo(2, 18, 3, 6, 10.5, 6);
        heart.cubicTo(13.5, 6, 15.5, 8.5, 16, 10.5);
        heart.cubicTo(16.5, 8.5, 18.5, 6, 21.5, 6);
        heart.cubicTo(29, 6, 30, 18, 16, 28);
        p.setPen(QPen(kRed.darker(120), 1.6));
        p.setBrush(kRed);
        p.drawPath(heart);
    } else if (name == QLatin1String("holiday")) {
        QPolygonF star;
        // The star has ten points 36° apart, alternating an outer radius of 13 and an inner radius
        // of 5.5. It starts at −90°, which points straight up because y grows downward: i=0 gives
        // (16,4) and i=1 gives about (19.2,12.6).
        for (int i = 0; i < 10; ++i) {
            const qreal r = i % 2 ? 5.5 : 13;
            const qreal a = qDegreesToRadians(-90 + i * 36.0);
            star << QPointF(16 + r * qCos(a), 17 + r * qSin(a));
        }
        p.setPen(QPen(kGold.darker(140), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kGold);
        p.drawPolygon(star);
    } else if (name == QLatin1String("baptism")) {
        QPainterPath drop;
        drop.moveTo(16, 3);
        drop.cubicTo(16, 3, 6, 15, 6, 20);
        // The arc runs from 180 to 360 degrees through the bottom, so the drop is rounded below
        // (6,20)…(26,20) and the next cubic starts where the arc ends.
        drop.arcTo(QRectF(6, 10, 20, 20), 180, 180);
        drop.cubicTo(26, 15, 16, 3, 16, 3);
        p.setPen(QPen(kNavy, 1.8));
        p.setBrush(kSky);
        p.drawPath(drop);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(10, 15, 10, 10), 180 * 16, 70 * 16);
    } else if (name == QLatin1String("catechism")) {
        p.setPen(line);
        p.setBrush(Qt::white);
        QPainterPath left, right;
        left.moveTo(16, 9);
        left.cubicTo(12, 6, 7, 6, 3, 8);
        left.lineTo(3, 26);
        left.cubicTo(7, 24, 12, 24, 16, 27);
        left.closeSubpath();
        right.moveTo(16, 9);
        right.cubicTo(20, 6, 25, 6, 29, 8);
        right.lineTo(29, 26);
        right.cubicTo(25, 24, 20, 24, 16, 27);
        right.closeSubpath();
        p.drawPath(left);
        p.drawPath(right);
        p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22.5, 11), QPointF(22.5, 20));
        p.drawLine(QPointF(19.5, 14), QPointF(25.5, 14));
    } else if (name == QLatin1String("marriage")) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kGold.darker(115), 3));
        // The centres are 8 apart and each radius is 7, so the rings overlap between x=13 and
        // x=19, and the second ring is painted over the first.
        p.drawEllipse(QPointF(12, 19), 7, 7);
        p.setPen(QPen(kNavy, 3));
        p.drawEllipse(QPointF(20, 19), 7, 7);
        p.setPen(Qt::NoPen);
        p.setBrush(kSky);
        p.drawPolygon(QPolygonF({QPointF(9, 10), QPointF(12, 6), QPointF(15, 10), QPointF(12, 12)}));
    } else if (name == QLatin1String("refresh")) {
        p.setPen(QPen(QColor(0x2e, 0x8b, 0x57), 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // drawArc takes sixteenths of a degree. The arc starts at 40° and sweeps 250°
        // counter-clockwise, so it leaves a 70° gap on the right, and the triangle sits beside the
        // arc's start.
        p.drawArc(QRectF(6, 6, 20, 20), 40 * 16, 250 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x8b, 0x57));
        p.drawPolygon(QPolygonF({QPointF(18, 3), QPointF(27, 8), QPointF(19, 13)}));
    } else if (name == QLatin1String("timer")) {
        p.setPen(line);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 18), 11, 11);
        p.drawLine(QPointF(13, 3), QPointF(19, 3));
        p.drawLine(QPointF(16, 3), QPointF(16, 7));
        p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 18), QPointF(16, 11));
        p.drawLine(QPointF(16, 18), QPointF(21, 21));
    } else if (name == QLatin1String("close")) {
        p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // The arc runs from 125° through 290° to 55°, so its 70° gap is centred on the top, where
        // the vertical line stands.
        p.drawArc(QRectF(6, 7, 20, 20), 125 * 16, 290 * 16);
        p.drawLine(QPointF(16, 4), QPointF(16, 16));
    }
}

// Both indicator pictures use navy when on and red when off. The database picture is a cylinder: a
// full top ellipse, straight sides, a rounded bottom and two lower-half bands.
void drawIndicator(QPainter &p, Pictures::Indicator which, bool on) {
    const QColor c = on ? kNavy : kRed;
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (which == Pictures::Indicator::Network) {
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(5, 4, 22, 15), 2, 2);
        p.drawLine(QPointF(16, 19), QPointF(16, 24));
        p.drawLine(QPointF(7, 27), QPointF(25, 27));
        p.setBrush(c);
        p.drawEllipse(QPointF(16, 27), 2.5, 2.5);
    } else {
        p.setBrush(Qt::white);
        const QRectF top(6, 3, 20, 7);
        QPainterPath body;
        body.moveTo(6, 6.5);
        body.lineTo(6, 25.5);
        body.arcTo(QRectF(6, 22, 20, 7), 180, 180);
        body.lineTo(26, 6.5);
        p.drawPath(body);
        p.drawEllipse(top);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(6, 9, 20, 7), 180 * 16, 180 * 16);
        p.drawArc(QRectF(6, 15.5, 20, 7), 180 * 16, 180 * 16);
    }
    // An off state also gets a red stroke drawn corner to corner across the whole picture.
    if (!on) {
        p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 29), QPointF(28, 3));
    }
}

QPixmap canvas() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    return pm;
}

}  // namespace

namespace Pictures {

QIcon tool(const QString &name) {
    // The cache is keyed by name. A name that draw() does not match is cached as a blank icon all
    // the same.
    static QHash<QString, QIcon> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return *it;
    QPixmap pm = canvas();
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, name);
    }
    return *cache.insert(name, QIcon(pm));
}

QPixmap indicator(Indicator which, bool on) {
    static QHash<int, QPixmap> cache;
    // The key is twice the enumerator's value plus one when on, so each pair of indicator and
    // state gets its own key. For example, an enumerator of value 1 that is on gets key 3.
    const int key = int(which) * 2 + (on ? 1 : 0);
    auto it = cache.find(key);
    if (it != cache.end()) return *it;
    QPixmap pm = canvas();
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        drawIndicator(p, which, on);
    }
    return *cache.insert(key, pm);
}

}  // namespace Pictures
