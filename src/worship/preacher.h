#pragma once
// The preacher fields every worship editor shares: the picker of a preacher
// kind, and the change of kind.
#include <QString>

class QLineEdit;
class QPushButton;
class TFCariOfficer;
struct WorshipPickers;

namespace Worship {

// The officer picker of a preacher (or host) kind: "Pendeta", "Vikaris",
// "Mahasiswa Praktek", "Majelis"; nullptr for any other kind.
TFCariOfficer *preacherPicker(const WorshipPickers &pickers, const QString &kind);

// A change of preacher kind: number and name emptied; for an outside
// preacher ("Eksternal") the number says so and the name is typed (white,
// editable, focused), otherwise the name is grey and read-only and comes
// from the picker. `pick`, when given, is enabled for the picked kinds only.
void setPreacherKind(bool external, QLineEdit *number, QLineEdit *name, QPushButton *pick);

}  // namespace Worship
