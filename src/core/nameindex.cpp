#include "core/nameindex.h"

#include <QSet>

#include "core/query.h"

namespace NameIndex {

namespace {

// The positions 1 .. 160 of a name (`nama_gabung` holds at most 160
// characters), for cutting it into its pieces on the server, in the
// characters and the collation that `like` compares: at each position the
// run of three characters that starts there (two and one at the end).
// (Sixteen by sixteen numbers from a table of its own, so that the statement
// needs no database chosen, as the upgrade runs it.)
const QString kSixteen = QStringLiteral(
    "(select 0 as d union all select 1 union all select 2 union all select 3 union all select 4 union all select 5 "
    "union all select 6 union all select 7 union all select 8 union all select 9 union all select 10 union all "
    "select 11 union all select 12 union all select 13 union all select 14 union all select 15)");
const QString kPositions = QStringLiteral("(select h.d*16+l.d+1 as i from %1 h,%1 l) n on n.i<=char_length(d.nama_gabung)")
                               .arg(kSixteen);

QString pieceParam(int i) { return QStringLiteral("t%1").arg(i + 1); }

}  // namespace

QStringList pieces(const QString &typed, int max) {
    const QList<uint> cps = typed.toUcs4();
    for (uint c : cps)
        if (c == '%' || c == '_' || c == '\\') return {};
    // One or two characters begin the pieces that start where they stand.
    if (cps.size() < 3) return cps.isEmpty() ? QStringList() : QStringList{typed};
    QStringList all;
    QSet<QString> seen;
    for (int i = 0; i + 3 <= cps.size(); ++i) {
        const QString p = QString::fromUcs4(reinterpret_cast<const char32_t *>(cps.constData() + i), 3);
        if (!seen.contains(p)) {
            seen.insert(p);
            all << p;
        }
    }
    // Pieces that do not overlap first: they cover the whole text soonest.
    QStringList out;
    for (int pass = 0; pass < 3 && out.size() < max; ++pass)
        for (int i = pass; i < all.size() && out.size() < max; i += 3) out << all[i];
    return out;
}

void memberList(TQuery &q, const QString &select, const QStringList &filter, const QString &typed, int limit) {
    const QStringList ps = pieces(typed);
    const QString order = QStringLiteral("order by sekpel,nama_gabung,detail_kk.id limit %1").arg(limit);
    q.clear();
    if (ps.isEmpty() || !select.endsWith(QLatin1String(" from detail_kk"))) {
        q.add(select);
        for (const QString &line : filter) q.add(line);
        q.add(order);
    } else {
        // A text of one or two characters: the pieces that begin with it.
        const bool prefix = ps.size() == 1 && ps[0].toUcs4().size() < 3;
        const auto match = [&](int i) {
            return (prefix ? QStringLiteral(" like :") : QStringLiteral("=:")) + pieceParam(i);
        };
        // Every piece held by many names: the name list in its order up to the
        // limit, as without the index (the matches come early).
        q.add(QLatin1Char('(') + select + QStringLiteral(" force index (ix_detail_kk_hidup_sekpel)"));
        for (const QString &line : filter) q.add(line);
        for (int i = 0; i < ps.size(); ++i)
            q.add(QStringLiteral("and (select g.id from nama_trigram g where g.tri%1 limit %2,1) is not null")
                      .arg(match(i))
                      .arg(kRare));
        q.add(order + QLatin1Char(')'));
        q.add(QStringLiteral("union all"));
        // Some piece rare: only the members of the rare pieces that hold every
        // piece, and those whose pieces are not cut from their name, are read.
        q.add(QLatin1Char('(') + select);
        q.add(QStringLiteral("join (select w.cid from ("));
        for (int i = 0; i < ps.size(); ++i)
            q.add(QStringLiteral("%1select r.cid from (select a.id as cid,count(*) over () as n from (select g.id from "
                                 "nama_trigram g where g.tri%2 limit %3) a) r where r.n<=%4")
                      .arg(i ? QStringLiteral("union ") : QString())
                      .arg(match(i))
                      .arg(kRare + 1)
                      .arg(kRare));
        q.add(QStringLiteral(") w"));
        if (!prefix)
            for (int i = 0; i < ps.size(); ++i)
                q.add(QStringLiteral("join nama_trigram p%1 on p%1.id=w.cid and p%1.tri=:%2").arg(i + 1).arg(pieceParam(i)));
        q.add(QStringLiteral("union select s.id from detail_kk s where s.nama_basi=1"));
        q.add(QStringLiteral(") rare on rare.cid=detail_kk.id"));
        for (const QString &line : filter) q.add(line);
        q.add(order + QLatin1Char(')'));
        for (int i = 0; i < ps.size(); ++i) q.param(pieceParam(i)).setText(prefix ? ps[i] + QLatin1Char('%') : ps[i]);
    }
    q.param(QStringLiteral("ng")).setText(QLatin1Char('%') + typed + QLatin1Char('%'));
}

void refresh(TQuery &q, const QString &nij) {
    const QStringList steps{
        removeStatement(QStringLiteral("nij=:ni")),
        QStringLiteral("insert ignore into nama_trigram(id,tri) select d.id,substring(d.nama_gabung,n.i,3) from "
                       "detail_kk d join ") +
            kPositions + QStringLiteral(" where d.nij=:ni"),
        QStringLiteral("update detail_kk set nama_terindeks=nama_gabung where nij=:ni")};
    for (const QString &sql : steps) {
        q.clear();
        q.add(sql);
        q.param(QStringLiteral("ni")).setText(nij);
        q.execute();
    }
}

void fill(TQuery &q, const QString &detail, const QString &index) {
    // A few thousand members per statement, so that no statement runs long.
    const QString next = QStringLiteral("(select id from %1 where nama_basi=1 order by id limit 2000)").arg(detail);
    const QStringList steps{
        QStringLiteral("delete from %1 where id in (select x.id from %2 x)").arg(index, next),
        QStringLiteral("insert ignore into %1(id,tri) select d.id,substring(d.nama_gabung,n.i,3) from %2 d join %3 x "
                       "on x.id=d.id join %4")
            .arg(index, detail, next, kPositions),
        QStringLiteral("update %1 set nama_terindeks=nama_gabung where nama_basi=1 order by id limit 2000").arg(detail)};
    for (;;) {
        for (const QString &sql : steps) {
            q.clear();
            q.add(sql);
            q.execute();
        }
        if (q.rowsAffected() == 0) return;
    }
}

QString removeStatement(const QString &condition) {
    return QStringLiteral("delete from nama_trigram where id in (select id from detail_kk where %1)").arg(condition);
}

}  // namespace NameIndex
