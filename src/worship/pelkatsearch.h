#pragma once
#include "ui/search.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class TFIbadahPelkat;

// The search screen of the category worship: one line per area row joined
// with its header; by date range, by category and area, or by a part of the
// host's name. "Hapus" deletes the whole worship with every area row;
// "Preview" prints the selected area line's form; a double click loads the
// worship into the editor (no PIN for this kind).
class TFCariIbadahPelkat : public TSearchScreen {
    Q_OBJECT
  public:
    TFCariIbadahPelkat(TDM *dm, TFIbadahPelkat *editor, QWidget *parent = nullptr);

    void BitBtn5Click();  // "Preview"

    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QComboBox *ComboBox1, *ComboBox2;  // category, area
    QLineEdit *Edit1;                  // a part of the host's name
};

