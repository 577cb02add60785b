/*
 * Builds a modal dialog for one ware: a read-only head of its fields above three tabbed grids
 * (stock per warehouse, remaining cost lots, and the in/out ledger). The constructor creates the
 * three data sets, lays out the head and pages, looks the ware up, fills the head, and only then
 * wires the signals, so that switching tabs or changing a page's warehouse, method or begin date
 * recomputes that page. Every Calc method returns early when the ware was not found, so the pages
 * then stay empty.
 */
#include "masterdata/ui/WarePropFrm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/Captions.h"
#include "data/Prompt.h"
#include "masterdata/FundField.h"
#include "masterdata/WareSet.h"
#include "masterdata/ui/RefComboBox.h"
#include "reports/HouseStockSet.h"
#include "reports/WareDetailSetH.h"
#include "shell/ui/Application.h"
#include "shell/ui/WaitCursor.h"
#include "valuation/CostCalc.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

namespace {

// A read-only, whole-row-selecting grid bound to the page's data set, whose column layout is keyed
// by the given number.
TqzDBGrid* PageGrid(QWidget* page, TDatabase* database, TDataSet* set, int number,
                    const char* name) {
    auto* grid = new TqzDBGrid(page, database);
    grid->setObjectName(QLatin1String(name));
    grid->SetDataSet(set);
    grid->SetLayoutId(number);
    grid->SetReadOnly(true);
    grid->SetRowSelect(true);
    return grid;
}

// A page's column: its bar of choices above its grid.
QVBoxLayout* PageColumn(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    return column;
}

// "仓库" with the warehouses and "(全部)", at the head of a page's bar.
TRefComboBox* HouseBox(QWidget* page, QHBoxLayout* bar, TDatabase* database, const char* name) {
    // Builds the warehouse chooser with its buddy label; FillHouses(true) adds the "(全部)" entry,
    // and the box takes the bar's spare width (stretch 1) before a 12-pixel gap.
    auto* box = new TRefComboBox(page, database);
    box->setObjectName(QLatin1String(name));
    box->FillHouses(true);
    auto* label = new QLabel(QStringLiteral("仓库"), page);
    label->setBuddy(box);
    bar->addWidget(label);
    bar->addWidget(box, 1);
    bar->addSpacing(12);
    return box;
}

}  // namespace

TWarePropFrm::TWarePropFrm(int wareId, QWidget* parent, TDatabase* database)
    : TAInfoDlgFrm(parent), database_(database) {
    setObjectName(QStringLiteral("WarePropFrm"));
    setWindowTitle(QStringLiteral("属性"));
    // The data sets use the application database when none is given, while database_ stays as
    // passed (possibly null) and goes to the grids and combo boxes.
    TDatabase& db = database ? *database : AppDatabase();
    stock_ = new THouseStockSet(&db, this);
    lots_ = new TCostCalc(&db, this);
    TFundField::Apply(lots_->CostFundFld);  // amounts in the money format, as on the other pages
    ledger_ = new TWareDetailSetH(&db, this);

    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(8, 8, 8, 4);
    auto* head = new QGridLayout;
    head->setHorizontalSpacing(6);
    column->addLayout(head);
    // Grid position of the next head field, shared by reference with the lambda below.
    int row = 0;
    int pair = 0;
    // The head's fields fill three pairs of label and box a line, read-only.
    auto field = [&](const QString& caption, const char* name) {
        auto* box = new TqzEdit(ClientArea());
        box->setObjectName(QLatin1String(name));
        box->setReadOnly(true);
        auto* label = new QLabel(caption, ClientArea());
        label->setBuddy(box);
        head->addWidget(label, row, pair * 2, Qt::AlignRight);
        head->addWidget(box, row, pair * 2 + 1);
        // Only the box columns (1, 3, 5) stretch, so labels keep their natural width.
        head->setColumnStretch(pair * 2 + 1, 1);
        // With the fourteen fields below, rows 0 to 3 take three pairs each and row 4 takes two;
        // the fourth field, for instance, lands at row 1, columns 0 and 1.
        if (++pair == 3) {
            pair = 0;
            ++row;
        }
        return box;
    };
    const TCaptions& captions = AppCaptions();
    edtCode1 = field(captions.WareCode, "edtCode1");
    edtName1 = field(captions.WareName, "edtName1");
    edtPartNo1 = field(captions.WarePartNo, "edtPartNo1");
    edtLookId1 = field(QStringLiteral("助查码"), "edtLookId1");
    edtBrand1 = field(captions.WareBrand, "edtBrand1");
    edtPackage1 = field(captions.WarePackage, "edtPackage1");
    edtUnit1 = field(QStringLiteral("单位"), "edtUnit1");
    edtBarcode1 = field(captions.WareBarcode, "edtBarcode1");
    edtLocation1 = field(captions.WareLocation, "edtLocation1");
    edtInPrice1 = field(captions.WareInPrice, "edtInPrice1");
    edtOutPrice1 = field(captions.WareOutPrice, "edtOutPrice1");
    edtCost1 = field(QStringLiteral("计价法"), "edtCost1");
    edtMinQty1 = field(captions.WareMinStock, "edtMinQty1");
    edtMaxQty1 = field(captions.WareMaxStock, "edtMaxQty1");

    pgPages1 = new QTabWidget(ClientArea());
    pgPages1->setObjectName(QStringLiteral("pgPages1"));
    // The tab order must match TPage (StockPage 0, LotsPage 1, LedgerPage 2), because CalcPage
    // switches on the tab index.
    pgPages1->addTab(BuildStockPage(), QStringLiteral("库存情况"));
    pgPages1->addTab(BuildLotsPage(), QStringLiteral("批次情况"));
    pgPages1->addTab(BuildLedgerPage(), QStringLiteral("收发记录"));
    column->addWidget(pgPages1, 1);
    PutBandLast();
    resize(980, 600);

    // On failure ware_ is reset to a default record, so FillHead shows empty values and the lot
    // method falls back to first-in-first-out.
    found_ = TWareSet::FindWare(wareId, ware_, db);
    if (!found_) {
        ware_ = RWare();
        ShowInfo(QStringLiteral("没有找到该货物记录"));
    }
    FillHead();
    // The lots follow the ware's own method where it is one of the two lot methods.
    (ware_.CostId == cmLifo ? rbLifo1 : rbFifo1)->setChecked(true);

    // These connections come after the radio button is checked above, so that initial check
    // computes nothing; the first computation is the explicit call at the end.
    connect(pgPages1, &QTabWidget::currentChanged, this, &TWarePropFrm::CalcPage);
    // activated fires only on a user's choice, not on programmatic changes.
    connect(cmbLotHouse1, &QComboBox::activated, this, [this] { CalcLots(); });
    // Switching methods toggles both radio buttons (one off, one on); acting only on the one
    // turned on computes the lots once per switch.
    connect(rbFifo1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            CalcLots();
    });
    connect(rbLifo1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            CalcLots();
    });
    connect(cmbLedgerHouse1, &QComboBox::activated, this, [this] { CalcLedger(); });
    connect(dtpBegin1, &QDateTimeEdit::dateChanged, this, [this] { CalcLedger(); });
    // Adding the first tab happened before this connection, so the page in front is computed here
    // once.
    CalcPage(pgPages1->currentIndex());
}

TWarePropFrm::~TWarePropFrm() = default;

void TWarePropFrm::showEvent(QShowEvent* event) {
    TAInfoDlgFrm::showEvent(event);
    grdStock1->setFocus();  // the head is for reading; the keys go to the figures
}

QWidget* TWarePropFrm::BuildStockPage() {
    auto* page = new QWidget(this);
    QVBoxLayout* column = PageColumn(page);
    // The stock grid has no bar; its footer totals quantity and cost.
    grdStock1 = PageGrid(page, database_, stock_, StockGrid, "grdStock1");
    grdStock1->SetFooterSum(QStringLiteral("StockQty"));
    grdStock1->SetFooterSum(QStringLiteral("CostFund"));  // only where the column is shown
    column->addWidget(grdStock1);
    return page;
}

QWidget* TWarePropFrm::BuildLotsPage() {
    auto* page = new QWidget(this);
    QVBoxLayout* column = PageColumn(page);
    auto* bar = new QHBoxLayout;
    cmbLotHouse1 = HouseBox(page, bar, database_, "cmbLotHouse1");
    // Both radio buttons share the page as parent, so Qt's auto-exclusion keeps exactly one
    // checked after the first check.
    rbFifo1 = new QRadioButton(QStringLiteral("先进先出"), page);
    rbFifo1->setObjectName(QStringLiteral("rbFifo1"));
    rbLifo1 = new QRadioButton(QStringLiteral("后进先出"), page);
    rbLifo1->setObjectName(QStringLiteral("rbLifo1"));
    bar->addWidget(rbFifo1);
    bar->addWidget(rbLifo1);
    bar->addStretch(1);
    column->addLayout(bar);
    grdLots1 = PageGrid(page, database_, lots_, LotsGrid, "grdLots1");
    grdLots1->SetFooterSum(QStringLiteral("StockQty"));
    grdLots1->SetFooterSum(QStringLiteral("CostFund"));
    column->addWidget(grdLots1, 1);
    return page;
}

QWidget* TWarePropFrm::BuildLedgerPage() {
    auto* page = new QWidget(this);
    QVBoxLayout* column = PageColumn(page);
    auto* bar = new QHBoxLayout;
    cmbLedgerHouse1 = HouseBox(page, bar, database_, "cmbLedgerHouse1");
    dtpBegin1 = new TqzDateTimePicker(page);
    dtpBegin1->setObjectName(QStringLiteral("dtpBegin1"));
    // The ledger starts one year before today by default.
    dtpBegin1->SetAsDate(QDate::currentDate().addYears(-1));
    auto* dateLabel = new QLabel(QStringLiteral("期初日期"), page);
    dateLabel->setBuddy(dtpBegin1);
    bar->addWidget(dateLabel);
    bar->addWidget(dtpBegin1);
    bar->addStretch(1);
    column->addLayout(bar);
    // Hidden until a ledger calculation reports that it was capped.
    lblCapped1 = new QLabel(page);
    lblCapped1->setObjectName(QStringLiteral("lblCapped1"));
    lblCapped1->setWordWrap(true);
    lblCapped1->hide();
    column->addWidget(lblCapped1);
    grdLedger1 = PageGrid(page, database_, ledger_, LedgerGrid, "grdLedger1");
    // The ledger footer totals both quantity and fund for receipts and issues.
    for (const char* name : {"InQty", "InFund", "OutQty", "OutFund"})
        grdLedger1->SetFooterSum(QLatin1String(name));
    column->addWidget(grdLedger1, 1);
    return page;
}

// Text fields take setText; prices and stock limits go through SetAsVariant so the edit formats
// the numeric value.
void TWarePropFrm::FillHead() {
    edtLookId1->setText(ware_.LookId);
    edtCode1->setText(ware_.Code);
    edtName1->setText(ware_.Name);
    edtPartNo1->setText(ware_.PartNo);
    edtBrand1->setText(ware_.Brand);
    edtPackage1->setText(ware_.Package);
    edtUnit1->setText(ware_.Unit);
    edtBarcode1->setText(ware_.Barcode);
    edtInPrice1->SetAsVariant(ware_.InPrice);
    edtOutPrice1->SetAsVariant(ware_.OutPrice);
    edtMinQty1->SetAsVariant(ware_.MinQty);
    edtMaxQty1->SetAsVariant(ware_.MaxQty);
    edtLocation1->setText(ware_.Location);
    edtCost1->setText(ware_.CostName);
}

// Called with the tab index; an index outside the three pages (such as -1) does nothing.
void TWarePropFrm::CalcPage(int page) {
    switch (page) {
        case StockPage:
            CalcStock();
            break;
        case LotsPage:
            CalcLots();
            break;
        case LedgerPage:
            CalcLedger();
            break;
        default:
            break;
    }
}

void TWarePropFrm::CalcStock() {
    if (!found_)
        return;
    TWaitCursor wait;
    stock_->Calculate(ware_.Id);
}

void TWarePropFrm::CalcLots() {
    if (!found_)
        return;
    TWaitCursor wait;
    // The ledger is read afresh each time, so documents saved meanwhile count.
    if (lots_->InoutSet->OpenWare(ware_.Id) < 0)
        return;
    // Any failure of OpenWare (a negative result) leaves the lot grid as it was; otherwise the
    // lots are computed for the chosen warehouse and for LIFO only when that button is checked,
    // else FIFO.
    lots_->Calc(cmbLotHouse1->House().Id, ware_.Id, rbLifo1->isChecked() ? cmLifo : cmFifo);
}

void TWarePropFrm::CalcLedger() {
    if (!found_)
        return;
    TWaitCursor wait;
    const RHouse house = cmbLedgerHouse1->House();
    // Any negative warehouse Id is passed as -1, together with the box's shown text, for the range
    // from the begin date up to today.
    ledger_->Calculate(house.Id < 0 ? -1 : house.Id, cmbLedgerHouse1->currentText(), ware_,
                       dtpBegin1->date(), QDate::currentDate());
    // The label is shown only for a capped result; its text is set only then, with LineCap filling
    // both placeholders.
    lblCapped1->setVisible(ledger_->Capped());
    if (ledger_->Capped())
        lblCapped1->setText(
            QStringLiteral("该期间的入库或出库记录超过 %1 条, 只列出了每类的前 %1 条, "
                           "其后的结存数不完整. 请把期初日期往后调.")
                .arg(ledger_->LineCap));
}

// The dialog lives on the stack and exec() blocks until it is closed.
void ShowWareProperties(int wareId, QWidget* parent, TDatabase* database) {
    TWarePropFrm frm(wareId, parent, database);
    frm.exec();
}
