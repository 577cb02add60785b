/*
 * The stock-in finder. It reads the supplier-side stock-bill boxes and sets TopRecord only for a
 * positive request.
 */
#include "documents/ui/PutinFinderFrm.h"

#include "documents/PutinSet.h"
#include "documents/ui/StockBillBoxes.h"

TPutinFinderFrm::TPutinFinderFrm(QWidget* editor, TDatabase* database)
    : TStockBillFinderFrm(QStringLiteral("PutinFinderFrm"), GridNumber, false, editor, database) {
    set_ = new TPutinSet(database, this);
    Start(set_);
}

RPutinWhere TPutinFinderFrm::Conditions() const {
    return StockBoxes->PutinConditions();
}

int TPutinFinderFrm::Search(int topRecord) {
    RPutinWhere w = Conditions();
    // A topRecord of 0 or below leaves the blank record's own TopRecord.
    if (topRecord > 0)
        w.TopRecord = topRecord;
    return set_->Search(w);
}
