/*
 * Checks the ware property window against a database opened with demo data, comparing each page
 * with the stock, cost and ledger calculations that the command-line tools run. The stock page is
 * filled on opening and must match TWareCalc's balance in each warehouse; the lots page must match
 * TCostCalc for first in first out and last in first out, in one or in all warehouses; the ledger
 * page must open with an opening balance row and end at the stock. The database is opened once for
 * the whole test case, the wares and warehouses to loop over are read from it in initTestCase, and
 * each test gets its own PromptRecorder.
 */
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include "data/NumberFormats.h"
#include "data/Operator.h"
#include "data/QuerySet.h"
#include "masterdata/ui/RefComboBox.h"
#include "masterdata/ui/WarePropFrm.h"
#include "reports/HouseStockSet.h"
#include "reports/WareDetailSetH.h"
#include "support/UiTestMain.h"
#include "valuation/CostCalc.h"
#include "valuation/WareCalc.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

namespace {

// The ids of a statement's first column.
QList<int> Ids(TDatabase& db, const QString& sql) {
    // OpenSql's result is the row count, and values are read by row index from the first field; a
    // negative count leaves the loop unrun and the list empty.
    TRecordSet rs(&db);
    QList<int> ids;
    const int n = rs.OpenSql(sql);
    for (int v = 0; v < n; ++v)
        ids << int(rs.Field(0)->IntegerAt(v));
    return ids;
}

// A ware's stock in one warehouse as the command line's stock listing finds it: the warehouse's
// balance of every ware, then this ware's sum.
TStockSum ListedStock(TDatabase& db, int house, int ware) {
    TWareCalc calc(&db);
    // A negative result from OpenHouse gives a default TStockSum.
    if (calc.OpenHouse(house) < 0)
        return {};
    return calc.SumWare(ware);
}

// The same for every warehouse together (house -1).
TStockSum StockOf(TDatabase& db, int house, int ware) {
    // Any house not above zero, -1 included, takes the per-ware path across all warehouses.
    if (house > 0)
        return ListedStock(db, house, ware);
    TWareCalc all(&db);
    if (all.OpenWare(ware) < 0)
        return {};
    return all.SumWare(ware);
}

// Picks the item of the warehouse (-1: "(全部)") in a warehouse box.
void ChooseHouse(TRefComboBox* box, int house) {
    // A failing QVERIFY returns only from this helper, so the test is marked failed but the caller
    // carries on.
    const int index = box->findData(house, TRefComboBox::IdRole);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand, as a user's
    // choice would send it.
    emit box->activated(index);
}

// The column of a grid's field.
int ColumnOf(TqzDBGrid* grid, const char* field) {
    return grid->FindColumn(QLatin1String(field));
}

}  // namespace

class WarePropTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void headAndPages();
    void stockPageAgreesWithStockListing();
    void lotsPageAgreesWithCostCalculation_data();
    void lotsPageAgreesWithCostCalculation();
    void ledgerEndsAtTheStock_data();
    void ledgerEndsAtTheStock();
    void cappedLedgerSaysSo();
    void missingWare();

private:
    TDatabase* db_ = nullptr;
    PromptRecorder* prompts_ = nullptr;
    QList<int> wares_;   // demo wares with stock lines
    QList<int> houses_;  // demo warehouses
};

void WarePropTest::initTestCase() {
    db_ = new TDatabase(QStringLiteral("t_wareprop"));
    // The loops below need several cases: more than three wares with stock lines and more than one
    // warehouse.
    QVERIFY(OpenFreshTestDatabase(*db_, true));
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
    wares_ = Ids(*db_, QStringLiteral("select distinct WareId from putindl order by WareId"));
    houses_ = Ids(*db_, QStringLiteral("select Id from warehouse order by Id"));
    QVERIFY(wares_.size() > 3);
    QVERIFY(houses_.size() > 1);
}

void WarePropTest::cleanupTestCase() {
    delete db_;
}

// A new PromptRecorder per test, so Texts and Last see only that test's messages.
void WarePropTest::init() {
    prompts_ = new PromptRecorder;
}

void WarePropTest::cleanup() {
    delete prompts_;
}

void WarePropTest::headAndPages() {
    TWarePropFrm frm(1, nullptr, db_);
    QCOMPARE(frm.windowTitle(), QStringLiteral("属性"));
    QVERIFY(frm.Found());
    QCOMPARE(frm.edtCode1->text(), QStringLiteral("DZ-0001"));
    QCOMPARE(frm.edtName1->text(), QStringLiteral("贴片电阻"));
    QCOMPARE(frm.edtLookId1->text(), QStringLiteral("TPDZ"));
    QCOMPARE(frm.edtLocation1->text(), QStringLiteral("A-01-01"));
    QCOMPARE(frm.edtMaxQty1->text(), QStringLiteral("1000"));
    QVERIFY(!frm.edtCost1->text().isEmpty());
    QVERIFY(frm.edtCode1->isReadOnly());
    QCOMPARE(frm.pgPages1->count(), 3);
    QCOMPARE(frm.pgPages1->tabText(0), QStringLiteral("库存情况"));
    QCOMPARE(frm.pgPages1->tabText(1), QStringLiteral("批次情况"));
    QCOMPARE(frm.pgPages1->tabText(2), QStringLiteral("收发记录"));
    QCOMPARE(frm.grdStock1->LayoutId(), 309);
    QCOMPARE(frm.grdLots1->LayoutId(), 327);
    QCOMPARE(frm.grdLedger1->LayoutId(), 326);
    QCOMPARE(frm.cmbLotHouse1->itemText(frm.cmbLotHouse1->count() - 1), QStringLiteral("(全部)"));
    QCOMPARE(frm.dtpBegin1->date(), QDate::currentDate().addYears(-1));
    // The stock page is computed on opening; the others when they are first shown.
    QCOMPARE(frm.StockSet()->RecordCount(), int(houses_.size()));
    QCOMPARE(frm.LedgerSet()->RecordCount(), 0);
    // Showing the ledger page is what fills it, and the grid's model must then have one row per
    // record.
    frm.pgPages1->setCurrentIndex(TWarePropFrm::LedgerPage);
    QVERIFY(frm.LedgerSet()->RecordCount() > 1);
    QCOMPARE(frm.grdLedger1->Model()->rowCount(), frm.LedgerSet()->RecordCount());
    QVERIFY(prompts_->Texts().isEmpty());
}

void WarePropTest::stockPageAgreesWithStockListing() {
    for (int ware : wares_) {
        TWarePropFrm frm(ware, nullptr, db_);
        THouseStockSet* stock = frm.StockSet();
        QCOMPARE(stock->RecordCount(), int(houses_.size()));
        double total = 0;
        // Each row's house id chooses the warehouse balance to compare, and the StockQty footer
        // must equal the sum of the listed quantities, both rounded by RoundQty.
        for (int v = 0; v < stock->RecordCount(); ++v) {
            const int house = int(stock->HouseIdFld->IntegerAt(v));
            const TStockSum listed = ListedStock(*db_, house, ware);
            QCOMPARE(stock->StockQtyFld->FloatAt(v), listed.Qty);
            QCOMPARE(stock->CostFundFld->FloatAt(v), listed.Fund);
            total += listed.Qty;
        }
        QCOMPARE(RoundQty(frm.grdStock1->FooterSum(ColumnOf(frm.grdStock1, "StockQty"))),
                 RoundQty(total));
    }
}

void WarePropTest::lotsPageAgreesWithCostCalculation_data() {
    QTest::addColumn<bool>("lifo");
    QTest::addColumn<bool>("allHouses");
    QTest::newRow("first in first out, one warehouse") << false << false;
    QTest::newRow("last in first out, one warehouse") << true << false;
    QTest::newRow("first in first out, all warehouses") << false << true;
    QTest::newRow("last in first out, all warehouses") << true << true;
}

void WarePropTest::lotsPageAgreesWithCostCalculation() {
    QFETCH(bool, lifo);
    QFETCH(bool, allHouses);
    int lotsSeen = 0;
    for (int ware : wares_) {
        TWarePropFrm frm(ware, nullptr, db_);
        frm.pgPages1->setCurrentIndex(TWarePropFrm::LotsPage);
        (lifo ? frm.rbLifo1 : frm.rbFifo1)->setChecked(true);
        // -1 picks the warehouse box's last item, (全部); otherwise each warehouse in turn.
        for (int house : allHouses ? QList<int>{-1} : houses_) {
            ChooseHouse(frm.cmbLotHouse1, house);
            // The cost command's way: the ware's ledger, then the method in the warehouse.
            TCostCalc expected(db_);
            QVERIFY(expected.InoutSet->OpenWare(ware) >= 0);
            expected.Calc(house, ware, lifo ? cmLifo : cmFifo);
            TCostCalc* lots = frm.LotsSet();
            QCOMPARE(lots->RecordCount(), expected.RecordCount());
            for (int v = 0; v < lots->RecordCount(); ++v) {
                QCOMPARE(lots->StockQtyFld->FloatAt(v), expected.StockQtyFld->FloatAt(v));
                QCOMPARE(lots->InPriceFld->FloatAt(v), expected.InPriceFld->FloatAt(v));
                QCOMPARE(lots->CostFundFld->FloatAt(v), expected.CostFundFld->FloatAt(v));
                QCOMPARE(lots->BillCodeFld->StringAt(v), expected.BillCodeFld->StringAt(v));
            }
            // The lots left hold the stock the balance holds.
            const TStockSum stock = StockOf(*db_, house, ware);
            QCOMPARE(lots->StockQty, stock.Qty);
            QCOMPARE(RoundQty(frm.grdLots1->FooterSum(ColumnOf(frm.grdLots1, "StockQty"))),
                     lots->StockQty);
            lotsSeen += lots->RecordCount();
        }
    }
    // Across all wares and houses the rows compared must outnumber the wares, so some ware has
    // several lots.
    QVERIFY(lotsSeen > int(wares_.size()));
}

void WarePropTest::ledgerEndsAtTheStock_data() {
    QTest::addColumn<bool>("allHouses");
    QTest::newRow("each warehouse") << false;
    QTest::newRow("all warehouses") << true;
}

void WarePropTest::ledgerEndsAtTheStock() {
    QFETCH(bool, allHouses);
    for (int ware : wares_) {
        TWarePropFrm frm(ware, nullptr, db_);
        frm.pgPages1->setCurrentIndex(TWarePropFrm::LedgerPage);
        frm.dtpBegin1->setDate(QDate(2026, 9, 15));  // some documents before, some after
        for (int house : allHouses ? QList<int>{-1} : houses_) {
            ChooseHouse(frm.cmbLedgerHouse1, house);
            TWareDetailSetH* ledger = frm.LedgerSet();
            // Row 0 is the opening balance row, and the last row's running quantity and fund must
            // equal the balance.
            QVERIFY(ledger->RecordCount() >= 1);
            QCOMPARE(ledger->BriefFld->StringAt(0), QStringLiteral("期初结存"));
            const TStockSum stock = StockOf(*db_, house, ware);
            const int last = ledger->RecordCount() - 1;
            QCOMPARE(ledger->StockQtyFld->FloatAt(last), stock.Qty);
            QCOMPARE(ledger->StockFundFld->FloatAt(last), stock.Fund);
            // The opening balance plus the footers' receipts less their issues is the stock.
            const double in = frm.grdLedger1->FooterSum(ColumnOf(frm.grdLedger1, "InQty"));
            const double out = frm.grdLedger1->FooterSum(ColumnOf(frm.grdLedger1, "OutQty"));
            QCOMPARE(RoundQty(ledger->StockQtyFld->FloatAt(0) + in - out), stock.Qty);
            // The capped label stays hidden when the ledger is not cut short.
            QVERIFY(!frm.lblCapped1->isVisibleTo(&frm));
        }
    }
}

void WarePropTest::cappedLedgerSaysSo() {
    const QList<int> busy = Ids(*db_, QStringLiteral("select WareId from putindl group by WareId "
                                                     "having count(*) > 1 order by WareId"));
    QVERIFY(!busy.isEmpty());
    TWarePropFrm frm(busy.first(), nullptr, db_);
    frm.pgPages1->setCurrentIndex(TWarePropFrm::LedgerPage);
    QVERIFY(!frm.lblCapped1->isVisibleTo(&frm));
    // A cap of one line on a ware with more than one stock line forces the cap; choosing the house
    // reloads the ledger, after which the label must show and name the cap.
    frm.LedgerSet()->LineCap = 1;
    ChooseHouse(frm.cmbLedgerHouse1, -1);
    QVERIFY(frm.LedgerSet()->Capped());
    QVERIFY(frm.lblCapped1->isVisibleTo(&frm));
    QVERIFY(frm.lblCapped1->text().contains(QStringLiteral(" 1 条")));
}

void WarePropTest::missingWare() {
    // No ware has this id: Found is false, a prompt says so, and every page stays empty even after
    // it is shown.
    TWarePropFrm frm(987654, nullptr, db_);
    QVERIFY(!frm.Found());
    QVERIFY(prompts_->Last().contains(QStringLiteral("没有找到该货物记录")));
    QVERIFY(frm.edtCode1->text().isEmpty());
    QVERIFY(frm.edtName1->text().isEmpty());
    QCOMPARE(frm.StockSet()->RecordCount(), 0);
    frm.pgPages1->setCurrentIndex(TWarePropFrm::LotsPage);
    QCOMPARE(frm.LotsSet()->RecordCount(), 0);
    frm.pgPages1->setCurrentIndex(TWarePropFrm::LedgerPage);
    QCOMPARE(frm.LedgerSet()->RecordCount(), 0);
}

LUMORA_UI_TEST_MAIN(WarePropTest)
#include "ui_wareprop.moc"
