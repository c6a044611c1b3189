/*
 * Builds the manual update screen and the launcher for companion programs. SpeedButton1Click loads
 * the settings, runs Update::run and turns its Result into one of two fixed messages, writing the
 * failure detail only to standard error. Companion::start resolves a program name against the
 * folder of the running executable and starts it detached.
 */
#include "admin/manualupdate.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "admin/update.h"
#include "core/dberror.h"
#include "core/settings.h"
#include "ui/controls.h"
#include "ui/msg.h"

TFManualUpdate *FManualUpdate = nullptr;

const char *const TFManualUpdate::kDone = "Update Berhasil! Tutup lalu Buka kembali TIRONA";
const char *const TFManualUpdate::kFailed = "Ups...Ada Masalah. Update Gagal!";

using Controls::button;
using Controls::named;

TFManualUpdate::TFManualUpdate(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName(QStringLiteral("FManualUpdate"));
    setWindowTitle(QStringLiteral("Manual TIRONA Update"));
    SpeedButton1 = button("Update", "SpeedButton1", this, "Update...");
    SpeedButton2 = button("Close", "SpeedButton2", this, "Close");
    Label1 = named(new QLabel(QStringLiteral("Keterangan :"), this), "Label1");
    Label2 = named(new QLabel(this), "Label2");
    // Plain text, so a message is always shown literally and never read as markup.
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addLayout(buttons);
    main->addWidget(Label1);
    main->addWidget(Label2);
    main->addStretch();
    resize(420, 160);

    on(SpeedButton1, &QPushButton::clicked, [this] { SpeedButton1Click(); });
    on(SpeedButton2, &QPushButton::clicked, [this] { reject(); });
}

void TFManualUpdate::FormActivate() { Label2->clear(); }

void TFManualUpdate::SpeedButton1Click() {
    Label2->clear();
    // Update::run waits for its downloads in a nested event loop that still handles clicks.
    // Disabling the button keeps a second update from starting inside the first.
    SpeedButton1->setEnabled(false);
    Update::Result r;
    try {
        r = Update::run(Update::Options::fromSettings(Settings::load()));
    } catch (const SettingsError &e) {
        // A missing or malformed update setting is reported like any other failure: ok stays false
        // and the message goes to the log line below.
        r.detail = e.message();
    }
    SpeedButton1->setEnabled(true);
    if (!r.ok) fprintf(stderr, "tirona: update: %s\n", qPrintable(r.detail));
    Label2->setText(QString::fromLatin1(r.ok ? kDone : kFailed));
}

namespace Companion {

const char *const kAutoUpdate = "SystemTray.exe";
const char *const kAutomationSupport = "Zurevuvize.exe";

bool start(const QString &name) {
    // Beside the program's own file, never from whatever folder it was started in.
    const QDir home(QCoreApplication::applicationDirPath());
    const QString program = home.absoluteFilePath(name);
    // No arguments are passed, and the child's working directory is the program's own folder. A
    // true result means only that the process started.
    if (QProcess::startDetached(program, {}, home.path())) return true;
    Msg::error(QStringLiteral("Maaf...Program %1 tidak dapat dijalankan").arg(name));
    return false;
}

}  // namespace Companion
