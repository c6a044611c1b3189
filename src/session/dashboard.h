#pragma once
#include <QWidget>

class QLabel;
class TCharts;
class TDM;

// The lower part of the main window: the membership dashboard. The main window
// calls activate() at each of its activations, refresh() for the toolbar's
// "Refresh Grafik", and setChurchName() with the church's name.
class TDashboard : public QWidget {
    Q_OBJECT
  public:
    explicit TDashboard(TDM *dm, QWidget *parent = nullptr);

    // "Refresh Grafik": rebuild the charts from the database.
    void refresh();
    // The main window's activation: refresh, then the default chart choice.
    void activate();

    void setChurchName(const QString &name);
    QString churchName() const;

    TCharts *Charts;

  private:
    TDM *DM;
    QLabel *LabelGereja;
};
