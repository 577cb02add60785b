/*
 * Checks that each report calculator leaves an empty table when a later run fails after an earlier
 * run filled it, and that the period calculators refuse a reversed period with one info prompt.
 * MakeRun wraps each calculator in a TRun whose Calculate always takes a begin and an end date,
 * whatever the calculator's own arguments are. PeriodRun also supplies StoredBegin, which reads
 * back the begin date held in the condition record. A failed statement is forced by renaming the
 * tables the calculation reads inside a transaction that is then rolled back, so the database
 * built once in initTestCase is restored for the next row.
 */
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "data/NumberFormats.h"
#include "masterdata/WareSet.h"
#include "reports/DeptDetailSet.h"
#include "reports/HouseDetailSet.h"
#include "reports/HouseStockSet.h"
#include "reports/HouseTotalSet.h"
#include "reports/WareDetailSetH.h"
#include "reports/WareStockSet.h"
#include "reports/WareTotalSet.h"
#include "reports/WclassTotalSet.h"
#include "support/StockFixture.h"
#include "support/TestSupport.h"

namespace {

enum TCalculator {
    HouseTotal,
    WclassTotal,
    WclassTotalH,
    WareTotal,
    WareTotalH,
    HouseDetail,
    DeptDetail,
    WareDetail,
    WareStockH,
    WareStockAll,
    HouseStock,
};

// FailedStatement breaks the SQL the calculation runs; PeriodReversed passes a begin date after
// the end date.
enum TEnding { FailedStatement, PeriodReversed };

const QDate Feb1(2021, 2, 1);
const QDate Feb28(2021, 2, 28);

// A calculator with one call that runs it for a period (the stock lists take the period's end
// as their date, the warehouse stock of a ware takes none), and its condition record's
// period dates when it has them.
struct TRun {
    // Owns the calculator. The lambdas hold a raw pointer into it, so they are valid only while
    // Set lives.
    std::unique_ptr<TDataSet> Set;
    std::function<bool(const QDate&, const QDate&)> Calculate;
    std::function<QDate()> StoredBegin;  // empty without a period
};

template <class T>
TRun PeriodRun(std::unique_ptr<T> set, std::function<bool(T&, const QDate&, const QDate&)> run) {
    T* s = set.get();
    TRun r;
    // The pointer is taken before the set is moved into r.Set; moving a unique_ptr keeps the
    // object's address, so the captured pointer stays valid.
    r.Calculate = [s, run](const QDate& b, const QDate& e) { return run(*s, b, e); };
    r.StoredBegin = [s] { return s->Where()->BeginDateFld->AsDate(); };
    r.Set = std::move(set);
    return r;
}

TRun MakeRun(TCalculator kind, TDatabase* db) {
    // The generic lambda deduces the set's type from the unique_ptr it receives. Every summary
    // runs for warehouse 1.
    auto summary = [](auto set) {
        using T = typename decltype(set)::element_type;
        return PeriodRun<T>(std::move(set), [](T& s, const QDate& b, const QDate& e) {
            RPeriodWhere w;
            w.BeginDate = b;
            w.EndDate = e;
            w.HouseId = 1;
            return s.Calculate(w);
        });
    };
    auto stockList = [](auto set) {
        TRun r;
        auto* s = set.get();
        // Stock lists use only the end date; the begin date is ignored and StoredBegin is left
        // empty.
        r.Calculate = [s](const QDate&, const QDate& e) {
            RWareStockWhere w;
            w.EndDate = e;
            return s->Calculate(w);
        };
        r.Set = std::move(set);
        return r;
    };
    switch (kind) {
        case HouseTotal:
            return summary(std::make_unique<THouseTotalSet>(db));
        case WclassTotal:
            return summary(std::make_unique<TWclassTotalSet>(db));
        case WclassTotalH:
            return summary(std::make_unique<TWclassTotalSetH>(db));
        case WareTotal:
            return summary(std::make_unique<TWareTotalSet>(db));
        case WareTotalH:
            return summary(std::make_unique<TWareTotalSetH>(db));
        case HouseDetail:
            return PeriodRun<THouseDetailSet>(
                std::make_unique<THouseDetailSet>(db),
                [](THouseDetailSet& s, const QDate& b, const QDate& e) {
                    return s.Calculate(b, e, 1, QStringLiteral("warehouse-1"));
                });
        case DeptDetail:
            return PeriodRun<TDeptDetailSet>(std::make_unique<TDeptDetailSet>(db),
                                             [](TDeptDetailSet& s, const QDate& b, const QDate& e) {
                                                 return s.Calculate(1, QStringLiteral("dept-1"), b,
                                                                    e);
                                             });
        case WareDetail:
            return PeriodRun<TWareDetailSetH>(
                std::make_unique<TWareDetailSetH>(db),
                [db](TWareDetailSetH& s, const QDate& b, const QDate& e) {
                    RWare ware;
                    // The ledger is calculated only when ware 1 is found.
                    return TWareSet::FindWare(1, ware, *db) &&
                           s.Calculate(1, QString(), ware, b, e);
                });
        case WareStockH:
            return stockList(std::make_unique<TWareStockSetH>(db));
        case WareStockAll:
            return stockList(std::make_unique<TWareStockSetAll>(db));
        case HouseStock: {
            TRun r;
            auto set = std::make_unique<THouseStockSet>(db);
            auto* s = set.get();
            // This calculator takes neither date, only ware 1's id.
            r.Calculate = [s](const QDate&, const QDate&) { return s->Calculate(1); };
            r.Set = std::move(set);
            return r;
        }
    }
    // Reached only for a value outside the enum, and returns an empty TRun.
    return {};
}

}  // namespace

Q_DECLARE_METATYPE(TCalculator)
Q_DECLARE_METATYPE(TEnding)

// Ware 1 in warehouse 1: an opening balance and a stock-in and a stock-out of department 1 in
// February.
class UnfinishedCalculationsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void leavesNoOldFigures_data();
    void leavesNoOldFigures();

private:
    TDatabase* db_ = nullptr;
};

void UnfinishedCalculationsTest::initTestCase() {
    SetNumberFormats(0, 2);
    db_ = new TDatabase(QStringLiteral("t_unfinished"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    TStockFixture f(*db_);
    f.Ware(1, 1);
    // Department 1 is inserted directly, and the stock-in and stock-out below are linked to it so
    // the department ledger has rows.
    db_->ExecSql(QStringLiteral("insert into department (Id, Name) values (1, 'dept-1')"));
    f.CarryHead(QDate(2020, 12, 31));
    f.CarryLine(1, 1, 10, 10);
    // PutIn and TakeOut return the new document ids used by the updates below.
    const int in = f.PutIn(QDate(2021, 2, 3), 1, 1, 5, 12);
    const int out = f.TakeOut(QDate(2021, 2, 5), 1, 1, 8, 11);
    db_->ExecSql(QStringLiteral("update putin set DeptId=1 where Id=%1").arg(in));
    db_->ExecSql(QStringLiteral("update takeout set DeptId=1 where Id=%1").arg(out));
}

void UnfinishedCalculationsTest::cleanupTestCase() {
    delete db_;
}

void UnfinishedCalculationsTest::leavesNoOldFigures_data() {
    QTest::addColumn<TCalculator>("calculator");
    QTest::addColumn<TEnding>("ending");
    // Only these calculators take a period with a begin date, so only they get a reversed-period
    // row.
    const QList<std::pair<const char*, TCalculator>> periods = {
        {"warehouse summary", HouseTotal},
        {"class summary", WclassTotal},
        {"class summary of a warehouse", WclassTotalH},
        {"ware summary", WareTotal},
        {"ware summary of a warehouse", WareTotalH},
        {"warehouse ledger", HouseDetail},
        {"department ledger", DeptDetail},
        {"ware ledger", WareDetail}};
    for (const auto& [name, kind] : periods) {
        QTest::addRow("%s, failed statement", name) << kind << FailedStatement;
        QTest::addRow("%s, period reversed", name) << kind << PeriodReversed;
    }
    QTest::newRow("stock list, failed statement") << WareStockH << FailedStatement;
    QTest::newRow("stock by warehouse, failed statement") << WareStockAll << FailedStatement;
    QTest::newRow("warehouses of a ware, failed statement") << HouseStock << FailedStatement;
}

// A calculation that does not finish empties the table: a print must never show the last
// figures under the new conditions. A period that begins after it ends is refused with a
// message.
void UnfinishedCalculationsTest::leavesNoOldFigures() {
    QFETCH(TCalculator, calculator);
    QFETCH(TEnding, ending);
    TRun run = MakeRun(calculator, db_);
    // The first run must succeed and fill rows; this shows that an empty table afterwards comes
    // from the failing run.
    QVERIFY(run.Calculate(Feb1, Feb28));
    QVERIFY(run.Set->RecordCount() > 0);

    PromptRecorder prompts;
    bool done = true;
    if (ending == PeriodReversed) {
        done = run.Calculate(Feb28, Feb1);
        QCOMPARE(prompts.Prompts.size(), 1);
        QCOMPARE(prompts.Prompts.first().first, TPromptKind::Info);
        QVERIFY2(prompts.Last().contains(QStringLiteral("晚于截止日期")),
                 qPrintable(prompts.Last()));
        // The condition record keeps the refused begin date of Feb 28.
        QCOMPARE(run.StoredBegin(), Feb28);
    } else {
        // Every balance reads the running balance or the opening balances, which are gone
        // for this calculation; the department ledger has only its own statement, which reads
        // the stock-in lines.
        const QStringList tables =
            calculator == DeptDetail
                ? QStringList{QStringLiteral("putindl")}
                : QStringList{QStringLiteral("carrydl"), QStringLiteral("stockbalance")};
        // The renames happen inside a transaction so the rollback can restore the tables.
        db_->BeginTrans();
        try {
            for (const QString& table : tables)
                db_->Execute(QStringLiteral("alter table %1 rename to gone_%1").arg(table));
            // The dates move to March, giving new conditions. Stale February figures would then
            // stand under them.
            done = run.Calculate(Feb1.addMonths(1), Feb28.addMonths(1));
        } catch (...) {
            // The renames are rolled back before the exception propagates, so the remaining rows
            // still find their tables.
            db_->RollbackTrans();
            throw;
        }
        db_->RollbackTrans();
        QVERIFY(prompts.Last().contains(QStringLiteral("SQL语句错误")));
    }
    QVERIFY(!done);
    // Both endings must leave no rows.
    QCOMPARE(run.Set->RecordCount(), 0);
}

LUMORA_TEST_MAIN(UnfinishedCalculationsTest)
#include "db_unfinishedcalculations.moc"
