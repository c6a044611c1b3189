#pragma once
#include <QList>

#include "report/definition.h"
#include "report/document.h"

class QWidget;
class TScreen;

namespace Report {

// Shows the document in the print preview, an ordinary (not modal) window
// over `screen` in which a person pages, zooms, prints or saves it as PDF.
// A document still in the making shows its first page as soon as that is laid
// out; the rest is laid out in the background and as pages are turned. The
// call waits until the preview is closed; then the screen's activation runs.
// Under a modal hook (tests, the unattended tour) nothing is shown: the
// document, laid out in full, is recorded in previewed() and the activation
// runs at once.
void preview(TScreen *screen, const Document &doc);

// Previews the definition laid out over the rows (Definition::start), the
// church heading read through the screen's data module. A failing statement
// throws DbError before any preview opens.
void show(TScreen *screen, const Definition &def, const Rows &rows);

class PreviewWindow;
// The preview window for a document (shown by preview()); it renders each
// page when it comes into view.
PreviewWindow *createPreview(const Document &doc, QWidget *parent);

// Asks for a file name and writes the document as PDF; the message service
// reports the outcome. False when cancelled or not written.
bool savePdfAs(const Document &doc);

// Documents previewed under a modal hook, oldest first.
const QList<Document> &previewed();
void clearPreviewed();

}  // namespace Report
