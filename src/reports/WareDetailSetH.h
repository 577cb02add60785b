#pragma once

#include "data/ClientDataSet.h"
#include "data/Database.h"
#include "masterdata/MasterRecords.h"
#include "reports/PeriodWhere.h"

class TRowValues;

// The ware ledger: every movement of one ware in one warehouse (or in all) in a period, after
// an opening row "期初结存" dated the day before the period, with the running quantity, amount
// and unit price.
class TWareDetailSetH : public TQzClientDataSet {
    Q_OBJECT
public:
    // At most this many stock-in and this many stock-out lines (the first ones of the period)
    // are read per ledger, so a busy ware's ledger stays quick to show; counts and transfers
    // are never capped.
    int LineCap = 500;

    explicit TWareDetailSetH(TDatabase* database = nullptr, QObject* parent = nullptr);

    // houseId -1 means all warehouses (whose transfers cancel out and are left out). The
    // warehouse (as HouseId/HouseName and HouseId2/HouseName2), the ware's id and its
    // descriptive fields are copied into Where(). False, with the table empty, when the period
    // begins after it ends (the user is told) or a statement failed.
    bool Calculate(int houseId, const QString& houseName, const RWare& ware, const QDate& beginDate,
                   const QDate& endDate);

    // The period held more than LineCap stock-in or stock-out lines of the ware: the later ones
    // of that kind are left out, so the running figures from the first line left out on are
    // incomplete. Callers tell the user.
    bool Capped() const { return capped_; }

    TPeriodWhere* Where() const { return where_; }

    TField* BizDateFld;
    TField* BillCodeFld;
    TField* UserCodeFld;
    TField* BriefFld;
    TField* InQtyFld;
    TField* InPriceFld;
    TField* InFundFld;
    TField* OutQtyFld;
    TField* OutPriceFld;
    TField* OutFundFld;
    TField* StockQtyFld;
    TField* StockPriceFld;
    TField* StockFundFld;
    TField* DeptFld;
    TField* BillIdFld;
    TField* TypeIdFld;
    TField* QtyFld;
    TField* PriceFld;
    TField* FundFld;

private:
    // The running stock of a row from its rounded quantity and amount, with the unit price
    // when the quantity is above zero.
    void SetStock(TRowValues& row, double qty, double fund) const;

    TDatabase* db_;
    TPeriodWhere* where_;
    bool capped_ = false;
};
