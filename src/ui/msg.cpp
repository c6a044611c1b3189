/*
 * Each free function in Msg forwards to service(). That returns the installed service, or
 * otherwise a static QtService that shows real Qt dialogs. The dialogs are parented on the active
 * modal widget, or else the active window, so they open above the screen in use. kindName gives
 * the lowercase names that recorded entries print.
 */
#include "ui/msg.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "core/dberror.h"

namespace Msg {

namespace {
// Set by setService and not owned; it must stay alive while installed.
Service *g_service = nullptr;

// A modal screen is preferred so the dialog stacks above it; with no active window the parent is
// null.
QWidget *parentWindow() { return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow(); }
}  // namespace

QString kindName(Kind k) {
    switch (k) {
        case Kind::Error: return QStringLiteral("error");
        case Kind::Info: return QStringLiteral("info");
        case Kind::Warning: return QStringLiteral("warning");
        case Kind::Plain: return QStringLiteral("plain");
        case Kind::Confirm: return QStringLiteral("confirm");
        case Kind::Input: return QStringLiteral("input");
        case Kind::OpenFile: return QStringLiteral("openfile");
        case Kind::SaveFile: return QStringLiteral("savefile");
    }
    // Only reached for a value outside the listed enumerators, which yields an empty name.
    return QString();
}

void QtService::show(Kind kind, const QString &text) {
    QMessageBox box(parentWindow());
    switch (kind) {
        case Kind::Error:
            box.setIcon(QMessageBox::Critical);
            box.setWindowTitle(QStringLiteral("Error"));
            break;
        case Kind::Info:
            box.setIcon(QMessageBox::Information);
            box.setWindowTitle(QStringLiteral("Information"));
            break;
        case Kind::Warning:
            box.setIcon(QMessageBox::Warning);
            box.setWindowTitle(QStringLiteral("Warning"));
            break;
        // Plain and any other kind shows no icon, under the application's title.
        default:
            box.setIcon(QMessageBox::NoIcon);
            box.setWindowTitle(QStringLiteral("TIRONA"));
            break;
    }
    // Messages carry database texts (names, the server's own message): never
    // read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool QtService::confirm(const QString &text) {
    QMessageBox box(parentWindow());
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(QStringLiteral("Confirm"));
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton *yes = box.addButton(QStringLiteral("Yes"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    // No is both the default and the escape button: Enter, Esc or closing the box gives false,
    // since only a click on Yes returns true.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

bool QtService::input(const QString &caption, const QString &prompt, QString &value) {
    bool ok = false;
    const QString v = QInputDialog::getText(parentWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
    // On cancel, value keeps what the caller passed in.
    if (ok) value = v;
    return ok;
}

QString QtService::openFile(const QString &caption, const QString &filter) {
    return QFileDialog::getOpenFileName(parentWindow(), caption, QString(), filter);
}

QString QtService::saveFile(const QString &caption, const QString &filter, const QString &suggested) {
    // The suggested name is passed as the dialog's starting directory or file.
    return QFileDialog::getSaveFileName(parentWindow(), caption, suggested, filter);
}

void setService(Service *s) { g_service = s; }

Service &service() {
    // Built on first use and used whenever no service is installed.
    static QtService dialogs;
    return g_service ? *g_service : dialogs;
}

void error(const QString &text) { service().show(Kind::Error, text); }
void info(const QString &text) { service().show(Kind::Info, text); }
void warning(const QString &text) { service().show(Kind::Warning, text); }
void plain(const QString &text) { service().show(Kind::Plain, text); }
bool confirm(const QString &text) { return service().confirm(text); }
bool input(const QString &caption, const QString &prompt, QString &value) {
    return service().input(caption, prompt, value);
}
QString openFile(const QString &caption, const QString &filter) { return service().openFile(caption, filter); }
QString saveFile(const QString &caption, const QString &filter, const QString &suggested) {
    return service().saveFile(caption, filter, suggested);
}
void dbError(const DbError &e) { error(e.message()); }

}  // namespace Msg
