/*
 * Measures text in millimetres on a fixed high-resolution off-screen image, and lays a report
 * Definition out over its Rows into a Document. Layouter is a Document::Source state machine.
 * Begin opens the first page, each Detail step places one row with any group footers and headers
 * that row triggers, and End closes the groups and places the summary and the last page footer. A
 * vertical cursor y_ moves between the body top and the top of the page footer. A breakable band
 * that would cross that line starts a new page. Definition::layout runs every step at once, while
 * start hands the Layouter to the Document so that pages are laid out only when asked for.
 */
#include "report/definition.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QTextDocument>

#include "core/clock.h"
#include "report/pieces.h"

// Measuring texts and laying a definition out over its rows into a Document.

namespace Report {
namespace {

// Texts are measured on a device of this resolution; the results are in mm.
constexpr int kMeasureDpi = 600;
// This comes to about 23.62 px per mm.
constexpr double kPxPerMm = kMeasureDpi / 25.4;

QImage &measureDevice() {
    // The image is tiny because only its resolution matters. It serves purely as the device for
    // font metrics and text layout.
    static QImage img = [] {
        QImage i(4, 4, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(kMeasureDpi / 0.0254));
        i.setDotsPerMeterY(qRound(kMeasureDpi / 0.0254));
        return i;
    }();
    return img;
}

// The key covers the family, size, the three style flags and the colour, but not alignment or
// wrapping. Styles that differ only in those share one font index and one cached line height.
QString styleKey(const Style &s) {
    return QStringLiteral("%1|%2|%3%4%5|%6")
        .arg(s.family)
        .arg(s.pointSize)
        .arg(s.isBold)
        .arg(s.isItalic)
        .arg(s.isUnderline)
        .arg(s.rgb);
}

int textFlags(const Style &s) {
    return int(s.alignment) | (s.wraps ? int(Qt::TextWordWrap) : 0);
}

// Empty text takes one line height. Otherwise the text is wrapped in a box of the item's width,
// about 1181 px for 50 mm, with an effectively unlimited height. The result is converted back to
// mm and is never less than one line.
double wrappedHeight(const Style &s, double widthMm, const QString &text) {
    if (text.isEmpty()) return s.lineHeight();
    QFontMetricsF fm(s.qfont(), &measureDevice());
    const QRectF r =
        fm.boundingRect(QRectF(0, 0, widthMm * kPxPerMm, 1e7), textFlags(s) | Qt::TextWordWrap, text);
    return std::max(s.lineHeight(), r.height() / kPxPerMm);
}

// With no document margin, the height is the content alone. Unlike wrapped text, it has no
// one-line minimum.
double richHeight(const Style &s, double widthMm, const QString &html) {
    QTextDocument d;
    d.documentLayout()->setPaintDevice(&measureDevice());
    d.setDefaultFont(s.qfont());
    d.setDocumentMargin(0);
    d.setHtml(html);
    d.setTextWidth(widthMm * kPxPerMm);
    return d.size().height() / kPxPerMm;
}

}  // namespace
// ---- Style -------------------------------------------------------------------

QFont Style::qfont() const {
    QFont f;
    // Listed families act as fallbacks: the style's own family or the default family, then the
    // default family, then a generic sans name.
    f.setFamilies(
        {family.isEmpty() ? defaultFamily() : family, defaultFamily(), QStringLiteral("Sans Serif")});
    f.setPointSizeF(pointSize);
    f.setBold(isBold);
    f.setItalic(isItalic);
    f.setUnderline(isUnderline);
    // Turning hinting off keeps glyph advances from snapping to the pixel grid, so sizes measured
    // at 600 dpi carry over to other devices more closely.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double Style::lineHeight() const {
    // The cache is function-local, keyed by styleKey, and lasts for the whole process.
    static QHash<QString, double> cache;
    const QString key = styleKey(*this);
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return it.value();
    const double h = QFontMetricsF(qfont(), &measureDevice()).height() / kPxPerMm;
    cache.insert(key, h);
    return h;
}

// ---- Layout ------------------------------------------------------------------------

// Lays a definition out over its rows, one row per step, so that a document
// can be laid out as far as its reader has come (Document::Source). It keeps
// its own copy of the definition, the rows and the heading.
class Layouter : public Document::Source {
public:
    // The Layouter keeps its own copies of the definition, rows and heading, and ctx_ points at
    // those copies. footerTop_ reserves the static height of the page footer chain. Example: in
    // portrait the content bottom is 266.7, so a 10 mm footer puts footerTop_ at 256.7.
    Layouter(const Definition &def, const Rows &rows, const Heading &heading)
        : def_(def), rows_(rows), heading_(heading), doc_(def.orientation(), def.name()) {
        ctx_.rows = &rows_;
        ctx_.heading = &heading_;
        ctx_.printed = Clock::now();
        const QRectF content = doc_.contentMm();
        left_ = content.left();
        top_ = content.top();
        footerTop_ = content.bottom() - measureStatic(def_.pageFooter_);
    }
    // Copying is deleted because ctx_ holds pointers into this object's own members.
    Layouter(const Layouter &) = delete;
    Layouter &operator=(const Layouter &) = delete;

    const Document &document() const { return doc_; }
    bool done() const override { return state_ == Done; }
    QString failure() const override { return rows_.failure(); }

    // Begin goes to Detail only when row 0 exists, so a report with no rows still gets one page
    // with its title, headers, summary and footer. Each Detail step places row next_ and moves to
    // End once the next row is absent. End returns false, and any later call does nothing.
    bool step() override {
        switch (state_) {
            case Begin:
                begin();
                state_ = rows_.has(0) ? Detail : End;
                return true;
            case Detail:
                row(next_++);
                if (!rows_.has(next_)) state_ = End;
                return true;
            case End:
                end();
                state_ = Done;
                return false;
            case Done:
                break;
        }
        return false;
    }

private:
    void begin() {
        const int groups = int(def_.groups_.size());
        // The level starts at the innermost group. The row is -1 when there are no rows, so field
        // items then resolve to empty text.
        ctx_.groupStarts.fill(0, groups);
        ctx_.level = groups - 1;
        ctx_.row = rows_.has(0) ? 0 : -1;
        keys_ = QStringList(groups);
        startPage();
    }

    void row(int i) {
        const int groups = int(def_.groups_.size());
        ctx_.row = i;
        // changed becomes the outermost group whose key differs from the previous row's key. Row 0
        // counts as changed at group 0, so every header is printed. Example with groups region and
        // city: a new city in the same region gives changed = 1.
        int changed = groups;
        for (int g = 0; g < groups; ++g) {
            const QString k = def_.groups_[g].key ? def_.groups_[g].key(ctx_) : QString();
            if (i == 0 || k != keys_[g]) changed = std::min(changed, g);
            keys_[g] = k;
        }
        if (i > 0 && changed < groups) {
            // Footers are placed innermost first, with the row set back to the previous row, so
            // their values come from the closing group's last row.
            ctx_.row = i - 1;
            for (int g = groups - 1; g >= changed; --g) placeAt(g, def_.groups_[g].footer);
            ctx_.row = i;
        }
        // Lowering open_ before any page break means a new page reprints only the headers of
        // groups still open.
        open_ = std::min(open_, changed);  // the groups from `changed` on have closed
        if (changed < groups) {
            // A group header stays with the group's first row.
            double need = chainHeight(def_.detail_);
            for (int g = changed; g < groups; ++g) need += chainHeight(def_.groups_[g].header);
            // The headers are moved to a new page together with the first detail row when they
            // would not fit. When the body is still empty, no page is started, so a band taller
            // than the page cannot cause endless blank pages.
            if (y_ + need > footerTop_ + 1e-6 && y_ > bodyTop_ + 1e-6) {
                finishPage();
                startPage();
            }
        }
        for (int g = changed; g < groups; ++g) {
            // The recorded value is the number of detail rows placed before this group's first
            // row.
            ctx_.groupStarts[g] = ctx_.count;
            placeAt(g, def_.groups_[g].header);
            open_ = g + 1;
        }
        // The count is incremented first, so the detail band sees a count that includes this row.
        ++ctx_.count;
        place(def_.detail_);
    }

    void end() {
        const int n = rows_.count();
        // All group footers close at the last row, innermost first. With no rows, no footers are
        // placed.
        if (n > 0) {
            ctx_.row = n - 1;
            for (int g = int(def_.groups_.size()) - 1; g >= 0; --g) placeAt(g, def_.groups_[g].footer);
        }
        // With no groups marked open, a page break during the summary reprints no group headers.
        open_ = 0;
        place(def_.summary_);
        finishPage();
    }

private:
    // Band conditions are ignored here, so space is always reserved for the whole footer chain.
    double measureStatic(const Band &b) {
        double h = 0;
        for (const Band *p = &b; p; p = p->childBand()) h += p->staticHeight();
        return h;
    }

    // A group's band, placed with that group as the context's level.
    void placeAt(int level, const Band &b) {
        const int was = ctx_.level;
        ctx_.level = level;
        place(b);
        ctx_.level = was;
    }

    bool visible(const Band &b) const { return !b.condition() || b.condition()(ctx_); }

    // The band's height for the current row (wrapping texts and rich texts grow it).
    double measure(const Band &b) {
        auto st = static_.find(&b);
        if (st == static_.end()) {
            bool grows = false;
            for (const BandItem &it : b.items())
                grows = grows || it.kind == Item::Rich || (it.kind == Item::Text && it.style.wraps);
            st = static_.insert(&b, {b.staticHeight(), grows});
        }
        double h = st->first;
        if (!st->second) return h;
        const QVector<Resolved> &res = resolved(b);
        const std::vector<BandItem> &items = b.items();
        for (size_t i = 0; i < items.size(); ++i) {
            const BandItem &it = items[i];
            if (it.kind == Item::Rich)
                h = std::max(h, it.r.top() + std::max(it.r.height(), richHeight(it.style, it.r.width(),
                                                                                textOf(it, res[i]))));
            else if (it.kind == Item::Text && it.style.wraps)
                h = std::max(h, it.r.top() + std::max(it.r.height(), wrappedHeight(it.style, it.r.width(),
                                                                                   textOf(it, res[i]))));
        }
        return h;
    }

    // The height a band and its children take for the current row.
    double chainHeight(const Band &b) {
        // Hidden bands in the chain add nothing to the height.
        double h = 0;
        for (const Band *p = &b; p; p = p->childBand())
            if (visible(*p)) h += measure(*p);
        return h;
    }

    void startPage() {
        // Pages of a report hold about as many items as the one before.
        const qsizetype expect = doc_.pagesSoFar() > 0 ? doc_.lastPage().items_.size() + 16 : 64;
        doc_.addPage().items_.reserve(expect);
        ++ctx_.page;
        y_ = top_;
        // The title appears only on the first page. Page header, column header and reprinted group
        // headers are placed without breaking. bodyTop_ then marks where the body starts, which is
        // how place() tells that a page is still empty.
        if (ctx_.page == 1) place(def_.title_, false);
        place(def_.pageHeader_, false);
        place(def_.columnHeader_, false);
        for (int g = 0; g < open_ && g < int(def_.groups_.size()); ++g)
            if (def_.groups_[g].reprintOnNewPage) {
                const int was = ctx_.level;
                ctx_.level = g;
                place(def_.groups_[g].header, false);
                ctx_.level = was;
            }
        bodyTop_ = y_;
    }

    void finishPage() {
        // The page footer always goes at footerTop_, wherever the body ended.
        y_ = footerTop_;
        place(def_.pageFooter_, false);
    }

    void place(const Band &b, bool breakable = true) {
        if (!visible(b)) return;
        const double h = measure(b);
        // A breakable band that would pass footerTop_ moves to a new page, unless the page body is
        // still empty. In that case the band is placed even though it overflows. The 1e-6
        // tolerance absorbs rounding. Child bands then follow with the same breakability and may
        // break on their own.
        if (breakable && y_ + h > footerTop_ + 1e-6 && y_ > bodyTop_ + 1e-6) {
            finishPage();
            startPage();
        }
        emitItems(b, y_, h);
        y_ += h;
        if (b.childBand()) place(*b.childBand(), breakable);
    }

    // Per band item, resolved once per layout: its font and its column.
    struct Resolved {
        int font = -1;
        int column = -1;
    };
    const QVector<Resolved> &resolved(const Band &b) {
        // Fonts and column lookups are resolved once per band and then reused for every row.
        auto it = resolved_.find(&b);
        if (it != resolved_.end()) return it.value();
        QVector<Resolved> r;
        for (const BandItem &bi : b.items()) {
            Resolved x;
            if (bi.kind == Item::Text || bi.kind == Item::Rich) x.font = fontIndex(bi.style);
            if (!bi.fieldName.isEmpty()) x.column = rows_.column(bi.fieldName);
            r.append(x);
        }
        return resolved_.insert(&b, r).value();
    }

    QString textOf(const BandItem &it, const Resolved &r) const {
        // A field name takes precedence over a value function, which takes precedence over fixed
        // text. A field with no current row gives empty text.
        if (!it.fieldName.isEmpty())
            return ctx_.hasRow() ? rows_.value(ctx_.row, r.column).asString() : QString();
        if (it.value) return it.value(ctx_);
        return it.fixed;
    }

    void emitItems(const Band &b, double top, double bandHeight) {
        Page &page = doc_.lastPage();
        const QVector<Resolved> &res = resolved(b);
        const std::vector<BandItem> &items = b.items();
        for (size_t i = 0; i < items.size(); ++i) {
            const BandItem &it = items[i];
            Item out;
            out.kind = it.kind;
            // Band coordinates are relative, so each item is shifted by the left margin and by the
            // band's top.
            out.x = float(left_ + it.r.x());
            out.y = float(top + it.r.y());
            out.w = float(it.r.width());
            out.h = float(it.r.height());
            switch (it.kind) {
                case Item::Text: {
                    out.text = textOf(it, res[i]);
                    // Empty texts, rich texts and barcodes add no item to the page.
                    if (out.text.isEmpty()) continue;
                    out.font = quint16(res[i].font);
                    // Only single-line text can shrink. Wrapping text grows the band instead.
                    if (it.style.shrinks && !it.style.wraps) out.font = quint16(shrunk(it, out.text, res[i].font));
                    out.flags = textFlags(it.style);
                    out.rgb = it.style.rgb;
                    // Wrapping text is stretched to the band's bottom. Example: in a 20 mm band,
                    // an item at y = 3 gets at least 17 mm.
                    if (it.style.wraps) out.h = float(std::max(it.r.height(), bandHeight - it.r.y()));
                    break;
                }
                case Item::Rich:
                    out.text = textOf(it, res[i]);
                    if (out.text.isEmpty()) continue;
                    out.font = quint16(res[i].font);
                    out.h = float(std::max(it.r.height(), bandHeight - it.r.y()));
                    break;
                case Item::Barcode:
                    out.text = textOf(it, res[i]);
                    if (out.text.isEmpty()) continue;
                    break;
                case Item::Line:
                case Item::Box:
                    out.pen = float(it.pen);
                    break;
                case Item::Fill:
                    out.rgb = it.style.rgb;
                    break;
                case Item::Picture: {
                    int index = -1;
                    if (it.bytes)
                        index = pictureFromBytes(it.bytes(ctx_), it.r);
                    else if (!it.image.isNull())
                        index = doc_.addImage(it.image, it.imageKey);
                    if (index < 0) continue;
                    out.flags = index;
                    break;
                }
            }
            page.items_.append(std::move(out));
        }
    }

    // The font of a shrinking text: its own, or the largest smaller size
    // (by half points, down to 6 pt) in which the text fits its width.
    int shrunk(const BandItem &it, const QString &text, int font) {
        const double box = it.r.width() * kPxPerMm;
        Style s = it.style;
        if (QFontMetricsF(s.qfont(), &measureDevice()).horizontalAdvance(text) <= box) return font;
        while (s.pointSize > 6) {
            s = s.size(s.pointSize - 0.5);
            if (QFontMetricsF(s.qfont(), &measureDevice()).horizontalAdvance(text) <= box) break;
        }
        return fontIndex(s);
    }

    int fontIndex(const Style &s) {
        // This cache skips the document's linear QFont search for styles it has already seen.
        const QString key = styleKey(s);
        auto it = fonts_.constFind(key);
        if (it != fonts_.constEnd()) return it.value();
        const int i = doc_.addFont(s.qfont());
        fonts_.insert(key, i);
        return i;
    }

    // Decodes a picture once per distinct content, at no more than 300 dpi
    // for its place on the page.
    int pictureFromBytes(const QByteArray &bytes, const QRectF &r) {
        if (bytes.isEmpty()) return -1;
        // The key keeps 40 bits of the content hash and sets bit 44, so it is never zero and
        // addImage() always looks it up. Equal bytes give equal keys and share one stored image.
        const qint64 key = (qint64(qHash(bytes)) & 0xffffffffffLL) | (qint64(1) << 44);
        // The size cap is 300 dpi for the picture's box. Example: a 50 mm width allows 591 px.
        const QSize max(qCeil(r.width() / 25.4 * 300), qCeil(r.height() / 25.4 * 300));
        QImage img = QImage::fromData(bytes);
        if (img.isNull()) return -1;
        // Images are only ever scaled down, and their aspect ratio is kept.
        if (img.width() > max.width() || img.height() > max.height())
            img = img.scaled(max, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return doc_.addImage(img, key);
    }

    enum State { Begin, Detail, End, Done };
    const Definition def_;
    const Rows rows_;
    const Heading heading_;
    Document doc_;
    State state_ = Begin;
    int next_ = 0;      // the next row to place
    QStringList keys_;  // the current key of each group
    Ctx ctx_;
    QHash<QString, int> fonts_;
    QHash<const Band *, QVector<Resolved>> resolved_;
    QHash<const Band *, QPair<double, bool>> static_;  // fixed height, whether it grows
    double left_ = 0, top_ = 0, footerTop_ = 0, bodyTop_ = 0, y_ = 0;
    int open_ = 0;  // group headers currently open (for reprinting on a new page)
};

Document Definition::layout(const Rows &rows, const Heading &heading) const {
    Layouter l(*this, rows, heading);
    // Every step runs here. The returned copy shares the Layouter's data and has no source, so it
    // is complete, and it outlives the Layouter.
    while (l.step()) {
    }
    return l.document();
}

Document Definition::layout(TDM *dm, const Rows &rows) const {
    return layout(rows, headingFor(dm));
}

Document Definition::start(const Rows &rows, const Heading &heading) const {
    // The returned Document owns the Layouter as its source, which keeps the Layouter alive for as
    // long as any copy of that Document exists.
    auto l = std::make_shared<Layouter>(*this, rows, heading);
    return l->document().withSource(l);
}

Document Definition::start(TDM *dm, const Rows &rows) const {
    return start(rows, headingFor(dm));
}

Heading Definition::headingFor(TDM *dm) const {
    // The heading is empty when heading_ tests false or when dm is null.
    return heading_ && dm ? Report::readHeading(dm) : Heading();
}
}  // namespace Report
