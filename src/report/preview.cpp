#include "report/preview.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStyle>
#include <QToolBar>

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
    suggested.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_ -]")), QStringLiteral("_"));
    QString path = Msg::saveFile(QStringLiteral("Simpan PDF"), QStringLiteral("PDF (*.pdf)"),
                                 suggested + QStringLiteral(".pdf"));
    if (path.isEmpty()) return false;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    if (!doc.savePdf(path)) {
        Msg::error(QStringLiteral("Maaf...File PDF tidak dapat disimpan: ") + path);
        return false;
    }
    Msg::info(QStringLiteral("File PDF sudah disimpan: ") + path);
    return true;
}

QPrintPreviewDialog *createPreview(const Document &doc, QWidget *parent) {
    auto *dlg = new QPrintPreviewDialog(parent, Qt::Window);
    dlg->setObjectName(QStringLiteral("FPreview"));
    dlg->setWindowTitle(doc.title().isEmpty() ? QStringLiteral("Print Preview")
                                              : QStringLiteral("Print Preview - ") + doc.title());
    dlg->setModal(false);
    dlg->setWindowModality(Qt::NonModal);
    doc.setUp(*dlg->printer());
    QObject::connect(dlg, &QPrintPreviewDialog::paintRequested, dlg, [doc](QPrinter *printer) {
        doc.setUp(*printer);
        doc.print(*printer);
    });
    if (QToolBar *bar = dlg->findChild<QToolBar *>()) {
        bar->addSeparator();
        QAction *save = bar->addAction(dlg->style()->standardIcon(QStyle::SP_DialogSaveButton),
                                       QStringLiteral("Simpan PDF"));
        save->setObjectName(QStringLiteral("SavePdf"));
        QObject::connect(save, &QAction::triggered, dlg, [doc] { guarded([&] { savePdfAs(doc); }); });
    }
    return dlg;
}

void preview(TScreen *screen, const Document &doc) {
    if (TScreen::hasModalHook()) {
        recorded().append(doc);
        if (screen) screen->activate();
        return;
    }
    QPrintPreviewDialog *dlg = createPreview(doc, screen);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->resize(1000, 720);
    dlg->setWindowState(dlg->windowState() | Qt::WindowMaximized);
    if (screen) {
        screen->waitForNonModal(dlg);
    } else {
        QPointer<QPrintPreviewDialog> w(dlg);
        dlg->show();
        while (w && w->isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void show(TScreen *screen, const Definition &def, const Rows &rows) {
    preview(screen, def.layout(screen ? screen->dm() : nullptr, rows));
}

}  // namespace Report
