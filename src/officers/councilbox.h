#pragma once
// What the council and board editors show of the person they edit: a
// captioned group of read-only fields with the pick button "..." beside one
// of them, and the photo.
#include <QList>
#include <QStringList>

class QGroupBox;
class QLineEdit;
class QToolButton;
class QWidget;
class TPhotoBox;

namespace CouncilBox {

// The group `name` captioned `caption` with a read-only field for each caption,
// named "Edit1", "Edit2", ... in order and put into `fields`; the pick button
// "SpeedButton1" is created right after field `pickAt` and laid beside it.
QGroupBox *readOnlyGroup(QWidget *parent, const char *caption, const char *name, const QStringList &captions,
                         const QList<QLineEdit **> &fields, int pickAt, QToolButton **pick);

// The group "Photo" ("Panel1") holding the photo box "Image1", 150 x 190.
QGroupBox *photoGroup(QWidget *parent, TPhotoBox **image);

}  // namespace CouncilBox
