/*
 * The transfer editor's own parts, on top of the generic bill editor. The constructor lays out the
 * 调出, 调入 and 经手 boxes and the note, and makes the issuing box the one that lines are priced from.
 * ShowHeader and ReadHeader move the three ids and names between an RMove and the boxes, in
 * opposite directions. RequiredFields, HouseRightRefusals and CheckLineHouse are the overrides the
 * base uses to check a transfer; both warehouses take part in every one of them.
 */
#include "documents/ui/MoveBillFrm.h"

#include "documents/ui/BillHeaderBoxes.h"
#include "masterdata/ui/RefComboBox.h"

namespace {

// The warehouse right kinds a transfer needs: issuing on 调出, receiving on 调入.
constexpr int OutHouseRight = 1;
constexpr int InHouseRight = 0;

}  // namespace

TMoveBillFrm::TMoveBillFrm(QWidget* parent, TDatabase* database)
    : TBillFrmOf(parent, database,
                 TBillKindUi{"MoveBillFrm", QStringLiteral("调拨单"), PriceOptionKey, GridNumber,
                             CreateRight, QStringLiteral("货物属性"), false}) {
    cmbOutHouse1 = AddHeaderCombo("cmbOutHouse1", QStringLiteral("调出"), 1, 0, FillHouseBox);
    cmbInHouse1 = AddHeaderCombo("cmbInHouse1", QStringLiteral("调入"), 1, 1, FillHouseBox);
    cmbHandman1 =
        AddHeaderCombo("cmbHandman1", QStringLiteral("经手"), 1, 2, &TRefComboBox::FillEmployees);
    PlaceHeaderBox(QStringLiteral("备注"), edtNote1, 2, 0, 3);
    // Lines take their prices from the issuing warehouse, never from the receiving one.
    SetPriceHouseBox(cmbOutHouse1);
    FinishSetup({cmbOutHouse1, cmbInHouse1, cmbHandman1});
}

void TMoveBillFrm::ShowHeader(const RMove& r) {
    SelectBoxId(cmbOutHouse1, r.OutId);
    SelectBoxId(cmbInHouse1, r.InId);
    SelectBoxId(cmbHandman1, r.HandmanId);
}

void TMoveBillFrm::ReadHeader(RMove& r) {
    ReadBoxChoice(cmbOutHouse1, &TRefComboBox::House, r.OutId, r.OutName);
    ReadBoxChoice(cmbInHouse1, &TRefComboBox::House, r.InId, r.InName);
    ReadBoxChoice(cmbHandman1, &TRefComboBox::Employee, r.HandmanId, r.HandmanName);
}

QList<QComboBox*> TMoveBillFrm::RequiredFields() const {
    return {cmbOutHouse1, cmbInHouse1, cmbHandman1};
}

// Saving tells every missing right; auditing stops at the first, the issuing side checked
// before the receiving one.
QStringList TMoveBillFrm::HouseRightRefusals(bool audit) const {
    // The receiving side is only checked when the audit has not already been refused on the
    // issuing side. Its refusals are appended after the issuing ones, so a save missing both
    // rights lists 调出 first and 调入 second.
    QStringList refusals =
        HouseRightRefusal(cmbOutHouse1, OutHouseRight, QStringLiteral("调出"), audit);
    if (audit && !refusals.isEmpty())
        return refusals;
    return refusals + HouseRightRefusal(cmbInHouse1, InHouseRight, QStringLiteral("调入"), audit);
}

bool TMoveBillFrm::CheckLineHouse() {
    // A current index below zero means no warehouse is chosen. The issuing box is tested first, so
    // it gets the focus when both are empty.
    if (cmbOutHouse1->currentIndex() < 0) {
        ShowInfo(QStringLiteral("请先选择调出仓库."));
        cmbOutHouse1->setFocus();
        return false;
    }
    if (cmbInHouse1->currentIndex() < 0) {
        ShowInfo(QStringLiteral("请先选择调入仓库."));
        cmbInHouse1->setFocus();
        return false;
    }
    return true;
}
