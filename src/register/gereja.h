#pragma once
#include "ui/screen.h"

class QLineEdit;
class QPushButton;

// Setup Gereja: the congregation's name and address, kept in the single row
// of `gereja`. Printed in the heading of every report, shown on the main
// window (through churchNameChanged) and written into confirmation records.
class TFGereja : public TScreen {
    Q_OBJECT
public:
    explicit TFGereja(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;
    void SpeedButton1Click();  // Setup

    static const char *const kInserted;  // "Data Gereja sudah berhasil di-input"
    static const char *const kUpdated;   // "Data Gereja sudah berhasil di-update"

    QLineEdit *Edit1;           // Nama Gereja (upper case)
    QLineEdit *Edit2;           // Alamat
    QPushButton *SpeedButton1;  // Setup
    QPushButton *SpeedButton2;  // Close

signals:
    // The church name the main window shows ("" while none is stored); sent
    // on every activation.
    void churchNameChanged(const QString &name);
};

extern TFGereja *FGereja;
