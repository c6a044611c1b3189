#include "officers/officerpicker.h"

#include "core/age.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/clock.h"
#include "core/dm.h"
#include "core/query.h"
#include "ui/grid.h"
#include "ui/msg.h"

namespace {

// Each picker's window, list and search statement.
struct Shape {
    const char *objectName, *title, *header, *prompt;
    QList<TDBGrid::Column> columns;
    // The select line (per council list) and the lines after it.
    QStringList select;
    QStringList filter;
    QList<QPair<QString, QString>> fixed;  // parameters bound with fixed texts
    const char *nameParam;
    bool staysOpen;
};

const Shape &shapeOf(OfficerKind kind) {
    static const Shape council{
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
    static const Shape pastor{"FCariNIP",
                              "#Cari NIP",
                              "Cari NIP",
                              "[Ketik Nama Pendeta Disini]",
                              {{"nip", "NIP", 110}, {"nama_pdt", "Nama", 280}, {"jabatan", "Jabatan", 80}},
                              {"select * from pendeta"},
                              {"where nama_pdt like :np and sts_aktif=:sa"},
                              {{"sa", "Aktif"}},
                              "np",
                              false};
    static const Shape vicar{"FCariNIV",
                             "#Cari NIV",
                             "Cari NIV",
                             "[Ketik Nama Vikaris Disini]",
                             {{"niv", "NIV", 110}, {"nama_vik", "Nama", 280}, {"masa_vik_ke", "Periode", 70}},
                             {"select * from vikaris"},
                             {"where nama_vik like :nv and ((sts_aktif=:sa)or(sts_aktif=:sa1))"},
                             {{"sa", "Aktif"}, {"sa1", "Peneguhan"}},
                             "nv",
                             false};
    static const Shape student{"FCariNIMPraktek",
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
    case OfficerKind::Student: break;
    }
    return student;
}

}  // namespace

namespace OfficerSlots {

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
SlotValue bracketed() {
    return [](const TQuery &row, TDM &) {
        return Field(QStringLiteral("[") + row.field(0).asString() + QStringLiteral("]") +
                     row.field(1).asString());
    };
}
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
        if (row.field(birthColumn).isNull() || !born.isValid()) return Field();
        return Field(QString::number(Age::years(born)));
    };
}
SlotValue empty() {
    return [](const TQuery &, TDM &) { return Field(QStringLiteral("")); };
}

}  // namespace OfficerSlots

TFCariOfficer::TFCariOfficer(TDM *dm, OfficerKind kind, QWidget *parent) : TPicker(dm, parent), kind_(kind) {
    const Shape &s = shapeOf(kind);
    prompt_ = QString::fromUtf8(s.prompt);
    setObjectName(s.objectName);
    setWindowTitle(s.title);
    resize(560, 460);

    Panel1 = new QLabel(s.header, this);
    Panel1->setObjectName("Panel1");
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::StyledPanel);
    QFont f = Panel1->font();
    f.setBold(true);
    Panel1->setFont(f);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setSource(rows());
    DBGrid1->setColumns(s.columns);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    BitBtn1 = new QPushButton("Pilih", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton("Close", this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Edit1, 1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);

    on(Edit1, &QLineEdit::textChanged, [this] { Edit1Change(); });
    on(BitBtn1, &QPushButton::clicked, [this] { BitBtn1Click(); });
    on(BitBtn2, &QPushButton::clicked, [this] { BitBtn2Click(); });
    on(DBGrid1, &TDBGrid::rowActivated, [this] { BitBtn1Click(); });

    for (const TOfficerContext &c : officerContexts(kind)) registerContext(c);
}

TQuery &TFCariOfficer::rows() const {
    switch (kind_) {
    case OfficerKind::Council: return DM->QTemp;
    case OfficerKind::Pastor: return DM->QTemp2;
    case OfficerKind::Vicar: return DM->QTemp3;
    case OfficerKind::Student: break;
    }
    return DM->QTemp4;
}

void TFCariOfficer::registerContext(const TOfficerContext &context) {
    if (context.key.isEmpty() || context.fills.isEmpty())
        throw std::invalid_argument("an officer picker context needs a key and at least one slot");
    if (context.pinHandOver && kind_ != OfficerKind::Council)
        throw std::invalid_argument("only the council picker hands over to the PIN check");
    contexts_.insert(context.key, context);
}

QStringList TFCariOfficer::contextKeys() const {
    QStringList keys = contexts_.keys();
    keys.sort();
    return keys;
}

const TOfficerContext &TFCariOfficer::contextFor(const QString &key) const {
    auto it = contexts_.constFind(key);
    if (it == contexts_.constEnd())
        throw std::invalid_argument(
            QStringLiteral("%1 serves no request %2").arg(objectName(), key).toStdString());
    return *it;
}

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
    current_ = key;
    fields_ = given;
    hooks_ = hooks;
    bool chosen = false;
    try {
        // The prompt counts as a search text: the first list runs with it (and
        // normally finds nobody), whether or not it differs from the last one.
        {
            const QSignalBlocker block(Edit1);
            Edit1->setText(c.prompt.isEmpty() ? prompt_ : c.prompt);
        }
        runList();
        chosen = pick(key, {});
    } catch (...) {
        current_.clear();
        fields_.clear();
        hooks_ = {};
        throw;
    }
    current_.clear();
    fields_.clear();
    hooks_ = {};
    return chosen;
}

bool TFCariOfficer::openOffering(const QString &key, const Fields &offered, const Hooks &hooks) {
    Fields fields;
    for (const auto &slot : contextFor(key).fills)
        for (const auto &f : offered)
            if (f.first == slot.first) fields.append(f);
    return open(key, fields, hooks);
}

void TFCariOfficer::FormActivate() {
    Edit1->setFocus();
    Edit1->selectAll();
}

void TFCariOfficer::Edit1Change() {
    runList();
}

void TFCariOfficer::runList() {
    auto it = contexts_.constFind(current_);
    if (current_.isEmpty() || it == contexts_.constEnd()) return;  // a request not served: no search
    const Shape &s = shapeOf(kind_);
    TQuery &q = rows();
    q.clear();
    q.add(s.select.value(kind_ == OfficerKind::Council ? int(it->councilList) : 0));
    for (const QString &line : s.filter) q.add(line);
    q.add(QStringLiteral("limit %1").arg(kListLimit));
    q.param(s.nameParam).setText(QLatin1Char('%') + Edit1->text() + QLatin1Char('%'));
    for (const auto &p : s.fixed) q.param(p.first).setText(p.second);
    q.open();
    DBGrid1->selectRow(0);
}

void TFCariOfficer::BitBtn1Click() {
    auto it = contexts_.constFind(current_);
    if (current_.isEmpty() || it == contexts_.constEnd()) {
        reject();
        return;
    }
    const TOfficerContext c = *it;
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
        if (!pinCheck || !pinCheck(q.field("nimp").asString(), shown)) return;
    }
    if (hooks_.beforeFill) hooks_.beforeFill();
    QList<QPair<QPointer<QWidget>, Field>> values;
    for (const auto &slot : c.fills)
        values.append({fields_.value(slot.first), none ? Field(QStringLiteral("")) : slot.second(q, *DM)});
    deliver(values, shapeOf(kind_).staysOpen);
    if (hooks_.afterFill) hooks_.afterFill();
}

void TFCariOfficer::BitBtn2Click() {
    reject();
}
