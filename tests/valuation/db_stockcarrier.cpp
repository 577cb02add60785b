/*
 * Tests TStockCarrier, whose Carry turns the documents up to a date into opening rows in carrydl
 * and moves the carry EndDate to that date. openingBalances traces each cost method through the
 * carried rows, the progress events and the stock left afterwards. Later cases carry to an earlier
 * date, make the last statement fail, and make Calc throw for chosen pairs through
 * TFailingCarrier. Others use an unknown cost method and write from a second connection during the
 * carry. Each case gets a fresh database in init.
 */
#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QtTest/QTest>
#include <stdexcept>

#include "data/NumberFormats.h"
#include "support/StockFixture.h"
#include "support/TestSupport.h"
#include "valuation/StockCarrier.h"
#include "valuation/WareCalc.h"

namespace {

// carrydl rows of a ware as "house:qty@price=fund", in the order they were stored.
QString CarryRows(TDatabase& db, int ware) {
    // Ordered by dlId, so the string follows the order rows were written; an empty string means
    // the ware has no carried row.
    TQuerySet set(&db);
    set.OpenSql(QStringLiteral("select HouseId, Qty, Price, Fund from carrydl where WareId=%1 "
                               "order by dlId")
                    .arg(ware));
    QStringList rows;
    for (int v = 0; v < set.RecordCount(); ++v)
        rows << QStringLiteral("%1:%2@%3=%4")
                    .arg(set.Field(0)->IntegerAt(v))
                    .arg(set.Field(1)->FloatAt(v))
                    .arg(set.Field(2)->FloatAt(v))
                    .arg(set.Field(3)->FloatAt(v));
    return rows.join(QLatin1Char(';'));
}

QDate EndDate(TDatabase& db) {
    QSqlQuery q = db.NewQuery();
    // Only the first carry row is read; an invalid date means there is none.
    db.RunQuery(q, QStringLiteral("select EndDate from carry"), {}, {}, true);
    return q.next() ? q.value(0).toDate() : QDate();
}

TStockSum Stock(TDatabase& db, int house, int ware) {
    TWareCalc calc(&db);
    calc.OpenHouseWare(house, ware);
    // A calculation opened on one pair, so SumHouse gives that pair's stock.
    return calc.SumHouse(house);
}

// A carrier whose calculation fails for some pairs of warehouse and ware, after the table was
// filled for another pair.
class TFailingCarrier : public TStockCarrier {
public:
    TFailingCarrier(TDatabase* db, QList<QPair<int, int>> failing)
        : TStockCarrier(db), failing_(std::move(failing)) {}
    // For a failing pair the base Calc first runs for the previous ware, so rows are already
    // written when the exception comes and Carry must undo those too.
    void Calc(int houseId, int wareId, int method) override {
        if (failing_.contains(qMakePair(houseId, wareId))) {
            TStockCarrier::Calc(houseId, wareId - 1, method);
            throw std::runtime_error("calculation failed");
        }
        TStockCarrier::Calc(houseId, wareId, method);
    }

private:
    QList<QPair<int, int>> failing_;
};

// Falls between the January documents of WriteTwoWares and the one dated 2021-02-01.
const QDate CarryDate(2021, 1, 31);

// Pairs of warehouse and ware.
using TPairs = QList<QPair<int, int>>;

}  // namespace

class StockCarrierTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openingBalances_data();
    void openingBalances();
    void secondCarryToEarlierDate();
    void failingStatementRollsBackEverything();
    void calculationErrorsRollEverythingBack_data();
    void calculationErrorsRollEverythingBack();
    void unknownCostMethodRefused();
    void otherWorkstationsWaitToWriteDocuments();

private:
    // Wares 1 and 2 (method 1) with documents before and after the carry date.
    void WriteTwoWares();
    TDatabase* db_ = nullptr;
};

void StockCarrierTest::init() {
    db_ = new TDatabase(QStringLiteral("t_carrier"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    // Fixes the number formats the expected carried rows are written in, such as 33.333 stored as
    // 33.33.
    SetNumberFormats(0, 2);
}

void StockCarrierTest::cleanup() {
    delete db_;
    db_ = nullptr;
}

void StockCarrierTest::WriteTwoWares() {
    TStockFixture f(*db_);
    f.Ware(1, 1);
    f.Ware(2, 1);
    f.Lines(1, QStringLiteral("+10@2 m4@2"), QDate(2021, 1, 10));  // h1 6 (12), h2 4 (8)
    f.Lines(2, QStringLiteral("+5@3"), QDate(2021, 1, 20));        // h1 5 (15)
    f.Lines(1, QStringLiteral("-1@2"), QDate(2021, 2, 1));         // after the date
}

void StockCarrierTest::openingBalances_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<double>("qtyAfter");  // warehouse 1, with the later stock-in of 1 at 1.00

    // Price 33.333 becomes 33.33 and the amount is 3 × 33.33 = 99.99, not the 100 entered.
    QTest::newRow("average, amount from rounded price") << 1 << "+3@33.333=100"
                                                        << "1:3@33.33=99.99" << 4.0;
    // Stock worked down to zero still leaves a row of zeros.
    QTest::newRow("average, zero stock keeps a row") << 1 << "+2@5 -2@5"
                                                     << "1:0@0=0" << 1.0;
    // Method 0: fund 20 - 12 + 15 = 23 over the 11 left gives price 2.09 and amount 11 × 2.09 =
    // 22.99.
    QTest::newRow("month total") << 0 << "+10@2 -4@3 +5@3"
                                 << "1:11@2.09=22.99" << 12.0;
    // Taking 4 from the first layer leaves 6 at 2 beside the later 5 at 3, each carried as its own
    // row.
    QTest::newRow("fifo layers") << 2 << "+10@2 -4 +5@3"
                                 << "1:6@2=12;1:5@3=15" << 12.0;
    // FIFO takes the 8 as 6 at 2 then 2 at 3, leaving 3 at 3; LIFO below takes 5 at 3 then 3 at 2,
    // leaving 3 at 2.
    QTest::newRow("fifo, worked rows") << 2 << "+10@2 -4 +5@3 -8"
                                       << "1:3@3=9" << 4.0;
    QTest::newRow("lifo, worked rows") << 3 << "+10@2 -4 +5@3 -8"
                                       << "1:3@2=6" << 4.0;
    // FIFO drops the negative 7, so the later stock-in alone gives 1; average carries -7 and ends
    // at -6.
    QTest::newRow("fifo, negative stock not carried") << 2 << "-7"
                                                      << "" << 1.0;
    QTest::newRow("average, negative stock carried") << 1 << "-7@1"
                                                     << "1:-7@1=-7" << -6.0;
    // The move leaves 6 in warehouse 1 and 4 in warehouse 2; qtyAfter is warehouse 1's 6 plus the
    // later 1.
    QTest::newRow("transfer, both warehouses") << 1 << "+10@2 m4@2"
                                               << "1:6@2=12;2:4@2=8" << 7.0;
}

void StockCarrierTest::openingBalances() {
    QFETCH(int, method);
    QFETCH(QString, lines);
    QFETCH(QString, rows);
    QFETCH(double, qtyAfter);

    TStockFixture f(*db_);
    f.Ware(1, method);
    f.Ware(2, 1);  // no documents: no row
    f.Lines(1, lines, QDate(2021, 1, 1));
    f.Lines(1, QStringLiteral("+1@1"), QDate(2021, 3, 1));  // after the date: kept

    QList<QPair<int, int>> progress;
    TStockCarrier carrier(db_);
    // Records every (total, remaining) report in order.
    carrier.CalcProgressEvent = [&](int total, int remaining) {
        progress << qMakePair(total, remaining);
    };
    QVERIFY(carrier.Carry(CarryDate));
    // The message after a successful carry is compared word for word.
    QCOMPARE(carrier.Message(), QStringLiteral("结转操作成功!"));
    QCOMPARE(progress, (QList<QPair<int, int>>{{2, 1}, {2, 0}}));
    QCOMPARE(CarryRows(*db_, 1), rows);
    QCOMPARE(CarryRows(*db_, 2), QString());
    QCOMPARE(EndDate(*db_), CarryDate);
    // Only the document dated after the carry date is left, with its one line.
    QCOMPARE(f.Count(QStringLiteral("putin")) + f.Count(QStringLiteral("takeout")) +
                 f.Count(QStringLiteral("move")),
             1);
    QCOMPARE(f.Count(QStringLiteral("putindl")), 1);
    // Stock now comes from the carried rows plus the later stock-in.
    QCOMPARE(Stock(*db_, 1, 1).Qty, qtyAfter);
}

// Carrying to a date before the last carry-over date carries the opening balances forward
// whole and moves the date back; later documents stay.
void StockCarrierTest::secondCarryToEarlierDate() {
    WriteTwoWares();
    TStockCarrier carrier(db_);
    QVERIFY(carrier.Carry(CarryDate));
    const QString rows1 = CarryRows(*db_, 1), rows2 = CarryRows(*db_, 2);
    QCOMPARE(rows1, QStringLiteral("1:6@2=12;2:4@2=8"));
    QCOMPARE(rows2, QStringLiteral("1:5@3=15"));
    QVERIFY(carrier.Carry(QDate(2020, 12, 31)));
    QCOMPARE(CarryRows(*db_, 1), rows1);
    QCOMPARE(CarryRows(*db_, 2), rows2);
    QCOMPARE(EndDate(*db_), QDate(2020, 12, 31));
    TStockFixture f(*db_);
    // Only the 2021-02-01 takeout and a single carry head remain, so warehouse 1 holds 6 - 1 = 5
    // of ware 1.
    QCOMPARE(f.Count(QStringLiteral("takeout")), 1);
    QCOMPARE(f.Count(QStringLiteral("carry")), 1);
    QCOMPARE(Stock(*db_, 1, 1).Qty, 5.0);
}

// The last statement fails (a row elsewhere still refers to a count document): nothing of
// the carry-over stays.
void StockCarrierTest::failingStatementRollsBackEverything() {
    WriteTwoWares();
    TStockFixture f(*db_);
    f.CarryHead(QDate(2020, 12, 31));
    // The earlier opening row 3:1@7=7 of ware 2, which must survive the failed carry.
    f.CarryLine(3, 2, 1, 7);
    // A regulate document dated inside the carried period, so the carry tries to delete it, and
    // the row in hold makes that fail.
    const int count = f.Regulate(QDate(2021, 1, 25), 1, 2, 1, 3);
    db_->Execute(QStringLiteral("create table hold (Id integer references regulate (Id))"));
    db_->ExecSql(QStringLiteral("insert into hold (Id) values (:Id)"),
                 {DBParam(QStringLiteral("Id"), count)});

    TStockCarrier carrier(db_);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, carrier.Carry(CarryDate));
    // No transaction is left open, and the earlier row and date, both stock-ins, the move line and
    // the regulate document all remain.
    QVERIFY(!db_->InTransaction());
    QCOMPARE(CarryRows(*db_, 2), QStringLiteral("3:1@7=7"));
    QCOMPARE(EndDate(*db_), QDate(2020, 12, 31));
    QCOMPARE(f.Count(QStringLiteral("putin")), 2);
    QCOMPARE(f.Count(QStringLiteral("movedl")), 1);
    QCOMPARE(f.Count(QStringLiteral("regulate")), 1);
}

void StockCarrierTest::calculationErrorsRollEverythingBack_data() {
    QTest::addColumn<TPairs>("failing");  // warehouse and ware
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("one pair, after another was calculated")
        << TPairs{{1, 2}}
        << QStringList{"仓库 warehouse-1(编号 1), 货品 ware 2(编号 2): calculation failed"};
    // Given with warehouse 2 first, yet listed by warehouse.
    QTest::newRow("every failing pair, by warehouse")
        << TPairs{{2, 1}, {1, 2}}
        << QStringList{"仓库 warehouse-1(编号 1), 货品 ware 2(编号 2): calculation failed",
                       "仓库 warehouse-2(编号 2), 货品 ware 1(编号 1): calculation failed"};
}

// Documents hold lines of many wares, so a pair cannot be carried alone: a failing pair
// leaves every document and the earlier opening balances as they were, and the refusal lists
// every failing pair.
void StockCarrierTest::calculationErrorsRollEverythingBack() {
    QFETCH(TPairs, failing);
    QFETCH(QStringList, listed);
    WriteTwoWares();
    TStockFixture f(*db_);
    f.CarryHead(QDate(2020, 12, 31));
    f.CarryLine(1, 2, 1, 7);
    PromptRecorder prompts;
    TFailingCarrier carrier(db_, failing);
    QVERIFY(!carrier.Carry(CarryDate));
    QVERIFY(!db_->InTransaction());
    QCOMPARE(prompts.Prompts.size(), 1);
    QCOMPARE(prompts.Prompts.first().first, TPromptKind::Info);
    QCOMPARE(prompts.Last().trimmed(), carrier.Message());
    // Split on CRLF: the first line holds the refusal, each later line one failing pair.
    QStringList lines = carrier.Message().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(lines.takeFirst().contains(QStringLiteral("结转已取消")));
    QCOMPARE(lines, listed);
    QCOMPARE(carrier.FailedPairs().size(), failing.size());
    // In both rows the first listed pair is warehouse 1 with ware 2.
    QCOMPARE(carrier.FailedPairs().first().WareName, QStringLiteral("ware 2"));
    // Ware 1 gets no carried row and ware 2 keeps the earlier one.
    QCOMPARE(CarryRows(*db_, 1), QString());
    QCOMPARE(CarryRows(*db_, 2), QStringLiteral("1:1@7=7"));
    QCOMPARE(EndDate(*db_), QDate(2020, 12, 31));
    QCOMPARE(f.Count(QStringLiteral("putin")), 2);
    QCOMPARE(f.Count(QStringLiteral("move")), 1);
    QCOMPARE(f.Count(QStringLiteral("takeout")), 1);
}

void StockCarrierTest::unknownCostMethodRefused() {
    WriteTwoWares();
    TStockFixture f(*db_);
    // Cost method 9 is not one the carrier knows.
    f.Ware(7, 9);
    f.Ware(8, 9);  // no documents: nothing to lose
    f.Lines(7, QStringLiteral("+2@1"));
    PromptRecorder prompts;
    TStockCarrier carrier(db_);
    QVERIFY(!carrier.Carry(CarryDate));
    // The refusal ends with ware 7's id alone, the one of the two that has documents.
    QVERIFY(carrier.Message().endsWith(QStringLiteral("\r\n7")));
    QCOMPARE(prompts.Prompts.size(), 1);
    QCOMPARE(f.Count(QStringLiteral("carry")), 0);
    // Nothing was written or deleted: no carry head, and all three stock-ins remain.
    QCOMPARE(f.Count(QStringLiteral("putin")), 3);
}

// While the carry-over works, another workstation cannot write a document (one dated before
// the carry-over date would be deleted without being counted); it can once the carry-over has
// ended.
void StockCarrierTest::otherWorkstationsWaitToWriteDocuments() {
    WriteTwoWares();
    TDatabase other(QStringLiteral("t_carrier_other"));
    QVERIFY(other.TryConnect(db_->ConnectionString(), nullptr));
    // Short lock wait on either backend, so a blocked write fails quickly instead of stalling the
    // carry.
    other.Execute(other.IsServer() ? QStringLiteral("set lock_timeout = '200ms'")
                                   : QStringLiteral("PRAGMA busy_timeout=200"));
    // Writes in its own transaction and rolls back before rethrowing, so the connection is left
    // without an open transaction either way.
    const auto save = [&other] {
        other.BeginTrans();
        try {
            other.ExecSql(
                QStringLiteral("insert into putin (Id, Code, BizDate, HouseId, SignId) "
                               "values (900, 'NK21010900', '2021-01-15', 1, 1)"));
        } catch (...) {
            other.RollbackTrans();
            throw;
        }
        other.CommitTrans();
    };
    int refused = 0;
    TStockCarrier carrier(db_);
    // Acts once, when one step remains and the carry is still running.
    carrier.CalcProgressEvent = [&](int, int remaining) {
        if (remaining != 1)
            return;
        try {
            save();
        } catch (const EDatabaseError&) {
            ++refused;
        }
    };
    QVERIFY(carrier.Carry(CarryDate));
    // The write tried during the carry was refused exactly once.
    QCOMPARE(refused, 1);
    // After the carry the same write goes through; an exception here fails the test.
    save();
    TStockFixture f(*db_);
    // The table argument carries a where clause, so only the new document is counted.
    QCOMPARE(f.Count(QStringLiteral("putin where Id=900")), 1);
}

LUMORA_TEST_MAIN(StockCarrierTest)
#include "db_stockcarrier.moc"
