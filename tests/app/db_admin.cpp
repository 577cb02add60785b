/*
 * Runs the built command-line admin program as a child process against new test databases and
 * checks its exit status, its output and the database afterwards. NewDatabaseUrl makes a
 * connection URL for the configured backend, RunAdmin starts the program and collects its result,
 * and Connect and Count open the database directly to check row counts. Tests that only read share
 * one demo database that DemoUrl makes once; tests that change data make their own. Expected
 * figures come from the demo documents, worked out in the comments above the data tables.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "data/ConnectionString.h"
#include "data/Database.h"
#include "data/Gbk.h"
#include "data/SchemaUpgrade.h"
#include "support/SchemaFixture.h"
#include "support/StockFixture.h"
#include "support/TestSupport.h"

namespace {

// Status stays -1 when the program did not start, did not finish or crashed, so any comparison
// with 0, 1 or 3 fails.
struct TRun {
    int Status = -1;
    QString Out;
    QString Err;
};

// Tests and programs are built into the same folder.
QString AdminProgram() {
    // The program sits beside the test binary under a fixed name.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lumora-admin");
}

TRun RunAdmin(const QStringList& arguments) {
    QProcess p;
    p.start(AdminProgram(), arguments);
    TRun run;
    // Waits up to 120 seconds; on a timeout nothing is read and Status stays -1.
    if (!p.waitForStarted() || !p.waitForFinished(120000))
        return run;
    // A crash reports -1, since the exit code carries no meaning then.
    run.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.Out = QString::fromUtf8(p.readAllStandardOutput());
    run.Err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// The command-line form of a new test database; for SQLite a path where no file is yet.
QString NewDatabaseUrl() {
    QString error;
    const QString cs = NewTestConnectionString(&error);
    if (cs.isEmpty()) {
        // Records the failure for the running test; the caller then gets an empty URL.
        QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return QString();
    }
    const QString source = ConnStr::Value(cs, QStringLiteral("Data Source"));
    if (TestBackend() == TBackend::SQLite) {
        // The file is removed so init-db finds no database at that path.
        QFile::remove(source);
        return QStringLiteral("sqlite:") + source;
    }
    // Any other backend becomes a postgresql URL built from the connection string's user,
    // password, host, port and database.
    return QStringLiteral("postgresql://%1:%2@%3:%4/%5")
        .arg(ConnStr::Value(cs, QStringLiteral("User ID")),
             ConnStr::Value(cs, QStringLiteral("Password")), source,
             ConnStr::Value(cs, QStringLiteral("Port")),
             ConnStr::Value(cs, QStringLiteral("Initial Catalog")));
}

bool Connect(TDatabase& db, const QString& url) {
    QString error;
    // The URL goes through the same conversion the program uses; an empty connection string counts
    // as a failed connect.
    const QString cs = ConnStr::FromUrl(url, &error);
    return !cs.isEmpty() && db.TryConnect(cs, &error);
}

int Count(TDatabase& db, const QString& table) {
    QSqlQuery q = db.NewQuery();
    // table is appended to the query text, so it may carry a where clause, as in Count(db, "putin
    // where ...").
    db.RunQuery(q, QStringLiteral("select count(*) from ") + table, {}, {}, true);
    // -1 when the query gave no row.
    return q.next() ? q.value(0).toInt() : -1;
}

}  // namespace

class AdminTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void usage_data();
    void usage();
    void initWithDemoThenCheck();
    void initWithoutDemo();
    void initRefusesDatabaseWithTables();
    void badConnection_data();
    void badConnection();
    void checkNamesMissingColumn();
    void schemaVersion_data();
    void schemaVersion();
    void stockOfDemo_data();
    void stockOfDemo();
    void checkStockFindsAndRepairsTamperedBalance();
    void costOfDemo_data();
    void costOfDemo();
    void carryOverOfDemo();
    void reportOfDemo_data();
    void reportOfDemo();
    void exportOfDemo_data();
    void exportOfDemo();
    void carryOverRefusedForUnknownCostMethod();
    void backupClearRestoreBringsEveryDocumentBack();
    void clearDataScopes_data();
    void clearDataScopes();
    void maintenanceRefusals_data();
    void maintenanceRefusals();
    void wareLedgerWithLinesLeftOutWarns();
    void printOfDemo_data();
    void printOfDemo();
    void importExampleWares();
    void importOpeningStockCount();

private:
    QString DemoUrl();
    QString demoUrl_;
};

// One demo database for the stock commands that only read it.
QString AdminTest::DemoUrl() {
    // Made on first use; a failed init leaves demoUrl_ empty, so the next call tries again and the
    // callers' isEmpty check fails.
    if (demoUrl_.isEmpty()) {
        const QString url = NewDatabaseUrl();
        if (RunAdmin({"init-db", "--demo", url}).Status == 0)
            demoUrl_ = url;
    }
    return demoUrl_;
}

void AdminTest::initTestCase() {
    // Every test runs the program, so a missing build stops the whole run here.
    QVERIFY2(QFileInfo(AdminProgram()).isExecutable(),
             qPrintable(AdminProgram() + QStringLiteral(" is missing: build lumora-admin first")));
}

void AdminTest::usage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown");  // text of stdout (status 0) or stderr (status 1)
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "check-db CONNECTION";
    QTest::newRow("command --help") << QStringList{"init-db", "--help"} << 0 << "--demo";
    // Rows with status 1 expect the usage error on stderr; rows with 0 expect help text on stdout.
    QTest::newRow("nothing") << QStringList{} << 1 << "init-db";
    QTest::newRow("unknown command") << QStringList{"drop-db", "sqlite:x.db"} << 1 << "drop-db";
    QTest::newRow("unknown option")
        << QStringList{"check-db", "--demo", "sqlite:x.db"} << 1 << "--demo";
    QTest::newRow("missing argument") << QStringList{"check-db"} << 1 << "check-db CONNECTION";
    QTest::newRow("too many arguments")
        << QStringList{"init-db", "sqlite:a.db", "sqlite:b.db"} << 1 << "init-db";
    QTest::newRow("option without its value")
        << QStringList{"stock", "sqlite:x.db", "--house"} << 1 << "--house needs a value";
    QTest::newRow("required option missing")
        << QStringList{"cost", "sqlite:x.db", "--house", "1"} << 1 << "--ware is required";
    QTest::newRow("value option of another command")
        << QStringList{"check-db", "--date", "2026-01-01", "sqlite:x.db"} << 1 << "--date";
    QTest::newRow("clear-data without its scope")
        << QStringList{"clear-data", "sqlite:x.db", "--yes"} << 1 << "--scope is required";
    QTest::newRow("backup without its file")
        << QStringList{"backup", "sqlite:x.db"} << 1 << "wrong number of arguments";
    QTest::newRow("carry-over without a date")
        << QStringList{"carry-over", "sqlite:x.db"} << 1 << "--date is required";
    QTest::newRow("bad date") << QStringList{"carry-over", "sqlite:x.db", "--date", "2026-13-01"}
                              << 1 << "not a date";
    QTest::newRow("export without its format")
        << QStringList{"export", "sqlite:x.db", "--report", "house-total", "x.csv"} << 1
        << "--format is required";
    QTest::newRow("export to an unknown format")
        << QStringList{"export",   "sqlite:x.db", "--report", "house-total",
                       "--format", "pdf",         "x.pdf"}
        << 1 << "unknown format pdf";
    QTest::newRow("export in an unknown encoding")
        << QStringList{"export", "sqlite:x.db", "--report", "house-total", "--format",
                       "csv",    "--encoding",  "latin1",   "x.csv"}
        << 1 << "unknown encoding latin1";
    QTest::newRow("export of an unknown report")
        << QStringList{"export", "sqlite:x.db", "--report", "profit", "--format", "csv", "x.csv"}
        << 1 << "unknown report profit";
    QTest::newRow("report --help names every report")
        << QStringList{"report", "--help"} << 0 << "ware-stock-all  --date D [--class CODE]";
    QTest::newRow("report without its name")
        << QStringList{"report", "sqlite:x.db"} << 1 << "wrong number of arguments";
    QTest::newRow("unknown report")
        << QStringList{"report", "sqlite:x.db", "profit"} << 1 << "unknown report profit";
    QTest::newRow("report without its period")
        << QStringList{"report", "sqlite:x.db", "house-total", "--from", "2026-10-01"} << 1
        << "--to is required";
    QTest::newRow("report option another report takes")
        << QStringList{"report", "sqlite:x.db", "house-total", "--from", "2026-10-01",
                       "--to",   "2026-10-31",  "--dept",      "1"}
        << 1 << "house-total does not take --dept";
    QTest::newRow("report flag another report takes")
        << QStringList{"report",     "sqlite:x.db", "ware-total", "--from",
                       "2026-10-01", "--to",        "2026-10-31", "--warning"}
        << 1 << "ware-total does not take --warning";
    QTest::newRow("report with a bad date")
        << QStringList{"report", "sqlite:x.db", "ware-stock", "--date", "2026-02-30"} << 1
        << "not a date";
    QTest::newRow("report period the wrong way round")
        << QStringList{"report",     "sqlite:x.db", "house-total", "--from",
                       "2026-10-31", "--to",        "2026-10-01"}
        << 1 << "is after";
    QTest::newRow("report with a bad id")
        << QStringList{"report",     "sqlite:x.db", "ware-stock", "--date",
                       "2026-10-31", "--house",     "one"}
        << 1 << "not a whole number";
    QTest::newRow("method out of range")
        << QStringList{"cost", "sqlite:x.db", "--house", "1", "--ware", "1", "--method", "4"} << 1
        << "--method";
}

void AdminTest::usage() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, shown);
    const TRun run = RunAdmin(arguments);
    QCOMPARE(run.Status, status);
    // The stream checked follows the expected status: stdout for 0, stderr otherwise.
    QVERIFY2((status == 0 ? run.Out : run.Err).contains(shown), qPrintable(run.Out + run.Err));
    // A refused command must not create x.db, the file its arguments name, in the working folder.
    QVERIFY(!QFileInfo::exists(QStringLiteral("x.db")));
}

void AdminTest::initWithDemoThenCheck() {
    const QString url = NewDatabaseUrl();
    TRun run = RunAdmin({"init-db", "--demo", url});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    run = RunAdmin({"check-db", url});
    QVERIFY2(run.Status == 0, qPrintable(run.Out + run.Err));
    TDatabase db(QStringLiteral("admin_demo"));
    QVERIFY(Connect(db, url));
    // The demo fills both wares and stock-in documents.
    QVERIFY(Count(db, QStringLiteral("ware")) > 0);
    QVERIFY(Count(db, QStringLiteral("putin")) > 0);
}

void AdminTest::initWithoutDemo() {
    const QString url = NewDatabaseUrl();
    const TRun run = RunAdmin({"init-db", url});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    TDatabase db(QStringLiteral("admin_plain"));
    QVERIFY(Connect(db, url));
    QCOMPARE(Count(db, QStringLiteral("ware")), 0);
    // Without the demo there are no wares, but one operator.
    QCOMPARE(Count(db, QStringLiteral("operator")), 1);
}

void AdminTest::initRefusesDatabaseWithTables() {
    const QString url = NewDatabaseUrl();
    QCOMPARE(RunAdmin({"init-db", "--demo", url}).Status, 0);
    const TRun again = RunAdmin({"init-db", url});
    QCOMPARE(again.Status, 1);
    // The refusal comes with a reason on stderr.
    QVERIFY(!again.Err.trimmed().isEmpty());
    // The database is left as it was, demo included.
    QCOMPARE(RunAdmin({"check-db", url}).Status, 0);
    TDatabase db(QStringLiteral("admin_twice"));
    QVERIFY(Connect(db, url));
    QVERIFY(Count(db, QStringLiteral("ware")) > 0);
}

void AdminTest::badConnection_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("connection");
    // Each bad form is tried with both commands; the row names carry the command.
    for (const char* command : {"init-db", "check-db"}) {
        const QByteArray c(command);
        QTest::newRow(c + " unknown form") << command << "mysql://u@h/db";
        QTest::newRow(c + " sqlite without path") << command << "sqlite:";
        QTest::newRow(c + " postgresql without database") << command << "postgresql://u@h:5432";
        QTest::newRow(c + " sqlite in a missing folder")
            << command << "sqlite:/nonexistent-lumora-dir/x.db";
        // Nothing is expected to listen on port 1, so the connection fails.
        QTest::newRow(c + " server not listening") << command << "postgresql://u:p@127.0.0.1:1/x";
    }
    // The process id keeps the path apart from that of other test runs.
    QTest::newRow("check-db missing sqlite file")
        << "check-db"
        << QStringLiteral("sqlite:%1/lumora-missing-%2.db")
               .arg(QDir::tempPath())
               .arg(QCoreApplication::applicationPid());
}

void AdminTest::badConnection() {
    QFETCH(QString, command);
    QFETCH(QString, connection);
    const TRun run = RunAdmin({command, connection});
    QCOMPARE(run.Status, 1);
    QVERIFY(!run.Err.trimmed().isEmpty());
    // For a SQLite URL the program must not create the file; 7 is the length of "sqlite:".
    if (connection.startsWith(QLatin1String("sqlite:")) && connection.size() > 7)
        QVERIFY(!QFileInfo::exists(connection.mid(7)));  // nothing left behind
}

void AdminTest::checkNamesMissingColumn() {
    const QString url = NewDatabaseUrl();
    QCOMPARE(RunAdmin({"init-db", url}).Status, 0);
    {
        TDatabase db(QStringLiteral("admin_drop"));
        QVERIFY(Connect(db, url));
        // Drops a column the schema expects, inside its own scope so the connection closes before
        // the program runs.
        db.Execute(QStringLiteral("alter table client drop column Email"));
    }
    const TRun run = RunAdmin({"check-db", url});
    QCOMPARE(run.Status, 1);
    // check-db names both the table and the column on stdout and also fails with a message on
    // stderr.
    QVERIFY2(
        run.Out.contains(QStringLiteral("client")) && run.Out.contains(QStringLiteral("Email")),
        qPrintable(run.Out));
    QVERIFY(!run.Err.trimmed().isEmpty());
}

void AdminTest::schemaVersion_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("checkStatus");
    // One version behind can be upgraded and passes the check; one ahead cannot and fails.
    QTest::newRow("current") << CurrentSchemaVersion() << 0;
    QTest::newRow("previous") << CurrentSchemaVersion() - 1 << 0;
    QTest::newRow("newer") << CurrentSchemaVersion() + 1 << 1;
}

void AdminTest::schemaVersion() {
    QFETCH(int, version);
    QFETCH(int, checkStatus);
    const QString url = NewDatabaseUrl();
    QCOMPARE(RunAdmin({"init-db", "--demo", url}).Status, 0);
    {
        TDatabase db(QStringLiteral("admin_version"));
        QVERIFY(Connect(db, url));
        // An older version needs an earlier schema built; a newer one is only a changed number.
        if (version < CurrentSchemaVersion())
            MakeEarlierSchema(db, version);
        else
            db.Execute(QStringLiteral("update schemaversion set Version=:V"),
                       {DBParam(QStringLiteral("V"), version)});
    }
    // check-db reports both numbers, e.g. "Schema version 7 (this program's: 8)" for a schema one
    // behind.
    const QString versions = QStringLiteral("Schema version %1 (this program's: %2)")
                                 .arg(version)
                                 .arg(CurrentSchemaVersion());
    TRun run = RunAdmin({"check-db", url});
    QCOMPARE(run.Status, checkStatus);
    QVERIFY2(run.Out.contains(versions), qPrintable(run.Out));
    // check-db only looks; a command that works on the data brings the schema up to date.
    QVERIFY2(RunAdmin({"check-db", url}).Out.contains(versions), qPrintable(run.Out));
    // stock upgrades a previous schema and refuses a newer one with the same status as check-db.
    run = RunAdmin({"stock", url});
    QCOMPARE(run.Status, checkStatus);
    if (checkStatus != 0) {
        // The refusal names both the stored and the program's version.
        QVERIFY2(run.Err.contains(QString::number(version)) &&
                     run.Err.contains(QString::number(CurrentSchemaVersion())),
                 qPrintable(run.Err));
        return;
    }
    TDatabase db(QStringLiteral("admin_version"));
    QVERIFY(Connect(db, url));
    // After stock has run, the stored version is the current one.
    QCOMPARE(ReadSchemaVersion(db), CurrentSchemaVersion());
}

// Figures from the demo documents, worked out by hand:
// ware 11 in warehouse 1: in 374 (3665.20) and 33 (323.40), transfers out 132 (1293.60) and in
// 10 (85.20), out 36 (486.00): 249, 2294.20; in warehouse 2: in 132, out 19 (256.50) and 15
// (202.50), transfer out 10, count gain 1 (8.52): 89, 757.92.
// ware 28: in 157 (2904.50) to warehouse 1 on 2026-09-02, 36 (666.00) moved to warehouse 4
// on 2026-11-03.
void AdminTest::stockOfDemo_data() {
    // present holds whole lines; absent holds line starts made of a warehouse and a ware id.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Lines read HouseId,WareId,Qty,Fund,Price: 2294.20 / 249 = 9.21, and for ware 28 in warehouse
    // 1, 157 - 36 = 121 and 2904.50 - 666.00 = 2238.50. Warehouse 3 has no line for ware 28.
    QTest::newRow("all") << QStringList{}
                         << QStringList{"1,11,249,2294.20,9.21", "2,11,89,757.92,8.52",
                                        "1,28,121,2238.50,18.50", "4,28,36,666.00,18.50"}
                         << QStringList{"3,28,"};
    // Only warehouse 4's lines appear; none from warehouses 1 or 2.
    QTest::newRow("one warehouse")
        << QStringList{"--house", "4"} << QStringList{"4,28,36,666.00,18.50"}
        << QStringList{"1,28,", "2,11,"};
    // On 2026-09-03 the November transfer has not happened: all 157 are in warehouse 1 and
    // warehouse 4 has no line.
    QTest::newRow("up to a date") << QStringList{"--date", "2026-09-03"}
                                  << QStringList{"1,28,157,2904.50,18.50"} << QStringList{"4,28,"};
}

// The demo's balance agrees with its documents; one changed behind the program's back is
// listed by check-stock and check-db (exit 1) and --repair mends it.
void AdminTest::checkStockFindsAndRepairsTamperedBalance() {
    // A database of its own, since the test changes the stored balance.
    const QString url = NewDatabaseUrl();
    QCOMPARE(RunAdmin({"init-db", "--demo", url}).Status, 0);
    TRun run = RunAdmin({"check-stock", url});
    QVERIFY2(run.Status == 0, qPrintable(run.Out + run.Err));
    {
        TDatabase db(QStringLiteral("admin_tamper"));
        QVERIFY(Connect(db, url));
        QVERIFY(Count(db, QStringLiteral("stockbalance")) > 0);
        // Raises one stored quantity by one: the lowest ware of the lowest warehouse.
        db.Execute(
            QStringLiteral("update stockbalance set Qty=Qty+1 where HouseId=(select "
                           "min(HouseId) from stockbalance) and WareId=(select min(WareId) "
                           "from stockbalance where HouseId=(select min(HouseId) from "
                           "stockbalance))"));
        // Deletes every stored line of the highest warehouse, so its balance is lost.
        db.Execute(
            QStringLiteral("delete from stockbalance where HouseId=(select max(HouseId) "
                           "from stockbalance)"));
    }
    run = RunAdmin({"check-stock", url});
    QCOMPARE(run.Status, 1);
    const QStringList lines = run.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 3, qPrintable(run.Out));  // the heading, the changed and the lost
    // The listing is CSV whose heading starts with the ids and the stored quantity.
    QVERIFY2(lines.value(0).startsWith(QStringLiteral("HouseId,WareId,StoredQty")),
             qPrintable(run.Out));
    // check-db fails on the same mismatch.
    QCOMPARE(RunAdmin({"check-db", url}).Status, 1);
    // --repair rebuilds the balance; afterwards both checks pass again.
    run = RunAdmin({"check-stock", url, "--repair"});
    QVERIFY2(run.Status == 0, qPrintable(run.Out + run.Err));
    run = RunAdmin({"check-stock", url});
    QVERIFY2(run.Status == 0, qPrintable(run.Out + run.Err));
    QCOMPARE(RunAdmin({"check-db", url}).Status, 0);
}

void AdminTest::stockOfDemo() {
    QFETCH(QStringList, options);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QString url = DemoUrl();
    // An empty URL means the demo database could not be made.
    QVERIFY(!url.isEmpty());
    const TRun run = RunAdmin(QStringList{"stock", url} + options);
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    const QStringList lines = run.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The heading is the first line whatever the options.
    QCOMPARE(lines.value(0), QStringLiteral("HouseId,WareId,Qty,Fund,Price"));
    for (const QString& row : present)
        QVERIFY2(lines.contains(row), qPrintable(row + QStringLiteral(" in\n") + run.Out));
    for (const QString& start : absent)
        for (const QString& line : lines)
            QVERIFY2(!line.startsWith(start), qPrintable(line));
}

// Ware 11 (last in, first out) in warehouse 1: 374 less 132 and 36 leaves 206 of the first
// receipt, then 33 at 9.80 and 10 at 8.52 on top. In warehouse 2 by the running average:
// one row, dated like the last ledger row (the count gain).
void AdminTest::costOfDemo_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("output");
    // 206 x 9.80 = 2018.80, and 2018.80 + 323.40 + 85.20 = 2427.40 for 206 + 33 + 10 = 249 units.
    QTest::newRow("own method") << QStringList{"--house", "1", "--ware", "11"}
                                << "OrdId,BizDate,Brief,StockQty,InPrice,CostFund,BillCode\n"
                                   "1,2026-09-01,采购入库,206,9.80,2018.80,NK26090002\n"
                                   "2,2026-10-08,采购入库,33,9.80,323.40,NK26100001\n"
                                   "3,2026-10-20,调入,10,8.52,85.20,DB26100002\n"
                                   "total,249,2427.40\n";
    // The method comes from the command line here; 89 x 8.52 = 757.92.
    QTest::newRow("method given") << QStringList{"--house", "2", "--ware", "11", "--method", "1"}
                                  << "OrdId,BizDate,Brief,StockQty,InPrice,CostFund,BillCode\n"
                                     "1,2026-10-31,盘盈,89,8.52,757.92,PD26100001\n"
                                     "total,89,757.92\n";
    // A warehouse with no ledger lines for the ware gives only the heading and a zero total.
    QTest::newRow("no ledger rows") << QStringList{"--house", "3", "--ware", "28"}
                                    << "OrdId,BizDate,Brief,StockQty,InPrice,CostFund,BillCode\n"
                                       "total,0,0.00\n";
}

void AdminTest::costOfDemo() {
    QFETCH(QStringList, options);
    QFETCH(QString, output);
    const QString url = DemoUrl();
    QVERIFY(!url.isEmpty());
    const TRun run = RunAdmin(QStringList{"cost", url} + options);
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    // The whole output is compared, line breaks included.
    QCOMPARE(run.Out, output);
}

// Ware 28 (month-grouped running total) carried to 2026-09-30: 157 at 18.50 in warehouse 1,
// and the transfer of November is still counted.
void AdminTest::carryOverOfDemo() {
    // A database of its own, since the carry-over rewrites documents.
    const QString url = NewDatabaseUrl();
    QCOMPARE(RunAdmin({"init-db", "--demo", url}).Status, 0);
    const TRun run = RunAdmin({"carry-over", url, "--date", "2026-09-30"});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    // Progress goes to stderr and the result message to stdout.
    QVERIFY2(run.Err.contains(QStringLiteral(" wares")), qPrintable(run.Err));
    QVERIFY(run.Out.contains(QStringLiteral("结转操作成功!")));
    TDatabase db(QStringLiteral("admin_carry"));
    QVERIFY(Connect(db, url));
    // One carry record, no stock-in left on or before the date, and later stock-ins kept.
    QCOMPARE(Count(db, QStringLiteral("carry")), 1);
    QCOMPARE(Count(db, QStringLiteral("putin where BizDate<='2026-09-30'")), 0);
    QVERIFY(Count(db, QStringLiteral("putin")) > 0);
    // The carried balance holds ware 28's 157 in warehouse 1.
    QCOMPARE(Count(db, QStringLiteral("carrydl where WareId=28 and HouseId=1 and Qty=157")), 1);
    const TRun stock = RunAdmin({"stock", url, "--house", "1"});
    // Stock after the carry-over still subtracts the November transfer: 157 - 36 = 121 and 2904.50
    // - 666.00 = 2238.50.
    QVERIFY(stock.Out.contains(QStringLiteral("1,28,121,2238.50,18.50")));
}

// Worked out by hand from the demo documents. Warehouse 4 holds 5634.10 at the end of
// September (transfers in of 8529.70 on 09-04, stock-outs of 2399.00 and 410.00, a return of
// 158.00, count losses of 244.60) and issues 883.00 and 386.00 in October. Warehouse 2: 874.97
// issued, 197.20 moved out, gains 53.52 and losses 18.06. Ware 11 in warehouse 1: 374 in at
// 9.80 less 132 moved out and 36 issued leaves 206 at 1885.60; October adds 33 (323.40) and
// 10 moved in (85.20). In warehouse 2 it had 113 at 1037.10; October issues 15 (202.50) and
// counts one more (8.52).
void AdminTest::reportOfDemo_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("present");  // whole lines of stdout, or the stderr text
    // The October period shared by the summary and ledger rows.
    const QStringList october{"--from", "2026-10-01", "--to", "2026-10-31"};
    // Empty fields are columns without movement, and the 9 columns net the other two. First data
    // line: 53.52 - 18.06 = 35.46, and 10054.47 - 874.97 - 197.20 + 35.46 = 9017.76. Second:
    // 883.00 + 386.00 = 1269.00, and 5634.10 - 1269.00 = 4365.10.
    QTest::newRow("warehouse summary")
        << (QStringList{"house-total"} + october) << 0
        << QStringList{
               "HouseName,BeginFund,InFund0,InFund1,InFund9,OutFund0,OutFund1,OutFund9,"
               "MoveFund0,MoveFund1,MoveFund9,ReguFund0,ReguFund1,ReguFund9,EndFund",
               "东区仓库,10054.47,,,0.00,874.97,,874.97,,197.20,-197.20,53.52,18.06,35.46,"
               "9017.76",
               "门市部,5634.10,,,0.00,1269.00,,1269.00,,,0.00,,,0.00,4365.10"};
    // Opens at 206 for 1885.60 (1885.60 / 206 = 9.15); the receipts give 239 at 2209.00 (9.24),
    // then 249 at 2294.20 (9.21).
    QTest::newRow("ware ledger of one warehouse")
        << (QStringList{"ware-detail", "--ware", "11", "--house", "1"} + october) << 0
        << QStringList{
               "BizDate,BillCode,UserCode,Brief,InQty,InPrice,InFund,OutQty,OutPrice,OutFund,"
               "StockQty,StockPrice,StockFund,Dept,Qty,Price,Fund",
               "2026-09-30,,,期初结存,,,,,,,206,9.15,1885.60,,,,",
               "2026-10-08,NK26100001,CG-1008,采购入库,33,9.8,323.40,,,,239,9.24,2209.00,,33,9.8,"
               "323.40",
               "2026-10-20,DB26100002,,调入,10,8.52,85.20,,,,249,9.21,2294.20,,10,8.52,85.20"};
    // The warehouses together open at 206 + 113 = 319 and 1885.60 + 1037.10 = 2922.70; the receipt
    // of 33 and the issue of 15 give 337 and 2922.70 + 323.40 - 202.50 = 3043.60, and the count
    // gain of 1 gives 338 and 3052.12.
    QTest::newRow("ware ledger of all warehouses")
        << (QStringList{"ware-detail", "--ware", "11"} + october) << 0
        << QStringList{"2026-09-30,,,期初结存,,,,,,,319,9.16,2922.70,,,,",
                       "2026-10-10,CK26100001,XS-1010,销售出库,,,,15,13.5,202.50,337,9.03,3043.60,,"
                       "-15,13.5,-202.50",
                       "2026-10-31,PD26100001,,盘盈,1,8.52,8.52,,,,338,9.03,3052.12,,1,8.52,8.52"};
    // Warehouse 4's ledger opens at 5634.10, and its last October issue leaves 4365.10.
    QTest::newRow("warehouse ledger: opening and last balance")
        << (QStringList{"house-detail", "--house", "4"} + october) << 0
        << QStringList{",2026-09-30,期初结存,,,,,,,,,,,,,5634.10,,,,",
                       "CK26100007,2026-10-27,销售出库,WJJ,WB-0003,文件夹,A4 双夹,得力,单个,"
                       "6900001000358,个,5,10,,50.00,4365.10,零售客户,,李娜,"};
    // One ware across warehouses: 249 and 89 in the first two, 338 at 3052.12 in all, and 3052.12
    // / 338 = 9.03.
    QTest::newRow("stock by warehouse")
        << QStringList{"ware-stock-all", "--date", "2026-10-31"} << 0
        << QStringList{
               "DPJ,IC-0001,单片机,STM32F103C8T6,意法半导体,LQFP48,,个,集成电路,9.8,13.5,"
               "20,1000,A-03-01,249,2294.20,89,757.92,,,,,338,3052.12,9.03"};
    // An unknown id fails with status 1 and the message given as present's first entry.
    QTest::newRow("unknown ware") << (QStringList{"ware-detail", "--ware", "999"} + october) << 1
                                  << QStringList{"no ware with the id 999"};
    QTest::newRow("unknown warehouse") << (QStringList{"wclass-total", "--house", "99"} + october)
                                       << 1 << QStringList{"no warehouse with the id 99"};
}

void AdminTest::reportOfDemo() {
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QStringList, present);
    const QString url = DemoUrl();
    QVERIFY(!url.isEmpty());
    const TRun run = RunAdmin(QStringList{"report", url} + options);
    QCOMPARE(run.Status, status);
    // A failed report writes nothing to stdout.
    if (status != 0) {
        QVERIFY2(run.Err.contains(present.value(0)), qPrintable(run.Err));
        QVERIFY(run.Out.isEmpty());
        return;
    }
    const QStringList lines = run.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Lines are matched whole, so a changed figure in any field fails.
    for (const QString& line : present)
        QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral(" in\n") + run.Out));
}

void AdminTest::exportOfDemo_data() {
    QTest::addColumn<QStringList>("format");
    QTest::addColumn<QByteArray>("start");  // the file's first bytes
    QTest::addColumn<QString>("line");      // a row of the stock list, "" for a workbook
    // Unlike the report line, the exported row ends with a separator.
    const QString row = QStringLiteral(
        "DPJ,IC-0001,单片机,STM32F103C8T6,意法半导体,LQFP48,,个,集成电路,9.8,13.5,20,1000,"
        "A-03-01,249,2294.20,89,757.92,,,,,338,3052.12,9.03,");
    // GBK is the encoding when none is given; GbkBytes gives the heading's expected bytes.
    QTest::newRow("csv, gbk") << QStringList{"--format", "csv"}
                              << GbkBytes(QStringLiteral("助查码,货号,")) << row;
    // UTF-8 output starts with the byte-order mark, which is dropped again before the lines are
    // read.
    QTest::newRow("csv, utf-8") << QStringList{"--format", "csv", "--encoding", "utf8"}
                                << QByteArray("\xEF\xBB\xBF") + QByteArray("助查码,货号,") << row;
    // Tab text is the same row with tabs for commas.
    QTest::newRow("tab text") << QStringList{"--format", "txt"}
                              << GbkBytes(QStringLiteral("助查码\t货号\t"))
                              << QString(row).replace(QLatin1Char(','), QLatin1Char('\t'));
    // A workbook is a zip archive, so only its first two bytes are checked.
    QTest::newRow("workbook") << QStringList{"--format", "xlsx"} << QByteArray("PK") << QString();
}

// The stock list written to a file through the program's export, the rows as the report
// command computes them.
void AdminTest::exportOfDemo() {
    QFETCH(QStringList, format);
    QFETCH(QByteArray, start);
    QFETCH(QString, line);
    const QString url = DemoUrl();
    QVERIFY(!url.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stock.out"));
    const TRun run =
        RunAdmin(QStringList{"export", url, "--report", "ware-stock-all", "--date", "2026-10-31"} +
                 format + QStringList{path});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith(start));
    if (line.isEmpty())
        return;
    const QString text =
        format.contains(QStringLiteral("utf8")) ? QString::fromUtf8(bytes.mid(3)) : FromGbk(bytes);
    // The exported lines end with CR LF.
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY2(lines.contains(line), qPrintable(text.left(600)));
    const TRun report =
        RunAdmin(QStringList{"report", url, "ware-stock-all", "--date", "2026-10-31"});
    // The file has as many lines as the report writes newline-ended lines, heading included.
    QCOMPARE(lines.size(), report.Out.count(QLatin1Char('\n')));
}

// A ware with documents and an unknown costing method would lose its stock: the carry-over is
// refused, the reason is shown once and nothing changes.
void AdminTest::carryOverRefusedForUnknownCostMethod() {
    const QString url = NewDatabaseUrl();
    QCOMPARE(RunAdmin({"init-db", "--demo", url}).Status, 0);
    {
        TDatabase db(QStringLiteral("admin_costid"));
        QVERIFY(Connect(db, url));
        // Ware 11 gets a costing method id the carry-over must refuse.
        db.ExecSql(QStringLiteral("update ware set CostId=7 where Id=11"));
    }
    const TRun run = RunAdmin({"carry-over", url, "--date", "2026-09-30"});
    QCOMPARE(run.Status, 1);
    // The reason appears once, not once per document, and the message ends with the ware id.
    QCOMPARE(run.Err.count(QStringLiteral("成本计算方法无效")), 1);
    QVERIFY2(run.Err.trimmed().endsWith(QStringLiteral("11")), qPrintable(run.Err));
    TDatabase db(QStringLiteral("admin_costid_after"));
    QVERIFY(Connect(db, url));
    // Nothing is carried and the early stock-ins remain.
    QCOMPARE(Count(db, QStringLiteral("carry")), 0);
    QVERIFY(Count(db, QStringLiteral("putin where BizDate<='2026-09-30'")) > 0);
}

// The demo company's stock, backed up, cleared and restored: every figure comes back.
void AdminTest::backupClearRestoreBringsEveryDocumentBack() {
    const QString url = NewDatabaseUrl();
    QCOMPARE(RunAdmin({"init-db", "--demo", url}).Status, 0);
    const TRun stock = RunAdmin({"stock", url});
    // More than ten lines, so there is real stock to lose and get back.
    QVERIFY2(stock.Status == 0 && stock.Out.count(QLatin1Char('\n')) > 10, qPrintable(stock.Err));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("demo.bak"));

    TRun run = RunAdmin({"backup", url, file});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    run = RunAdmin({"clear-data", url, "--scope", "documents", "--yes"});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    QCOMPARE(RunAdmin({"stock", url}).Out.count(QLatin1Char('\n')), 1);  // the header only
    run = RunAdmin({"restore", url, file});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));

    // The stock listing is the same text as before the backup.
    QCOMPARE(RunAdmin({"stock", url}).Out, stock.Out);
}

void AdminTest::clearDataScopes_data() {
    QTest::addColumn<QString>("scope");
    QTest::addColumn<bool>("waresKept");
    QTest::newRow("documents") << "documents" << true;
    // "all" also removes the wares; "documents" keeps them.
    QTest::newRow("all") << "all" << false;
}

void AdminTest::clearDataScopes() {
    QFETCH(QString, scope);
    QFETCH(bool, waresKept);
    const QString url = NewDatabaseUrl();
    QCOMPARE(RunAdmin({"init-db", "--demo", url}).Status, 0);
    const TRun run = RunAdmin({"clear-data", url, "--scope", scope, "--yes"});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    TDatabase db(QStringLiteral("admin_clear"));
    QVERIFY(Connect(db, url));
    QCOMPARE(Count(db, QStringLiteral("putin")) + Count(db, QStringLiteral("takeoutdl")), 0);
    QCOMPARE(Count(db, QStringLiteral("ware")) > 0, waresKept);
    // The stock-in types stay in both scopes.
    QVERIFY(Count(db, QStringLiteral("putintype")) > 0);
}

// Refusals change nothing: the demo's documents stay.
void AdminTest::maintenanceRefusals_data() {
    QTest::addColumn<QStringList>("arguments");  // after the command, CONNECTION is inserted
    QTest::addColumn<QString>("shown");
    QTest::newRow("clear-data without --yes")
        << QStringList{"clear-data", "--scope", "all"} << "--yes";
    QTest::newRow("clear-data unknown scope")
        << QStringList{"clear-data", "--scope", "wares", "--yes"} << "documents or all";
    QTest::newRow("restore a file that is no backup")
        << QStringList{"restore", "@text"} << "所选文件不是本软件可用的数据库备份";
    QTest::newRow("restore a missing file")
        << QStringList{"restore", "@missing"} << "所选文件不是本软件可用的数据库备份";
    QTest::newRow("backup into a missing folder")
        << QStringList{"backup", "@nofolder"} << "备份时,复制文件失败";
}

void AdminTest::maintenanceRefusals() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, shown);
    const QString url = DemoUrl();
    QVERIFY(!url.isEmpty());
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("text.bak")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a backup\n");
    text.close();
    // Placeholders become paths in the temporary folder: a text file that is no backup, a file
    // never made, and a path under folders that do not exist.
    for (QString& a : arguments) {
        if (a == QLatin1String("@text"))
            a = text.fileName();
        else if (a == QLatin1String("@missing"))
            a = dir.filePath(QStringLiteral("missing.bak"));
        else if (a == QLatin1String("@nofolder"))
            a = dir.filePath(QStringLiteral("no/folder/x.bak"));
    }
    // The URL goes right after the command, as every command's first argument.
    arguments.insert(1, url);
    const TRun run = RunAdmin(arguments);
    QCOMPARE(run.Status, 1);
    QVERIFY2(run.Err.contains(shown), qPrintable(run.Err));
    TDatabase db(QStringLiteral("admin_refused"));
    QVERIFY(Connect(db, url));
    // The shared demo must be intact after each refusal, since later tests read it.
    QVERIFY(Count(db, QStringLiteral("putin")) > 0);
    QVERIFY(Count(db, QStringLiteral("ware")) > 0);
}

// A ware ledger that left stock-in lines out is still written, with a warning on stderr and
// exit status 3 so a script can tell it from a complete one.
void AdminTest::wareLedgerWithLinesLeftOutWarns() {
    const QString url = NewDatabaseUrl();
    QCOMPARE(RunAdmin({"init-db", "--demo", url}).Status, 0);
    {
        TDatabase db(QStringLiteral("admin_capped"));
        QVERIFY(Connect(db, url));
        // The 502 inserts run in one transaction.
        db.BeginTrans();
        // A November stock-in document for warehouse 1.
        db.ExecSql(
            QStringLiteral("insert into putin (Id, Code, BizDate, HouseId, SignId, TypeId) "
                           "values (9000, 'NK26119000', '2026-11-05', 1, 1, 1)"));
        // 501 lines of ware 11, one more than the 500 the ledger keeps.
        for (int i = 0; i < 501; ++i)
            db.ExecSql(QStringLiteral("insert into putindl (dlId, MastId, WareId, Qty, Price, "
                                      "Fund) values (:Id, 9000, 11, 1, 2, 2)"),
                       {DBParam(QStringLiteral("Id"), 900000 + i)});
        db.CommitTrans();
    }
    const QStringList november{"--from", "2026-11-01", "--to", "2026-11-30"};
    const TRun run = RunAdmin(
        QStringList{"report", url, "ware-detail", "--ware", "11", "--house", "1"} + november);
    // Status 3 marks a ledger written with lines left out.
    QCOMPARE(run.Status, 3);
    QVERIFY2(run.Err.startsWith(QStringLiteral("warning:")), qPrintable(run.Err));
    QVERIFY(run.Err.contains(QStringLiteral("500")));
    // The opening row, 500 stock-in lines and the header.
    QCOMPARE(run.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 502);
    // Warehouse 2 has no November lines, so its ledger is whole: status 0 and nothing on stderr.
    const TRun whole = RunAdmin(
        QStringList{"report", url, "ware-detail", "--ware", "11", "--house", "2"} + november);
    QCOMPARE(whole.Status, 0);
    QVERIFY(whole.Err.isEmpty());
}

// The text of a PDF as pdftotext (poppler-utils) reads it, with its line breaks.
static QString PdfText(const QString& path) {
    // When pdftotext cannot start or does not finish within 60 seconds, the placeholder text makes
    // every content check fail.
    QProcess p;
    // -layout keeps the page's line layout, and "-" sends the text to stdout.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return QStringLiteral("(pdftotext did not run)");
    return QString::fromUtf8(p.readAllStandardOutput());
}

void AdminTest::printOfDemo_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("present");
    // Stock-in 1 of the demo: its code, every ware, the total and the amount in words.
    QTest::newRow("stock-in through template 4")
        << QStringList{"--group", "4", "--template", "1", "--id", "1"} << 0
        << QStringList{"入库单",     "NK26090001", "贴片电阻",  "金属膜电阻",
                       "可调电位器", "贴片电容",   "电解电容",  "钽电容",
                       "独石电容",   "面包板",     "19,076.60", "壹万玖仟零柒拾陆元陆角",
                       "第1页共1页"};
    // Without --template the group's first template is used.
    QTest::newRow("stock-out by the group's first template")
        << QStringList{"--group", "5", "--id", "1"} << 0
        << QStringList{"出库单", "CK26090001", "可调电位器", "775.00", "柒佰柒拾伍元整"};
    QTest::newRow("transfer") << QStringList{"--group", "13", "--id", "1"} << 0
                              << QStringList{"调拨单", "调出仓库"};
    QTest::newRow("stock count") << QStringList{"--group", "15", "--id", "1"} << 0
                                 << QStringList{"盘点单", "账面数量"};
    // A report group prints a report instead of a document.
    QTest::newRow("stock list") << QStringList{"--group",        "128",    "--report",
                                               "ware-stock-all", "--date", "2026-12-31"}
                                << 0 << QStringList{"库存一览表", "合计", "单片机"};
    // The remaining rows are refusals, with the expected message as their first entry.
    QTest::newRow("no such document")
        << QStringList{"--group", "4", "--id", "999"} << 1 << QStringList{"没有编号为999的入库单"};
    QTest::newRow("template of another group")
        << QStringList{"--group", "5", "--template", "1", "--id", "1"} << 1
        << QStringList{"template 1 belongs to group 4"};
    QTest::newRow("group without templates")
        << QStringList{"--group", "77", "--report", "ware-stock-all", "--date", "2026-12-31"} << 1
        << QStringList{"group 77 has no template"};
    QTest::newRow("id for a report group")
        << QStringList{"--group", "128", "--id", "1"} << 1 << QStringList{"--id prints documents"};
    QTest::newRow("neither id nor report")
        << QStringList{"--group", "4"} << 1 << QStringList{"either --id"};
    QTest::newRow("report option with id")
        << QStringList{"--group", "4", "--id", "1", "--house", "1"} << 1
        << QStringList{"does not take --house"};
}

void AdminTest::printOfDemo() {
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QStringList, present);
    const QString url = DemoUrl();
    QVERIFY(!url.isEmpty());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const TRun run = RunAdmin(QStringList{"print", url, "--pdf", pdf} + options);
    QCOMPARE(run.Status, status);
    if (status != 0) {
        QVERIFY2(run.Err.contains(present.value(0)), qPrintable(run.Err));
        // A refusal writes no PDF.
        QVERIFY(!QFileInfo::exists(pdf));
        return;
    }
    // Without spaces: how pdftotext spaces the words of a line depends on its layout.
    const QString text = PdfText(pdf).remove(QLatin1Char(' '));
    // The printout must contain no error text.
    QVERIFY2(!text.contains(QStringLiteral("错误")), qPrintable(text));
    for (const QString& s : present)
        QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" in\n") + text));
}

// The example ware workbook imports; a second import of it is refused with both rows named,
// and nothing more is stored.
void AdminTest::importExampleWares() {
    const QString url = NewDatabaseUrl();
    QCOMPARE(RunAdmin({"init-db", "--demo", url}).Status, 0);
    TDatabase db(QStringLiteral("admin_import"));
    QVERIFY(Connect(db, url));
    // Counted first, since the demo already holds wares.
    const int before = Count(db, QStringLiteral("ware"));
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/ware.xlsx");
    TRun run = RunAdmin({"import", url, "ware", file});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    // The example workbook adds two wares.
    QCOMPARE(Count(db, QStringLiteral("ware")), before + 2);
    run = RunAdmin({"import", url, "ware", file});
    QCOMPARE(run.Status, 1);
    // The second import names both rows, 2 and 3, in its refusal and adds no ware.
    QVERIFY2(run.Err.contains(QStringLiteral("第2行")) && run.Err.contains(QStringLiteral("第3行")),
             qPrintable(run.Err));
    QCOMPARE(Count(db, QStringLiteral("ware")), before + 2);
    // An unknown kind, a missing sheet and a missing file each fail with a message.
    for (const QStringList& refused : {QStringList{"import", url, "thing", file},
                                       QStringList{"import", url, "ware", file, "--sheet", "x"},
                                       QStringList{"import", url, "house", file + ".missing"}}) {
        run = RunAdmin(refused);
        QCOMPARE(run.Status, 1);
        QVERIFY(!run.Err.isEmpty());
    }
}

// A new company's opening stock: warehouses, wares and staff from the example workbooks, then
// the example count at a date, which becomes one unaudited count whose stock the stock command
// shows. A sheet with bad rows lists them all and stores nothing; the count's options are its
// own.
void AdminTest::importOpeningStockCount() {
    const QString url = NewDatabaseUrl();
    // No demo, so the imports are the only data.
    QCOMPARE(RunAdmin({"init-db", url}).Status, 0);
    const QString folder = QCoreApplication::applicationDirPath();
    // Warehouses first, then wares and staff, which the count refers to.
    for (const char* kind : {"house", "ware", "employee"}) {
        const TRun run =
            RunAdmin({"import", url, kind, folder + QStringLiteral("/%1.xlsx").arg(kind)});
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
    }
    const QString count = folder + QStringLiteral("/count.xlsx");
    TRun run = RunAdmin(
        {"import", url, "count", count, "--house", "1", "--date", "2026-12-01", "--handman", "2"});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    // The example count has two lines.
    QVERIFY2(run.Out.contains(QStringLiteral("2 lines")), qPrintable(run.Out));
    TDatabase db(QStringLiteral("admin_count"));
    QVERIFY(Connect(db, url));
    QSqlQuery q = db.NewQuery();
    // Exactly one count: warehouse 1, handler 2, written by "sa", no check time since it is
    // unaudited, and a code starting with PD.
    db.RunQuery(q,
                QStringLiteral("select HouseId, HandmanId, Billman, CheckTime, Code from regulate"),
                {}, {}, true);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toInt(), 2);
    QCOMPARE(q.value(2).toString(), QStringLiteral("sa"));
    QVERIFY(q.isNull(3));
    QVERIFY(q.value(4).toString().startsWith(QStringLiteral("PD")));
    QVERIFY(!q.next());
    // Frees the query before the program runs again against the same database.
    q.finish();
    // Stock on the day before the count: none; from the count's day on: what was counted.
    run = RunAdmin({"stock", url, "--date", "2026-11-30"});
    // Only the heading on the day before the count.
    QCOMPARE(run.Out.trimmed(), QStringLiteral("HouseId,WareId,Qty,Fund,Price"));
    run = RunAdmin({"stock", url, "--house", "1", "--date", "2026-12-01"});
    // Ware 1 at 120 and ware 2 at 800 in warehouse 1 from the count's day on.
    QVERIFY2(run.Out.contains(QStringLiteral("\n1,1,120,")) &&
                 run.Out.contains(QStringLiteral("\n1,2,800,")),
             qPrintable(run.Out));

    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.csv"));
    QFile csv(bad);
    QVERIFY(csv.open(QIODevice::WriteOnly));
    // With the heading as row 1, row 2 has a bad quantity, row 3 an unknown ware code, row 4 is
    // blank and row 5 is good.
    csv.write(
        QStringLiteral("货号,盘点数量,单价\nZC-6204,abc,1\nNOPE,1,1\n,,\nLS-M6-20,5,1\n").toUtf8());
    csv.close();
    run = RunAdmin({"import", url, "count", bad, "--house", "1", "--date", "2026-12-02"});
    QCOMPARE(run.Status, 1);
    QVERIFY2(run.Err.contains(QStringLiteral("第2行 盘点数量: 不是数字: abc")) &&
                 run.Err.contains(QStringLiteral("第3行: 没有这个货品: 货号 NOPE")),
             qPrintable(run.Err));
    // Still one count: a sheet with any bad row stores nothing.
    QCOMPARE(Count(db, QStringLiteral("regulate")), 1);

    // Refused: a count without a date, an unknown warehouse, an unknown operator, and a ware
    // import given an option it does not take.
    for (const QStringList& refused :
         {QStringList{"import", url, "count", count, "--house", "1"},
          QStringList{"import", url, "count", count, "--house", "9", "--date", "2026-12-02"},
          QStringList{"import", url, "count", count, "--house", "1", "--date", "2026-12-02",
                      "--operator", "nobody"},
          QStringList{"import", url, "ware", folder + QStringLiteral("/ware.xlsx"), "--house",
                      "1"}}) {
        run = RunAdmin(refused);
        QCOMPARE(run.Status, 1);
        QVERIFY(!run.Err.isEmpty());
    }
    QCOMPARE(Count(db, QStringLiteral("regulate")), 1);

    // With negative stock refused (control 2), a count that leaves a ware below zero over all
    // dates (a later stock-out of 500) is not stored, and the ware is named.
    db.Execute(QStringLiteral("insert into keyvalue (KeyId, Value) values (15, '2')"));
    // The count's 120 less this stock-out of 500 gives the -380 named below.
    TStockFixture(db).TakeOut(QDate(2026, 12, 20), 1, 1, 500, 1);
    run = RunAdmin({"import", url, "count", count, "--house", "1", "--date", "2026-12-02"});
    QCOMPARE(run.Status, 1);
    QVERIFY2(run.Err.contains(QStringLiteral("ZC-6204 深沟球轴承: -380")), qPrintable(run.Err));
    QCOMPARE(Count(db, QStringLiteral("regulate")), 1);
}

LUMORA_TEST_MAIN(AdminTest)
#include "db_admin.moc"
