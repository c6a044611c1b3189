#pragma once
// The amount and attendance fields of the worship editors, read as numbers
// before anything is written.
#include <QList>
#include <QString>
#include <QVariantMap>

class QLineEdit;

namespace Worship {

struct NumberField {
    QLineEdit *edit;  // nullptr: the kind has no such field
    QString column;   // where the number goes in `values`
    QString caption;  // named in the refusal
    bool whole;       // an integer (attendance) or a floating-point amount
};

// Puts each field's number into `values`. At the first field that holds no
// number: the error "Maaf...\"<caption>\" harus diisi dengan angka!", the
// focus to it, and false (nothing has been written).
bool readNumbers(const QList<NumberField> &fields, QVariantMap &values);

}  // namespace Worship
