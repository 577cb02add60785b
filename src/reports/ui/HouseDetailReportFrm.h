#pragma once

#include <QDate>

#include "reports/HouseDetailSet.h"
#include "reports/ui/CalcReportFrm.h"

class TRefComboBox;
class TqzDateTimePicker;

// "仓库收发明细账": the document lines of one warehouse (or of all) in a period, with "打印".
// Its right (23) is checked by the menu entry only: the ledger opened from the warehouse
// summary needs none.
class THouseDetailReportFrm : public TCalcReportFrm {
    Q_OBJECT
public:
    explicit THouseDetailReportFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Opens a new window (first warehouse, current month; not yet calculated).
    static THouseDetailReportFrm* ShowWindow(QWidget* parent, TDatabase* database = nullptr);
    // Opens a new window on the warehouse (-1: "(全部)") and the period and runs "查询".
    static THouseDetailReportFrm* OpenHouseDetail(QWidget* parent, int houseId,
                                                  const QDate& beginDate, const QDate& endDate,
                                                  TDatabase* database = nullptr);

    static constexpr int PrintGroup = 309;
    static constexpr int LayoutKey = 315;

    THouseDetailSet* HouseDetailSet;
    TRefComboBox* cbHouse1;
    TqzDateTimePicker* dtpBegin1;
    TqzDateTimePicker* dtpEnd1;
    TqzDBGrid* grdHouseDetail1;

protected:
    void DoQuery() override;
};
