/*
 * Holds a laid-out report as pages of items positioned in millimetres, with font and image tables
 * that the items point into, and paints those pages onto any Qt paint device. Page answers
 * read-only questions about its items, for example grouping its texts into visual lines. Document
 * keeps its data behind a shared pointer, so every copy sees the same pages. An optional Source
 * lays out further pages when they are needed. pages(), pageCount(), print() and savePdf() run the
 * source to the end first, while paintPage() and render() lay out only as far as the page they
 * paint. Painting turns millimetres into pixels using the device's logical DPI, so printers and
 * images must be set to full-page geometry with the right resolution.
 */
#include "report/document.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <vector>

#include "report/barcode.h"

namespace Report {

QSizeF letterMm(Orientation o) {
    // Landscape swaps the width and height of Letter paper (8.5 × 11 in, which is 215.9 × 279.4
    // mm).
    return o == Landscape ? QSizeF(279.4, 215.9) : QSizeF(215.9, 279.4);
}

QString defaultFamily() {
    // The static lambda runs once per process. It picks the first installed family from the
    // preference list, or else the platform's general font family, so fonts installed later are
    // never picked up.
    static const QString family = [] {
        const QStringList have = QFontDatabase::families();
        for (const char *f : {"Liberation Sans", "Arial", "DejaVu Sans", "Noto Sans", "FreeSans"})
            if (have.contains(QString::fromLatin1(f))) return QString::fromLatin1(f);
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

// ---- Page ----------------------------------------------------------------

QStringList Page::texts() const {
    QStringList out;
    for (const Item &it : items_)
        if (it.kind == Item::Text) out << it.text;
    return out;
}

// Rich items are turned into plain text with their whitespace collapsed, so each one reads as a
// single piece among the plain texts.
QStringList Page::lines() const {
    struct Piece {
        double y, x;
        QString text;
    };
    QVector<Piece> pieces;
    for (const Item &it : items_) {
        if (it.kind == Item::Text)
            pieces.append({it.y, it.x, it.text});
        else if (it.kind == Item::Rich) {
            QTextDocument d;
            d.setHtml(it.text);
            pieces.append({it.y, it.x, d.toPlainText().simplified()});
        }
    }
    // The sort is stable, so pieces with equal tops keep the order in which they were placed.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) { return a.y < b.y; });
    QStringList out;
    for (int i = 0; i < pieces.size();) {
        // A line is the run of pieces whose tops lie within 0.5 mm of the run's first piece, not
        // of its previous piece. Example: tops 10.0, 10.3 and 10.6 give one line of two pieces,
        // and a new line starts at 10.6.
        int j = i;
        while (j < pieces.size() && pieces[j].y - pieces[i].y < 0.5) ++j;
        // Within one line the pieces are put in left-to-right order before they are joined.
        std::stable_sort(pieces.begin() + i, pieces.begin() + j,
                         [](const Piece &a, const Piece &b) { return a.x < b.x; });
        QStringList parts;
        for (int k = i; k < j; ++k) parts << pieces[k].text;
        out << parts.join(QLatin1Char(' '));
        i = j;
    }
    return out;
}

bool Page::hasText(const QString &text) const {
    return find(text) != nullptr;
}

// Only plain Text items match, never Rich ones, and the match must be exact. The returned pointer
// points into items_ and stays valid only while that vector is left unchanged.
const Item *Page::find(const QString &text) const {
    for (const Item &it : items_)
        if (it.kind == Item::Text && it.text == text) return &it;
    return nullptr;
}

QVector<Item> Page::ofKind(Item::Kind kind) const {
    QVector<Item> out;
    for (const Item &it : items_)
        if (it.kind == kind) out << it;
    return out;
}

// ---- Document --------------------------------------------------------------

Document::Document() : d_(std::make_shared<Data>()) {}

Document::Document(Orientation o, const QString &title) : d_(std::make_shared<Data>()) {
    d_->orientation = o;
    d_->title = title;
}

QRectF Document::contentMm() const {
    return QRectF(QPointF(0, 0), paperMm()).marginsRemoved(marginsMm());
}

// This method is const, yet it can run the shared Source to the end before it returns the shared
// page vector.
const QVector<Page> &Document::pages() const {
    finish();
    return d_->pages;
}

int Document::pagesReady() const {
    const int n = int(d_->pages.size());
    // Example: three pages started and layout still going means two pages are ready. With no
    // pages, std::max keeps the result at 0.
    return isComplete() ? n : std::max(0, n - 1);  // the last page is still being filled
}

bool Document::layOutTo(int index) const {
    while (pagesReady() <= index && !isComplete()) more_->step();
    return index >= 0 && index < pagesReady();
}

// Time is checked only after each step, so at least one step always runs and a single long step
// can run past msecs. The result is false when time ran out before step() reported the end.
bool Document::layOutFor(int msecs) const {
    if (isComplete()) return true;
    QElapsedTimer t;
    t.start();
    while (more_->step())
        if (t.elapsed() >= msecs) return false;
    return true;
}

void Document::finish() const {
    if (!isComplete())
        while (more_->step()) {
        }
}

// The copy shares d_, so the source's own Document and the returned one see the same pages, fonts
// and images. Only more_ differs between them.
Document Document::withSource(std::shared_ptr<Source> source) const {
    Document d = *this;
    d.more_ = std::move(source);
    return d;
}

// The returned reference points into the page vector, so a later append can move the page it
// refers to.
Page &Document::addPage() {
    d_->pages.append(Page());
    return d_->pages.last();
}

// Fonts are compared by QFont equality in a linear search. The returned index is what Item::font
// stores.
int Document::addFont(const QFont &font) {
    for (int i = 0; i < d_->fonts.size(); ++i)
        if (d_->fonts[i] == font) return i;
    d_->fonts.append(font);
    return int(d_->fonts.size()) - 1;
}

int Document::addImage(const QImage &image, qint64 key) {
    // Only nonzero keys are looked up; any other key always appends, so unkeyed images are never
    // shared. imageKeys is kept parallel to images, so an index found in one is valid in the
    // other.
    if (key != 0) {
        const int i = int(d_->imageKeys.indexOf(key));
        if (i >= 0) return i;
    }
    d_->images.append(image);
    d_->imageKeys.append(key);
    return int(d_->images.size()) - 1;
}

void Document::paintPage(QPainter &p, int index) const {
    if (!layOutTo(index)) return;
    const QVector<QFont> &fonts = d_->fonts;
    const QVector<QImage> &images = d_->images;
    // These factors convert millimetres to device pixels. At 300 dpi, sx ≈ 11.81 px per mm, so an
    // item at x = 12.7 mm starts at 150 px.
    const double sx = p.device()->logicalDpiX() / 25.4;
    const double sy = p.device()->logicalDpiY() / 25.4;
    auto px = [&](const Item &it) { return QRectF(it.x * sx, it.y * sy, it.w * sx, it.h * sy); };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setBrush(Qt::NoBrush);
    // Starting at -1 forces the first text item to set its font. Font and pen are changed only
    // when a text item differs from the one before.
    int currentFont = -1;
    // The tracked colour starts as opaque black, which matches the pen set on the next line.
    quint32 currentRgb = 0xff000000u;
    p.setPen(Qt::black);
    for (const Item &it : d_->pages[index].items_) {
        switch (it.kind) {
            case Item::Text: {
                if (it.font != currentFont) {
                    p.setFont(fonts.at(it.font));
                    currentFont = it.font;
                }
                if (it.rgb != currentRgb) {
                    p.setPen(QColor::fromRgba(it.rgb));
                    currentRgb = it.rgb;
                }
                const QRectF r = px(it);
                // Wrapping text is left to QPainter::drawText. The shaping path below is used only
                // for single lines.
                if (it.flags & Qt::TextWordWrap) {
                    p.drawText(r, it.flags, it.text);
                    break;
                }
                // One line: shaped once, placed from its natural width, clipped
                // only when it runs past its width.
                QTextLayout layout(it.text, fonts.at(it.font), p.device());
                layout.beginLayout();
                QTextLine line = layout.createLine();
                // A very large line width keeps the text on one unbroken line, so
                // naturalTextWidth() gives its full advance.
                line.setLineWidth(1e6);
                layout.endLayout();
                const double advance = line.naturalTextWidth();
                double x = r.left();
                // Example: for a box 40 px wide with its left edge at 100 and a text advance of 30
                // px, right alignment starts at 110 and centring starts at 105.
                if (it.flags & Qt::AlignRight)
                    x = r.right() - advance;
                else if (it.flags & Qt::AlignHCenter)
                    x = r.left() + (r.width() - advance) / 2;
                double top = r.top();
                if (it.flags & Qt::AlignVCenter)
                    top = r.top() + (r.height() - line.height()) / 2;
                else if (it.flags & Qt::AlignBottom)
                    top = r.bottom() - line.height();
                // There is half a pixel of tolerance. Overflowing text is clamped to start at the
                // box's left edge, so its start stays visible. The clip is widened by one box
                // height above and below, so only sideways overflow is cut.
                if (advance > r.width() + 0.5) {
                    p.save();
                    p.setClipRect(r.adjusted(0, -r.height(), 0, r.height()), Qt::IntersectClip);
                    layout.draw(&p, QPointF(std::max(x, r.left()), top));
                    p.restore();
                } else {
                    layout.draw(&p, QPointF(x, top));
                }
                break;
            }
            case Item::Line:
            case Item::Box: {
                QPen pen(Qt::black);
                // Pens are at least 0.05 mm wide, which is about 0.59 px at 300 dpi.
                pen.setWidthF(std::max(0.05, double(it.pen)) * sx);
                pen.setCapStyle(Qt::FlatCap);
                p.setPen(pen);
                if (it.kind == Item::Line)
                    p.drawLine(QLineF(it.x * sx, it.y * sy, (it.x + it.w) * sx, (it.y + it.h) * sy));
                else
                    p.drawRect(px(it));
                // This restores the plain black pen and the colour tracking, so the next text item
                // compares its colour against what is really set.
                p.setPen(Qt::black);
                currentRgb = 0xff000000u;
                break;
            }
            case Item::Picture: {
                // For pictures, flags holds the image index. Null images draw nothing.
                const QImage &img = images.at(it.flags);
                if (img.isNull()) break;
                // The image is scaled to fit its box with its aspect ratio kept, then centred in
                // the box.
                QSizeF fit = QSizeF(img.size()).scaled(px(it).size(), Qt::KeepAspectRatio);
                QRectF target(QPointF(0, 0), fit);
                target.moveCenter(px(it).center());
                p.drawImage(target, img);
                break;
            }
            case Item::Fill:
                p.fillRect(px(it), QColor::fromRgba(it.rgb));
                break;
            case Item::Barcode:
                Code39::paint(p, px(it), it.text);
                break;
            case Item::Rich: {
                QTextDocument d;
                // The text width is set in device pixels and metrics come from the target device,
                // so wrapping matches the output.
                d.documentLayout()->setPaintDevice(p.device());
                d.setDefaultFont(fonts.at(it.font));
                d.setDocumentMargin(0);
                d.setHtml(it.text);
                d.setTextWidth(it.w * sx);
                p.save();
                p.translate(it.x * sx, it.y * sy);
                d.drawContents(&p, QRectF(0, 0, it.w * sx, it.h * sy));
                p.restore();
                // This forces the next text item to call setFont again.
                currentFont = -1;
                break;
            }
        }
    }
    p.restore();
}

void Document::setUp(QPrinter &printer) const {
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(orientation() == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Full page puts the painter's origin at the paper corner, which is where paintPage() measures
    // item coordinates from.
    printer.setFullPage(true);
    printer.setDocName(title().isEmpty() ? QStringLiteral("TIRONA") : title());
}

void Document::print(QPrinter &printer) const {
    QPainter p;
    // If the painter cannot begin on the printer, the method returns quietly and prints nothing.
    if (!p.begin(&printer)) return;
    int first = 0, last = pageCount() - 1;
    // Printer page numbers start at 1, and a fromPage of 0 means all pages. Example: a range of 2
    // to 5 on a three-page document paints indexes 1 and 2. A start beyond the end paints nothing.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = std::min(last, printer.toPage() - 1);
    }
    for (int i = first; i <= last; ++i) {
        if (i > first) printer.newPage();
        paintPage(p, i);
    }
    p.end();
}

QImage Document::render(int index, int dpi) const {
    const QSizeF mm = paperMm();
    // Example: portrait Letter at 150 dpi gives 8.5 × 150 by 11 × 150, which is 1275 × 1650
    // pixels.
    QImage img(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
    // The dots-per-metre setting fixes the image's logical DPI, and paintPage() takes its
    // mm-to-pixel scale from that DPI.
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, index);
    p.end();
    return img;
}

bool Document::savePdf(const QString &path) const {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageOrientation(orientation() == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Zero margins and a resolution of 300 match the full-page coordinates that paintPage()
    // expects.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(title());
    writer.setCreator(QStringLiteral("TIRONA"));
    QPainter p;
    if (!p.begin(&writer)) return false;
    const int n = pageCount();
    for (int i = 0; i < n; ++i) {
        if (i > 0) writer.newPage();
        paintPage(p, i);
    }
    // Failing to begin returns false. Otherwise the result of ending the painter reports whether
    // the PDF was finished.
    return p.end();
}

}  // namespace Report
