/*
 * Builds an officer editor screen entirely from a register's field list. Each field becomes a line
 * edit, date edit, combo box, set of status radio buttons or photo panel inside the group its
 * caption names; the arrival and departure groups are nested side by side in a Mutasi box.
 * Controls are indexed by their register names, and each field except the status enters a field
 * map keyed by column, so values() and load() convert between the screen and a column-to-value
 * record. SaveClick checks whether the key column's number exists, inserts or updates through
 * RegisterStore, and then resets the form through FormActivate.
 */
#include "officers/officereditor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/defaultphoto.h"
#include "core/dm.h"
#include "core/query.h"
#include "officers/carioffice.h"
#include "ui/controls.h"
#include "ui/fieldmap.h"
#include "ui/fields.h"
#include "ui/msg.h"

using namespace Officers;
using Controls::named;

namespace {
// The fixed choices handed to the field map for every Combo field.
const QStringList kJabatan = {"KMJ", "PJ", "HONORER"};
// Arrival and departure sit together in one group.
bool nested(const QString &group) {
    // Captions must match exactly, including the surrounding spaces; any other caption gets a
    // group of its own.
    return group == QLatin1String(" Masuk ") || group == QLatin1String(" Keluar ");
}
}  // namespace

TFOfficerEditor::TFOfficerEditor(TDM *dm, const Register &reg, TFCariOfficerList *search, QWidget *parent)
    : TScreen(dm, parent), r_(reg), search_(search) {
    setObjectName(r_.editorName);
    setWindowTitle(r_.editorTitle);
    resize(980, 640);

    // order keeps the top-level groups in creation order for the column layout. groups and forms
    // find an existing group by caption, so fields with the same caption share one form.
    QList<QGroupBox *> order;
    QHash<QString, QGroupBox *> groups;
    QHash<QString, QFormLayout *> forms;
    QGroupBox *mutasi = nullptr;
    auto groupFor = [&](const QString &caption) {
        if (groups.contains(caption)) return forms.value(caption);
        QWidget *owner = this;
        if (nested(caption)) {
            // The Mutasi box is made at the first nested caption and enters order at that point;
            // later nested groups are added to its row.
            if (!mutasi) {
                mutasi = named(new QGroupBox(" Mutasi ", this), "GroupBoxMutasi");
                new QHBoxLayout(mutasi);
                order << mutasi;
            }
            owner = mutasi;
        }
        auto *g = new QGroupBox(caption, owner);
        // Numbered by the groups made so far, so the first is GroupBox1; the Mutasi box is not
        // counted.
        g->setObjectName("GroupBox" + QString::number(groups.size() + 1));
        auto *form = new QFormLayout(g);
        if (owner == mutasi)
            mutasi->layout()->addWidget(g);
        else
            order << g;
        groups.insert(caption, g);
        forms.insert(caption, form);
        return form;
    };

    QWidget *photoPanel = nullptr;
    // Fields are laid out in register order. Upper gets the same line edit as Text; the difference
    // lies only in the field map's kind.
    for (const RegisterField &f : r_.fields) {
        QFormLayout *form = groupFor(f.group);
        QWidget *owner = form->parentWidget();
        switch (f.kind) {
        case FieldKind::Text:
        case FieldKind::Upper: {
            auto *e = named(new QLineEdit(owner), qPrintable(f.control));
            form->addRow(f.caption, e);
            controls_.insert(f.control, e);
            break;
        }
        case FieldKind::Date: {
            auto *d = named(new QDateEdit(owner), qPrintable(f.control));
            form->addRow(f.caption, d);
            controls_.insert(f.control, d);
            break;
        }
        case FieldKind::Combo: {
            auto *c = named(new QComboBox(owner), qPrintable(f.control));
            form->addRow(f.caption, c);
            controls_.insert(f.control, c);
            break;
        }
        case FieldKind::Status: {
            // values(), load() and FormActivate all use status_, so the register needs a Status
            // field. Its buttons are named RadioButton1, RadioButton2, and so on by position, and
            // the button group makes them exclusive.
            status_ = new QButtonGroup(this);
            auto *row = new QHBoxLayout;
            int i = 0;
            for (const QString &s : r_.statuses) {
                auto *b = new QRadioButton(s, owner);
                b->setObjectName("RadioButton" + QString::number(++i));
                status_->addButton(b);
                row->addWidget(b);
                controls_.insert(b->objectName(), b);
            }
            row->addStretch(1);
            form->addRow(f.caption, row);
            break;
        }
        case FieldKind::Photo: {
            // Image1, Button1 and PhotoReset exist only through a Photo field, yet the constructor
            // connects both buttons and FormActivate uses Image1, so the register needs one.
            photoPanel = new QWidget(owner);
            Image1 = named(new TPhotoBox(photoPanel), "Image1");
            Image1->setFixedSize(150, 190);
            Button1 = Controls::button("Upload", "Button1", photoPanel);
            PhotoReset = Controls::button("Reset", qPrintable(r_.photoResetButton), photoPanel);
            auto *v = new QVBoxLayout(photoPanel);
            v->setContentsMargins(0, 0, 0, 0);
            v->addWidget(Image1);
            auto *h = new QHBoxLayout;
            h->addWidget(Button1);
            h->addWidget(PhotoReset);
            v->addLayout(h);
            form->addRow(f.caption, photoPanel);
            // The photo box is indexed under the field's control name, while its object name is
            // always Image1.
            controls_.insert(f.control, Image1);
            break;
        }
        }
    }
    // Every field but the status buttons travels through the field map; its
    // parameters are the column names, as the register's store takes them.
    QList<TFieldMap::Entry> entries;
    // The column serves as both field name and parameter. Kinds map one to one, and any kind not
    // listed becomes Text.
    for (const RegisterField &f : r_.fields) {
        if (f.kind == FieldKind::Status) continue;
        const TFieldMap::Kind kind = f.kind == FieldKind::Upper  ? TFieldMap::Upper
                                     : f.kind == FieldKind::Date ? TFieldMap::Date
                                     : f.kind == FieldKind::Combo ? TFieldMap::ListKeep
                                     : f.kind == FieldKind::Photo ? TFieldMap::Photo
                                                                  : TFieldMap::Text;
        entries.append({widgetOf(f), f.column, f.column, kind,
                        f.kind == FieldKind::Combo ? kJabatan : QStringList()});
    }
    map_ = TFieldMap(entries);

    // The number field is grey but editable.
    controls_.value(r_.fields.first().control)->setProperty("grey", true);

    SaveButton = Controls::button("Simpan", qPrintable(r_.saveButton), this, "Simpan");
    SpeedButton3 = Controls::button("Cari", "SpeedButton3", this, "Cari");
    SpeedButton4 = Controls::button("Reset Form", "SpeedButton4", this, "Reset Form");
    SpeedButton5 = Controls::button("Close", "SpeedButton5", this, "Close");
    auto *commands = new QHBoxLayout;
    for (QPushButton *b : {SaveButton, SpeedButton3, SpeedButton4, SpeedButton5}) commands->addWidget(b);
    commands->addStretch(1);

    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    // Only the first top-level group goes to the left column; all others stack on the right.
    for (int i = 0; i < order.size(); ++i) (i == 0 ? left : right)->addWidget(order[i]);
    left->addStretch(1);
    right->addStretch(1);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addLayout(columns, 1);

    on(SaveButton, &QPushButton::clicked, [this] { SaveClick(); });
    on(SpeedButton3, &QPushButton::clicked, [this] { SpeedButton3Click(); });
    on(SpeedButton4, &QPushButton::clicked, [this] { SpeedButton4Click(); });
    on(SpeedButton5, &QPushButton::clicked, [this] { SpeedButton5Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(PhotoReset, &QPushButton::clicked, [this] { PhotoResetClick(); });
}

QWidget *TFOfficerEditor::widgetOf(const RegisterField &f) const {
    return controls_.value(f.control);
}

QVariantMap TFOfficerEditor::values() const {
    QVariantMap v = map_.values();
    // When no status button is checked, the status is an empty string.
    v.insert("sts_aktif", status_->checkedButton() ? status_->checkedButton()->text() : QString(""));
    return v;
}

void TFOfficerEditor::load(const std::function<Field(const QString &)> &column) {
    map_.load(column);
    // The status button whose caption equals the stored text; none: as it was.
    for (QAbstractButton *b : status_->buttons())
        if (b->text() == column("sts_aktif").asString()) b->setChecked(true);
}

// Only a default found through Q1 replaces the photo; otherwise the box keeps what it had, which
// FormActivate has just emptied.
bool TFOfficerEditor::loadDefaultPhoto() {
    bool found = false;
    const QByteArray photo = DefaultPhoto::person(DM->Q1, &found);
    if (found) Image1->setBytes(photo);
    return found;
}

void TFOfficerEditor::FormActivate() {
    map_.reset();
    // Fields with a reset text receive it after the map's reset; the cast assumes these fields are
    // line edits.
    for (const RegisterField &f : r_.fields)
        if (!f.reset.isEmpty()) static_cast<QLineEdit *>(widgetOf(f))->setText(f.reset);
    // The first status button is the default after a reset.
    status_->buttons().first()->setChecked(true);
    Image1->setBytes({});
    loadDefaultPhoto();
    widgetOf(r_.fields.first())->setFocus();
}

// For example, a number that already exists shows the warning, updates that row and shows the
// updated message; a new number inserts a row. Either way the form then resets.
void TFOfficerEditor::SaveClick() {
    const QVariantMap v = values();
    const QString number = v.value(r_.keyColumn).toString();
    if (!RegisterStore::exists(*DM, r_, number)) {
        RegisterStore::insert(*DM, r_, v);
        Msg::info(r_.insertedMessage);
    } else {
        Msg::warning(r_.changeWarning);
        RegisterStore::update(*DM, r_, v);
        Msg::info(r_.updatedMessage);
    }
    FormActivate();
}

void TFOfficerEditor::SpeedButton3Click() {
    if (!search_->choose()) return;
    const TQuery &row = search_->row();
    // The "foto" column comes from the search screen; every other column comes from the chosen
    // row.
    load([&](const QString &column) { return column == "foto" ? Field(search_->photo()) : row.field(column); });
}

void TFOfficerEditor::SpeedButton4Click() {
    FormActivate();
}

void TFOfficerEditor::SpeedButton5Click() {
    reject();
}

void TFOfficerEditor::Button1Click() {
    Image1->upload();
}

void TFOfficerEditor::PhotoResetClick() {
    // When no default photo is found, the error is shown and the editor closes.
    if (loadDefaultPhoto()) return;
    Msg::error(r_.photoResetError);
    reject();
}
