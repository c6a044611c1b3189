#pragma once
// "Laporan Jemaat Ulang Tahun": living members whose birthday falls in a
// period (day and month of two dates, across months and the year end), of
// one sector or category-service group when asked; previewed or handed to a
// spreadsheet.
#include <QDate>

#include "report/pieces.h"
#include "ui/screen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

class TFLapJemaatUlangTahun : public TScreen {
    Q_OBJECT
public:
    explicit TFLapJemaatUlangTahun(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;
    void Button1Click();  // "Preview"
    void Button3Click();  // "Ms.Excel"
    void Button2Click();  // "Close"

    // The member query on Q3 for the dates and filters as they stand.
    void runQuery();
    // "Ulang Tahun Tanggal : 25 Desember sampai 5 Januari".
    QString periodLine() const;
    // The printed report (QR) with the sector, category and period lines.
    Report::List report() const;

    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QCheckBox *CheckBox1, *CheckBox2;
    QComboBox *ComboBox1, *ComboBox2;
    QPushButton *Button1, *Button2, *Button3;
};
