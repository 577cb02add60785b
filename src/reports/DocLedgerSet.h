#pragma once

#include "data/QuerySet.h"
#include "reports/PeriodWhere.h"

// A ledger of document lines read by one statement, with a running amount: each line's signed
// amount (Fund) goes to "金额|增加" or "金额|减少" and moves the balance "金额|结存" on from the
// row before. The base of the warehouse and department ledgers, which differ in their
// statement and in the column naming the other side (department or warehouse).
class TDocLedgerSet : public TQuerySet {
    Q_OBJECT
public:
    TPeriodWhere* Where() const { return where_; }

    // Called with the row count and the current row number while the balance is run.
    TCalcProgressEvent OnProgress;

    TField* BillIdFld;
    TField* BillCodeFld;
    TField* BizDateFld;
    TField* BriefFld;
    TField* WareIdFld;
    TField* WareLookIdFld;
    TField* WareCodeFld;
    TField* WareNameFld;
    TField* WarePartNoFld;
    TField* WareBrandFld;
    TField* WarePackageFld;
    TField* WareBarcodeFld;
    TField* WareUnitFld;
    TField* QtyFld;
    TField* PriceFld;
    TField* FundFld;
    TField* InFundFld;
    TField* OutFundFld;
    TField* BalanceFld;
    TField* CompanyFld;
    TField* PlaceFld;  // Dept "部门" of the warehouse ledger, House "仓库" of the department one
    TField* HandmanFld;
    TField* dlNoteFld;

protected:
    TDocLedgerSet(const QString& placeName, const QString& placeCaption, TDatabase* database,
                  QObject* parent);
    // Walks every row in the ledger's own order (that of the statement) with the running
    // balance starting at `opening`, reporting progress after each row, whatever sort or
    // filter the view has; then moves to the first row of the view.
    void RunBalance(double opening);

    // For the length of a scope the view shows every row in load order; the view's sort and
    // filter come back at its end.
    class TLoadOrder {
    public:
        explicit TLoadOrder(TDataSet& set);
        ~TLoadOrder();
        TLoadOrder(const TLoadOrder&) = delete;
        TLoadOrder& operator=(const TLoadOrder&) = delete;

    private:
        TDataSet& set_;
        QString sort_;
        bool filtered_;
    };

    TPeriodWhere* where_;
};
