#pragma once
#include <QHash>
#include <QString>

class DbError;

// Server errors about what was typed, for the screens: the session is strict,
// so an over-long text, a number out of range, letters where a number or a
// date belongs, or a missing required value fail the whole statement and
// nothing is written. These helpers turn such an error into a clear message
// that names the field as the screen captions it:
//
//   catch (const DbError &e) {
//       if (const QString m = InputError::message(e, {{"nama_kk", "Nama Kepala Keluarga"}}); !m.isEmpty())
//           return Msg::error(m);
//       throw;
//   }
namespace InputError {

// The column the error names (empty when the error is not about input).
QString column(const DbError &e);

// "Maaf...Isian \"<caption>\" terlalu panjang! Data tidak disimpan." and the
// like; the column name stands in for a caption the map lacks. Empty when
// the error is not about input.
QString message(const DbError &e, const QHash<QString, QString> &captions = {});

}  // namespace InputError
