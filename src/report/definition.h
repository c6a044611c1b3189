#pragma once
// The banded report engine: a report is defined in C++ as bands of items and
// laid out over a snapshot of the feeding statement's rows into a Document.
//
//   Report::Definition r(Report::Landscape, "LAPORAN ...");
//   r.pageHeader().text(0, 0, r.width(), "LAPORAN ...", Report::Style().size(12).bold().center());
//   r.columnHeader().captions(cols).rule(0).rule(5);
//   r.detail().fields(cols);
//   r.summary().value(0, 1, 60, [](const Report::Ctx &c) { return QString::number(c.count); });
//   Report::Document doc = r.layout(DM, DM->QReport);
//
// Positions and sizes are millimetres inside the page margins; a band's y is
// measured from its own top. Most reports use the shared pieces of
// report/pieces.h (church heading, print date and time, filter line, counts,
// page footer) or the List definition built from them.
#include <QDateTime>
#include <QImage>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "core/query.h"
#include "report/document.h"

class TDM;

namespace Report {

// How a text item looks. Fluent: Style().size(12).bold().center().
struct Style {
    QString family;  // empty: the report font (defaultFamily())
    double pointSize = 9;
    bool isBold = false, isItalic = false, isUnderline = false, wraps = false, shrinks = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QRgb rgb = 0xff000000;  // the text's colour

    Style color(QRgb c) const {
        Style s = *this;
        s.rgb = c;
        return s;
    }

    Style size(double pt) const {
        Style s = *this;
        s.pointSize = pt;
        return s;
    }
    Style bold(bool on = true) const {
        Style s = *this;
        s.isBold = on;
        return s;
    }
    Style italic(bool on = true) const {
        Style s = *this;
        s.isItalic = on;
        return s;
    }
    Style underline(bool on = true) const {
        Style s = *this;
        s.isUnderline = on;
        return s;
    }
    // Long texts wrap within the item's width; the band grows to hold them.
    Style wrap(bool on = true) const {
        Style s = *this;
        s.wraps = on;
        return s;
    }
    // A text too long for its one line takes a smaller size (down to 6 pt)
    // rather than be cut; forms' values, whose lines cannot grow.
    Style shrink(bool on = true) const {
        Style s = *this;
        s.shrinks = on;
        return s;
    }
    Style align(Qt::Alignment a) const {
        Style s = *this;
        s.alignment = a;
        return s;
    }
    Style left() const { return align(Qt::AlignLeft | Qt::AlignVCenter); }
    Style center() const { return align(Qt::AlignHCenter | Qt::AlignVCenter); }
    Style right() const { return align(Qt::AlignRight | Qt::AlignVCenter); }
    Style font(const QString &f) const {
        Style s = *this;
        s.family = f;
        return s;
    }

    QFont qfont() const;
    // The height of one line of this style, in mm.
    double lineHeight() const;
};

// The rows that feed a report: a snapshot of a statement's rows (copying
// them is cheap), or a stream of rows still arriving, read as the layout
// comes to them.
class Rows {
public:
    Rows() = default;
    Rows(const TQuery &q);  // NOLINT: a statement stands for its rows
    Rows(const QStringList &columns, const QVector<QVector<QVariant>> &data);
    explicit Rows(std::shared_ptr<RowStream> stream);
    // One row without columns: a form printed once with no data.
    static Rows blank();

    // The rows at hand (of a stream: those read so far).
    int count() const;
    // Whether the row exists (a stream reads on until it has arrived).
    bool has(int row) const;
    // What ended a stream's rows early ("" when nothing did).
    QString failure() const;
    const QStringList &columns() const { return columns_; }
    // Column position by name (case-insensitive), -1 when absent.
    int column(const QString &name) const;
    Field value(int row, int column) const;
    Field value(int row, const QString &name) const { return value(row, column(name)); }

private:
    void index();
    const QVector<QVector<QVariant>> &data() const;
    QStringList columns_;
    QHash<QString, int> index_;
    QVector<QVector<QVariant>> data_;
    std::shared_ptr<RowStream> stream_;
};

// The church's name and address as the heading prints them.
struct Heading {
    QString name, address;
};

// What an item's value sees while the report is laid out.
class Ctx {
public:
    const Rows *rows = nullptr;
    int row = -1;       // the current row; -1 when there is none
    int page = 0;       // page number, from 1
    int count = 0;      // detail rows printed so far (the current one included)
    QDateTime printed;  // the print moment
    const Heading *heading = nullptr;
    // Groups: the detail count at which each open group began, and the group
    // whose band is being placed (the innermost one for the detail and summary
    // bands; -1 without groups).
    QVector<int> groupStarts;
    int level = -1;

    bool hasRow() const { return rows && row >= 0 && row < rows->count(); }
    // A column of the current row (NULL when there is no row).
    Field field(const QString &column) const { return hasRow() ? rows->value(row, column) : Field(); }
    // Its text as printed: dates dd/MM/yyyy, numbers plainly.
    QString text(const QString &column) const { return field(column).asString(); }
    // The sum of a column over the detail rows printed so far.
    double sum(const QString &column) const;
    // The detail rows of the current group (of `level`, or of the group whose
    // band is being placed) and the sum of a column over them.
    int groupCount(int level = -1) const;
    double groupSum(const QString &column, int level = -1) const;
};

using Value = std::function<QString(const Ctx &)>;
using Bytes = std::function<QByteArray(const Ctx &)>;
using Test = std::function<bool(const Ctx &)>;

// Values often used in columns.
Value column(const QString &name);                                            // the field's text
Value amount(const QString &name, int decimals = 0, bool zeroEmpty = false);  // "1,250,000"
Value pageNumber();
Value detailCount();
Value groupCount();                                            // rows of the group being closed
Value groupAmount(const QString &name, int decimals = 0, bool zeroEmpty = false);  // its sum

// One column of a list: caption over a field (or a value), a width in mm
// (0: an equal share of what the fixed columns leave) and an alignment.
struct Column {
    Column(const QString &caption, const QString &field, double width = 0,
           Qt::Alignment align = Qt::AlignLeft);
    Column(const QString &caption, Value value, double width = 0, Qt::Alignment align = Qt::AlignLeft);
    QString caption;
    Value value;
    QString field;
    double width = 0;
    Qt::Alignment align;
};
using Columns = QVector<Column>;

// One item of a band as defined (positions relative to the band).
struct BandItem {
    Item::Kind kind = Item::Text;
    QRectF r;
    Style style;
    double pen = 0;
    QString fixed;      // a fixed text
    Value value;        // or a computed one (texts, barcodes, rich texts)
    QString fieldName;  // or a column of the current row
    Bytes bytes;        // pictures from data
    QImage image;       // fixed pictures
    qint64 imageKey = 0;
};

// A horizontal strip of items: printed once per occasion of its kind (page
// header on every page, detail once per row, ...). Items keep to the band.
class Band {
public:
    explicit Band(double width = 0) : width_(width) {}
    Band(const Band &other);
    Band &operator=(const Band &other);
    Band(Band &&) = default;
    Band &operator=(Band &&) = default;

    double width() const { return width_; }
    // A fixed height; without one the band is as tall as its items.
    Band &height(double mm);
    double staticHeight() const;
    // The style items take when none is given.
    Band &style(const Style &s);
    // Only printed when the test holds.
    Band &printIf(Test t);

    // Items: x, y and width in mm; the height is one line of the style.
    Band &text(double x, double y, double w, const QString &text, std::optional<Style> s = {});
    Band &text(const QRectF &r, const QString &text, std::optional<Style> s = {});
    Band &value(double x, double y, double w, Value v, std::optional<Style> s = {});
    Band &value(const QRectF &r, Value v, std::optional<Style> s = {});
    Band &field(double x, double y, double w, const QString &column, std::optional<Style> s = {});
    // "Caption", ":" and the value, as forms print label and value; a value
    // too long for its width prints smaller (Style::shrink).
    Band &pair(double x, double y, double captionW, double valueW, const QString &caption, Value v,
               std::optional<Style> s = {});
    Band &pair(double x, double y, double captionW, double valueW, const QString &caption,
               const QString &text, std::optional<Style> s = {});
    Band &line(double x1, double y1, double x2, double y2, double pen = 0.25);
    // A horizontal line across the band.
    Band &rule(double y, double pen = 0.25);
    Band &box(const QRectF &r, double pen = 0.25);
    // A shaded area (place it before the texts it lies under).
    Band &shade(const QRectF &r, QRgb rgb = 0xffd9d9d9);
    Band &picture(const QRectF &r, const QImage &image);
    // A picture from JPEG (or other image) bytes, such as a photo column.
    Band &picture(const QRectF &r, Bytes bytes);
    Band &barcode(const QRectF &r, Value v);
    // Rich text (HTML) wrapped in the width; the band grows to hold it.
    Band &rich(const QRectF &r, Value html, std::optional<Style> s = {});
    // Column captions and fields laid out across the band.
    Band &captions(const Columns &cols, double y = 0, std::optional<Style> s = {});
    Band &fields(const Columns &cols, double y = 0, std::optional<Style> s = {});
    // A band printed right after this one, under the same conditions.
    Band &child();
    void clear();
    bool isEmpty() const;

    // Used by the layout.
    const std::vector<BandItem> &items() const { return items_; }
    const Band *childBand() const { return child_.get(); }
    const Test &condition() const { return test_; }
    std::optional<double> fixedHeight() const { return height_; }

private:
    Band &add(BandItem item);
    Style current() const;

    double width_ = 0;
    std::optional<double> height_;
    std::optional<Style> style_;
    Test test_;
    std::vector<BandItem> items_;
    std::unique_ptr<Band> child_;
};

// A group: its header prints whenever the key changes (before the first row
// too), its footer after the group's last row.
struct Group {
    explicit Group(Value key, double width) : key(std::move(key)), header(width), footer(width) {}
    Value key;
    Band header, footer;
    bool reprintOnNewPage = false;  // repeat the header at the top of a new page
};

class Definition {
public:
    explicit Definition(Orientation o = Portrait, const QString &name = QString());
    virtual ~Definition() = default;
    Definition(const Definition &) = default;
    Definition(Definition &&) = default;

    Orientation orientation() const { return orientation_; }
    // The width and height inside the margins, in mm.
    double width() const;
    double height() const;
    const QString &name() const { return name_; }

    Band &title();         // once, at the top of the first page
    Band &pageHeader();    // at the top of every page
    Band &columnHeader();  // under the page header, on every page
    Group &group(const QString &column);
    Group &group(Value key);
    Band &detail();      // once per row
    Band &summary();     // once, after the last row
    Band &pageFooter();  // at the bottom of every page

    // Whether the layout reads the church heading (on by default; the dues
    // receipt is the one form without it).
    void setHeading(bool on) { heading_ = on; }
    bool usesHeading() const { return heading_; }

    // Lays out the rows. With a data module the church heading is read first
    // (on its Q9); a failing statement throws DbError and nothing is laid out.
    Document layout(TDM *dm, const Rows &rows) const;
    Document layout(const Rows &rows, const Heading &heading) const;
    // The same document, laid out as its pages are asked for (the print
    // preview): the heading is read now, no page is laid out yet. The
    // document keeps a copy of the definition and the rows; what the items'
    // values capture must stay valid and unchanged while it is in the making.
    Document start(TDM *dm, const Rows &rows) const;
    Document start(const Rows &rows, const Heading &heading) const;
    // The church heading this layout prints, read through the data module
    // (none when the layout has no heading or there is no data module).
    Heading headingFor(TDM *dm) const;

private:
    friend class Layouter;
    Orientation orientation_;
    QString name_;
    bool heading_ = true;
    Band title_, pageHeader_, columnHeader_, detail_, summary_, pageFooter_;
    std::deque<Group> groups_;
};

}  // namespace Report
