/*
 * The transfer finder puts a finder-form TMoveBoxes on the base's panel, starts a TMoveSet it
 * owns, and searches with the boxes' conditions.
 */
#include "documents/ui/MoveFinderFrm.h"

#include "documents/MoveSet.h"
#include "documents/ui/MoveBoxes.h"

TMoveFinderFrm::TMoveFinderFrm(QWidget* editor, TDatabase* database)
    : TBillFinderFrm(QStringLiteral("MoveFinderFrm"), GridNumber, editor, database),
      MoveBoxes(new TMoveBoxes(Boxes(), TMoveBoxes::TForm::Finder)) {
    set_ = new TMoveSet(database, this);
    Start(set_);
}

RMoveWhere TMoveFinderFrm::Conditions() const {
    return MoveBoxes->Conditions();
}

int TMoveFinderFrm::Search(int topRecord) {
    RMoveWhere w = Conditions();
    // Unlike the stock-in and stock-count finders, topRecord is copied even when it is 0.
    w.TopRecord = topRecord;
    return set_->Search(w);
}
