#include <QtTest/QTest>

#include "data/NumberFormats.h"
#include "documents/DocumentFixture.h"
#include "documents/RegulateBill2.h"
#include "documents/RegulateImport.h"
#include "documents/RegulateLineRules.h"
#include "masterdata/WareSet.h"
#include "support/StockFixture.h"
#include "support/TestSupport.h"
#include "valuation/WareCalc.h"

Q_DECLARE_METATYPE(TSheetRow)

namespace {

const QDate CountDay(2026, 3, 10);

// A sheet from rows of cells; the first is the title row, row numbers count from 1.
TSheetRows Sheet(const QList<QVariantList>& rows) {
    TSheetRows sheet;
    int number = 0;
    for (const QVariantList& cells : rows)
        sheet << TSheetRow{++number, cells};
    return sheet;
}

const QVariantList Titles{QStringLiteral("货号"), QStringLiteral("助查码"), QStringLiteral("品名"),
                          QStringLiteral("盘点数量"), QStringLiteral("单价")};
const QVariant Empty;

QString S(const char* text) {
    return QString::fromUtf8(text);
}

TStockSum StockAt(TDatabase& db, int house, int ware, const QDate& day) {
    TWareCalc calc(&db);
    calc.OpenHouseWare(house, ware, day);
    return calc.SumHouse(house);
}

RRegulate CountHead(int house) {
    RRegulate bill;
    bill.HouseId = house;
    bill.BizDate = CountDay;
    bill.HandmanId = 1;
    bill.Billman = QStringLiteral("sa");
    return bill;
}

}  // namespace

class RegulateCountTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void addWareTakesBookAtBusinessDate_data();
    void addWareTakesBookAtBusinessDate();
    void stockPriceDefaultIsOverAllDates();
    void savedCountMovesStockByDifference();
    void importBuildsOneUnauditedCount();
    void importReportsEveryBadRow_data();
    void importReportsEveryBadRow();
    void importRefusals();

private:
    qint64 Counts() { return CountOf(*db_, QStringLiteral("select count(*) from regulate")); }
    TDatabase* db_ = nullptr;
};

// Warehouse 1: ware 1 in 10 at 3.00 on 3-1 and 5 at 4.20 on 3-20; ware 2 in 4 at 2.50 on 3-1,
// out 1 at 2.50 on 3-5; ware 3 never. Warehouse 2: ware 1 in 7 at 1.00. Wares 4 and 5 share the
// code C001; only 5 has a look-up code.
void RegulateCountTest::initTestCase() {
    db_ = new TDatabase(QStringLiteral("t_regulatecount"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    AddDocumentFixture(*db_);
    for (const char* ware : {"(4, 'C001', null, '同号4', 0)", "(5, 'C001', 'TH5', '同号5', 0)"})
        db_->Execute(QStringLiteral("insert into ware(Id, Code, LookId, Name, CostId) values") +
                     QString::fromUtf8(ware));
    TStockFixture f(*db_);
    f.PutIn(QDate(2026, 3, 1), 1, 1, 10, 3);
    f.PutIn(QDate(2026, 3, 20), 1, 1, 5, 4.2);
    f.PutIn(QDate(2026, 3, 1), 1, 2, 4, 2.5);
    f.TakeOut(QDate(2026, 3, 5), 1, 2, 1, 2.5);
    f.PutIn(QDate(2026, 3, 1), 2, 1, 7, 1);
    LogInAs(QStringLiteral("sa"));
}

void RegulateCountTest::cleanupTestCase() {
    delete db_;
}

void RegulateCountTest::init() {
    SetNumberFormats(2, 2);
}

void RegulateCountTest::addWareTakesBookAtBusinessDate_data() {
    QTest::addColumn<int>("house");
    QTest::addColumn<int>("ware");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<double>("book");
    QTest::addColumn<double>("price");
    QTest::newRow("stock up to the day") << 1 << 1 << CountDay << 10.0 << 3.0;
    QTest::newRow("a stock-in on the day counts") << 1 << 1 << QDate(2026, 3, 20) << 15.0 << 3.4;
    QTest::newRow("less what went out") << 1 << 2 << CountDay << 3.0 << 2.5;
    QTest::newRow("the other warehouse") << 2 << 1 << CountDay << 7.0 << 1.0;
    QTest::newRow("before the first stock-in") << 1 << 1 << QDate(2026, 2, 28) << 0.0 << 0.0;
    QTest::newRow("a ware never stocked") << 1 << 3 << CountDay << 0.0 << 0.0;
}

// The ware is added with its stock in the header's warehouse up to and including the business
// date; the counted quantity is the operator's, so the line first shows all of it as a loss.
void RegulateCountTest::addWareTakesBookAtBusinessDate() {
    QFETCH(int, house);
    QFETCH(int, ware);
    QFETCH(QDate, day);
    QFETCH(double, book);
    QFETCH(double, price);
    RWare w;
    QVERIFY(TWareSet::FindWare(ware, w, *db_));
    TRegulatedlSet lines;
    TRegulateLineRules rules(lines, *db_);
    rules.PriceOption = TRegulateLineRules::WareOutPrice;
    rules.AddWare(w, house, day);
    rules.PostLine(house);
    QCOMPARE(lines.RecordCount(), 1);
    QCOMPARE(lines.WareCodeFld->AsString(), w.Code);
    QCOMPARE(lines.BookQtyFld->AsFloat(), book);
    QCOMPARE(lines.PriceFld->AsFloat(), price);  // 0 too: the option's default is not taken
    QVERIFY(!lines.PriceFld->IsNull());
    QCOMPARE(lines.QtyFld->AsFloat(), -book);
    QCOMPARE(lines.FundFld->AsFloat(), RoundFund(-book * price) + 0.0);
}

// Option 2 fills a cleared price with the stock unit price over all dates, later documents
// included, unlike the book price at the business date.
void RegulateCountTest::stockPriceDefaultIsOverAllDates() {
    RWare w;
    QVERIFY(TWareSet::FindWare(1, w, *db_));
    TRegulatedlSet lines;
    TRegulateLineRules rules(lines, *db_);
    rules.PriceOption = TRegulateLineRules::StockPrice;
    rules.AddWare(w, 1, CountDay);
    rules.PostLine(1);
    QCOMPARE(lines.PriceFld->AsFloat(), 3.0);
    lines.Edit();
    lines.ReguQtyFld->SetValue(12.0);
    lines.PriceFld->SetNull();
    rules.PostLine(1);
    QCOMPARE(lines.PriceFld->AsFloat(), 3.4);  // (30 + 21) / 15
    QCOMPARE(lines.FundFld->AsFloat(), 6.8);
}

// Book 10 counted 8 at 3.00: the warehouse loses 2 and 6.00 as of the count's date; a ware
// counted at its book quantity changes nothing.
void RegulateCountTest::savedCountMovesStockByDifference() {
    RWare loss;
    RWare even;
    QVERIFY(TWareSet::FindWare(1, loss, *db_));
    QVERIFY(TWareSet::FindWare(2, even, *db_));
    TRegulatedlSet lines;
    TRegulateLineRules rules(lines, *db_);
    for (const auto& [ware, counted] : {std::pair{loss, 8.0}, std::pair{even, 3.0}}) {
        rules.AddWare(ware, 1, CountDay);
        lines.ReguQtyFld->SetValue(counted);
        rules.PostLine(1);
    }
    RRegulate bill = CountHead(1);
    bill.Lines = lines.AsDatas();
    QCOMPARE(bill.Lines[0].Qty.toDouble(), -2.0);
    QCOMPARE(bill.Lines[0].Fund.toDouble(), -6.0);
    QCOMPARE(bill.Lines[1].Qty.toDouble(), 0.0);
    QCOMPARE(bill.Lines[1].Fund.toDouble(), 0.0);
    QCOMPARE(TRegulateLineRules::DocumentChecks(bill, *db_), QString());
    const TStockSum before = StockAt(*db_, 1, 2, CountDay);
    QString msg;
    QVERIFY2(TRegulateBill2::Save(bill, msg, {}, nullptr, *db_), qPrintable(msg));

    const TStockSum after = StockAt(*db_, 1, 1, CountDay);
    QCOMPARE(after.Qty, 8.0);
    QCOMPARE(after.Fund, 24.0);
    QCOMPARE(StockAt(*db_, 1, 1, CountDay.addDays(-1)).Qty, 10.0);
    const TStockSum untouched = StockAt(*db_, 1, 2, CountDay);
    QCOMPARE(untouched.Qty, before.Qty);
    QCOMPARE(untouched.Fund, before.Fund);

    QString removed;
    QVERIFY2(TRegulateBill2::Remove(bill, removed, *db_), qPrintable(removed));
}

// A good sheet: one unaudited count with a line per row in sheet order, each with its book
// quantity in the warehouse at the date; wares by code or by look-up code, numbers typed as
// text read as numbers, a blank row skipped. An empty price keeps the book price, and a ware
// without one gets the price option's default (3: the stock-in reference price).
void RegulateCountTest::importBuildsOneUnauditedCount() {
    const TSheetRows sheet = Sheet({
        Titles,
        {S("A001"), Empty, S("螺丝"), 12.0, 3.5},
        {Empty, S("LM"), S("螺母"), S(" 3 "), Empty},
        {Empty, Empty, Empty, Empty, Empty},
        {S("没有这个"), S("DP"), S("垫片"), 20.0, Empty},
        {S("C001"), S("TH5"), S("同号5"), 1.0, 2.0},
    });
    RRegulate bill = CountHead(1);
    bill.Note = QStringLiteral("期初库存");
    TImportProblems problems;
    QString msg;
    const qint64 counts = Counts();
    QVERIFY2(RegulateImport::ImportCount(sheet, bill, TRegulateLineRules::WareInPrice, problems,
                                         msg, {}, *db_),
             qPrintable(msg + (problems.isEmpty() ? QString() : problems.first().Text())));
    QCOMPARE(Counts(), counts + 1);

    RRegulate stored;
    stored.Id = bill.Id;
    QVERIFY(TRegulateBill2::Load(stored, *db_));
    QVERIFY(stored.Code.startsWith(QStringLiteral("PD")));
    QVERIFY(stored.CheckTime.isNull());
    QCOMPARE(stored.Billman, QStringLiteral("sa"));
    QCOMPARE(stored.HouseName, QStringLiteral("甲库"));
    QCOMPARE(stored.HandmanName, QStringLiteral("张三"));
    QCOMPARE(stored.BizDate.toDate(), CountDay);
    QCOMPARE(stored.Note, QStringLiteral("期初库存"));
    struct TWant {
        qint64 ware;
        double book, counted, qty, price, fund;
    };
    const QList<TWant> want{
        {1, 10, 12, 2, 3.5, 7},   // by code, typed price
        {2, 3, 3, 0, 2.5, 0},     // by look-up code, the book price kept
        {3, 0, 20, 20, 0.5, 10},  // an unknown code falls back to the look-up code; no book
                                  // price: the stock-in reference price
        {5, 0, 1, 1, 2, 2}};      // a shared code narrowed by the look-up code
    QCOMPARE(stored.Lines.size(), want.size());
    double total = 0;
    for (int i = 0; i < want.size(); ++i) {
        const RRegulatedl& l = stored.Lines[i];
        QCOMPARE(l.WareId, want[i].ware);
        QCOMPARE(l.BookQty.toDouble(), want[i].book);
        QCOMPARE(l.ReguQty.toDouble(), want[i].counted);
        QCOMPARE(l.Qty.toDouble(), want[i].qty);
        QCOMPARE(l.Price.toDouble(), want[i].price);
        QCOMPARE(l.Fund.toDouble(), want[i].fund);
        total += want[i].fund;
    }
    QCOMPARE(stored.Fund.toDouble(), total);
    QCOMPARE(StockAt(*db_, 1, 3, CountDay).Qty, 20.0);

    QString removed;
    QVERIFY2(TRegulateBill2::Remove(stored, removed, *db_), qPrintable(removed));
}

void RegulateCountTest::importReportsEveryBadRow_data() {
    QTest::addColumn<TSheetRows>("sheet");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("unknown code, text quantity, blank row")
        << Sheet({Titles,
                  {S("X999"), Empty, Empty, 5.0, 1.0},
                  {S("A001"), Empty, Empty, S("abc"), 1.0},
                  {Empty, Empty, Empty, Empty, Empty},
                  {S("A002"), Empty, Empty, 2.0, 1.0},
                  {Empty, S("ZZ"), Empty, S("x"), S("y")}})
        << QStringList{S("第2行: 没有这个货品: 货号 X999"), S("第3行 盘点数量: 不是数字: abc"),
                       S("第6行: 没有这个货品: 助查码 ZZ"), S("第6行 盘点数量: 不是数字: x"),
                       S("第6行 单价: 不是数字: y")};
    QTest::newRow("bad numbers") << Sheet({Titles,
                                           {S("A001"), Empty, Empty, Empty, 1.0},
                                           {S("A002"), Empty, Empty, -1.0, 1.0},
                                           {S("B001"), Empty, Empty, S("1,5"), -2.0}})
                                 << QStringList{S("第2行 盘点数量: 不能为空"),
                                                S("第3行 盘点数量: 不能为负数: -1"),
                                                S("第4行 盘点数量: 不是数字: 1,5"),
                                                S("第4行 单价: 不能为负数: -2")};
    QTest::newRow("one ware twice, ambiguous code, no ware named")
        << Sheet({Titles,
                  {S("A001"), Empty, Empty, 1.0, 1.0},
                  {Empty, S("LS"), Empty, 2.0, 1.0},
                  {S("C001"), Empty, Empty, 1.0, 1.0},
                  {Empty, Empty, S("垫片"), 1.0, 1.0}})
        << QStringList{S("第3行: 与第2行是同一货品: A001 螺丝"),
                       S("第4行 货号: C001 有 2 个货品, 无法确定是哪一个"),
                       S("第5行: 没有货号或助查码")};
    QTest::newRow("missing columns") << Sheet({{S("货号"), S("数量")}, {S("A001"), 1.0}})
                                     << QStringList{S("第1行: 缺少列: 盘点数量, 单价")};
    QTest::newRow("no code column at all")
        << Sheet({{S("品名"), S("盘点数量"), S("单价")}, {S("螺丝"), 1.0, 1.0}})
        << QStringList{S("第1行: 缺少列: 货号或助查码")};
    QTest::newRow("titles only") << Sheet({Titles, {Empty, Empty}})
                                 << QStringList{S("第1行: 工作表中没有要导入的行")};
}

// Every problem of the sheet at once, with its row; nothing stored.
void RegulateCountTest::importReportsEveryBadRow() {
    QFETCH(TSheetRows, sheet);
    QFETCH(QStringList, problems);
    const qint64 counts = Counts();
    RRegulate bill = CountHead(1);
    TImportProblems found;
    QString msg;
    QVERIFY(!RegulateImport::ImportCount(sheet, bill, 0, found, msg, {}, *db_));
    QStringList texts;
    for (const TImportProblem& p : found)
        texts << p.Text();
    QCOMPARE(texts, problems);
    QCOMPARE(Counts(), counts);
    QVERIFY(bill.Id == 0);

    // The editor's lines stay as they were.
    TRegulatedlSet lines;
    QVERIFY(!RegulateImport::ReadLines(sheet, 1, CountDay, 0, lines, found, *db_));
    QCOMPARE(lines.RecordCount(), 0);
}

void RegulateCountTest::importRefusals() {
    const TSheetRows good = Sheet({Titles, {S("A001"), Empty, Empty, 9.0, 3.0}});
    const qint64 counts = Counts();
    TImportProblems problems;
    QString msg;

    RRegulate noHouse = CountHead(9);
    QVERIFY(!RegulateImport::ImportCount(good, noHouse, 0, problems, msg, {}, *db_));
    QCOMPARE(msg, QStringLiteral("没有这个仓库(Id=9)."));
    RRegulate noHandman = CountHead(1);
    noHandman.HandmanId = 8;
    QVERIFY(!RegulateImport::ImportCount(good, noHandman, 0, problems, msg, {}, *db_));
    QCOMPARE(msg, QStringLiteral("没有这个经手人(Id=8)."));
    RRegulate noDate = CountHead(1);
    noDate.BizDate = QVariant();
    QVERIFY(!RegulateImport::ImportCount(good, noDate, 0, problems, msg, {}, *db_));
    QCOMPARE(msg, QStringLiteral("盘点日期无效."));

    // A refusal after writing (the negative-stock control) rolls the whole count back.
    RRegulate refused = CountHead(1);
    bool asked = false;
    QVERIFY(!RegulateImport::ImportCount(
        good, refused, 0, problems, msg,
        [&](QObject*, const RRegulate& written) {
            asked = written.Lines.size() == 1 && written.Id > 0;
            return false;
        },
        *db_));
    QVERIFY(asked);
    QCOMPARE(msg, QString());
    QCOMPARE(Counts(), counts);
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from regulatedl")),
             CountOf(*db_, QStringLiteral("select count(*) from regulatedl d, regulate m where "
                                          "d.MastId=m.Id")));
    QCOMPARE(StockAt(*db_, 1, 1, CountDay).Qty, 10.0);
}

LUMORA_TEST_MAIN(RegulateCountTest)
#include "db_regulatecount.moc"
