#pragma once
// The church's officers for a generated congregation: pastors, vicars,
// practice students, and a council drawn from its adult living members, with
// the officers' own number formats. Reproducible from a seed.
#include <QDate>
#include <QString>
#include <QVector>

#include "demo_congregation.h"

namespace Demo {

struct Writer;

struct Officer {
    QString number, name, place, status, extra;  // extra: position, term or college
    QDate born, start, end;
};

struct CouncilMember {
    QString nimp, nij, office, period, status, reason;
    QDate start, end;
};

struct Officers {
    QVector<Officer> pastors, vicars, students;
    QVector<CouncilMember> council;
};

// `council` members from the households' living, confirmed adults (fewer when
// there are not enough), numbered from `firstCouncilSeq`; officers' numbers
// carry `tag` so that repeated runs add new ones.
Officers officers(const QVector<Household> &households, int council, qint64 firstCouncilSeq, quint64 seed,
                  const QDate &today, const QString &tag);

struct OfficerCounts {
    qint64 pastors = 0, vicars = 0, students = 0, council = 0;
};
// The pastors, vicars, practice students and council members.
OfficerCounts writeOfficers(Writer &w, const Officers &off);
// The serving council's organisation: the executive board, the service
// groups, an active annual theme when none is, the coming Sundays' duty roster.
void writeOrganisation(Writer &w, const Officers &off);

}  // namespace Demo
