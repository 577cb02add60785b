#pragma once

#include "reports/ui/CalcReportFrm.h"

class TDeptDetailSet;
class TRefComboBox;
class TqzDateTimePicker;

// "部门收发明细账": every stock-in and stock-out line of one department over a period, in
// date order, with a running amount from zero.
class TDeptDetailReportFrm : public TCalcReportFrm {
    Q_OBJECT
public:
    static constexpr int PrintGroup = 313;
    static constexpr int LayoutKey = 319;

    // Conditions: the first department and the current month. Nothing is calculated yet.
    explicit TDeptDetailReportFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Makes the window and shows it (the menu's right 23 has been checked).
    static TDeptDetailReportFrm* ShowWindow(QWidget* parent = nullptr,
                                            TDatabase* database = nullptr);

    TDeptDetailSet* Calc() const { return calc_; }

    TRefComboBox* cbDept1;
    TqzDateTimePicker* dtpBegin1;
    TqzDateTimePicker* dtpEnd1;
    TqzDBGrid* grdLedger1;

protected:
    // Without a department says so; otherwise calculates the ledger.
    void DoQuery() override;

private:
    TDeptDetailSet* calc_;
};
