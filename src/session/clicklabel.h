#pragma once
#include <QLabel>

// A text that reacts to the mouse like a link: it reports clicks, and the
// application style sheet colours it on hover (the widget gets hover events).
class TClickLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TClickLabel(const QString &text, QWidget *parent = nullptr);

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};
