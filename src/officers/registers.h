#pragma once
// The three registers of pastors, vicars and practice students: one shape,
// three configurations. Each names its table, its fields (column, statement
// parameter, caption, control, kind, group), its statements and its texts;
// the editor, the search screen and the store are built from it.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TDM;

namespace Officers {

enum class FieldKind { Text, Upper, Date, Combo, Status, Photo };

struct RegisterField {
    QString column;
    QStringList params;  // the statement parameters that carry it (insert, update)
    QString caption;
    QString control;     // the editor's control name
    FieldKind kind = FieldKind::Text;
    QString group;       // the group box caption it sits in
    QString reset;       // the reset text of a text field ("" unless said)
};

struct SearchFilter {
    QString caption;   // radio button caption
    QString line;      // the condition line
    QString param;
    QStringList items;  // a drop-down's items; empty: a text field (substring match)
};

struct Register {
    QString key;  // "Pendeta", "Vikaris", "Mahasiswa Praktek"
    QString table, keyColumn, nameColumn;
    QString editorName, editorTitle, searchName, searchTitle;
    QString saveButton, photoResetButton;
    QStringList statuses;
    QList<RegisterField> fields;  // in the table's insert order
    QString insertSql, updateSql, updateWhere;
    QString insertedMessage, changeWarning, updatedMessage, photoResetError;
    SearchFilter byName, byChoice;
    bool ordered = false;  // lists "order by tgl_mulai"

    const RegisterField *field(const QString &column) const;
};

const Register &pastors();
const Register &vicars();
const Register &students();

// Writing a register row without widgets. `values` holds one value per
// column (texts, dates, the photo bytes); `username` is added here.
namespace RegisterStore {
bool exists(TDM &dm, const Register &r, const QString &number);
void insert(TDM &dm, const Register &r, const QVariantMap &values);
void update(TDM &dm, const Register &r, const QVariantMap &values);
void remove(TDM &dm, const Register &r, const QString &number);
}  // namespace RegisterStore

}  // namespace Officers
