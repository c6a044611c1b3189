#pragma once
// The pieces every worship editor lays out alike: named fields, captioned
// groups, a field with its pick button (the frame of the editor is
// TWorshipEditor, worship/editorbase.h).
#include <QList>
#include <functional>
#include <initializer_list>

#include "ui/controls.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class TScreen;

namespace WorshipLayout {

QLineEdit *edit(QWidget *parent, const char *name, bool readOnly = false);
using Controls::group;
using Controls::pickButton;
using Controls::row;

}  // namespace WorshipLayout
