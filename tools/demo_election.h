#pragma once
// A past executive-board election for a generated congregation: the locked
// attendance of its active council and, position after position, one vote
// from every member who may vote, the winner marked elected. Closed, so that
// a new election can be started. Reproducible from a seed.
#include <QDate>
#include <QString>
#include <QVector>

namespace Demo {

struct Writer;
struct Household;
struct Officers;

struct Elector {
    QString nimp, office, name, status;  // status: the attendance code
    int sekpel = 1;
};

struct Ballot {
    QString nimp, office, name, position;
};

struct PastElection {
    QString number;
    QDate day;
    QVector<Elector> attendance;
    QVector<Ballot> votes;
};

// `council` with their attendance codes empty; the election gets `number`.
PastElection pastElection(QVector<Elector> council, const QString &number, quint64 seed, const QDate &day);

// A past, closed election of the serving council when none is stored yet:
// its attendance and every voter's ballots. The votes written.
qint64 writeElection(Writer &w, const QVector<Household> &all, const Officers &off);

}  // namespace Demo
