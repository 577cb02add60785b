#pragma once

#include "data/ClientDataSet.h"
#include "data/Database.h"

// Stock on hand of one ware in each warehouse, over all dates. The quantity column is shown
// only to operators with right 31, the unit price and amount columns only to those with right
// 25 (tested when the set is created, without a refusal message).
class THouseStockSet : public TQzClientDataSet {
    Q_OBJECT
public:
    explicit THouseStockSet(TDatabase* database = nullptr, QObject* parent = nullptr);

    // One row per warehouse in id order. False, with the table empty, when a statement failed.
    bool Calculate(int wareId);

    TField* HouseIdFld;
    TField* HouseNameFld;
    TField* StockQtyFld;
    TField* AvgPriceFld;
    TField* CostFundFld;

private:
    TDatabase* db_;
};
