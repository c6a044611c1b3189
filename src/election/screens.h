#pragma once
#include <QMap>
#include <QString>

#include "ui/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TDBGrid;

// The four screens of the executive-board election. The writing and the
// checks are the election store's (election/store.h); these screens show it.

// "Validasi Kehadiran": the council copied into the attendance list, each
// member marked present, absent or served two periods, and the list locked
// as a new election.
class TFValidasiKehadiranVote : public TScreen {
    Q_OBJECT
  public:
    explicit TFValidasiKehadiranVote(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;
    void Button1Click();      // "Transfer Data Majelis"
    void ComboBox1Change();   // the sector, status or name filter changed
    void DBGrid1DblClick();   // pick the current member
    void Button2Click();      // "Update"
    void Button3Click();      // "Reset Default"
    void SpeedButton1Click(); // "Locked !"

    QPushButton *Button1, *Button2, *Button3, *Button4, *SpeedButton1;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3;
    QLineEdit *Edit1;
    TDBGrid *DBGrid1;
    QLabel *Label4;
    // "Majelis Hadir (Y)", "Majelis Tidak Hadir (N)", "PHMJ 2 Periode (U)",
    // "Total Hak Memilih (Y+U)", "Total Hak Dipilih (Y)", "Total Majelis"
    QLabel *Label7, *Label8, *Label9, *Label10, *Label11, *Label12;
    QLabel *StatusBar1;
    QProgressBar *ProgressBar1;

  private:
    void setFilters(bool on);
    void afterChange();
    void refreshCounters();
    bool filling_ = false;
};

// "Pemilihan PHMJ": the ballot box of a voting workstation.
class TFPemilihanPHMJ : public TScreen {
    Q_OBJECT
  public:
    explicit TFPemilihanPHMJ(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;  // also the reset after every vote
    void Timer1Timer();            // the poll for the open position (every 20 s)
    void Edit1Change();            // search as the name is typed
    void SpeedButton1Click();      // "Pilih"
    void done(int result) override;

    QLabel *Label6, *Label3;
    QLineEdit *Edit1;
    TDBGrid *DBGrid1;
    QPushButton *SpeedButton1, *SpeedButton2;
    QTimer *Timer1;

  private:
    void setSearchable(bool on);
};

// "Monitoring Pemilihan PHMJ": opens a position and shows the turnout.
class TFMonitoringPHMJ : public TScreen {
    Q_OBJECT
  public:
    explicit TFMonitoringPHMJ(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;
    void Timer1Timer();  // the refresh (every 500 ms)
    void Button1Click(); // "OK": open the chosen position
    void done(int result) override;

    QLabel *Label6;   // the open election
    QComboBox *ComboBox1;
    QPushButton *Button1, *Button2;
    QLabel *Label19;  // the open position
    QLabel *Label17;  // the progress
    // "Jumlah Pemilih", "Jumlah Dipilih", "Jumlah Tidak Masuk", "Jumlah 2 Periode"
    QLabel *Label20, *Label21, *Label22, *Label23;
    QTimer *Timer1;
};

// "Penghitungan Suara Pemilihan PHMJ": the tally of the open position, the
// winner's submission and the close of the election.
class TFPenghitunganPHMJ : public TScreen {
    Q_OBJECT
  public:
    explicit TFPenghitunganPHMJ(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;
    void Timer1Timer();       // every second
    void SpeedButton1Click(); // "Hitung!"
    void SpeedButton3Click(); // "Submit"
    void SpeedButton4Click(); // "Tutup E-Voting"
    void done(int result) override;

    QLabel *Label6, *Label3;
    TDBGrid *DBGrid1;
    QPushButton *SpeedButton1, *SpeedButton3, *SpeedButton4, *SpeedButton2;
    QTimer *Timer1;

  private:
    void emptyTally();
    // The election and position of this screen's last "Hitung!", and its counts.
    QString talliedFor_;
    QMap<QString, int> shown_;
};
