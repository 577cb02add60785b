#include <QtTest/QTest>

#include "data/Abort.h"
#include "data/QuerySet.h"
#include "support/TestSupport.h"

// A long calculation keeps its window alive through the database's statement tick: called
// while one statement runs on SQLite, where it can also interrupt the statement. PostgreSQL
// makes no calls and its statements run to their end.

namespace {

// About a few hundred thousand steps of the engine, on both back ends.
const char* const LongSelect =
    "with recursive c(x) as (select 1 union all select x+1 from c where x<200000) "
    "select count(*) as n from c";

}  // namespace

class StatementTickTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void ticksWhileAStatementRuns();
    void interruptedStatementIsAbandonedSilently();

private:
    TDatabase* db_ = nullptr;
};

void StatementTickTest::initTestCase() {
    db_ = new TDatabase(QStringLiteral("t_statementtick"));
    QVERIFY(OpenEmptyTestDatabase(*db_));
}

void StatementTickTest::cleanupTestCase() {
    delete db_;
}

void StatementTickTest::ticksWhileAStatementRuns() {
    int ticks = 0;
    db_->SetStatementTick([&] {
        ++ticks;
        return false;
    });
    TQuerySet set(db_);
    const int rows = set.OpenSql(QString::fromLatin1(LongSelect));
    db_->SetStatementTick(nullptr);
    QCOMPARE(rows, 1);
    QCOMPARE(set.Field(0)->AsInteger(), 200000);
    if (db_->IsServer())
        QCOMPARE(ticks, 0);
    else
        QVERIFY(ticks > 10);
    // Without a tick nothing is called any more.
    const int before = ticks;
    QCOMPARE(set.OpenSql(QString::fromLatin1(LongSelect)), 1);
    QCOMPARE(ticks, before);
}

void StatementTickTest::interruptedStatementIsAbandonedSilently() {
    if (db_->IsServer())
        QSKIP("a PostgreSQL statement is not interrupted by the tick");
    PromptRecorder prompts;
    db_->SetStatementTick([] { return true; });
    TQuerySet set(db_);
    bool abandoned = false;
    try {
        set.OpenSql(QString::fromLatin1(LongSelect));
    } catch (const EAbort&) {
        abandoned = true;
    }
    db_->SetStatementTick(nullptr);
    QVERIFY(abandoned);
    QVERIFY(!set.Active());
    QVERIFY(prompts.Texts().isEmpty());  // no "SQL语句错误" for a stop
    // The connection goes on as before.
    QCOMPARE(set.OpenSql(QString::fromLatin1(LongSelect)), 1);
    QVERIFY(!db_->TakeInterrupted());
}

LUMORA_TEST_MAIN(StatementTickTest)
#include "db_statementtick.moc"
