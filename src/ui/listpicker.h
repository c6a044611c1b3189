#pragma once
#include <QList>
#include <QString>

#include "ui/grid.h"
#include "ui/picker.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The narrowing list under the member picker and the officer pickers: a bold
// heading, the list, and under it the search field beside "Pilih" and
// "Close". Every keystroke in the field lists again (`runList`); "Pilih",
// Enter or a double click on a row run `choose` for the open request;
// "Close" closes without a choice. A picker opens for one request at a time
// and forgets it when it closes:
//
//   bool TFCariX::open(const QString &key) {
//       return openList(key, "[Ketik Nama Disini]", {{"nij", Edit2}});  // prompt, first list, modal
//   }
//   void TFCariX::runList() { /* the rows for Edit1->text() */ DBGrid1->selectRow(0); }
//   void TFCariX::choose() { deliver(DM->Q10); }  // the row into the caller's fields
//
// The list is held in a statement of the picker's own (`rows`), never one a
// screen below it shows.
class TListPicker : public TPicker {
    Q_OBJECT
  public:
    struct Shape {
        QString objectName, title, header;  // "FCariNIJ", "#Cari NIJ", "Cari NIJ"
        QList<TDBGrid::Column> columns;
    };
    TListPicker(TDM *dm, const Shape &shape, TQuery &rows, QWidget *parent = nullptr);

    // At most this many rows are listed per keystroke (a picker may list
    // fewer); typing more narrows the list.
    static constexpr int kListLimit = 500;

    void FormActivate() override;  // the search text selected, ready to be typed over
    void Edit1Change();            // the list again
    void BitBtn1Click();           // "Pilih"; closes when no request it serves is open
    void BitBtn2Click();           // "Close"

    // Whether the picker serves request `key`.
    virtual bool hasContext(const QString &key) const = 0;

    QLabel *Panel1;
    TDBGrid *DBGrid1;
    QLineEdit *Edit1;
    QPushButton *BitBtn1, *BitBtn2;

  protected:
    // Opens for request `key`: `prompt` in the search field as written (not
    // turned to capitals, no list of its own), the first list, the picker
    // shown modally for `targets`. True when a row was chosen.
    bool openList(const QString &key, const QString &prompt, const QList<Target> &targets);
    // Lists the rows for the search text of the open request.
    virtual void runList() = 0;
    // "Pilih" for the open request (one the picker serves).
    virtual void choose() = 0;

    // The open request's key, "" while the picker is closed.
    QString current_;
};
