#pragma once
#include "ui/search.h"

class QComboBox;
class QDateEdit;
class TFIbadahRumah;
class TWorshipValidation;

namespace Worship {
struct HomeConfig;
}

// The search screen of a home service (sector or thanksgiving worship): by
// date range, by sector, and for thanksgiving services by occasion; "Hapus"
// deletes the record; "Preview" prints the selected record's form; a double
// click loads the record into the editor, after the validator's PIN where
// the kind protects validated records.
class TFCariIbadahRumah : public TSearchScreen {
    Q_OBJECT
  public:
    TFCariIbadahRumah(TDM *dm, const Worship::HomeConfig &config, TFIbadahRumah *editor,
                      TWorshipValidation *validation, QWidget *parent = nullptr);

    void BitBtn5Click();  // "Preview"

    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QComboBox *ComboBox1, *ComboBox2 = nullptr;  // sector, occasion

  private:
    const Worship::HomeConfig &c_;
};
