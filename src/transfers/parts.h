#pragma once
// Construction helpers and shared bits of the transfer, dues and lending screens.
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

#include "ui/controls.h"

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class TDM;
class TQuery;

namespace TransferParts {

extern const char *const kAuto;  // "[Auto]", the number of a record not yet saved

QLineEdit *edit(QWidget *parent, const char *name, bool readOnly = false);
// A read-only field greyed as the screens show locked fields (or white and editable).
void lock(QLineEdit *edit, bool locked);
using Controls::group;
using Controls::pickButton;
using Controls::row;

// A whole number typed into `text`; false (with the message naming
// `caption`) when it holds none, so that nothing is written.
bool wholeNumber(const QString &text, const QString &caption, qint64 &value);
bool amount(const QString &text, const QString &caption, double &value);

// Fills a period drop-down with the dues periods (read anew) and chooses
// `period`, or the period of the current year when it is empty.
void offerPeriods(TDM &dm, QComboBox *combo, const QString &period = {});

// A save refused because the record was changed on another workstation
// since it was loaded: asks whether to load what is stored now, and on Yes
// reads record `number` on `q` (`select`, then "where <key>=:k") and hands
// its row to `load`.
void offerReload(TQuery &q, const QStringList &select, const QString &key, const QString &number,
                 const std::function<void(const TQuery &)> &load);

}  // namespace TransferParts
