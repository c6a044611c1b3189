#include "core/transaction.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/connection.h"
#include "core/dberror.h"

Transaction::Transaction(TConnection &connection) : c_(connection) {
    if (!c_.connected()) throw DbError(QStringLiteral("Not connected to the database"), 2006);
    run(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    run(QStringLiteral("START TRANSACTION"));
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
    open_ = false;
    c_.setInTransaction(false);
    run(QStringLiteral("COMMIT"));
}

void Transaction::rollback() {
    open_ = false;
    c_.setInTransaction(false);
    run(QStringLiteral("ROLLBACK"));
}

void Transaction::savepoint(const QString &name) {
    run(QStringLiteral("SAVEPOINT ") + name);
}

void Transaction::rollbackTo(const QString &name) {
    run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

void Transaction::run(const QString &sql) {
    QSqlQuery q(c_.database());
    if (!q.exec(sql)) {
        const QSqlError e = q.lastError();
        bool ok = false;
        const int code = e.nativeErrorCode().toInt(&ok);
        throw DbError(e.databaseText().isEmpty() ? e.text() : e.databaseText(), ok ? code : 0);
    }
}
