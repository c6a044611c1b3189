#pragma once
// Two small control helpers several screens share.
#include <QLineEdit>
#include <QRadioButton>

#include "ui/controls.h"

namespace Controls {

// A read-only text field with its designer name.
inline QLineEdit *readOnly(QWidget *parent, const char *name) {
    auto *e = named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    return e;
}

}  // namespace Controls

namespace Fields {

// Clears a radio button of an exclusive group (a group with none chosen).
inline void deselect(QRadioButton *radio) {
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
}

}  // namespace Fields
