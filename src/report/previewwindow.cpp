/*
 * Implements the print preview's scrolling page view and the window around it. PageView stacks the
 * document's pages one under another at a zoom in pixels per millimetre. It renders a page to an
 * image only when a paint reaches it, keeps the most recently used images, and tracks known_, the
 * pages laid out so far, emitting pagesChanged when that grows and pageChanged when the top page
 * changes. PreviewWindow ties a toolbar and a page spin box to the view. After each paint, while
 * the document is incomplete and the window visible, a zero-interval timer lays out more in short
 * slices until layout completes or the window hides.
 */
#include "report/previewwindow.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "report/preview.h"
#include "ui/msg.h"
#include "ui/screen.h"

namespace Report {

namespace {
constexpr int kGap = 12;          // pixels between pages and around them
constexpr int kCachedPages = 12;  // rendered pages kept
// Given to Document::layOutFor on each timer tick; a true result from it stops the timer.
constexpr int kSliceMs = 15;      // one slice of the background layout

// The wait cursor while the rest of a long report is laid out at once.
struct Waiting {
    // The destructor pops the override cursor, so the normal cursor returns even when the layout
    // in between throws.
    Waiting() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Waiting() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

// Lays out page 0 before sizing the bars so the first page can be drawn at once. known_ is at
// least 1 even if pagesReady reports none, which keeps the clamp range 0..known_-1 in currentPage
// and showPage non-empty.
PageView::PageView(const Document &doc, QWidget *parent) : QAbstractScrollArea(parent), doc_(doc) {
    setObjectName(QStringLiteral("PageView"));
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(40);
    doc_.layOutTo(0);
    known_ = std::max(1, doc_.pagesReady());
    updateBars();
}

// Called after every paint and every layout slice, so it returns early without a signal when the
// count is unchanged; the floor of 1 matches the constructor.
void PageView::takeNewPages() {
    const int ready = std::max(1, doc_.pagesReady());
    if (ready == known_) return;
    known_ = ready;
    updateBars();
    emit pagesChanged();
}

// A4 paper (210 x 297 mm) at the default zoom 3.0 gives 630 x 891 pixels.
QSize PageView::pageSize() const {
    const QSizeF mm = doc_.paperMm();
    return QSize(qRound(mm.width() * zoom_), qRound(mm.height() * zoom_));
}

// Pages are kGap apart with kGap above the first: with 891-pixel pages, page 2 starts at 12 + 2 x
// 903 = 1818.
int PageView::pageTop(int index) const {
    return kGap + index * (pageSize().height() + kGap);
}

// The range covers only the known pages, so it grows as layout proceeds; content shorter than the
// viewport gives a range of 0 rather than a negative one.
void PageView::updateBars() {
    const QSize ps = pageSize();
    const int total = kGap + known_ * (ps.height() + kGap);
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, ps.width() + 2 * kGap - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

// The top page is read before the zoom changes the page height, so the view can scroll back to it.
// The cached images were rendered at the old size and are dropped; they are rendered, and counted
// in rendered_, again.
void PageView::setZoom(double pxPerMm) {
    const int page = currentPage();
    zoom_ = std::clamp(pxPerMm, 0.5, 12.0);
    cache_.clear();
    recent_.clear();
    updateBars();
    showPage(page);
    viewport()->update();
}

// A 654-pixel viewport and 210-mm paper give (654 - 24) / 210 = 3.0 pixels per millimetre.
void PageView::fitWidth() {
    setZoom((viewport()->width() - 2 * kGap) / doc_.paperMm().width());
}

// The smaller of the width and height ratios, so the whole page and its gaps fit in both
// directions.
void PageView::fitPage() {
    const QSizeF mm = doc_.paperMm();
    setZoom(std::min((viewport()->width() - 2 * kGap) / mm.width(), (viewport()->height() - 2 * kGap) / mm.height()));
}

// A page counts as current once its top comes within a third of a step of the view's top. With
// step 903, value 601 gives (601 + 301) / 903 = 0 and value 602 gives 1. The step check guards the
// division.
int PageView::currentPage() const {
    const int step = pageSize().height() + kGap;
    if (step <= 0) return 0;
    return std::clamp((verticalScrollBar()->value() + step / 3) / step, 0, known_ - 1);
}

// A page past known_ is laid out first so it can be reached, then the index is clamped to the
// known pages. So -1 or an index past the end stops at the first or last page. The value set,
// index x step, is what currentPage maps back to index.
void PageView::showPage(int index) {
    doc_.layOutTo(index);  // turning to a page lays out up to it
    takeNewPages();
    index = std::clamp(index, 0, known_ - 1);
    verticalScrollBar()->setValue(pageTop(index) - kGap);
}

// recent_ holds the cached indexes from least to most recently used; a hit moves its index to the
// end. On a miss the page is painted onto a white image sized in device pixels. Its dots per metre
// follow the zoom: 3 px/mm at ratio 1 gives 76.2 dpi, 3000 dots per metre. The oldest entries are
// evicted first so that at most kCachedPages stay cached.
const QImage &PageView::image(int index) {
    auto it = cache_.find(index);
    if (it != cache_.end()) {
        recent_.removeOne(index);
        recent_.append(index);
        return it.value();
    }
    const QSize ps = pageSize() * devicePixelRatioF();
    const double dpi = zoom_ * 25.4 * devicePixelRatioF();
    QImage img(ps, QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    {
        QPainter p(&img);
        doc_.paintPage(p, index);
    }
    img.setDevicePixelRatio(devicePixelRatioF());
    ++rendered_;
    while (recent_.size() >= kCachedPages) cache_.remove(recent_.takeFirst());
    recent_.append(index);
    return cache_.insert(index, img).value();
}

// Starts at the first page whose lower gap reaches the view's top and stops at the first page
// whose top is below the viewport. A page past known_ is laid out on demand, and a false from
// layOutTo means there is no such page. Any pages laid out here are taken in after the painter
// ends, which may resize the bars. painted is what starts the window's background layout.
void PageView::paintEvent(QPaintEvent *) {
    QPainter p(viewport());
    const QSize ps = pageSize();
    const int step = ps.height() + kGap;
    const int top = verticalScrollBar()->value();
    const int x = std::max(kGap, (viewport()->width() - ps.width()) / 2) - horizontalScrollBar()->value();
    const int first = std::max(0, (top - kGap) / step);
    for (int i = first;; ++i) {
        const int y = pageTop(i) - top;
        if (y > viewport()->height()) break;
        if (i >= known_ && !doc_.layOutTo(i)) break;  // a page coming into view is laid out now
        const QRect r(QPoint(x, y), ps);
        p.fillRect(r.translated(3, 3), QColor(0, 0, 0, 90));
        p.drawImage(r, image(i));
    }
    p.end();
    takeNewPages();
    const int page = currentPage();
    if (page != lastReported_) {
        lastReported_ = page;
        emit pageChanged(page);
    }
    emit painted();
}

void PageView::resizeEvent(QResizeEvent *e) {
    QAbstractScrollArea::resizeEvent(e);
    updateBars();
}

// paintEvent places everything from the bar values, so a scroll only needs a repaint of the whole
// viewport.
void PageView::scrollContentsBy(int, int) {
    viewport()->update();
}

PreviewWindow::PreviewWindow(const Document &doc, QWidget *parent)
    : QDialog(parent, Qt::Window), doc_(doc), view_(new PageView(doc, this)) {
    setObjectName(QStringLiteral("FPreview"));
    setWindowTitle(doc.title().isEmpty() ? QStringLiteral("Print Preview")
                                         : QStringLiteral("Print Preview - ") + doc.title());
    setModal(false);
    setWindowModality(Qt::NonModal);
    auto *bar = new QToolBar(this);
    QStyle *st = style();
    // Adds a toolbar action with a standard style icon and an object name, and connects its
    // trigger to fn on this window.
    auto act = [&](const char *name, const QString &text, QStyle::StandardPixmap icon, auto fn) {
        QAction *a = bar->addAction(st->standardIcon(icon), text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    act("FirstPage", QStringLiteral("Halaman pertama"), QStyle::SP_MediaSkipBackward, [this] { view_->showPage(0); });
    act("PriorPage", QStringLiteral("Halaman sebelumnya"), QStyle::SP_MediaSeekBackward,
        [this] { view_->showPage(view_->currentPage() - 1); });
    page_ = new QSpinBox(bar);
    page_->setObjectName(QStringLiteral("PageNo"));
    page_->setRange(1, view_->pages());
    page_->setKeyboardTracking(false);
    bar->addWidget(page_);
    count_ = new QLabel(bar);
    count_->setObjectName(QStringLiteral("PageCount"));
    bar->addWidget(count_);
    showCount();
    act("NextPage", QStringLiteral("Halaman berikutnya"), QStyle::SP_MediaSeekForward,
        [this] { view_->showPage(view_->currentPage() + 1); });
    // The last page is unknown until every page is laid out, so layout finishes first under the
    // wait cursor.
    act("LastPage", QStringLiteral("Halaman terakhir"), QStyle::SP_MediaSkipForward, [this] {
        finishLayout();
        view_->showPage(doc_.pageCount() - 1);
    });
    bar->addSeparator();
    // Each step multiplies or divides the zoom by 1.25; setZoom keeps it within 0.5..12.
    bar->addAction(QStringLiteral("-"), this, [this] { view_->setZoom(view_->zoom() / 1.25); })
        ->setObjectName(QStringLiteral("ZoomOut"));
    bar->addAction(QStringLiteral("+"), this, [this] { view_->setZoom(view_->zoom() * 1.25); })
        ->setObjectName(QStringLiteral("ZoomIn"));
    bar->addAction(QStringLiteral("Lebar"), this, [this] { view_->fitWidth(); })
        ->setObjectName(QStringLiteral("FitWidth"));
    bar->addAction(QStringLiteral("Halaman"), this, [this] { view_->fitPage(); })
        ->setObjectName(QStringLiteral("FitPage"));
    bar->addSeparator();
    act("Print", QStringLiteral("Cetak"), QStyle::SP_FileIcon, [this] { guarded([this] { printDocument(); }); });
    // The PDF is written only when the full layout ended without a failure.
    act("SavePdf", QStringLiteral("Simpan PDF"), QStyle::SP_DialogSaveButton, [this] {
        guarded([this] {
            if (finishLayout()) savePdfAs(doc_);
        });
    });
    act("ClosePreview", QStringLiteral("Tutup"), QStyle::SP_DialogCloseButton, [this] { close(); });

    // The spin box counts from 1 and the view from 0. Keyboard tracking is off, so only a
    // committed value arrives here; the check avoids snapping the scroll to the top of a page that
    // is already current.
    connect(page_, &QSpinBox::valueChanged, this, [this](int v) {
        if (view_->currentPage() != v - 1) view_->showPage(v - 1);
    });
    // Blocking the spin box keeps this mirroring from coming back through valueChanged as a
    // showPage that would snap the scroll.
    connect(view_, &PageView::pageChanged, this, [this](int index) {
        const QSignalBlocker block(page_);
        page_->setValue(index + 1);
    });
    connect(view_, &PageView::pagesChanged, this, &PreviewWindow::showCount);
    // Once the first page is on screen the rest is laid out in the background.
    more_.setInterval(0);
    connect(&more_, &QTimer::timeout, this, &PreviewWindow::layOutMore);
    // Started only after a paint, so the first page is on screen before background work begins.
    // The interval of 0 runs a slice whenever the event loop is idle, and hideEvent stops it.
    connect(view_, &PageView::painted, this, [this] {
        if (!doc_.isComplete() && !more_.isActive() && isVisible()) more_.start();
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(view_, 1);
    resize(1000, 720);
}

// Signals are blocked because setMaximum may adjust the value, which must not scroll the view. The
// "+" marks an incomplete document, e.g. " / 12+ ".
void PreviewWindow::showCount() {
    const QSignalBlocker block(page_);
    page_->setMaximum(view_->pages());
    count_->setText(doc_.isComplete() ? QStringLiteral(" / %1 ").arg(view_->pages())
                                      : QStringLiteral(" / %1+ ").arg(view_->pages()));
}

void PreviewWindow::layOutMore() {
    if (doc_.layOutFor(kSliceMs)) more_.stop();
    view_->takeNewPages();
    showCount();  // also when the count stays but the document became complete
    showFailure();
}

// Lays out the remaining pages at once under the wait cursor, then runs one layOutMore to take in
// the pages, refresh the count and report any failure. It returns false whenever a failure is
// recorded, even if layout was already complete.
bool PreviewWindow::finishLayout() {
    if (!doc_.isComplete()) {
        const Waiting busy;
        doc_.finish();
        layOutMore();
    }
    return doc_.failure().isEmpty();
}

// Reported at most once per window; the page number given is the count of pages laid out before
// the rows stopped.
void PreviewWindow::showFailure() {
    if (failureShown_ || doc_.failure().isEmpty()) return;
    failureShown_ = true;
    Msg::error(QStringLiteral("Maaf...Data laporan tidak terbaca seluruhnya; laporan berhenti di halaman %1.\n%2")
                   .arg(view_->pages())
                   .arg(doc_.failure()));
}

// A hidden window does no background layout; the next paint while visible starts it again.
void PreviewWindow::hideEvent(QHideEvent *e) {
    more_.stop();
    QDialog::hideEvent(e);
}

void PreviewWindow::printDocument() {
    // The dialog offers the range of every page; a report whose rows were
    // cut short is not printed.
    if (!finishLayout()) return;
    // setUp runs before the dialog opens, so the dialog starts from whatever it sets on the
    // printer; the range offered is at least 1..1.
    QPrinter printer(QPrinter::HighResolution);
    doc_.setUp(printer);
    printer.setDocName(doc_.title());
    QPrintDialog dlg(&printer, this);
    dlg.setMinMax(1, std::max(1, doc_.pageCount()));
    if (dlg.exec() != QDialog::Accepted) return;
    doc_.print(printer);
}

}  // namespace Report
