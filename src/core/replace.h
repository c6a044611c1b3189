#pragma once
#include <QString>

class QTemporaryFile;

// Puts a finished temporary file in place of `target` with one rename, so
// that `target` is at every moment either the old file or the new one. Both
// must lie in one folder (one file system). On failure the temporary file is
// left to its own removal and `error` says why.
bool replaceWith(QTemporaryFile &temp, const QString &target, QString &error);
