/*
 * Brackets work on a connection with START TRANSACTION and COMMIT or ROLLBACK, and marks the
 * connection as in a transaction while one is open. retry() reruns a whole unit of work when it
 * hits a conflict.
 */
#include "core/transaction.h"

#include <QRandomGenerator>
#include <QThread>

#include "core/connection.h"
#include "core/dberror.h"

Transaction::Transaction(TConnection &connection) : c_(connection) {
    c_.ensureAlive();
    exec(QStringLiteral("START TRANSACTION"));
    open_ = true;
    c_.setInTransaction(true);
}

Transaction::~Transaction() {
    if (!open_) return;
    try {
        rollback();
    } catch (...) {
        // The connection is gone; the server has already undone the work.
    }
}

void Transaction::commit() {
    // The flags are cleared before the statement runs, so a failing COMMIT does not lead the
    // destructor into a second rollback.
    open_ = false;
    c_.setInTransaction(false);
    exec(QStringLiteral("COMMIT"));
}

void Transaction::rollback() {
    open_ = false;
    c_.setInTransaction(false);
    exec(QStringLiteral("ROLLBACK"));
}

void Transaction::savepoint(const QString &name) {
    exec(QStringLiteral("SAVEPOINT ") + name);
}

void Transaction::rollbackTo(const QString &name) {
    exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

void Transaction::exec(const QString &sql) { c_.command(sql); }

void Transaction::retry(TConnection &connection, const std::function<void(Transaction &)> &work, int attempts) {
    for (int i = 0;; ++i) {
        try {
            Transaction t(connection);
            work(t);
            // work may already have rolled back, which clears open_, so commit runs only while the
            // transaction is still open.
            if (t.open_) t.commit();
            return;
        } catch (const DbError &e) {
            // Any other error, or the last attempt, is rethrown. Otherwise the random pause grows
            // with the attempt: under 1 ms after the first, under 7 ms after the third, and at
            // most 31 ms from the eleventh on.
            if (!e.isConflict() || i + 1 >= attempts) throw;
            // Spread the workstations that collided before they start again.
            QThread::usleep(quint64(QRandomGenerator::global()->bounded(1000 + 3000 * std::min(i, 10))));
        }
    }
}
