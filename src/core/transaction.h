#pragma once
#include <QString>

class TConnection;

// A database transaction on the workstation's connection, for the few writes
// that must succeed or fail together (a new member with its registration, a
// household with its members). Rolled back on destruction unless committed.
//
// It runs at READ COMMITTED, so that a running number read again after a
// duplicate-key error sees the number another workstation has just committed.
class Transaction {
  public:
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
    void run(const QString &sql);
    TConnection &c_;
    bool open_ = false;
};
