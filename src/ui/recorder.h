#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "ui/msg.h"

// A message service that shows nothing: it records each message (kind, text)
// and answers confirmations, input boxes and file choosers from a script.
// Used by the tests and by the unattended tour.
class MsgRecorder : public Msg::Service {
public:
    struct Entry {
        Msg::Kind kind;
        QString text;
        QString str() const { return Msg::kindName(kind) + QStringLiteral(": ") + text; }
    };

    MsgRecorder();
    ~MsgRecorder() override;

    // Scripted answers, used in order; when none is left a confirmation answers
    // `defaultConfirm`, an input box is cancelled and a file chooser cancelled.
    void answerConfirm(bool yes) { confirms_ << yes; }
    void answerInput(const QString &value) { inputs_ << value; }
    void answerFile(const QString &path) { files_ << path; }
    bool defaultConfirm = false;

    const QList<Entry> &entries() const { return entries_; }
    QStringList texts() const;
    QStringList all() const;  // "kind: text"
    QString last() const { return entries_.isEmpty() ? QString() : entries_.last().str(); }
    int count() const { return int(entries_.size()); }
    void clear();

    void show(Msg::Kind kind, const QString &text) override;
    bool confirm(const QString &text) override;
    bool input(const QString &caption, const QString &prompt, QString &value) override;
    QString openFile(const QString &caption, const QString &filter) override;
    QString saveFile(const QString &caption, const QString &filter, const QString &suggested) override;

private:
    QList<Entry> entries_;
    QList<bool> confirms_;
    QStringList inputs_;
    QStringList files_;
};
