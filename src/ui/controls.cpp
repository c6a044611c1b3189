/*
 * Builds the small widget and layout pieces that screens are assembled from, and the
 * confirm-then-delete flow used on list screens. Command tables become buttons that never act as
 * the default button, and their handlers run through guarded. deleteSelected checks hasRow before
 * it asks, and it asks before it calls remove.
 */
#include "ui/controls.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "core/query.h"
#include "ui/msg.h"
#include "ui/screen.h"

namespace Controls {

QGroupBox *group(const char *caption, QLayout *inner) {
    auto *g = new QGroupBox(QString::fromUtf8(caption));
    g->setLayout(inner);
    return g;
}

QHBoxLayout *row(std::initializer_list<QWidget *> widgets) {
    auto *h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets) h->addWidget(w);
    return h;
}

QPushButton *pickButton(QWidget *parent, const char *name) {
    auto *b = button("...", name, parent);
    b->setFixedWidth(28);
    return b;
}

QList<QPushButton *> commands(QWidget *parent, const QList<Command> &table, QBoxLayout *into) {
    QList<QPushButton *> out;
    for (const Command &c : table) {
        QPushButton *b = button(c.caption, c.name, parent, c.hint);
        // A table row without a handler still yields a button, left unconnected, so the returned
        // list always matches the table one to one.
        if (c.handler) {
            // The handler is copied out of the table so that the lambda owns it after the caller's
            // list is gone.
            auto handler = c.handler;
            QObject::connect(b, &QPushButton::clicked, parent, [handler] { guarded(handler); });
        }
        if (into) into->addWidget(b);
        out << b;
    }
    return out;
}

QFormLayout *form(const QList<Row> &rows) {
    auto *f = new QFormLayout;
    for (const Row &r : rows) {
        const QString caption = QString::fromUtf8(r.caption);
        if (r.layout)
            f->addRow(caption, r.layout);
        else if (r.control)
            f->addRow(caption, r.control);
        else
            f->addRow(caption, static_cast<QWidget *>(nullptr));
    }
    return f;
}

bool hasRow(const TQuery &list) {
    // All three conditions must hold: the query is open, it has rows, and it is not positioned
    // past the last one.
    return list.active() && !list.isEmpty() && !list.eof();
}

bool deleteSelected(const TQuery &list, const QString &question,
                    const std::function<void(const TQuery &row)> &remove, const QString &emptyMessage) {
    if (!hasRow(list)) {
        if (!emptyMessage.isEmpty()) Msg::error(emptyMessage);
        return false;
    }
    if (!Msg::confirm(question)) return false;
    // remove gets the list as it stands, so it acts on whichever row is current when the person
    // confirms.
    remove(list);
    return true;
}

}  // namespace Controls
