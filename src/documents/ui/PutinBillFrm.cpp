/*
 * The stock-in editor's own parts. The constructor lays out type, direction, warehouse, handler,
 * department, the supplier box with its picker button, the batch number and the note, and prices
 * lines from the single warehouse. ShowHeader and ReadHeader move the header between an RPutin and
 * the boxes. NewDefaults presets only the direction. RequiredFields and HouseRightRefusals feed
 * the base's checks. The supplier methods select a picked or given supplier in its box.
 * MakeTakeoutClick turns an audited stock-in into a new stock-out shown in its own editor.
 */
#include "documents/ui/PutinBillFrm.h"

#include "data/Captions.h"
#include "data/Operator.h"
#include "documents/TakeoutBill2.h"
#include "documents/ui/BillHeaderBoxes.h"
#include "documents/ui/PubFrm.h"
#include "masterdata/ui/PartnerPickerFrm.h"
#include "masterdata/ui/RefComboBox.h"
#include "widgets/ui/qzEdit.h"

namespace {

constexpr int PutinHouseRight = 0;  // the warehouse right kind of stock-ins

}  // namespace

TPutinBillFrm::TPutinBillFrm(QWidget* parent, TDatabase* database)
    : TBillFrmOf(parent, database,
                 TBillKindUi{"PutinBillFrm", QStringLiteral("入库单"), PriceOptionKey, GridNumber,
                             CreateRight, QStringLiteral("属性"), true}) {
    cmbType1 =
        AddHeaderCombo("cmbType1", QStringLiteral("类型"), 1, 0, &TRefComboBox::FillPutinTypes);
    cmbSign1 =
        AddHeaderCombo("cmbSign1", QStringLiteral("方向"), 1, 1, &TRefComboBox::FillPutinSigns);
    cmbHouse1 = AddHeaderCombo("cmbHouse1", QStringLiteral("仓库"), 1, 2, FillHouseBox);
    cmbHandman1 =
        AddHeaderCombo("cmbHandman1", QStringLiteral("经手"), 2, 0, &TRefComboBox::FillEmployees);
    cmbDept1 = AddHeaderCombo("cmbDept1", QStringLiteral("部门"), 2, 1, &TRefComboBox::FillDepts);
    cmbSupplier1 = AddPartnerBox("cmbSupplier1", "btnSupplier1", QStringLiteral("供方"), 2, 2,
                                 &TRefComboBox::FillSuppliers, PickSupplier);
    edtBatchNo1 = AddHeaderEdit("edtBatchNo1", AppCaptions().BatchNo, 30, 3, 0);
    PlaceHeaderBox(QStringLiteral("备注"), edtNote1, 3, 1, 2);
    SetPriceHouseBox(cmbHouse1);
    FinishSetup({cmbType1, cmbSign1, cmbHouse1, cmbHandman1, cmbDept1, cmbSupplier1, edtBatchNo1});
}

void TPutinBillFrm::ShowHeader(const RPutin& r) {
    SelectBoxId(cmbType1, r.TypeId);
    SelectBoxId(cmbSign1, r.SignId);
    SelectBoxId(cmbHouse1, r.HouseId);
    SelectBoxId(cmbHandman1, r.HandmanId);
    SelectBoxId(cmbDept1, r.DeptId);
    SelectPartnerBox(cmbSupplier1, r.SupplierId, r.SupplierName);
    // The batch number is an edit box, so its text is shown as stored and not looked up in a list.
    edtBatchNo1->setText(r.BatchNo);
}

// A department cleared in its box is cleared in the document too.
void TPutinBillFrm::ReadHeader(RPutin& r) {
    ReadBoxChoice(cmbHouse1, &TRefComboBox::House, r.HouseId, r.HouseName);
    ReadBoxChoice(cmbSupplier1, &TRefComboBox::Supplier, r.SupplierId, r.SupplierName);
    ReadBoxChoice(cmbHandman1, &TRefComboBox::Employee, r.HandmanId, r.HandmanName);
    ReadBoxChoice(cmbType1, &TRefComboBox::PutinType, r.TypeId, r.TypeName);
    ReadBoxChoice(cmbDept1, &TRefComboBox::Dept, r.DeptId, r.DeptName);
    ReadBoxChoice(cmbSign1, &TRefComboBox::PutinSign, r.SignId, r.SignName);
    // The batch number is copied as typed; every other header field goes through a box's current
    // choice.
    r.BatchNo = edtBatchNo1->text();
}

void TPutinBillFrm::NewDefaults(RPutin& r) {
    // Only the direction is preset for a new document; every other id keeps RPutin's own default.
    r.SignId = 1;
}

QList<QComboBox*> TPutinBillFrm::RequiredFields() const {
    // The department and the batch number may stay empty; the supplier is required here, unlike in
    // the header check of transfers.
    return {cmbType1, cmbSign1, cmbSupplier1, cmbHouse1, cmbHandman1};
}

QStringList TPutinBillFrm::HouseRightRefusals(bool audit) const {
    // There is a single warehouse, so no issuing-before-receiving order is needed; audit is passed
    // straight through.
    return HouseRightRefusal(cmbHouse1, PutinHouseRight, QStringLiteral("入库"), audit);
}

void TPutinBillFrm::SelectSupplier(const RSupplier& supplier) {
    cmbSupplier1->SelectOrAdd(supplier);
}

void TPutinBillFrm::PickSupplierClick() {
    PickPartner(cmbSupplier1, PickSupplier);
}

void TPutinBillFrm::MakeTakeoutClick() {
    // Nothing happens for a stock-in that is not audited, and the right is not checked then.
    if (State() != bsAudited)
        return;
    AppOperator().CheckRight(17);
    RTakeout takeout;
    // The stock-out record is built from the document now shown, using this editor's database.
    TTakeoutBill2::FromPutin(Current(), takeout, Db());
    // Passing this as from places the new editor 30 pixels right of and below this one, under this
    // window's parent.
    TPubFrm::OpenTakeoutFrom(takeout, this, Database());
}
