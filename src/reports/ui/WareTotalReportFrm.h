#pragma once

#include <functional>

#include "masterdata/MasterRecords.h"
#include "reports/PeriodWhere.h"
#include "reports/ui/CalcReportFrm.h"

class QCheckBox;
class TPickEdit;
class TRefComboBox;
class TWareTotalBase;
class TWareTotalSet;
class TWareTotalSetH;
class TqzDateTimePicker;
class TqzEdit;

// "存货汇总": per ware the opening stock, the period's stock-in, stock-out, counts (and, for
// one warehouse, transfers) and the closing stock. "(全部)" runs the summary of all warehouses
// together, a warehouse the one of that warehouse with its transfer columns; each has its
// own grid, and the one that matches the warehouse chosen is in front. "明细" opens the ware
// ledger of the row's ware.
class TWareTotalReportFrm : public TCalcReportFrm {
    Q_OBJECT
public:
    static constexpr int Right = 24;
    static constexpr int PrintGroupAll = 307;
    static constexpr int PrintGroupHouse = 308;
    static constexpr int LayoutKeyAll = 313;
    static constexpr int LayoutKeyHouse = 314;

    // Needs right 24 (else abandons the command after saying so). Conditions: the first
    // warehouse, the current month, no ware condition. Nothing is calculated yet.
    explicit TWareTotalReportFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Makes the window, shows it and calculates it for the first conditions.
    static TWareTotalReportFrm* ShowWindow(QWidget* parent = nullptr,
                                           TDatabase* database = nullptr);

    TWareTotalSet* CalcAll() const { return calcAll_; }
    TWareTotalSetH* CalcHouse() const { return calcHouse_; }
    // The calculator the warehouse chosen runs: all warehouses for "(全部)" (or none chosen).
    TWareTotalBase* CurrentCalc() const;

    // The conditions shown, as the calculators take them.
    RPeriodWhere Conditions() const;
    // A new warehouse: both tables close, the matching grid comes to front.
    void HouseChanged();
    // "重置": the current month, no ware or class condition; the warehouse stays.
    void ResetClick();
    // "...": the class chooser; the class chosen replaces the one held.
    void PickClassClick();
    // "明细": the ware ledger of the current row's ware, for the warehouse and period the
    // summary was calculated for; nothing without rows.
    void DetailClick();

    // The class chooser "..." opens (tests replace it): true with the class chosen.
    std::function<bool(const QString& code, RWareCata& chosen)> ChooseClassHook;

    TRefComboBox* cbHouse1;  // "分仓"
    TqzDateTimePicker* dtpBegin1;
    TqzDateTimePicker* dtpEnd1;
    TqzEdit* edtName1;
    TqzEdit* edtPartNo1;
    TPickEdit* edtClass1;
    QPushButton* btnClass1;
    TqzEdit* edtCode1;
    TqzEdit* edtLookId1;
    QCheckBox* chkHideZero1;  // kept hidden
    QPushButton* btnReset1;
    TqzDBGrid* grdAll1;
    TqzDBGrid* grdHouse1;

protected:
    void DoQuery() override;

private:
    TWareTotalSet* calcAll_;
    TWareTotalSetH* calcHouse_;
};
