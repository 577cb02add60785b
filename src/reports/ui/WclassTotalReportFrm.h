#pragma once

#include "reports/PeriodWhere.h"
#include "reports/ui/CalcReportFrm.h"

class TRefComboBox;
class TWclassTotalBase;
class TWclassTotalSet;
class TWclassTotalSetH;
class TqzDateTimePicker;

// "存货分类汇总": per ware class (after the row of all wares, before the row of the wares
// without a class) the opening amount, the period's amounts by kind and the closing amount.
// "(全部)" runs the summary of all warehouses together, a warehouse the one of that warehouse
// with its transfer columns; each has its own grid, and the one that matches the warehouse
// chosen is in front.
class TWclassTotalReportFrm : public TCalcReportFrm {
    Q_OBJECT
public:
    static constexpr int Right = 24;
    static constexpr int PrintGroupAll = 315;
    static constexpr int PrintGroupHouse = 316;
    static constexpr int LayoutKeyAll = 321;
    static constexpr int LayoutKeyHouse = 322;

    // Needs right 24 (else abandons the command after saying so). Conditions: the first
    // warehouse and the current month. Nothing is calculated yet.
    explicit TWclassTotalReportFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Makes the window, shows it and calculates it for the first conditions.
    static TWclassTotalReportFrm* ShowWindow(QWidget* parent = nullptr,
                                             TDatabase* database = nullptr);

    TWclassTotalSet* CalcAll() const { return calcAll_; }
    TWclassTotalSetH* CalcHouse() const { return calcHouse_; }
    // The calculator the warehouse chosen runs: all warehouses for an Id below 0 ("(全部)",
    // or none chosen).
    TWclassTotalBase* CurrentCalc() const;

    RPeriodWhere Conditions() const;
    // A new warehouse: both tables close, the matching grid comes to front.
    void HouseChanged();

    TRefComboBox* cbHouse1;
    TqzDateTimePicker* dtpBegin1;
    TqzDateTimePicker* dtpEnd1;
    TqzDBGrid* grdAll1;
    TqzDBGrid* grdHouse1;

protected:
    void DoQuery() override;

private:
    TWclassTotalSet* calcAll_;
    TWclassTotalSetH* calcHouse_;
};
