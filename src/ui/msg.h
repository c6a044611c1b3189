#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class DbError;

// Every message box, input box and file chooser goes through one replaceable
// service. The program shows real Qt dialogs; tests install a recorder.
namespace Msg {

enum class Kind { Error, Info, Warning, Plain, Confirm, Input, OpenFile, SaveFile };
QString kindName(Kind k);

class Service {
public:
    virtual ~Service() = default;
    // Error, Info, Warning and Plain: one "OK" button.
    virtual void show(Kind kind, const QString &text) = 0;
    // "Yes"/"No"; true for Yes.
    virtual bool confirm(const QString &text) = 0;
    // An input box; false when cancelled.
    virtual bool input(const QString &caption, const QString &prompt, QString &value) = 0;
    // File choosers; an empty result means cancelled.
    virtual QString openFile(const QString &caption, const QString &filter) = 0;
    virtual QString saveFile(const QString &caption, const QString &filter, const QString &suggested) = 0;
};

// The dialogs a person sees.
class QtService : public Service {
public:
    void show(Kind kind, const QString &text) override;
    bool confirm(const QString &text) override;
    bool input(const QString &caption, const QString &prompt, QString &value) override;
    QString openFile(const QString &caption, const QString &filter) override;
    QString saveFile(const QString &caption, const QString &filter, const QString &suggested) override;
};

// Installs `s` (the service is not owned); nullptr restores the Qt dialogs.
void setService(Service *s);
Service &service();

void error(const QString &text);
void info(const QString &text);
void warning(const QString &text);
void plain(const QString &text);
bool confirm(const QString &text);
bool input(const QString &caption, const QString &prompt, QString &value);
QString openFile(const QString &caption, const QString &filter);
QString saveFile(const QString &caption, const QString &filter, const QString &suggested = QString());

// The general error box for a database failure: the server's own text, "OK".
void dbError(const DbError &e);

}  // namespace Msg
