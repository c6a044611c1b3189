#pragma once
class QDialog;
class QLabel;
class QVBoxLayout;

namespace Election {
// The election screens' frame: window title, the header line with the
// subtitle "Pelaksana Harian Majelis Jemaat"; the screen adds below it.
QVBoxLayout *frame(QDialog *screen, const char *title, const char *header);
// A bold value text with its objectName.
QLabel *value(QDialog *screen, const char *name);
}  // namespace Election
