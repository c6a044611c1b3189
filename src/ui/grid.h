#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QTableView>

class TQuery;
class RowsModel;

// A grid over a statement's rows (its data source). Columns are chosen by
// name with their captions; without a choice every column shows. The grid
// follows every open() of the statement.
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    struct Column {
        QString name;
        QString caption;
        int width = 0;  // 0: fit to contents
        QColor color = {};  // the text colour; invalid: the grid's own
    };

    explicit TDBGrid(QWidget *parent = nullptr);
    void setSource(TQuery &query);
    void setColumns(const QList<Column> &columns);
    TQuery *source() const { return query_; }

    // The row under the cursor, or -1; selecting a row moves the statement's
    // current row too, so handlers read the chosen row through the statement.
    int currentRow() const;
    void selectRow(int row);

signals:
    void rowActivated(int row);  // double-click or Enter

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    class View;
    View *view_;
    TQuery *query_ = nullptr;
};
