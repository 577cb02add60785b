/*
 * Builds one stock database of warehouses, ware classes and documents, then checks the warehouse,
 * class and ware summaries and their one-warehouse variants against expected rows. Each figures
 * row names a report kind, a warehouse, a period and a row key. CalculateRow builds the matching
 * summary set, runs it with an RPeriodWhere and moves to the key's row, and RowDifferences then
 * compares only the fields named in the expected text. initTestCase must run first because it
 * writes the shared documents once. balanceCheck and sameFiguresAfterCarryOver open their own
 * fresh databases, so their writes never reach the shared figures.
 */
#include <QtTest/QTest>

#include "data/NumberFormats.h"
#include "reports/HouseTotalSet.h"
#include "reports/ReportExpect.h"
#include "reports/WareTotalSet.h"
#include "reports/WclassTotalSet.h"
#include "support/StockFixture.h"
#include "support/TestSupport.h"
#include "valuation/StockCarrier.h"

namespace {

// Chooses the set CalculateRow builds; the H kinds are the one-warehouse summaries and are the
// only ones given a nonzero HouseId by the rows below.
enum TReport { House, Wclass, WclassH, Ware, WareH };

const QDate Feb1(2021, 2, 1);
const QDate Feb28(2021, 2, 28);

// Classes 1. (ware 1) with its sub-class 1.2. (ware 2) and 3. (ware 3); ware 4 has no class.
// Warehouse 3 has no documents. Every ware is costed by the running average, so a carry-over
// keeps the amounts of the documents it replaces.
void WriteDocuments(TDatabase& db) {
    TStockFixture f(db);
    for (int w : {1, 2, 3, 4})
        f.Ware(w, 1);
    f.WareClass(1, QStringLiteral("1."));
    f.WareClass(2, QStringLiteral("1.2."));
    f.WareClass(3, QStringLiteral("3."));
    f.Classify(1, 1);
    f.Classify(2, 2);
    f.Classify(3, 3);
    // Warehouse 3 is created with no document, which the "without documents" rows in figures_data
    // depend on.
    f.House(3);
    // The carry-over head is dated before every document, so its line is ware 1's opening stock in
    // warehouse 1 for every period tested.
    f.CarryHead(QDate(2020, 12, 31));
    f.CarryLine(1, 1, 10, 20);                           // h1 w1 10, 200
    f.PutIn(QDate(2021, 1, 10), 1, 2, 5, 4);             // h1 w2 5, 20
    f.PutIn(QDate(2021, 1, 31), 2, 4, 5, 12);            // h2 w4 5, 60: the day before the period
    f.PutIn(Feb1, 1, 1, 10, 3);                          // h1 w1 +10, 30: the first day counts
    f.PutIn(QDate(2021, 2, 5), 1, 1, 4, 25, 100, -1);    // h1 w1 return of 4, 100
    f.TakeOut(QDate(2021, 2, 10), 1, 2, 2, 40);          // h1 w2 -2, 80
    f.TakeOut(QDate(2021, 2, 11), 1, 2, 1, 15, 15, -1);  // h1 w2 return of 1, 15
    f.Move(QDate(2021, 2, 12), 1, 2, 1, 5, 2);           // w1 5, 10 from h1 to h2
    f.Regulate(QDate(2021, 2, 15), 2, 4, -3, 10);        // h2 w4 loss -3, -30
    f.Regulate(QDate(2021, 2, 16), 1, 3, 1, 7);          // h1 w3 gain 1, 7
    f.Move(QDate(2021, 2, 20), 2, 1, 1, 5, 2);           // w1 5, 10 back from h2 to h1
    f.PutIn(Feb28, 1, 3, 2, 6);                          // h1 w3 2, 12: the last day counts
    f.PutIn(QDate(2021, 3, 1), 1, 1, 100, 1);            // after the period
}

// Calculates one summary and moves to the row of the key (warehouse id, class code or ware
// id); false when the calculation failed or the row is missing.
bool CalculateRow(TDatabase& db, TReport report, int house, const QDate& begin, const QDate& end,
                  const QString& key, std::unique_ptr<TQzClientDataSet>& set) {
    RPeriodWhere w;
    w.BeginDate = begin;
    w.EndDate = end;
    w.HouseId = house;
    bool done = false;
    QString keyField;
    // Warehouse and ware keys are numeric, so the key starts as an integer; the class case
    // replaces it with the text code, because codes such as "1." or "all" are not numbers.
    QVariant keyValue = key.toInt();
    switch (report) {
        case House: {
            auto* s = new THouseTotalSet(&db);
            // The owning pointer takes the set before Calculate, so the caller can read it or
            // inspect its rows even when the calculation returns false.
            set.reset(s);
            done = s->Calculate(w);
            keyField = QStringLiteral("HouseId");
            break;
        }
        case Wclass:
        case WclassH: {
            // The static_cast gives both branches of the conditional the base type; without it the
            // two derived pointer types have no common type.
            TWclassTotalBase* s = report == Wclass
                                      ? static_cast<TWclassTotalBase*>(new TWclassTotalSet(&db))
                                      : new TWclassTotalSetH(&db);
            set.reset(s);
            done = s->Calculate(w);
            keyField = QStringLiteral("WclassCode");
            keyValue = key;
            break;
        }
        case Ware:
        case WareH: {
            TWareTotalBase* s = report == Ware
                                    ? static_cast<TWareTotalBase*>(new TWareTotalSet(&db))
                                    : new TWareTotalSetH(&db);
            set.reset(s);
            done = s->Calculate(w);
            keyField = QStringLiteral("WareId");
            break;
        }
    }
    // LocateRow runs only after a successful calculation; a missing row and a failed calculation
    // both return false.
    return done && LocateRow(*set, keyField, keyValue);
}

}  // namespace

// Registers the enum so addColumn<TReport> and QFETCH can carry it through the test data.
Q_DECLARE_METATYPE(TReport)

class SummariesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void figures_data();
    void figures();
    void classRowsInTreeOrder();
    void progressByPhase_data();
    void progressByPhase();
    void conditionsAreStored();
    void balanceCheck_data();
    void balanceCheck();
    void sameFiguresAfterCarryOver();

private:
    // Created in initTestCase and deleted in cleanupTestCase; every shared test reads the
    // documents written there.
    TDatabase* db_ = nullptr;
};

void SummariesTest::initTestCase() {
    SetNumberFormats(2, 2);
    db_ = new TDatabase(QStringLiteral("t_summaries"));
    // A failure in initTestCase skips every test slot, so no test runs on a half-built database.
    QVERIFY(OpenFreshTestDatabase(*db_));
    WriteDocuments(*db_);
}

void SummariesTest::cleanupTestCase() {
    delete db_;
}

// Opening balances by ware on Jan 31: w1 200 (h1), w2 20 (h1), w4 60 (h2); closing on Feb 28:
// w1 130 (16 units, all in h1), w2 -45 (4), w3 19 (3), w4 30 (2).
void SummariesTest::figures_data() {
    QTest::addColumn<TReport>("report");
    QTest::addColumn<int>("house");
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // 220 + (42 - 100) - (80 - 15) + (10 - 10) + 7 = 104
    QTest::newRow("warehouse: return, stock-out return, transfers both ways")
        << House << 0 << Feb1 << Feb28 << "1"
        << "BeginFund=220 InFund0=42 InFund1=100 InFund9=-58 OutFund0=80 OutFund1=15 "
           "OutFund9=65 MoveFund0=10 MoveFund1=10 MoveFund9=0 ReguFund0=7 ReguFund1=- "
           "ReguFund9=7 EndFund=104";
    // Warehouse 2 opens with ware 4's 60 from the day before the period. The transfer of 10 in and
    // 10 out cancels, and the count loss of 30 shows as ReguFund1=30 with ReguFund9=-30, so 60 -
    // 30 = 30.
    QTest::newRow("warehouse: count loss as a positive figure")
        << House << 0 << Feb1 << Feb28 << "2"
        << "BeginFund=60 InFund0=- InFund9=0 OutFund9=0 MoveFund0=10 MoveFund1=10 ReguFund0=- "
           "ReguFund1=30 ReguFund9=-30 EndFund=30";
    // Nothing happens here, yet the nets and the balances read 0 while the individual columns read
    // "-".
    QTest::newRow("warehouse without documents")
        << House << 0 << Feb1 << Feb28 << "3"
        << "BeginFund=0 InFund0=- InFund1=- InFund9=0 OutFund0=- OutFund9=0 MoveFund0=- "
           "MoveFund9=0 ReguFund1=- ReguFund9=0 EndFund=0";
    // Only the Feb 1 stock-in of 30 falls in the period: 220 + 30 = 250.
    QTest::newRow("warehouse: period of its first day only")
        << House << 0 << Feb1 << Feb1 << "1"
        << "BeginFund=220 InFund0=30 EndFund=250";
    // 220 + 30 - 100 - 80 + 15 - 10 + 7 = 82 up to Feb 16
    QTest::newRow("warehouse: opening up to the day before the period")
        << House << 0 << QDate(2021, 2, 17) << QDate(2021, 2, 28) << "1"
        << "BeginFund=82 InFund0=12 MoveFund0=10 ReguFund0=- EndFund=104";

    // All wares together: opening 200 + 20 + 60 = 280, closing 130 - 45 + 19 + 30 = 134, and
    // ReguFund9 = 7 - 30 = -23. No MoveFund column is expected, since transfers only move stock
    // between warehouses.
    QTest::newRow("class summary: all wares")
        << Wclass << 0 << Feb1 << Feb28 << "all"
        << "BeginFund=280 InFund0=42 InFund1=100 InFund9=-58 OutFund0=80 OutFund1=15 "
           "OutFund9=65 ReguFund0=7 ReguFund1=30 ReguFund9=-23 EndFund=134 PingHeing=-";
    // Ware 1 plus sub-class ware 2: opening 200 + 20 = 220, closing 130 + (-45) = 85, and InFund9
    // = 30 - 100 = -70.
    QTest::newRow("class summary: a class includes its sub-class")
        << Wclass << 0 << Feb1 << Feb28 << "1."
        << "BeginFund=220 InFund0=30 InFund1=100 InFund9=-70 OutFund0=80 OutFund1=15 "
           "OutFund9=65 ReguFund0=- ReguFund9=- EndFund=85 PingHeing=-";
    // Ware 2 alone: 20 - 65 = -45, so a closing can be negative.
    QTest::newRow("class summary: the sub-class alone")
        << Wclass << 0 << Feb1 << Feb28 << "1.2."
        << "BeginFund=20 InFund0=- InFund9=- OutFund9=65 EndFund=-45";
    // Ware 3 has no opening stock: 12 + 7 = 19.
    QTest::newRow("class summary: empty opening, zero columns empty")
        << Wclass << 0 << Feb1 << Feb28 << "3."
        << "BeginFund=- InFund0=12 InFund1=- InFund9=12 OutFund9=- ReguFund0=7 ReguFund9=7 "
           "EndFund=19";
    // The "null" key is the row of wares without a class, here only ware 4: 60 - 30 = 30.
    QTest::newRow("class summary: wares without a class")
        << Wclass << 0 << Feb1 << Feb28 << "null"
        << "BeginFund=60 InFund9=- ReguFund1=30 ReguFund9=-30 EndFund=30";
    // In warehouse 2, ware 4's opening of 60 less the loss of 30 gives 30. Ware 1's 10 in and 10
    // out leave MoveFund9 empty.
    QTest::newRow("class summary of one warehouse: transfers in and out")
        << WclassH << 2 << Feb1 << Feb28 << "all"
        << "BeginFund=60 MoveFund0=10 MoveFund1=10 MoveFund9=- ReguFund1=30 EndFund=30 "
           "PingHeing=-";
    // Ware 1 only passes through warehouse 2, so the class's opening and closing are both empty.
    QTest::newRow("class summary of one warehouse: a class with transfers only")
        << WclassH << 2 << Feb1 << Feb28 << "1."
        << "BeginFund=- MoveFund0=10 MoveFund1=10 MoveFund9=- EndFund=-";
    // Unlike the warehouse summary row for warehouse 3, this summary leaves even the nets and the
    // balances empty.
    QTest::newRow("class summary of a warehouse without documents")
        << WclassH << 3 << Feb1 << Feb28 << "all"
        << "BeginFund=- InFund9=- OutFund9=- MoveFund9=- ReguFund9=- EndFund=- PingHeing=-";

    // Ware 1: the return of 4 at 100 nets against the stock-in of 10 at 30, giving InQty 6 and
    // InFund -70. Closing is 10 + 6 = 16 units and 200 - 70 = 130.
    QTest::newRow("ware summary: a reversing stock-in nets the stock-in")
        << Ware << 0 << Feb1 << Feb28 << "1"
        << "StockA=10 FundA=200 InQty=6 InFund=-70 OutQty=- ReguQty=- StockZ=16 FundZ=130 "
           "PingHeing=-";
    // Ware 2: 2 out less 1 returned gives OutQty 1 and OutFund 80 - 15 = 65. Closing is 5 - 1 = 4
    // units and 20 - 65 = -45.
    QTest::newRow("ware summary: a reversing stock-out nets the stock-out")
        << Ware << 0 << Feb1 << Feb28 << "2"
        << "StockA=5 FundA=20 InQty=- OutQty=1 OutFund=65 StockZ=4 FundZ=-45";
    // Ware 3: stock-in of 2 plus gain of 1 gives 3 units, and 12 + 7 = 19.
    QTest::newRow("ware summary: no opening stock, gain and stock-in")
        << Ware << 0 << Feb1 << Feb28 << "3"
        << "StockA=- FundA=- InQty=2 InFund=12 ReguQty=1 ReguFund=7 StockZ=3 FundZ=19";
    // Ware 4: 5 - 3 = 2 units, and 60 - 30 = 30.
    QTest::newRow("ware summary: a count loss is signed")
        << Ware << 0 << Feb1 << Feb28 << "4"
        << "StockA=5 FundA=60 ReguQty=-3 ReguFund=-30 StockZ=2 FundZ=30";
    // Ware 1 arrives on Feb 12 and leaves on Feb 20, so the net transfer and both balances are
    // empty.
    QTest::newRow("ware summary of one warehouse: 5 in, 5 out")
        << WareH << 2 << Feb1 << Feb28 << "1"
        << "StockA=- MoveInQty=5 MoveInFund=10 MoveOutQty=5 MoveOutFund=10 MoveQty=- "
           "MoveFund=- StockZ=- FundZ=- PingHeing=-";
    // Up to Feb 15 only the Feb 12 arrival has happened, so the net and the closing are 5 units
    // worth 10.
    QTest::newRow("ware summary of one warehouse: 5 in")
        << WareH << 2 << Feb1 << QDate(2021, 2, 15) << "1"
        << "MoveInQty=5 MoveInFund=10 MoveOutQty=- MoveQty=5 MoveFund=10 StockZ=5 FundZ=10";
    // All of ware 1's stock starts and ends in warehouse 1, so its figures match the
    // whole-database row and the two transfers net to nothing.
    QTest::newRow("ware summary of the sending warehouse")
        << WareH << 1 << Feb1 << Feb28 << "1"
        << "StockA=10 FundA=200 InQty=6 InFund=-70 MoveInQty=5 MoveOutQty=5 MoveQty=- StockZ=16 "
           "FundZ=130 PingHeing=-";
    // Ware 4 is held only in warehouse 2, yet warehouse 1's summary still has a row for it, with
    // empty columns; CalculateRow must find that row.
    QTest::newRow("ware summary of one warehouse: other warehouses' stock stays out")
        << WareH << 1 << Feb1 << Feb28 << "4"
        << "StockA=- ReguQty=- StockZ=- FundZ=-";
}

void SummariesTest::figures() {
    QFETCH(TReport, report);
    QFETCH(int, house);
    QFETCH(QDate, begin);
    QFETCH(QDate, end);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    std::unique_ptr<TQzClientDataSet> set;
    // This fails both when the calculation fails and when the key has no row.
    QVERIFY(CalculateRow(*db_, report, house, begin, end, key, set));
    // An empty result means every named field matched; otherwise the text is printed with the
    // failure.
    const QString differences = RowDifferences(*set, expected);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

// The class rows follow the tree, and their second name is indented four spaces per level.
void SummariesTest::classRowsInTreeOrder() {
    TStockFixture f(*db_);
    // Code "1.10." sorts before "1.2." as text, and "10." sorts before "3.", so these two classes
    // show whether rows follow the tree or plain text order.
    f.WareClass(4, QStringLiteral("10."));
    f.WareClass(5, QStringLiteral("1.10."));
    TWclassTotalSet set(db_);
    RPeriodWhere w;
    w.BeginDate = Feb1;
    w.EndDate = Feb28;
    const bool done = set.Calculate(w);
    // The extra classes are deleted before the QVERIFY can return early, so later tests never see
    // them.
    db_->ExecSql(QStringLiteral("delete from wareclass where Id in (4, 5)"));
    QVERIFY(done);
    QStringList codes;
    QStringList names;
    for (int v = 0; v < set.RecordCount(); ++v) {
        codes << set.WclassCodeFld->StringAt(v);
        names << set.WclassName2Fld->StringAt(v);
    }
    // "all" comes first and "null" last. "1.10." follows "1.2." under its parent, and "10."
    // follows "3.".
    QCOMPARE(codes, (QStringList{"all", "1.", "1.2.", "1.10.", "3.", "10.", "null"}));
    // The first and last rows carry fixed names, not class names.
    QCOMPARE(names.value(0), QStringLiteral("全部"));
    QCOMPARE(names.value(1), QStringLiteral("    class 1."));
    QCOMPARE(names.value(2), QStringLiteral("        class 1.2."));
    QCOMPARE(names.value(3), QStringLiteral("          class 1.10."));
    QCOMPARE(names.value(6), QStringLiteral("未分类"));
    set.First();
    // Record numbers start at 0.
    QCOMPARE(set.RecNo(), 0);
    set.MoveTo(1);
    // The indented text is also what WclassNameFld holds for record 1.
    QCOMPARE(set.WclassNameFld->AsString(), QStringLiteral("    class 1."));
}

void SummariesTest::progressByPhase_data() {
    QTest::addColumn<TReport>("report");
    QTest::addColumn<int>("rows");  // N: wares, or classes with the all and unclassified rows
    // Five rows: all, 1., 1.2., 3. and null.
    QTest::newRow("class summary") << Wclass << 5;
    // One row for each of the four wares.
    QTest::newRow("ware summary of one warehouse") << WareH << 4;
}

// Four phases of N rows each: the positions climb to 4N, one call per row and phase.
void SummariesTest::progressByPhase() {
    QFETCH(TReport, report);
    QFETCH(int, rows);
    std::unique_ptr<TQzClientDataSet> set;
    if (report == Wclass)
        set.reset(new TWclassTotalSet(db_));
    else
        set.reset(new TWareTotalSetH(db_));
    QList<int> positions;
    // A failing QCOMPARE here returns only from the lambda, but the test is still marked failed.
    // Every call must report the same total of 4N.
    set->OnProgress = [&](int total, int position) {
        QCOMPARE(total, 4 * rows);
        positions << position;
    };
    RPeriodWhere w;
    w.BeginDate = Feb1;
    w.EndDate = Feb28;
    w.HouseId = 1;
    if (report == Wclass)
        QVERIFY(static_cast<TWclassTotalSet*>(set.get())->Calculate(w));
    else
        QVERIFY(static_cast<TWareTotalSetH*>(set.get())->Calculate(w));
    // For the class summary that is 20 calls, numbered 1 to 20 with no gaps or repeats.
    QCOMPARE(positions.size(), 4 * rows);
    for (int i = 0; i < positions.size(); ++i)
        QCOMPARE(positions[i], i + 1);
}

// The ware summary keeps the conditions it ran with and selects wares by class and name.
void SummariesTest::conditionsAreStored() {
    TWareTotalSet set(db_);
    RPeriodWhere w;
    w.BeginDate = Feb1;
    w.EndDate = Feb28;
    // The class is selected by its code; selecting "1." also takes in wares of sub-class "1.2.".
    w.WclassId = QStringLiteral("1.");
    w.WclassName = QStringLiteral("class 1.");
    QVERIFY(set.Calculate(w));
    QCOMPARE(set.RecordCount(), 2);  // wares 1 and 2: the class and its sub-class
    QCOMPARE(set.Where()->BeginDateFld->AsDate(), Feb1);
    QCOMPARE(set.Where()->WclassIdFld->AsString(), QStringLiteral("1."));
    QCOMPARE(set.Where()->WclassNameFld->AsString(), QStringLiteral("class 1."));
    // This value selects the wares that have no class, here only ware 4.
    w.WclassId = QStringLiteral("sys-nulled");
    QVERIFY(set.Calculate(w));
    QCOMPARE(set.RecordCount(), 1);
    // With a single row, the set is already on it.
    QCOMPARE(set.WareIdFld->AsInteger(), 4);
}

void SummariesTest::balanceCheck_data() {
    QTest::addColumn<TReport>("report");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // Opening 10.004 reads 10.00, the period's 5.004 reads 5.00 in the class summary, and the
    // closing 15.008 reads 15.01.
    QTest::newRow("class summary, a cent apart")
        << WclassH << "1."
        << "BeginFund=10 InFund9=5 EndFund=15.01 PingHeing=0.01";
    // The ware summary's period amounts are not rounded: 15.01 - (10.00 + 5.004).
    QTest::newRow("ware summary, less than a cent apart")
        << WareH << "1"
        << "FundA=10 InFund=5.004 FundZ=15.01 PingHeing=0.006";
    // Amounts of whole cents add up exactly.
    QTest::newRow("whole cents balance") << WareH << "2"
                                         << "FundA=10 FundZ=12.5 PingHeing=-";
}

void SummariesTest::balanceCheck() {
    QFETCH(TReport, report);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // A separate database keeps these fractional amounts out of the shared figures.
    TDatabase db(QStringLiteral("t_summaries_check"));
    QVERIFY(OpenFreshTestDatabase(db));
    TStockFixture f(db);
    f.Ware(1, 1);
    f.Ware(2, 1);
    f.WareClass(1, QStringLiteral("1."));
    f.Classify(1, 1);
    f.CarryHead(QDate(2020, 12, 31));
    f.CarryLine(1, 1, 1, 10.004, 10.004);
    f.CarryLine(1, 2, 1, 10, 10);
    f.PutIn(QDate(2021, 2, 3), 1, 1, 1, 5.004, 5.004);
    f.PutIn(QDate(2021, 2, 3), 1, 2, 1, 2.5, 2.5);
    std::unique_ptr<TQzClientDataSet> set;
    // All three rows run for warehouse 1.
    QVERIFY(CalculateRow(db, report, 1, Feb1, Feb28, key, set));
    const QString differences = RowDifferences(*set, expected);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

// The period begins the day after the carry-over date: carrying the documents of January over
// into opening balances changes none of the period's figures.
void SummariesTest::sameFiguresAfterCarryOver() {
    TDatabase db(QStringLiteral("t_summaries_carry"));
    QVERIFY(OpenFreshTestDatabase(db));
    WriteDocuments(db);
    // The recorder is kept alive for the whole test, so prompts raised by the carry-over are
    // recorded.
    PromptRecorder prompts;
    struct TCase {
        TReport report;
        int house;
        QString key;
    };
    const QList<TCase> cases = {{House, 0, "1"},   {House, 0, "2"},      {Wclass, 0, "all"},
                                {Wclass, 0, "1."}, {WclassH, 2, "null"}, {Ware, 0, "1"},
                                {Ware, 0, "2"},    {WareH, 1, "1"},      {WareH, 2, "4"}};
    auto snapshot = [&](const TCase& c) {
        std::unique_ptr<TQzClientDataSet> set;
        QStringList values;
        if (!CalculateRow(db, c.report, c.house, Feb1, Feb28, c.key, set))
            return values;
        // The snapshot holds every field's name and formatted value, not just the fields the
        // figures rows check.
        for (int i = 0; i < set->FieldCount(); ++i)
            values << set->Field(i)->FieldName() + QLatin1Char('=') + set->Field(i)->AsString();
        return values;
    };
    QList<QStringList> before;
    for (const TCase& c : cases)
        before << snapshot(c);
    TStockCarrier carrier(&db);
    // The carry-over date is the day before the period, so January's documents become opening
    // balances. On failure the carrier's message is printed.
    QVERIFY2(carrier.Carry(QDate(2021, 1, 31)), qPrintable(carrier.Message()));
    // This proves that the carry-over really removed the stock-ins up to Jan 31 before the figures
    // are compared again.
    QCOMPARE(TStockFixture(db).Count(QStringLiteral("putin where BizDate<='2021-01-31'")), 0);
    for (int i = 0; i < cases.size(); ++i)
        QCOMPARE(snapshot(cases[i]), before[i]);
}

LUMORA_TEST_MAIN(SummariesTest)
#include "db_summaries.moc"
