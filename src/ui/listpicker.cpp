/*
 * Builds a search dialog: a bold heading, a grid over the picker's own statement with the shape's
 * columns, a search field, "Pilih" and "Close". Each edit of the field calls runList. "Pilih", a
 * double click and Enter on the grid go to BitBtn1Click, which calls the subclass's choose only
 * while a request it serves is open. openList stores the request key, puts in the prompt without
 * listing, runs the first list and then shows the picker modally through pick.
 */
#include "ui/listpicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QValidator>

TListPicker::TListPicker(TDM *dm, const Shape &shape, TQuery &rows, QWidget *parent) : TPicker(dm, parent) {
    setObjectName(shape.objectName);
    setWindowTitle(shape.title);
    resize(560, 460);

    Panel1 = new QLabel(shape.header, this);
    Panel1->setObjectName("Panel1");
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::StyledPanel);
    QFont f = Panel1->font();
    f.setBold(true);
    Panel1->setFont(f);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setSource(rows);
    DBGrid1->setColumns(shape.columns);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    BitBtn1 = new QPushButton("Pilih", this);
    BitBtn1->setObjectName("BitBtn1");
    // As the default button, "Pilih" is clicked by Enter typed in the search field.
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

bool TListPicker::openList(const QString &key, const QString &prompt, const QList<Target> &targets) {
    current_ = key;
    // The guard clears current_ on every exit from openList, including an exception thrown by
    // runList or pick.
    const auto forget = qScopeGuard([this] { current_.clear(); });
    {
        // The prompt replaces the last search text whether or not it differs
        // from it, and shows as written even where typing turns to capitals.
        const QSignalBlocker block(Edit1);
        // With signals blocked, setText does not reach Edit1Change, so the runList below is the
        // only first listing.
        const QValidator *typed = Edit1->validator();
        Edit1->setValidator(nullptr);
        Edit1->setText(prompt);
        Edit1->setValidator(typed);
    }
    runList();
    return pick(key, targets);
}

void TListPicker::FormActivate() {
    Edit1->setFocus();
    // Selecting the prompt lets the first keystroke replace it.
    Edit1->selectAll();
}

void TListPicker::Edit1Change() {
    runList();
}

void TListPicker::BitBtn1Click() {
    // With no open request, or one the subclass does not serve, the picker closes as rejected.
    if (current_.isEmpty() || !hasContext(current_)) {
        reject();
        return;
    }
    choose();
}

void TListPicker::BitBtn2Click() {
    reject();
}
