#pragma once
#include <QSize>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

#include "ui/screen.h"

class QDateEdit;
class QLabel;
class QTimeEdit;
class QLayout;
class QPushButton;

// What every worship editor (Sunday and church-holiday services, services in
// a home, category services) shares: its columns over the command buttons
// "Simpan", "Cari", "Reset Form", "Close" and the status bar; "Cari" opens
// the search screen the wiring set; activation and "Reset Form" reset the
// editor; the version of the record as loaded, which its save compares.
class TWorshipEditor : public TScreen {
    Q_OBJECT
  public:
    using TScreen::TScreen;

    // What the code field shows while its record is new.
    static const QString kAuto;

    // The search screen opened by "Cari" (set by the wiring).
    void setSearch(TScreen *search) { search_ = search; }

    void FormActivate() override;     // a new record
    virtual void BitBtn1Click() = 0;  // "Simpan"
    void BitBtn2Click();              // "Cari"
    void BitBtn3Click();              // "Reset Form"

    QDateEdit *DateTimePicker1 = nullptr;  // the service's date: today for a new record
    QLabel *StatusBar1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;

  protected:
    // A new record (activation, "Reset Form", after a save): version -1,
    // dated today, then the editor's own reset.
    void newRecord();
    virtual void reset() = 0;
    // Lays the columns (each with its stretch) side by side over the command
    // buttons ("BitBtn1".."BitBtn4"; "Close" rejects the editor) and the
    // status bar, both made here; the editor opens at `size`.
    void frame(std::initializer_list<std::pair<QLayout *, int>> columns, QSize size);
    // The service's date (DateTimePicker1) and, after it, its time "HH:mm"
    // ("DateTimePicker2", returned) on the editors that keep a time.
    QTimeEdit *dateAndTime();
    // The narrow pick button "..." beside a field, and a button of the
    // editor's fields ("Add"), each running `click` guarded.
    QPushButton *pickButton(const char *name, std::function<void()> click);
    QPushButton *button(const char *caption, const char *name, std::function<void()> click);

    TScreen *search_ = nullptr;
    qint64 version_ = -1;  // of the record as loaded; -1 for a new one
};
