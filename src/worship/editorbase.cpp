/*
 * Provides the parts every worship editor shares: the status bar and the command buttons are laid
 * out under the editor's columns by frame(). newRecord() resets the form: version -1, today's
 * date, then the subclass's reset(). That order lets reset() override the date. The pick and
 * command buttons run their click handlers through on(). dateAndTime() adds a date picker and an
 * "HH:mm" time picker for editors that keep a time.
 */
#include "worship/editorbase.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/clock.h"
#include "ui/controls.h"
#include "ui/fields.h"

const QString TWorshipEditor::kAuto = QStringLiteral("[Auto]");

void TWorshipEditor::FormActivate() {
    newRecord();
}

void TWorshipEditor::newRecord() {
    // Marks the record as new, so a later save is compared against no stored version.
    version_ = -1;
    DateTimePicker1->setDate(Clock::today());
    reset();
}

void TWorshipEditor::BitBtn2Click() {
    // "Cari" does nothing until setSearch() has been called.
    if (search_) search_->showModal();
}

void TWorshipEditor::BitBtn3Click() {
    newRecord();
}

QTimeEdit *TWorshipEditor::dateAndTime() {
    DateTimePicker1 = Controls::named(new QDateEdit(this), "DateTimePicker1");
    Fields::dateField(DateTimePicker1);
    auto *time = Controls::named(new QTimeEdit(this), "DateTimePicker2");
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    return time;
}

QPushButton *TWorshipEditor::pickButton(const char *name, std::function<void()> click) {
    QPushButton *b = Controls::pickButton(this, name);
    on(b, &QPushButton::clicked, std::move(click));
    return b;
}

QPushButton *TWorshipEditor::button(const char *caption, const char *name, std::function<void()> click) {
    QPushButton *b = Controls::button(caption, name, this);
    on(b, &QPushButton::clicked, std::move(click));
    return b;
}

void TWorshipEditor::frame(std::initializer_list<std::pair<QLayout *, int>> columns, QSize size) {
    auto *row = new QHBoxLayout;
    for (const auto &[column, stretch] : columns) row->addLayout(column, stretch);
    // Created here, so a subclass may use StatusBar1 only after calling frame().
    StatusBar1 = Controls::named(new QLabel(this), "StatusBar1");
    auto *buttons = new QHBoxLayout;
    const auto b = Controls::commands(this,
                                      {{"BitBtn1", "Simpan", "Simpan", [this] { BitBtn1Click(); }},
                                       {"BitBtn2", "Cari", "Cari", [this] { BitBtn2Click(); }},
                                       {"BitBtn3", "Reset Form", "Reset Form", [this] { BitBtn3Click(); }},
                                       {"BitBtn4", "Close", "Close", [this] { reject(); }}},
                                      buttons);
    // The buttons come back in the order listed above and fill BitBtn1 to BitBtn4 in that order.
    QPushButton **into[] = {&BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4};
    for (int i = 0; i < b.size(); ++i) *into[i] = b[i];
    buttons->addStretch();
    // Passing `this` makes this the editor's top-level layout.
    auto *main = new QVBoxLayout(this);
    main->addLayout(row);
    main->addLayout(buttons);
    main->addWidget(StatusBar1);
    resize(size);
}
