#pragma once
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QPainter;
class QPrinter;

namespace Report {

enum Orientation { Portrait, Landscape };

// Letter paper with 12.7 mm margins on every side, in millimetres.
QSizeF letterMm(Orientation o);
constexpr double kMarginMm = 12.7;

// One positioned thing on a page. Coordinates are millimetres from the
// paper's top-left corner.
struct Item {
    enum Kind : quint8 { Text, Line, Box, Picture, Barcode, Rich, Fill };
    Kind kind = Text;
    quint16 font = 0;                  // index into the document's fonts (texts, rich texts)
    qint32 flags = 0;                  // texts: Qt alignment and word-wrap flags; pictures: image index
    float x = 0, y = 0, w = 0, h = 0;  // lines run from (x, y) to (x + w, y + h)
    float pen = 0;                     // lines and boxes: stroke width in mm
    quint32 rgb = 0xff000000u;         // texts: colour; fills: the shade
    QString text;                      // text, barcode data or HTML

    QRectF rect() const { return QRectF(x, y, w, h); }
};

// A laid-out page: its items in the order they were placed.
class Page {
public:
    const QVector<Item> &items() const { return items_; }
    // The texts of the text items, in the order placed.
    QStringList texts() const;
    // The texts that share a line (same top within half a millimetre), joined
    // by one space from left to right; lines from top to bottom. Rich texts
    // appear as their plain text.
    QStringList lines() const;
    bool hasText(const QString &text) const;
    // The first text item with exactly this text, or nullptr.
    const Item *find(const QString &text) const;
    QVector<Item> ofKind(Item::Kind kind) const;

    QVector<Item> items_;
};

// The laid-out report: pages of positioned items, fonts and pictures. Cheap to
// copy (copies share the pages). Paints on any paged device.
//
// A document may still be in the making (Definition::start): its pages are
// then laid out as they are asked for. pages(), pageCount(), printing and the
// PDF finish the layout first; paintPage() and render() lay out up to their
// page; the print preview shows the pages laid out so far and asks for more
// (pagesReady(), layOutTo(), layOutFor()). Only the thread that made the
// document may use it.
class Document {
public:
    // What lays out the pages not yet laid out (the layout engine).
    class Source {
    public:
        virtual ~Source() = default;
        // Lays out a little more (about one row); false once the document is complete.
        virtual bool step() = 0;
        virtual bool done() const = 0;
        // What cut the rows short while they were read ("" when nothing did).
        virtual QString failure() const { return {}; }
    };

    Document();
    explicit Document(Orientation o, const QString &title = QString());

    Orientation orientation() const { return d_->orientation; }
    QSizeF paperMm() const { return letterMm(d_->orientation); }
    QMarginsF marginsMm() const { return QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm); }
    // The area inside the margins.
    QRectF contentMm() const;
    const QString &title() const { return d_->title; }

    // Every page (the layout finished first).
    const QVector<Page> &pages() const;
    int pageCount() const { return int(pages().size()); }
    const QFont &font(int index) const { return d_->fonts.at(index); }
    const QImage &image(int index) const { return d_->images.at(index); }

    // Whether every page is laid out.
    bool isComplete() const { return !more_ || more_->done(); }
    // What cut the rows short while the layout read them ("" when nothing
    // did): the document ends where its rows ended.
    QString failure() const { return more_ ? more_->failure() : QString(); }
    // The pages laid out in full so far: all of them once complete.
    int pagesReady() const;
    // Lays out until page `index` (from 0) is complete or the document ends;
    // whether that page exists.
    bool layOutTo(int index) const;
    // Lays out for about `msecs` milliseconds; whether the document is complete.
    bool layOutFor(int msecs) const;
    // Lays out every page still to come.
    void finish() const;

    // Paints one page (laid out first when it is not yet). The painter's
    // origin is the paper's top-left corner and its units are the device's
    // pixels (the printer or PDF writer set to full page, or an image with
    // its resolution set).
    void paintPage(QPainter &painter, int index) const;
    // Every page on a printer (Letter, the document's orientation, full page).
    void print(QPrinter &printer) const;
    // One page as an image at `dpi`.
    QImage render(int index, int dpi = 150) const;
    // Writes the document as a PDF file; false when the file cannot be written.
    bool savePdf(const QString &path) const;
    // Sets up a printer for this document: Letter, orientation, full page.
    void setUp(QPrinter &printer) const;

    // Building (the layout engine).
    Page &addPage();
    Page &lastPage() { return d_->pages.last(); }
    int pagesSoFar() const { return int(d_->pages.size()); }
    int addFont(const QFont &font);
    int addImage(const QImage &image, qint64 key = 0);
    // This document, its remaining pages laid out by `source` on demand.
    Document withSource(std::shared_ptr<Source> source) const;

private:
    struct Data {
        Orientation orientation = Portrait;
        QString title;
        QVector<Page> pages;
        QVector<QFont> fonts;
        QVector<QImage> images;
        QVector<qint64> imageKeys;
    };
    std::shared_ptr<Data> d_;
    std::shared_ptr<Source> more_;  // the layout still going on; none when built complete
};

// The report font family: "Liberation Sans" (the layouts are drawn for its
// metrics) when installed, else a sans family that is.
QString defaultFamily();

}  // namespace Report
