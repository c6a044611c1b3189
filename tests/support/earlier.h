#pragma once
// A database as the earlier program leaves it, for the upgrade's tests and
// benchmark: its tables and columns (texts in Windows-1252, no keys, MyISAM
// and InnoDB), and a sample of the data years of use leave behind.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TQuery;

namespace Earlier {

// Windows-1252, as the earlier program's workstations wrote it. The five bytes
// the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the
// control characters of the same number.
QByteArray cp1252(const QString &text);
QString fromCp1252(const QByteArray &bytes);

// The earlier program's tables, as statements ending in ";".
QString schemaText();

// Drops every table of the database `q` is connected to.
void dropTables(TQuery &q);

// Replaces every table of the database `q` is connected to by the earlier
// program's empty tables.
void createTables(TQuery &q);

// One row; texts are written as their Windows-1252 bytes.
void insert(TQuery &q, const QString &table, const QVariantMap &values);

// The sample: every table with rows; names with letters above 127; a text
// holding every byte from 0x80 to 0xFF; duplicate household numbers, receipt
// numbers, worship codes (the same code, and the same sequence on two dates)
// and rights; a repeated member id; a plain password and a plain PIN; a user
// left active ("Y"); members carrying a copy of the default photo; missing
// dates as 1899-12-30; a primary key of its own on one table; rows left in
// the shared work tables and a workstation table left behind; only earlier
// versions in `versi`.
void fillSample(TQuery &q);

// The highest sequence of each generated number in the sample, by table.
QMap<QString, qint64> sampleHighest();

// Every byte from 0x80 to 0xFF, as the sample stores it.
QByteArray highBytes();

// The tables and every row of the database `q` is connected to, as Unicode
// text, independent of row order: table -> sorted rows ("column=value|...").
// Texts stored in a single-byte code page are read from their bytes, so what
// the server would convert is not taken on trust.
QMap<QString, QStringList> contents(TQuery &q, const QString &database);

// The structure and a checksum of every table: equal fingerprints mean an
// unchanged database.
QStringList fingerprint(TQuery &q, const QString &database);

}  // namespace Earlier
