#pragma once
#include <QByteArray>
#include <QStringList>

#include "officers/registers.h"
#include "ui/grid.h"
#include "ui/screen.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TQuery;

// The search screens of the officer registers and the council ("Master >>
// Pendeta >> Pencarian" and its sisters): one screen, configured. It lists the
// register, filters it by name (substring) or by a drop-down value, deletes
// the selected row after a confirmation, and hands a chosen row back to its
// editor. The list carries every column but the photo, which is read for the
// chosen row only.
struct SearchConfig {
    QString objectName, title;
    QStringList list;  // the lines of the full list
    Officers::SearchFilter byName, byChoice;
    QString order;     // "" or the order line of the full and filtered lists
    QList<TDBGrid::Column> columns;  // empty: every column
    QString keyColumn;
    QString deleteSql;  // with ":ni" the selected row's key
    QString photoSql;   // with ":ni"; reads `foto` of the chosen row
};

// The configuration of a register's search screen.
SearchConfig searchConfig(const Officers::Register &r);

class TFCariOfficerList : public TScreen {
    Q_OBJECT
  public:
    TFCariOfficerList(TDM *dm, SearchConfig config, QWidget *parent = nullptr);

    // Shows the search modally; true when a row was chosen: then `row()`
    // stands on it and `photo()` holds its photo.
    bool choose();
    const TQuery &row() const;
    const QByteArray &photo() const { return photo_; }

    void FormActivate() override;
    void RadioButton1Click();
    void RadioButton2Click();
    void BitBtn1Click();  // "Cari"
    void BitBtn2Click();  // "Hapus"
    void BitBtn3Click();  // "Reset"
    void BitBtn4Click();  // "Close"
    void DBGrid1DblClick();

    QGroupBox *GroupBox1;
    QRadioButton *RadioButton1, *RadioButton2;
    QLineEdit *Edit1;
    QComboBox *ComboBox1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
    TDBGrid *DBGrid1;
    QLabel *StatusBar1;

  private:
    void load(int filter);  // 0 none, 1 name, 2 choice
    void setFilter(int filter);
    TQuery &rows() const;

    SearchConfig c_;
    QByteArray photo_;
};
