#pragma once
#include "ui/search.h"

class QComboBox;
class QDateEdit;
class TFIbadah;
class TWorshipValidation;

namespace Worship {
struct Config;
}

// The search screen of a worship kind: by date range, or by the kind's second
// criterion (time and place for Sunday services, the holiday for church
// holidays); "Hapus" deletes the record with its officers; "Preview" prints
// the selected record's form; a double click loads the record into the editor,
// after the final validator's PIN where the kind protects validated records.
class TFCariIbadah : public TSearchScreen {
    Q_OBJECT
  public:
    TFCariIbadah(TDM *dm, const Worship::Config &config, TFIbadah *editor, TWorshipValidation *validation,
                 QWidget *parent = nullptr);

    void BitBtn5Click();  // "Preview"

    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QComboBox *ComboBox1, *ComboBox2 = nullptr;  // place (or holiday), time

  private:
    const Worship::Config &c_;
};
