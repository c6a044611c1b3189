#pragma once
#include <QString>
#include <functional>

class TConnection;

// A database transaction on the workstation's connection, for the few writes
// that must succeed or fail together (a new member with its registration, a
// household with its members). Rolled back on destruction unless committed.
//
// The session runs at READ COMMITTED, so that a running number read again
// after a conflict sees the number another workstation has just committed.
class Transaction {
  public:
    // A save that must succeed or fail as a whole and takes running numbers
    // (Numbering) inside: runs `work` in a new transaction and commits. When
    // another workstation got in the way (a number taken meanwhile: 1062; a
    // deadlock: 1213, which is also how a cluster reports a conflict, often
    // only at COMMIT; a lock time-out: 1205) the transaction is undone and
    // `work` runs again from the start, reading its numbers afresh, up to
    // `attempts` times. `work` must not commit itself.
    static void retry(TConnection &connection, const std::function<void(Transaction &)> &work, int attempts = 25);

    explicit Transaction(TConnection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();

    // Partial undo inside the transaction (names are fixed words of the caller).
    void savepoint(const QString &name);
    void rollbackTo(const QString &name);

  private:
    void exec(const QString &sql);
    TConnection &c_;
    bool open_ = false;
};
