#pragma once
// The register's printed forms: the family card of a household with its
// members, the card of one member and the blank registration form. Each
// carries the church heading (with its fallback texts) and the print date
// and time; the screens' print buttons preview them.
#include <QByteArray>
#include <QString>

#include "report/definition.h"

namespace Printouts {

struct Household {
    QString nik, nama, title, alamat, tglInput, sekpel;
    QByteArray foto;
};
// "Kartu Keluarga Jemaat", portrait, over the household's member rows.
Report::Definition familyCard(const Household &h);

struct Registration {
    QString nik, namaKK, noReg, tglReg;
    QByteArray foto;
};
// "Kartu Jemaat" [Pemutahiran Data], landscape, over the member's row (none
// for a member not yet saved: the heading and registration lines only).
Report::Definition memberCard(const Registration &r);

// "Form Pendaftaran Warga Jemaat", landscape, printed once with the fillers.
Report::Definition blankForm();

}  // namespace Printouts
