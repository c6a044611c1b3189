#pragma once
#include <QWidget>

// A label that shows its text as a Code 39 barcode (surrounding "*" taken as
// the start and stop characters), for screens that show a number as a
// barcode; reports use Band::barcode.
class TBarcodeLabel : public QWidget {
    Q_OBJECT
public:
    explicit TBarcodeLabel(QWidget *parent = nullptr);
    void setText(const QString &text);
    const QString &text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString text_;
};
