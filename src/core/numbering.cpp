/*
 * Splits a `Code` pattern into its fixed text and its '#' run, then uses that layout to format and
 * parse codes in the program and to build the SQL that finds the highest stored sequence.
 * highest() reads `max(urut_<column>)` over the whole table, or, for a group, casts the
 * separator-bounded field of the rows where `within` matches. save() hands `format(highest+1)` to
 * allocate(), which retries `store` on conflicts. nextSql()/bindNext() and nextCodeSql() compute
 * the same next number inside SQL and pass the fixed parts separately. Table, column and group
 * names go through checkName() before they are pasted into SQL.
 */
#include "core/numbering.h"
#include "core/numberingsql.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include "core/dberror.h"
#include "core/dm.h"

namespace Numbering {

namespace {

// Where the '#' run sits: the fixed text before and after it, and the
// separator that bounds it with the field it is when the code is split there.
struct Layout {
    QString before, after;
    int width = 0;
    QChar sep;
    int field = 0;
};

// Only the first '#' run counts. For "MJ-#####-1": start 3, end 8, before "MJ-", after "-1", width
// 5, separator '-', field 1 ("MJ-" holds one '-'). So "MJ-10000-1" splits into ["MJ","10000","1"]
// and field 1 is "10000". For "#####/05032019/BPT" the separator is '/' and the field is 0.
Layout layoutOf(const Code &code) {
    Layout l;
    const int start = int(code.pattern.indexOf(QLatin1Char('#')));
    if (start < 0) throw DbError(QStringLiteral("Numbering pattern \"%1\" has no '#'").arg(code.pattern));
    int end = start;
    while (end < code.pattern.size() && code.pattern[end] == QLatin1Char('#')) ++end;
    l.before = code.pattern.left(start);
    l.after = code.pattern.mid(end);
    l.width = end - start;
    // When neither neighbour of the run is a separator (or both fixed parts are empty), `sep`
    // stays null and the sequence is cut by position instead.
    if (!l.before.isEmpty() && !l.before.back().isLetterOrNumber()) {
        l.sep = l.before.back();
        l.field = int(l.before.count(l.sep));
    } else if (!l.after.isEmpty() && !l.after.front().isLetterOrNumber()) {
        l.sep = l.after.front();
        l.field = 0;
    }
    return l;
}

void checkName(const QString &name) {
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!ok.match(name).hasMatch()) throw DbError(QStringLiteral("Invalid name \"%1\" in a numbering").arg(name));
}

// The sequence part of the code column as an SQL expression.
QString sequenceSql(const Code &code, const Layout &l) {
    const QString &c = code.column;
    // Without a separator the sequence is cut by position. The SQL start is 1-based, hence
    // before+1, and its length is the stored length less both fixed parts.
    if (l.sep.isNull()) {
        return QStringLiteral("substring(%1,%2,char_length(%1)-%3)")
            .arg(c)
            .arg(l.before.size() + 1)
            .arg(l.before.size() + l.after.size());
    }
    // A quote or backslash separator would end or escape the SQL string literal, so it is escaped
    // first.
    const QString s = l.sep == QLatin1Char('\'') || l.sep == QLatin1Char('\\') ? QStringLiteral("\\") + l.sep
                                                                             : QString(l.sep);
    // The inner substring_index keeps the first field+1 fields and the outer one keeps the last of
    // them. For field 1 of "MJ-10000-1" that gives "MJ-10000", then "10000".
    return QStringLiteral("substring_index(substring_index(%1,'%2',%3),'%2',-1)").arg(c, s).arg(l.field + 1);
}

// Sleeps a random 0 to 1000+2000·min(attempt,10) microseconds, so the wait grows with each attempt
// and is at most about 21 ms.
void backoff(int attempt) {
    // Spread workstations that collided, so they do not collide again in step.
    QThread::usleep(quint64(QRandomGenerator::global()->bounded(1000 + 2000 * std::min(attempt, 10))));
}

}  // namespace

QString format(const Code &code, qint64 sequence) {
    const Layout l = layoutOf(code);
    // Pads with zeros to the run's width but never cuts the number: width 5 gives 123 → "00123"
    // and 1234567 → "1234567".
    return l.before + QStringLiteral("%1").arg(sequence, l.width, 10, QLatin1Char('0')) + l.after;
}

qint64 sequenceOf(const Code &code, const QString &stored) {
    const Layout l = layoutOf(code);
    QString part;
    if (l.sep.isNull()) {
        part = stored.mid(l.before.size(), stored.size() - l.before.size() - l.after.size());
    } else {
        const QStringList fields = stored.split(l.sep);
        if (l.field >= fields.size()) return -1;
        part = fields[l.field];
    }
    // An empty part or any non-digit (for example a hand-typed code) gives -1 rather than a
    // partial number.
    bool ok = !part.isEmpty();
    for (QChar ch : part) ok = ok && ch.isDigit();
    return ok ? part.toLongLong() : -1;
}

qint64 highest(TDM &dm, const Code &code) {
    checkName(code.table);
    checkName(code.column);
    TQuery &q = dm.QNumbering;
    q.clear();
    if (code.within.isEmpty()) {
        // The indexed, unique sequence column of the owning table.
        q.add(QStringLiteral("select max(urut_%1) as n from %2").arg(code.column, code.table));
    } else {
        checkName(code.within);
        // Non-numeric parts cast to 0, so they never win the max.
        q.add(QStringLiteral("select max(cast(%1 as unsigned)) as n from %2")
                  .arg(sequenceSql(code, layoutOf(code)), code.table));
        q.add(QStringLiteral("where %1=:w").arg(code.within));
        q.param(QStringLiteral("w")).setValue(code.withinValue);
    }
    q.open();
    const bool none = q.field(QStringLiteral("n")).isNull();
    const QString text = q.field(QStringLiteral("n")).asString();
    q.close();
    // No stored code at all gives first-1, so the next number is exactly `first`.
    if (none) return code.first - 1;
    // A stored sequence too large to count on (an imported or typed code)
    // would wrap the next number into one long taken: say so instead.
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n >= kMaxSequence)
        throw DbError(QStringLiteral("Nomor berikutnya untuk %1.%2 tidak dapat dibuat: nomor terakhir yang tersimpan "
                                     "(%3) terlalu besar. Perbaiki kode itu lebih dahulu.")
                          .arg(code.table, code.column, text));
    // Stored sequences below `first` are ignored: with first 10000 and max 37 this returns 9999,
    // so the next number is 10000.
    return n < code.first ? code.first - 1 : n;
}

QString nextSql(const Code &code, const QString &plus) {
    checkName(code.table);
    checkName(code.column);
    if (!code.within.isEmpty()) throw DbError(QStringLiteral("A numbering within a group has no SQL form"));
    const Layout l = layoutOf(code);
    // greatest(coalesce(max,0), first-1)+1: an empty table with first 10000 gives
    // greatest(0,9999)+1 = 10000. `plus` is added afterwards, in parentheses.
    const QString n = QStringLiteral("((select greatest(coalesce(max(urut_%1),0),%2)+1 from %3)%4)")
                          .arg(code.column)
                          .arg(code.first - 1)
                          .arg(code.table, plus.isEmpty() ? QString() : QStringLiteral("+(") + plus + QLatin1Char(')'));
    // lpad cuts a value longer than its length, so the length is the larger of the width and the
    // number's own length, which keeps outgrown numbers whole.
    return QStringLiteral("concat(:nb,lpad(%1,greatest(%2,char_length(%1)),'0'),:na)").arg(n).arg(l.width);
}

void bindNext(TQuery &q, const Code &code) {
    const Layout l = layoutOf(code);
    q.param(QStringLiteral("nb")).setText(l.before);
    q.param(QStringLiteral("na")).setText(l.after);
}

QString save(TDM &dm, const Code &code, const std::function<void(const QString &)> &store, int attempts) {
    return allocate(dm, [&] { return format(code, highest(dm, code) + 1); }, store, attempts);
}

QString allocate(TDM &dm, const std::function<QString()> &next, const std::function<void(const QString &)> &store,
                 int attempts) {
    for (int i = 0;; ++i) {
        const QString candidate = next();
        try {
            store(candidate);
            return candidate;
        } catch (const DbError &e) {
            // Rethrows anything that is not a conflict, any conflict inside a transaction (the
            // caller restarts the whole save), and the last allowed attempt; with attempts ≤ 1
            // only one store is tried.
            if (!e.isConflict() || dm.ZConnection1.inTransaction() || i + 1 >= attempts) throw;
            // A duplicate key retries at once, because next() reads the new highest; other
            // conflicts first wait a random back-off.
            if (e.code() != 1062) backoff(i);
        }
    }
}

QString nextCodeSql(const Code &code, const QString &target, const QString &beforeVar, const QString &afterVar) {
    checkName(code.table);
    checkName(code.column);
    if (!code.within.isEmpty()) throw DbError(QStringLiteral("Numbering within groups is not done on the server"));
    const Layout l = layoutOf(code);
    // greatest(coalesce(max+1, first), first) gives `first` both for an empty table and for a
    // table whose highest sequence is below `first`.
    return QStringLiteral("set %1=(select concat(%2,lpad(s.n,greatest(%3,char_length(s.n)),'0'),%4) from "
                          "(select greatest(coalesce(max(urut_%5)+1,%6),%6) as n from %7) s)")
        .arg(target, beforeVar)
        .arg(l.width)
        .arg(afterVar, code.column)
        .arg(code.first)
        .arg(code.table);
}

QPair<QString, QString> fixedParts(const Code &code) {
    const Layout l = layoutOf(code);
    return {l.before, l.after};
}

// Walks back over the trailing digits, at most `digits` of them when `digits` is not negative.
// "ABC0099" gives 100, and with digits 2 it uses "99", also 100. No trailing digit, digits 0, or a
// run too long for qint64 gives `first`.
qint64 following(const QString &last, qint64 first, int digits) {
    int end = int(last.size());
    int start = end;
    while (start > 0 && last[start - 1].isDigit() && (digits < 0 || end - start < digits)) --start;
    if (start == end) return first;
    bool ok = false;
    const qint64 n = last.mid(start, end - start).toLongLong(&ok);
    return ok ? n + 1 : first;
}

}  // namespace Numbering
