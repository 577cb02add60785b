/*
 * Shows the stock summary, using one of two calculations: TWareTotalSet across all warehouses or
 * TWareTotalSetH for one warehouse, each with its own grid. CurrentCalc picks between them from
 * the house box, and a change of house closes the tables and swaps the visible grid. DoQuery
 * gathers the boxes into an RPeriodWhere for the current calculation. The detail command opens the
 * ware ledger for the current row, using the warehouse and period that produced the result. The
 * constructor checks the right, resets the conditions and shows the grid that matches the house.
 */
#include "reports/ui/WareTotalReportFrm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "data/Captions.h"
#include "data/Operator.h"
#include "masterdata/ui/ClassWareDlgFrm.h"
#include "masterdata/ui/PickEdit.h"
#include "masterdata/ui/RefComboBox.h"
#include "reports/WareTotalSet.h"
#include "reports/ui/WareDetailReportFrm.h"
#include "shell/ui/Application.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

namespace {

TqzEdit* TextBox(QWidget* parent, const char* name) {
    auto* box = new TqzEdit(parent);
    box->setObjectName(QLatin1String(name));
    // The text conditions accept at most 50 characters.
    box->setMaxLength(50);
    return box;
}

}  // namespace

TWareTotalReportFrm::TWareTotalReportFrm(QWidget* parent, TDatabase* database)
    : TCalcReportFrm(parent, QStringLiteral("WareTotalReportFrm"), QStringLiteral("存货汇总"),
                     database) {
    AppOperator().CheckRight(Right);
    calcAll_ = new TWareTotalSet(Database(), this);
    calcHouse_ = new TWareTotalSetH(Database(), this);

    cbHouse1 = AddHouseCondition(QStringLiteral("分仓"));
    dtpBegin1 = AddDateCondition(QStringLiteral("本期"), QStringLiteral("dtpBegin1"));
    dtpEnd1 = AddDateCondition(QStringLiteral("至"), QStringLiteral("dtpEnd1"));

    auto* classBox = new QWidget(pnlCondition1);
    auto* classRow = new QHBoxLayout(classBox);
    classRow->setContentsMargins(0, 0, 0, 0);
    classRow->setSpacing(2);
    edtClass1 = new TPickEdit(classBox);
    edtClass1->setObjectName(QStringLiteral("edtClass1"));
    edtClass1->setReadOnly(true);
    classRow->addWidget(edtClass1, 1);
    btnClass1 = new QPushButton(QStringLiteral("..."), classBox);
    btnClass1->setObjectName(QStringLiteral("btnClass1"));
    btnClass1->setAutoDefault(true);
    btnClass1->setFixedWidth(btnClass1->fontMetrics().horizontalAdvance(QStringLiteral("...")) +
                             16);
    classRow->addWidget(btnClass1);
    // The focus proxy sends focus given to the whole cell into the class box.
    classBox->setFocusProxy(edtClass1);
    AddCondition(QStringLiteral("分类"), classBox);
    NewConditionRow();

    const TCaptions& captions = AppCaptions();
    edtName1 = TextBox(pnlCondition1, "edtName1");
    AddCondition(captions.WareName, edtName1);
    edtPartNo1 = TextBox(pnlCondition1, "edtPartNo1");
    AddCondition(captions.WarePartNo, edtPartNo1);
    edtCode1 = TextBox(pnlCondition1, "edtCode1");
    AddCondition(QStringLiteral("货号"), edtCode1);
    edtLookId1 = TextBox(pnlCondition1, "edtLookId1");
    AddCondition(QStringLiteral("助查码"), edtLookId1);
    chkHideZero1 = new QCheckBox(QStringLiteral("不显示零库存"), pnlCondition1);
    chkHideZero1->setObjectName(QStringLiteral("chkHideZero1"));
    chkHideZero1->hide();
    btnReset1 = new QPushButton(QStringLiteral("重置"), pnlCondition1);
    btnReset1->setObjectName(QStringLiteral("btnReset1"));
    btnReset1->setAutoDefault(true);
    AddCondition(QString(), btnReset1);
    // The class's "..." follows its box; Enter in the last text box goes on to "查询", and
    // "重置" comes after the menu button.
    setTabOrder(edtClass1, btnClass1);
    setTabOrder(edtLookId1, btnQuery1);
    setTabOrder(btnMenu1, btnReset1);

    grdAll1 =
        AddGrid(QStringLiteral("grdAll1"), calcAll_, calcAll_->Where(), LayoutKeyAll, PrintGroupAll,
                {QStringLiteral("FundA"), QStringLiteral("FundZ"), QStringLiteral("InFund"),
                 QStringLiteral("OutFund"), QStringLiteral("ReguFund")});
    // The per-warehouse grid also sums MoveFund, which the all-warehouse grid does not have.
    grdHouse1 = AddGrid(
        QStringLiteral("grdHouse1"), calcHouse_, calcHouse_->Where(), LayoutKeyHouse,
        PrintGroupHouse,
        {QStringLiteral("FundA"), QStringLiteral("FundZ"), QStringLiteral("InFund"),
         QStringLiteral("OutFund"), QStringLiteral("ReguFund"), QStringLiteral("MoveFund")});
    AddMenuEntry(QStringLiteral("打印"), QStringLiteral("mnuPrint1"), [this] { PrintReport(); });
    AddMenuSeparator();
    AddMenuEntry(QStringLiteral("明细"), QStringLiteral("mnuDetail1"), [this] { DetailClick(); });
    SetDoubleClick([this] { DetailClick(); });

    ChooseClassHook = [this](const QString& code, RWareCata& chosen) {
        return ChooseClass(
            code,
            [&chosen](const RWareCata& cata) {
                chosen = cata;
                return true;
            },
            this);
    };
    connect(btnClass1, &QPushButton::clicked, this,
            [this] { RunCommand([this] { PickClassClick(); }); });
    connect(btnReset1, &QPushButton::clicked, this,
            [this] { RunCommand([this] { ResetClick(); }); });
    // Switching the house closes the open tables, so rows from the other calculation never stay in
    // view.
    connect(cbHouse1, &QComboBox::currentIndexChanged, this, [this] { HouseChanged(); });
    // The house is already selected before the connect, so HouseChanged is called here to show the
    // matching grid.
    ResetClick();
    HouseChanged();
}

TWareTotalReportFrm* TWareTotalReportFrm::ShowWindow(QWidget* parent, TDatabase* database) {
    auto* frm = new TWareTotalReportFrm(parent, database);
    frm->show();
    // Unlike the ware ledger, this window calculates as soon as it is shown.
    frm->Query();
    return frm;
}

TWareTotalBase* TWareTotalReportFrm::CurrentCalc() const {
    // Only an Id of exactly -1 selects the all-warehouse calculation; every other Id uses the
    // per-warehouse one.
    if (cbHouse1->House().Id == -1)
        return calcAll_;
    return calcHouse_;
}

RPeriodWhere TWareTotalReportFrm::Conditions() const {
    RPeriodWhere where;
    const RHouse house = cbHouse1->House();
    where.HouseId = house.Id;
    where.HouseName = cbHouse1->currentText();
    where.HouseId2 = where.HouseId;
    where.HouseName2 = where.HouseName;
    where.BeginDate = dtpBegin1->date();
    where.EndDate = dtpEnd1->date();
    where.WareName = edtName1->text().trimmed();
    where.WarePartNo = edtPartNo1->text().trimmed();
    where.WareCode = edtCode1->text().trimmed();
    where.WareLookId = edtLookId1->text().trimmed();
    const RWareCata cata = edtClass1->WareCata();
    where.WclassId = cata.Code;
    where.WclassName = cata.Name;
    where.WclassPath = cata.Path;
    return where;
}

void TWareTotalReportFrm::HouseChanged() {
    CloseTables();
    ShowGrid(CurrentCalc() == calcAll_ ? grdAll1 : grdHouse1);
}

void TWareTotalReportFrm::ResetClick() {
    dtpBegin1->FirstDayOfMonth();
    dtpEnd1->LastDayOfMonth();
    edtName1->clear();
    edtPartNo1->clear();
    edtClass1->Clear();
    edtCode1->clear();
    edtLookId1->clear();
    chkHideZero1->setChecked(false);
}

void TWareTotalReportFrm::PickClassClick() {
    RWareCata chosen;
    // The current class code is handed to the chooser, and an empty hook or a false result leaves
    // the class unchanged.
    if (!ChooseClassHook || !ChooseClassHook(edtClass1->WareCata().Code, chosen))
        return;
    edtClass1->SetWareCata(chosen);
    edtClass1->setText(chosen.Name);
    // Focus moves on to the name box, the next condition.
    edtName1->setFocus();  // on to the next condition
}

void TWareTotalReportFrm::DetailClick() {
    TWareTotalBase* calc = CurrentCalc();
    if (!DataReady() || calc->IsEmpty())
        return;
    // The period and warehouse come from the Where the calculation ran with, not from the boxes,
    // so edits made after the query do not change what the ledger opens on.
    const RPeriodWhere where = calc->Where()->AsData();
    // Rows of the all-warehouse calculation open the ledger on -1, which is "(全部)".
    OpenWareDetail(calc == calcAll_ ? -1 : where.HouseId, int(calc->WareIdFld->AsInteger()),
                   parentWidget(), where.BeginDate, where.EndDate, Database());
}

void TWareTotalReportFrm::DoQuery() {
    TWareTotalBase* calc = CurrentCalc();
    const RPeriodWhere where = Conditions();
    // The conditions are gathered before the run, so the calculation sees the boxes as they stood
    // when "查询" was pressed.
    RunCalculation(*calc, [&] { return calc->Calculate(where); });
}
