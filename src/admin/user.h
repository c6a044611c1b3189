#pragma once
#include "ui/screen.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDBGrid;

// Tools >> Pengguna >> Administrasi User: adds and changes users (found by
// their user name), their category and their "Active" flag, and deletes them.
class TFUser : public TScreen {
    Q_OBJECT
  public:
    explicit TFUser(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;
    void Button1Click();  // Simpan
    void Button2Click();  // Hapus
    void Button4Click();  // Cari
    void DBGrid1DblClick();

    // The category names offered, in order, with their ids.
    static const QList<QPair<QString, QString>> &categories();

    static const char *const kInserted;
    static const char *const kUpdated;
    static const char *const kConfirmDelete;
    static const char *const kNoUsername;
    static const char *const kNoPassword;
    static const char *const kOwnDelete;
    static const char *const kOwnDeactivate;

    QLineEdit *Edit1;  // Nama Lengkap
    QLineEdit *Edit2;  // Username
    QLineEdit *Edit3;  // Password
    QLabel *Label1;    // (Max.8 Karakter)
    QComboBox *ComboBox1;
    QRadioButton *RadioButton1;  // Tidak
    QRadioButton *RadioButton2;  // Ya
    QGroupBox *GroupBox1;        // " Cari "
    QLineEdit *Edit4;            // Nama to search
    QPushButton *Button4;        // Cari
    TDBGrid *DBGrid1;
    QPushButton *Button1;  // Simpan
    QPushButton *Button2;  // Hapus
    QPushButton *Button3;  // Reset
    QPushButton *Button5;  // Close

  private:
    // Reads the user list into the grid, all users or those whose name
    // contains `name`; reading it again later repeats the same choice.
    void openList(bool byName, const QString &name);
    bool byName_ = false;
    QString searched_;
    QButtonGroup *activeGroup_;
};

extern TFUser *FUser;
