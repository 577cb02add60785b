/*
 * Tests the stock-out, transfer and stock-count document kinds against a fresh database filled by
 * AddDocumentFixture: each test saves documents through its kind's Save, reloads them with Load
 * and checks joined names, codes and the stock sums that TWareCalc computes. init makes a new
 * database and logs in "sa" before every test function, and cleanup deletes it together with the
 * prompt recorder, so no test sees rows left by another. The guard tests run all four kinds,
 * stock-in included, through ActOnKind, which picks the document class for a table name and lets
 * one refusal situation arise before a save or an audit. Data-driven slots pair a _data function
 * that builds the rows with the test that fetches them.
 */
#include <QtTest/QTest>

#include "data/Abort.h"
#include "documents/DocumentFixture.h"
#include "documents/MoveBill2.h"
#include "documents/RegulateBill2.h"
#include "documents/TakeoutBill2.h"
#include "support/TestSupport.h"
#include "valuation/WareCalc.h"

namespace {

// One line of the given ware with Fund set to qty times price and the note "n" plus the ware id;
// ware 3 gets "n3", which the round-trip and fromPutin tests read back.
template <class Line>
Line LineOf(qint64 wareId, double qty, double price) {
    Line l;
    l.WareId = wareId;
    l.Qty = qty;
    l.Price = price;
    l.Fund = qty * price;
    l.dlNote = QStringLiteral("n%1").arg(wareId);
    return l;
}

RPutin StockIn(TDatabase& db, int house, double qty, double price) {
    RPutin r;
    r.BizDate = QDate(2026, 3, 1);
    r.HouseId = house;
    r.SignId = 1;
    r.TypeId = 1;
    r.HandmanId = 1;
    r.DeptId = 1;
    r.BatchNo = QStringLiteral("P9");
    r.Billman = AppOperator().LoginId;
    r.Lines = {LineOf<RPutindl>(1, qty, price)};
    r.Fund = qty * price;
    QString msg;
    if (!TPutinBill2::Save(r, msg, {}, nullptr, db) || !TPutinBill2::Load(r, db))
        qWarning("stock-in failed: %s", qPrintable(msg));
    return r;
}

// Only the one warehouse and ware are opened, so the returned quantity and fund are those of that
// warehouse alone.
TStockSum StockOf(TDatabase& db, int house, int ware) {
    TWareCalc calc(&db);
    calc.OpenHouseWare(house, ware);
    return calc.SumHouse(house);
}

// What a save of a kind meets when its guards refuse: another operator, an audit or a delete
// by another workstation, a line key of another document held by a stale editor, a newer
// document of the same operator under the key of the deleted one the editor holds.
enum Guard { NotPreparer, AuditedMeanwhile, DeletedMeanwhile, StaleLine, KeyReused };
// Indexed by Guard values, so its order must follow the enum; the data functions use it to name
// their rows.
const char* const GuardNames[] = {"not the preparer", "audited meanwhile", "deleted meanwhile",
                                  "line of another document", "key reused by a newer document"};

// A bare document of the kind with one line of the given ware, quantity 2 at price 3, prepared by
// whoever is logged in now; warehouse, partner and type are left unset.
template <class Bill>
typename Bill::Record BillOf(qint64 wareId) {
    typename Bill::Record r;
    r.BizDate = QDate(2026, 3, 2);
    r.Billman = AppOperator().LoginId;
    r.Lines = {LineOf<typename Bill::Line>(wareId, 2, 3)};
    return r;
}

// What is done to document 2 once the guard's situation has arisen.
enum Act { SaveChange, Audit };

// Saves documents 1 and 2, lets the guard's situation arise, then saves a change of document
// 2 or audits it: "done", or the refusal's message.
template <class Bill>
QString ActAgainst(TDatabase& db, const QString& table, Guard guard, Act act) {
    QString msg;
    auto a = BillOf<Bill>(1);
    auto b = BillOf<Bill>(2);
    if (!Bill::Save(a, msg, {}, nullptr, db) || !Bill::Save(b, msg, {}, nullptr, db))
        return QStringLiteral("not set up: ") + msg;
    switch (guard) {
        // From here on the save or audit comes from bob, who did not prepare the documents saved
        // by sa.
        case NotPreparer:
            LogInAs(QStringLiteral("bob"));
            break;
        // Writing Checkman and CheckTime straight into the table stands for another workstation's
        // audit, while the in-memory copy b still has no checker.
        case AuditedMeanwhile:
            db.Execute(QStringLiteral("update %1 set Checkman='amy', CheckTime='2026-03-16 "
                                      "09:30:00' where Id=%2")
                           .arg(table)
                           .arg(b.Id));
            break;
        // Lines go before the master, both by plain SQL, so b in memory still holds its old Id and
        // line keys.
        case DeletedMeanwhile:
            db.Execute(QStringLiteral("delete from %1dl where MastId=%2").arg(table).arg(b.Id));
            db.Execute(QStringLiteral("delete from %1 where Id=%2").arg(table).arg(b.Id));
            break;
        case StaleLine:
            // b's only line now carries document 1's line key; the test then checks that document
            // 1's line keeps quantity 2.
            b.Lines[0].dlId = a.Lines[0].dlId;
            break;
        case KeyReused: {
            // Document 2 was saved a while ago (as the editor loaded it), then deleted; the
            // next new document gets its key again.
            db.Execute(QStringLiteral("update %1 set BillTime='2026-03-16 09:30:00' where Id=%2")
                           .arg(table)
                           .arg(b.Id));
            // The reload gives b the backdated BillTime written just above, as an editor that
            // loaded it earlier would hold.
            if (!Bill::Load(b, db))
                return QStringLiteral("not reloaded");
            const QString removeMsg = Bill::Remove(b, msg, db) ? QString() : msg;
            auto newer = BillOf<Bill>(3);
            if (!removeMsg.isEmpty() || !Bill::Save(newer, msg, {}, nullptr, db))
                return QStringLiteral("not set up: ") + removeMsg + msg;
            // The situation only arises if the new document got b's Id; otherwise this text comes
            // back instead of a refusal and the comparison fails.
            if (newer.Id != b.Id)
                return QStringLiteral("key not reused");
            break;
        }
    }
    // An audit goes through SwitchCheck; a change sets the user code to "changed" and the line
    // quantity to 99, which the caller then counts in the tables.
    if (act == Audit)
        return Bill::SwitchCheck(b, msg, db) ? QStringLiteral("done") : msg;
    b.UserCode = QStringLiteral("changed");
    b.Lines[0].Qty = 99;
    return Bill::Save(b, msg, {}, nullptr, db) ? QStringLiteral("done") : msg;
}

// ActAgainst with the document class of the table.
QString ActOnKind(TDatabase& db, const QString& table, Guard guard, Act act) {
    // Any table other than the three named falls through to TRegulateBill2, so "regulate" and
    // unknown names land there alike.
    if (table == QLatin1String("putin"))
        return ActAgainst<TPutinBill2>(db, table, guard, act);
    if (table == QLatin1String("takeout"))
        return ActAgainst<TTakeoutBill2>(db, table, guard, act);
    if (table == QLatin1String("move"))
        return ActAgainst<TMoveBill2>(db, table, guard, act);
    return ActAgainst<TRegulateBill2>(db, table, guard, act);
}

}  // namespace

// Each test function gets its own database and prompt recorder from init, and cleanup deletes
// both.
class DocumentKindsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void takeoutRoundTrip();
    void moveRoundTrip();
    void regulateRoundTrip();
    void codesPerKind();
    void savingGuardsPerKind_data();
    void savingGuardsPerKind();
    void auditGuardsPerKind_data();
    void auditGuardsPerKind();
    void auditRightPerKind_data();
    void auditRightPerKind();
    void fromPutin();
    void transferMovesStock_data();
    void transferMovesStock();
    void countGainAndLoss_data();
    void countGainAndLoss();

private:
    // Owned here, opened under the connection name "t_kinds" and deleted in cleanup.
    TDatabase* db_ = nullptr;
    // Its last prompt is read after a refused audit to find the missing right.
    PromptRecorder* prompts_ = nullptr;
};

void DocumentKindsTest::init() {
    db_ = new TDatabase(QStringLiteral("t_kinds"));
    // A failed QVERIFY in init stops the test function before it runs.
    QVERIFY(OpenFreshTestDatabase(*db_));
    AddDocumentFixture(*db_);
    LogInAs(QStringLiteral("sa"));
    prompts_ = new PromptRecorder;
}

void DocumentKindsTest::cleanup() {
    delete prompts_;
    prompts_ = nullptr;
    delete db_;
    db_ = nullptr;
}

// The second save, after dropping the first line, changes the same document; the reload shows only
// ware 3 with its note, and the document Fund of 10 is 3 times 2 plus 1 times 4.
void DocumentKindsTest::takeoutRoundTrip() {
    RTakeout r;
    r.BizDate = QDate(2026, 4, 2);
    r.HouseId = 2;
    r.ClientId = 1;
    r.SignId = -1;
    r.TypeId = 1;
    r.HandmanId = 1;
    r.Billman = QStringLiteral("sa");
    r.Lines = {LineOf<RTakeoutdl>(1, 3, 2), LineOf<RTakeoutdl>(3, 1, 4)};
    r.Fund = 10;
    QString msg;
    QVERIFY2(TTakeoutBill2::Save(r, msg, {}, nullptr, *db_), qPrintable(msg));
    r.Lines.removeFirst();
    QVERIFY2(TTakeoutBill2::Save(r, msg, {}, nullptr, *db_), qPrintable(msg));
    RTakeout loaded;
    loaded.Id = r.Id;
    QVERIFY(TTakeoutBill2::Load(loaded, *db_));
    QCOMPARE(loaded.ClientName, QStringLiteral("西方商行"));
    QCOMPARE(loaded.SignName, QStringLiteral("出库退货"));
    QCOMPARE(loaded.TypeName, QStringLiteral("销售"));
    QCOMPARE(loaded.HouseName, QStringLiteral("乙库"));
    QCOMPARE(loaded.Lines.size(), 1);
    QCOMPARE(loaded.Lines[0].WareName, QStringLiteral("垫片"));
    QCOMPARE(loaded.Lines[0].dlNote, QStringLiteral("n3"));
}

// The second save sets the target warehouse to the source, and the reload shows both names as
// warehouse 1, so a transfer within one warehouse is saved; the line fund is 4 times 2, that is 8.
void DocumentKindsTest::moveRoundTrip() {
    RMove r;
    r.BizDate = QDate(2026, 4, 3);
    r.OutId = 1;
    r.InId = 2;
    r.HandmanId = 1;
    r.Billman = QStringLiteral("sa");
    r.Note = QStringLiteral("调拨");
    r.Lines = {LineOf<RMovedl>(2, 4, 2)};
    QString msg;
    QVERIFY2(TMoveBill2::Save(r, msg, {}, nullptr, *db_), qPrintable(msg));
    r.InId = 1;
    QVERIFY2(TMoveBill2::Save(r, msg, {}, nullptr, *db_), qPrintable(msg));
    RMove loaded;
    loaded.Id = r.Id;
    QVERIFY(TMoveBill2::Load(loaded, *db_));
    QCOMPARE(loaded.OutName, QStringLiteral("甲库"));
    QCOMPARE(loaded.InName, QStringLiteral("甲库"));
    QCOMPARE(loaded.HandmanName, QStringLiteral("张三"));
    QCOMPARE(loaded.Note, QStringLiteral("调拨"));
    QCOMPARE(loaded.Lines.size(), 1);
    QCOMPARE(loaded.Lines[0].Fund.toDouble(), 8.0);
}

// Qty is counted minus booked: 8 minus 10 gives -2 on the first save, 7 minus 10 gives -3 on the
// second, and the reload keeps book 10, counted 7 and quantity -3.
void DocumentKindsTest::regulateRoundTrip() {
    RRegulate r;
    r.BizDate = QDate(2026, 4, 4);
    r.HouseId = 1;
    r.HandmanId = 1;
    r.Billman = QStringLiteral("sa");
    RRegulatedl l = LineOf<RRegulatedl>(1, -2, 3);
    l.BookQty = 10;
    l.ReguQty = 8;
    r.Lines = {l};
    QString msg;
    QVERIFY2(TRegulateBill2::Save(r, msg, {}, nullptr, *db_), qPrintable(msg));
    r.Lines[0].ReguQty = 7;
    r.Lines[0].Qty = -3;
    QVERIFY2(TRegulateBill2::Save(r, msg, {}, nullptr, *db_), qPrintable(msg));
    RRegulate loaded;
    loaded.Id = r.Id;
    QVERIFY(TRegulateBill2::Load(loaded, *db_));
    QCOMPARE(loaded.HouseName, QStringLiteral("甲库"));
    QCOMPARE(loaded.Lines.size(), 1);
    QCOMPARE(loaded.Lines[0].BookQty.toDouble(), 10.0);
    QCOMPARE(loaded.Lines[0].ReguQty.toDouble(), 7.0);
    QCOMPARE(loaded.Lines[0].Qty.toDouble(), -3.0);
}

void DocumentKindsTest::codesPerKind() {
    // Each kind counts its own sequence under its own prefix.
    QString msg;
    // Two stock-ins advance only the stock-in sequence; the documents below still get sequence 1
    // each.
    StockIn(*db_, 1, 1, 1);
    StockIn(*db_, 1, 1, 1);
    RTakeout t;
    t.HouseId = 1;
    t.Billman = QStringLiteral("sa");
    QVERIFY(TTakeoutBill2::Save(t, msg, {}, nullptr, *db_));
    RMove m;
    m.Billman = QStringLiteral("sa");
    QVERIFY(TMoveBill2::Save(m, msg, {}, nullptr, *db_));
    RRegulate g;
    g.Billman = QStringLiteral("sa");
    QVERIFY(TRegulateBill2::Save(g, msg, {}, nullptr, *db_));
    // A code is the prefix, the server's yyMM and four digits, e.g. "CK" then yyMM then "0001".
    QCOMPARE(t.Code, CodeOf(QStringLiteral("CK"), *db_, 1));
    QCOMPARE(m.Code, CodeOf(QStringLiteral("DB"), *db_, 1));
    QCOMPARE(g.Code, CodeOf(QStringLiteral("PD"), *db_, 1));
    // Keys count per table, so the first stock-out gets Id 1 even after two stock-ins.
    QCOMPARE(t.Id, 1);
}

void DocumentKindsTest::savingGuardsPerKind_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("guard");
    QTest::addColumn<QString>("expected");
    const QList<QPair<Guard, QString>> guards{
        {NotPreparer, QStringLiteral("操作员bob不是单据的编制人sa,不允许修改.")},
        {AuditedMeanwhile, QStringLiteral("单据已经被用户amy在2026-03-16 09:30:00时审核.")},
        {DeletedMeanwhile, QStringLiteral("单据已经被删除.")},
        {StaleLine, QStringLiteral("主表insert未返回正确标识,原因未知.")},
        {KeyReused, QStringLiteral("单据已经被删除.")}};
    // Each of the four tables is crossed with each of the five guards, giving twenty rows named
    // "table, guard name".
    for (const QString table : {"putin", "takeout", "move", "regulate"})
        for (const auto& [guard, expected] : guards)
            QTest::addRow("%s, %s", qPrintable(table), GuardNames[guard])
                << table << int(guard) << expected;
}

void DocumentKindsTest::savingGuardsPerKind() {
    QFETCH(QString, table);
    QFETCH(int, guard);
    QFETCH(QString, expected);
    const Guard g = Guard(guard);
    const QString outcome = ActOnKind(*db_, table, g, SaveChange);
    QCOMPARE(outcome, expected);
    // Nothing of the refused save is written; document 1 keeps its line.
    QCOMPARE(CountOf(*db_,
                     QStringLiteral("select count(*) from %1 where UserCode='changed'").arg(table)),
             0);
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from %1dl where Qty=99").arg(table)), 0);
    // Document 1, Id 1 in the fresh database, must still have its own line of ware 1 with quantity
    // 2.
    QCOMPARE(CountOf(*db_, QStringLiteral(
                               "select count(*) from %1dl where MastId=1 and WareId=1 and Qty=2")
                               .arg(table)),
             1);
    // The newer document took Id 2 and has one line of ware 3 with quantity 2, and the table holds
    // just two lines, document 1's and the newer one's.
    if (Guard(guard) == KeyReused) {
        // The newer document under the reused key is intact.
        QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from %1dl where MastId=2 and "
                                              "WareId=3 and Qty=2")
                                   .arg(table)),
                 1);
        QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from %1dl").arg(table)), 2);
    }
}

void DocumentKindsTest::auditGuardsPerKind_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("guard");
    QTest::addColumn<QString>("expected");
    // Only three guards apply to an audit; the other operator and the stale line are not tried
    // here.
    const QList<QPair<Guard, QString>> guards{
        {AuditedMeanwhile, QStringLiteral("单据已经被用户amy在2026-03-16 09:30:00时审核.")},
        {DeletedMeanwhile, QStringLiteral("单据已经被删除.")},
        {KeyReused, QStringLiteral("单据已经被删除.")}};
    for (const QString table : {"putin", "takeout", "move", "regulate"})
        for (const auto& [guard, expected] : guards)
            QTest::addRow("%s, %s", qPrintable(table), GuardNames[guard])
                << table << int(guard) << expected;
}

// A stale editor audits neither a deleted document nor the newer one that took its key.
void DocumentKindsTest::auditGuardsPerKind() {
    QFETCH(QString, table);
    QFETCH(int, guard);
    QFETCH(QString, expected);
    const Guard g = Guard(guard);
    const QString outcome = ActOnKind(*db_, table, g, Audit);
    QCOMPARE(outcome, expected);
    // Only the situation that wrote a CheckTime directly leaves one, and no document ever gets sa
    // as its checker.
    QCOMPARE(
        CountOf(*db_,
                QStringLiteral("select count(*) from %1 where CheckTime is not null").arg(table)),
        g == AuditedMeanwhile ? 1 : 0);
    QCOMPARE(
        CountOf(*db_, QStringLiteral("select count(*) from %1 where Checkman='sa'").arg(table)), 0);
}

void DocumentKindsTest::auditRightPerKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("right");
    // Each row pairs the kind index used by the audit lambda with the right number the test
    // expects that audit to require.
    QTest::newRow("stock-out") << 1 << 27;
    QTest::newRow("transfer") << 2 << 28;
    QTest::newRow("stock count") << 3 << 29;
}

void DocumentKindsTest::auditRightPerKind() {
    QFETCH(int, kind);
    QFETCH(int, right);
    RTakeout t;
    t.Billman = QStringLiteral("sa");
    RMove m;
    m.Billman = QStringLiteral("sa");
    RRegulate g;
    g.Billman = QStringLiteral("sa");
    QString msg;
    // Empty documents of each kind are saved by sa before the operator switches.
    QVERIFY(TTakeoutBill2::Save(t, msg, {}, nullptr, *db_));
    QVERIFY(TMoveBill2::Save(m, msg, {}, nullptr, *db_));
    QVERIFY(TRegulateBill2::Save(g, msg, {}, nullptr, *db_));
    auto audit = [&]() {
        return kind == 1   ? TTakeoutBill2::SwitchCheck(t, msg, *db_)
               : kind == 2 ? TMoveBill2::SwitchCheck(m, msg, *db_)
                           : TRegulateBill2::SwitchCheck(g, msg, *db_);
    };
    // The other kinds' rights do not count.
    QString others;
    // bob gets every listed right except the kind's own, so the audit must throw EAbort and the
    // last prompt names the missing right in parentheses, e.g. "(28)" for a transfer.
    for (int r : {16, 17, 18, 19, 26, 27, 28, 29})
        if (r != right)
            others += TOperator::RightEntry(r);
    LogInAs(QStringLiteral("bob"), others);
    QVERIFY_THROWS_EXCEPTION(EAbort, audit());
    QVERIFY(prompts_->Last().contains(QStringLiteral("(%1)").arg(right)));
    // With only its own right, the audit succeeds and the kind's table has exactly one document
    // checked by bob.
    LogInAs(QStringLiteral("bob"), TOperator::RightEntry(right));
    QVERIFY(audit());
    const QString table = kind == 1 ? "takeout" : kind == 2 ? "move" : "regulate";
    QCOMPARE(
        CountOf(*db_, QStringLiteral("select count(*) from %1 where Checkman='bob'").arg(table)),
        1);
}

// A stock-in saved by amy is copied into a stock-out that holds a stale Id 77 and code "old":
// keys, codes, audit fields and the note are cleared, the business date and BillTime follow the
// server's clock, the Billman is the logged-in operator, and warehouse, department, handler,
// batch, lines and a Fund of 6 times 2.5, that is 15, carry over.
void DocumentKindsTest::fromPutin() {
    LogInAs(QStringLiteral("amy"));
    RPutin in = StockIn(*db_, 2, 6, 2.5);
    in.Note = QStringLiteral("入库备注");
    RTakeout out;
    out.Id = 77;
    out.Code = QStringLiteral("old");
    TTakeoutBill2::FromPutin(in, out, *db_);
    const QDateTime now = db_->ServerNow();
    QCOMPARE(out.Id, 0);
    QVERIFY(out.Code.isEmpty());
    QVERIFY(out.UserCode.isEmpty());
    QCOMPARE(out.BizDate.toDate(), now.date());
    QCOMPARE(out.HouseId.toInt(), 2);
    QCOMPARE(out.HouseName, QStringLiteral("乙库"));
    QCOMPARE(out.DeptName, QStringLiteral("生产部"));
    // A stock-in type means nothing for a stock-out, and no client is no row of the clients.
    QVERIFY(out.TypeId.isNull());
    QVERIFY(out.TypeName.isEmpty());
    QCOMPARE(out.SignId.toInt(), 1);
    QCOMPARE(out.HandmanName, QStringLiteral("张三"));
    QCOMPARE(out.BatchNo, QStringLiteral("P9"));
    QCOMPARE(out.Fund.toDouble(), 15.0);
    QVERIFY(out.ClientId.isNull());
    QVERIFY(out.ClientName.isEmpty());
    QCOMPARE(out.Billman, QStringLiteral("amy"));
    QVERIFY(qAbs(out.BillTime.toDateTime().secsTo(now)) < 120);
    QVERIFY(out.Checkman.isEmpty());
    QVERIFY(out.CheckTime.isNull());
    QVERIFY(out.Note.isEmpty());
    QCOMPARE(out.Lines.size(), 1);
    QCOMPARE(out.Lines[0].dlId, 0);
    QCOMPARE(out.Lines[0].MastId, 0);
    QCOMPARE(out.Lines[0].WareCode, QStringLiteral("A001"));
    QCOMPARE(out.Lines[0].WareInPrice.toDouble(), 1.5);
    QCOMPARE(out.Lines[0].Qty.toDouble(), 6.0);
    QCOMPARE(out.Lines[0].Price.toDouble(), 2.5);
    QCOMPARE(out.Lines[0].dlNote, QStringLiteral("n1"));
    // Saved as it is, it is a new stock-out with fresh keys, no client and no type.
    QString msg;
    // Saving the copy gives it the first stock-out code, while the stock-in keeps its single line.
    QVERIFY2(TTakeoutBill2::Save(out, msg, {}, nullptr, *db_), qPrintable(msg));
    QCOMPARE(out.Code, CodeOf(QStringLiteral("CK"), *db_, 1));
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from takeout where ClientId is null "
                                          "and TypeId is null")),
             1);
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putindl")), 1);
}

void DocumentKindsTest::transferMovesStock_data() {
    QTest::addColumn<int>("outId");
    QTest::addColumn<int>("inId");
    QTest::addColumn<double>("changeOfA");
    QTest::addColumn<double>("changeOfB");
    // Columns are the changes to warehouses 1 and 2 of ware 1 after moving 10; moving within
    // warehouse 1 changes neither.
    QTest::newRow("A to B") << 1 << 2 << -10.0 << 10.0;
    QTest::newRow("B to A") << 2 << 1 << 10.0 << -10.0;
    QTest::newRow("A to A") << 1 << 1 << 0.0 << 0.0;
}

void DocumentKindsTest::transferMovesStock() {
    QFETCH(int, outId);
    QFETCH(int, inId);
    QFETCH(double, changeOfA);
    QFETCH(double, changeOfB);
    // Both warehouses start with 30 units at price 2, fund 60 each; moving 10 at price 2 shifts 20
    // of fund, so A to B leaves A at 20 and 40 and B at 40 and 80.
    StockIn(*db_, 1, 30, 2);
    StockIn(*db_, 2, 30, 2);
    RMove m;
    m.BizDate = QDate(2026, 3, 5);
    m.OutId = outId;
    m.InId = inId;
    m.Billman = QStringLiteral("sa");
    m.Lines = {LineOf<RMovedl>(1, 10, 2)};
    QString msg;
    QVERIFY2(TMoveBill2::Save(m, msg, {}, nullptr, *db_), qPrintable(msg));
    const TStockSum a = StockOf(*db_, 1, 1);
    const TStockSum b = StockOf(*db_, 2, 1);
    QCOMPARE(a.Qty, 30 + changeOfA);
    QCOMPARE(b.Qty, 30 + changeOfB);
    QCOMPARE(a.Fund, 60 + 2 * changeOfA);
    QCOMPARE(b.Fund, 60 + 2 * changeOfB);
    TWareCalc all(db_);
    all.OpenAll();
    // Over all warehouses ware 1 stays at 60 in every row, since a transfer only moves stock.
    QCOMPARE(all.SumWare(1).Qty, 60.0);
}

void DocumentKindsTest::countGainAndLoss_data() {
    QTest::addColumn<double>("book");
    QTest::addColumn<double>("counted");
    QTest::addColumn<double>("stockQty");
    QTest::addColumn<double>("stockFund");
    // Columns are the booked quantity, the counted one and the stock and fund expected after the
    // count, following a stock-in of 10 at price 3: a loss of 2 leaves 8 units and 24 of fund.
    QTest::newRow("loss of 2") << 10.0 << 8.0 << 8.0 << 24.0;
    QTest::newRow("gain of 2") << 10.0 << 12.0 << 12.0 << 36.0;
    QTest::newRow("counted as booked") << 10.0 << 10.0 << 10.0 << 30.0;
}

void DocumentKindsTest::countGainAndLoss() {
    QFETCH(double, book);
    QFETCH(double, counted);
    QFETCH(double, stockQty);
    QFETCH(double, stockFund);
    StockIn(*db_, 1, 10, 3);
    RRegulate r;
    r.BizDate = QDate(2026, 3, 6);
    r.HouseId = 1;
    r.HandmanId = 1;
    r.Billman = QStringLiteral("sa");
    // The line quantity is the difference, so its fund is 3 times counted minus booked, e.g. -6
    // for a loss of 2, and the document fund is set to the same value.
    RRegulatedl l = LineOf<RRegulatedl>(1, counted - book, 3);
    l.BookQty = book;
    l.ReguQty = counted;
    r.Lines = {l};
    r.Fund = l.Fund;
    QString msg;
    QVERIFY2(TRegulateBill2::Save(r, msg, {}, nullptr, *db_), qPrintable(msg));
    const TStockSum s = StockOf(*db_, 1, 1);
    QCOMPARE(s.Qty, stockQty);
    QCOMPARE(s.Fund, stockFund);
    RRegulate loaded;
    loaded.Id = r.Id;
    QVERIFY(TRegulateBill2::Load(loaded, *db_));
    QCOMPARE(loaded.Fund.toDouble(), 3 * (counted - book));
    QCOMPARE(loaded.Lines[0].Fund.toDouble(), 3 * (counted - book));
}

LUMORA_TEST_MAIN(DocumentKindsTest)
#include "db_documentkinds.moc"
