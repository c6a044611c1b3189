/*
 * Builds the parts every printed report shares and assembles List from them. The church heading is
 * read once per data module and connection, then cached. Text is measured in millimetres. The band
 * helpers each place their lines from a given y and return the y below them, so callers stack them
 * by passing that y on. List's constructor chains these helpers into the page header and footer.
 * The filter text sits in a shared string that the header's closure reads at layout time, so
 * filter() can still set it after construction.
 */
#include "report/pieces.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include "core/dm.h"

namespace Report {

const char *const kNoChurchName = "Nama Gereja belum dimasukkan";
const char *const kNoChurchAddress = "Alamat Gereja belum dimasukkan";
const char *const kSynod = "Veldoria";
const char *const kTagLine = "TIRONA - Sistem Informasi Administrasi Jemaat";

namespace {
// The heading read on each data module, with the connection it was read on.
struct KnownHeading {
    // Compared with the connection's current generation; a different value makes readHeading query
    // again.
    quint64 connection = 0;
    Heading heading;
};
// Function-local static keyed by data module pointer; entries stay until forgetHeading clears them
// all.
QHash<const TDM *, KnownHeading> &knownHeadings() {
    static QHash<const TDM *, KnownHeading> known;
    return known;
}
}  // namespace

Heading readHeading(TDM *dm) {
    const quint64 connection = dm->ZConnection1.generation();
    auto it = knownHeadings().constFind(dm);
    if (it != knownHeadings().constEnd() && it->connection == connection) return it->heading;
    // Q9 is cleared and reused, so whatever statement it held before is replaced.
    TQuery &q = dm->Q9;
    q.clear();
    q.add(QStringLiteral("select * from gereja"));
    q.open();
    // Fallback texts are kept when gereja has no row; otherwise only the first row is read.
    Heading h{QString::fromUtf8(kNoChurchName), QString::fromUtf8(kNoChurchAddress)};
    if (q.recordCount() > 0) {
        q.first();
        h = {q.field(QStringLiteral("nama_gereja")).asString(), q.field(QStringLiteral("alamat")).asString()};
    }
    // Cached even when the fallbacks were used, so an empty table is not queried again on the same
    // connection.
    knownHeadings().insert(dm, {connection, h});
    return h;
}

void forgetHeading() {
    knownHeadings().clear();
}

QImage logo() {
    // Drawn once: a navy ring holding a cross over an open book.
    static const QImage img = [] {
        const int n = 480;
        QImage i(n, n, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::transparent);
        QPainter p(&i);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor navy(0x1f, 0x3a, 0x6e), red(0xb0, 0x1e, 0x2a);
        p.setPen(QPen(navy, n * 0.06));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(n * 0.05, n * 0.05, n * 0.9, n * 0.9));
        p.setPen(Qt::NoPen);
        p.setBrush(navy);
        // A vertical bar crossed by a horizontal one, both centred on x = 0.5n.
        p.drawRect(QRectF(n * 0.455, n * 0.17, n * 0.09, n * 0.50));
        p.drawRect(QRectF(n * 0.32, n * 0.29, n * 0.36, n * 0.08));
        // Two quadratic curves on each edge meet at x = 0.5n.
        QPainterPath book;
        book.moveTo(n * 0.22, n * 0.66);
        book.quadTo(n * 0.36, n * 0.60, n * 0.50, n * 0.68);
        book.quadTo(n * 0.64, n * 0.60, n * 0.78, n * 0.66);
        book.lineTo(n * 0.78, n * 0.76);
        book.quadTo(n * 0.64, n * 0.70, n * 0.50, n * 0.78);
        book.quadTo(n * 0.36, n * 0.70, n * 0.22, n * 0.76);
        book.closeSubpath();
        p.setBrush(red);
        p.drawPath(book);
        p.end();
        return i;
    }();
    return img;
}

double textWidth(const Style &style, const QString &text) {
    // Metrics come from an off-screen 600 dpi image (600 / 0.0254 ≈ 23622 dots per metre), so
    // widths do not depend on the screen's resolution.
    static QImage dev = [] {
        QImage i(4, 4, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(600 / 0.0254));
        i.setDotsPerMeterY(qRound(600 / 0.0254));
        return i;
    }();
    // Divides by 600 / 25.4 ≈ 23.62 px per mm, so an advance of 236.2 px gives 10 mm.
    return QFontMetricsF(style.qfont(), &dev).horizontalAdvance(text) / (600 / 25.4);
}

QString printDate(const Ctx &c) {
    return c.printed.date().toString(QStringLiteral("dd/MM/yyyy"));
}
QString printTime(const Ctx &c) {
    return c.printed.time().toString(QStringLiteral("HH:mm:ss"));
}

double churchHeading(Band &b, double y, bool logoRight) {
    // The logo is a 20 mm square. The text is 23 mm narrower than the band: it starts 23 mm in, or
    // at 0 when the logo sits at the right edge.
    const double logoSize = 20;
    const double tx = logoRight ? 0 : logoSize + 3;
    const double tw = b.width() - logoSize - 3;
    b.picture(QRectF(logoRight ? b.width() - logoSize : 0, y, logoSize, logoSize), logo());
    const Style synod = Style().size(12).bold();
    const Style name = Style().size(11).bold();
    const Style address = Style().size(9);
    double ty = y + 1;
    b.text(tx, ty, tw, QString::fromUtf8(kSynod), synod);
    ty += synod.lineHeight();
    b.value(
        tx, ty, tw, [](const Ctx &c) { return c.heading ? c.heading->name : QString(); }, name);
    ty += name.lineHeight();
    b.value(
        tx, ty, tw, [](const Ctx &c) { return c.heading ? c.heading->address : QString(); }, address);
    ty += address.lineHeight();
    // The lower of the logo's bottom and the three text lines, plus 1 mm.
    return std::max(y + logoSize, ty) + 1;
}

double printStamp(Band &b, double x, double y, Stamp s) {
    const Style st = Style().size(9);
    const bool worship = s == Stamp::Worship;
    // The wider 24 mm caption column fits the worship captions. Each value then gets 52 − cw − 3
    // mm: 25 mm or 33 mm.
    const double cw = worship ? 24 : 16;
    b.pair(x, y, cw, kStampWidth - cw - 3,
           worship ? QStringLiteral("Tanggal Cetak") : QStringLiteral("Tanggal"), Value(printDate), st);
    y += st.lineHeight();
    b.pair(x, y, cw, kStampWidth - cw - 3, worship ? QStringLiteral("Jam Cetak") : QStringLiteral("Jam"),
           Value(printTime), st);
    return y + st.lineHeight();
}

double titleBlock(Band &b, double y, const QString &title, Stamp s) {
    // A long title takes a smaller size, and if need be the whole width left
    // of the stamp, rather than run under the stamp.
    double x = kStampWidth, avail = b.width() - 2 * kStampWidth;
    Style st = Style().size(12).bold().center();
    while (st.pointSize > 10 && textWidth(st, title) > avail) st = st.size(st.pointSize - 0.5);
    // Still too wide at 10 pt, the title starts at 0 and gets band width − 54 mm (136 mm on 190),
    // then shrinks in half points down to 8 pt.
    if (textWidth(st, title) > avail) {
        x = 0;
        avail = b.width() - kStampWidth - 2;
    }
    while (st.pointSize > 8 && textWidth(st, title) > avail) st = st.size(st.pointSize - 0.5);
    b.text(x, y, avail, title, st);
    const double below = printStamp(b, b.width() - kStampWidth, y, s);
    // The block ends below whichever is taller: the title line or the two stamp lines.
    return std::max(y + st.lineHeight(), below);
}

double filterLine(Band &b, double y, Value filter) {
    const Style st = Style().size(9).italic();
    b.value(
        0, y, b.width(),
        [filter](const Ctx &c) {
            const QString f = filter ? filter(c) : QString();
            return f.isEmpty() ? QStringLiteral("Filter :") : f;
        },
        st);
    return y + st.lineHeight();
}

double countLine(Band &b, double y, const QString &caption, double x) {
    const Style st = Style().size(9).bold();
    // The caption gets its measured width plus 1 mm; the count follows 1 mm after it, in a 30 mm
    // field.
    const double cw = textWidth(st, caption) + 1;
    b.text(x, y, cw, caption, st);
    b.value(x + cw + 1, y, 30, detailCount(), st);
    return y + st.lineHeight();
}

void pageFooter(Band &b, PageNo p) {
    // Cleared first, so the constructor's call and a later footer() each rebuild the band instead
    // of adding to it.
    b.clear();
    const Style tag = Style().size(7).italic();
    const Style st = Style().size(8);
    b.rule(0.5, 0.2);
    b.text(0, 1.2, b.width() * 0.6, QString::fromUtf8(kTagLine), tag);
    if (p != PageNo::None) {
        const QString caption = p == PageNo::Hal ? QStringLiteral("Hal.") : QStringLiteral("Halaman :");
        // The number takes the right 12 mm; the caption is right-aligned directly to its left.
        const double numW = 12;
        const double cw = textWidth(st, caption) + 1;
        b.text(b.width() - numW - cw, 1.2, cw, caption, st.right());
        b.value(b.width() - numW + 1, 1.2, numW - 1, pageNumber(), st);
    }
}

List::List(const QString &title, Orientation o, Stamp stamp, bool filtered)
    : Definition(o, title), filter_(std::make_shared<QString>()) {
    Band &h = pageHeader();
    double y = churchHeading(h);
    y = titleBlock(h, y + 1, title, stamp);
    auto f = filter_;
    // Each block starts 1 mm below the previous one, and the header ends 1.5 mm below its last
    // line.
    if (filtered) y = filterLine(h, y + 1, [f](const Ctx &) { return *f; });
    h.height(y + 1.5);
    // Built without a page number at first; footer(p) replaces it.
    Report::pageFooter(Definition::pageFooter());
}

List &List::filter(const QString &text) {
    *filter_ = text;
    return *this;
}

List &List::columns(const Columns &cols, bool shaded) {
    // Rules sit at 0.3 mm and one bold line plus 1.3 mm, with the captions between them at 0.8;
    // the shading spans exactly that gap.
    const double lh = Style().bold().lineHeight();
    columnHeader().clear();
    if (shaded) columnHeader().shade(QRectF(0, 0.3, width(), lh + 1.0));
    columnHeader().rule(0.3).captions(cols, 0.8).rule(lh + 1.3).height(lh + 1.8);
    detail().fields(cols, 0.2);
    return *this;
}

double List::headerLine(Value text, const Style &style) {
    Band &h = pageHeader();
    // Starts 1 mm above the current height, which ends 1.5 mm under the last line, so the new line
    // sits 0.5 mm below it.
    const double y = h.staticHeight() - 1.0;
    h.value(0, y, h.width(), std::move(text), style);
    h.height(y + style.lineHeight() + 1.5);
    return y;
}

List &List::count(const QString &caption) {
    summary().rule(0.5);
    countLine(summary(), 1.5, caption);
    return *this;
}

List &List::footer(PageNo p) {
    Report::pageFooter(Definition::pageFooter(), p);
    return *this;
}

}  // namespace Report
