#pragma once
#include <QString>
#include <QWidget>

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QChartView;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPieSeries;
class QValueAxis;
class TDM;
class TQuery;

// A bar chart of counts per service sector, one series "Sektor"; each bar
// shows its value above it.
class TSectorChart {
  public:
    TSectorChart(QWidget *parent, const QString &objectName, const QString &title);

    void clear();
    // One bar per row: labelled by `sekpel`, the height read from `jml`.
    void fill(const TQuery &q);
    // One bar per label, in the order given.
    void fill(const QStringList &labels, const QList<double> &values);

    QChartView *view;
    QBarSeries *series;
    QBarSet *set;
    QBarCategoryAxis *axisX;  // "Sektor Pelayanan"
    QValueAxis *axisY;        // "Jumlah Jemaat"
};

// The membership charts of the main window's dashboard: on the left the pie
// of living members per category-service group (`Chart1`); on the right
// either the living members per sector (`Chart7`) or the chart chosen in
// `ComboBox1` (`Chart2`). The strip above them shows "*Status : Hidup", the
// church's name (the dashboard's own label, placed with placeInStrip()),
// "View Chart :" with the choice, and "*Status : Hidup" again.
//
// refresh() and activate() throw DbError; the main window runs them guarded.
// A chart whose query fails is left empty.
class TCharts : public QWidget {
    Q_OBJECT
  public:
    explicit TCharts(TDM *dm, QWidget *parent = nullptr);

    // "Refresh Grafik": the group chart, the sector chart and, when one of
    // the last seven items is chosen, the chosen chart, rebuilt from the database.
    void refresh();
    // The main window's activation: refresh, then the sector chart with the
    // choice "Jumlah Jemaat SekPel" (without running the choice handling).
    void activate();
    // A new choice: refresh, then show the chart that belongs to it.
    void ComboBox1Change();

    // Puts `w` (the church's name) into the strip, between the first note and
    // the chart choice.
    void placeInStrip(QWidget *w);

    // The items of the choice list, in order.
    static const QStringList &choices();

    QLabel *LabelStatus1;    // "*Status : Hidup", left
    QLabel *LabelViewChart;  // "View Chart :"
    QComboBox *ComboBox1;
    QLabel *LabelStatus2;  // "*Status : Hidup", right end

    QChartView *Chart1;  // pie, series "Pelkat"
    QPieSeries *Series1;
    TSectorChart Sector7;  // the sector chart
    TSectorChart Sector2;  // the chosen chart
    QChartView *Chart7;
    QChartView *Chart2;

  private:
    TDM *DM;
    QHBoxLayout *Strip;
};
