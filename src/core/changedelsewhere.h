#pragma once
#include <QString>

class TQuery;

// A record loaded into an editor and changed on another workstation before
// this one saved it. The save compares the row's version (a column that
// every save moves on) in its update; when the row has moved, nothing is
// written and the user is asked this question (Yes: load what is stored now,
// No: keep the screen as it is).
namespace ChangedElsewhere {

inline const QString kQuestion = QStringLiteral(
    "Maaf...Data ini telah diubah di workstation lain setelah Anda membukanya. Perubahan Anda belum disimpan.\n"
    "Muat ulang data yang tersimpan sekarang?");

// The version of the row of `table` whose `key` is `value`, read on `q`; -1
// when there is none.
qint64 version(TQuery &q, const QString &table, const QString &key, const QString &value);

}  // namespace ChangedElsewhere
