/*
 * Implements the report model. Rows wrap a snapshot or a row stream behind a name index. Ctx sums
 * and counts over the rows printed so far, and the Value factories build on it. Band collects
 * BandItems through fluent calls that resolve each item's style and rectangle at once, and
 * spread() lays columns across the band. Definition holds six bands plus a deque of groups, all as
 * wide as the page inside its margins.
 */
#include "report/definition.h"

#include <QHash>

#include "core/formats.h"
#include "report/pieces.h"

namespace Report {

// ---- Rows ----------------------------------------------------------------------

Rows::Rows(const TQuery &q) : Rows(q.columns(), q.rows()) {}

Rows::Rows(const QStringList &columns, const QVector<QVector<QVariant>> &data) : columns_(columns), data_(data) {
    index();
}

Rows::Rows(std::shared_ptr<RowStream> stream) : columns_(stream->columns()), stream_(std::move(stream)) {
    index();
}

// Each column is indexed under its exact spelling and its lowercase form, and the first column
// wins. With columns "NoReg" then "noreg", both keys map to 0, so "noreg" finds column 0.
void Rows::index() {
    for (int i = 0; i < columns_.size(); ++i) {
        if (!index_.contains(columns_[i].toLower())) index_.insert(columns_[i].toLower(), i);
        if (!index_.contains(columns_[i])) index_.insert(columns_[i], i);
    }
}

// With a stream, only the rows read so far are visible.
const QVector<QVector<QVariant>> &Rows::data() const {
    return stream_ ? stream_->rows() : data_;
}

int Rows::count() const {
    return int(data().size());
}

bool Rows::has(int row) const {
    return stream_ ? stream_->has(row) : row >= 0 && row < data_.size();
}

QString Rows::failure() const {
    return stream_ ? stream_->failure() : QString();
}

// column("NoReg") hits the exact key; "NOREG" misses it and falls back to the lowercase "noreg".
int Rows::column(const QString &name) const {
    // Names as the columns spell them are found without folding the case.
    auto it = index_.constFind(name);
    if (it != index_.constEnd()) return it.value();
    return index_.value(name.toLower(), -1);
}

// A single row with no columns makes the detail print once, and every lookup answers -1 and so a
// default Field.
Rows Rows::blank() {
    return Rows(QStringList(), QVector<QVector<QVariant>>(1));
}

Field Rows::value(int row, int column) const {
    const auto &d = data();
    // This also covers column -1 from a name that is not there, which yields a default Field.
    if (row < 0 || row >= d.size() || column < 0 || column >= d[row].size()) return Field();
    return Field(d[row][column]);
}

double Ctx::sum(const QString &column) const {
    if (!rows) return 0;
    const int c = rows->column(column);
    double total = 0;
    // Only the first `count` rows, those already printed, are summed, and never more than the rows
    // at hand.
    for (int i = 0; i < count && i < rows->count(); ++i) total += rows->value(i, c).asFloat();
    return total;
}

namespace {
int groupFirst(const Ctx &c, int level) {
    // A level of -1 means the group whose band is being placed. An unknown level starts at 0, so
    // the count covers every printed row.
    const int g = level >= 0 ? level : c.level;
    if (g < 0 || g >= c.groupStarts.size()) return 0;
    return c.groupStarts[g];
}
}  // namespace

int Ctx::groupCount(int level) const {
    // With groupStarts [0, 12] at level 1 and count 15, the group holds 3 rows.
    return count - groupFirst(*this, level);
}

double Ctx::groupSum(const QString &column, int level) const {
    if (!rows) return 0;
    const int c = rows->column(column);
    double total = 0;
    for (int i = groupFirst(*this, level); i < count && i < rows->count(); ++i) total += rows->value(i, c).asFloat();
    return total;
}

Value groupCount() {
    return [](const Ctx &c) { return QString::number(c.groupCount()); };
}

Value groupAmount(const QString &name, int decimals, bool zeroEmpty) {
    return [=](const Ctx &c) {
        const double v = c.groupSum(name);
        // Only an exact zero prints empty.
        if (zeroEmpty && v == 0) return QString();
        return Fmt::amount(v, decimals);
    };
}

Value column(const QString &name) {
    return [name](const Ctx &c) { return c.text(name); };
}

Value amount(const QString &name, int decimals, bool zeroEmpty) {
    return [=](const Ctx &c) {
        const double v = c.field(name).asFloat();
        if (zeroEmpty && v == 0) return QString();
        return Fmt::amount(v, decimals);
    };
}

Value pageNumber() {
    return [](const Ctx &c) { return QString::number(c.page); };
}

Value detailCount() {
    return [](const Ctx &c) { return QString::number(c.count); };
}

Column::Column(const QString &caption, const QString &field, double width, Qt::Alignment align)
    : caption(caption), field(field), width(width), align(align) {}
Column::Column(const QString &caption, Value value, double width, Qt::Alignment align)
    : caption(caption), value(std::move(value)), width(width), align(align) {}

// ---- Band ----------------------------------------------------------------------

Band::Band(const Band &o)
    : width_(o.width_),
      height_(o.height_),
      style_(o.style_),
      test_(o.test_),
      items_(o.items_),
      child_(o.child_ ? std::make_unique<Band>(*o.child_) : nullptr) {}

Band &Band::operator=(const Band &o) {
    // Copies into a temporary, which deep-copies the child, then move-assigns from it.
    if (this != &o) *this = Band(o);
    return *this;
}

Band &Band::height(double mm) {
    height_ = mm;
    return *this;
}

double Band::staticHeight() const {
    // Without a fixed height, the band is as tall as its lowest item bottom; a band with no items
    // is 0 tall.
    if (height_) return *height_;
    double h = 0;
    for (const BandItem &it : items_) h = std::max(h, it.r.bottom());
    return h;
}

Band &Band::style(const Style &s) {
    style_ = s;
    return *this;
}

Band &Band::printIf(Test t) {
    test_ = std::move(t);
    return *this;
}

Style Band::current() const {
    // Items added with no style take the band's style, or the default Style.
    return style_ ? *style_ : Style();
}

Band &Band::add(BandItem item) {
    items_.push_back(std::move(item));
    return *this;
}

Band &Band::text(double x, double y, double w, const QString &text, std::optional<Style> s) {
    // The style is settled first because its line height gives the item's height.
    const Style st = s ? *s : current();
    return this->text(QRectF(x, y, w, st.lineHeight()), text, st);
}

Band &Band::text(const QRectF &r, const QString &text, std::optional<Style> s) {
    BandItem it;
    it.r = r;
    it.style = s ? *s : current();
    it.fixed = text;
    return add(std::move(it));
}

Band &Band::value(double x, double y, double w, Value v, std::optional<Style> s) {
    const Style st = s ? *s : current();
    return value(QRectF(x, y, w, st.lineHeight()), std::move(v), st);
}

Band &Band::value(const QRectF &r, Value v, std::optional<Style> s) {
    BandItem it;
    it.r = r;
    it.style = s ? *s : current();
    it.value = std::move(v);
    return add(std::move(it));
}

Band &Band::field(double x, double y, double w, const QString &column, std::optional<Style> s) {
    BandItem it;
    it.style = s ? *s : current();
    it.r = QRectF(x, y, w, it.style.lineHeight());
    // Only the column name is stored; its value is looked up in each row during layout.
    it.fieldName = column;
    return add(std::move(it));
}

Band &Band::pair(double x, double y, double captionW, double valueW, const QString &caption, Value v,
                 std::optional<Style> s) {
    // The caption takes captionW, the colon 3 mm, and the value starts after both. At x = 10 and
    // captionW = 40, the colon is at 50 and the value at 53.
    const Style st = s ? *s : current();
    text(x, y, captionW, caption, st.left());
    text(x + captionW, y, 3, QStringLiteral(":"), st.left());
    return value(x + captionW + 3, y, valueW, std::move(v), st.wraps ? st : st.shrink());
}

Band &Band::pair(double x, double y, double captionW, double valueW, const QString &caption,
                 const QString &text, std::optional<Style> s) {
    // The fixed text is captured by value in a Value that ignores the context.
    return pair(
        x, y, captionW, valueW, caption, [text](const Ctx &) { return text; }, s);
}

Band &Band::line(double x1, double y1, double x2, double y2, double pen) {
    BandItem it;
    it.kind = Item::Line;
    it.r = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    it.pen = pen;
    return add(std::move(it));
}

Band &Band::rule(double y, double pen) {
    // The line spans from 0 to the band's width, so a band built with width 0 draws a zero-length
    // rule.
    return line(0, y, width_, y, pen);
}

Band &Band::box(const QRectF &r, double pen) {
    BandItem it;
    it.kind = Item::Box;
    it.r = r;
    it.pen = pen;
    return add(std::move(it));
}

Band &Band::shade(const QRectF &r, QRgb rgb) {
    BandItem it;
    it.kind = Item::Fill;
    it.r = r;
    // The shade's colour travels in the item style's rgb.
    it.style = Style().color(rgb);
    return add(std::move(it));
}

Band &Band::picture(const QRectF &r, const QImage &image) {
    BandItem it;
    it.kind = Item::Picture;
    it.r = r;
    it.image = image;
    // Only fixed pictures record a cache key; pictures from bytes keep 0.
    it.imageKey = image.cacheKey();
    return add(std::move(it));
}

Band &Band::picture(const QRectF &r, Bytes bytes) {
    BandItem it;
    it.kind = Item::Picture;
    it.r = r;
    it.bytes = std::move(bytes);
    return add(std::move(it));
}

Band &Band::barcode(const QRectF &r, Value v) {
    BandItem it;
    it.kind = Item::Barcode;
    it.r = r;
    it.value = std::move(v);
    return add(std::move(it));
}

Band &Band::rich(const QRectF &r, Value html, std::optional<Style> s) {
    BandItem it;
    it.kind = Item::Rich;
    it.r = r;
    it.style = s ? *s : current();
    it.value = std::move(html);
    return add(std::move(it));
}

namespace {
// x and width of each column across `width`: fixed widths as given, the rest
// shared equally by the columns without one.
QVector<QPair<double, double>> spread(const Columns &cols, double width) {
    double fixed = 0;
    int free = 0;
    for (const Column &c : cols) {
        if (c.width > 0)
            fixed += c.width;
        else
            ++free;
    }
    // Example: width 200 with columns 30, 0, 50, 0 gives fixed 80, two free columns and a share of
    // 60. The cells are (0.6, 28.8), (30.6, 58.8), (90.6, 48.8) and (140.6, 58.8). If the fixed
    // widths exceed the band, the share is 0 and free cells get width 0.
    const double share = free > 0 ? std::max(0.0, width - fixed) / free : 0;
    // Each cell keeps a little space from its neighbours.
    const double pad = 0.6;
    QVector<QPair<double, double>> out;
    double x = 0;
    for (const Column &c : cols) {
        const double w = c.width > 0 ? c.width : share;
        out.append({x + pad, std::max(0.0, w - 2 * pad)});
        x += w;
    }
    return out;
}
}  // namespace

Band &Band::captions(const Columns &cols, double y, std::optional<Style> s) {
    // Without a given style, captions use the band's style in bold.
    const Style st = s ? *s : current().bold();
    const auto pos = spread(cols, width_);
    for (int i = 0; i < cols.size(); ++i)
        text(pos[i].first, y, pos[i].second, cols[i].caption, st.align(cols[i].align | Qt::AlignVCenter));
    return *this;
}

Band &Band::fields(const Columns &cols, double y, std::optional<Style> s) {
    const Style st = s ? *s : current();
    const auto pos = spread(cols, width_);
    for (int i = 0; i < cols.size(); ++i) {
        // A text column (left-aligned, or taking what the fixed ones leave:
        // names, addresses) wraps a long text onto more lines rather than cut it.
        const Style cs = st.align(cols[i].align | Qt::AlignVCenter)
                             .wrap(st.wraps || cols[i].width <= 0 || cols[i].align == Qt::AlignLeft);
        // A column with a Value is computed; otherwise its field name is read from the row.
        if (cols[i].value)
            value(pos[i].first, y, pos[i].second, cols[i].value, cs);
        else
            field(pos[i].first, y, pos[i].second, cols[i].field, cs);
    }
    return *this;
}

Band &Band::child() {
    // The child is made once, at this band's width; later calls return the same band.
    if (!child_) child_ = std::make_unique<Band>(width_);
    return *child_;
}

void Band::clear() {
    // The band's style and width survive a clear.
    items_.clear();
    height_.reset();
    child_.reset();
    test_ = nullptr;
}

bool Band::isEmpty() const {
    // A band holding only a style or a print test still counts as empty.
    return items_.empty() && !height_ && !child_;
}

// ---- Definition ------------------------------------------------------------------

Definition::Definition(Orientation o, const QString &name)
    : orientation_(o),
      name_(name),
      title_(width()),
      pageHeader_(width()),
      columnHeader_(width()),
      detail_(width()),
      summary_(width()),
      pageFooter_(width()) {}

double Definition::width() const {
    // The letter size for the orientation, minus the margin on both sides.
    return letterMm(orientation_).width() - 2 * kMarginMm;
}
double Definition::height() const {
    return letterMm(orientation_).height() - 2 * kMarginMm;
}

Band &Definition::title() {
    return title_;
}
Band &Definition::pageHeader() {
    return pageHeader_;
}
Band &Definition::columnHeader() {
    return columnHeader_;
}
Band &Definition::detail() {
    return detail_;
}
Band &Definition::summary() {
    return summary_;
}
Band &Definition::pageFooter() {
    return pageFooter_;
}

Group &Definition::group(const QString &column) {
    // The column's printed text is the group key.
    return group(Report::column(column));
}

Group &Definition::group(Value key) {
    // Groups live in a deque, so references returned earlier stay valid when more groups are
    // added.
    groups_.emplace_back(std::move(key), width());
    return groups_.back();
}

}  // namespace Report
