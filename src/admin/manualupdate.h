#pragma once
#include "ui/screen.h"

class QLabel;
class QPushButton;

// Tools > "Manual TIRONA Update": fetches a new program file, verifies it and
// puts it in place (admin/update.h); the user then restarts the program.
class TFManualUpdate : public TScreen {
    Q_OBJECT
  public:
    explicit TFManualUpdate(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;
    void SpeedButton1Click();  // Update...

    static const char *const kDone;    // "Update Berhasil! Tutup lalu Buka kembali TIRONA"
    static const char *const kFailed;  // "Ups...Ada Masalah. Update Gagal!"

    QPushButton *SpeedButton1;  // "Update..."
    QPushButton *SpeedButton2;  // "Close"
    QLabel *Label1;             // "Keterangan :"
    QLabel *Label2;             // the result
};

extern TFManualUpdate *FManualUpdate;

// Tools > "Auto TIRONA Update" and "Automation Support": companion programs
// started by name from the folder of the program's own file (never the
// folder it was started from), directly, with nothing passed and nothing
// awaited. A program that cannot be started is reported.
namespace Companion {
extern const char *const kAutoUpdate;         // "SystemTray.exe"
extern const char *const kAutomationSupport;  // "Zurevuvize.exe"
bool start(const QString &name);
}  // namespace Companion
