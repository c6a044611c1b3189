#pragma once
#include <QDate>
#include <QVariantMap>
#include <functional>

#include "ui/fieldmap.h"
#include "ui/screen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TPhotoBox;
class TQuery;

// The member editor "File >> Warga Jemaat >> Detail >> Penambahan": creates
// or changes one member of a household, creates the member's registration,
// and keeps the household's name and title in step with its head.
//
// The household detail screen prepares it (`prepareNew` or `prepareChange`)
// and then shows it. The writing lives in the register's member store
// (register/members.h): a new member and its registration are written
// together or not at all.
class TFPenambahanJemaat : public TScreen {
    Q_OBJECT
  public:
    explicit TFPenambahanJemaat(TDM *dm, QWidget *parent = nullptr);

    // "Tambah" on the detail screen: a new member of household `nik`.
    void prepareNew(const QString &nik, const QString &namaKK);
    // "Update": the member at the current row of `member` (a detail_kk row).
    void prepareChange(const QString &nik, const QString &namaKK, const TQuery &member);

    void FormActivate() override;

    // Handlers.
    void BitBtn1Click();      // "Simpan"
    void BitBtn2Click();      // "Print Perorangan"
    void Button2Click();      // photo "Reset"
    void ComboBox2Change();   // "Status Keluarga"
    void ComboBox8Change();   // "Baptis ?"
    void ComboBox9Change();   // "Sidi ?"
    void ComboBox10Change();  // "Nikah ?"
    void ComboBox11Change();  // "Status"
    void Timer1Timer();       // the close timer after a save

    // Runs when the close timer fires after a save (the detail screen reloads its list).
    std::function<void()> onSaved;

    // The member parameters as the fields show them (`ni` is the NIJ field).
    QVariantMap memberValues() const;

    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5;
    // " Kepala Keluarga "
    QLineEdit *Edit1, *Edit2;
    // " Identitas Jemaat "
    QLineEdit *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12, *Edit13, *Edit14, *Edit15;
    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox12;
    TPhotoBox *Image2;
    QPushButton *Button1, *Button2;
    // " Pendidikan && Pekerjaan "
    QComboBox *ComboBox5;
    QLineEdit *Edit17, *Edit18, *Edit3, *Edit19, *Edit20, *Edit21;
    // " Dokumentasi Gereja "
    QComboBox *ComboBox6, *ComboBox7, *ComboBox8, *ComboBox9, *ComboBox10, *ComboBox11;
    QLineEdit *Edit22, *Edit23, *Edit24, *Edit25;
    QDateEdit *DateTimePicker3, *DateTimePicker4, *DateTimePicker5, *DateTimePicker6;
    QLabel *Label1;  // the help text on "Unknown" and "Data Baru"
    // " Registrasi "
    QLineEdit *Edit4, *Edit5;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;
    QTimer *Timer1;

  protected:
    void done(int result) override;

  private:
    void sacramentChanged(QComboBox *answer, QLineEdit *place, QDateEdit *date);
    void setSacramentState(QComboBox *answer, QLineEdit *place, QDateEdit *date);
    void setDeathEditable(bool on);
    void stopTimer();

    TFieldMap fields_;  // the member's columns <-> the controls
    qint64 version_ = -1;  // of the member loaded for a change; -1: none

    bool loading_ = false;  // fields are being filled by the program, not the user
    bool waiting_ = false;  // the wait cursor of the close timer is on
};
