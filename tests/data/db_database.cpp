/*
 * Exercises TDatabase against whichever back end TestBackend() selects, SQLite or PostgreSQL. It
 * covers connecting and its failure prompts, parameter binding, error messages, transactions, key
 * allocation and reconnection. Each slot opens its own empty database through
 * OpenEmptyTestDatabase and creates the item and line tables with CreateTables when it needs them.
 * Results are read back through Column and Count. Failures surface either as EDatabaseError
 * exceptions or as prompts captured by PromptRecorder, and the tests check both the message text
 * and that the connection keeps working afterwards.
 */
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <set>
#include <thread>

#include "data/ConnectionString.h"
#include "data/Database.h"
#include "data/ServerAlias.h"
#include "support/TestSupport.h"
#include "support/Workstations.h"

namespace {

// Builds item and its child table line, with column types chosen per back end: date, timestamp(0)
// and double precision on PostgreSQL, DATETIME and DOUBLE on SQLite. line.MastId references
// item(Id), which foreignKeysAreEnforced relies on.
void CreateTables(TDatabase& db) {
    const bool pg = db.IsServer();
    db.Execute(QStringLiteral("create table item (Id integer primary key, Name varchar(50), "
                              "BizDate %1, BillTime %2, Flag boolean, Amount %3)")
                   .arg(pg ? "date" : "DATETIME", pg ? "timestamp(0)" : "DATETIME",
                        pg ? "double precision" : "DOUBLE"));
    db.Execute(
        QStringLiteral("create table line (dlId integer primary key, MastId integer not "
                       "null references item(Id))"));
}

// Runs sql with params through RunQuery on a QSqlQuery bound to the connection and collects the
// first column of every row in order; a query with no rows gives an empty list.
QVariantList Column(TDatabase& db, const QString& sql, const TDBParameters& params = {}) {
    QSqlQuery q(db.Db());
    db.RunQuery(q, sql, params, {}, true);
    QVariantList values;
    while (q.next())
        values << q.value(0);
    return values;
}

// QList::value(0) on an empty list yields an invalid QVariant, so a count query that returns no
// row reads as 0.
qint64 Count(TDatabase& db, const QString& table) {
    return Column(db, QStringLiteral("select count(*) from ") + table).value(0).toLongLong();
}

}  // namespace

class DatabaseTest : public QObject {
    Q_OBJECT
private slots:
    void connectFailureShowsProviderMessage();
    void providerAndDataSource();
    void serverPortComesFromAlias();
    void execSqlCountsRows();
    void failingStatementCarriesSqlText();
    void missingParameterIsNamed();
    void parametersRoundTrip();
    void businessDatesCompareWithLiterals();
    void blobsRoundTrip();
    void bracketsAndLikeOnBothBackends();
    void foreignKeysAreEnforced();
    void transactions();
    void ignoredFailureKeepsTransaction();
    void refusedCommitRollsBack();
    void newKeys();
    void concurrentKeysNeverCollide();
    void serverNowAndReconnect();
};

// A failed connect must leave the object disconnected and raise exactly one prompt that starts
// with the fixed prefix and carries the provider's text. The SQLite case points into a directory
// that does not exist; the PostgreSQL case uses port 1 on localhost.
void DatabaseTest::connectFailureShowsProviderMessage() {
    PromptRecorder rec;
    TDatabase db(QStringLiteral("t_fail"));
    const QString bad = TestBackend() == TBackend::SQLite
                            ? ConnStr::SQLite(QStringLiteral("/nonexistent/dir/x.db"))
                            : ConnStr::PostgreSQL(QStringLiteral("127.0.0.1"), 1, "x", "u", "p");
    QVERIFY(!db.Connect(bad));
    QVERIFY(!db.Connected());
    QCOMPARE(rec.Prompts.size(), 1);
    QVERIFY2(rec.Last().startsWith(QStringLiteral("\r\n连接时失败,提示如下:\r\n")),
             qPrintable(rec.Last()));
    QVERIFY(rec.Last().size() > 20);  // the provider's own words follow
    // An empty connection string must fail as well; its prompt count is not checked.
    QVERIFY(!db.Connect(QString()));
    if (TestBackend() == TBackend::SQLite) {
        // A file that is not a database fails at once and is left as it was.
        QTemporaryDir dir;
        const QString path = dir.filePath("notes.db");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The 27-byte line repeated 200 times makes a 5400-byte file; the size check after the
        // failed connect proves the file was neither rewritten nor truncated.
        const QByteArray text = QByteArray("plain text, not a database\n").repeated(200);
        f.write(text);
        f.close();
        // Clearing first makes the count below cover only this connect attempt.
        rec.Clear();
        QVERIFY(!db.Connect(ConnStr::SQLite(path)));
        QCOMPARE(rec.Prompts.size(), 1);
        QCOMPARE(QFileInfo(path).size(), qint64(text.size()));
    }
}

// Provider and data source must match the back end: the host address for PostgreSQL, a file path
// ending in .db for SQLite.
void DatabaseTest::providerAndDataSource() {
    TDatabase db(QStringLiteral("t_provider"));
    QVERIFY(OpenEmptyTestDatabase(db));
    const bool pg = TestBackend() == TBackend::PostgreSQL;
    QCOMPARE(db.IsServer(), pg);
    QCOMPARE(db.GetProvider(), QString::fromLatin1(pg ? "PostgreSQL" : "SQLite"));
    QVERIFY(!db.GetDataSource().isEmpty());
    if (pg)
        QCOMPARE(db.GetDataSource(), QStringLiteral("127.0.0.1"));
    else
        QVERIFY(db.GetDataSource().endsWith(QStringLiteral(".db")));
}

void DatabaseTest::serverPortComesFromAlias() {
    if (TestBackend() != TBackend::PostgreSQL)
        QSKIP("server aliases route PostgreSQL connections");
    TDatabase db(QStringLiteral("t_alias"));
    QVERIFY(OpenEmptyTestDatabase(db));
    const QString cs = db.ConnectionString();
    const QString port = ConnStr::Value(cs, "Port");
    QString withoutPort = cs;
    // Removes the exact "Port=<p>;" segment, so the remaining string names the host but no port;
    // the next check confirms no other port entry is left.
    withoutPort.remove(QStringLiteral("Port=") + port + QLatin1Char(';'));
    QVERIFY(ConnStr::Value(withoutPort, "Port").isEmpty());
    TDatabase other(QStringLiteral("t_alias2"));
    // With a server alias for the host that carries the real port, the port-less string must
    // connect.
    QVERIFY(ServerAlias::Write("127.0.0.1", "DBMSSOCN,127.0.0.1," + port, false));
    QVERIFY(other.TryConnect(withoutPort, nullptr));
    // After the alias is rewritten with an empty value, failure is asserted only when the server's
    // port is not 5432, because a connection made without any port could still reach a server on
    // that port.
    QVERIFY(ServerAlias::Write("127.0.0.1", QString(), true));
    QString error;
    if (port != QLatin1String("5432"))
        QVERIFY(!other.TryConnect(withoutPort, &error));
}

// ExecSql returns the affected-row count. The inserts give Names ab, ab and c, so the update by
// Name hits 2 rows, the update of the absent Id 99 hits 0, and the unfiltered delete removes all
// 3.
void DatabaseTest::execSqlCountsRows() {
    TDatabase db(QStringLiteral("t_exec"));
    QVERIFY(OpenEmptyTestDatabase(db));
    CreateTables(db);
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(db.ExecSql(QStringLiteral("insert into item(Id, Name) values (:Id, :Name)"),
                            {DBParam("Id", i), DBParam("Name", i == 3 ? "c" : "ab")}),
                 1);
    QCOMPARE(db.ExecSql(QStringLiteral("update item set Amount=1 where Name=:Name"),
                        {DBParam("Name", "ab")}),
             2);
    QCOMPARE(
        db.ExecSql(QStringLiteral("update item set Amount=1 where Id=:Id"), {DBParam("Id", 99)}),
        0);
    QCOMPARE(db.ExecSql(QStringLiteral("delete from item")), 3);
}

void DatabaseTest::failingStatementCarriesSqlText() {
    TDatabase db(QStringLiteral("t_fails"));
    QVERIFY(OpenEmptyTestDatabase(db));
    CreateTables(db);
    const QString insert = QStringLiteral("insert into item(Id, Name) values (:Id, :Name)");
    db.ExecSql(insert, {DBParam("Id", 1), DBParam("Name", "a")});
    try {
        // Repeats Id 1, so the primary key rejects it with EDatabaseError.
        db.ExecSql(insert, {DBParam("Id", 1), DBParam("Name", "dup")});
        QFAIL("a duplicate key must fail");
    } catch (const EDatabaseError& e) {
        // The message must end with CRLF plus the exact statement and be more than 5 characters
        // longer than it, so the back end's reason comes before the SQL text.
        QVERIFY2(e.Message().endsWith(QStringLiteral("\r\n") + insert), qPrintable(e.Message()));
        QVERIFY(e.Message().size() > insert.size() + 5);
    }
    QVERIFY(db.Connected());  // the connection stays open after a failed statement
    // Only the first row exists: the failed insert left nothing behind.
    QCOMPARE(Count(db, "item"), 1);
}

// A supplied parameter with no placeholder and a placeholder with no supplied value are both
// errors, and each message names the parameter at fault.
void DatabaseTest::missingParameterIsNamed() {
    TDatabase db(QStringLiteral("t_param"));
    QVERIFY(OpenEmptyTestDatabase(db));
    CreateTables(db);
    try {
        db.ExecSql(QStringLiteral("update item set Name=:Name"),
                   {DBParam("Name", "x"), DBParam("Nope", 1)});
        QFAIL("an unknown parameter must fail");
    } catch (const EDatabaseError& e) {
        QVERIFY2(e.Message().contains(QStringLiteral("Nope")), qPrintable(e.Message()));
    }
    try {
        db.ExecSql(QStringLiteral("update item set Name=:Name where Id=:Id"),
                   {DBParam("Name", "x")});
        QFAIL("a placeholder without a value must fail");
    } catch (const EDatabaseError& e) {
        QVERIFY2(e.Message().contains(QStringLiteral("Id")), qPrintable(e.Message()));
    }
    // Names match without regard to case.
    db.ExecSql(QStringLiteral("insert into item(Id, Name) values (:Id, :Name)"),
               {DBParam("id", 5), DBParam("NAME", "x")});
    QCOMPARE(Column(db, "select Name from item where Id=5").value(0).toString(),
             QStringLiteral("x"));
}

// Binds every column type and reads them back. The text mixes quotes, a semicolon, a comment
// marker, brackets and a colon-name to show that bound values are never parsed as SQL. Row 2 binds
// null QVariants and leaves BillTime out.
void DatabaseTest::parametersRoundTrip() {
    TDatabase db(QStringLiteral("t_types"));
    QVERIFY(OpenEmptyTestDatabase(db));
    CreateTables(db);
    const QString text = QStringLiteral("O'Brien \"仓库\" ; -- [x] :y");
    db.ExecSql(QStringLiteral("insert into item(Id, Name, BizDate, BillTime, Flag, Amount) values "
                              "(:Id, :Name, :BizDate, :BillTime, :Flag, :Amount)"),
               {DBParam("Id", 1), DBParam("Name", text), DBParam("BizDate", QDate(2013, 1, 15)),
                DBParam("BillTime", QDateTime(QDate(2013, 1, 15), QTime(10, 30, 5))),
                DBParam("Flag", true), DBParam("Amount", 1234.5678)});
    db.ExecSql(QStringLiteral("insert into item(Id, Name, BizDate, Flag, Amount) values "
                              "(:Id, :Name, :BizDate, :Flag, :Amount)"),
               {DBParam("Id", 2), DBParam("Name", QVariant()), DBParam("BizDate", QVariant()),
                DBParam("Flag", false), DBParam("Amount", QVariant())});
    QSqlQuery q(db.Db());
    db.RunQuery(q, "select Name, BizDate, BillTime, Flag, Amount from item order by Id", {}, {},
                true);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), text);
    // The date may come back as a QDate or as yyyy-MM-dd text; either form must equal 2013-01-15.
    QCOMPARE(q.value(1).toDate().isValid() ? q.value(1).toDate()
                                           : QDate::fromString(q.value(1).toString(), "yyyy-MM-dd"),
             QDate(2013, 1, 15));
    // Only the time text is checked, so any date-time format containing 10:30:05 passes.
    QVERIFY(q.value(2).toString().contains(QStringLiteral("10:30:05")));
    QVERIFY(q.value(3).toBool());
    QCOMPARE(q.value(4).toDouble(), 1234.5678);
    QVERIFY(q.next());
    // Null bindings read back as null.
    QVERIFY(q.value(0).isNull());
    QVERIFY(q.value(1).isNull());
    QVERIFY(!q.value(3).toBool());
    QVERIFY(q.value(4).isNull());
    // A count comes back as a 64-bit integer on PostgreSQL; it must read the same.
    QCOMPARE(Column(db, "select count(*) from item").value(0).toInt(), 2);
}

void DatabaseTest::businessDatesCompareWithLiterals() {
    TDatabase db(QStringLiteral("t_dates"));
    QVERIFY(OpenEmptyTestDatabase(db));
    CreateTables(db);
    const QString insert = QStringLiteral("insert into item(Id, BizDate) values (:Id, :BizDate)");
    // Four rows bracket one business day: Ids 1 and 4 fall on the 14th and 16th, Id 2 is the bare
    // date of the 15th, and Id 3 is midnight of the 15th bound as a QDateTime.
    db.ExecSql(insert, {DBParam("Id", 1), DBParam("BizDate", QDate(2013, 1, 14))});
    db.ExecSql(insert, {DBParam("Id", 2), DBParam("BizDate", QDate(2013, 1, 15))});
    // A midnight date-time is a business date as well.
    db.ExecSql(insert,
               {DBParam("Id", 3), DBParam("BizDate", QDateTime(QDate(2013, 1, 15), QTime(0, 0)))});
    db.ExecSql(insert, {DBParam("Id", 4), DBParam("BizDate", QDate(2013, 1, 16))});
    // DateLiteral renders the date in the back end's literal form; with both bounds on the 15th
    // the result must be exactly Ids 2 and 3.
    const QString sql =
        QStringLiteral("select Id from item where BizDate>=%1 and BizDate<=%2 order by Id")
            .arg(db.DateLiteral(QDate(2013, 1, 15)), db.DateLiteral(QDate(2013, 1, 15)));
    QCOMPARE(Column(db, sql), QVariantList({2, 3}));
}

void DatabaseTest::blobsRoundTrip() {
    TDatabase db(QStringLiteral("t_blob"));
    QVERIFY(OpenEmptyTestDatabase(db));
    // The blob column is bytea or BLOB by back end; the 70000-byte pattern i*7%256 walks through
    // every byte value, zero included, because 7 and 256 share no factor.
    db.Execute(QStringLiteral("create table report (Id integer primary key, Fr3File %1)")
                   .arg(db.IsServer() ? "bytea" : "BLOB"));
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i)
        bytes.append(char(i * 7 % 256));
    // Blob values travel in the separate TxDBParameter list rather than as DBParam. The update
    // appends "end", so the read-back proves the second write replaced the first.
    db.Execute("insert into report(Id, Fr3File) values (:Id, :Fr3File)", {DBParam("Id", 1)},
               {TxDBParameter{"Fr3File", bytes}});
    QCOMPARE(db.ExecSql("update report set Fr3File=:Fr3File where Id=:Id", {DBParam("Id", 1)},
                        {TxDBParameter{"Fr3File", bytes + "end"}}),
             1);
    QCOMPARE(Column(db, "select Fr3File from report").value(0).toByteArray(), bytes + "end");
}

void DatabaseTest::bracketsAndLikeOnBothBackends() {
    TDatabase db(QStringLiteral("t_brackets"));
    QVERIFY(OpenEmptyTestDatabase(db));
    CreateTables(db);
    // Square-bracket identifiers and differently cased table and column names must work on both
    // back ends, and like '%bolt%' must match "Steel Bolt" despite the case difference.
    db.ExecSql(QStringLiteral("insert into [item]([Id], [Name]) values (:Id, :Name)"),
               {DBParam("Id", 1), DBParam("Name", "Steel Bolt")});
    QCOMPARE(Column(db, "select [Name] from [ITEM] where [name] like '%bolt%'").value(0).toString(),
             QStringLiteral("Steel Bolt"));
    // A typed value with a quote goes through the quoting helper and finds nothing, harmlessly.
    const QString typed = QStringLiteral("x' or '1'='1");
    // Quote turns the whole typed string into one literal, so its embedded quotes add no or
    // clause; no row matches, and the table still holds its single row.
    QCOMPARE(
        Column(db, "select Id from item where Name like " + db.Quote("%" + typed + "%")).size(), 0);
    QCOMPARE(Count(db, "item"), 1);
}

void DatabaseTest::foreignKeysAreEnforced() {
    TDatabase db(QStringLiteral("t_fk"));
    QVERIFY(OpenEmptyTestDatabase(db));
    CreateTables(db);
    db.ExecSql("insert into item(Id) values (1)");
    db.ExecSql("insert into line(dlId, MastId) values (1, 1)");
    // A line whose MastId 9 has no item, and deleting an item that a line still references, must
    // both throw; the item count then stays 1.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                             db.ExecSql("insert into line(dlId, MastId) values (2, 9)"));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.ExecSql("delete from item where Id=1"));
    QCOMPARE(Count(db, "item"), 1);
}

void DatabaseTest::transactions() {
    TDatabase db(QStringLiteral("t_trans"));
    QVERIFY(OpenEmptyTestDatabase(db));
    CreateTables(db);
    // BeginTrans followed by RollbackTrans discards the insert of Id 1.
    db.BeginTrans();
    QVERIFY(db.InTransaction());
    db.ExecSql("insert into item(Id) values (1)");
    db.RollbackTrans();
    QCOMPARE(Count(db, "item"), 0);

    // InTrans commits when the callback returns true (Id 2 kept) and rolls back when it returns
    // false (Id 3 gone). When the callback throws, InTrans rolls back and rethrows (Id 4 gone),
    // leaving no transaction open and only Id 2.
    QVERIFY(db.InTrans([&] { return db.ExecSql("insert into item(Id) values (2)") == 1; }));
    QVERIFY(!db.InTrans([&] {
        db.ExecSql("insert into item(Id) values (3)");
        return false;
    }));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.InTrans([&] {
        db.ExecSql("insert into item(Id) values (4)");
        db.ExecSql("insert into item(Id) values (2)");  // duplicate: throws, all rolled back
        return true;
    }));
    QVERIFY(!db.InTransaction());
    QCOMPARE(Column(db, "select Id from item"), QVariantList({2}));
}

void DatabaseTest::ignoredFailureKeepsTransaction() {
    TDatabase db(QStringLiteral("t_savepoint"));
    QVERIFY(OpenEmptyTestDatabase(db));
    CreateTables(db);
    // Inside InTrans, a failing TryExecSql returns false with the reason in error and does not
    // abort the transaction. The later insert of Id 2 still commits, giving 2 rows.
    QVERIFY(db.InTrans([&] {
        db.ExecSql("insert into item(Id) values (1)");
        QString error;
        if (db.TryExecSql("insert into item(Id) values (1)", {}, &error))
            return false;
        if (error.isEmpty())
            return false;
        db.ExecSql("insert into item(Id) values (2)");  // the transaction goes on
        return true;
    }));
    QCOMPARE(Count(db, "item"), 2);
    // Outside a transaction, TryExecSql with no error pointer just returns false.
    QVERIFY(!db.TryExecSql("insert into nosuchtable(Id) values (1)"));
}

void DatabaseTest::refusedCommitRollsBack() {
    // A reference checked only at COMMIT: the commit itself fails.
    TDatabase db(QStringLiteral("t_commit"));
    QVERIFY(OpenEmptyTestDatabase(db));
    CreateTables(db);
    // The reference is deferred, so the bad ItemId 9 passes at insert time and is rejected only
    // when InTrans commits.
    db.Execute(
        "create table late (Id integer primary key, ItemId integer "
        "references item(Id) deferrable initially deferred)");
    // The commit failure reaches the caller as EDatabaseError, and the item row written in the
    // same transaction is rolled back with it.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.InTrans([&] {
        db.ExecSql("insert into item(Id) values (1)");
        return db.ExecSql("insert into late(Id, ItemId) values (1, 9)") == 1;
    }));
    QVERIFY(!db.InTransaction());
    QCOMPARE(Count(db, "late"), 0);
    QCOMPARE(Count(db, "item"), 0);

    // What follows runs outside any transaction and is stored at once: another connection
    // sees it, and a new transaction begins.
    db.ExecSql("insert into item(Id) values (2)");
    TDatabase other(QStringLiteral("t_commit_other"));
    // A second connection on the same string sees Id 2 without any commit call, and after the next
    // InTrans it counts 2 rows.
    QVERIFY(other.TryConnect(db.ConnectionString(), nullptr));
    QCOMPARE(Column(other, "select Id from item"), QVariantList({2}));
    QVERIFY(db.InTrans([&] { return db.ExecSql("insert into item(Id) values (3)") == 1; }));
    QCOMPARE(Count(other, "item"), 2);
}

void DatabaseTest::newKeys() {
    TDatabase db(QStringLiteral("t_keys"));
    QVERIFY(OpenEmptyTestDatabase(db));
    CreateTables(db);
    // NewKey outside a transaction throws std::logic_error. Inside one it returns one more than
    // the largest key: 1 on the empty item table, then 42 once Id 41 exists. The second argument
    // names the key column of a table whose key is not Id, here dlId of line.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, db.NewKey("item"));
    db.BeginTrans();
    QCOMPARE(db.NewKey("item"), 1);
    db.ExecSql("insert into item(Id) values (41)");
    QCOMPARE(db.NewKey("item"), 42);
    QCOMPARE(db.NewKey("line", "dlId"), 1);
    db.CommitTrans();
}

void DatabaseTest::concurrentKeysNeverCollide() {
    // Two workstations allocate keys of one table at the same time.
    QString cs;
    {
        TDatabase db(QStringLiteral("t_conc_setup"));
        QVERIFY(OpenEmptyTestDatabase(db));
        CreateTables(db);
        cs = db.ConnectionString();
    }
    // Two workers each run 40 transactions that take a NewKey and insert with it; yield widens the
    // window between the two steps.
    constexpr int perWorker = 40;
    const QStringList errors =
        RunWorkstations(cs, QStringLiteral("t_conc"), 2, perWorker, [](TDatabase& db, int n, int) {
            db.InTrans([&] {
                const qint64 key = db.NewKey("item");
                std::this_thread::yield();
                return db.ExecSql("insert into item(Id, Name) values (:Id, :Name)",
                                  {DBParam("Id", key), DBParam("Name", n)}) == 1;
            });
        });
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join("\n")));
    TDatabase db(QStringLiteral("t_conc_check"));
    QVERIFY(db.TryConnect(cs, nullptr));
    // 80 rows whose largest Id is 80 means the keys are exactly 1 to 80, with none repeated and
    // none skipped.
    QCOMPARE(Count(db, "item"), 2 * perWorker);
    QCOMPARE(Column(db, "select max(Id) from item").value(0).toInt(), 2 * perWorker);
}

void DatabaseTest::serverNowAndReconnect() {
    TDatabase db(QStringLiteral("t_now"));
    QVERIFY(OpenEmptyTestDatabase(db));
    // ServerNow must be valid and within 300 seconds of the local clock.
    const QDateTime now = db.ServerNow();
    QVERIFY(now.isValid());
    QVERIFY(qAbs(now.secsTo(QDateTime::currentDateTime())) < 300);
    // Drops the connection so the following statement has to open it again.
    db.SetConnected(false);
    QVERIFY(!db.Connected());
    CreateTables(db);  // the next statement opens the connection again
    QVERIFY(db.Connected());
}

LUMORA_TEST_MAIN(DatabaseTest)
#include "db_database.moc"
