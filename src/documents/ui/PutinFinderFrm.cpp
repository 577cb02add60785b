#include "documents/ui/PutinFinderFrm.h"

#include "documents/PutinSet.h"
#include "masterdata/ui/PickEdit.h"
#include "masterdata/ui/RefComboBox.h"

TPutinFinderFrm::TPutinFinderFrm(QWidget* editor, TDatabase* database)
    : TStockBillFinderFrm(QStringLiteral("PutinFinderFrm"), GridNumber, false, editor, database) {
    set_ = new TPutinSet(database, this);
    Start(set_);
}

RPutinWhere TPutinFinderFrm::Conditions() const {
    RPutinWhere w = BlankPutinWhere();
    FillConditions(w);
    w.Supplier = edtPartner1->Supplier();
    w.PutinType = cbType1->PutinType();
    return w;
}

int TPutinFinderFrm::Search(int topRecord) {
    RPutinWhere w = Conditions();
    if (topRecord > 0)
        w.TopRecord = topRecord;
    return set_->Search(w);
}
