#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

class TQuery;

// Writes one column of many members in few statements: the members that get
// the same value are gathered and written with
//   <setLine>            e.g. "update detail_kk set pelkat=:va"
//   "where nij in (:n1,...,:nK)"
// K members at a time; the text is the same every time (markers left over are
// NULL, which matches nobody), so the server prepares it once. The final state
// is that of one "where nij=:ni" update per member.
class MemberBatch {
public:
    static constexpr int kSize = 500;

    MemberBatch(TQuery &q, const QString &setLine);

    // Queues `nij` for `value`; a full batch is written at once.
    void add(const QString &value, const QString &nij);
    // Writes what is queued, values in the order given first (then the rest).
    void flush(const QStringList &order = {});

private:
    void write(const QString &value, const QStringList &nijs);
    TQuery &q_;
    QString setLine_;
    QHash<QString, QStringList> pending_;
    QStringList seen_;
};
