#pragma once

#include <QList>

#include "masterdata/MasterRecords.h"
#include "shell/ui/ADlgFrm.h"

class QRadioButton;
class QTableWidget;
class QTreeWidget;
class TDatabase;

// "操作员与仓库权限": for each operator but sa, the warehouses he may make stock-in and
// stock-out documents for. The operators are a tree on the left; on the right "不限制" or
// "只允许编制以下仓库的单据" with a grid of warehouses whose ticked cells grant stock-in
// ("入库登记") or stock-out ("出库登记"). Every change rebuilds the selected operator's rights
// text at once; nothing is stored before "确定", which writes every operator's text.
class THouseRightsFrm : public TADlgFrm {
    Q_OBJECT
public:
    static constexpr int Right = 30;
    static inline const QString Tick = QStringLiteral("√");

    // database: where operators, warehouses and rights are read and written (nullptr:
    // AppDatabase()).
    explicit THouseRightsFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Whether the window has something to show: an operator besides sa ("请先设置操作员."
    // otherwise) and a warehouse ("请先设置仓库." otherwise).
    static bool CheckData(TDatabase& db);

    // Selects the operator of the row (tree order) and shows his rights.
    void SelectOperator(int row);
    // Clicking a warehouse cell of the enabled grid: toggles the tick (the name column and a
    // disabled grid do nothing).
    void ToggleCell(int row, int column);
    // The radio buttons: the grid follows and the text is rebuilt.
    void RestrictionChanged();

    // The rights being edited, one per operator in tree order.
    const RHouseRights& Rights() const { return rights_; }
    // The warehouse of a grid row.
    int HouseIdAt(int row) const { return houseIds_.value(row); }

    QTreeWidget* tvOperator1;
    QRadioButton* rbAll1;
    QRadioButton* rbSome1;
    QTableWidget* grdHouse1;

protected:
    bool CloseQuery() override;

private:
    void LoadOperators();
    void LoadHouses();
    void ShowRights();
    void RebuildText();
    void PaintGridState();
    int SelectedIndex() const;

    TDatabase* database_;
    RHouseRights rights_;
    QList<int> houseIds_;
    bool showing_ = false;  // filling the controls from a text must not rebuild it
};

// Opens the window modally when CheckData agrees.
void ShowHouseRights(QWidget* parent = nullptr);
