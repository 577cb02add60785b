#pragma once

#include <QString>
#include <QTableView>
#include <functional>
#include <vector>

#include "data/DataSet.h"
#include "widgets/GridExport.h"

class QAction;
class TDatabase;
class TDataSetModel;
class TGridFooter;
class TGridHeader;
class TqzPopupMenu;

// A column of the grid: the field it shows and how.
struct TGridColumn {
    QString FieldName;
    int Field = -1;  // index of the field in the set
    QString Caption;
    int Width = 64;  // pixels, kept while the column is hidden
    bool Visible = true;
    bool ReadOnly = false;
    bool TitleButton = true;  // a title click sorts by it
    int SortMarker = 0;       // 0 none, 1 ascending, 2 descending
    int SortSeq = 0;          // when it was marked: markers sort in marking order
    bool FooterSum = false;
};

// The data grid of every list: a set shown through one item model, with the standard popup
// menu, title-click sorting, the sort, column choice, filter and batch update dialogs, a layout
// kept in syscols under the grid number, footer sums, and exports to a workbook and a web page.
class TqzDBGrid : public QTableView {
    Q_OBJECT
public:
    // database: where layouts are kept (nullptr: AppDatabase()).
    explicit TqzDBGrid(QWidget* parent = nullptr, TDatabase* database = nullptr);
    ~TqzDBGrid() override;

    void SetDataSet(TDataSet* set);  // builds the default columns
    TDataSet* DataSet() const { return set_; }
    TDataSetModel* Model() const { return model_; }

    // The grid number; setting it loads the layout saved under it.
    int LayoutId() const { return layoutId_; }
    void SetLayoutId(int id);
    int Tag = 0;  // the grid number where LayoutId is not set

    TqzPopupMenu* PopupMenuQz() const { return popup_; }
    // Called after each row a batch update changed.
    std::function<void()> BatchProc;

    QAction* ActionExport;
    QAction* ActionExport2Excel;
    QAction* ActionExport2Html;
    QAction* ActionColVisible;
    QAction* ActionTableStyleSave;
    QAction* ActionSort;

    // Columns, in column order.
    int ColumnCount() const { return int(columns_.size()); }
    const TGridColumn& Column(int index) const { return columns_[size_t(index)]; }
    void SetColumnVisible(int index, bool visible);
    void SetColumnWidth(int index, int width);
    void MoveColumn(int from, int to);

    // Layouts: "Field=True120\r\n" per column.
    void LoadLayout(int key);
    void ApplyLayout(const QString& text);
    void BuildDefaultColumns();
    QString LayoutText() const;
    // Stores the layout text under the key (updates the row, or inserts it); true when one row
    // was written, else false with the reason in *error.
    virtual bool SaveLayout(int key, QString* error = nullptr);

    // The last column of the field (-1 when none).
    int FindColumn(const QString& fieldName) const;
    bool SetColumnReadOnly(const QString& fieldName, bool readOnly);
    // The column's footer shows the sum of the field over the rows shown.
    void SetFooterSum(const QString& fieldName);
    double FooterSum(int column) const;
    QString FooterText(int column) const;

    // The set is there and open; otherwise says which is missing and returns false.
    bool CheckDataReady();
    // Drops the popup menu below the control (a tool button's " 设置 ").
    void PopupButtonClick(QWidget* control);

    // Title click: cycles the column's sort marker none -> ascending -> descending -> none and
    // sorts the set by every marked column in marking order.
    void TitleClick(int column);
    // The sort text the markers give ("Code, Name DESC " for Code up then Name down).
    QString MarkerSortText() const;

    // Rows marked as selected, in view order.
    QList<int> SelectedRows() const;
    void SetRowSelect(bool on);
    void SetMultiSelect(bool on);
    void SetReadOnly(bool on);
    bool ReadOnly() const { return readOnly_; }
    // Whether the user may change the cells of a column.
    bool CanEdit(int column) const;

    // The shown columns as exports write them.
    TExportColumns ShownColumns() const;
    // Writes the workbook / web page of what the grid shows; false with the reason.
    virtual bool ExportToExcel(const QString& path, QString* error = nullptr);
    virtual bool ExportToHtml(const QString& path, QString* error = nullptr);

    virtual void SaveToExcelClick();
    virtual void SaveToHtmlClick();
    virtual void SaveLayoutClick();
    virtual void PickColumnsClick();
    void SortClick();
    void FilterClick();
    void ExportClick();
    void BatchUpdateClick();
    // Sets the field to the text in every selected row (each posted, then BatchProc), in
    // memory. A text the field cannot take stops before any row changes; false with the
    // field's conversion message in *error.
    bool BatchUpdate(const QString& fieldName, const QString& value, QString* error = nullptr);

signals:
    // Every key press, after the grid's own arrow handling (the owner's key-down handler).
    void KeyDown(QKeyEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    // Moves to the shown column nearest to `from` in direction step (stopping before column
    // `floor` or after the last); the current column when there is none.
    int NextShownColumn(int from, int step, int floor = 0) const;
    void SetCurrentCell(int row, int column);
    int KeyOf() const { return layoutId_ > 0 ? layoutId_ : Tag; }
    TDatabase& Db() const;

    // The model's columns and the header's sizes and hidden sections follow columns_.
    void SyncColumns();
    // A grid's own default arrangement (order, hidden columns) of the columns built from the
    // set's visible fields; a saved layout is applied over it.
    virtual void ArrangeDefaultColumns(std::vector<TGridColumn>& columns) { Q_UNUSED(columns); }

private:
    void BuildActions();
    void SetCurrentFromSet(int viewRow);
    void SelectCurrentWhenSingle();
    void SectionMoved(int logical, int oldVisual, int newVisual);
    void SectionResized(int logical, int oldSize, int newSize);
    void UpdateFooter();
    int DefaultWidth(const TField& field, int fieldIndex, const QString& caption) const;

    TDatabase* database_;
    TDataSet* set_ = nullptr;
    TDataSetModel* model_;
    TGridHeader* header_;
    TGridFooter* footer_ = nullptr;
    TqzPopupMenu* popup_;
    std::vector<TGridColumn> columns_;
    int sortSeq_ = 0;
    int layoutId_ = 0;
    bool syncing_ = false;
    bool readOnly_ = false;
    bool followingSet_ = false;
    bool placingFooter_ = false;
    QMetaObject::Connection currentConnection_;
};
