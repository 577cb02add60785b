#include "documents/ui/PutinBillFrm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "data/Captions.h"
#include "data/Operator.h"
#include "data/Prompt.h"
#include "documents/TakeoutBill2.h"
#include "documents/ui/BillHeaderBoxes.h"
#include "documents/ui/BillPickerFrm.h"
#include "documents/ui/PubFrm.h"
#include "documents/ui/PutinFinderFrm.h"
#include "masterdata/HouseRightSet.h"
#include "masterdata/ui/BillGrid.h"
#include "masterdata/ui/PartnerPickerFrm.h"
#include "masterdata/ui/RefComboBox.h"
#include "shell/ui/Application.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

namespace {

constexpr int PutinHouseRight = 0;  // the warehouse right kind of stock-ins

}  // namespace

TPutinBillFrm::TPutinBillFrm(QWidget* parent, TDatabase* database)
    : TBillFrmOf(parent, database,
                 TBillKindUi{"PutinBillFrm", QStringLiteral("入库单"), PriceOptionKey, GridNumber,
                             CreateRight, QStringLiteral("属性"), true}) {
    QGridLayout* grid = HeaderLayout();
    QWidget* group = grid->parentWidget();
    auto label = [group](const QString& caption) {
        auto* l = new QLabel(caption, group);
        return l;
    };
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
    cmbType1->FillPutinTypes();
    lblType1 = label(QStringLiteral("类型"));
    place(lblType1, cmbType1, 1, 0);
    cmbSign1 = combo("cmbSign1");
    cmbSign1->FillPutinSigns();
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
    cmbSupplier1 = combo("cmbSupplier1");
    cmbSupplier1->FillSuppliers();
    btnSupplier1 = new QToolButton(group);
    btnSupplier1->setObjectName(QStringLiteral("btnSupplier1"));
    btnSupplier1->setText(QStringLiteral("..."));
    btnSupplier1->setFocusPolicy(Qt::NoFocus);  // Enter walks on from the box to the batch
    auto* supplier = new QWidget(group);
    auto* supplierRow = new QHBoxLayout(supplier);
    supplierRow->setContentsMargins(0, 0, 0, 0);
    supplierRow->setSpacing(2);
    supplierRow->addWidget(cmbSupplier1, 1);
    supplierRow->addWidget(btnSupplier1);
    lblSupplier1 = label(QStringLiteral("供方"));
    place(lblSupplier1, supplier, 2, 2);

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
    QWidget* order[] = {edtUserCode1, dtpBizDate1,  cmbType1,    cmbSign1, cmbHouse1, cmbHandman1,
                        cmbDept1,     cmbSupplier1, edtBatchNo1, edtNote1, grdLines1};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    for (QWidget* box : order)
        if (box != grdLines1)
            WatchHeader(box);

    connect(btnSupplier1, &QToolButton::clicked, this,
            [this] { RunCommand([this] { PickSupplierClick(); }); });
    FinishSetup();
}

void TPutinBillFrm::ShowHeader(const RPutin& r) {
    edtUserCode1->setText(r.UserCode);
    dtpBizDate1->SetAsDate(r.BizDate);
    SelectBoxId(cmbType1, r.TypeId);
    SelectBoxId(cmbSign1, r.SignId);
    SelectBoxId(cmbHouse1, r.HouseId);
    SelectBoxId(cmbHandman1, r.HandmanId);
    SelectBoxId(cmbDept1, r.DeptId);
    if (r.SupplierId.isNull() || !r.SupplierId.isValid()) {
        cmbSupplier1->setCurrentIndex(-1);
    } else {
        RSupplier supplier;
        supplier.Id = r.SupplierId.toInt();
        supplier.Name = r.SupplierName;
        cmbSupplier1->SelectOrAdd(supplier);
    }
    edtBatchNo1->setText(r.BatchNo);
    edtNote1->setText(r.Note);
}

// A department cleared in its box is cleared in the document too.
void TPutinBillFrm::ReadHeader(RPutin& r) {
    r.BizDate = dtpBizDate1->AsDate();
    r.UserCode = edtUserCode1->text();
    ReadBoxChoice(cmbHouse1, &TRefComboBox::House, r.HouseId, r.HouseName);
    ReadBoxChoice(cmbSupplier1, &TRefComboBox::Supplier, r.SupplierId, r.SupplierName);
    ReadBoxChoice(cmbHandman1, &TRefComboBox::Employee, r.HandmanId, r.HandmanName);
    ReadBoxChoice(cmbType1, &TRefComboBox::PutinType, r.TypeId, r.TypeName);
    ReadBoxChoice(cmbDept1, &TRefComboBox::Dept, r.DeptId, r.DeptName);
    ReadBoxChoice(cmbSign1, &TRefComboBox::PutinSign, r.SignId, r.SignName);
    r.BatchNo = edtBatchNo1->text();
    r.Note = edtNote1->text();
}

void TPutinBillFrm::NewDefaults(RPutin& r) {
    r.SignId = 1;
}

QList<TBillFrm::TRequired> TPutinBillFrm::RequiredFields() const {
    return {{lblType1, cmbType1},
            {lblSign1, cmbSign1},
            {lblSupplier1, cmbSupplier1},
            {lblHouse1, cmbHouse1},
            {lblHandman1, cmbHandman1}};
}

QStringList TPutinBillFrm::HouseRightRefusals(bool audit) const {
    if (cmbHouse1->currentIndex() < 0)
        return {};
    const RHouse house = cmbHouse1->House();
    if (THouseRightSet::HasHouseRight(AppOperator().LoginId, house.Id, PutinHouseRight, Db()))
        return {};
    return {(audit ? QStringLiteral("\r\n您没有%1的入库审核权限")
                   : QStringLiteral("\r\n您没有%1的入库操作权限"))
                .arg(house.Name)};
}

bool TPutinBillFrm::CheckLineHouse() {
    if (cmbHouse1->currentIndex() >= 0)
        return true;
    ShowInfo(QStringLiteral("请先选择仓库."));
    cmbHouse1->setFocus();
    return false;
}

int TPutinBillFrm::PriceHouseId() const {
    return cmbHouse1->currentIndex() < 0 ? 0 : cmbHouse1->House().Id;
}

QWidget* TPutinBillFrm::FirstHeaderBox() const {
    return edtUserCode1;
}

void TPutinBillFrm::SelectSupplier(const RSupplier& supplier) {
    cmbSupplier1->SelectOrAdd(supplier);
}

void TPutinBillFrm::PickSupplierClick() {
    if (State() != bsNew && State() != bsChanged && State() != bsBrowse)
        return;
    const int current = cmbSupplier1->currentIndex() < 0 ? 0 : cmbSupplier1->Supplier().Id;
    PickSupplier(
        current,
        [this](const RClient& picked) {
            SelectSupplier(picked);
            return true;
        },
        this);
}

void TPutinBillFrm::MakeTakeoutClick() {
    if (State() != bsAudited)
        return;
    AppOperator().CheckRight(17);
    RTakeout takeout;
    TTakeoutBill2::FromPutin(Current(), takeout, Db());
    TPubFrm::OpenTakeoutFrom(takeout, this, Database());
}

void TPutinBillFrm::ShowFinder() {
    if (!finder_) {
        finder_ = new TPutinFinderFrm(this, Database());
        finder_->SetOnPick([this](int id) { return LoadDocument(id); });
        finderStepper_ = std::make_unique<TFinderStepper<TPutinFinderFrm>>(finder_);
        SetStepper(finderStepper_.get());
    }
    finder_->exec();
}

void TPutinBillFrm::ShowLinePicker() {
    if (!picker_)
        picker_ = new TPutinPickerFrm(
            this, [this](const RWare& ware) { return AddWareLine(ware); }, Database());
    picker_->ShowBeside();
}
