/*
 * Runs the four officer pickers from one class, with the differences held as data. shapeOf gives
 * each kind's window names, list columns and search lines, and rowsOf gives the query each kind
 * lists into; both are handed to the TListPicker base at construction. open checks the caller's
 * controls against the registered context's slots and keeps them, with the hooks, only while
 * openList runs. During that time runList rebuilds the search from the typed text and choose turns
 * the chosen row into one value per slot for deliver.
 */
#include "officers/officerpicker.h"

#include "core/age.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <stdexcept>

#include "core/clock.h"
#include "core/dm.h"
#include "core/query.h"
#include "ui/grid.h"
#include "ui/msg.h"

namespace {

// Each picker's window, list and search statement.
struct PickerShape {
    // objectName, title and header name the list window; prompt is the search text the list first
    // opens with.
    const char *objectName, *title, *header, *prompt;
    QList<TDBGrid::Column> columns;
    // The select line (per council list) and the lines after it.
    QStringList select;
    QStringList filter;
    // Bound after the name parameter on every search, so these values never come from the user.
    QList<QPair<QString, QString>> fixed;  // parameters bound with fixed texts
    // The parameter that receives the typed text wrapped in '%' wildcards.
    const char *nameParam;
    // Passed to deliver: when true the picker does not close after a choice.
    bool staysOpen;
};

// Each shape is a function-local static built on its first use; any value that is not one of the
// first three kinds gets the student shape.
const PickerShape &shapeOf(OfficerKind kind) {
    // The Groups select lists foto twice (from majelis and from detail_kk), so its slots must read
    // those columns by position with OfficerSlots::columnAt.
    static const PickerShape council{
        "FCariNIMP",
        "#Cari NIM",
        "Cari NIMP",
        "[Ketik Nama Majelis Disini]",
        {{"nimp", "NIMP", 110}, {"nama_gabung", "Nama", 280}, {"pnt_dkn", "Jabatan", 70}},
        {"select m.nimp,d.nama_gabung,m.pnt_dkn,m.foto,m.periode,m.sts_aktif from majelis m,detail_kk d",
         "select m.nimp,d.nama_gabung,m.pnt_dkn,m.foto,m.periode,m.sts_aktif,d.sekpel,d.sex,d.tgl_lahir,d.foto "
         "from majelis m,detail_kk d",
         "select m.nimp,d.nama_gabung,m.pnt_dkn from majelis m,detail_kk d"},
        {"where m.nij=d.nij", "and d.nama_gabung like :ng and m.sts_aktif=:sa"},
        {{"sa", "Aktif"}},
        "ng",
        false};
    static const PickerShape pastor{"FCariNIP",
                              "#Cari NIP",
                              "Cari NIP",
                              "[Ketik Nama Pendeta Disini]",
                              {{"nip", "NIP", 110}, {"nama_pdt", "Nama", 280}, {"jabatan", "Jabatan", 80}},
                              {"select * from pendeta"},
                              {"where nama_pdt like :np and sts_aktif=:sa"},
                              {{"sa", "Aktif"}},
                              "np",
                              false};
    // Both status parameters are bound, so the list shows vicars whose status is Aktif or
    // Peneguhan.
    static const PickerShape vicar{"FCariNIV",
                             "#Cari NIV",
                             "Cari NIV",
                             "[Ketik Nama Vikaris Disini]",
                             {{"niv", "NIV", 110}, {"nama_vik", "Nama", 280}, {"masa_vik_ke", "Periode", 70}},
                             {"select * from vikaris"},
                             {"where nama_vik like :nv and ((sts_aktif=:sa)or(sts_aktif=:sa1))"},
                             {{"sa", "Aktif"}, {"sa1", "Peneguhan"}},
                             "nv",
                             false};
    // No fixed parameters and no status condition, so students of every status are listed;
    // staysOpen keeps this picker open after a choice.
    static const PickerShape student{"FCariNIMPraktek",
                               "#Cari NIMPraktek",
                               "Cari NIM Praktek",
                               "[Ketik Nama Mahasiswa Praktek Disini]",
                               {{"nim", "NIM", 110}, {"nama", "Nama", 280}, {"sts_aktif", "Status", 70}},
                               {"select nim,nama,sts_aktif from mhs_praktek"},
                               {"where nama like :na"},
                               {},
                               "na",
                               true};
    switch (kind) {
    case OfficerKind::Council: return council;
    case OfficerKind::Pastor: return pastor;
    case OfficerKind::Vicar: return vicar;
    // Student leaves the switch so that the function also returns on every path after it.
    case OfficerKind::Student: break;
    }
    return student;
}

// Reduces the full shape to the part the list picker base needs.
TListPicker::Shape listShape(OfficerKind kind) {
    const PickerShape &s = shapeOf(kind);
    return {s.objectName, s.title, s.header, s.columns};
}

// Each picker lists in a statement of its own.
TQuery &rowsOf(TDM &dm, OfficerKind kind) {
    // Each kind lists into a different query of the data module, and runList and choose both reach
    // it through rows().
    switch (kind) {
    case OfficerKind::Council: return dm.QTemp;
    case OfficerKind::Pastor: return dm.QTemp2;
    case OfficerKind::Vicar: return dm.QTemp3;
    case OfficerKind::Student: break;
    }
    return dm.QTemp4;
}

}  // namespace

namespace OfficerSlots {

// The column name is captured by value and read from the chosen row only when the slot is filled.
SlotValue column(const QString &name) {
    return [name](const TQuery &row, TDM &) { return row.field(name); };
}
SlotValue columnAt(int index) {
    return [index](const TQuery &row, TDM &) { return row.field(index); };
}
SlotValue number() {
    return columnAt(0);
}
SlotValue name() {
    return columnAt(1);
}
// Reads the first two columns by position; a number 12 and a name X give "[12]X".
SlotValue bracketed() {
    return [](const TQuery &row, TDM &) {
        return Field(QStringLiteral("[") + row.field(0).asString() + QStringLiteral("]") +
                     row.field(1).asString());
    };
}
// Ignores the chosen row and reopens the data module's Q9 on every call, replacing whatever Q9
// held, then takes nama_gereja from its current row.
SlotValue churchName() {
    return [](const TQuery &, TDM &dm) {
        TQuery &q = dm.Q9;
        q.clear();
        q.add("select nama_gereja from gereja");
        q.open();
        return q.field("nama_gereja");
    };
}
SlotValue ageYears(const QString &birthColumn) {
    return [birthColumn](const TQuery &row, TDM &) {
        const QDate born = row.field(birthColumn).asDate();
        // A null column and an unparseable date both yield a null Field, so the slot gets no age
        // instead of a wrong one.
        if (row.field(birthColumn).isNull() || !born.isValid()) return Field();
        return Field(QString::number(Age::years(born)));
    };
}
// An empty text Field, which is different from the null Field() that ageYears returns.
SlotValue empty() {
    return [](const TQuery &, TDM &) { return Field(QStringLiteral("")); };
}

}  // namespace OfficerSlots

// listShape and rowsOf run before the base is built, and kind_ is set in the initializer list
// before the body registers contexts. This matters because registerContext checks kind_. An
// invalid table entry therefore throws here, when the picker is constructed.
TFCariOfficer::TFCariOfficer(TDM *dm, OfficerKind kind, QWidget *parent)
    : TListPicker(dm, listShape(kind), rowsOf(*dm, kind), parent), kind_(kind) {
    prompt_ = QString::fromUtf8(shapeOf(kind).prompt);
    // Enter on a focused "Close" still chooses.
    BitBtn2->setAutoDefault(false);
    for (const TOfficerContext &c : officerContexts(kind)) registerContext(c);
}

TQuery &TFCariOfficer::rows() const {
    return rowsOf(*DM, kind_);
}

// A second context with the same key replaces the first, because QHash::insert overwrites.
void TFCariOfficer::registerContext(const TOfficerContext &context) {
    if (context.key.isEmpty() || context.fills.isEmpty())
        throw std::invalid_argument("an officer picker context needs a key and at least one slot");
    if (context.pinHandOver && kind_ != OfficerKind::Council)
        throw std::invalid_argument("only the council picker hands over to the PIN check");
    contexts_.insert(context.key, context);
}

// Sorted, because QHash iteration order is arbitrary.
QStringList TFCariOfficer::contextKeys() const {
    QStringList keys = contexts_.keys();
    keys.sort();
    return keys;
}

// An unknown key throws, with the picker's object name and the key in the message.
const TOfficerContext &TFCariOfficer::contextFor(const QString &key) const {
    auto it = contexts_.constFind(key);
    if (it == contexts_.constEnd())
        throw std::invalid_argument(
            QStringLiteral("%1 serves no request %2").arg(objectName(), key).toStdString());
    return *it;
}

// The slot names are compared as sorted lists, so order does not matter but a missing or extra
// slot throws before anything is stored. A slot name given twice collapses to one hash entry, and
// its last control is kept.
bool TFCariOfficer::open(const QString &key, const Fields &fields, const Hooks &hooks) {
    const TOfficerContext &c = contextFor(key);
    QHash<QString, QPointer<QWidget>> given;
    for (const auto &f : fields) given.insert(f.first, f.second);
    QStringList wanted;
    for (const auto &slot : c.fills) wanted << slot.first;
    QStringList names = given.keys();
    names.sort();
    wanted.sort();
    if (names != wanted)
        throw std::invalid_argument(QStringLiteral("request %1 fills %2, was given %3")
                                        .arg(key, wanted.join(", "), names.join(", "))
                                        .toStdString());
    // The controls are held as QPointer, so a control destroyed while the picker is open is read
    // back as null.
    fields_ = given;
    hooks_ = hooks;
    // The guard runs when open returns or throws, so no controls or hooks from this request remain
    // for the next one.
    const auto forget = qScopeGuard([this] {
        fields_.clear();
        hooks_ = {};
    });
    // The prompt counts as a search text: the first list runs with it (and
    // normally finds nobody), whether or not it differs from the last one.
    return openList(key, c.prompt.isEmpty() ? prompt_ : c.prompt, {});
}

// Keeps only the offered entries whose name the context fills, in the context's slot order. A slot
// that was not offered stays missing, and open then throws.
bool TFCariOfficer::openOffering(const QString &key, const Fields &offered, const Hooks &hooks) {
    Fields fields;
    for (const auto &slot : contextFor(key).fills)
        for (const auto &f : offered)
            if (f.first == slot.first) fields.append(f);
    return open(key, fields, hooks);
}

// Runs only while a registered request is open. It assembles the select line, the filter lines and
// a limit of kListLimit rows, binds the typed text as a pattern (typing "an" binds "%an%"), binds
// the fixed values, opens the query and selects the first row.
void TFCariOfficer::runList() {
    auto it = contexts_.constFind(current_);
    if (current_.isEmpty() || it == contexts_.constEnd()) return;  // a request not served: no search
    const PickerShape &s = shapeOf(kind_);
    // QStringList::value gives an empty line for an index outside the list rather than failing.
    QStringList lines = {s.select.value(kind_ == OfficerKind::Council ? int(it->councilList) : 0)};
    lines << s.filter << QStringLiteral("limit %1").arg(kListLimit);
    TQuery &q = rows();
    q.clear();
    for (const QString &line : lines) q.add(line);
    q.param(s.nameParam).setText(QLatin1Char('%') + Edit1->text() + QLatin1Char('%'));
    for (const auto &p : s.fixed) q.param(p.first).setText(p.second);
    q.open();
    DBGrid1->selectRow(0);
}

// contexts_.value gives a default context (no slots, every flag false) when current_ is not
// registered. The list counts as empty when the query is inactive, has no rows or stands at eof.
// Requests with refuseEmpty or pinHandOver then stop, and only refuseEmpty shows a message.
void TFCariOfficer::choose() {
    const TOfficerContext c = contexts_.value(current_);
    TQuery &q = rows();
    const bool none = !q.active() || q.isEmpty() || q.eof();
    if (none && (c.refuseEmpty || c.pinHandOver)) {
        if (c.refuseEmpty) Msg::error("Maaf...Tidak ada data yang dicari");
        return;
    }
    if (c.pinHandOver) {
        // The chosen council member confirms with the PIN first; the picker
        // stays open under the PIN dialog and closes once it is accepted.
        const QString shown = q.field("pnt_dkn").asString() + QStringLiteral(". ") + q.field("nama_gabung").asString();
        // With no pinCheck set, a hand-over request never fills anything.
        if (!pinCheck || !pinCheck(q.field("nimp").asString(), shown)) return;
    }
    // beforeFill runs before the slot values are computed and delivered, so a caller that resets
    // its screen here does not wipe the values it is about to receive.
    if (hooks_.beforeFill) hooks_.beforeFill();
    QList<QPair<QPointer<QWidget>, Field>> values;
    for (const auto &slot : c.fills)
        values.append({fields_.value(slot.first), none ? Field(QStringLiteral("")) : slot.second(q, *DM)});
    deliver(values, shapeOf(kind_).staysOpen);
    if (hooks_.afterFill) hooks_.afterFill();
}
