#pragma once
#include <QPushButton>
#include <QString>

// Small construction helpers shared by the administration screens.
namespace AdminControls {

// Gives a control its designer name (member name and objectName alike).
template <class W>
W *named(W *w, const char *name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A command button that never acts as the dialog's default button, so that
// Enter in a field does only what that field wires it to.
inline QPushButton *button(const char *caption, const char *name, QWidget *parent) {
    auto *b = named(new QPushButton(QString::fromUtf8(caption), parent), name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace AdminControls
