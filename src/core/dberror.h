#pragma once
#include <QString>
#include <stdexcept>

// A failed database operation. `message` is the server's (or driver's) own text,
// which the general error box shows as it stands; `code` is the server's error
// number (1062 duplicate key, 2006/2013 connection lost, 0 when unknown).
class DbError : public std::runtime_error {
public:
    DbError(const QString &message, int code = 0)
        : std::runtime_error(message.toStdString()), message_(message), code_(code) {}
    const QString &message() const { return message_; }
    int code() const { return code_; }
    bool isDuplicateKey() const { return code_ == 1062; }
    // 2006 server gone, 2013 lost during a statement, 1927 connection killed.
    static bool isLostConnection(int code) { return code == 2006 || code == 2013 || code == 1927; }
    bool isLostConnection() const { return isLostConnection(code_); }
    // Two sessions wanted the same thing: a duplicate key (a running number
    // taken a moment ago), a deadlock or a lock wait time-out. On a cluster a
    // conflicting transaction fails with the deadlock error, often at COMMIT.
    bool isConflict() const { return code_ == 1062 || code_ == 1213 || code_ == 1205; }

private:
    QString message_;
    int code_;
};

// A missing or incomplete settings file; the text names the file and the key.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};
