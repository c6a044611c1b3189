/*
 * Shows finished report documents. When a modal hook is installed, preview finishes the document
 * instead, turns any failure into a DbError and records it for previewed(). Otherwise it opens a
 * maximised preview window and blocks until it closes. savePdfAs asks for a path and writes the
 * PDF.
 */
#include "report/preview.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QStyle>
#include <QToolBar>

#include "core/dberror.h"
#include "report/previewwindow.h"
#include "ui/msg.h"
#include "ui/screen.h"

namespace Report {

namespace {
QList<Document> &recorded() {
    static QList<Document> docs;
    return docs;
}
}  // namespace

const QList<Document> &previewed() {
    return recorded();
}
void clearPreviewed() {
    recorded().clear();
}

bool savePdfAs(const Document &doc) {
    QString suggested = doc.title().isEmpty() ? QStringLiteral("Laporan") : doc.title();
    // Every character other than letters, digits, underscore, space or hyphen becomes "_", so
    // "A/B" becomes "A_B".
    suggested.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_ -]")), QStringLiteral("_"));
    QString path = Msg::saveFile(QStringLiteral("Simpan PDF"), QStringLiteral("PDF (*.pdf)"),
                                 suggested + QStringLiteral(".pdf"));
    if (path.isEmpty()) return false;
    // The extension is added when missing, compared without regard to case.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    if (!doc.savePdf(path)) {
        Msg::error(QStringLiteral("Maaf...File PDF tidak dapat disimpan: ") + path);
        return false;
    }
    Msg::info(QStringLiteral("File PDF sudah disimpan: ") + path);
    return true;
}

PreviewWindow *createPreview(const Document &doc, QWidget *parent) {
    return new PreviewWindow(doc, parent);
}

void preview(TScreen *screen, const Document &doc) {
    if (TScreen::hasModalHook()) {
        // The whole layout runs here, so a failure is known before the document is recorded.
        doc.finish();
        if (!doc.failure().isEmpty()) throw DbError(doc.failure());
        recorded().append(doc);
        if (screen) screen->activate();
        return;
    }
    PreviewWindow *dlg = createPreview(doc, screen);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowState(dlg->windowState() | Qt::WindowMaximized);
    if (screen) {
        screen->waitForNonModal(dlg);
    } else {
        // The QPointer turns null once WA_DeleteOnClose deletes the window, which ends the wait
        // loop.
        QPointer<PreviewWindow> w(dlg);
        dlg->show();
        while (w && w->isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void show(TScreen *screen, const Definition &def, const Rows &rows) {
    preview(screen, def.start(screen ? screen->dm() : nullptr, rows));
}

}  // namespace Report
