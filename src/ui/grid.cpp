/*
 * A read-only grid over a TQuery, with one row selected at a time. The nested View model sits
 * between the query's rows model and the table. It maps each shown column to a source column by
 * name and supplies captions and widths. Each reset of the source is passed on as a reset of View,
 * and View rebuilds its column map during it. The grid reacts to each View reset by applying the
 * column widths. Making a row current moves the statement's current row to it, so the statement
 * follows the grid.
 */
#include "ui/grid.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "core/query.h"

// Maps the chosen columns of a statement's rows model, by name.
class TDBGrid::View : public QAbstractTableModel {
public:
    explicit View(QObject *parent) : QAbstractTableModel(parent) {}

    void setSource(RowsModel *m, TQuery *q) {
        beginResetModel();
        // Drops the old source's connections so that only the new source's resets drive this
        // model.
        if (source_) disconnect(source_, nullptr, this, nullptr);
        source_ = m;
        query_ = q;
        // The source's reset is mirrored as this model's own begin/end pair, and remap runs
        // between them, so columnCount and map_ only change inside a reset.
        connect(source_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(source_, &QAbstractItemModel::modelReset, this, [this] {
            remap();
            endResetModel();
        });
        remap();
        endResetModel();
    }
    void setColumns(const QList<TDBGrid::Column> &c) {
        beginResetModel();
        wanted_ = c;
        remap();
        endResetModel();
    }
    // Rows are counted by the statement's recordCount, not by the source model's rowCount.
    int rowCount(const QModelIndex &p) const override { return p.isValid() || !query_ ? 0 : query_->recordCount(); }
    int columnCount(const QModelIndex &p) const override { return p.isValid() ? 0 : int(map_.size()); }
    QVariant data(const QModelIndex &i, int role) const override {
        // A negative entry in map_ (a chosen name the statement did not resolve) shows an empty
        // cell.
        if (!source_ || !i.isValid() || i.column() >= map_.size() || map_[i.column()] < 0) return {};
        // A chosen colour only replaces the ForegroundRole; every other role comes from the
        // source.
        if (role == Qt::ForegroundRole && i.column() < wanted_.size() && wanted_[i.column()].color.isValid())
            return wanted_[i.column()].color;
        return source_->data(source_->index(i.row(), map_[i.column()]), role);
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return {};
        // Row headers count from 1: row 0 shows 1.
        if (o == Qt::Vertical) return s + 1;
        return s < captions_.size() ? captions_[s] : QVariant();
    }
    const QList<int> &widths() const { return widths_; }

private:
    void remap() {
        map_.clear();
        captions_.clear();
        widths_.clear();
        if (!query_) return;
        // With no columns chosen, every statement column shows in order, under its own name, with
        // width 0 (fit to contents).
        if (wanted_.isEmpty()) {
            for (int c = 0; c < query_->columns().size(); ++c) {
                map_ << c;
                captions_ << query_->columns()[c];
                widths_ << 0;
            }
            return;
        }
        // Each chosen column keeps its position even when its name is not found, so index c here
        // matches wanted_[c] in data().
        for (const auto &w : wanted_) {
            map_ << query_->fieldIndex(w.name);
            captions_ << (w.caption.isEmpty() ? w.name : w.caption);
            widths_ << w.width;
        }
    }
    RowsModel *source_ = nullptr;
    TQuery *query_ = nullptr;
    QList<TDBGrid::Column> wanted_;
    QList<int> map_;
    QStringList captions_;
    QList<int> widths_;
};

TDBGrid::TDBGrid(QWidget *parent) : QTableView(parent), view_(new View(this)) {
    setModel(view_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setStretchLastSection(true);
    // After each reset, widths are applied per column: for widths {120, 0}, column 0 is set to 120
    // and column 1 is fitted to its contents.
    connect(view_, &QAbstractItemModel::modelReset, this, [this] {
        const auto &w = view_->widths();
        for (int c = 0; c < w.size(); ++c) {
            if (w[c] > 0) setColumnWidth(c, w[c]);
            else resizeColumnToContents(c);
        }
    });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid()) emit rowActivated(i.row());
    });
}

void TDBGrid::setSource(TQuery &query) {
    query_ = &query;
    view_->setSource(query.model(), &query);
    // Moving the grid's current row moves the statement's current row to the same index.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &cur) {
        if (query_ && cur.isValid()) query_->moveTo(cur.row());
    });
}

void TDBGrid::setColumns(const QList<Column> &columns) { view_->setColumns(columns); }

int TDBGrid::currentRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TDBGrid::selectRow(int row) {
    if (row < 0 || row >= view_->rowCount({})) return;
    // moveTo is also called directly, so the statement moves even when the row is already current
    // and currentRowChanged does not fire.
    setCurrentIndex(view_->index(row, 0));
    if (query_) query_->moveTo(row);
}

void TDBGrid::keyPressEvent(QKeyEvent *e) {
    // Return or Enter on a current row activates it instead of reaching the table's own key
    // handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentRow() >= 0) {
        emit rowActivated(currentRow());
        return;
    }
    QTableView::keyPressEvent(e);
}
