#pragma once
#include <QList>
#include <QPushButton>
#include <QString>
#include <functional>
#include <initializer_list>

class QFormLayout;
class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QLayout;
class TQuery;

// Small construction helpers shared by the screens.
namespace Controls {

// Gives a control its designer name (member name and objectName alike).
template <class W>
W *named(W *w, const char *name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A command button that never acts as the dialog's default button, so that
// Enter in a field does only what that field wires it to.
inline QPushButton *button(const char *caption, const char *name, QWidget *parent, const char *hint = nullptr) {
    auto *b = named(new QPushButton(QString::fromUtf8(caption), parent), name);
    b->setAutoDefault(false);
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    return b;
}

// A captioned group around `inner`.
QGroupBox *group(const char *caption, QLayout *inner);
// Widgets side by side without margins (a field and its pick button).
QHBoxLayout *row(std::initializer_list<QWidget *> widgets);
// The narrow "..." button beside a field that opens a picker.
QPushButton *pickButton(QWidget *parent, const char *name);

// A screen's command buttons declared as a table:
//   auto b = Controls::commands(this, {
//       {"BitBtn1", "Simpan", "Simpan data", [this] { BitBtn1Click(); }},
//       {"BitBtn2", "Close", "Tutup", [this] { reject(); }},
//   });
// Each handler runs guarded (a database error shows the general error box).
// The buttons come back in the table's order; `into`, when given, receives
// them in that order.
struct Command {
    const char *name;
    const char *caption;
    const char *hint;
    std::function<void()> handler;
};
QList<QPushButton *> commands(QWidget *parent, const QList<Command> &table, QBoxLayout *into = nullptr);

// Captioned rows declared as a table: {caption, control}; a null control
// gives a caption-only row, a layout may stand in with `layout`.
struct Row {
    const char *caption;
    QWidget *control = nullptr;
    QLayout *layout = nullptr;
};
QFormLayout *form(const QList<Row> &rows);

// "Delete the selected row with confirmation": with no current row in
// `list`, shows `emptyMessage` as an error (when given) and returns false;
// otherwise asks `question` (Yes/No) and on Yes runs `remove` with the list
// positioned on the selected row. Returns whether `remove` ran.
bool deleteSelected(const TQuery &list, const QString &question,
                    const std::function<void(const TQuery &row)> &remove, const QString &emptyMessage = {});

// Whether `list` has a current row (open, not empty, not past the end).
bool hasRow(const TQuery &list);

}  // namespace Controls
