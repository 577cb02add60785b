/*
 * Checks the stock lists computed at an end date from one fixed set of stock-ins and stock-outs:
 * TWareStockSetH for one warehouse or all, TWareStockSetAll with a column pair per warehouse, and
 * THouseStockSet for one ware. initTestCase writes the documents once into a shared test database.
 * Each slot fills an RWareStockWhere or passes a ware id, calls Calculate and compares ware ids or
 * field values against the stocks in the class comment. Slots that add documents do so in a
 * transaction that is rolled back before their checks.
 */
#include <QtTest/QTest>

#include "data/NumberFormats.h"
#include "data/Operator.h"
#include "reports/HouseStockSet.h"
#include "reports/ReportExpect.h"
#include "reports/WareStockSet.h"
#include "support/StockFixture.h"
#include "support/TestSupport.h"

namespace {

// Documents up to this day count, so ware 2's stock-in of 500 on March 1 does not.
const QDate EndDate(2021, 2, 28);

// The ware ids of the set's rows, in order.
QList<int> WareIds(const TWareStockBase& set) {
    QList<int> ids;
    // Ids are read by row index, in the set's order.
    for (int v = 0; v < set.RecordCount(); ++v)
        ids << int(set.WareIdFld->IntegerAt(v));
    return ids;
}

}  // namespace

// Stock at the end of February (limits lower / upper, "-" none):
// w1 5 (10 / 100), w2 50 (10 / 100), w3 5 (10 / -), w4 30 (- / 20), w5 0, w6 -2 at -6,
// w7 3 in warehouse 1 and -1 in warehouse 2, w8 -2 at an amount of +7. Warehouse 3 is empty.
class StockListsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void selection_data();
    void selection();
    void figures_data();
    void figures();
    void columnPerWarehouse();
    void warehouseAddedAfterTheSetCounts();
    void conditionRecord();
    void houseStockColumnsByRights_data();
    void houseStockColumnsByRights();
    void failedWareStatementEndsTheList();

private:
    // Created in initTestCase and shared by every slot; deleted in cleanupTestCase.
    TDatabase* db_ = nullptr;
};

void StockListsTest::initTestCase() {
    SetNumberFormats(0, 2);
    db_ = new TDatabase(QStringLiteral("t_stocklists"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    TStockFixture f(*db_);
    for (int w = 1; w <= 8; ++w)
        f.Ware(w, 1);
    f.Limits(1, 10, 100);
    f.Limits(2, 10, 100);
    f.Limits(3, 10, QVariant());
    f.Limits(4, QVariant(), 20);
    const QDate day(2021, 2, 1);
    f.PutIn(day, 1, 1, 5, 2);
    f.PutIn(day, 1, 2, 50, 2);
    f.PutIn(QDate(2021, 3, 1), 1, 2, 500, 2);  // after the end date
    f.PutIn(day, 1, 3, 5, 2);
    f.PutIn(day, 1, 4, 30, 2);
    f.PutIn(day, 1, 5, 4, 2);
    f.TakeOut(day, 1, 5, 4, 2);
    // Ware 6 only goes out, 2 at 3. Ware 8 goes in 1 at 10 and out 3 at 1, ending at -2 worth 10 -
    // 3 = 7.
    f.TakeOut(day, 1, 6, 2, 3);
    f.PutIn(day, 1, 7, 3, 1);
    f.TakeOut(day, 2, 7, 1, 1);
    f.PutIn(day, 1, 8, 1, 10);
    f.TakeOut(day, 1, 8, 3, 1);
    f.House(3);
}

void StockListsTest::cleanupTestCase() {
    delete db_;
}

void StockListsTest::selection_data() {
    QTest::addColumn<bool>("byHouse");  // a stock list per warehouse, else by warehouse columns
    QTest::addColumn<int>("house");
    QTest::addColumn<bool>("hideZero");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QList<int>>("wares");
    // A HouseId of 0 takes all warehouses together.
    QTest::newRow("every ware") << true << 0 << false << false
                                << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("without zero stock")
        << true << 0 << true << false << QList<int>{1, 2, 3, 4, 6, 7, 8};
    // Below the lower limit (also without an upper one, and below an empty lower limit), or
    // above an upper limit that is set.
    QTest::newRow("outside the stock limits")
        << true << 0 << false << true << QList<int>{1, 3, 4, 6, 8};
    QTest::newRow("one warehouse without zero stock")
        << true << 2 << true << false << QList<int>{7};
    // In warehouse 2, wares 1 to 3 hold 0, below 10. Ware 4 at 0 has no lower limit and is under
    // its upper one; ware 7 at -1 is below its empty lower limit.
    QTest::newRow("one warehouse outside the limits")
        << true << 2 << false << true << QList<int>{1, 2, 3, 7};
    // This list decides on the totals over all warehouses, so it keeps the same wares as the
    // all-warehouse limits row.
    QTest::newRow("by warehouse columns, on the totals")
        << false << 0 << true << true << QList<int>{1, 3, 4, 6, 8};
}

void StockListsTest::selection() {
    QFETCH(bool, byHouse);
    QFETCH(int, house);
    QFETCH(bool, hideZero);
    QFETCH(bool, warning);
    QFETCH(QList<int>, wares);
    std::unique_ptr<TWareStockBase> set;
    if (byHouse)
        set = std::make_unique<TWareStockSetH>(db_);
    else
        set = std::make_unique<TWareStockSetAll>(db_);
    RWareStockWhere w;
    w.EndDate = EndDate;
    w.HouseId = house;
    w.HideZero = hideZero;
    w.Warning = warning;
    QVERIFY(set->Calculate(w));
    QCOMPARE(WareIds(*set), wares);
    QCOMPARE(set->RecNo(), 0);
}

void StockListsTest::figures_data() {
    QTest::addColumn<int>("house");
    QTest::addColumn<int>("ware");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all warehouses") << 0 << 1 << "Stock=5 Fund=10 Price=2 WareMinQty=10";
    QTest::newRow("stock up to the end date") << 0 << 2 << "Stock=50 Fund=100";
    QTest::newRow("zero stock stays empty") << 0 << 5 << "Stock=- Fund=- Price=-";
    // The price is fund over stock with their own signs: 7 / -2 = -3.5 here and -6 / -2 = 3 for
    // ware 6.
    QTest::newRow("negative stock, the quotient's own sign")
        << 0 << 8 << "Stock=-2 Fund=7 Price=-3.5";
    QTest::newRow("negative stock and amount") << 0 << 6 << "Stock=-2 Fund=-6 Price=3";
    // Ware 7's +3 in warehouse 1 and -1 in warehouse 2 give 2 over all warehouses.
    QTest::newRow("transfers net out over all warehouses") << 0 << 7 << "Stock=2 Fund=2";
    QTest::newRow("one warehouse") << 2 << 7 << "Stock=-1 Fund=-1 Price=1";
}

void StockListsTest::figures() {
    QFETCH(int, house);
    QFETCH(int, ware);
    QFETCH(QString, expected);
    TWareStockSetH set(db_);
    RWareStockWhere w;
    w.EndDate = EndDate;
    w.HouseId = house;
    QVERIFY(set.Calculate(w));
    QVERIFY(LocateRow(set, QStringLiteral("WareId"), ware));
    const QString differences = RowDifferences(set, expected);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

// One quantity and one amount column per warehouse, in id order, named by the warehouse.
void StockListsTest::columnPerWarehouse() {
    TWareStockSetAll set(db_);
    // The warehouse columns exist once the set is constructed, before any Calculate.
    QCOMPARE(set.HouseColumns().size(), 3);
    QCOMPARE(set.FindField(QStringLiteral("Stock2"))->DisplayLabel,
             QStringLiteral("warehouse-2|数量"));
    QCOMPARE(set.FindField(QStringLiteral("Fund2"))->DisplayLabel,
             QStringLiteral("warehouse-2|金额"));
    QCOMPARE(set.StockFld->DisplayLabel, QStringLiteral("全部|数量"));
    QVERIFY(set.FindField(QStringLiteral("Stock3"))->Index() < set.StockFld->Index());
    RWareStockWhere w;
    w.EndDate = EndDate;
    QVERIFY(set.Calculate(w));
    QVERIFY(LocateRow(set, QStringLiteral("WareId"), 7));
    // Warehouse 3 has no document for ware 7, so its column is empty rather than 0.
    const QString differences =
        RowDifferences(set, "Stock1=3 Fund1=3 Stock2=-1 Fund2=-1 Stock3=- Stock=2 Fund=2 Price=1");
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

// A warehouse added after the set was made counts in the totals and in the decisions on
// them (the documents are rolled back after).
void StockListsTest::warehouseAddedAfterTheSetCounts() {
    // The set is built before the transaction adds warehouse 4, so its columns were fixed without
    // it; its stock must still count in the totals.
    TWareStockSetAll set(db_);
    db_->BeginTrans();
    TStockFixture f(*db_);
    f.PutIn(QDate(2021, 2, 1), 4, 5, 2, 3);   // ware 5: 0 before
    f.PutIn(QDate(2021, 2, 1), 4, 1, 20, 1);  // ware 1: 25, within its limits 10 to 100
    RWareStockWhere w;
    w.EndDate = EndDate;
    w.HideZero = true;
    // Results are kept in variables and checked only after the rollback. LocateRow records its
    // failure without leaving the function, so the rollback still runs.
    const bool hidden = set.Calculate(w);
    const QList<int> listed = WareIds(set);
    QString differences;
    // Ware 5 now has 2 at 3, all in warehouse 4. Its warehouse 1 figure of 0 shows empty, and the
    // price is 6 / 2 = 3.
    if (LocateRow(set, QStringLiteral("WareId"), 5))
        differences = RowDifferences(set, "Stock1=- Stock=2 Fund=6 Price=3");
    w.HideZero = false;
    w.Warning = true;
    const bool warned = set.Calculate(w);
    const QList<int> outside = WareIds(set);
    db_->RollbackTrans();
    QVERIFY(hidden && warned);
    QCOMPARE(listed, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    // Ware 1 now has 25, within its limits of 10 to 100, so it leaves the warning list.
    QCOMPARE(outside, (QList<int>{3, 4, 6, 8}));
}

void StockListsTest::conditionRecord() {
    TWareStockWhere where;
    // A fresh condition record has today's date and both flags off.
    QCOMPARE(where.EndDateFld->AsDate(), QDate::currentDate());
    QVERIFY(!where.HideZeroFld->AsBoolean());
    QVERIFY(!where.WarningFld->AsBoolean());
    TWareStockSetH set(db_);
    RWareStockWhere w;
    w.EndDate = EndDate;
    w.HouseId = 2;
    w.HouseName = QStringLiteral("warehouse-2");
    w.Warning = true;
    QVERIFY(set.Calculate(w));
    QCOMPARE(set.Where()->EndDateFld->AsDate(), EndDate);
    QCOMPARE(set.Where()->HouseIdFld->AsInteger(), 2);
    QVERIFY(set.Where()->WarningFld->AsBoolean());
    QVERIFY(set.LostTime() >= 0);
}

void StockListsTest::houseStockColumnsByRights_data() {
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("quantity");
    QTest::addColumn<bool>("prices");
    QTest::newRow("sa") << "sa"
                        << "" << true << true;
    QTest::newRow("no stock rights") << "op"
                                     << ",13," << false << false;
    QTest::newRow("quantities only") << "op"
                                     << ",31," << true << false;
    QTest::newRow("prices only") << "op"
                                 << ",25," << false << true;
}

// The columns follow the rights, without any message; the figures are there either way.
void StockListsTest::houseStockColumnsByRights() {
    QFETCH(QString, login);
    QFETCH(QString, rights);
    QFETCH(bool, quantity);
    QFETCH(bool, prices);
    PromptRecorder prompts;
    // The rights are set before the set is built and cleared right after, so the set decides which
    // columns are visible when it is constructed.
    TOperator& op = AppOperator();
    op.LoginId = login;
    op.Rights = rights;
    THouseStockSet set(db_);
    op.Clear();
    QVERIFY(prompts.Texts().isEmpty());
    QVERIFY(set.HouseNameFld->Visible);
    QVERIFY(!set.HouseIdFld->Visible);
    QCOMPARE(set.StockQtyFld->Visible, quantity);
    QCOMPARE(set.AvgPriceFld->Visible, prices);
    QCOMPARE(set.CostFundFld->Visible, prices);
    // Ware 7 gives one row per warehouse, including the empty warehouse 3 with 0 and no price. The
    // figures are checked whatever columns are visible.
    QVERIFY(set.Calculate(7));
    QCOMPARE(set.RecordCount(), 3);
    QString differences = RowDifferences(set, "HouseId=1 StockQty=3 CostFund=3 AvgPrice=1");
    set.MoveTo(1);
    differences += RowDifferences(set, "HouseId=2 StockQty=-1 CostFund=-1 AvgPrice=1");
    set.MoveTo(2);
    differences += RowDifferences(set, "HouseId=3 StockQty=0 CostFund=0 AvgPrice=-");
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

// Without a ware table the list shows the statement's error and reports failure, leaving an
// empty table.
void StockListsTest::failedWareStatementEndsTheList() {
    PromptRecorder prompts;
    TDatabase broken(QStringLiteral("t_stocklists_broken"));
    // The database has no tables, so the ware statement fails.
    QVERIFY(OpenEmptyTestDatabase(broken));
    TWareStockSetH set(&broken);
    RWareStockWhere where;
    where.EndDate = EndDate;
    QVERIFY(!set.Calculate(where));
    // The statement's error reaches the user as a prompt, which PromptRecorder captures.
    QVERIFY(prompts.Last().contains(QStringLiteral("SQL语句错误")));
    QCOMPARE(set.RecordCount(), 0);
}

LUMORA_TEST_MAIN(StockListsTest)
#include "db_stocklists.moc"
