#pragma once
#include <QPushButton>
#include <QString>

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

}  // namespace Controls
