#pragma once
// The print preview window: pages of a Document one under the other, each
// page rendered only when it comes into view (a few recent pages are kept),
// so that a report of a thousand pages opens at once. A document still in
// the making shows the pages laid out so far: those that come into view or
// are turned to are laid out at once, the rest in the background in short
// slices between the user's actions, and the page count reads "12+" until
// the last page is known. A toolbar pages through it, zooms, prints through
// the printer dialog and saves a PDF (both lay out every page first).
#include <QAbstractScrollArea>
#include <QDialog>
#include <QHash>
#include <QImage>
#include <QList>
#include <QTimer>

#include "report/document.h"

class QLabel;
class QSpinBox;

namespace Report {

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageView(const Document &doc, QWidget *parent = nullptr);

    // Pixels per millimetre on screen.
    double zoom() const { return zoom_; }
    void setZoom(double pxPerMm);
    void fitWidth();
    void fitPage();
    // The page at the top of the view (from 0); scrolls to a page.
    int currentPage() const;
    void showPage(int index);
    // Pages rendered so far (each rendering counted once per zoom).
    int rendered() const { return rendered_; }
    // The pages the view holds: those laid out so far.
    int pages() const { return known_; }
    // Takes in the pages laid out since (by the background layout).
    void takeNewPages();

signals:
    void pageChanged(int index);
    // The pages laid out so far changed.
    void pagesChanged();
    // A paint of the view finished.
    void painted();

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize pageSize() const;  // one page in pixels at the zoom
    int pageTop(int index) const;
    void updateBars();
    const QImage &image(int index);

    Document doc_;
    int known_ = 0;
    double zoom_ = 3.0;
    int rendered_ = 0;
    QHash<int, QImage> cache_;
    QList<int> recent_;
    int lastReported_ = -1;
};

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(const Document &doc, QWidget *parent = nullptr);
    PageView *view() const { return view_; }
    // Prints through the printer dialog.
    void printDocument();

protected:
    void hideEvent(QHideEvent *e) override;

private:
    void showCount();
    void layOutMore();
    // Lays out every page; false when the rows were cut short (said once).
    bool finishLayout();
    void showFailure();

    Document doc_;
    PageView *view_;
    QSpinBox *page_;
    QLabel *count_;
    QTimer more_;  // the background layout's slices
    bool failureShown_ = false;
};

}  // namespace Report
