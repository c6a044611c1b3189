/*
 * Makes a line edit named through Controls::named and optionally read-only, the field helper the
 * worship editors share.
 */
#include "worship/layout.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/screen.h"

namespace WorshipLayout {

QLineEdit *edit(QWidget *parent, const char *name, bool readOnly) {
    auto *e = Controls::named(new QLineEdit(parent), name);
    e->setReadOnly(readOnly);
    return e;
}

}  // namespace WorshipLayout
