#include "demo_election.h"

#include <QMap>
#include <QRandomGenerator>

namespace Demo {

PastElection pastElection(QVector<Elector> council, const QString &number, quint64 seed, const QDate &day) {
    static const QStringList positions = {"KETUA I",      "KETUA II",      "KETUA III", "KETUA IV",   "KETUA V",
                                          "SEKRETARIS", "SEKRETARIS I", "SEKRETARIS II", "BENDAHARA", "BENDAHARA I"};
    QRandomGenerator r(seed ^ 0xE1u);
    PastElection e;
    e.number = number;
    e.day = day;
    for (Elector &m : council) {
        const int roll = r.bounded(100);
        m.status = roll < 85 ? "Y" : roll < 93 ? "N" : "U";
    }
    for (const QString &position : positions) {
        QVector<int> candidates;
        for (int i = 0; i < council.size(); ++i)
            if (council[i].status == QLatin1String("Y")) candidates << i;
        if (candidates.isEmpty()) break;
        // A few favourites draw most of the votes.
        QVector<int> favourites;
        for (int k = 0; k < 3; ++k) favourites << candidates[r.bounded(int(candidates.size()))];
        QMap<int, int> tally;
        for (const Elector &voter : council) {
            if (voter.status == QLatin1String("N")) continue;
            const int choice =
                r.bounded(100) < 80 ? favourites[r.bounded(int(favourites.size()))] : candidates[r.bounded(int(candidates.size()))];
            ++tally[choice];
            const Elector &c = council[choice];
            e.votes.push_back({c.nimp, c.office, c.name, position});
        }
        int winner = tally.firstKey();
        for (auto it = tally.begin(); it != tally.end(); ++it)
            if (it.value() > tally[winner]) winner = it.key();
        council[winner].status = "T";
    }
    e.attendance = council;
    return e;
}

}  // namespace Demo
