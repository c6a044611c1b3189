#pragma once
#include <QByteArray>
#include <QStringList>

#include "officers/registers.h"
#include "ui/grid.h"
#include "ui/search.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TQuery;

// The search screens of the officer registers and the council ("Master >>
// Pendeta >> Pencarian" and its sisters): the shared search screen with two
// filters, by name (substring) and by a drop-down value, configured from the
// register. The list carries every column but the photo, which is read for
// the chosen row only.
struct SearchConfig {
    QString objectName, title;
    QStringList list;  // the lines of the full list
    Officers::SearchFilter byName, byChoice;
    QString order;     // "" or the order line of the full and filtered lists
    QList<TDBGrid::Column> columns;  // empty: every column
    QString keyColumn;
    QString deleteSql;  // with ":ni" the selected row's key
    QList<QPair<QString, QString>> deleteAlso;  // further parameters of the delete -> columns
    QString photoSql;   // with ":ni"; reads `foto` of the chosen row
};

// The configuration of a register's search screen.
SearchConfig searchConfig(const Officers::Register &r);
// The start of a search over the rows of `table` by council number (the
// council and its board): filtered by the member's name ("and d.nama_gabung
// like :ng", the list joins `detail_kk d`), chosen by `nimp` with its photo,
// and deleted by `nimp` and the further parameters -> columns of `deleteAlso`.
SearchConfig councilRowsSearch(const QString &objectName, const QString &title, const QString &nameCaption,
                               const QString &table, const QList<QPair<QString, QString>> &deleteAlso = {});

class TFCariOfficerList : public TSearchScreen {
    Q_OBJECT
  public:
    TFCariOfficerList(TDM *dm, SearchConfig config, QWidget *parent = nullptr);

    // Shows the search modally; true when a row was chosen: then `row()`
    // stands on it and `photo()` holds its photo.
    bool choose();
    const TQuery &row() const;
    const QByteArray &photo() const { return photo_; }

    QRadioButton *RadioButton1, *RadioButton2;
    QLineEdit *Edit1;
    QComboBox *ComboBox1;

  private:
    SearchConfig c_;
    QByteArray photo_;
};
