#pragma once
// "Report Warga Jemaat BARU": the members registered in a period, counted,
// listed, previewed (FQRRepJemaatBaru) and handed to a spreadsheet.
#include "report/pieces.h"
#include "ui/screen.h"

class QDateEdit;
class QLabel;
class QPushButton;
class TDBGrid;

class TFRepJemaatBaru : public TScreen {
    Q_OBJECT
public:
    explicit TFRepJemaatBaru(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;  // today's registrations
    void Button1Click();           // "Cari"
    void Button2Click();           // "Close"
    void Button3Click();           // "Preview"
    void Button4Click();           // "MS-Excel"

    // The printed report with its period line.
    Report::List report(const QString &periodLine) const;

    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QLabel *Label5, *Label8;
    TDBGrid *DBGrid1;
    QPushButton *Button1, *Button2, *Button3, *Button4;

private:
    // The count and the list for one condition (count line, list line).
    void search(const QString &countWhere, const QString &listWhere, bool range);
};
