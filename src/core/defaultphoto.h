#pragma once
#include <QByteArray>
#include <QString>

class TQuery;

// The default photos, the single row of `foto_default`: read in one place, on
// the statement object the calling screen names.
namespace DefaultPhoto {

// "select * from foto_default" on `q`; true when the row exists (then `q`
// stands on it: `foto`, `foto_nikah`).
bool open(TQuery &q);

// The default photo of a person or household (`foto`), empty when none is
// stored; `found` tells whether the row exists.
QByteArray person(TQuery &q, bool *found = nullptr);

// The default photo a wedding registration starts with (`foto_nikah`), same
// contract as person().
QByteArray wedding(TQuery &q, bool *found = nullptr);

// A household or member whose photo is the default photo stores none (NULL)
// and shows the default photo. Both sides are decided inside the statement
// that writes or reads the row, against the default photo stored at that
// moment: no extra round trip, and every workstation agrees.

// The default person photo as a scalar subquery, of `table` (the upgrade
// names the congregation's database with it).
QString personSql(const QString &table = QStringLiteral("foto_default"));

// The value a save writes for the photo parameter `param`: NULL when it
// equals the default photo, else the photo itself
// ("nullif(:fo,(select foto from foto_default limit 1))").
QString storedSql(const QString &param);

// A select column of the stored photo `column` as it shows: the stored
// photo, or the default photo where none is stored
// ("coalesce(foto,(select foto from foto_default limit 1))").
QString shownSql(const QString &column);

}  // namespace DefaultPhoto
