#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class TQuery;

// What a database holds, as the server's catalogue describes it: tables,
// columns and keys. The upgrade reads the target database and the schema
// loaded from db/schema.sql this way and compares them.
namespace UpgradeSchema {

struct Column {
    QString name;
    QString dataType;    // varchar, int, longblob, ...
    QString columnType;  // varchar(30), int(11), ...
    QString charset;     // empty for columns without characters
    QString collation;
    QString defaultValue;  // as the catalogue shows it ("NULL", "'Open'", ...)
    QString generation;    // the expression of a generated column
    QString extra;
    bool nullable = true;
    qint64 maxChars = 0;  // characters a text column holds
    QString definition;   // the column's line of SHOW CREATE TABLE (schema side only)

    bool isText() const;
};

struct Key {
    QString name;  // "PRIMARY" for the primary key
    bool unique = false;
    QStringList columns;  // each quoted, with a prefix length where there is one
    QStringList names;    // the bare column names
};

struct Table {
    QString name;
    QString engine;
    QString collation;
    QList<Column> columns;  // in the table's order
    QList<Key> keys;
    QStringList constraints;  // "CONSTRAINT `x` ..." lines (schema side only)
    QStringList constraintNames;

    const Column *column(const QString &name) const;
    const Key *key(const QString &name) const;
};

// Every base table of `schema`. With `definitions`, each column also gets its
// line of SHOW CREATE TABLE and the table its constraints.
QMap<QString, Table> read(TQuery &q, const QString &schema, bool definitions);

// `name` quoted as an identifier.
QString quote(const QString &name);
// `schema`.`table`
QString qualified(const QString &schema, const QString &table);

// The column definition of `ref` with its character set named, so that it
// holds whatever the table's default is while the statement runs.
QString definitionWithCharset(const Column &ref);

}  // namespace UpgradeSchema
