#pragma once
#include <QByteArray>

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

}  // namespace DefaultPhoto
