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
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--"))) continue;
        current += (current.isEmpty() ? QString() : QStringLiteral("\n")) + raw;
        if (line.endsWith(QLatin1Char(';'))) {
            current = current.trimmed();
            current.chop(1);
            if (!current.trimmed().isEmpty()) out << current;
            current.clear();
        }
    }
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
        const QDir beside(QCoreApplication::applicationDirPath() + QStringLiteral("/db"));
        if (beside.exists(QStringLiteral("schema.sql"))) return beside.absolutePath();
    }
    return QStringLiteral(TIRONA_SOURCE_DIR "/db");
}

}  // namespace SqlScript
