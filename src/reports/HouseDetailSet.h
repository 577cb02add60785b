#pragma once

#include "reports/DocLedgerSet.h"

// The warehouse ledger: every document line of one warehouse (or of all) in a period, in date
// order after an opening row "期初结存" dated the day before the period with the opening
// amount as its balance.
class THouseDetailSet : public TDocLedgerSet {
    Q_OBJECT
public:
    explicit THouseDetailSet(TDatabase* database = nullptr, QObject* parent = nullptr);

    // A houseId below 0 means all warehouses (whose transfers cancel out and are left out);
    // the warehouse is stored in Where() as HouseId/HouseName and HouseId2/HouseName2.
    // False, with the table empty, when the period begins after it ends (the user is told) or a
    // statement failed.
    bool Calculate(const QDate& beginDate, const QDate& endDate, int houseId,
                   const QString& houseName);
};
