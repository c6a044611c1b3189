#pragma once

class QApplication;

// The one application style sheet: colours and fonts of every screen.
void applyStyle(QApplication &app);
