/*
 * Maps a preacher kind's text to its officer picker, and switches a number, name and optional pick
 * button between typed entry and picked entry.
 */
#include "worship/preacher.h"

#include <QLineEdit>
#include <QPushButton>

#include "worship/editor.h"

namespace Worship {

TFCariOfficer *preacherPicker(const WorshipPickers &pickers, const QString &kind) {
    if (kind == QLatin1String("Pendeta")) return pickers.pastor;
    if (kind == QLatin1String("Vikaris")) return pickers.vicar;
    if (kind == QLatin1String("Mahasiswa Praktek")) return pickers.student;
    if (kind == QLatin1String("Majelis")) return pickers.council;
    // Any other text, including an empty kind, yields nullptr, so callers must check before using
    // the picker.
    return nullptr;
}

void setPreacherKind(bool external, QLineEdit *number, QLineEdit *name, QPushButton *pick) {
    name->clear();
    name->setReadOnly(!external);
    // The button is optional; when it is null, only the two fields change.
    if (pick) pick->setEnabled(!external);
    if (external) {
        number->setText(QStringLiteral("Eksternal"));
        name->setFocus();
    } else {
        number->clear();
    }
}

}  // namespace Worship
