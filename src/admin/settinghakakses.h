#pragma once
#include "ui/screen.h"

class QComboBox;
class QPushButton;
class TDBGrid;

// Tools >> Pengguna >> Setting Hak Akses: grants a category a menu key and
// takes it back. The main window reads the rights at each command, so a change
// here takes effect on every workstation at its next command.
class TFSettingHakAkses : public TScreen {
    Q_OBJECT
  public:
    explicit TFSettingHakAkses(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;
    void Button1Click();  // Simpan
    void Button2Click();  // Hapus

    static const char *const kInserted;
    static const char *const kDuplicate;
    static const char *const kConfirmDelete;

    QComboBox *ComboBox1;  // Kategori: "<id> <name>"
    QComboBox *ComboBox2;  // Menu
    TDBGrid *DBGrid1;
    QPushButton *Button1;  // Simpan
    QPushButton *Button2;  // Hapus
    QPushButton *Button3;  // Reset
    QPushButton *Button4;  // Close
};

extern TFSettingHakAkses *FSettingHakAkses;
