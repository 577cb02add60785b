/*
 * Shows the stock ledger of one ware. The constructor lays out the conditions: warehouse, period,
 * a ware box with a "..." picker, read-only facts about the ware, and a hidden red note. It binds
 * one grid to the TWareDetailSetH calculation. DoQuery refuses to run without a ware, then
 * calculates, shows the time taken and, when the result is capped, the note. Picking a ware and
 * opening a document go through hooks that tests can replace. OpenWareDetail presets the
 * conditions and runs a query only when the ware was found.
 */
#include "reports/ui/WareDetailReportFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "data/Captions.h"
#include "data/Prompt.h"
#include "documents/ui/PubFrm.h"
#include "masterdata/WareSet.h"
#include "masterdata/ui/PickEdit.h"
#include "masterdata/ui/RefComboBox.h"
#include "masterdata/ui/WarePickerFrm.h"
#include "reports/WareDetailSetH.h"
#include "shell/ui/Application.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

namespace {

// A box that only shows a fact of the ware: read-only and left out of the tab order.
TqzEdit* ShowBox(QWidget* parent, const char* name) {
    auto* box = new TqzEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

}  // namespace

TWareDetailReportFrm::TWareDetailReportFrm(QWidget* parent, TDatabase* database)
    : TCalcReportFrm(parent, QStringLiteral("WareDetailReportFrm"), QStringLiteral("存货明细账"),
                     database) {
    // The calculation must exist before AddGrid, which binds the grid to it and to its Where.
    calc_ = new TWareDetailSetH(Database(), this);

    cbHouse1 = AddHouseCondition();
    AddPeriodConditions(dtpBegin1, dtpEnd1);
    NewConditionRow();

    const TCaptions& captions = AppCaptions();
    auto* wareBox = new QWidget(pnlCondition1);
    auto* wareRow = new QHBoxLayout(wareBox);
    wareRow->setContentsMargins(0, 0, 0, 0);
    wareRow->setSpacing(2);
    edtWare1 = new TPickEdit(wareBox);
    edtWare1->setObjectName(QStringLiteral("edtWare1"));
    edtWare1->setReadOnly(true);
    edtWare1->setMinimumWidth(160);
    wareRow->addWidget(edtWare1, 1);
    btnWare1 = new QPushButton(QStringLiteral("..."), wareBox);
    btnWare1->setObjectName(QStringLiteral("btnWare1"));
    btnWare1->setAutoDefault(true);
    // The button is as wide as the "..." text plus 16 pixels.
    btnWare1->setFixedWidth(btnWare1->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    wareRow->addWidget(btnWare1);
    // The focus proxy sends focus given to the whole cell into the ware box.
    wareBox->setFocusProxy(edtWare1);
    AddCondition(captions.WareName, wareBox);
    edtPartNo1 = ShowBox(pnlCondition1, "edtPartNo1");
    AddCondition(captions.WarePartNo, edtPartNo1);
    edtWareCode1 = ShowBox(pnlCondition1, "edtWareCode1");
    AddCondition(captions.WareCode, edtWareCode1);
    edtUnit1 = ShowBox(pnlCondition1, "edtUnit1");
    AddCondition(QStringLiteral("单位"), edtUnit1);

    lblCapped1 = new QLabel(pnlCondition1);
    lblCapped1->setObjectName(QStringLiteral("lblCapped1"));
    lblCapped1->setStyleSheet(QStringLiteral("color: red"));
    lblCapped1->hide();
    NewConditionRow();
    AddCondition(QString(), lblCapped1, 8);
    // The ware's "..." follows its box, and Enter on it goes on to "查询" (the chain is set
    // whole: the box of the ware and its "..." sit in one condition cell).
    const QList<QWidget*> chain = {cbHouse1, dtpBegin1, dtpEnd1, edtWare1,
                                   btnWare1, btnQuery1, btnMenu1};
    // Each consecutive pair is linked. Seven widgets give six links, from cbHouse1 to dtpBegin1
    // through btnQuery1 to btnMenu1.
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    grdLedger1 = AddGrid(QStringLiteral("grdLedger1"), calc_, calc_->Where(), LayoutKey, PrintGroup,
                         {QStringLiteral("InQty"), QStringLiteral("InFund"),
                          QStringLiteral("OutQty"), QStringLiteral("OutFund")});
    AddMenuEntry(QStringLiteral("查看单据"), QStringLiteral("mnuViewBill1"),
                 [this] { ViewBillClick(); });
    AddMenuSeparator();
    AddMenuEntry(QStringLiteral("打印..."), QStringLiteral("mnuPrint1"), [this] { PrintReport(); });
    SetDoubleClick([this] { ViewBillClick(); });

    // The picker's callback copies the chosen ware into picked, which is captured by reference, so
    // the ware arrives in the caller's RWare.
    PickWareHook = [this](RWare& picked) {
        return PickWare(
            [&picked](const RWare& ware) {
                picked = ware;
                return true;
            },
            this);
    };
    OpenBillHook = [this](int kind, qint64 id) {
        // The editor is parented to this window's parent when there is one, otherwise to this
        // window.
        TPubFrm::OpenBillEditor(kind, parentWidget() ? parentWidget() : this, id, Database());
    };
    connect(btnWare1, &QPushButton::clicked, this,
            [this] { RunCommand([this] { PickWareClick(); }); });
}

TWareDetailReportFrm* TWareDetailReportFrm::ShowWindow(QWidget* parent, TDatabase* database) {
    auto* frm = new TWareDetailReportFrm(parent, database);
    frm->show();
    return frm;
}

void TWareDetailReportFrm::SelectHouse(int houseId) {
    cbHouse1->SelectId(houseId);
}

bool TWareDetailReportFrm::LoadWare(int wareId) {
    RWare ware;
    // If no ware is found, the boxes keep what they showed before.
    if (!TWareSet::FindWare(wareId, ware, *Database()))
        return false;
    SetWare(ware);
    return true;
}

void TWareDetailReportFrm::SetWare(const RWare& ware) {
    // The box holds the whole record; DoQuery reads the ware's Id from it, not from the displayed
    // name.
    edtWare1->SetWare(ware);
    edtWare1->setText(ware.Name);
    edtPartNo1->setText(ware.PartNo);
    edtWareCode1->setText(ware.Code);
    edtUnit1->setText(ware.Unit);
}

void TWareDetailReportFrm::PickWareClick() {
    RWare picked;
    if (!PickWareHook || !PickWareHook(picked))
        return;
    SetWare(picked);
    btnQuery1->setFocus();  // Enter now runs the ledger of the ware
}

void TWareDetailReportFrm::ViewBillClick() {
    if (!DataReady() || calc_->IsEmpty())
        return;
    // The document kind and Id come from the grid's current row.
    const int kind = int(calc_->TypeIdFld->AsInteger());
    if (kind < 0 || calc_->BillIdFld->IsNull())  // the opening row has no document
        return;
    // With no hook set, the click does nothing.
    if (OpenBillHook)
        OpenBillHook(kind, calc_->BillIdFld->AsInteger());
}

void TWareDetailReportFrm::DoQuery() {
    // Hiding the note first keeps a cap note from an earlier query from staying on screen.
    lblCapped1->hide();
    const RWare ware = edtWare1->Ware();
    // An Id of zero or less means no ware is held, as in a fresh window.
    if (ware.Id <= 0) {
        ShowInfo(QStringLiteral("请先选择货品"));
        btnWare1->setFocus();
        return;
    }
    const RHouse house = cbHouse1->House();
    // Any negative warehouse Id is passed on as -1; for example, -3 becomes -1.
    const int houseId = house.Id < 0 ? -1 : house.Id;
    const QDate begin = dtpBegin1->date();
    const QDate end = dtpEnd1->date();
    // If RunCalculation reports failure, neither the time nor the cap note is shown.
    if (!RunCalculation(*calc_, [&] {
            return calc_->Calculate(houseId, cbHouse1->currentText(), ware, begin, end);
        }))
        return;
    ShowLostTime(calc_->LostTime());
    if (calc_->Capped()) {
        lblCapped1->setText(
            QStringLiteral("该期间的入库或出库记录超过 %1 条, 只列出了每类的前 %1 条, "
                           "其后的结存数不完整. 请缩短期间.")
                .arg(calc_->LineCap));
        lblCapped1->show();
    }
}

TWareDetailReportFrm* OpenWareDetail(int houseId, int wareId, QWidget* parent,
                                     const QDate& beginDate, const QDate& endDate,
                                     TDatabase* database) {
    auto* frm = new TWareDetailReportFrm(parent, database);
    frm->SelectHouse(houseId);
    // Both dates must be valid; if only one is, the constructor's month is kept.
    if (beginDate.isValid() && endDate.isValid()) {
        frm->dtpBegin1->SetAsDate(beginDate);
        frm->dtpEnd1->SetAsDate(endDate);
    }
    // The query runs only for a ware that exists, so a missing ware leaves an empty window instead
    // of the "请先选择货品" prompt.
    const bool found = frm->LoadWare(wareId);
    frm->show();
    if (found)
        frm->Query();
    return frm;
}
