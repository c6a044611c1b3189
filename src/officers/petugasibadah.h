#pragma once
#include "ui/screen.h"

class QCalendarWidget;
class QListWidget;
class QPushButton;
class TDBGrid;

// "Setting Petugas Ibadah [Komisi IAI]": which council group serves at a
// worship hour of a day. A roster row is one (date, hour); saving it again
// hands the hour to another group.
class TFPetugasIbadah : public TScreen {
    Q_OBJECT
  public:
    explicit TFPetugasIbadah(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;     // the opening state
    void MonthCalendar1Click();       // a date: its roster
    void ListBox2Click();             // a group: its active members
    void SpeedButton1Click();         // "Simpan"
    void SpeedButton2Click();         // "Reset Form"
    void SpeedButton4Click();         // "Hapus"

    // The group number of the chosen item of the group list; 0 with none.
    int chosenGroup() const;

    QCalendarWidget *MonthCalendar1;
    QListWidget *ListBox1, *ListBox2;
    TDBGrid *DBGrid1;  // the chosen group's members
    TDBGrid *DBGrid2;  // the day's roster
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;

  private:
    void showDay();
};
