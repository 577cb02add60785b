/*
 * Builds one small stock history in a fresh test database and checks three ledgers computed from
 * it: the warehouse ledger, the department ledger and the ware ledger. initTestCase writes a
 * carry-over balance and the February documents once. The data-driven rows test then runs the
 * chosen ledger's Calculate over a period and compares every row, in order, with an expectation
 * string through RowsDifferences and RowDifferences. The other slots check that a view sort or
 * filter leaves the ledger order alone, the per-kind line cap, rounding and untyped documents, the
 * progress callback and the condition records.
 */
#include <QtTest/QTest>
#include <memory>

#include "data/NumberFormats.h"
#include "masterdata/WareSet.h"
#include "reports/DeptDetailSet.h"
#include "reports/HouseDetailSet.h"
#include "reports/ReportExpect.h"
#include "reports/WareDetailSetH.h"
#include "support/StockFixture.h"
#include "support/TestSupport.h"

namespace {

// Selects which ledger class a data row builds; Q_DECLARE_METATYPE below lets QTest carry it as a
// column.
enum TLedger { HouseLedger, DeptLedger, WareLedger };

// The period most rows use: the fixture's documents fall on February 3 to 10, and one stock-in on
// March 2 falls outside it.
const QDate Feb1(2021, 2, 1);
const QDate Feb28(2021, 2, 28);

// Every row of the set against its expectation, in order; the differences, empty when all
// match.
QString RowsDifferences(TDataSet& set, const QStringList& expected) {
    QStringList differences;
    // A row-count mismatch is reported but does not stop the comparison, so the common leading
    // rows are still checked and wrong figures show alongside the missing or extra rows.
    if (set.RecordCount() != expected.size())
        differences
            << QStringLiteral("%1 rows, expected %2").arg(set.RecordCount()).arg(expected.size());
    for (int v = 0; v < set.RecordCount() && v < expected.size(); ++v) {
        // RowDifferences reads the current row, so the cursor is moved first; the set is left on
        // the last row compared.
        set.MoveTo(v);
        const QString d = RowDifferences(set, expected[v]);
        if (!d.isEmpty())
            differences << QStringLiteral("row %1: %2").arg(v).arg(d);
    }
    return differences.join(QLatin1Char('\n'));
}

}  // namespace

Q_DECLARE_METATYPE(TLedger)

// Ware 1 opens the period with 10 at 100 in warehouse 1 (a carry-over balance); department 1
// made the stock-ins and stock-outs of February.
class LedgersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void rows_data();
    void rows();
    void ledgerOrderIgnoresViewSortAndFilter_data();
    void ledgerOrderIgnoresViewSortAndFilter();
    void wareLedgerCapsEachKindAndSaysSo();
    void wareLedgerLines_data();
    void wareLedgerLines();
    void progressAndConditions();

private:
    // Created in initTestCase and shared by every slot, so documents a slot writes without rolling
    // back stay visible to later slots; deleted in cleanupTestCase.
    TDatabase* db_ = nullptr;
};

void LedgersTest::initTestCase() {
    SetNumberFormats(0, 2);
    db_ = new TDatabase(QStringLiteral("t_ledgers"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    TStockFixture f(*db_);
    for (int w : {1, 2, 3})
        f.Ware(w, 1);
    f.House(3);
    db_->ExecSql(QStringLiteral("insert into department (Id, Name) values (1, 'dept-1')"));
    f.CarryHead(QDate(2020, 12, 31));
    f.CarryLine(1, 1, 10, 10);                                   // h1 w1 10 at 100
    const int in1 = f.PutIn(QDate(2021, 2, 3), 1, 1, 5, 12);     // 60
    const int out1 = f.TakeOut(QDate(2021, 2, 5), 1, 1, 8, 11);  // 88
    f.TakeOut(QDate(2021, 2, 6), 1, 2, 3, 5);                    // w2 15: stock below zero
    f.Regulate(QDate(2021, 2, 7), 1, 1, -3, 10);                 // loss -3, -30
    f.Move(QDate(2021, 2, 8), 1, 2, 1, 2, 10);                   // 20 from h1 to h2
    const int return1 = f.PutIn(QDate(2021, 2, 10), 1, 2, 1, 20, 20, -1);  // w2 return of 20
    // The department is set afterwards with plain updates, so only the first stock-in, the first
    // stock-out and the return belong to department 1, the three rows the department ledger
    // expects.
    db_->ExecSql(
        QStringLiteral("update putin set DeptId=1 where Id in (%1, %2)").arg(in1).arg(return1));
    db_->ExecSql(QStringLiteral("update takeout set DeptId=1 where Id=%1").arg(out1));
    f.PutIn(QDate(2021, 3, 2), 1, 1, 1, 1);  // after the period
}

void LedgersTest::cleanupTestCase() {
    delete db_;
}

void LedgersTest::rows_data() {
    QTest::addColumn<TLedger>("ledger");
    QTest::addColumn<int>("id");  // warehouse (-1: all) or department
    QTest::addColumn<int>("ware");
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("expected");

    // The balance runs 100, +60 = 160, -88 = 72, -15 = 57 (ware 2's stock-out), -30 = 27, -20 = 7
    // (transfer out), and the return, a stock-in with Fund -20, brings it to -13. The opening row
    // is dated the day before the period and has no document id.
    QTest::newRow("warehouse ledger: running balance from the opening amount")
        << HouseLedger << 1 << 0 << Feb1 << Feb28
        << QStringList{
               "BizDate=2021-01-31 Brief=期初结存 BillId=- Qty=- InFund=- OutFund=- Balance=100",
               "BizDate=2021-02-03 Brief=putintype-1 Qty=5 Fund=60 InFund=60 OutFund=- "
               "Balance=160",
               "Brief=takeoutype-1 Qty=8 Fund=-88 InFund=- OutFund=88 Balance=72",
               "Qty=3 Fund=-15 OutFund=15 Balance=57",
               "Brief=盘亏 Qty=3 Fund=-30 InFund=- OutFund=30 Balance=27",
               "Brief=调拨出库 Qty=2 Fund=-20 OutFund=20 Balance=7",
               "Brief=putintype-1 Qty=1 Fund=-20 OutFund=20 Balance=-13"};
    // The opening row comes before a document of the period's first day on both back ends.
    QTest::newRow("warehouse ledger: a document on the first day")
        << HouseLedger << 1 << 0 << QDate(2021, 2, 3) << QDate(2021, 2, 3)
        << QStringList{"BizDate=2021-02-02 Brief=期初结存 BillId=- Balance=100",
                       "BizDate=2021-02-03 Brief=putintype-1 Fund=60 Balance=160"};
    // Only the incoming side of the transfer shows, over an opening balance of 0.
    QTest::newRow("warehouse ledger of the receiving warehouse")
        << HouseLedger << 2 << 0 << Feb1 << Feb28
        << QStringList{"Brief=期初结存 Balance=0",
                       "Brief=调拨入库 Qty=2 Fund=20 InFund=20 OutFund=- Balance=20"};
    // With all warehouses (-1) the transfer's two sides are both left out, so the balance goes
    // from 27 straight to 7 at the return.
    QTest::newRow("warehouse ledger of all warehouses: no transfers")
        << HouseLedger << -1 << 0 << Feb1 << Feb28
        << QStringList{"Brief=期初结存 Balance=100", "Balance=160", "Balance=72", "Balance=57",
                       "Brief=盘亏 Balance=27",      "Balance=7"};
    // No document falls between February 11 and March 1, so only the opening row remains, dated
    // February 10 and carrying the -13 of all earlier documents.
    QTest::newRow("warehouse ledger without documents in the period")
        << HouseLedger << 1 << 0 << QDate(2021, 2, 11) << QDate(2021, 3, 1)
        << QStringList{"BizDate=2021-02-10 Brief=期初结存 Balance=-13"};
    // The department ledger has no opening row. It starts from 0 and lists only documents with
    // DeptId 1, with the return shown as an outgoing 20.
    QTest::newRow("department ledger: running amount from zero")
        << DeptLedger << 1 << 0 << Feb1 << Feb28
        << QStringList{"Brief=putintype-1 House=warehouse-1 Fund=60 InFund=60 Balance=60",
                       "Brief=takeoutype-1 Fund=-88 OutFund=88 Balance=-28",
                       "Fund=-20 InFund=- OutFund=20 Balance=-48"};
    // The price is stock amount over stock quantity, rounded to two places: 160 / 15 = 10.67, 72 /
    // 7 = 10.29, 42 / 4 = 10.5 and 22 / 2 = 11. The stock-out is valued at its document price of
    // 11, so the average moves.
    QTest::newRow("ware ledger: opening row, stock-in, stock-out, loss, transfer out")
        << WareLedger << 1 << 1 << Feb1 << Feb28
        << QStringList{
               "TypeId=-1 BizDate=2021-01-31 Brief=期初结存 InQty=- StockQty=10 "
               "StockFund=100 StockPrice=10",
               "TypeId=0 InQty=5 InPrice=12 InFund=60 OutQty=- Qty=5 Fund=60 "
               "StockQty=15 StockFund=160 StockPrice=10.67",
               "TypeId=1 InQty=- OutQty=8 OutPrice=11 OutFund=88 Qty=-8 Fund=-88 "
               "StockQty=7 StockFund=72 StockPrice=10.29",
               "TypeId=3 Brief=盘亏 OutQty=3 OutFund=30 Qty=-3 Fund=-30 StockQty=4 "
               "StockFund=42 StockPrice=10.5",
               "TypeId=2 Brief=调出 OutQty=2 OutFund=20 StockQty=2 StockFund=22 "
               "StockPrice=11"};
    // Over all warehouses the transfer out is left out, so the ledger ends at the loss with 4
    // worth 42.
    QTest::newRow("ware ledger of all warehouses: no transfers")
        << WareLedger << -1 << 1 << Feb1 << Feb28
        << QStringList{"StockQty=10", "StockQty=15", "StockQty=7",
                       "Brief=盘亏 StockQty=4 StockFund=42"};
    // Zero stock has no price; after the transfer in, the price is 20 / 2 = 10.
    QTest::newRow("ware ledger of the receiving warehouse")
        << WareLedger << 2 << 1 << Feb1 << Feb28
        << QStringList{"StockQty=0 StockFund=0 StockPrice=-",
                       "Brief=调入 InQty=2 InFund=20 StockQty=2 StockFund=20 StockPrice=10"};
    // Ware 2 has no stock in warehouse 1. The stock-out of 3 at 5 leaves -3 worth -15, and the
    // return of 1 worth 20 leaves -4 worth -35; below zero the price stays empty.
    QTest::newRow("ware ledger below zero: no unit price")
        << WareLedger << 1 << 2 << Feb1 << Feb28
        << QStringList{"StockQty=0 StockPrice=-",
                       "OutQty=3 OutFund=15 StockQty=-3 StockFund=-15 StockPrice=-",
                       "Qty=-1 OutQty=1 OutFund=20 StockQty=-4 StockFund=-35 StockPrice=-"};
}

void LedgersTest::rows() {
    QFETCH(TLedger, ledger);
    QFETCH(int, id);
    QFETCH(int, ware);
    QFETCH(QDate, begin);
    QFETCH(QDate, end);
    QFETCH(QStringList, expected);
    // Each branch hands the new set to the unique_ptr before QVERIFY, so a failing Calculate
    // returns without leaking it.
    std::unique_ptr<TDataSet> set;
    switch (ledger) {
        case HouseLedger: {
            auto* s = new THouseDetailSet(db_);
            set.reset(s);
            QVERIFY(s->Calculate(begin, end, id, QString()));
            break;
        }
        case DeptLedger: {
            auto* s = new TDeptDetailSet(db_);
            set.reset(s);
            QVERIFY(s->Calculate(id, QStringLiteral("dept-1"), begin, end));
            break;
        }
        case WareLedger: {
            auto* s = new TWareDetailSetH(db_);
            set.reset(s);
            RWare record;
            QVERIFY(TWareSet::FindWare(ware, record, *db_));
            QVERIFY(s->Calculate(id, QString(), record, begin, end));
            break;
        }
    }
    // After Calculate the cursor is on the first row.
    QCOMPARE(set->RecNo(), 0);
    const QString differences = RowsDifferences(*set, expected);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

void LedgersTest::ledgerOrderIgnoresViewSortAndFilter_data() {
    QTest::addColumn<TLedger>("ledger");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("filter");
    QTest::newRow("warehouse ledger, latest first") << HouseLedger << "BizDate desc"
                                                    << "";
    QTest::newRow("warehouse ledger, filtered") << HouseLedger << ""
                                                << "Qty>2";
    QTest::newRow("warehouse ledger, by amount and filtered") << HouseLedger << "Fund"
                                                              << "Brief<>'盘亏'";
    QTest::newRow("department ledger, latest first") << DeptLedger << "BizDate desc"
                                                     << "";
    QTest::newRow("department ledger, filtered") << DeptLedger << ""
                                                 << "Fund<0";
}

// A grid may sort and filter the ledger's view; the opening row and the running balance still
// follow the ledger's own order, and the view keeps its sort and filter.
void LedgersTest::ledgerOrderIgnoresViewSortAndFilter() {
    QFETCH(TLedger, ledger);
    QFETCH(QString, sort);
    QFETCH(QString, filter);
    // Both ledgers share TDocLedgerSet. One lambda calls the Calculate of the row's kind and the
    // other builds that kind; the static_casts rely on the two agreeing.
    auto calculate = [&](TDocLedgerSet& set) {
        if (ledger == HouseLedger)
            return static_cast<THouseDetailSet&>(set).Calculate(Feb1, Feb28, 1, QString());
        return static_cast<TDeptDetailSet&>(set).Calculate(1, QStringLiteral("dept-1"), Feb1,
                                                           Feb28);
    };
    auto make = [&]() -> std::unique_ptr<TDocLedgerSet> {
        if (ledger == HouseLedger)
            return std::make_unique<THouseDetailSet>(db_);
        return std::make_unique<TDeptDetailSet>(db_);
    };
    // Gives one string per row (date, brief and running balance), read in whatever order the view
    // has at the time.
    auto rows = [](TDocLedgerSet& set) {
        QStringList list;
        for (set.First(); !set.Eof(); set.Next())
            list << QStringLiteral("%1 %2 %3")
                        .arg(set.BizDateFld->AsDate().toString(Qt::ISODate),
                             set.BriefFld->AsString())
                        .arg(set.BalanceFld->AsFloat());
        return list;
    };
    std::unique_ptr<TDocLedgerSet> plain = make();
    QVERIFY(calculate(*plain));
    const QStringList expected = rows(*plain);

    std::unique_ptr<TDocLedgerSet> viewed = make();
    // Sort and filter are set before Calculate, as a grid holding them would have them.
    viewed->SetSort(sort);
    viewed->SetFilter(filter);
    viewed->SetFiltered(!filter.isEmpty());
    QVERIFY(calculate(*viewed));
    QCOMPARE(viewed->Sort(), sort);
    QCOMPARE(viewed->Filtered(), !filter.isEmpty());
    QCOMPARE(viewed->RecNo(), 0);
    // With sort and filter cleared, the rows must equal the reference rows, running balances
    // included.
    viewed->SetFiltered(false);
    viewed->SetSort(QString());
    QCOMPARE(rows(*viewed), expected);
}

// With a cap of two stock-in lines the third is left out and the ledger says so; the stock-out,
// count and transfer lines after it all stay.
void LedgersTest::wareLedgerCapsEachKindAndSaysSo() {
    TStockFixture f(*db_);
    f.Lines(3, QStringLiteral("+1@1 +1@1 -1@1 +1@1 g2@1 m1@1 -1@1"), QDate(2021, 4, 1));
    RWare ware;
    QVERIFY(TWareSet::FindWare(3, ware, *db_));
    TWareDetailSetH set(db_);
    // LineCap limits the lines of each kind. With 2 the third stock-in is dropped, and the stock
    // after the gain is expected as 3, not 4, so the dropped line is not counted in the running
    // stock either.
    set.LineCap = 2;
    QVERIFY(set.Calculate(1, QString(), ware, QDate(2021, 4, 1), QDate(2021, 4, 30)));
    QVERIFY(set.Capped());
    QString differences = RowsDifferences(
        set, {"StockQty=0", "TypeId=0 StockQty=1", "TypeId=0 StockQty=2", "TypeId=1 StockQty=1",
              "TypeId=3 Brief=盘盈 StockQty=3", "TypeId=2 Brief=调出 StockQty=2",
              "TypeId=1 BizDate=2021-04-07 StockQty=1"});
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    // With a cap of 3 nothing is dropped: 8 rows, and the stock ends at 0 + 1 + 1 - 1 + 1 + 2 - 1
    // - 1 = 2.
    set.LineCap = 3;
    QVERIFY(set.Calculate(1, QString(), ware, QDate(2021, 4, 1), QDate(2021, 4, 30)));
    QVERIFY(!set.Capped());
    QCOMPARE(set.RecordCount(), 8);
    set.Last();
    QCOMPARE(set.StockQtyFld->AsFloat(), 2.0);
}

void LedgersTest::wareLedgerLines_data() {
    QTest::addColumn<int>("qtyDecimals");
    QTest::addColumn<QString>("lines");  // of ware 4 in warehouse 1 from May 1st
    QTest::addColumn<bool>("untyped");   // the stock-in and stock-out documents have no type
    QTest::addColumn<QStringList>("expected");
    // 0.1 + 0.2 - 0.3 is not exactly zero in floating point, but with two quantity decimals the
    // stock counts as 0 and gets no price, while the amount keeps 0.9 - 0.87 = 0.03.
    QTest::newRow("stock of zero after rounding has no price")
        << 2 << "+0.1@3=0.3 +0.2@3=0.6 -0.3@2.9=0.87" << false
        << QStringList{"StockQty=0 StockPrice=-", "StockQty=0.1 StockPrice=3",
                       "StockQty=0.3 StockFund=0.9 StockPrice=3",
                       "StockQty=0 StockFund=0.03 StockPrice=-"};
    QTest::newRow("documents without a type")
        << 0 << "+5@2 -2@2" << true
        << QStringList{"StockQty=0", "TypeId=0 Brief=- InQty=5 StockQty=5",
                       "TypeId=1 Brief=- OutQty=2 StockQty=3 StockFund=6 StockPrice=2"};
}

// The lines are written in a transaction rolled back after the ledger was made.
void LedgersTest::wareLedgerLines() {
    QFETCH(int, qtyDecimals);
    QFETCH(QString, lines);
    QFETCH(bool, untyped);
    QFETCH(QStringList, expected);
    // The quantity decimals change only for this row. They are set back to 0 before any QVERIFY
    // can return, so later slots keep the usual format.
    SetNumberFormats(qtyDecimals, 2);
    db_->BeginTrans();
    TStockFixture f(*db_);
    f.Ware(4, 1);
    const QDate may1(2021, 5, 1);
    f.Lines(4, lines, may1);
    // TypeId is cleared on every stock-in and stock-out from May 1. The expected brief is then
    // empty, while the ledger's own TypeId still tells stock-in (0) from stock-out (1).
    if (untyped)
        for (const char* table : {"putin", "takeout"})
            db_->ExecSql(QStringLiteral("update %1 set TypeId=null where BizDate>=%2")
                             .arg(QLatin1String(table), db_->DateLiteral(may1)));
    RWare ware;
    TWareDetailSetH set(db_);
    // The result is kept in done and checked only after the rollback, so a failure does not leave
    // the transaction open; the computed rows stay in the set.
    const bool done = TWareSet::FindWare(4, ware, *db_) &&
                      set.Calculate(1, QString(), ware, may1, QDate(2021, 5, 31));
    db_->RollbackTrans();
    SetNumberFormats(0, 2);
    QVERIFY(done);
    const QString differences = RowsDifferences(set, expected);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

void LedgersTest::progressAndConditions() {
    TDeptDetailSet dept(db_);
    QList<QPair<int, int>> calls;
    // The callback gets the total and the position: one call for each of the department ledger's
    // three rows.
    dept.OnProgress = [&](int total, int position) { calls << qMakePair(total, position); };
    QVERIFY(dept.Calculate(1, QStringLiteral("dept-1"), Feb1, Feb28));
    QCOMPARE(calls, (QList<QPair<int, int>>{{3, 1}, {3, 2}, {3, 3}}));
    // Where() holds the conditions the last Calculate was given.
    QCOMPARE(dept.Where()->DeptIdFld->AsInteger(), 1);
    QCOMPARE(dept.Where()->DeptNameFld->AsString(), QStringLiteral("dept-1"));
    QCOMPARE(dept.Where()->EndDateFld->AsDate(), Feb28);

    TWareDetailSetH ware(db_);
    RWare record;
    QVERIFY(TWareSet::FindWare(1, record, *db_));
    QVERIFY(ware.Calculate(-1, QStringLiteral("(全部)"), record, Feb1, Feb28));
    // The ware id is kept as text, and the code comes from the ware record passed in.
    QCOMPARE(ware.Where()->WareIdFld->AsString(), QStringLiteral("1"));
    QCOMPARE(ware.Where()->WareCodeFld->AsString(), QStringLiteral("W1"));
    QCOMPARE(ware.Where()->HouseNameFld->AsString(), QStringLiteral("(全部)"));
    QVERIFY(ware.LostTime() >= 0);

    // Templates print the chosen warehouse from HouseId2 and HouseName2.
    QVERIFY(ware.Calculate(2, QStringLiteral("warehouse-2"), record, Feb1, Feb28));
    THouseDetailSet house(db_);
    QVERIFY(house.Calculate(Feb1, Feb28, 2, QStringLiteral("warehouse-2")));
    // Both ledgers fill HouseId, HouseId2 and HouseName2 with the chosen warehouse.
    for (const TPeriodWhere* where : {ware.Where(), house.Where()}) {
        QCOMPARE(where->HouseIdFld->AsInteger(), 2);
        QCOMPARE(where->HouseId2Fld->AsInteger(), 2);
        QCOMPARE(where->HouseName2Fld->AsString(), QStringLiteral("warehouse-2"));
    }
}

LUMORA_TEST_MAIN(LedgersTest)
#include "db_ledgers.moc"
