#pragma once
// The pieces every worship editor lays out alike: named fields, captioned
// groups, a field with its pick button, and the frame of the editor (its
// columns over the command buttons "Simpan", "Cari", "Reset Form", "Close"
// and the status bar).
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

// Lays `columns` over the four command buttons ("BitBtn1".."BitBtn4"; "Close"
// rejects the screen) and `status`; returns the buttons.
QList<QPushButton *> frame(TScreen *screen, QLayout *columns, QLabel *status, std::function<void()> save,
                           std::function<void()> search, std::function<void()> reset);

}  // namespace WorshipLayout
