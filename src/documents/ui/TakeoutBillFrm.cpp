#include "documents/ui/TakeoutBillFrm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "data/Captions.h"
#include "data/Operator.h"
#include "data/Prompt.h"
#include "documents/ui/BillHeaderBoxes.h"
#include "masterdata/HouseRightSet.h"
#include "masterdata/ui/BillGrid.h"
#include "masterdata/ui/PartnerPickerFrm.h"
#include "masterdata/ui/RefComboBox.h"
#include "shell/ui/Application.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

namespace {

constexpr int TakeoutHouseRight = 1;  // the warehouse right kind of stock-outs

}  // namespace

TTakeoutBillFrm::TTakeoutBillFrm(QWidget* parent, TDatabase* database)
    : TBillFrmOf(parent, database,
                 TBillKindUi{"TakeoutBillFrm", QStringLiteral("出库单"), PriceOptionKey, GridNumber,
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

    cmbType1 = combo("cmbType1");
    cmbType1->FillTakeoutTypes();
    lblType1 = label(QStringLiteral("类型"));
    place(lblType1, cmbType1, 1, 0);
    cmbSign1 = combo("cmbSign1");
    cmbSign1->FillTakeoutSigns();
    lblSign1 = label(QStringLiteral("方向"));
    place(lblSign1, cmbSign1, 1, 1);
    cmbHouse1 = combo("cmbHouse1");
    cmbHouse1->FillHouses();
    lblHouse1 = label(QStringLiteral("仓库"));
    place(lblHouse1, cmbHouse1, 1, 2);

    cmbHandman1 = combo("cmbHandman1");
    cmbHandman1->FillEmployees();
    lblHandman1 = label(QStringLiteral("经手"));
    place(lblHandman1, cmbHandman1, 2, 0);
    cmbDept1 = combo("cmbDept1");
    cmbDept1->FillDepts();
    place(label(QStringLiteral("部门")), cmbDept1, 2, 1);
    cmbClient1 = combo("cmbClient1");
    cmbClient1->FillClients();
    btnClient1 = new QToolButton(group);
    btnClient1->setObjectName(QStringLiteral("btnClient1"));
    btnClient1->setText(QStringLiteral("..."));
    btnClient1->setFocusPolicy(Qt::NoFocus);  // Enter walks on from the box to the batch
    auto* client = new QWidget(group);
    auto* clientRow = new QHBoxLayout(client);
    clientRow->setContentsMargins(0, 0, 0, 0);
    clientRow->setSpacing(2);
    clientRow->addWidget(cmbClient1, 1);
    clientRow->addWidget(btnClient1);
    lblClient1 = label(AppCaptions().ClientWord);
    place(lblClient1, client, 2, 2);

    edtBatchNo1 = new TqzEdit(group);
    edtBatchNo1->setObjectName(QStringLiteral("edtBatchNo1"));
    edtBatchNo1->setMaxLength(30);
    lblBatchNo1 = label(AppCaptions().BatchNo);
    place(lblBatchNo1, edtBatchNo1, 3, 0);
    edtNote1 = new TqzEdit(group);
    edtNote1->setObjectName(QStringLiteral("edtNote1"));
    edtNote1->setMaxLength(50);
    place(label(QStringLiteral("备注")), edtNote1, 3, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    // Enter and Tab walk the header in reading order, then into the lines.
    QWidget* order[] = {edtUserCode1, dtpBizDate1, cmbType1,    cmbSign1, cmbHouse1, cmbHandman1,
                        cmbDept1,     cmbClient1,  edtBatchNo1, edtNote1, grdLines1};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    for (QWidget* box : order)
        if (box != grdLines1)
            WatchHeader(box);

    connect(btnClient1, &QToolButton::clicked, this,
            [this] { RunCommand([this] { PickClientClick(); }); });
    FinishSetup();
}

void TTakeoutBillFrm::ShowNewDocument(const RTakeout& takeout) {
    {
        TLoading loading(this);
        current_ = takeout;
        ShowCurrent();
    }
    SetState(bsNew);
}

void TTakeoutBillFrm::ShowHeader(const RTakeout& r) {
    edtUserCode1->setText(r.UserCode);
    dtpBizDate1->SetAsDate(r.BizDate);
    SelectBoxId(cmbType1, r.TypeId);
    SelectBoxId(cmbSign1, r.SignId);
    SelectBoxId(cmbHouse1, r.HouseId);
    SelectBoxId(cmbHandman1, r.HandmanId);
    SelectBoxId(cmbDept1, r.DeptId);
    if (r.ClientId.isNull() || !r.ClientId.isValid()) {
        cmbClient1->setCurrentIndex(-1);
    } else {
        RClient client;
        client.Id = r.ClientId.toInt();
        client.Name = r.ClientName;
        cmbClient1->SelectOrAdd(client);
    }
    edtBatchNo1->setText(r.BatchNo);
    edtNote1->setText(r.Note);
}

void TTakeoutBillFrm::ReadHeader(RTakeout& r) {
    r.BizDate = dtpBizDate1->AsDate();
    r.UserCode = edtUserCode1->text();
    ReadBoxChoice(cmbHouse1, &TRefComboBox::House, r.HouseId, r.HouseName);
    ReadBoxChoice(cmbClient1, &TRefComboBox::Client, r.ClientId, r.ClientName);
    ReadBoxChoice(cmbHandman1, &TRefComboBox::Employee, r.HandmanId, r.HandmanName);
    ReadBoxChoice(cmbType1, &TRefComboBox::TakeoutType, r.TypeId, r.TypeName);
    ReadBoxChoice(cmbDept1, &TRefComboBox::Dept, r.DeptId, r.DeptName);
    ReadBoxChoice(cmbSign1, &TRefComboBox::TakeoutSign, r.SignId, r.SignName);
    r.BatchNo = edtBatchNo1->text();
    r.Note = edtNote1->text();
}

void TTakeoutBillFrm::NewDefaults(RTakeout& r) {
    r.SignId = 1;
}

// The client is not required: a stock-out may go to no client.
QList<TBillFrm::TRequired> TTakeoutBillFrm::RequiredFields() const {
    return {{lblType1, cmbType1},
            {lblSign1, cmbSign1},
            {lblHouse1, cmbHouse1},
            {lblHandman1, cmbHandman1}};
}

QStringList TTakeoutBillFrm::HouseRightRefusals(bool audit) const {
    if (cmbHouse1->currentIndex() < 0)
        return {};
    const RHouse house = cmbHouse1->House();
    if (THouseRightSet::HasHouseRight(AppOperator().LoginId, house.Id, TakeoutHouseRight, Db()))
        return {};
    return {(audit ? QStringLiteral("\r\n您没有%1的出库审核权限")
                   : QStringLiteral("\r\n您没有%1的出库操作权限"))
                .arg(house.Name)};
}

bool TTakeoutBillFrm::CheckLineHouse() {
    if (cmbHouse1->currentIndex() >= 0)
        return true;
    ShowInfo(QStringLiteral("请先选择仓库."));
    cmbHouse1->setFocus();
    return false;
}

int TTakeoutBillFrm::PriceHouseId() const {
    return SelectedHouseId(cmbHouse1);
}

QWidget* TTakeoutBillFrm::FirstHeaderBox() const {
    return edtUserCode1;
}

void TTakeoutBillFrm::SelectClient(const RClient& client) {
    cmbClient1->SelectOrAdd(client);
}

void TTakeoutBillFrm::PickClientClick() {
    if (State() != bsNew && State() != bsChanged && State() != bsBrowse)
        return;
    const int current = cmbClient1->currentIndex() < 0 ? 0 : cmbClient1->Client().Id;
    PickClient(
        current,
        [this](const RClient& picked) {
            SelectClient(picked);
            return true;
        },
        this);
}

void TTakeoutBillFrm::ShowFinder() {
    link_.ShowFinder(this, Database());
}

void TTakeoutBillFrm::ShowLinePicker() {
    link_.ShowPicker(this, Database());
}
