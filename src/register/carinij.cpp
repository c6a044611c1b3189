#include "register/carinij.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include <stdexcept>

#include "core/dm.h"
#include "core/nameindex.h"
#include "core/query.h"
#include "ui/fields.h"
#include "ui/grid.h"

TFCariNIJ *FCariNIJ = nullptr;

const QString TFCariNIJ::kPromptJemaat = QStringLiteral("[Ketik Nama Jemaat Disini]");
const QString TFCariNIJ::kPromptPengurus = QStringLiteral("[Ketik Nama Pengurus Disini]");
const QStringList TFCariNIJ::kPlainFilter = {QStringLiteral("where nama_gabung like :ng and sts_hidup=:sh")};

TFCariNIJ::TFCariNIJ(TDM *dm, QWidget *parent) : TPicker(dm, parent) {
    setObjectName("FCariNIJ");
    setWindowTitle("#Cari NIJ");
    resize(560, 460);

    Panel1 = new QLabel("Cari NIJ", this);
    Panel1->setObjectName("Panel1");
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::StyledPanel);
    QFont f = Panel1->font();
    f.setBold(true);
    Panel1->setFont(f);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setSource(DM->Q10);
    DBGrid1->setColumns({{"nij", "NIJ", 120}, {"nama_gabung", "Nama", 300}, {"sekpel", "SekPel", 60}});

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Fields::capitalise(Edit1);

    BitBtn1 = new QPushButton("Pilih", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton("Close", this);
    BitBtn2->setObjectName("BitBtn2");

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
}

void TFCariNIJ::registerContext(const QString &key, const Context &context) {
    const QString where = context.filter.join(QLatin1Char('\n'));
    if (!context.select.startsWith(QLatin1String("select ")) || !where.contains(QLatin1String(":ng")) ||
        !where.contains(QLatin1String("sts_hidup=:sh")))
        throw std::invalid_argument(
            QStringLiteral("member picker context %1 must select by name and keep to living members")
                .arg(key)
                .toStdString());
    contexts_.insert(key, context);
}

bool TFCariNIJ::open(const QString &key) {
    if (!contexts_.contains(key))
        throw std::invalid_argument(QStringLiteral("no member picker context %1").arg(key).toStdString());
    current_ = key;
    const Context &c = contexts_[key];
    {
        // The prompt replaces the last list whether or not it differs from the last prompt.
        // The prompt shows as written; what the user types turns to capitals.
        const QSignalBlocker block(Edit1);
        const QValidator *upper = Edit1->validator();
        Edit1->setValidator(nullptr);
        Edit1->setText(c.prompt);
        Edit1->setValidator(upper);
    }
    bool chosen = false;
    try {
        runList();
        chosen = pick(key, c.fill);
    } catch (...) {
        current_.clear();
        throw;
    }
    current_.clear();
    return chosen;
}

void TFCariNIJ::FormActivate() {
    Edit1->setFocus();
    Edit1->selectAll();
}

void TFCariNIJ::Edit1Change() {
    runList();
}

void TFCariNIJ::runList() {
    auto it = contexts_.constFind(current_);
    if (current_.isEmpty() || it == contexts_.constEnd()) return;  // no context: nothing is queried
    TQuery &q = DM->Q10;
    NameIndex::memberList(q, it->select, it->filter, Edit1->text(), kListLimit);
    q.param("sh").setText("Hidup");
    if (it->bind) it->bind(q);
    q.open();
    DBGrid1->selectRow(0);
}

void TFCariNIJ::BitBtn1Click() {
    auto it = contexts_.constFind(current_);
    if (current_.isEmpty() || it == contexts_.constEnd()) {
        reject();
        return;
    }
    const Context c = *it;  // a handler below may re-register contexts
    TQuery &q = DM->Q10;
    if (!q.active() || q.isEmpty() || q.eof()) {
        bool close = true;
        if (c.noRow) {
            close = c.noRow();
        } else {
            for (const Target &t : c.fill)
                if (t.field)
                    Fields::assign(t.field, c.wholeNumbers.contains(t.column) ? Field(QStringLiteral("0")) : Field());
        }
        if (close) reject();
        return;
    }
    if (c.beforeFill) c.beforeFill();
    QList<QPair<QPointer<QWidget>, Field>> values;
    for (const Target &t : c.fill) {
        if (!q.hasField(t.column)) continue;
        const Field v = q.field(t.column);
        values.append({t.field, c.wholeNumbers.contains(t.column) ? Field(QString::number(v.asInteger())) : v});
    }
    deliver(values);
    if (c.chosen) c.chosen(q);
}

void TFCariNIJ::BitBtn2Click() {
    reject();
}
