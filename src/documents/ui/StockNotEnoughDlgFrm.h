#pragma once

#include "shell/ui/ADlgFrm.h"

class QLabel;
class QPushButton;
class TqzDBGrid;
class TuWareStockSet;

// The stock-shortage dialog: the wares a save would leave with negative stock, each with its
// stock, in grid 310 (read only). When the person may go on, "确定" saves the document anyway
// and "取消" (or Esc) leaves it unsaved; otherwise the save is refused and "确定" only closes.
// "功能 ▼" drops the grid's popup menu, whose first item "打印" prints the list through print
// group 108. Opens centred on the main window.
class TStockNotEnoughDlgFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TStockNotEnoughDlgFrm(QWidget* parent = nullptr);

    // Shows the set in the grid and loads the grid's layout 310.
    void SetDataSet(TuWareStockSet* set);
    TuWareStockSet* DataSet() const { return set_; }
    // Whether the person chooses to save anyway ("取消" shown) or is only told.
    void SetMayGoOn(bool mayGoOn);
    bool MayGoOn() const { return mayGoOn_; }

    void PrintClick();
    void FunctionsClick();

    // Shows the dialog modally; true when the person may go on and chose "确定".
    static bool Execute(TuWareStockSet& set, bool mayGoOn, QWidget* parent = nullptr);

    QLabel* lblTitle1;
    TqzDBGrid* grdStock1;
    QLabel* lblHint1;
    QPushButton* btnFunctions1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TuWareStockSet* set_ = nullptr;
    bool mayGoOn_ = true;
};

inline constexpr int StockNotEnoughGridNumber = 310;
inline constexpr int StockNotEnoughPrintGroup = 108;

// Makes the dialog the one every save shows its stock shortage in.
void InstallStockShortageDialog();
