/*
 * Implements the election's storage on the data module's shared queries: each function clears a
 * query, adds its SQL with named parameters, binds them and opens or executes it. Results stay on
 * a query until it is reused, so which query a function takes matters to the screens showing it.
 * Transferring, locking, opening a position, submitting and closing run inside a Transaction, most
 * through Transaction::retry with a lambda that resets its own outputs at the start. vote is a
 * single insert-select outside any transaction, retried here on deadlock or lock time-out.
 */
#include "election/store.h"

#include "core/clock.h"
#include "core/connection.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/numbering.h"
#include "core/query.h"
#include "core/transaction.h"

namespace Election {

namespace {

// Status of an election still open; openElection and vote both test for it.
const QString kOpen = QStringLiteral("Open");
// The attendance work list, one table shared by every workstation.
const QString kWork = QStringLiteral("vote_phmj_validasi_detail_temp");

// Members per attendance code: `from` and `where` name the rows counted.
Counts countsOf(TQuery &q, const QString &from, const QString &where, const QString &number = {}) {
    q.clear();
    q.add(QStringLiteral("select status,count(nimp) as n from ") + from);
    if (!where.isEmpty()) q.add(where);
    q.add(QStringLiteral("group by status"));
    if (!number.isEmpty()) q.param(QStringLiteral("nv")).setText(number);
    q.open();
    Counts c;
    for (int r = 0; r < q.recordCount(); ++r) {
        const QString st = q.value(r, 0).asString();
        const int n = int(q.value(r, 1).asInteger());
        if (st == QLatin1String("Y")) c.y = n;
        if (st == QLatin1String("N")) c.n = n;
        if (st == QLatin1String("U")) c.u = n;
        if (st == QLatin1String("T")) c.t = n;
        c.total += n;
    }
    return c;
}

}  // namespace

QStringList statusItems() {
    return {QStringLiteral("Y: Masuk"), QStringLiteral("N: Tidak Masuk"), QStringLiteral("U: Sudah Dua Periode")};
}

QStringList statusFilterItems() {
    return QStringList{QStringLiteral("[Semua Status]")} + statusItems() + QStringList{QStringLiteral("T: Terpilih")};
}

QStringList positions() {
    return {QStringLiteral("KETUA I"),    QStringLiteral("KETUA II"),     QStringLiteral("KETUA III"),
            QStringLiteral("KETUA IV"),   QStringLiteral("KETUA V"),      QStringLiteral("SEKRETARIS"),
            QStringLiteral("SEKRETARIS I"), QStringLiteral("SEKRETARIS II"), QStringLiteral("BENDAHARA"),
            QStringLiteral("BENDAHARA I")};
}

// When several elections are marked open, the first row returned is taken.
QString openElection(TQuery &q) {
    q.clear();
    q.add(QStringLiteral("select no_validasi from vote_phmj_validasi"));
    q.add(QStringLiteral("where status=:st"));
    q.param(QStringLiteral("st")).setText(kOpen);
    q.open();
    return q.isEmpty() ? QString() : q.value(0, 0).asString();
}

// The council is read on Q2 and written on Q1, so the copy loop reads one query while writing
// through the other. The sector comes from detail_kk.sekpel as an integer.
int transferCouncil(TDM &dm, const std::function<void(int, int)> &step) {
    TQuery &council = dm.Q2;
    council.clear();
    council.add(QStringLiteral("select m.nimp,m.pnt_dkn,d.nama_gabung,d.sekpel from majelis m,detail_kk d"));
    council.add(QStringLiteral("where m.nij=d.nij"));
    council.open();
    // The return comes before the transaction and the delete, so an empty council leaves the work
    // list untouched.
    if (council.isEmpty()) return 0;
    // The list is replaced as a whole: a failure keeps the list as it was.
    Transaction t(dm.ZConnection1);
    TQuery &q = dm.Q1;
    q.clear();
    q.add(QStringLiteral("delete from ") + kWork);
    q.execute();
    for (int r = 0; r < council.recordCount(); ++r) {
        // step runs before each insert, from (1, n) to (n, n), so its last call comes just before
        // the last row is written.
        if (step) step(r + 1, council.recordCount());
        q.clear();
        q.add(QStringLiteral("insert into vote_phmj_validasi_detail_temp(nimp,pnt_dkn,nama_gabung,sekpel,status)"
                             "values(:ni,:pd,:ng,:se,:st)"));
        q.param(QStringLiteral("ni")).setText(council.value(r, 0).asString());
        q.param(QStringLiteral("pd")).setText(council.value(r, 1).asString());
        q.param(QStringLiteral("ng")).setText(council.value(r, 2).asString());
        q.param(QStringLiteral("se")).setInteger(council.value(r, 3).asInteger());
        q.param(QStringLiteral("st")).setText(QStringLiteral("Y"));
        q.execute();
    }
    t.commit();
    return council.recordCount();
}

// One of four where clauses is chosen, and only the parameters that clause names are bound.
// Example: sector 3, status "N", name "AN" give sekpel=3, status='N' and nama_gabung like '%AN%'.
// An empty name gives '%%', which matches every non-null name.
void showAttendance(TQuery &list, int sector, const QString &status, const QString &name) {
    list.clear();
    list.add(QStringLiteral("select * from vote_phmj_validasi_detail_temp"));
    if (sector == 0 && status.isEmpty())
        list.add(QStringLiteral("where nama_gabung like :ng"));
    else if (sector == 0)
        list.add(QStringLiteral("where status=:st and nama_gabung like :ng"));
    else if (status.isEmpty())
        list.add(QStringLiteral("where sekpel=:se and nama_gabung like :ng"));
    else {
        list.add(QStringLiteral("where sekpel=:se and status=:st"));
        list.add(QStringLiteral("and nama_gabung like :ng"));
    }
    list.add(QStringLiteral("order by sekpel,nimp,nama_gabung"));
    list.param(QStringLiteral("ng")).setText(QLatin1Char('%') + name + QLatin1Char('%'));
    if (sector != 0) list.param(QStringLiteral("se")).setInteger(sector);
    if (!status.isEmpty()) list.param(QStringLiteral("st")).setText(status);
    list.open();
}

// Matches by nimp alone; an nimp not in the work list changes no row.
void setAttendance(TDM &dm, const QString &nimp, const QString &status) {
    TQuery &q = dm.Q1;
    q.clear();
    q.add(QStringLiteral("update vote_phmj_validasi_detail_temp set status=:st"));
    q.add(QStringLiteral("where nimp=:ni"));
    q.param(QStringLiteral("st")).setText(status);
    q.param(QStringLiteral("ni")).setText(nimp);
    q.execute();
}

// Every row of the work list goes back to present ("Y").
void resetAttendance(TDM &dm) {
    TQuery &q = dm.Q1;
    q.clear();
    q.add(QStringLiteral("update vote_phmj_validasi_detail_temp set status=:st"));
    q.param(QStringLiteral("st")).setText(QStringLiteral("Y"));
    q.execute();
}

// The whole work list on Q3, with no filter and no number.
Counts attendanceCounts(TDM &dm) {
    return countsOf(dm.Q3, kWork, {});
}

// number is cleared at the start of each attempt, so an attempt that finds an open election
// returns empty even if an earlier attempt had drawn a number. The election row is written in the
// callback given to Numbering::save with the drawn number; its detail rows follow.
QString lock(TDM &dm, const TQuery &list) {
    QString number;
    Transaction::retry(dm.ZConnection1, [&](Transaction &) {
        number.clear();
        // Read inside the transaction: a lock of another workstation that got
        // in first makes this one start again and find its election open.
        if (!openElection(dm.Q2).isEmpty()) return;
        const QDate today = Clock::today();
        number = Numbering::save(
            dm, {QStringLiteral("vote_phmj_validasi"), QStringLiteral("no_validasi"), QStringLiteral("######"), 100000, {}, {}},
            [&](const QString &nv) {
                TQuery &q = dm.Q1;
                q.clear();
                q.add(QStringLiteral("insert into vote_phmj_validasi(no_validasi,tgl_vote)values(:nv,:tg)"));
                q.param(QStringLiteral("nv")).setText(nv);
                q.param(QStringLiteral("tg")).setDate(today);
                q.execute();
            });
        TQuery &q = dm.Q1;
        // Every row of `list` as it stands, so a list narrowed by the screen's filters locks only
        // the members it shows. Columns are looked up by name, so the list must carry nimp,
        // pnt_dkn, nama_gabung, status and sekpel.
        for (int r = 0; r < list.recordCount(); ++r) {
            q.clear();
            q.add(QStringLiteral("insert into vote_phmj_validasi_detail(no_validasi,nimp,pnt_dkn,nama_gabung,status,sekpel)"
                                 "values(:nv,:ni,:pd,:ng,:st,:se)"));
            q.param(QStringLiteral("nv")).setText(number);
            q.param(QStringLiteral("ni")).setText(list.value(r, list.fieldIndex(QStringLiteral("nimp"))).asString());
            q.param(QStringLiteral("pd")).setText(list.value(r, list.fieldIndex(QStringLiteral("pnt_dkn"))).asString());
            q.param(QStringLiteral("ng")).setText(list.value(r, list.fieldIndex(QStringLiteral("nama_gabung"))).asString());
            q.param(QStringLiteral("st")).setText(list.value(r, list.fieldIndex(QStringLiteral("status"))).asString());
            q.param(QStringLiteral("se")).setInteger(list.value(r, list.fieldIndex(QStringLiteral("sekpel"))).asInteger());
            q.execute();
        }
    });
    return number;
}

// Only status "Y" rows are candidates, so members marked "T" by submit drop out of the list.
void showCandidates(TQuery &list, const QString &number, const QString &name) {
    list.clear();
    list.add(QStringLiteral("select * from vote_phmj_validasi_detail"));
    list.add(QStringLiteral("where no_validasi=:nv and status=:st and nama_gabung like :ng"));
    list.add(QStringLiteral("order by sekpel,nimp"));
    list.param(QStringLiteral("nv")).setText(number);
    list.param(QStringLiteral("st")).setText(QStringLiteral("Y"));
    list.param(QStringLiteral("ng")).setText(QLatin1Char('%') + name + QLatin1Char('%'));
    list.open();
}

// Reads the first row of vote_phmj_urutan; the open position is the value of its jabatan column.
QString openPosition(TQuery &q) {
    q.clear();
    q.add(QStringLiteral("select * from vote_phmj_urutan"));
    q.open();
    return q.isEmpty() ? QString() : q.field(QStringLiteral("jabatan")).asString();
}

Cast vote(TDM &dm, const QString &number, const QString &position, const QString &nimp) {
    // One statement, one round trip: the vote is written only when the open
    // position, the open election and the candidate are still as the voter
    // saw them. Its shared locks on those rows make a submit or a close wait
    // for this vote, and a vote after them finds the position gone.
    TQuery &q = dm.Q4;
    // Loops until the insert runs or the catch rethrows. A deadlock or time-out is retried only
    // outside a transaction and only up to attempt 25; any other error, or either of these inside
    // a transaction, goes to the caller.
    for (int attempt = 1;; ++attempt) {
        q.clear();
        q.add(QStringLiteral("insert into vote_phmj_pemilihan(nimp,pnt_dkn,nama_gabung,jabatan,no_validasi)"));
        q.add(QStringLiteral("select d.nimp,d.pnt_dkn,d.nama_gabung,u.jabatan,v.no_validasi"));
        q.add(QStringLiteral("from vote_phmj_urutan u,vote_phmj_validasi v,vote_phmj_validasi_detail d"));
        q.add(QStringLiteral("where u.jabatan=:ja and v.no_validasi=:nv and v.status=:st"));
        q.add(QStringLiteral("and d.no_validasi=v.no_validasi and d.nimp=:ni and d.status=:sd"));
        q.add(QStringLiteral("limit 1 lock in share mode"));
        q.param(QStringLiteral("ja")).setText(position);
        q.param(QStringLiteral("nv")).setText(number);
        q.param(QStringLiteral("st")).setText(kOpen);
        q.param(QStringLiteral("ni")).setText(nimp);
        q.param(QStringLiteral("sd")).setText(QStringLiteral("Y"));
        try {
            q.execute();
            // The select yields at most one row (limit 1); no row means the position, the election
            // or the candidate no longer matched.
            return q.rowsAffected() == 1 ? Cast::Recorded : Cast::PositionClosed;
        } catch (const DbError &e) {
            // A deadlock or lock time-out undid the whole statement: try again.
            if (dm.ZConnection1.inTransaction() || !(e.code() == 1213 || e.code() == 1205) || attempt >= 25) throw;
        }
    }
}

namespace {
// Leaves vote_phmj_urutan empty, so openPosition then returns empty and vote inserts nothing.
void clearPosition(TQuery &q) {
    // A delete, not a truncate: it belongs to the transaction around it.
    q.clear();
    q.add(QStringLiteral("delete from vote_phmj_urutan"));
    q.execute();
}
}  // namespace

// Delete and insert share one transaction, so the table ends with the single new row and a vote
// for the position open before finds no match.
void openForVoting(TDM &dm, const QString &position) {
    Transaction::retry(dm.ZConnection1, [&](Transaction &) {
        TQuery &q = dm.Q3;
        clearPosition(q);
        q.clear();
        q.add(QStringLiteral("insert into vote_phmj_urutan(jabatan)values(:ja)"));
        q.param(QStringLiteral("ja")).setText(position);
        q.execute();
    });
}

// Both reads use QMonitoring; the counts are copied into t.members before the query is reused for
// the vote count.
Turnout turnout(TDM &dm, const QString &number, const QString &position) {
    Turnout t;
    t.members = countsOf(dm.QMonitoring, QStringLiteral("vote_phmj_validasi_detail"),
                         QStringLiteral("where no_validasi=:nv"), number);
    TQuery &q = dm.QMonitoring;
    q.clear();
    q.add(QStringLiteral("select count(nimp) from vote_phmj_pemilihan"));
    q.add(QStringLiteral("where no_validasi=:nv and jabatan=:ja"));
    q.param(QStringLiteral("nv")).setText(number);
    q.param(QStringLiteral("ja")).setText(position);
    q.open();
    // A count with no group by always returns one row, 0 when no vote was cast, so row 0 exists.
    t.votes = int(q.value(0, 0).asInteger());
    return t;
}

// Example: 7 of 20 gives "35.00", the zeros and then the point are chopped, leaving "35 %"; 5 of 8
// gives "62.5 %". No voters gives "0 %" and avoids dividing by zero.
QString progress(int votes, int voters) {
    if (voters <= 0) return QStringLiteral("0 %");
    QString n = QString::number(double(votes) * 100.0 / voters, 'f', 2);
    while (n.endsWith(QLatin1Char('0'))) n.chop(1);
    if (n.endsWith(QLatin1Char('.'))) n.chop(1);
    return n + QStringLiteral(" %");
}

// Candidates with equal jml come in no set order.
void tally(TQuery &list, const QString &number, const QString &position) {
    list.clear();
    list.add(QStringLiteral("select count(nimp) as jml,nimp,pnt_dkn,nama_gabung from vote_phmj_pemilihan"));
    list.add(QStringLiteral("where no_validasi=:nv and jabatan=:ja"));
    list.add(QStringLiteral("group by nimp,pnt_dkn,nama_gabung"));
    list.add(QStringLiteral("order by jml desc"));
    list.param(QStringLiteral("nv")).setText(number);
    list.param(QStringLiteral("ja")).setText(position);
    list.open();
}

QMap<QString, int> tallied(const TQuery &list) {
    QMap<QString, int> out;
    const int jml = list.fieldIndex(QStringLiteral("jml")), nimp = list.fieldIndex(QStringLiteral("nimp"));
    // Counts are added, not assigned, so rows of one nimp with differing pnt_dkn or name are
    // summed under that nimp.
    for (int r = 0; r < list.recordCount(); ++r) out[list.value(r, nimp).asString()] += int(list.value(r, jml).asInteger());
    return out;
}

// The steps run in order: lock the position row, recount, compare, mark the winner "T", then
// delete the position, all in one transaction. Being "T", the winner is no longer a candidate for
// vote or showCandidates.
Submit submit(TDM &dm, const QString &number, const QString &position, const QString &nimp,
              const QMap<QString, int> &shown) {
    Submit result = Submit::PositionChanged;
    Transaction::retry(dm.ZConnection1, [&](Transaction &) {
        // The open position, locked: votes for it wait until this is decided.
        TQuery &q = dm.Q3;
        q.clear();
        q.add(QStringLiteral("select jabatan from vote_phmj_urutan"));
        q.add(QStringLiteral("for update"));
        q.open();
        // Catches both no open position and a table holding more than one row.
        if (q.recordCount() != 1 || q.value(0, 0).asString() != position) {
            result = Submit::PositionChanged;
            return;
        }
        tally(dm.Q6, number, position);
        // Map equality compares every candidate and count, so one extra vote, even for another
        // candidate, gives TallyChanged.
        if (tallied(dm.Q6) != shown) {
            result = Submit::TallyChanged;
            return;
        }
        // Reuses Q6, dropping the recount once it has been compared.
        TQuery &w = dm.Q6;
        w.clear();
        w.add(QStringLiteral("update vote_phmj_validasi_detail set status=:st"));
        w.add(QStringLiteral("where no_validasi=:nv and nimp=:ni"));
        w.param(QStringLiteral("st")).setText(QStringLiteral("T"));
        w.param(QStringLiteral("nv")).setText(number);
        w.param(QStringLiteral("ni")).setText(nimp);
        w.execute();
        // Deleted on Q3 inside the same transaction, after the update.
        clearPosition(q);
        result = Submit::Recorded;
    });
    return result;
}

// Marking the election "Closed" takes it out of openElection and fails vote's open-status test;
// the position row goes in the same transaction.
void close(TDM &dm, const QString &number) {
    Transaction::retry(dm.ZConnection1, [&](Transaction &) {
        TQuery &q = dm.Q2;
        q.clear();
        q.add(QStringLiteral("update vote_phmj_validasi set status=:st"));
        q.add(QStringLiteral("where no_validasi=:nv"));
        q.param(QStringLiteral("st")).setText(QStringLiteral("Closed"));
        q.param(QStringLiteral("nv")).setText(number);
        q.execute();
        clearPosition(q);
    });
}

}  // namespace Election
