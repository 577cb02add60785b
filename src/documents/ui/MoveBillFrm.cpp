#include "documents/ui/MoveBillFrm.h"

#include <QGridLayout>
#include <QLabel>

#include "data/Operator.h"
#include "data/Prompt.h"
#include "documents/ui/BillHeaderBoxes.h"
#include "masterdata/HouseRightSet.h"
#include "masterdata/ui/BillGrid.h"
#include "masterdata/ui/RefComboBox.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

namespace {

// The warehouse right kinds a transfer needs: issuing on 调出, receiving on 调入.
constexpr int OutHouseRight = 1;
constexpr int InHouseRight = 0;

}  // namespace

TMoveBillFrm::TMoveBillFrm(QWidget* parent, TDatabase* database)
    : TBillFrmOf(parent, database,
                 TBillKindUi{"MoveBillFrm", QStringLiteral("调拨单"), PriceOptionKey, GridNumber,
                             CreateRight, QStringLiteral("货物属性"), false}) {
    QGridLayout* grid = HeaderLayout();
    QWidget* group = grid->parentWidget();
    auto label = [group](const QString& caption) { return new QLabel(caption, group); };
    auto place = [grid](QLabel* l, QWidget* box, int row, int column, int span = 1) {
        grid->addWidget(l, row, column * 2, Qt::AlignRight);
        grid->addWidget(box, row, column * 2 + 1, 1, span * 2 - 1);
    };
    auto combo = [group, database](const char* name) {
        auto* box = new TRefComboBox(group, database);
        box->setObjectName(QLatin1String(name));
        box->setMinimumWidth(150);
        return box;
    };

    edtUserCode1 = new TqzEdit(group);
    edtUserCode1->setObjectName(QStringLiteral("edtUserCode1"));
    edtUserCode1->setMaxLength(30);
    place(label(QStringLiteral("单号")), edtUserCode1, 0, 1);
    dtpBizDate1 = new TqzDateTimePicker(group);
    dtpBizDate1->setObjectName(QStringLiteral("dtpBizDate1"));
    place(label(QStringLiteral("日期")), dtpBizDate1, 0, 2);

    cmbOutHouse1 = combo("cmbOutHouse1");
    cmbOutHouse1->FillHouses();
    lblOutHouse1 = label(QStringLiteral("调出"));
    place(lblOutHouse1, cmbOutHouse1, 1, 0);
    cmbInHouse1 = combo("cmbInHouse1");
    cmbInHouse1->FillHouses();
    lblInHouse1 = label(QStringLiteral("调入"));
    place(lblInHouse1, cmbInHouse1, 1, 1);
    cmbHandman1 = combo("cmbHandman1");
    cmbHandman1->FillEmployees();
    lblHandman1 = label(QStringLiteral("经手"));
    place(lblHandman1, cmbHandman1, 1, 2);

    edtNote1 = new TqzEdit(group);
    edtNote1->setObjectName(QStringLiteral("edtNote1"));
    edtNote1->setMaxLength(50);
    place(label(QStringLiteral("备注")), edtNote1, 2, 0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    // Enter and Tab walk the header in reading order, then into the lines.
    QWidget* order[] = {edtUserCode1, dtpBizDate1, cmbOutHouse1, cmbInHouse1,
                        cmbHandman1,  edtNote1,    grdLines1};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    for (QWidget* box : order)
        if (box != grdLines1)
            WatchHeader(box);
    FinishSetup();
}

void TMoveBillFrm::ShowHeader(const RMove& r) {
    edtUserCode1->setText(r.UserCode);
    dtpBizDate1->SetAsDate(r.BizDate);
    SelectBoxId(cmbOutHouse1, r.OutId);
    SelectBoxId(cmbInHouse1, r.InId);
    SelectBoxId(cmbHandman1, r.HandmanId);
    edtNote1->setText(r.Note);
}

void TMoveBillFrm::ReadHeader(RMove& r) {
    r.BizDate = dtpBizDate1->AsDate();
    r.UserCode = edtUserCode1->text();
    ReadBoxChoice(cmbOutHouse1, &TRefComboBox::House, r.OutId, r.OutName);
    ReadBoxChoice(cmbInHouse1, &TRefComboBox::House, r.InId, r.InName);
    ReadBoxChoice(cmbHandman1, &TRefComboBox::Employee, r.HandmanId, r.HandmanName);
    r.Note = edtNote1->text();
}

QList<TBillFrm::TRequired> TMoveBillFrm::RequiredFields() const {
    return {{lblOutHouse1, cmbOutHouse1}, {lblInHouse1, cmbInHouse1}, {lblHandman1, cmbHandman1}};
}

// Saving tells every missing right; auditing stops at the first, the issuing side checked
// before the receiving one.
QStringList TMoveBillFrm::HouseRightRefusals(bool audit) const {
    struct TSide {
        const TRefComboBox* Box;
        int Kind;
        QString Operate;
        QString Audit;
    };
    const TSide sides[] = {
        {cmbOutHouse1, OutHouseRight, QStringLiteral("\r\n您没有%1的调出操作权限"),
         QStringLiteral("\r\n您没有%1的调出审核权限")},
        {cmbInHouse1, InHouseRight, QStringLiteral("\r\n您没有%1的调入操作权限"),
         QStringLiteral("\r\n您没有%1的调入审核权限")},
    };
    QStringList refusals;
    for (const TSide& side : sides) {
        if (side.Box->currentIndex() < 0)
            continue;
        const RHouse house = side.Box->House();
        if (THouseRightSet::HasHouseRight(AppOperator().LoginId, house.Id, side.Kind, Db()))
            continue;
        refusals << (audit ? side.Audit : side.Operate).arg(house.Name);
        if (audit)
            break;
    }
    return refusals;
}

bool TMoveBillFrm::CheckLineHouse() {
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

int TMoveBillFrm::PriceHouseId() const {
    return SelectedHouseId(cmbOutHouse1);
}

QWidget* TMoveBillFrm::FirstHeaderBox() const {
    return edtUserCode1;
}

void TMoveBillFrm::ShowFinder() {
    link_.ShowFinder(this, Database());
}

void TMoveBillFrm::ShowLinePicker() {
    link_.ShowPicker(this, Database());
}
