#include <QtTest/QTest>
#include <cmath>

#include "data/AppSettings.h"
#include "data/NumberFormats.h"
#include "data/Operator.h"
#include "documents/RegulateLineRules.h"
#include "support/TestSupport.h"

namespace {

using TRules = TRegulateLineRules;

// Null where the table says "" (an empty cell), otherwise the number.
QVariant Num(const char* text) {
    const QString t = QString::fromLatin1(text);
    return t.isEmpty() ? QVariant() : QVariant(t.toDouble());
}

RRegulatedl CountLine(qint64 ware, QVariant book, QVariant counted, QVariant price) {
    RRegulatedl l;
    l.WareId = ware;
    l.BookQty = book;
    l.ReguQty = counted;
    l.Price = price;
    return l;
}

// Restores the number formats a test changed.
struct TFormats {
    TFormats(int qty, int price) { SetNumberFormats(qty, price); }
    ~TFormats() { SetNumberFormats(2, 2); }
};

}  // namespace

class RegulateLineRulesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lineRules_data();
    void lineRules();
    void stockPriceAskedOnlyForAnEmptyPriceUnderOption2();
    void rulesOnTheLineSet();
    void documentChecks_data();
    void documentChecks();
};

void RegulateLineRulesTest::initTestCase() {
    SetNumberFormats(2, 2);
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
}

void RegulateLineRulesTest::lineRules_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("qtyDecimals");
    QTest::addColumn<int>("priceDecimals");
    QTest::addColumn<QVariant>("book");
    QTest::addColumn<QVariant>("counted");
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<double>("stockPrice");  // option 2's stock unit price
    QTest::addColumn<QVariant>("wantCounted");
    QTest::addColumn<double>("wantQty");
    QTest::addColumn<QVariant>("wantPrice");
    QTest::addColumn<double>("wantFund");

    auto row = [](const char* name, int option, int qd, int pd, const char* book,
                  const char* counted, const char* price, double stock, const char* wantCounted,
                  double qty, const char* wantPrice, double fund) {
        QTest::newRow(name) << option << qd << pd << Num(book) << Num(counted) << Num(price)
                            << stock << Num(wantCounted) << qty << Num(wantPrice) << fund;
    };
    // The difference and the sign of the amount.
    row("counted below book: a loss", 0, 2, 2, "10", "8", "3", 0, "8", -2, "3", -6);
    row("counted above book: a gain", 0, 2, 2, "10", "12", "3", 0, "12", 2, "3", 6);
    row("counted at book: nothing moves", 0, 2, 2, "10", "10", "3", 0, "10", 0, "3", 0);
    row("counted 0", 0, 2, 2, "10", "0", "3", 0, "0", -10, "3", -30);
    row("empty count counts as 0, stays empty", 0, 2, 2, "5", "", "2", 0, "", -5, "2", -10);
    row("no stock at all", 0, 2, 2, "0", "7", "0", 0, "7", 7, "0", 0);
    row("negative book stock", 0, 2, 2, "-3", "2", "4", 0, "2", 5, "4", 20);
    // Rounding by the number formats; halves away from zero.
    row("2.456 -> 2.46, 3.14159 -> 3.142, amount 7.73", 0, 2, 3, "0", "2.456", "3.14159", 0, "2.46",
        2.46, "3.142", 7.73);
    row("difference without binary noise", 0, 2, 2, "0.3", "0.1", "1", 0, "0.1", -0.2, "1", -0.2);
    row("whole quantities: 2.5 -> 3", 0, 0, 2, "0", "2.5", "1", 0, "3", 3, "1", 3);
    row("whole quantities: loss -2.5 -> -3", 0, 0, 2, "5.5", "3", "1", 0, "3", -3, "1", -3);
    row("amount to two decimals", 0, 3, 4, "0", "1.333", "0.3333", 0, "1.333", 1.333, "0.3333",
        0.44);
    // A negative price turns round: the price is never negative, the amount follows Qty.
    row("negative price on a loss", 0, 2, 2, "10", "8", "-3", 0, "8", -2, "3", -6);
    row("negative price on a gain", 0, 2, 2, "10", "12", "-3", 0, "12", 2, "3", 6);
    row("negative price, no difference", 0, 2, 2, "4", "4", "-3", 0, "4", 0, "3", 0);
    // The default of an empty price by the price option.
    row("manual: empty price stays empty", 0, 2, 2, "0", "4", "", 9, "4", 4, "", 0);
    row("out reference price", 1, 2, 2, "0", "4", "", 9, "4", 4, "2.5", 10);
    row("stock unit price", 2, 2, 2, "0", "4", "", 9, "4", 4, "9", 36);
    row("stock unit price 0 leaves it empty", 2, 2, 2, "0", "4", "", 0, "4", 4, "", 0);
    row("in reference price", 3, 2, 2, "0", "4", "", 9, "4", 4, "1.5", 6);
    row("option 4: no amount to start from, price typed", 4, 2, 2, "0", "4", "", 9, "4", 4, "", 0);
    row("option 4 values a typed price", 4, 2, 2, "10", "8", "3", 9, "8", -2, "3", -6);
    row("a typed price beats the default", 1, 2, 2, "0", "4", "7", 9, "4", 4, "7", 28);
    row("default is rounded too: 2.5 -> 3", 1, 2, 0, "0", "4", "", 9, "4", 4, "3", 12);
}

void RegulateLineRulesTest::lineRules() {
    QFETCH(int, option);
    QFETCH(int, qtyDecimals);
    QFETCH(int, priceDecimals);
    QFETCH(QVariant, book);
    QFETCH(QVariant, counted);
    QFETCH(QVariant, price);
    QFETCH(double, stockPrice);
    QFETCH(QVariant, wantCounted);
    QFETCH(double, wantQty);
    QFETCH(QVariant, wantPrice);
    QFETCH(double, wantFund);
    const TFormats formats(qtyDecimals, priceDecimals);

    RRegulatedl l = CountLine(1, book, counted, price);
    l.WareInPrice = 1.5;
    l.WareOutPrice = 2.5;
    TRules::ApplyRules(l, option, [&] { return stockPrice; });
    QCOMPARE(l.ReguQty.isNull(), wantCounted.isNull());
    QCOMPARE(l.ReguQty.toDouble(), wantCounted.toDouble());
    QCOMPARE(l.Qty.toDouble(), wantQty);
    QCOMPARE(l.Price.isNull(), wantPrice.isNull());
    QCOMPARE(l.Price.toDouble(), wantPrice.toDouble());
    QVERIFY(!l.Fund.isNull());
    QCOMPARE(l.Fund.toDouble(), wantFund);
    // Never a negative zero: it would show as "-0.00".
    QVERIFY(!std::signbit(l.Fund.toDouble()) || l.Fund.toDouble() != 0);
    QVERIFY(!std::signbit(l.Qty.toDouble()) || l.Qty.toDouble() != 0);
}

// The stock price costs a statement: it is asked for only when option 2 has an empty price to
// fill; an empty reference price of options 1 and 3 gives 0.
void RegulateLineRulesTest::stockPriceAskedOnlyForAnEmptyPriceUnderOption2() {
    int asked = 0;
    auto lookup = [&] {
        ++asked;
        return 5.0;
    };
    for (int option : {0, 1, 3, 4}) {
        RRegulatedl l = CountLine(1, 0.0, 2.0, QVariant());
        TRules::ApplyRules(l, option, lookup);
        if (option == 1 || option == 3)
            QCOMPARE(l.Price, QVariant(0.0));
    }
    RRegulatedl typed = CountLine(1, 0.0, 2.0, 1.0);
    TRules::ApplyRules(typed, TRules::StockPrice, lookup);
    QCOMPARE(asked, 0);
    RRegulatedl empty = CountLine(1, 0.0, 2.0, QVariant());
    TRules::ApplyRules(empty, TRules::StockPrice, lookup);
    QCOMPARE(asked, 1);
    QCOMPARE(empty.Price.toDouble(), 5.0);
}

// The line set as the editor holds it: a ware added with its book figures, then the counted
// quantity typed and the line posted again, the rules run as the set's before-post handler as
// the editor wires them; the stock price is asked for the header's warehouse and the line's
// ware.
void RegulateLineRulesTest::rulesOnTheLineSet() {
    TRegulatedlSet set;
    TRules rules(set);
    set.SetBeforePost([&](TDataSet&) { rules.ApplyRules(3); });
    rules.PriceOption = TRules::StockPrice;
    QList<std::pair<int, int>> asked;
    rules.SetStockPriceLookup([&](int house, int ware) {
        asked << std::pair{house, ware};
        return 6.0;
    });
    RWare ware;
    ware.Id = 7;
    ware.Code = QStringLiteral("A7");
    ware.Name = QStringLiteral("垫圈");
    ware.Unit = QStringLiteral("个");
    ware.InPrice = 1.0;
    ware.CostId = 2;
    rules.AddWare(ware, TStockSum{10, 30, 3});
    QVERIFY(set.Inserting());
    set.Post();
    QCOMPARE(set.RecordCount(), 1);
    QCOMPARE(set.WareIdFld->AsInteger(), 7);
    QCOMPARE(set.WareNameFld->AsString(), QStringLiteral("垫圈"));
    QCOMPARE(set.WareCostIdFld->AsInteger(), 2);
    QVERIFY(set.dlIdFld->AsInteger() < 1);
    QCOMPARE(set.BookQtyFld->AsFloat(), 10.0);
    QVERIFY(set.ReguQtyFld->IsNull());
    QCOMPARE(set.QtyFld->AsFloat(), -10.0);
    QCOMPARE(set.PriceFld->AsFloat(), 3.0);  // the book price, not the option's default
    QCOMPARE(set.FundFld->AsFloat(), -30.0);
    QVERIFY(asked.isEmpty());

    set.Edit();
    set.ReguQtyFld->SetValue(8.0);
    set.PriceFld->SetNull();
    set.Post();
    QCOMPARE(asked, (QList<std::pair<int, int>>{{3, 7}}));
    QCOMPARE(set.QtyFld->AsFloat(), -2.0);
    QCOMPARE(set.PriceFld->AsFloat(), 6.0);
    QCOMPARE(set.FundFld->AsFloat(), -12.0);
    QCOMPARE(set.WareNameFld->AsString(), QStringLiteral("垫圈"));

    const RRegulatedls lines = set.AsDatas();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].BookQty.toDouble(), 10.0);
    QCOMPARE(lines[0].ReguQty.toDouble(), 8.0);
}

void RegulateLineRulesTest::documentChecks_data() {
    QTest::addColumn<QList<qint64>>("wares");
    QTest::addColumn<QString>("text");
    QTest::newRow("one line") << QList<qint64>{1} << QString();
    QTest::newRow("no line") << QList<qint64>{}
                             << QStringLiteral("\r\n明细不能为空,至少需要添加一条记录");
    QTest::newRow("a ware twice, named both ways")
        << QList<qint64>{1, 1}
        << QStringLiteral("\r\n明细第 1 行与第 2 行的记录重复\r\n明细第 2 行与第 1 行的记录重复");
    QTest::newRow("three of a kind among others")
        << QList<qint64>{5, 2, 5, 3, 5}
        << QStringLiteral(
               "\r\n明细第 1 行与第 3 行的记录重复\r\n明细第 1 行与第 5 行的记录重复"
               "\r\n明细第 3 行与第 1 行的记录重复\r\n明细第 3 行与第 5 行的记录重复"
               "\r\n明细第 5 行与第 1 行的记录重复\r\n明细第 5 行与第 3 行的记录重复");
}

// A count passes the warehouse right of its kind for every operator, and has no quantity
// check: a counted 0 or an empty count is a line like any other. A ware on two lines is refused
// even where setting 40 allows it on other documents: both lines would take its whole book
// quantity.
void RegulateLineRulesTest::documentChecks() {
    QFETCH(QList<qint64>, wares);
    QFETCH(QString, text);
    RRegulate bill;
    bill.HouseId = 1;
    bill.HouseName = QStringLiteral("甲库");
    bill.HandmanId = 1;
    for (qint64 w : wares)
        bill.Lines << CountLine(w, 3.0, w == 2 ? QVariant() : QVariant(0.0), 1.0);
    AppOperator().LoginId = QStringLiteral("clerk");
    AppSettings().AllowDuplicateWares = true;
    QCOMPARE(TRules::DocumentChecks(bill), text);
    QVERIFY(TRules::HouseRightRefusals(1, bill.HouseName, true).isEmpty());
    AppOperator().LoginId = QStringLiteral("sa");

    // The same on the editor's line set.
    TRegulatedlSet set;
    set.SetAsDatas(bill.Lines);
    QCOMPARE(TRules(set).LineRefusals().join(QString()), text);
}

LUMORA_TEST_MAIN(RegulateLineRulesTest)
#include "tst_regulatelinerules.moc"
