/*
 * Checks a laid-out report the way printed paper would show it, measuring every text item in the
 * document's own fonts at 600 dpi and turning pixels into millimetres. A Meter keeps one
 * QFontMetricsF per font index and gives both a text's advance width and the rectangle its
 * capitals and baseline occupy on the page. faults() walks each page once to collect problems of
 * width, plus the unwrapped texts and the horizontal lines on it. It then sorts those texts by
 * their ink top to test them for overlap with one another and for crossing lines. pdfTitle() saves
 * the document to a temporary PDF and reads back the Title line that pdfinfo prints.
 */
#include "support/fit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <numeric>

namespace Fit {

namespace {

constexpr int kDpi = 600;
// Pixels per millimetre at 600 dpi: 600 / 25.4 ≈ 23.62, so an advance of 236 px is about 10 mm.
constexpr double kPxPerMm = kDpi / 25.4;
constexpr double kSlack = 0.2;  // mm a text may pass its box by (rounding)

// Font metrics follow their paint device's resolution, so this tiny image is set to kDpi to
// measure at print resolution rather than at screen resolution; it is built once, on the first
// call.
QImage &device() {
    static QImage img = [] {
        QImage i(4, 4, QImage::Format_RGB32);
        // 600 / 0.0254 ≈ 23622 dots per metre.
        i.setDotsPerMeterX(qRound(kDpi / 0.0254));
        i.setDotsPerMeterY(qRound(kDpi / 0.0254));
        return i;
    }();
    return img;
}

// Measures texts in the document's fonts (one metrics object per font).
class Meter {
public:
    explicit Meter(const Report::Document &doc) : doc_(doc) {}
    // Metrics are built on first use of a font and cached; std::map does not move its nodes on
    // insert, so a returned reference stays valid while the Meter lives.
    const QFontMetricsF &fm(int font) {
        auto it = fms_.find(font);
        if (it == fms_.end()) it = fms_.emplace(font, QFontMetricsF(doc_.font(font), &device())).first;
        return it->second;
    }
    // An advance of 472 px gives 472 / 23.62 ≈ 20 mm.
    double width(const Report::Item &it, const QString &text) { return fm(it.font).horizontalAdvance(text) / kPxPerMm; }

    // Where the text's ink lies: its natural width placed by its alignment
    // (a text wider than its box starts at the box's left, as it is painted),
    // and the part of its line between the capitals' top and the baseline.
    QRectF ink(const Report::Item &it) {
        const double w = width(it, it.text);
        double x = it.x;
        // Alignment only shifts a text that fits; an overflowing one keeps x at the box's left.
        if (w <= it.w) {
            if (it.flags & Qt::AlignRight)
                x = it.x + it.w - w;
            else if (it.flags & Qt::AlignHCenter)
                x = it.x + (it.w - w) / 2;
        }
        const QFontMetricsF &m = fm(it.font);
        // One line's height in mm; vertical alignment places a single line of this height within
        // the box.
        const double line = m.height() / kPxPerMm;
        double top = it.y;
        if (it.flags & Qt::AlignVCenter)
            top = it.y + (it.h - line) / 2;
        else if (it.flags & Qt::AlignBottom)
            top = it.y + it.h - line;
        // The capitals' top lies (ascent − cap height) below the line's top, so the space above
        // the capitals is left out of the ink.
        const double capTop = top + (m.ascent() - m.capHeight()) / kPxPerMm;
        const double base = top + m.ascent() / kPxPerMm;
        // Descenders fall below the baseline and are not part of the rectangle, so a descender
        // touching the next line down is not reported.
        return QRectF(x, capTop, w, base - capTop);
    }

private:
    const Report::Document &doc_;
    std::map<int, QFontMetricsF> fms_;
};

QString where(int page, const Report::Item &it) {
    return QStringLiteral("page %1, \"%2\"").arg(page + 1).arg(it.text);
}

}  // namespace

// A fresh Meter on each call, so nothing stays cached between calls.
double inkWidth(const Report::Document &doc, const Report::Item &it) {
    return Meter(doc).width(it, it.text);
}

QStringList faults(const Report::Document &doc) {
    QStringList out;
    Meter meter(doc);
    for (int p = 0; p < doc.pageCount(); ++p) {
        QVector<Report::Item> texts, lines;
        QVector<QRectF> inks;
        for (const Report::Item &it : doc.pages()[p].items()) {
            // A line item less than 0.01 mm high counts as horizontal; only such lines are tested
            // for crossing texts. This test comes before the text filter below, so line items are
            // collected too.
            if (it.kind == Report::Item::Line && qAbs(it.h) < 0.01) lines << it;
            if (it.kind != Report::Item::Text || it.text.trimmed().isEmpty()) continue;
            // Wrapped texts are checked one word at a time only and never join the overlap and
            // crossing tests.
            if (it.flags & Qt::TextWordWrap) {
                // Wraps within its box, a word at a time: each word must fit.
                for (const QString &w : it.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    if (meter.width(it, w) > it.w + kSlack)
                        out << QStringLiteral("%1: the word \"%2\" is wider than its box").arg(where(p, it), w);
                continue;
            }
            const double w = meter.width(it, it.text);
            // With a 30 mm box, a 30.15 mm text passes and a 30.3 mm text is reported.
            if (w > it.w + kSlack)
                out << QStringLiteral("%1 needs %2 mm, its box is %3 mm")
                           .arg(where(p, it))
                           .arg(w, 0, 'f', 1)
                           .arg(it.w, 0, 'f', 1);
            // Overflowing texts still join the overlap tests, at their natural width.
            texts << it;
            inks << meter.ink(it);
        }
        // Texts from top to bottom; each is compared with those that start
        // above its bottom.
        QVector<int> order(texts.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return inks[a].top() < inks[b].top(); });
        for (int i = 0; i < order.size(); ++i) {
            const QRectF a = inks[order[i]];
            // Because the texts are sorted by top, the first later text that starts at or below
            // a's bottom (less the slack) ends the scan. Each pair is tested once and is reported
            // under the upper text.
            for (int j = i + 1; j < order.size() && inks[order[j]].top() < a.bottom() - kSlack; ++j) {
                const QRectF both = a.intersected(inks[order[j]]);
                // The shared area must exceed the slack both across and down, so texts that merely
                // touch are not faults.
                if (both.width() > kSlack && both.height() > kSlack)
                    out << QStringLiteral("%1 runs into \"%2\"").arg(where(p, texts[order[i]]), texts[order[j]].text);
            }
            for (const Report::Item &l : lines) {
                // A line's width may be negative, so its ends are put in order first.
                const double x1 = std::min(l.x, l.x + l.w), x2 = std::max(l.x, l.x + l.w);
                // The line's height must fall inside the ink band, and its span must overlap the
                // ink across, each by more than the slack.
                if (l.y > a.top() + kSlack && l.y < a.bottom() - kSlack && x1 < a.right() - kSlack &&
                    x2 > a.left() + kSlack)
                    out << QStringLiteral("%1 is crossed by a line at %2 mm")
                               .arg(where(p, texts[order[i]]))
                               .arg(l.y, 0, 'f', 1);
            }
        }
    }
    return out;
}

QString pdfTitle(const Report::Document &doc) {
    // The temporary folder, and the PDF in it, are removed when the function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    if (!doc.savePdf(path)) return QStringLiteral("(not written)");
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    // Waits at most 30 s; a timeout returns a marker text instead of a title.
    if (!info.waitForFinished(30000)) return QStringLiteral("(pdfinfo failed)");
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    // MultilineOption lets ^ and $ match at every line of pdfinfo's output, not just at its ends.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Title:\\s*(.*)$"),
                                                         QRegularExpression::MultilineOption)
                                          .match(out);
    // An empty string when pdfinfo prints no Title line.
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

}  // namespace Fit
