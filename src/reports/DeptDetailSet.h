#pragma once

#include "reports/DocLedgerSet.h"

// The department ledger: every stock-in and stock-out line of one department in a period, in
// date order, with a running amount from zero.
class TDeptDetailSet : public TDocLedgerSet {
    Q_OBJECT
public:
    explicit TDeptDetailSet(TDatabase* database = nullptr, QObject* parent = nullptr);

    // False, with the table empty, when the period begins after it ends (the user is told) or a
    // statement failed.
    bool Calculate(int deptId, const QString& deptName, const QDate& beginDate,
                   const QDate& endDate);
};
