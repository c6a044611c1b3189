#pragma once
#include <QList>
#include <QPointer>
#include <QString>

#include "ui/screen.h"

class TQuery;
class Field;

// The one mechanism behind the member picker, the officer pickers and the PIN
// check. The caller names the button that asked and the fields that receive
// the choice (column -> control), then shows the picker modally; the picker
// copies the chosen row into those fields. The request is forgotten whenever
// the picker closes.
class TPicker : public TScreen {
    Q_OBJECT
public:
    struct Target {
        QString column;
        QPointer<QWidget> field;
    };

    using TScreen::TScreen;

    // Shows the picker for `button`; true when a row was chosen and delivered.
    bool pick(const QString &button, const QList<Target> &targets);

    // The button that asked ("" when the picker is not open for anyone).
    const QString &caller() const { return caller_; }
    const QList<Target> &targets() const { return targets_; }

protected:
    // Copies the current row of `rows` into the targets and closes with Accepted.
    void deliver(const TQuery &rows);
    // Puts values made from the chosen row into their controls; closes with
    // Accepted unless `stayOpen` (a picker that serves several choices).
    void deliver(const QList<QPair<QPointer<QWidget>, Field>> &values, bool stayOpen = false);

private:
    QString caller_;
    QList<Target> targets_;
    bool delivered_ = false;
};
