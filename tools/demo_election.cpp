/*
 * Simulates one past, closed executive-board election and stores it. writeElection gathers the
 * active council members found among the generated households. pastElection then draws their
 * attendance codes and, position by position, the ballots and the winner. writeElection inserts
 * the election header, the attendance rows and every ballot. Nothing is written when an election
 * validation row already exists.
 */
#include "demo_election.h"

#include <QHash>

#include "demo_congregation.h"
#include "demo_officers.h"
#include "demo_writer.h"

#include <QMap>
#include <QRandomGenerator>

namespace Demo {

PastElection pastElection(QVector<Elector> council, const QString &number, quint64 seed, const QDate &day) {
    static const QStringList positions = {"KETUA I",      "KETUA II",      "KETUA III", "KETUA IV",   "KETUA V",
                                          "SEKRETARIS", "SEKRETARIS I", "SEKRETARIS II", "BENDAHARA", "BENDAHARA I"};
    // One generator makes every draw, so the same seed and council always give the same
    // attendance, ballots and winners; adding or reordering a draw changes everything after it.
    QRandomGenerator r(seed ^ 0xE1u);
    PastElection e;
    e.number = number;
    e.day = day;
    for (Elector &m : council) {
        const int roll = r.bounded(100);
        // About 85 in 100 get "Y", 8 get "N" and 7 get "U". Only "Y" members can be chosen, "N"
        // members cast no ballot, and "U" members still vote.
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
        // The tally is never empty here, because at least one "Y" member exists and "Y" members
        // vote. On a tie the lowest council index wins, since the map is walked in key order and
        // only a strictly higher count replaces the winner.
        int winner = tally.firstKey();
        for (auto it = tally.begin(); it != tally.end(); ++it)
            if (it.value() > tally[winner]) winner = it.key();
        // Marking the winner "T" removes them from later positions' candidates, while they keep
        // voting.
        council[winner].status = "T";
    }
    e.attendance = council;
    return e;
}


qint64 writeElection(Writer &w, const QVector<Household> &all, const Officers &off) {
    if (w.text("select count(*) from vote_phmj_validasi") != "0") return 0;
    QHash<QString, const Member *> byNij;
    for (const Household &h : all)
        for (const Member &m : h.members) byNij.insert(m.nij, &m);
    QVector<Elector> electors;
    for (const CouncilMember &c : off.council)
        if (c.status == QLatin1String("Aktif") && byNij.contains(c.nij))
            electors.push_back({c.nimp, c.office, byNij[c.nij]->namaGabung, {}, byNij[c.nij]->sekpel});
    if (electors.isEmpty()) return 0;
    const PastElection e = pastElection(electors, "100000", w.seed, w.day.addMonths(-3));
    TQuery &q = w.q;
    q.clear();
    q.add("insert into vote_phmj_validasi(no_validasi,tgl_vote,status)values(:nv,:tg,:st)");
    q.param("nv").setText(e.number);
    q.param("tg").setDate(e.day);
    q.param("st").setText("Closed");
    q.execute();
    BatchInsert ed(w.conn, "vote_phmj_validasi_detail",
                   {"no_validasi", "nimp", "pnt_dkn", "nama_gabung", "status", "sekpel"}, 1000);
    for (const Elector &m : e.attendance) ed.add({e.number, m.nimp, m.office, m.name, m.status, m.sekpel});
    BatchInsert ev(w.conn, "vote_phmj_pemilihan", {"nimp", "pnt_dkn", "nama_gabung", "jabatan", "no_validasi"}, 1000);
    for (const Ballot &b : e.votes) ev.add({b.nimp, b.office, b.name, b.position, e.number});
    ed.flush();
    ev.flush();
    return ev.written();
}

}  // namespace Demo
