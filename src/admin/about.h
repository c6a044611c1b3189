#pragma once
#include "ui/screen.h"

class QLabel;
class QPushButton;

// About > "What is TIRONA ?" and About > "Developer": fixed panels of text
// with a "Close" button.
class TFAboutPanel : public TScreen {
    Q_OBJECT
  public:
    TFAboutPanel(TDM *dm, const char *name, const QString &caption, const QString &text, QWidget *parent);
    QLabel *Label1;
    QPushButton *Button1;  // Close
};

class TFWhatisTirona : public TFAboutPanel {
    Q_OBJECT
  public:
    explicit TFWhatisTirona(TDM *dm, QWidget *parent = nullptr);
};

class TFDeveloper : public TFAboutPanel {
    Q_OBJECT
  public:
    explicit TFDeveloper(TDM *dm, QWidget *parent = nullptr);
};

extern TFWhatisTirona *FWhatisTirona;
extern TFDeveloper *FDeveloper;
