/*
 * Checks the schema upgrade path: ReadSchemaVersion, UpgradeSchema with its outcome, message and
 * notices, PrepareSchema's readiness, and InsertMissingDefaultTemplates. Each test opens its own
 * database and often rewinds it with MakeEarlierSchema. It then compares the result with a
 * database made at the current version, using SchemaFacts, the report templates and the
 * opening-balance totals. The helpers in the anonymous namespace read one value, summarize the
 * balances, list the templates and try a delete. The cases cover a current, an earlier, a newer
 * and a broken database, templates the user changed, orphaned balances, and two connections racing
 * for the upgrade lock.
 */
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <QtTest/QTest>
#include <atomic>
#include <memory>

#include "data/Database.h"
#include "data/DefaultPrintTemplates.h"
#include "data/SchemaReadiness.h"
#include "data/SchemaUpgrade.h"
#include "support/SchemaFixture.h"
#include "support/TestSupport.h"

namespace {

// Returns the first column of the first row, or an invalid QVariant when the statement returns no
// row.
QVariant Scalar(TDatabase& db, const QString& sql) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, sql, {}, {}, true);
    return q.next() ? q.value(0) : QVariant();
}

// Opening balances of a carry-over, the stock that must survive every upgrade.
void AddOpeningBalances(TDatabase& db) {
    // Adds carry-over 1 and one balance for each warehouse and each ware with Id up to 3, each
    // holding 10 at a price of 2.5 with Fund 25. Two warehouses would give six rows.
    db.Execute(QStringLiteral("insert into carry (Id, EndDate) values (1, '2026-01-31')"));
    db.Execute(
        QStringLiteral("insert into carrydl (MastId, HouseId, WareId, Qty, Price, Fund) "
                       "select 1, h.Id, w.Id, 10, 2.5, 25 from warehouse h, ware w where "
                       "w.Id<=3"));
}

// Joins the row count and the quantity sum as "count/sum"; for example, six rows of 10 give
// "6/60". It shows whether an upgrade lost or added balances.
QString Balances(TDatabase& db) {
    return Scalar(db, QStringLiteral("select count(*) from carrydl")).toString() +
           QLatin1Char('/') + Scalar(db, QStringLiteral("select sum(Qty) from carrydl")).toString();
}

// The print templates as "Id|GrpId|Title|bytes of the template" lines, by Id.
QStringList Templates(TDatabase& db) {
    // The template body is reduced to its byte length, so lines compare cheaply and print
    // readably. A Null body counts as 0.
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, QStringLiteral("select Id,GrpId,Title,Fr3File from report order by Id"), {}, {},
                true);
    QStringList lines;
    while (q.next())
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          QString::number(q.value(3).toByteArray().size()));
    return lines;
}

// True when the statement ran, false when it raised EDatabaseError. The tests use the false case
// to show that a foreign key now holds a row.
bool Deletes(TDatabase& db, const QString& sql) {
    try {
        db.Execute(sql);
        return true;
    } catch (const EDatabaseError&) {
        return false;
    }
}

}  // namespace

class SchemaUpgradeTest : public QObject {
    Q_OBJECT
private slots:
    void newDatabaseIsCurrent();
    void earlierDatabaseIsBroughtUpToDate_data();
    void earlierDatabaseIsBroughtUpToDate();
    void defaultTemplatesJoinTheUsersOwn_data();
    void defaultTemplatesJoinTheUsersOwn();
    void newerDatabaseIsRefused();
    void orphanBalancesAreRestored();
    void failedStepLeavesTheDatabaseAsItWas();
    void workstationsConnectingAtOnceUpgradeOnce();
};

void SchemaUpgradeTest::newDatabaseIsCurrent() {
    TDatabase db(QStringLiteral("up_new"));
    QVERIFY(OpenFreshTestDatabase(db, false));
    // A freshly created database already carries the current version stamp, so the upgrade has
    // nothing to do.
    QCOMPARE(ReadSchemaVersion(db), CurrentSchemaVersion());
    const TSchemaUpgrade up = UpgradeSchema(db);
    QCOMPARE(up.Outcome, TSchemaUpgrade::UpToDate);
    QCOMPARE(up.To, CurrentSchemaVersion());
    QVERIFY(PrepareSchema(db).Ready);
}

void SchemaUpgradeTest::earlierDatabaseIsBroughtUpToDate_data() {
    QTest::addColumn<int>("version");
    // The first row has no version stamp at all; the second is one step short, so only the last
    // upgrade step runs.
    QTest::newRow("made by a build without a version stamp") << BaselineSchemaVersion;
    QTest::newRow("previous version") << CurrentSchemaVersion() - 1;
}

void SchemaUpgradeTest::earlierDatabaseIsBroughtUpToDate() {
    QFETCH(int, version);
    TDatabase fresh(QStringLiteral("up_fresh"));
    QVERIFY(OpenFreshTestDatabase(fresh, true));
    // The reference the upgraded database must match: the structure facts and templates of a
    // database made at the current version.
    const QStringList current = SchemaFacts(fresh);

    TDatabase db(QStringLiteral("up_old"));
    QVERIFY(OpenFreshTestDatabase(db, true));
    AddOpeningBalances(db);
    // The balances go in before the rewind, so they exist in the earlier form that the upgrade
    // must carry forward.
    MakeEarlierSchema(db, version);
    QCOMPARE(ReadSchemaVersion(db), version);
    // An earlier version differs in its structure or, before version 4, in lacking templates.
    QVERIFY(SchemaFacts(db) != current || Templates(db) != Templates(fresh));
    if (version < 4)
        QCOMPARE(Templates(db), QStringList());
    const QString kept = Balances(db);

    // Any prompt shown while preparing is recorded. An upgrade from an earlier version must go
    // through without asking anything and without a notice.
    PromptRecorder prompts;
    const TSchemaReadiness ready = PrepareSchema(db);
    QVERIFY2(ready.Ready, qPrintable(ready.Problem));
    QCOMPARE(ready.Notice, QString());
    QCOMPARE(prompts.Texts(), QStringList());
    QCOMPARE(ReadSchemaVersion(db), CurrentSchemaVersion());
    QCOMPARE(SchemaFacts(db), current);
    QCOMPARE(Balances(db), kept);
    QCOMPARE(Templates(db), Templates(fresh));
    // Now the opening balances hold their warehouse and ware like the documents do.
    QVERIFY(!Deletes(db, QStringLiteral("delete from warehouse where Id in (select HouseId from "
                                        "carrydl)")));
    QVERIFY(!Deletes(db, QStringLiteral("delete from ware where Id in (select WareId from "
                                        "carrydl)")));
    // All three deletes worked on the earlier schema. After the upgrade, each is refused while
    // carrydl still refers to the row, and the balances stay as they were.
    QVERIFY(!Deletes(db, QStringLiteral("delete from carry")));
    QCOMPARE(Balances(db), kept);
    // A second run finds nothing to do.
    QCOMPARE(UpgradeSchema(db).Outcome, TSchemaUpgrade::UpToDate);
}

void SchemaUpgradeTest::defaultTemplatesJoinTheUsersOwn_data() {
    QTest::addColumn<bool>("hadDefaults");  // made by a build that inserted the defaults
    QTest::addColumn<QStringList>("userWork");
    QTest::addColumn<QStringList>("expected");  // rows as "Id|GrpId|Title"
    QTest::addColumn<QStringList>("absent");    // rows that must not be there

    // The defaults are present and then edited: template 2 is renamed, and template 3 is deleted
    // and replaced in group 13 by user template 32. The upgrade keeps the rename and template 32.
    // It does not bring template 3 back, since group 13 still has a template, and it leaves
    // default 1 untouched.
    QTest::newRow("changed and replaced defaults are kept")
        << true
        << QStringList{"update report set Title='我的出库单' where Id=2",
                       "delete from report where Id=3",
                       "insert into report (Id,GrpId,Title) values (32,13,'我的调拨单')"}
        << QStringList{"2|5|我的出库单", "32|13|我的调拨单", "1|4|入库单"}
        << QStringList{"3|13|调拨单", "2|5|出库单"};
    // Group 98 has no other template, so deleting default 31 leaves the group empty and the
    // upgrade puts the default back.
    QTest::newRow("a deleted default of an unused group comes back")
        << true << QStringList{"delete from report where Id=31"}
        << QStringList{"31|98|出入库类型列表"} << QStringList{};
    // No defaults were ever inserted, and the user holds Ids 1, 2 and 6 in groups 5 and 4. Groups
    // that already have a template get no default, hence no 1|4 or 2|5. Group 13 gets its default
    // at Id 3, and group 305's default is found at 32 rather than at the taken Id 6.
    QTest::newRow("the user's own templates keep their ids and groups")
        << false
        << QStringList{"insert into report (Id,GrpId,Title) values (1,5,'出库单(窄)')",
                       "insert into report (Id,GrpId,Title) values (2,5,'出库单(宽)')",
                       "insert into report (Id,GrpId,Title) values (6,4,'入库单(自制)')"}
        << QStringList{"1|5|出库单(窄)", "2|5|出库单(宽)",  "6|4|入库单(自制)",
                       "3|13|调拨单",    "32|305|仓库汇总", "7|309|仓库收发明细账"}
        << QStringList{"1|4|入库单", "2|5|出库单", "6|305|仓库汇总"};
}

void SchemaUpgradeTest::defaultTemplatesJoinTheUsersOwn() {
    QFETCH(bool, hadDefaults);
    QFETCH(QStringList, userWork);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    TDatabase db(QStringLiteral("up_templates"));
    QVERIFY(OpenFreshTestDatabase(db, false));
    // The groups the current defaults cover, read before the database is rewound.
    QSet<int> defaultGroups;
    for (const QString& line : Templates(db))
        defaultGroups.insert(line.section(QLatin1Char('|'), 1, 1).toInt());
    MakeEarlierSchema(db, 3);  // the last version without the default templates
    // The count InsertMissingDefaultTemplates returns must equal the number of default groups.
    if (hadDefaults)
        QCOMPARE(InsertMissingDefaultTemplates(db), int(defaultGroups.size()));
    for (const QString& sql : userWork)
        db.Execute(sql);
    // A snapshot with byte sizes, so a template body the upgrade rewrote would show as a changed
    // line.
    const QStringList before = Templates(db);

    // Rewound to version 3, the database must be upgraded, not found current.
    QCOMPARE(UpgradeSchema(db).Outcome, TSchemaUpgrade::Upgraded);
    const QStringList after = Templates(db);
    QStringList rows;  // without the size of the template
    QSet<int> groups;
    for (const QString& line : after) {
        rows << line.section(QLatin1Char('|'), 0, 2);
        groups.insert(line.section(QLatin1Char('|'), 1, 1).toInt());
    }
    for (const QString& row : expected)
        QVERIFY2(rows.contains(row),
                 qPrintable(row + QLatin1String(" missing from ") + rows.join(QLatin1Char(' '))));
    for (const QString& row : absent)
        QVERIFY2(!rows.contains(row), qPrintable(row));
    // Every row the user had is there unchanged; every default group has a template.
    for (const QString& line : before)
        QVERIFY2(after.contains(line), qPrintable(line));
    // Set equality: no default group is left empty, and every group in the table is one of the
    // default groups.
    QCOMPARE(groups, defaultGroups);
    // Rows the upgrade added must carry a non-empty template body.
    for (const QString& line : after)
        if (!before.contains(line))
            QVERIFY2(line.section(QLatin1Char('|'), 3).toInt() > 0, qPrintable(line));
    // Run again, it adds nothing.
    QCOMPARE(InsertMissingDefaultTemplates(db), 0);
}

void SchemaUpgradeTest::newerDatabaseIsRefused() {
    TDatabase db(QStringLiteral("up_newer"));
    QVERIFY(OpenFreshTestDatabase(db, false));
    // One past what this build knows; for example, 8 when CurrentSchemaVersion is 7.
    const int newer = CurrentSchemaVersion() + 1;
    db.Execute(QStringLiteral("update schemaversion set Version=:V"),
               {DBParam(QStringLiteral("V"), newer)});
    const QStringList before = SchemaFacts(db);
    const TSchemaUpgrade up = UpgradeSchema(db);
    QCOMPARE(up.Outcome, TSchemaUpgrade::Newer);
    const TSchemaReadiness ready = PrepareSchema(db);
    QVERIFY(!ready.Ready);
    QVERIFY(!ready.CanCreate);
    // Both texts must name the database's version and the build's version.
    for (const QString& text : {up.Message, ready.Problem}) {
        QVERIFY2(text.contains(QString::number(newer)), qPrintable(text));
        QVERIFY2(text.contains(QString::number(CurrentSchemaVersion())), qPrintable(text));
    }
    // Refusing leaves the stamp and the structure untouched.
    QCOMPARE(ReadSchemaVersion(db), newer);
    QCOMPARE(SchemaFacts(db), before);
}

void SchemaUpgradeTest::orphanBalancesAreRestored() {
    TDatabase db(QStringLiteral("up_orphans"));
    QVERIFY(OpenFreshTestDatabase(db, true));
    AddOpeningBalances(db);
    // On this schema, the deletes below go through even though balances still refer to the rows.
    MakeEarlierSchema(db, BaselineSchemaVersion);
    // What an earlier build allowed: deleting a warehouse and a ware that only opening balances
    // still held, and opening balances whose carry-over header is gone.
    db.Execute(QStringLiteral("insert into warehouse (Id, Name) values (77, 'gone')"));
    db.Execute(QStringLiteral("insert into ware (Id, Name) values (88, 'gone')"));
    db.Execute(QStringLiteral("insert into ware (Id, Name) values (89, 'gone')"));
    db.Execute(QStringLiteral("insert into carry (Id, EndDate) values (5, '2025-12-31')"));
    // Five balances: warehouse 77 holds one, ware 88 one, ware 89 two at prices 3 and 5, and
    // carry-over 5 one. Together they add 5 rows and 20 to the quantity sum.
    db.Execute(
        QStringLiteral("insert into carrydl (MastId, HouseId, WareId, Qty, Price, Fund) "
                       "values (1, 77, 1, 4, 1, 4), (1, 1, 88, 6, 1, 6), "
                       "(1, 2, 89, 1, 3, 3), (1, 2, 89, 2, 5, 10), (5, 1, 2, 7, 1, 7)"));
    db.Execute(QStringLiteral("delete from warehouse where Id=77"));
    db.Execute(QStringLiteral("delete from ware where Id in (88, 89)"));
    db.Execute(QStringLiteral("delete from carry where Id=5"));
    const QString balances = Balances(db);

    // Instead of dropping the orphaned balances, the upgrade must recreate what they refer to and
    // report the restored Ids in a single notice.
    const TSchemaUpgrade up = UpgradeSchema(db);
    QCOMPARE(up.Outcome, TSchemaUpgrade::Upgraded);
    QCOMPARE(up.Notices.size(), 1);
    for (const char* named : {"77", "88", "89"})
        QVERIFY2(up.Notices.first().contains(QLatin1String(named)), qPrintable(up.Notices.first()));
    // The totals are unchanged, so no balance was deleted to satisfy the new keys.
    QCOMPARE(Balances(db), balances);
    // The recreated warehouse gets a name that contains its Id.
    QVERIFY(Scalar(db, "select Name from warehouse where Id=77").toString().contains("77"));
    // A ware with receipt layers keeps them under first in, first out.
    QCOMPARE(Scalar(db, "select CostId from ware where Id=88").toInt(), 0);
    QCOMPARE(Scalar(db, "select CostId from ware where Id=89").toInt(), 2);
    // The restored header takes the end date 2026-01-31, the same as carry-over 1.
    QCOMPARE(Scalar(db, "select EndDate from carry where Id=5").toDate(), QDate(2026, 1, 31));
    // With the rows back, the foreign keys now refuse these deletes.
    QVERIFY(!Deletes(db, QStringLiteral("delete from warehouse where Id=77")));
    QVERIFY(!Deletes(db, QStringLiteral("delete from ware where Id=89")));
}

void SchemaUpgradeTest::failedStepLeavesTheDatabaseAsItWas() {
    TDatabase db(QStringLiteral("up_fail"));
    QVERIFY(OpenFreshTestDatabase(db, false));
    MakeEarlierSchema(db, BaselineSchemaVersion);
    // A step meets a database it cannot change: its first statements work, a later one fails.
    db.Execute(QStringLiteral("drop table movedl"));
    db.Execute(QStringLiteral("drop table move"));
    // Taken after the drops: a failed upgrade must roll back to exactly this state.
    const QStringList before = SchemaFacts(db);
    const TSchemaUpgrade up = UpgradeSchema(db);
    QCOMPARE(up.Outcome, TSchemaUpgrade::Failed);
    // The message names the table the step could not handle.
    QVERIFY2(up.Message.contains(QLatin1String("move")), qPrintable(up.Message));
    QCOMPARE(SchemaFacts(db), before);
    QCOMPARE(ReadSchemaVersion(db), BaselineSchemaVersion);
    // No transaction may be left open after the failure.
    QVERIFY(!db.InTransaction());
    const TSchemaReadiness ready = PrepareSchema(db);
    // A database stuck at an old version is neither usable nor to be created anew.
    QVERIFY(!ready.Ready);
    QVERIFY(!ready.CanCreate);
}

void SchemaUpgradeTest::workstationsConnectingAtOnceUpgradeOnce() {
    TDatabase holder(QStringLiteral("up_holder"));
    QVERIFY(OpenFreshTestDatabase(holder, true));
    AddOpeningBalances(holder);
    MakeEarlierSchema(holder, BaselineSchemaVersion);
    // Both worker connections use this string, so they reach the same database as the holder.
    const QString cs = holder.ConnectionString();
    const QString balances = Balances(holder);

    // Both workstations find the old version, then wait for the lock held here; the first to
    // get it upgrades, the second must find the work done.
    holder.BeginTrans();
    // The lock is taken inside the holder's transaction and is expected to last until CommitTrans.
    LockSchemaForUpgrade(holder);
    // -1 marks a thread that has not finished and 99 one that could not connect. Otherwise the
    // slot receives the upgrade's Outcome.
    std::atomic<int> outcomes[2] = {-1, -1};
    QString messages[2];
    std::unique_ptr<QThread> threads[2];
    for (int i = 0; i < 2; ++i) {
        // Each thread opens its own TDatabase and connection. The index and connection string are
        // captured by value; the result slots are captured by reference and outlive the threads,
        // because each thread is waited on below.
        threads[i].reset(QThread::create([i, cs, &outcomes, &messages] {
            TDatabase db(QStringLiteral("up_ws%1").arg(i));
            QString error;
            if (!db.TryConnect(cs, &error)) {
                messages[i] = error;
                outcomes[i] = 99;
                return;
            }
            const TSchemaUpgrade up = UpgradeSchema(db);
            messages[i] = up.Message;
            outcomes[i] = up.Outcome;
        }));
        threads[i]->start();
    }
    // After half a second neither thread may have finished, so both must be waiting on the lock.
    QTest::qWait(500);
    QCOMPARE(outcomes[0].load(), -1);
    QCOMPARE(outcomes[1].load(), -1);
    // Releases the lock; the first thread to take it upgrades.
    holder.CommitTrans();
    for (auto& t : threads)
        QVERIFY(t->wait(60000));
    QVERIFY2(outcomes[0] != TSchemaUpgrade::Failed && outcomes[0] != 99, qPrintable(messages[0]));
    QVERIFY2(outcomes[1] != TSchemaUpgrade::Failed && outcomes[1] != 99, qPrintable(messages[1]));
    // With neither thread failed nor unconnected, the outcomes must add up to one Upgraded and one
    // UpToDate. The thread that gets the lock second must find the version already current.
    QCOMPARE(outcomes[0] + outcomes[1],
             int(TSchemaUpgrade::Upgraded) + int(TSchemaUpgrade::UpToDate));
    QCOMPARE(ReadSchemaVersion(holder), CurrentSchemaVersion());
    QCOMPARE(Balances(holder), balances);
}

LUMORA_TEST_MAIN(SchemaUpgradeTest)
#include "db_schemaupgrade.moc"
