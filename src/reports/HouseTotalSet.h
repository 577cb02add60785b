#pragma once

#include "reports/FundTotalSet.h"

// The warehouse summary: per warehouse the opening amount, the period's stock-in, stock-out,
// transfer and count amounts (normal and reversing documents apart, and their difference) and
// the closing amount.
class THouseTotalSet : public TFundTotalSet {
    Q_OBJECT
public:
    explicit THouseTotalSet(TDatabase* database = nullptr, QObject* parent = nullptr);

    // Rebuilds the table for the period (BeginDate and EndDate of the conditions); the
    // conditions are stored in Where(). False, with the table empty, when the period begins after
    // it ends (the user is told) or a statement failed.
    bool Calculate(const RPeriodWhere& conditions);

    TField* HouseIdFld;
    TField* HouseNameFld;
};
