#include "documents/ui/MoveFinderFrm.h"

#include "data/Captions.h"
#include "documents/MoveSet.h"
#include "masterdata/ui/RefComboBox.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

TMoveFinderFrm::TMoveFinderFrm(QWidget* editor, TDatabase* database)
    : TBillFinderFrm(QStringLiteral("MoveFinderFrm"), GridNumber, editor, database) {
    dtpBegin1 = AddDate(QStringLiteral("时间段"), QStringLiteral("dtpBegin1"));
    dtpEnd1 = AddDate(QStringLiteral("至"), QStringLiteral("dtpEnd1"));
    cbOutHouse1 = AddCombo(QStringLiteral("调出仓"), QStringLiteral("cbOutHouse1"));
    cbInHouse1 = AddCombo(QStringLiteral("调入仓"), QStringLiteral("cbInHouse1"));
    edtCode1 = AddText(QStringLiteral("单号"), QStringLiteral("edtCode1"), 30);
    cbHandman1 = AddCombo(QStringLiteral("经手人"), QStringLiteral("cbHandman1"));
    edtWareCode1 = AddText(QStringLiteral("货号"), QStringLiteral("edtWareCode1"), 50);
    edtLookId1 = AddText(QStringLiteral("助查码"), QStringLiteral("edtLookId1"), 20);
    edtWareName1 = AddText(AppCaptions().WareName, QStringLiteral("edtWareName1"), 50);
    cbOutHouse1->FillHouses();
    cbInHouse1->FillHouses();
    cbHandman1->FillEmployees();

    set_ = new TMoveSet(database, this);
    Start(set_);
}

RMoveWhere TMoveFinderFrm::Conditions() const {
    RMoveWhere w;
    w.BeginDate = dtpBegin1->AsDate();
    w.EndDate = dtpEnd1->AsDate();
    w.OutHouse = cbOutHouse1->House();
    w.InHouse = cbInHouse1->House();
    w.Code = edtCode1->text();
    w.Handman = cbHandman1->Employee();
    w.WareCode = edtWareCode1->text();
    w.WareLookId = edtLookId1->text();
    w.WareName = edtWareName1->text();
    return w;
}

int TMoveFinderFrm::Search(int topRecord) {
    RMoveWhere w = Conditions();
    w.TopRecord = topRecord;
    return set_->Search(w);
}
