#include "documents/ui/StockBillFinderFrm.h"

#include <QPushButton>

#include "data/Captions.h"
#include "documents/StockBillWhere.h"
#include "masterdata/ui/PartnerPickerFrm.h"
#include "masterdata/ui/PickEdit.h"
#include "masterdata/ui/RefComboBox.h"
#include "shell/ui/Application.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

TStockBillFinderFrm::TStockBillFinderFrm(const QString& objectName, int gridNumber, bool forClients,
                                         QWidget* editor, TDatabase* database)
    : TBillFinderFrm(objectName, gridNumber, editor, database), forClients_(forClients) {
    const TCaptions& captions = AppCaptions();
    cbHouse1 = AddCombo(QStringLiteral("仓库"), QStringLiteral("cbHouse1"));
    dtpBegin1 = AddDate(QStringLiteral("日期(始)"), QStringLiteral("dtpBegin1"));
    dtpEnd1 = AddDate(QStringLiteral("日期(止)"), QStringLiteral("dtpEnd1"));
    edtWareCode1 = AddText(QStringLiteral("货号"), QStringLiteral("edtWareCode1"), 50);
    edtLookId1 = AddText(QStringLiteral("助查码"), QStringLiteral("edtLookId1"), 20);
    edtWareName1 = AddText(captions.WareName, QStringLiteral("edtWareName1"), 50);
    edtUserCode1 = AddText(QStringLiteral("单号"), QStringLiteral("edtUserCode1"), 30);
    cbDept1 = AddCombo(QStringLiteral("部门"), QStringLiteral("cbDept1"));
    cbType1 = AddCombo(QStringLiteral("类型"), QStringLiteral("cbType1"));
    cbHandman1 = AddCombo(QStringLiteral("经手人"), QStringLiteral("cbHandman1"));
    edtBatchNo1 = AddText(captions.BatchNo, QStringLiteral("edtBatchNo1"), 30);
    edtCode1 = AddText(QStringLiteral("编号"), QStringLiteral("edtCode1"), 30);
    edtNote1 = AddText(QStringLiteral("备注(主)"), QStringLiteral("edtNote1"), 50);
    edtdlNote1 = AddText(QStringLiteral("备注(细)"), QStringLiteral("edtdlNote1"), 50);
    edtPartner1 =
        AddPartner(forClients ? captions.ClientWord : QStringLiteral("供货商"),
                   QStringLiteral("edtPartner1"), QStringLiteral("btnPartner1"), btnPartner1);
    cbHouse1->FillHouses();
    cbDept1->FillDepts();
    if (forClients)
        cbType1->FillTakeoutTypes();
    else
        cbType1->FillPutinTypes();
    cbHandman1->FillEmployees();
    connect(btnPartner1, &QPushButton::clicked, this,
            [this] { RunCommand([this] { PickPartnerClick(); }); });
}

void TStockBillFinderFrm::FillConditions(RStockBillWhere& w) const {
    w.BeginDate = dtpBegin1->AsDate();
    w.EndDate = dtpEnd1->AsDate();
    w.BatchNo = edtBatchNo1->text();
    w.House = cbHouse1->House();
    w.UserCode = edtUserCode1->text();
    w.Dept = cbDept1->Dept();
    w.Handman = cbHandman1->Employee();
    w.WareCode = edtWareCode1->text();
    w.WareLookId = edtLookId1->text();
    w.WareName = edtWareName1->text();
    w.Code = edtCode1->text();
    w.Note = edtNote1->text();
    w.dlNote = edtdlNote1->text();
}

void TStockBillFinderFrm::PickPartnerClick() {
    const auto take = [this](const RClient& partner) {
        if (forClients_)
            edtPartner1->SetClient(partner);
        else
            edtPartner1->SetSupplier(partner);
        edtPartner1->setText(partner.Name);
        return true;
    };
    if (forClients_)
        PickClient(edtPartner1->Client().Id, take, this);
    else
        PickSupplier(edtPartner1->Supplier().Id, take, this);
}
