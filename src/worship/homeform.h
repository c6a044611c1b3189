#pragma once
// The printed form of a home or category service: draft or "REALISASI" by
// its validation, the service's fields, the officers who served, the two
// offerings with their total, the evaluation and the name of the member who
// confirmed the money. One layout for the three kinds; each kind gives its
// texts.
#include <QList>
#include <QPair>
#include <QString>

#include "report/definition.h"

class TDM;
class TQuery;

namespace Worship {
struct HomeConfig;
}

namespace WorshipForm {

using Pairs = QList<QPair<QString, QString>>;

struct HomeSheet {
    QString title;              // "IBADAH SEKTOR PELAYANAN"
    QString validation;         // the record's `validasi` (empty: draft)
    Pairs left, right;          // caption and value of the service, in two columns
    Pairs officers;             // the frame " Pelayan Ibadah "
    QString attendance;
    double kolekte = 0, syukur = 0;
    QString evaluation;
    QString validatorCaption;   // "Kordinator Sektor", "Pengurus PelKat"
    QString validatorName;
};

Report::Definition layout(const HomeSheet &sheet);

// The form of a sector or thanksgiving record (the statement stands on it).
Report::Definition home(TDM &dm, const Worship::HomeConfig &c, const TQuery &record);

// The printed preacher: "Pdt. " or "Vik. " before a pastor's or vicar's name,
// a council member's office ("Pnt. ", "Dkn. ") before his or hers, the name
// alone for the other kinds.
QString preacherName(TDM &dm, const QString &kind, const QString &number, const QString &name);
// A council member as printed: office + ". " + name (empty for an empty NIMP).
QString councilName(TDM &dm, const QString &nimp);
// A member's name by `nij` (empty when none).
QString memberName(TDM &dm, const QString &nij);

}  // namespace WorshipForm
