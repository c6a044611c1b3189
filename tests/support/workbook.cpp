/*
 * Reads a saved workbook's active sheet by running an openpyxl script under /usr/bin/python3,
 * which prints the sheet name and every cell, tagged by kind, as one JSON object. read() turns
 * those tags back into double, QDate, QString or null QVariants, row by row. Book::sum then adds
 * only the double cells of a column range, so text, dates and empty cells add nothing.
 */
#include "support/workbook.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace Workbook {

double Book::sum(int col, int first, int last) const {
    double s = 0;
    for (int r = first; r <= last; ++r) {
        const QVariant v = at(r, col);
        // Booleans reach here as text, because the script tests bool before int. For example, a
        // column holding 2, "x" and 3 sums to 5.
        if (v.typeId() == QMetaType::Double) s += v.toDouble();
    }
    return s;
}

Book read(const QString &path) {
    // bool must be tested before int or float, since a Python bool is also an int. Dates keep only
    // year, month and day.
    static const char *const kScript = R"(
import datetime, json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
def kind(v):
    if v is None: return None
    if isinstance(v, bool): return {'s': str(v)}
    if isinstance(v, (int, float)): return {'n': v}
    if isinstance(v, (datetime.date, datetime.datetime)): return {'d': v.strftime('%Y-%m-%d')}
    return {'s': str(v)}
print(json.dumps({'sheet': ws.title, 'rows': [[kind(c) for c in row] for row in ws.iter_rows(values_only=True)]}))
)";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kScript), path});
    p.waitForFinished(60000);
    // A failing reader aborts the whole test run with openpyxl's error output, rather than
    // returning an empty Book.
    if (p.exitCode() != 0) qFatal("openpyxl: %s", p.readAllStandardError().constData());
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    Book b;
    b.sheet = o.value(QStringLiteral("sheet")).toString();
    for (const QJsonValue &row : o.value(QStringLiteral("rows")).toArray()) {
        QVariantList cells;
        for (const QJsonValue &c : row.toArray()) {
            const QJsonObject cell = c.toObject();
            // A JSON null cell has none of the keys, so it falls through to an invalid QVariant.
            if (cell.contains(QStringLiteral("n")))
                cells << QVariant(cell.value(QStringLiteral("n")).toDouble());
            else if (cell.contains(QStringLiteral("d")))
                cells << QVariant(QDate::fromString(cell.value(QStringLiteral("d")).toString(), Qt::ISODate));
            else if (cell.contains(QStringLiteral("s")))
                cells << QVariant(cell.value(QStringLiteral("s")).toString());
            else
                cells << QVariant();
        }
        b.rows << cells;
    }
    return b;
}

}  // namespace Workbook
