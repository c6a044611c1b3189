/*
 * Sets one application-wide font and one Qt style sheet that colour every screen. The sheet in
 * kSheet styles inputs, buttons and menus by widget class. Rules starting with # style single
 * widgets of the login screen and the main window by their object name. Rules on dynamic
 * properties (grey, link, indicator, phase, readOnly) let code change a widget's look by setting a
 * property. Qt re-evaluates property selectors only when a widget is repolished, so code that
 * flips such a property at run time has to repolish the widget to see the change.
 */
#include "app/style.h"

#include <QApplication>
#include <QFont>

namespace {

// A selector such as #LoginBrand matches only a widget whose objectName is exactly that text, so
// renaming a widget in code silently drops its style. QProgressBar[phase="low"] and [phase="high"]
// pick the chunk colour from a property the gauge sets. QLabel[indicator="on"/"off"] and
// [link="true"] work the same way for labels.
const char *const kSheet = R"(
QWidget { font-family: "DejaVu Sans"; font-size: 9pt; }
QComboBox { min-height: 20px; }
QDialog { background: #f3f5f9; }

QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDateEdit {
    background: #ffffff; border: 1px solid #a9b3c6; border-radius: 3px; padding: 3px 5px;
    selection-background-color: #1b3a6b;
}
QLineEdit:focus, QDateEdit:focus, QPlainTextEdit:focus, QTextEdit:focus { border: 1px solid #1b3a6b; }
QLineEdit:read-only, QPlainTextEdit[readOnly="true"], QTextEdit[readOnly="true"] { background: #e4e6ea; color: #3c3c3c; }
QLineEdit[grey="true"] { background: #e4e6ea; }
QLineEdit:disabled, QDateEdit:disabled, QSpinBox:disabled { background: #dcdfe4; color: #8a8f98; }

QPushButton {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e3e7ee);
    border: 1px solid #98a3b8; border-radius: 3px; padding: 5px 14px; color: #14284b;
}
QPushButton:hover { border-color: #1b3a6b; }
QPushButton:pressed { background: #d2d9e6; }
QPushButton:disabled { color: #9aa0aa; }

/* Login screen */
#LoginBrand { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0f2549, stop:1 #1f4a86); }
#BrandTitle { color: #ffffff; font-size: 26pt; font-weight: bold; letter-spacing: 3px; }
#BrandSubtitle { color: #c9d6ec; font-size: 10pt; font-style: italic; }
#LabelVersion { color: #ffffff; font-weight: bold; }
#LabelVersionCaption { color: #c9d6ec; }
#LoginPanel, #LoginState { background: #ffffff; border: 1px solid #cfd6e2; border-radius: 4px; }
#LoginHeader { background: #1b3a6b; color: #ffffff; font-weight: bold; font-size: 10pt;
               padding: 6px 16px; border-top-left-radius: 4px; border-top-right-radius: 4px; }
#LoginRule { color: #dde2ea; }
#Panel5 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2a5597, stop:1 #1b3a6b);
          color: #ffffff; border: 1px solid #122a52; font-weight: bold; }
#Panel5:hover { background: #2a5597; }
#Panel6 { font-weight: bold; }
#Label6 { color: #14284b; font-weight: bold; }
#Label9, #LabelDeviceCaption, #Label10 { color: #3c4658; }
#LoginLinks { background: #e6eaf1; border-top: 1px solid #cfd6e2; }
#LabelLinks { color: #3c4658; }
QLabel[link="true"] { color: #000000; text-decoration: underline; }
QLabel[link="true"]:hover { color: #d0021b; }
QLabel[indicator="on"] { color: #0b1f4b; font-weight: bold; }
QLabel[indicator="off"] { color: #c0161b; font-weight: bold; }
#Gauge1 { border: 1px solid #a9b3c6; border-radius: 2px; background: #eef1f5; }
QProgressBar::chunk { background: #1b3a6b; }
QProgressBar[phase="low"]::chunk { background: #c0161b; }
QProgressBar[phase="high"]::chunk { background: #1b3a6b; }

/* Main window */
#Fkavero { background: #eef1f6; }
#MainMenu1 { background: #f7f8fb; border-bottom: 1px solid #d5dae3; }
#MainMenu1::item { padding: 5px 11px; background: transparent; }
#MainMenu1::item:selected { background: #1b3a6b; color: #ffffff; }
#MainMenu1::item:disabled { color: #a3a8b1; }
QMenu { background: #ffffff; border: 1px solid #b9c1cf; padding: 3px 0; }
QMenu::item { padding: 5px 28px 5px 20px; }
QMenu::item:selected { background: #1b3a6b; color: #ffffff; }
QMenu::item:disabled { color: #a3a8b1; }
QMenu::separator { height: 1px; background: #dde2ea; margin: 3px 8px; }
#ToolBar1 { background: #f7f8fb; border: none; border-bottom: 1px solid #d5dae3; spacing: 2px; padding: 3px 8px; }
#ToolBar1 QToolButton { padding: 4px; border: 1px solid transparent; border-radius: 4px; }
#ToolBar1 QToolButton:hover { background: #e2e8f3; border-color: #b9c6dd; }
#ToolBar1 QToolButton:pressed { background: #cfd9ea; }
#MainHeader { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0f2549, stop:1 #1f4a86); }
#LabelJudul { color: #ffffff; font-size: 15pt; font-weight: bold; letter-spacing: 1px; }
#LabelVersi { color: #c9d6ec; font-style: italic; }
#LabelUserCaption { color: #c9d6ec; font-size: 10pt; }
#LabelUser { color: #c0c0c0; font-size: 10pt; font-weight: bold; }
#LabelUser:hover { color: #ffffff; }
#MainTheme { background: #fbf3dc; border-bottom: 1px solid #e6d6a4; }
#LabelTema { color: #7a5a00; font-weight: bold; }
#LabelTemaIsi { color: #3d3000; font-style: italic; }
#Dashboard { background: #ffffff; }
#LabelGereja { color: #14284b; font-size: 12pt; font-weight: bold; }
#StatusBar1 { background: #e6eaf1; border-top: 1px solid #cfd6e2; }
#StatusBar1::item { border: none; }
#StatusPanel1, #StatusPanel2 { color: #14284b; padding: 2px 8px; border-right: 1px solid #cfd6e2; }
)";

}  // namespace

// Must be called on the running QApplication, and it replaces any style sheet set on it before.
void applyStyle(QApplication &app) {
    // Gives the application font the same family and size as the sheet's QWidget rule, so widgets
    // and metrics that read the application font agree with what the sheet draws.
    app.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // The sheet holds only ASCII, so decoding it as Latin-1 leaves every character unchanged.
    app.setStyleSheet(QString::fromLatin1(kSheet));
}
