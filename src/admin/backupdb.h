#pragma once
#include "ui/screen.h"

class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// Tools > "Backup Database": writes an SQL dump of the database into a file
// chosen by the user (see admin/backup.h for how the dump runs).
class TFBackupDB : public TScreen {
    Q_OBJECT
  public:
    explicit TFBackupDB(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;
    void SpeedButton1Click();  // "..."
    void SpeedButton6Click();  // Backup

    // The backup itself, shared with the command line: the error box or the
    // information box, and whether it succeeded.
    static bool backupTo(const QString &target);

    static const char *const kPlaceholder;  // "Lokasi Backup"
    static const char *const kNoFolder;     // "Direktori Lokasi Backup tidak ditemukan"
    static const char *const kDone;         // "Database Berhasil di backup"
    static const char *const kFailed;       // "Backup Database Gagal"

    QGroupBox *GroupBox1;  // " Backup "
    QLineEdit *Edit1;      // the target file
    QPushButton *SpeedButton1;
    QPushButton *SpeedButton6;  // Backup
    QPushButton *SpeedButton2;  // Close
    QProgressBar *ProgressBar1;  // busy while the dump runs

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void showPlaceholder();
    bool placeholder_ = true;
};

extern TFBackupDB *FBackupDB;
