/*
 * Closes the temporary file, then renames it over the target; automatic removal is turned off only
 * after the rename has succeeded.
 */
#include "core/replace.h"

#include <QTemporaryFile>
#include <cstdio>

bool replaceWith(QTemporaryFile &temp, const QString &target, QString &error) {
    temp.close();
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        error = QStringLiteral("cannot replace %1").arg(target);
        return false;
    }
    temp.setAutoRemove(false);  // its name is the target's now
    return true;
}
