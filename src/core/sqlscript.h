#pragma once
#include <QString>
#include <QStringList>

class TQuery;

// The SQL files under db/: statements end with ';' at the end of a line
// (or with the text a "DELIMITER" line names, as the mariadb client reads
// them); lines starting with "--" are comments.
namespace SqlScript {
QStringList statements(const QString &text);
QStringList statementsOfFile(const QString &path);  // throws DbError when unreadable
// Runs every statement of the file on `q` (each by itself).
void run(TQuery &q, const QString &path);
// The folder holding schema.sql and reference.sql.
QString dbFolder();
}  // namespace SqlScript
