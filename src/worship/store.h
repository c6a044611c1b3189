#pragma once
// Writing and reading worship records without widgets: the worship editors,
// their search screens, the demo generator and the tests call these.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class TDM;
class TQuery;

namespace Worship {
struct Config;
}

namespace WorshipStore {

// One council member on duty.
struct Officer {
    QString petugas, nimp;
    qint64 urut = 0;
};

struct Record {
    QString kode;         // "[Auto]" (or empty) for a new record
    QVariantMap values;   // column -> value, every column but `kode` and `username`
    QList<Officer> officers;
    qint64 version = -1;  // as loaded with the record (version()); -1: not compared
};

// ChangedElsewhere: the stored record moved on (another workstation saved it)
// since `version` was loaded; nothing was written.
enum class Outcome { Inserted, Updated, ChangedElsewhere };

// Saves `r` with its officers in one transaction: a shown code that is found
// is updated and its officer rows replaced; otherwise a new record gets the
// next code, distinct from any other workstation's saving at the same moment.
// On Inserted, `r.kode` holds the new code. `userName` goes into `username`.
Outcome save(TDM &dm, const Worship::Config &c, Record &r);

// The detail rows of a record: every row of `table` with the record's code
// is replaced by `rows` (values in the order of `columns`, without `kode`).
struct Details {
    QString table;
    QStringList columns;
    QList<QVariantList> rows;
};

// Saves one coded worship record of any kind in one transaction: `values`
// (column -> value, without `kode` and `username`) are updated when the shown
// `kode` is stored, otherwise inserted under the next code of `prefix`
// (distinct from any other workstation's at the same moment; `kode` then
// holds it); the detail rows are replaced in the same transaction. The whole
// save runs again on a conflict. A stored record is updated only while its
// version is still `version` (when it is not -1).
Outcome saveCoded(TDM &dm, const QString &table, const QString &prefix, QString &kode, const QVariantMap &values,
                  const Details &details = {}, qint64 version = -1);

// The version of the stored record `kode` of `table` (-1 when none), to be
// loaded with it and handed back to the save.
qint64 version(TDM &dm, const QString &table, const QString &kode);
// Opens `q` with the stored header row of `kode` (every column of `table`).
void reread(TQuery &q, const QString &table, const QString &kode);

// The code a new record saved on `day` would get now: prefix, DDMMYYYY,
// and the running number after the highest stored one (10000 for the first).
QString nextCode(TDM &dm, const Worship::Config &c, const QDate &day);
QString nextCode(TDM &dm, const QString &table, const QString &prefix, const QDate &day);

// Opens `dm.Q2` with the stored officers of `kode` (petugas, nama_gabung,
// nimp, urut) in the order they were stored; officers without a council or
// member row are left out.
void officers(TDM &dm, const Worship::Config &c, const QString &kode);

// The header columns of a kind, in the order of its insert (without `kode`
// and `username`).
QStringList columns(const Worship::Config &c);

}  // namespace WorshipStore
