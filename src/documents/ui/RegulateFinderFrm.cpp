/*
 * The stock-count finder adds its own condition boxes to the base panel instead of using a shared
 * boxes class. These are the period, warehouse, user code, handler and ware fields. It then fills
 * the two lists and starts a TRegulateSet owned by the frame. Conditions copies each control into
 * an RRegulateWhere. Search adds the requested TopRecord only when it is positive.
 */
#include "documents/ui/RegulateFinderFrm.h"

#include "data/Captions.h"
#include "documents/RegulateSet.h"
#include "documents/ui/ConditionBoxes.h"
#include "masterdata/ui/RefComboBox.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

TRegulateFinderFrm::TRegulateFinderFrm(QWidget* editor, TDatabase* database)
    : TBillFinderFrm(QStringLiteral("RegulateFinderFrm"), GridNumber, editor, database) {
    dtpBegin1 = Boxes()->AddDate(QStringLiteral("时间段"), QStringLiteral("dtpBegin1"));
    dtpEnd1 = Boxes()->AddDate(QStringLiteral("至"), QStringLiteral("dtpEnd1"));
    cbHouse1 = Boxes()->AddCombo(QStringLiteral("仓库"), QStringLiteral("cbHouse1"));
    // Here 单号 fills UserCode, whereas the transfer boxes put their 单号 into Code.
    edtUserCode1 = Boxes()->AddText(QStringLiteral("单号"), QStringLiteral("edtUserCode1"), 30);
    cbHandman1 = Boxes()->AddCombo(QStringLiteral("经手人"), QStringLiteral("cbHandman1"));
    edtWareCode1 = Boxes()->AddText(QStringLiteral("货号"), QStringLiteral("edtWareCode1"), 50);
    edtLookId1 = Boxes()->AddText(QStringLiteral("助查码"), QStringLiteral("edtLookId1"), 20);
    edtWareName1 = Boxes()->AddText(AppCaptions().WareName, QStringLiteral("edtWareName1"), 50);
    // The lists are filled only after every box has been added.
    cbHouse1->FillHouses();
    cbHandman1->FillEmployees();

    set_ = new TRegulateSet(database, this);
    Start(set_);
}

RRegulateWhere TRegulateFinderFrm::Conditions() const {
    RRegulateWhere w;
    w.BeginDate = dtpBegin1->AsDate();
    w.EndDate = dtpEnd1->AsDate();
    w.House = cbHouse1->House();
    w.UserCode = edtUserCode1->text();
    w.Handman = cbHandman1->Employee();
    w.WareCode = edtWareCode1->text();
    w.WareLookId = edtLookId1->text();
    w.WareName = edtWareName1->text();
    return w;
}

int TRegulateFinderFrm::Search(int topRecord) {
    RRegulateWhere w = Conditions();
    // A topRecord of 0 or below keeps RRegulateWhere's own TopRecord.
    if (topRecord > 0)
        w.TopRecord = topRecord;
    return set_->Search(w);
}
