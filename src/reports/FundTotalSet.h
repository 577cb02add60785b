#pragma once

#include "data/ClientDataSet.h"
#include "data/Database.h"
#include "reports/PeriodWhere.h"

// The base of the warehouse and ware class summaries: after the descendant's own leading
// columns, the opening amount, the period's amounts of stock-in, stock-out, (transfers) and
// counts, each as normal ("0"), reversing or outgoing ("1") and their difference ("9"), and
// the closing amount.
class TFundTotalSet : public TQzClientDataSet {
    Q_OBJECT
public:
    TPeriodWhere* Where() const { return where_; }

    TField* BeginFundFld;
    TField* InFund0Fld;
    TField* InFund1Fld;
    TField* InFund9Fld;
    TField* OutFund0Fld;
    TField* OutFund1Fld;
    TField* OutFund9Fld;
    TField* MoveFund0Fld = nullptr;  // only with transfers
    TField* MoveFund1Fld = nullptr;
    TField* MoveFund9Fld = nullptr;
    TField* ReguFund0Fld;
    TField* ReguFund1Fld;
    TField* ReguFund9Fld;
    TField* EndFundFld;

protected:
    TFundTotalSet(TDatabase* database, QObject* parent);
    // Declares the amount columns, with the transfer columns or without.
    void DeclareFunds(bool withMoves);

    TDatabase* db_;
    TPeriodWhere* where_;
};
