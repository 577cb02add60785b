/*
 * Builds the stock-out editor's header on the shared bill form and moves an RTakeout record
 * between the header boxes and the document. The constructor places each box by row and column and
 * hands the boxes to FinishSetup. ShowHeader and ReadHeader then copy ids and names each way,
 * NewDefaults seeds new documents, and RequiredFields and HouseRightRefusals feed the checks made
 * before a save. The client picker and SelectClient both end in the client box, which adds a
 * client it lacks.
 */
#include "documents/ui/TakeoutBillFrm.h"

#include "data/Captions.h"
#include "documents/ui/BillHeaderBoxes.h"
#include "masterdata/ui/PartnerPickerFrm.h"
#include "masterdata/ui/RefComboBox.h"
#include "widgets/ui/qzEdit.h"

namespace {

constexpr int TakeoutHouseRight = 1;  // the warehouse right kind of stock-outs

}  // namespace

TTakeoutBillFrm::TTakeoutBillFrm(QWidget* parent, TDatabase* database)
    : TBillFrmOf(parent, database,
                 TBillKindUi{"TakeoutBillFrm", QStringLiteral("出库单"), PriceOptionKey, GridNumber,
                             CreateRight, QStringLiteral("货物属性"), false}) {
    cmbType1 =
        AddHeaderCombo("cmbType1", QStringLiteral("类型"), 1, 0, &TRefComboBox::FillTakeoutTypes);
    cmbSign1 =
        AddHeaderCombo("cmbSign1", QStringLiteral("方向"), 1, 1, &TRefComboBox::FillTakeoutSigns);
    cmbHouse1 = AddHeaderCombo("cmbHouse1", QStringLiteral("仓库"), 1, 2, FillHouseBox);
    cmbHandman1 =
        AddHeaderCombo("cmbHandman1", QStringLiteral("经手"), 2, 0, &TRefComboBox::FillEmployees);
    cmbDept1 = AddHeaderCombo("cmbDept1", QStringLiteral("部门"), 2, 1, &TRefComboBox::FillDepts);
    cmbClient1 = AddPartnerBox("cmbClient1", "btnClient1", AppCaptions().ClientWord, 2, 2,
                               &TRefComboBox::FillClients, PickClient);
    edtBatchNo1 = AddHeaderEdit("edtBatchNo1", AppCaptions().BatchNo, 30, 3, 0);
    PlaceHeaderBox(QStringLiteral("备注"), edtNote1, 3, 1, 2);
    SetPriceHouseBox(cmbHouse1);
    FinishSetup({cmbType1, cmbSign1, cmbHouse1, cmbHandman1, cmbDept1, cmbClient1, edtBatchNo1});
}

void TTakeoutBillFrm::ShowNewDocument(const RTakeout& takeout) {
    {
        // The braces end the loading guard before SetState, so the new state is set once the
        // record is fully shown.
        TLoading loading(this);
        current_ = takeout;
        ShowCurrent();
    }
    SetState(bsNew);
}

void TTakeoutBillFrm::ShowHeader(const RTakeout& r) {
    SelectBoxId(cmbType1, r.TypeId);
    SelectBoxId(cmbSign1, r.SignId);
    SelectBoxId(cmbHouse1, r.HouseId);
    SelectBoxId(cmbHandman1, r.HandmanId);
    SelectBoxId(cmbDept1, r.DeptId);
    SelectPartnerBox(cmbClient1, r.ClientId, r.ClientName);
    edtBatchNo1->setText(r.BatchNo);
}

void TTakeoutBillFrm::ReadHeader(RTakeout& r) {
    // Each box choice writes both an id and a name into the record.
    ReadBoxChoice(cmbHouse1, &TRefComboBox::House, r.HouseId, r.HouseName);
    ReadBoxChoice(cmbClient1, &TRefComboBox::Client, r.ClientId, r.ClientName);
    ReadBoxChoice(cmbHandman1, &TRefComboBox::Employee, r.HandmanId, r.HandmanName);
    ReadBoxChoice(cmbType1, &TRefComboBox::TakeoutType, r.TypeId, r.TypeName);
    ReadBoxChoice(cmbDept1, &TRefComboBox::Dept, r.DeptId, r.DeptName);
    ReadBoxChoice(cmbSign1, &TRefComboBox::TakeoutSign, r.SignId, r.SignName);
    r.BatchNo = edtBatchNo1->text();
}

void TTakeoutBillFrm::NewDefaults(RTakeout& r) {
    // Only the sign is seeded; the other header fields keep the record's own defaults.
    r.SignId = 1;
}

// The client is not required: a stock-out may go to no client.
QList<QComboBox*> TTakeoutBillFrm::RequiredFields() const {
    return {cmbType1, cmbSign1, cmbHouse1, cmbHandman1};
}

QStringList TTakeoutBillFrm::HouseRightRefusals(bool audit) const {
    // The warehouse chosen in the box is checked against right kind 1, with 出库 as the word in any
    // refusal; audit is passed on unchanged.
    return HouseRightRefusal(cmbHouse1, TakeoutHouseRight, QStringLiteral("出库"), audit);
}

void TTakeoutBillFrm::SelectClient(const RClient& client) {
    cmbClient1->SelectOrAdd(client);
}

void TTakeoutBillFrm::PickClientClick() {
    PickPartner(cmbClient1, PickClient);
}
