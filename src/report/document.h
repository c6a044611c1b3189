#pragma once
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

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
// copy (implicitly shared). Paints on any paged device.
class Document {
public:
    Document() = default;
    explicit Document(Orientation o, const QString &title = QString());

    Orientation orientation() const { return orientation_; }
    QSizeF paperMm() const { return letterMm(orientation_); }
    QMarginsF marginsMm() const { return QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm); }
    // The area inside the margins.
    QRectF contentMm() const;
    const QString &title() const { return title_; }

    const QVector<Page> &pages() const { return pages_; }
    int pageCount() const { return int(pages_.size()); }
    const QFont &font(int index) const { return fonts_.at(index); }
    const QImage &image(int index) const { return images_.at(index); }

    // Paints one page. The painter's origin is the paper's top-left corner and
    // its units are the device's pixels (the printer or PDF writer set to full
    // page, or an image with its resolution set).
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
    Page &lastPage() { return pages_.last(); }
    int addFont(const QFont &font);
    int addImage(const QImage &image, qint64 key = 0);

private:
    Orientation orientation_ = Portrait;
    QString title_;
    QVector<Page> pages_;
    QVector<QFont> fonts_;
    QVector<QImage> images_;
    QVector<qint64> imageKeys_;
};

// The report font family: "Liberation Sans" (the layouts are drawn for its
// metrics) when installed, else a sans family that is.
QString defaultFamily();

}  // namespace Report
