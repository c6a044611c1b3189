#pragma once

class QProgressBar;

// One pass of a long job shown on a progress bar (the login screen's `Gauge1`
// during the daily maintenance, the main window's bar during the year
// rollover). The bar is shown with the given number of steps; each step()
// advances it by one. While its position is at most half the total the bar is
// in its "low" phase (drawn red), beyond that in its "high" phase (drawn
// blue): the bar's dynamic property "phase" carries it for the style sheet:
//   QProgressBar[phase="low"]::chunk  { background: #c0161b; }
//   QProgressBar[phase="high"]::chunk { background: #1b3a6b; }
// The bar is hidden again when the pass ends, however it ends.
class TGaugeRun {
  public:
    TGaugeRun(QProgressBar *bar, int total);
    ~TGaugeRun();
    TGaugeRun(const TGaugeRun &) = delete;
    TGaugeRun &operator=(const TGaugeRun &) = delete;

    void step();
    // Jumps to the end (a pass done in one piece on the server).
    void finish();
    int position() const { return position_; }

  private:
    void setPhase(bool high);

    QProgressBar *bar_;
    int total_;
    int position_ = 0;
    bool high_ = false;
};
