/*
 * A row of five tool buttons bound to one grid. First, Prior, Next and Last compute a target row
 * and pass it to move, which clamps it and selects it through the grid, so the statement's current
 * row moves too. Refresh opens an active statement again inside guarded, so a failure is shown as
 * a message, and then selects the first row.
 */
#include "ui/navigator.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "core/query.h"
#include "ui/grid.h"
#include "ui/screen.h"

TDBNavigator::TDBNavigator(TDBGrid *grid, QWidget *parent) : QWidget(parent), grid_(grid) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // NoFocus keeps keyboard focus in the grid when a button is clicked.
    auto button = [&](const char *name, const char *text, const char *hint) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(QString::fromUtf8(text));
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
        return b;
    };
    First = button("First", "|\u25c0", "First record");
    Prior = button("Prior", "\u25c0", "Prior record");
    Next = button("Next", "\u25b6", "Next record");
    Last = button("Last", "\u25b6|", "Last record");
    Refresh = button("Refresh", "\u21bb", "Refresh data");
    layout->addStretch(1);

    connect(First, &QToolButton::clicked, this, [this] { move(0); });
    // From row 0, Prior asks for -1, which move clamps to 0. With no current row (-1), Prior asks
    // for -2 (row 0) and Next asks for 0.
    connect(Prior, &QToolButton::clicked, this, [this] { move(grid_->currentRow() - 1); });
    connect(Next, &QToolButton::clicked, this, [this] { move(grid_->currentRow() + 1); });
    connect(Last, &QToolButton::clicked, this, [this] {
        // On an empty statement this is -1, which move ignores through its n == 0 check.
        if (grid_->source()) move(grid_->source()->recordCount() - 1);
    });
    connect(Refresh, &QToolButton::clicked, this, [this] {
        guarded([this] {
            if (TQuery *q = grid_->source(); q && q->active()) {
                q->open();
                grid_->selectRow(0);
            }
        });
    });
}

void TDBNavigator::move(int row) {
    if (!grid_->source()) return;
    const int n = grid_->source()->recordCount();
    // An empty statement selects nothing, since the bound range 0..-1 would be empty.
    if (n == 0) return;
    grid_->selectRow(qBound(0, row, n - 1));
}
