#pragma once
#include <QWidget>

class QToolButton;
class TDBGrid;

// The record navigator under a grid: first, previous, next, last and refresh
// (refresh opens the grid's statement again with its text and parameters).
class TDBNavigator : public QWidget {
    Q_OBJECT
  public:
    explicit TDBNavigator(TDBGrid *grid, QWidget *parent = nullptr);

    QToolButton *First, *Prior, *Next, *Last, *Refresh;

  private:
    void move(int row);
    TDBGrid *grid_;
};
