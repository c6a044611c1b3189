/*
 * Fills the Table, Column and Key records that the upgrade compares from the server's catalogue,
 * and quotes identifiers. read runs its queries one after another on the caller's single TQuery,
 * so each loop reads its rows before the next run replaces them. Columns, keys and constraint
 * names attach only to tables the first query found; other rows are skipped. On the schema side,
 * read also parses SHOW CREATE TABLE so that definitionWithCharset can rewrite a column's line to
 * name its character set.
 */
#include "app/upgradeschema.h"

#include "core/query.h"

namespace UpgradeSchema {

bool Column::isText() const {
    // read lowercases dataType, so the lowercase names here match whatever case the catalogue
    // reports; enum and set count as text because they carry a character set.
    static const QStringList kinds{QStringLiteral("char"),     QStringLiteral("varchar"),    QStringLiteral("tinytext"),
                                   QStringLiteral("text"),     QStringLiteral("mediumtext"), QStringLiteral("longtext"),
                                   QStringLiteral("enum"),     QStringLiteral("set")};
    return kinds.contains(dataType);
}

// Matches names case-insensitively. The pointer points into the columns list and holds only while
// that list is not changed.
const Column *Table::column(const QString &n) const {
    for (const Column &c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const Key *Table::key(const QString &n) const {
    for (const Key &k : keys)
        if (k.name.compare(n, Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

// Backticks inside the name are doubled, so a`b becomes `a``b`.
QString quote(const QString &name) {
    QString n = name;
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

QString qualified(const QString &schema, const QString &table) { return quote(schema) + QLatin1Char('.') + quote(table); }

// Returns the definition unchanged if the column is not text, already names a charset or
// collation, or does not begin with the quoted name and type. Example: "`nama` varchar(30) NOT
// NULL" with utf8mb4 and utf8mb4_unicode_ci becomes "`nama` varchar(30) CHARACTER SET utf8mb4
// COLLATE utf8mb4_unicode_ci NOT NULL".
QString definitionWithCharset(const Column &ref) {
    if (!ref.isText() || ref.definition.contains(QLatin1String(" CHARACTER SET ")) ||
        ref.definition.contains(QLatin1String(" COLLATE ")))
        return ref.definition;
    const QString head = quote(ref.name) + QLatin1Char(' ') + ref.columnType;
    if (!ref.definition.startsWith(head)) return ref.definition;
    return head + QStringLiteral(" CHARACTER SET %1 COLLATE %2").arg(ref.charset, ref.collation) +
           ref.definition.mid(head.size());
}

namespace {

void run(TQuery &q, const QString &sql, const QString &schema) {
    q.clear();
    q.add(sql);
    // Only the catalogue queries bind :s. SHOW CREATE TABLE takes the quoted name in its text
    // instead.
    if (q.paramNames().contains(QStringLiteral("s"))) q.param(QStringLiteral("s")).setText(schema);
    q.open();
}

// The lines of SHOW CREATE TABLE between the opening and the closing line.
QStringList createLines(TQuery &q, const QString &schema, const QString &table) {
    run(q, QStringLiteral("show create table ") + qualified(schema, table), schema);
    const QStringList all = q.field(1).asString().split(QLatin1Char('\n'));
    QStringList out;
    // Skips the opening "CREATE TABLE ... (" line and the closing ") ENGINE=..." line. The
    // trailing comma is dropped, so a line reads the same wherever it stands in the table.
    for (int i = 1; i + 1 < all.size(); ++i) {
        QString l = all[i].trimmed();
        if (l.endsWith(QLatin1Char(','))) l.chop(1);
        out << l;
    }
    return out;
}

}  // namespace

QMap<QString, Table> read(TQuery &q, const QString &schema, bool definitions) {
    QMap<QString, Table> tables;
    run(q,
        QStringLiteral("select table_name,engine,table_collation from information_schema.tables "
                       "where table_schema=:s and table_type='BASE TABLE'"),
        schema);
    for (q.first(); !q.eof(); q.next()) {
        Table t;
        t.name = q.field(0).asString();
        t.engine = q.field(1).asString();
        t.collation = q.field(2).asString();
        tables.insert(t.name, t);
    }
    run(q,
        QStringLiteral("select table_name,column_name,data_type,column_type,character_set_name,collation_name,"
                       "column_default,generation_expression,extra,is_nullable,character_maximum_length "
                       "from information_schema.columns where table_schema=:s order by table_name,ordinal_position"),
        schema);
    for (q.first(); !q.eof(); q.next()) {
        auto it = tables.find(q.field(0).asString());
        if (it == tables.end()) continue;
        Column c;
        c.name = q.field(1).asString();
        c.dataType = q.field(2).asString().toLower();
        c.columnType = q.field(3).asString();
        c.charset = q.field(4).asString();
        c.collation = q.field(5).asString();
        c.defaultValue = q.field(6).isNull() ? QStringLiteral("NULL") : q.field(6).asString();
        c.generation = q.field(7).asString();
        c.extra = q.field(8).asString();
        c.nullable = q.field(9).asString() == QLatin1String("YES");
        c.maxChars = q.field(10).asInteger();
        it->columns << c;
    }
    run(q,
        QStringLiteral("select table_name,index_name,non_unique,column_name,sub_part from information_schema.statistics "
                       "where table_schema=:s order by table_name,index_name,seq_in_index"),
        schema);
    for (q.first(); !q.eof(); q.next()) {
        auto it = tables.find(q.field(0).asString());
        if (it == tables.end()) continue;
        const QString name = q.field(1).asString();
        // The statistics rows are ordered by index name and position, so a key's columns arrive
        // together. An unseen name starts a new key, and every row then extends keys.last().
        // non_unique 0 means unique.
        if (!it->key(name)) {
            Key k;
            k.name = name;
            k.unique = q.field(2).asInteger() == 0;
            it->keys << k;
        }
        Key &k = it->keys.last();
        const QString column = q.field(3).asString();
        k.names << column;
        // A prefix index stores its length with the column: nama with sub_part 10 gives
        // `nama`(10).
        k.columns << quote(column) + (q.field(4).isNull() ? QString() : QStringLiteral("(%1)").arg(q.field(4).asInteger()));
    }
    if (definitions) {
        for (Table &t : tables) {
            for (const QString &line : createLines(q, schema, t.name)) {
                if (line.startsWith(QLatin1Char('`'))) {
                    // The column name is the text between the first two backticks. It is compared
                    // with the catalogue name case-sensitively.
                    const QString name = line.mid(1, line.indexOf(QLatin1Char('`'), 1) - 1);
                    for (Column &c : t.columns)
                        if (c.name == name) c.definition = line;
                } else if (line.startsWith(QLatin1String("CONSTRAINT "))) {
                    t.constraints << line;
                    // The constraint's name is the text between its first pair of backticks.
                    t.constraintNames << line.section(QLatin1Char('`'), 1, 1);
                }
            }
        }
    } else {
        // Without definitions, only the names of foreign key and check constraints are gathered;
        // constraints stays empty.
        run(q,
            QStringLiteral("select table_name,constraint_name from information_schema.table_constraints "
                           "where table_schema=:s and constraint_type in ('FOREIGN KEY','CHECK')"),
            schema);
        for (q.first(); !q.eof(); q.next()) {
            auto it = tables.find(q.field(0).asString());
            if (it != tables.end()) it->constraintNames << q.field(1).asString();
        }
    }
    return tables;
}

}  // namespace UpgradeSchema
