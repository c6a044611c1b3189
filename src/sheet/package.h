#pragma once
#include <QByteArray>

// The zip package of an .xlsx or .ods workbook, looked at directly.
namespace Sheet::Package {

// Some programs write the relationship targets of an .xlsx as absolute part
// names ("/xl/worksheets/sheet1.xml"); the installed reader looks for them
// beside the relationship's source and silently finds no sheet. Returns the
// package with such targets made relative to their source, or an empty array
// when no target needed it. Throws Sheet::Error for a broken package.
QByteArray relativeTargets(const QByteArray &package);

// Whether the package's sheets hold cell values at all.
bool holdsCellValues(const QByteArray &package, bool ods);

}  // namespace Sheet::Package
