/*
 * Tests TWareCalc against one database seeded once for the whole test case: an opening balance and
 * a set of documents for wares 1, 2 and 4 across houses 1 to 5. Each row of balances() sets the
 * number formats, opens the calculator with one of five openers, optionally cut off at a date, and
 * then reads one sum. It compares that sum's quantity, fund and price, whose rounding follows the
 * formats, and resets the formats at the end. A separate test uses a database with no tables and
 * expects the opener to return -1, an SQL error prompt to be shown and the sum to be zero.
 */
#include <QtTest/QTest>

#include "data/NumberFormats.h"
#include "support/StockFixture.h"
#include "support/TestSupport.h"
#include "valuation/WareCalc.h"

namespace {

// Picks the TWareCalc opener a row calls: HouseWare takes house and ware, Ware only the ware,
// House only the house, and All and EveryHouse take neither.
enum TOpener { HouseWare, Ware, House, All, EveryHouse };
// What is summed: SumHouse(house), SumWare(ware), SumHouseWare(house, ware), or the ware's
// rows as added up (RawSumWare).
enum TSum { ByHouse, ByWare, ByPair, RawWare };

}  // namespace

// Registering both enums lets QTest carry them in data columns.
Q_DECLARE_METATYPE(TOpener)
Q_DECLARE_METATYPE(TSum)

// Documents of wares 1, 2 and 4 in warehouses 1 to 5 with an opening balance of ware 1; the
// figures of each case are worked out in the comments of balances_data().
class WareCalcTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void balances_data();
    void balances();
    void failedStatementReturnsMinusOne();

private:
    // Created in initTestCase and deleted in cleanupTestCase, so every data row of balances reads
    // the same seeded documents.
    TDatabase* db_ = nullptr;
};

void WareCalcTest::initTestCase() {
    db_ = new TDatabase(QStringLiteral("t_warecalc"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    TStockFixture f(*db_);
    // Ware 3 is created but gets no documents, so the "ware without documents" row sums a ware
    // that exists and still expects zeros.
    for (int w : {1, 2, 3, 4})
        f.Ware(w, 1);
    // The carry head and line give house 1 an opening 10 of ware 1 worth 20. Rows cut off before
    // this date still count it.
    f.CarryHead(QDate(2020, 1, 31));
    f.CarryLine(1, 1, 10, 2, 20);
    f.PutIn(QDate(2020, 2, 1), 1, 1, 5, 3);                // h1 +5 +15
    // The trailing -1 makes this put-in a return, so it subtracts: -2 in quantity and -6 in fund.
    f.PutIn(QDate(2020, 2, 2), 1, 1, 2, 3, f.Auto, -1);    // h1 return: -2 -6
    f.TakeOut(QDate(2020, 2, 3), 1, 1, 4, 5);              // h1 -4 -20
    f.TakeOut(QDate(2020, 2, 4), 1, 1, 1, 5, f.Auto, -1);  // h1 return: +1 +5
    // The move takes 3 worth 6 out of house 1 and adds the same to house 2, so sums of ware 1 over
    // all houses cancel it (11 and 16).
    f.Move(QDate(2020, 2, 5), 1, 2, 1, 3, 2);              // h1 -3 -6, h2 +3 +6
    f.Regulate(QDate(2020, 2, 6), 2, 1, -1, 2, -2);        // h2 loss -1 -2
    f.Regulate(QDate(2020, 2, 7), 1, 1, 2, 2, 4);          // h1 gain +2 +4
    f.PutIn(QDate(2020, 3, 1), 2, 2, 7, 1.5);              // h2 +7 +10.50
    // House 3 only ever loses ware 2, which gives the negative stock checked by the "negative
    // stock" rows.
    f.TakeOut(QDate(2020, 3, 2), 3, 2, 5, 10);             // h3 -5 -50
    // The 2.5 quantities in houses 4 and 5 exercise quantity rounding under different decimal
    // settings.
    f.PutIn(QDate(2020, 3, 3), 4, 4, 2.5, 2);              // h4 +2.5 +5
    f.TakeOut(QDate(2020, 3, 4), 5, 4, 2.5, 2);            // h5 -2.5 -5
}

void WareCalcTest::cleanupTestCase() {
    delete db_;
}

// Price is fund over quantity, rounded to the price decimals. For example, 12/9 = 1.333… gives
// 1.33 with two decimals and 1.333 with three.
void WareCalcTest::balances_data() {
    QTest::addColumn<TOpener>("opener");
    QTest::addColumn<int>("house");  // opener's warehouse, and SumHouse's when summing a house
    QTest::addColumn<int>("ware");
    QTest::addColumn<QDate>("upTo");
    QTest::addColumn<TSum>("summed");
    QTest::addColumn<int>("qtyDecimals");
    QTest::addColumn<int>("priceDecimals");
    QTest::addColumn<double>("qty");
    QTest::addColumn<double>("fund");
    QTest::addColumn<double>("price");

    // A null date means there is no cut-off, so every document counts.
    const QDate none;
    // 10+5-2-4+1-3+2 = 9; 20+15-6-20+5-6+4 = 12
    QTest::newRow("house ware, all dates")
        << HouseWare << 1 << 1 << none << ByHouse << 0 << 2 << 9.0 << 12.0 << 1.33;
    QTest::newRow("three price decimals")
        << HouseWare << 1 << 1 << none << ByHouse << 0 << 3 << 9.0 << 12.0 << 1.333;
    // 10+5-2-4 = 9; 20+15-6-20 = 9
    QTest::newRow("house ware, up to a date")
        << HouseWare << 1 << 1 << QDate(2020, 2, 3) << ByHouse << 0 << 2 << 9.0 << 9.0 << 1.0;
    // 2020-01-15 comes before every document and before the carry date, yet the opening 10 worth
    // 20 is still summed.
    QTest::newRow("opening balance is never bounded")
        << HouseWare << 1 << 1 << QDate(2020, 1, 15) << ByHouse << 0 << 2 << 10.0 << 20.0 << 2.0;
    // +3 -1 = 2; 6-2 = 4
    QTest::newRow("transfer in and count loss")
        << HouseWare << 2 << 1 << none << ByHouse << 0 << 2 << 2.0 << 4.0 << 2.0;
    QTest::newRow("ware without documents")
        << HouseWare << 1 << 3 << none << ByHouse << 0 << 2 << 0.0 << 0.0 << 0.0;
    // The expected price is -10, not the 10 that -50 / -5 would give.
    QTest::newRow("negative stock, price sign reversed")
        << HouseWare << 3 << 2 << none << ByHouse << 0 << 2 << -5.0 << -50.0 << -10.0;
    // 2.5 rounds to 3 (half away from zero); 5/3
    QTest::newRow("quantity rounds up")
        << HouseWare << 4 << 4 << none << ByHouse << 0 << 2 << 3.0 << 5.0 << 1.67;
    // -2.5 rounds to -3, and the price is -5 / 3 = -1.67.
    QTest::newRow("negative quantity rounds away from zero")
        << HouseWare << 5 << 4 << none << ByHouse << 0 << 2 << -3.0 << -5.0 << -1.67;
    // With one quantity decimal, 2.5 stays as it is and the price is 5 / 2.5 = 2.
    QTest::newRow("one quantity decimal keeps 2.5")
        << HouseWare << 4 << 4 << none << ByHouse << 1 << 2 << 2.5 << 5.0 << 2.0;
    QTest::newRow("ware in every warehouse, one house")
        << Ware << 1 << 1 << none << ByHouse << 0 << 2 << 9.0 << 12.0 << 1.33;
    // The cut-off is inclusive: the move of 2020-02-05 counts, while the loss of 2020-02-06 does
    // not, leaving 3 worth 6.
    QTest::newRow("ware in every warehouse, second house")
        << Ware << 2 << 1 << QDate(2020, 2, 5) << ByHouse << 0 << 2 << 3.0 << 6.0 << 2.0;
    // transfers cancel: 10+5-2-4+1+2-1 = 11; 20+15-6-20+5+4-2 = 16
    QTest::newRow("ware summed over its warehouses")
        << Ware << 0 << 1 << none << ByWare << 0 << 2 << 11.0 << 16.0 << 1.45;
    QTest::newRow("house, one ware")
        << House << 1 << 1 << none << ByWare << 0 << 2 << 9.0 << 12.0 << 1.33;
    QTest::newRow("house, ware absent there")
        << House << 1 << 2 << none << ByWare << 0 << 2 << 0.0 << 0.0 << 0.0;
    QTest::newRow("house, transfer in then loss")
        << House << 2 << 1 << none << ByWare << 0 << 2 << 2.0 << 4.0 << 2.0;
    QTest::newRow("house, up to the transfer")
        << House << 2 << 1 << QDate(2020, 2, 5) << ByWare << 0 << 2 << 3.0 << 6.0 << 2.0;
    QTest::newRow("all warehouses")
        << All << 0 << 1 << none << ByWare << 0 << 2 << 11.0 << 16.0 << 1.45;
    // 7-5 = 2; 10.5-50 = -39.5
    QTest::newRow("all warehouses, negative amount")
        << All << 0 << 2 << none << ByWare << 0 << 2 << 2.0 << -39.5 << -19.75;
    // Only the opening balance falls on or before 2020-01-31.
    QTest::newRow("all warehouses, before the documents")
        << All << 0 << 1 << QDate(2020, 1, 31) << ByWare << 0 << 2 << 10.0 << 20.0 << 2.0;
    // OpenEveryHouse loads all houses at once, and SumHouseWare then picks out one house and ware
    // pair.
    QTest::newRow("every house, one pair")
        << EveryHouse << 1 << 1 << none << ByPair << 0 << 2 << 9.0 << 12.0 << 1.33;
    QTest::newRow("every house, pair up to the transfer")
        << EveryHouse << 2 << 1 << QDate(2020, 2, 5) << ByPair << 0 << 2 << 3.0 << 6.0 << 2.0;
    QTest::newRow("every house, pair after the count loss")
        << EveryHouse << 2 << 1 << none << ByPair << 0 << 2 << 2.0 << 4.0 << 2.0;
    QTest::newRow("every house, opening balance never bounded")
        << EveryHouse << 1 << 1 << QDate(2020, 1, 15) << ByPair << 0 << 2 << 10.0 << 20.0 << 2.0;
    QTest::newRow("every house, negative pair")
        << EveryHouse << 3 << 2 << none << ByPair << 0 << 2 << -5.0 << -50.0 << -10.0;
    QTest::newRow("every house, ware absent from the house")
        << EveryHouse << 1 << 2 << none << ByPair << 0 << 2 << 0.0 << 0.0 << 0.0;
    QTest::newRow("every house, pair of another house's ware")
        << EveryHouse << 4 << 4 << none << ByPair << 0 << 2 << 3.0 << 5.0 << 1.67;
    QTest::newRow("every house, ware over its warehouses")
        << EveryHouse << 0 << 1 << none << ByWare << 0 << 2 << 11.0 << 16.0 << 1.45;
    // 2.5 as added up, not rounded, no price
    QTest::newRow("ware's sums as added up")
        << HouseWare << 4 << 4 << none << RawWare << 0 << 2 << 2.5 << 5.0 << 0.0;
}

void WareCalcTest::balances() {
    QFETCH(TOpener, opener);
    QFETCH(int, house);
    QFETCH(int, ware);
    QFETCH(QDate, upTo);
    QFETCH(TSum, summed);
    QFETCH(int, qtyDecimals);
    QFETCH(int, priceDecimals);
    QFETCH(double, qty);
    QFETCH(double, fund);
    QFETCH(double, price);

    // The formats are set before the calculator is built and opened, because the expected figures
    // depend on them.
    SetNumberFormats(qtyDecimals, priceDecimals);
    TWareCalc calc(db_);
    // Starts at -1 so that a row whose opener was never called fails the check below.
    int rows = -1;
    switch (opener) {
        case HouseWare:
            rows = calc.OpenHouseWare(house, ware, upTo);
            break;
        case Ware:
            rows = calc.OpenWare(ware, upTo);
            break;
        case House:
            rows = calc.OpenHouse(house, upTo);
            break;
        case All:
            rows = calc.OpenAll(upTo);
            break;
        case EveryHouse:
            rows = calc.OpenEveryHouse(upTo);
            break;
    }
    // An opener returns -1 when its statement fails, as failedStatementReturnsMinusOne shows.
    QVERIFY(rows >= 0);
    TStockSum sum;
    switch (summed) {
        case ByHouse:
            sum = calc.SumHouse(house);
            break;
        case ByWare:
            sum = calc.SumWare(ware);
            break;
        case ByPair:
            sum = calc.SumHouseWare(house, ware);
            break;
        case RawWare:
            sum = calc.RawSumWare(ware);
            break;
    }
    QCOMPARE(sum.Qty, qty);
    QCOMPARE(sum.Fund, fund);
    QCOMPARE(sum.Price, price);
    // Restores zero decimals so the next row or test starts from the same formats.
    SetNumberFormats(0, 0);
}

void WareCalcTest::failedStatementReturnsMinusOne() {
    PromptRecorder prompts;
    TDatabase broken(QStringLiteral("t_warecalc_broken"));
    // Without tables, the opener's SQL statement fails.
    QVERIFY(OpenEmptyTestDatabase(broken));  // no tables
    TWareCalc calc(&broken);
    QCOMPARE(calc.OpenHouseWare(1, 1), -1);
    // The failure is reported through a prompt whose text contains the SQL error message.
    QVERIFY(prompts.Last().contains(QStringLiteral("SQL语句错误")));
    // Summing after a failed open still returns a sum, and its quantity is zero.
    const TStockSum sum = calc.SumHouse(1);
    QCOMPARE(sum.Qty, 0.0);
}

LUMORA_TEST_MAIN(WareCalcTest)
#include "db_warecalc.moc"
