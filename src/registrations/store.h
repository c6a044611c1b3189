#pragma once
// Writing registrations (baptism, catechism and confirmation, marriage)
// without widgets: the registration screens and the tests call these.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <functional>

class TDM;
class TQuery;

namespace Registrations {

// One registration table: its columns with the parameters that carry them,
// in the order a new row is written (the number `no_reg`/`nr` first).
struct Kind {
    QString table;   // "daftar_baptis"
    QString suffix;  // "BPT"
    QList<QPair<QString, QString>> columns;
};
const Kind &baptism();
const Kind &catechism();
const Kind &marriage();

// "10000/05032019/BPT": the sequence, the save day as DDMMYYYY, the suffix.
QString number(qint64 sequence, const QDate &day, const QString &suffix);

// The member register change a save makes, run in the save's transaction.
using Effect = std::function<void(TDM &)>;

struct Saved {
    bool inserted = false;
    QString number;  // the registration's number (new or as shown)
    // Refused before anything was written: a text longer than its column holds.
    QString tooLong;  // the column
    int limit = 0;    // its length
    bool refused() const { return !tooLong.isEmpty(); }
};

// The refusal's message for a text too long for its column.
QString tooLongMessage(const Saved &s);

// Saves a registration (a text too long for its column refuses the save,
// nothing written): when `shown` (the number field, "[Auto]" while new)
// is stored, that row changes; otherwise a new row gets the next number, safe
// against another workstation saving at the same moment. `values` maps each
// parameter of the kind (but `nr`) to its value; a null value is stored as
// NULL. `before` runs before the row is written, `after` after it; the row and
// both effects are written together or not at all.
Saved save(TDM &dm, const Kind &kind, const QString &shown, const QVariantMap &values, const QDate &today,
           const Effect &before = {}, const Effect &after = {});

// Binds a value by its type: dates, times, pictures, texts; a null one as a typed NULL.
void bind(TQuery &q, const QString &param, const QVariant &value);

// The baptism's effect on the member: baptised at the church's place of
// baptism on the service date. A number field holding a word changes nothing.
Effect markBaptised(const QString &nij, const QDate &serviceDate);
extern const char *const kBaptismPlace;  // "TORV Lumenara PRAVOS"
// The confirmation's effect: the church's name as the place of confirmation,
// nothing else of the member.
Effect markConfirmed(const QString &nij);

// Whether a registration row is closed (done or cancelled) and so refused for change.
bool isClosed(const TQuery &row);

// The validation value: "Sudah", "Batal", or NULL while pending.
QVariant validation(bool done, bool cancelled);

}  // namespace Registrations
