#pragma once

#include "valuation/WareCalc.h"

// The stock balance of every ware in every warehouse in one statement, for the stock list with
// one column pair per warehouse (TWareCalc opens one warehouse, one ware or all warehouses
// merged).
class THouseWareCalc : public TWareCalc {
    Q_OBJECT
public:
    using TWareCalc::TWareCalc;

    // Balance rows per warehouse and ware up to the date (invalid: unbounded); opening
    // balances are never bounded. Returns the row count, -1 when the statement failed.
    int OpenEveryHouse(const QDate& upToDate = QDate());
};
