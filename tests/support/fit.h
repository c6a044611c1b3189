#pragma once
// Printed texts measured against their boxes: what a reader of the paper
// would see cut off or printed over something else.
#include <QStringList>

#include "report/document.h"

namespace Fit {

// Every fault of a laid-out document, one line each, naming the page and the
// text: a one-line text wider than its box (the printer cuts it off), two
// texts whose inked extents run into each other, a text crossed by a line.
// Empty when everything fits.
QStringList faults(const Report::Document &doc);

// The width of a text item as printed, in mm.
double inkWidth(const Report::Document &doc, const Report::Item &item);

// The title a PDF viewer shows for the document saved as PDF (pdfinfo's
// "Title:"); its title must be the report's own, never an internal name.
QString pdfTitle(const Report::Document &doc);

}  // namespace Fit
