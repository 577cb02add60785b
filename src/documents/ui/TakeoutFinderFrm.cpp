/*
 * Runs stock-out searches: the shared boxes give the conditions and a TTakeoutSet owned by the
 * form runs them.
 */
#include "documents/ui/TakeoutFinderFrm.h"

#include "documents/TakeoutSet.h"
#include "documents/ui/StockBillBoxes.h"

TTakeoutFinderFrm::TTakeoutFinderFrm(QWidget* editor, TDatabase* database)
    : TStockBillFinderFrm(QStringLiteral("TakeoutFinderFrm"), GridNumber, true, editor, database) {
    set_ = new TTakeoutSet(database, this);
    Start(set_);
}

RTakeoutWhere TTakeoutFinderFrm::Conditions() const {
    return StockBoxes->TakeoutConditions();
}

int TTakeoutFinderFrm::Search(int topRecord) {
    RTakeoutWhere w = Conditions();
    // A positive topRecord caps the rows; zero or less leaves the conditions' own value.
    if (topRecord > 0)
        w.TopRecord = topRecord;
    return set_->Search(w);
}
