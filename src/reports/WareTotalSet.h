#pragma once

#include "data/ClientDataSet.h"
#include "data/Database.h"
#include "reports/PeriodWhere.h"
#include "reports/ReportColumns.h"

// The ware summary: per selected ware the opening quantity and amount, the period's stock-in,
// stock-out and count figures (net of reversing documents), the closing quantity and amount
// and the balance check. TWareTotalSet covers all warehouses together; TWareTotalSetH one
// warehouse, with its transfers in and out.
class TWareTotalBase : public TWareReportSet {
    Q_OBJECT
public:
    // Rebuilds the table. Conditions: BeginDate, EndDate, the warehouse (HouseId, HouseName;
    // one warehouse only), the class (WclassId: a class Code or a special value of the ware
    // query; WclassName, WclassPath) and the ware name, part number, look-up code and code
    // (empty: any). They are stored in Where(). False, with the table empty, when the period begins
    // after it ends (the user is told) or a statement failed.
    bool Calculate(const RPeriodWhere& conditions);

    TPeriodWhere* Where() const { return where_; }
    bool ByHouse() const { return byHouse_; }

    TField* StockAFld;
    TField* FundAFld;
    TField* InQtyFld;
    TField* InFundFld;
    TField* OutQtyFld;
    TField* OutFundFld;
    TField* ReguQtyFld;
    TField* ReguFundFld;
    TField* MoveQtyFld = nullptr;  // one warehouse only
    TField* MoveFundFld = nullptr;
    TField* MoveInQtyFld = nullptr;
    TField* MoveInFundFld = nullptr;
    TField* MoveOutQtyFld = nullptr;
    TField* MoveOutFundFld = nullptr;
    TField* StockZFld;
    TField* FundZFld;
    TField* PingHeingFld;

protected:
    TWareTotalBase(bool byHouse, TDatabase* database, QObject* parent);

private:
    bool byHouse_;
    TDatabase* db_;
    TPeriodWhere* where_;
};

class TWareTotalSet : public TWareTotalBase {
    Q_OBJECT
public:
    explicit TWareTotalSet(TDatabase* database = nullptr, QObject* parent = nullptr)
        : TWareTotalBase(false, database, parent) {}
};

class TWareTotalSetH : public TWareTotalBase {
    Q_OBJECT
public:
    explicit TWareTotalSetH(TDatabase* database = nullptr, QObject* parent = nullptr)
        : TWareTotalBase(true, database, parent) {}
};
