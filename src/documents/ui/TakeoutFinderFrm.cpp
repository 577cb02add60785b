#include "documents/ui/TakeoutFinderFrm.h"

#include "documents/TakeoutSet.h"
#include "masterdata/ui/PickEdit.h"
#include "masterdata/ui/RefComboBox.h"

TTakeoutFinderFrm::TTakeoutFinderFrm(QWidget* editor, TDatabase* database)
    : TStockBillFinderFrm(QStringLiteral("TakeoutFinderFrm"), GridNumber, true, editor, database) {
    set_ = new TTakeoutSet(database, this);
    Start(set_);
}

RTakeoutWhere TTakeoutFinderFrm::Conditions() const {
    RTakeoutWhere w = BlankTakeoutWhere();
    FillConditions(w);
    w.Client = edtPartner1->Client();
    w.TakeoutType = cbType1->TakeoutType();
    return w;
}

int TTakeoutFinderFrm::Search(int topRecord) {
    RTakeoutWhere w = Conditions();
    if (topRecord > 0)
        w.TopRecord = topRecord;
    return set_->Search(w);
}
