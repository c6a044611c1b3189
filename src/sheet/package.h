#pragma once
#include <QByteArray>
#include <vector>

// The zip package of an .xlsx or .ods workbook, looked at directly.
namespace Sheet::Package {

// One file of a zip archive as its directory describes it.
struct ZipEntry {
    QByteArray name;
    quint16 method = 0;  // 0 stored, 8 deflated
    quint32 crc = 0, packed = 0, size = 0;
    quint32 offset = 0;  // where its local header begins
    quint16 time = 0, date = 0x21;  // MS-DOS form; 1 January 1980
};
// The local header before a file's bytes (its checksum and sizes sit at
// offset 14, 12 bytes, to be filled in later when they are not yet known).
QByteArray localHeader(const ZipEntry &e);
// The central directory of `entries` beginning at `at`, with its end record.
QByteArray centralDirectory(const std::vector<ZipEntry> &entries, quint32 at);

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
