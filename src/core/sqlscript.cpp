/*
 * Splits SQL script text into single statements, reads such scripts from files and runs them, and
 * finds the folder that holds them. statements() walks the text line by line, gathering lines into
 * the current statement until a line ends with the current terminator, which DELIMITER lines can
 * change. statementsOfFile() decodes the file as UTF-8 before splitting, and run() sends each
 * statement alone on the same query.
 */
#include "core/sqlscript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/dberror.h"
#include "core/query.h"

namespace SqlScript {

QStringList statements(const QString &text) {
    QStringList out;
    QString current;
    // A statement whose body holds several statements (a trigger) is written
    // between "DELIMITER ;;" and "DELIMITER ;", as the mariadb client reads it.
    QString end = QStringLiteral(";");
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // Blank and "--" lines are dropped even inside a statement; a "--" after code on the same
        // line stays in the text.
        if (line.isEmpty() || line.startsWith(QLatin1String("--"))) continue;
        // DELIMITER counts only between statements. For example, "DELIMITER ;;" makes the
        // terminator ";;", because mid(10) skips the ten characters of "DELIMITER ".
        if (current.isEmpty() && line.startsWith(QLatin1String("DELIMITER "), Qt::CaseInsensitive)) {
            end = line.mid(10).trimmed();
            continue;
        }
        // The raw line is kept, so indentation inside a trigger body survives.
        current += (current.isEmpty() ? QString() : QStringLiteral("\n")) + raw;
        if (line.endsWith(end)) {
            current = current.trimmed();
            // For example, with the terminator ";;", the line "END;;" closes the statement and
            // chop leaves it ending in "END".
            current.chop(end.size());
            if (!current.trimmed().isEmpty()) out << current;
            current.clear();
        }
    }
    // A last statement without a terminator is still returned.
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

QStringList statementsOfFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("Cannot read %1").arg(path));
    return statements(QString::fromUtf8(f.readAll()));
}

void run(TQuery &q, const QString &path) {
    for (const QString &stmt : statementsOfFile(path)) {
        q.clear();
        q.add(stmt);
        q.execute();
    }
}

QString dbFolder() {
    const QString env = qEnvironmentVariable("TIRONA_DB_DIR");
    if (!env.isEmpty()) return env;
    if (QCoreApplication::instance()) {
        const QString bin = QCoreApplication::applicationDirPath();
        // Beside the program, or where an installation puts it (bin/../share/tirona/db).
        for (const QString &dir : {bin + QStringLiteral("/db"), bin + QStringLiteral("/../share/tirona/db")}) {
            const QDir d(dir);
            if (d.exists(QStringLiteral("schema.sql"))) return d.canonicalPath();
        }
    }
    // This is the build-time source folder, used when neither the variable nor an existing
    // schema.sql decides.
    return QStringLiteral(TIRONA_SOURCE_DIR "/db");
}

}  // namespace SqlScript
