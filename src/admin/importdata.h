#pragma once
#include "ui/screen.h"

class QComboBox;
class QProgressBar;
class QPushButton;
class TDBGrid;

// Tools > "Import Data From Excel To Database": loads households into
// `header_kk` from a workbook (.xlsx, .ods or .csv), one household per row
// (columns A to G: nik, nama_kk, bpk_ibu_sdr, alamat, tgl_input_daftar,
// sekpel, username) until column A is empty; row 1 is the caption row.
class TFImportData : public TScreen {
    Q_OBJECT
  public:
    explicit TFImportData(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;
    void Button1Click();  // Load Data

    // The import itself, shared with the command line: every row in one
    // transaction, so a failing row leaves nothing behind; its DbError or
    // Sheet::Error names the row. Returns the number of households added.
    static int importHouseholds(TDM &dm, const QString &path);

    QComboBox *ComboBox1;  // Table
    QPushButton *Button1;  // Load Data
    TDBGrid *DBGrid1;      // over QImport
    QProgressBar *ProgressBar1;
};

extern TFImportData *FImportData;
