#pragma once
#include <QByteArray>

// The zip package of an .xlsx or .ods workbook, looked at directly.
namespace Sheet::Package {

// What some programs write into an .xlsx and the installed reader silently
// skips, so that a full sheet would read as empty:
//  - relationship targets written as absolute part names
//    ("/xl/worksheets/sheet1.xml"): the reader looks for them beside the
//    relationship's source and finds no sheet;
//  - text cells written as inline strings (t="inlineStr"): the reader drops them.
// Returns the package with targets made relative and inline strings moved
// into the shared string table, or an empty array when nothing needed it.
// Throws Sheet::Error for a broken package.
QByteArray readable(const QByteArray &package);

// Refuses (Sheet::Error) a package whose parts unpack to more than `limit`
// bytes: first by the sizes its directory declares, then by what unpacking
// them actually gives, stopping as soon as either passes the limit.
void checkUnpackedSize(const QByteArray &package, qint64 limit);

// Whether the package's sheets hold cell values at all.
bool holdsCellValues(const QByteArray &package, bool ods);

}  // namespace Sheet::Package
