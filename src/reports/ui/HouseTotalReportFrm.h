#pragma once

#include "reports/HouseTotalSet.h"
#include "reports/ui/CalcReportFrm.h"

class TqzDateTimePicker;

// "仓库汇总": the warehouse summary of a period (the current month to begin with), with
// "打印" and "明细" (also on double-click), which opens the warehouse ledger of the row's
// warehouse for the summary's period. Needs right 24.
class THouseTotalReportFrm : public TCalcReportFrm {
    Q_OBJECT
public:
    explicit THouseTotalReportFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Checks the right, then opens a new window (not yet calculated).
    static THouseTotalReportFrm* ShowWindow(QWidget* parent, TDatabase* database = nullptr);

    static constexpr int Right = 24;
    static constexpr int PrintGroup = 305;
    static constexpr int LayoutKey = 311;

    THouseTotalSet* HouseTotalSet;
    TqzDateTimePicker* dtpBegin1;
    TqzDateTimePicker* dtpEnd1;
    TqzDBGrid* grdHouseTotal1;

    // "明细": the warehouse ledger of the current row's warehouse over the summary's period;
    // nothing when the grid has no rows. The ledger window, or nullptr.
    TCalcReportFrm* ShowDetail();

protected:
    void DoQuery() override;
};
