/*
 * Turns a declared list of report filters into a filter screen, and turns the screen's state back
 * into one FilterChoice. The bind helpers build the parameter functions that a filter calls with
 * its chosen item. choose walks filters and state in step, merging the lines, parameters, order
 * and sentence pieces of those in force. The screen keeps four vectors parallel to the filters,
 * holding null where a filter lacks that control, and choice reads them into the state that choose
 * expects. A period travels as one item string of two ISO dates joined by a bar, split again
 * wherever its parameters and sentence are made.
 */
#include "ui/filterscreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/clock.h"
#include "ui/controls.h"
#include "ui/fields.h"

// Every name gets the same item text, so one chosen value can fill several placeholders.
FilterParams bindText(const QStringList &names) {
    return [names](const QString &item) {
        QVariantMap m;
        for (const QString &n : names) m.insert(n, item);
        return m;
    };
}

// toLongLong gives 0 for text that is not a whole number, so a non-numeric item binds 0.
FilterParams bindInteger(const QStringList &names) {
    return [names](const QString &item) {
        QVariantMap m;
        for (const QString &n : names) m.insert(n, item.toLongLong());
        return m;
    };
}

FilterParams bindFixed(const QVariantMap &values) {
    return [values](const QString &) { return values; };
}

// An item missing from the table binds an empty map and adds no parameters.
FilterParams bindMapped(const QHash<QString, QVariantMap> &byItem) {
    return [byItem](const QString &item) { return byItem.value(item); };
}

namespace {
// Shared builder for all kinds; note and order are left empty here and set by radio or withOrder.
ReportFilter make(ReportFilter::Kind kind, const QString &caption, const QStringList &items,
                  const QStringList &lines, FilterParams params, const QString &sentence) {
    ReportFilter f;
    f.kind = kind;
    f.caption = caption;
    f.items = items;
    f.lines = lines;
    f.params = std::move(params);
    f.sentence = sentence;
    return f;
}
// Joins a period's two ISO dates into one item string and splits them again.
constexpr char kPeriodSep = '|';
}  // namespace

ReportFilter ReportFilter::list(const QString &caption, const QStringList &items, const QStringList &lines,
                                FilterParams params, const QString &sentence) {
    return make(List, caption, items, lines, std::move(params), sentence);
}
ReportFilter ReportFilter::check(const QString &caption, const QStringList &lines, FilterParams params,
                                 const QString &sentence) {
    return make(Check, caption, {}, lines, std::move(params), sentence);
}
ReportFilter ReportFilter::checkList(const QString &caption, const QStringList &items, const QStringList &lines,
                                     FilterParams params, const QString &sentence) {
    return make(CheckList, caption, items, lines, std::move(params), sentence);
}
ReportFilter ReportFilter::radio(const QString &caption, const QStringList &lines, FilterParams params,
                                 const QString &sentence, const QString &note) {
    ReportFilter f = make(Radio, caption, {}, lines, std::move(params), sentence);
    f.note = note;
    return f;
}
ReportFilter ReportFilter::radioList(const QString &caption, const QStringList &items, const QStringList &lines,
                                     FilterParams params, const QString &sentence) {
    return make(RadioList, caption, items, lines, std::move(params), sentence);
}
ReportFilter ReportFilter::period(const QString &p1, const QString &p2, const QString &sentence) {
    // A missing or malformed half parses to an invalid QDate, which is bound as it is.
    auto params = [p1, p2](const QString &item) {
        const QStringList d = item.split(QLatin1Char(kPeriodSep));
        return QVariantMap{{p1, QDate::fromString(d.value(0), Qt::ISODate)},
                           {p2, QDate::fromString(d.value(1), Qt::ISODate)}};
    };
    // A period always has the caption "Tanggal" and adds no lines, only its two parameters and its
    // sentence.
    return make(Period, QStringLiteral("Tanggal"), {}, {}, params, sentence);
}

FilterChoice choose(const ReportFilters &filters, const QVector<QPair<bool, QString>> &state) {
    FilterChoice c;
    // Runs only as far as the shorter of the two lists, so extra state entries or extra filters
    // are ignored.
    for (int i = 0; i < filters.size() && i < state.size(); ++i) {
        const ReportFilter &f = filters[i];
        if (!state[i].first) continue;
        const QString item = state[i].second;
        c.on.insert(f.caption);
        c.items.insert(f.caption, item);
        if (f.kind == ReportFilter::Radio || f.kind == ReportFilter::RadioList) c.anyRadio = true;
        c.lines += f.lines;
        if (f.params) {
            const QVariantMap p = f.params(item);
            // insert replaces an existing key, so a later filter overrides an earlier filter's
            // parameter of the same name.
            for (auto it = p.begin(); it != p.end(); ++it) c.params.insert(it.key(), it.value());
        }
        // The last filter in force that declares an order wins; if none does, order stays empty
        // and the report keeps its own.
        if (!f.order.isEmpty()) c.order = f.order;
        if (f.kind == ReportFilter::Period) {
            const QStringList d = item.split(QLatin1Char(kPeriodSep));
            c.from = QDate::fromString(d.value(0), Qt::ISODate);
            c.to = QDate::fromString(d.value(1), Qt::ISODate);
            // Every %1 becomes the from date and every %2 the to date, both written as dd/MM/yyyy.
            c.sentence += QString(f.sentence)
                              .replace(QStringLiteral("%1"), c.from.toString(QStringLiteral("dd/MM/yyyy")))
                              .replace(QStringLiteral("%2"), c.to.toString(QStringLiteral("dd/MM/yyyy")));
        } else {
            // Every %1 becomes the item: " & Pelayanan Kategorial : %1" with the item X gives " &
            // Pelayanan Kategorial : X".
            c.sentence += QString(f.sentence).replace(QStringLiteral("%1"), item);
        }
    }
    return c;
}

TFilterScreen::TFilterScreen(TDM *dm, const QString &objectName, const QString &caption,
                             const ReportFilters &filters, QWidget *parent)
    : TScreen(dm, parent), filters_(filters) {
    setObjectName(objectName);
    setWindowTitle(caption);
    auto *grid = new QGridLayout;
    // Each control kind has its own counter, so names run CheckBox1, CheckBox2 and so on; a period
    // takes two DateTimePicker numbers.
    int checks = 0, radios = 0, combos = 0, dates = 0;
    for (int i = 0; i < filters_.size(); ++i) {
        const ReportFilter &f = filters_[i];
        QAbstractButton *toggle = nullptr;
        QComboBox *combo = nullptr;
        QDateEdit *d1 = nullptr, *d2 = nullptr;
        // List and Period put their caption in a label; check boxes and radio buttons carry the
        // caption themselves.
        switch (f.kind) {
            case ReportFilter::List:
                grid->addWidget(new QLabel(f.caption, this), i, 0);
                break;
            case ReportFilter::Check:
            case ReportFilter::CheckList:
                toggle = new QCheckBox(f.caption, this);
                toggle->setObjectName(QStringLiteral("CheckBox%1").arg(++checks));
                break;
            case ReportFilter::Radio:
            case ReportFilter::RadioList:
                toggle = new QRadioButton(f.caption, this);
                toggle->setObjectName(QStringLiteral("RadioButton%1").arg(++radios));
                break;
            case ReportFilter::Period: {
                d1 = new QDateEdit(this);
                d2 = new QDateEdit(this);
                d1->setObjectName(QStringLiteral("DateTimePicker%1").arg(++dates));
                d2->setObjectName(QStringLiteral("DateTimePicker%1").arg(++dates));
                Fields::dateField(d1);
                Fields::dateField(d2);
                auto *row = new QHBoxLayout;
                row->addWidget(d1);
                row->addWidget(new QLabel(QStringLiteral("Sampai"), this));
                row->addWidget(d2);
                grid->addWidget(new QLabel(f.caption, this), i, 0);
                grid->addLayout(row, i, 1, 1, 2);
                break;
            }
        }
        if (toggle) grid->addWidget(toggle, i, 0);
        // Any filter with items gets a drop-down in column 1, whether or not it has a toggle.
        if (!f.items.isEmpty()) {
            combo = new QComboBox(this);
            combo->setObjectName(QStringLiteral("ComboBox%1").arg(++combos));
            Fields::chooseOnly(combo, f.items);
            grid->addWidget(combo, i, 1);
        }
        if (!f.note.isEmpty()) grid->addWidget(new QLabel(f.note, this), i, 2);
        // All four vectors grow by one entry per filter, null where a control is absent, so index
        // i addresses filter i in each.
        toggles_.append(toggle);
        lists_.append(combo);
        from_.append(d1);
        to_.append(d2);
        // Only a toggle paired with a drop-down is connected, so switching it resets and enables
        // or disables that drop-down.
        if (toggle && combo)
            connect(toggle, &QAbstractButton::toggled, this, [this, i](bool on) { toggled(i, on); });
    }
    grid->setColumnStretch(1, 1);

    Button1 = Controls::button("Preview", "Button1", this);
    Button2 = Controls::button("Close", "Button2", this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    // The width is fixed, and the height comes from the layout so every filter row fits.
    resize(420, sizeHint().height());
}

void TFilterScreen::toggled(int i, bool on) {
    // value returns null for an index out of range, which ends the call.
    QComboBox *combo = lists_.value(i);
    if (!combo) return;
    // Because the list resets on each toggle, turning a filter off and on again starts its
    // drop-down at the first item.
    Fields::resetCombo(combo);
    combo->setEnabled(on);
    if (on && filters_[i].kind == ReportFilter::RadioList) combo->setFocus();
}

void TFilterScreen::FormActivate() {
    for (int i = 0; i < filters_.size(); ++i) {
        if (QAbstractButton *t = toggles_[i]) {
            // A chosen radio button only clears while its group lets it.
            const bool radio = qobject_cast<QRadioButton *>(t) != nullptr;
            // Qt will not uncheck the checked button of an auto-exclusive group, so exclusivity is
            // turned off just for the clear and then restored.
            if (radio) t->setAutoExclusive(false);
            t->setChecked(false);
            if (radio) t->setAutoExclusive(true);
        }
        if (QComboBox *c = lists_[i]) {
            Fields::resetCombo(c);
            // A drop-down that belongs to a toggle starts disabled; a plain List drop-down stays
            // enabled.
            c->setEnabled(!toggles_[i]);
        }
        if (from_[i]) Fields::resetDate(from_[i]);
        if (to_[i]) Fields::resetDate(to_[i]);
    }
}

FilterChoice TFilterScreen::choice() const {
    QVector<QPair<bool, QString>> state;
    for (int i = 0; i < filters_.size(); ++i) {
        // Filters without a toggle, List and Period, are always in force.
        const bool on = toggles_[i] ? toggles_[i]->isChecked() : true;
        QString item;
        if (lists_[i]) item = lists_[i]->currentText();
        // A period's item is built from its two dates in the yyyy-MM-dd|yyyy-MM-dd form that
        // period and choose split.
        if (from_[i])
            item = from_[i]->date().toString(Qt::ISODate) + QLatin1Char(kPeriodSep) +
                   to_[i]->date().toString(Qt::ISODate);
        state.append({on, item});
    }
    return choose(filters_, state);
}

void TFilterScreen::Button1Click() {
    const FilterChoice c = choice();
    bool hasRadios = false;
    for (const ReportFilter &f : filters_)
        hasRadios = hasRadios || f.kind == ReportFilter::Radio || f.kind == ReportFilter::RadioList;
    // With radio filters on the screen and none chosen, Preview does nothing and shows no message.
    if (hasRadios && !c.anyRadio) return;
    // Without an onPreview handler nothing runs, although the choice is still built.
    if (onPreview) onPreview(this, c);
}

void TFilterScreen::Button2Click() {
    reject();
}
