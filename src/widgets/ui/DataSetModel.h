#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "data/DataSet.h"

// The one item model through which grids show a data set. It holds no rows: every cell is read
// from the set when the view asks for it (a grid over a million rows opens at once), and is
// formatted only then. Its columns are fields of the set in the grid's column order, each with
// its title caption. Rows follow the set's view (sort and filter).
class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        int Field = -1;   // index of the field in the set
        QString Caption;  // title caption ("组|列" for two levels)
    };

    explicit TDataSetModel(QObject* parent = nullptr);

    void SetDataSet(TDataSet* set);
    TDataSet* DataSet() const { return set_; }
    void SetColumns(std::vector<Column> columns);
    const std::vector<Column>& Columns() const { return columns_; }
    TField* FieldOf(int column) const;

    // Which cells the user may change (none by default), and a cell's background (none: the
    // view's own).
    void SetEditable(std::function<bool(int column)> editable) { editable_ = std::move(editable); }
    void SetBackground(std::function<QVariant(int row, int column)> background) {
        background_ = std::move(background);
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes the value into the row and posts it (a row being inserted stays unposted).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void Reset();
    void RowChanged(int viewRow);

    QPointer<TDataSet> set_;
    std::vector<Column> columns_;
    int rows_ = 0;  // the row count the view was last told
    std::function<bool(int)> editable_;
    std::function<QVariant(int, int)> background_;
    QList<QMetaObject::Connection> connections_;
};
