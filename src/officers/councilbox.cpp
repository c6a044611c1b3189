/*
 * Builds the two panels the council and board editors share: a group of read-only fields with a
 * pick button beside one of them, and a fixed-size photo box. Each function hands its widgets back
 * through the caller's pointers.
 */
#include "officers/councilbox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/smallhelpers.h"

namespace CouncilBox {

QGroupBox *readOnlyGroup(QWidget *parent, const char *caption, const char *name, const QStringList &captions,
                         const QList<QLineEdit **> &fields, int pickAt, QToolButton **pick) {
    auto *group = Controls::named(new QGroupBox(QString::fromUtf8(caption), parent), name);
    auto *form = new QFormLayout(group);
    for (int i = 0; i < fields.size(); ++i) {
        // Fields are named by position, Edit1 for index 0, and captions must hold at least as many
        // entries as fields.
        const QByteArray fieldName = "Edit" + QByteArray::number(i + 1);
        QLineEdit *e = *fields[i] = Controls::readOnly(group, fieldName.constData());
        // When pickAt matches no field, no button is created and *pick is left as it was.
        if (i != pickAt) {
            form->addRow(captions[i], e);
            continue;
        }
        *pick = Controls::named(new QToolButton(group), "SpeedButton1");
        (*pick)->setText("...");
        // The field stretches and the button keeps its own width in the same form row.
        auto *withPick = new QHBoxLayout;
        withPick->addWidget(e, 1);
        withPick->addWidget(*pick);
        form->addRow(captions[i], withPick);
    }
    return group;
}

QGroupBox *photoGroup(QWidget *parent, TPhotoBox **image) {
    auto *photo = Controls::named(new QGroupBox("Photo", parent), "Panel1");
    *image = Controls::named(new TPhotoBox(photo), "Image1");
    (*image)->setFixedSize(150, 190);
    (new QVBoxLayout(photo))->addWidget(*image);
    return photo;
}

}  // namespace CouncilBox
