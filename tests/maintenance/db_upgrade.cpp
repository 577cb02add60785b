#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "data/ConnectionString.h"
#include "data/DatabaseCreator.h"
#include "data/SchemaDescription.h"
#include "maintenance/UpgradeScript.h"
#include "maintenance/UpgradeSet.h"
#include "support/StockFixture.h"
#include "support/TestSupport.h"

namespace {

// Rows of a table, or of "table where ...".
int Count(TDatabase& db, const QString& from) {
    // from may carry a where clause, such as "upgrade where Version='v1'", and is passed through
    // to the fixture unchanged.
    return TStockFixture(db).Count(from);
}

QString Bodies(TDatabase& db) {
    QSqlQuery q = db.NewQuery();
    // Bodies are ordered by Id and joined with commas, so an empty table gives an empty string.
    db.RunQuery(q, QStringLiteral("select Body from notes order by Id"), {}, {}, true);
    QStringList bodies;
    while (q.next())
        bodies << q.value(0).toString();
    return bodies.join(QLatin1Char(','));
}

bool OpenNotesDatabase(TDatabase& db) {
    if (!OpenFreshTestDatabase(db))
        return false;
    // Id is the primary key, so repeated Ids in a script fail.
    db.ExecSql(QStringLiteral("create table notes (Id integer primary key, Body varchar(200))"));
    return true;
}

// The schemas an old file was read through, left behind: attached to an SQLite connection
// besides main and temp, or made on the server besides its own.
QStringList AttachedSchemas(TDatabase& db) {
    QSqlQuery q = db.NewQuery();
    // On a server, schemas whose names begin with a slash count as ones made for an old file.
    if (db.IsServer()) {
        db.RunQuery(q,
                    QStringLiteral("select schema_name from information_schema.schemata where "
                                   "schema_name like '/%'"),
                    {}, {}, true);
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        return names;
    }
    db.RunQuery(q, QStringLiteral("PRAGMA database_list"), {}, {}, true);
    QStringList names;
    while (q.next())
        if (q.value(1).toString() != QLatin1String("main") &&
            q.value(1).toString() != QLatin1String("temp"))
            names << q.value(1).toString();
    return names;
}

}  // namespace

class UpgradeTest : public QObject {
    Q_OBJECT
private slots:
    void lineKinds_data();
    void lineKinds();
    void progressCountsLines();
    void oldDatabaseReadThroughPlaceholder_data();
    void oldDatabaseReadThroughPlaceholder();
    void shippedScriptImportsOldDatabase();
    void scriptSetSaveRules();

private:
    // Serves as the program folder for %dir and for looking up old files; it is shared across
    // tests, so stock-2019.db is made once and reused by later rows.
    QTemporaryDir programDir_;
};

// In both bodies and shown, "@dir" is replaced by programDir_'s path before comparing.
void UpgradeTest::lineKinds_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("bodies");     // the notes afterwards
    QTest::addColumn<QStringList>("shown");  // parts of the prompts, in order ("@dir": the folder)
    const QString ins1 = QStringLiteral("insert into notes (Id, Body) values (1, 'a')");
    const QString ins2 = QStringLiteral("insert into notes (Id, Body) values (2, 'b')");
    // A script of blanks only fails, shows one prompt and runs nothing.
    QTest::newRow("empty script") << "  \n " << QList<bool>{} << false << ""
                                  << QStringList{"升级文件为空白"};
    QTest::newRow("only line 1") << "stock2019" << QList<bool>{} << true << "" << QStringList{};
    // CRLF endings, a "//" line and blank lines are all skipped, so only the two inserts run.
    QTest::newRow("comments, blanks and statements")
        << "stock2019\r\n// comment\r\n   \r\n\r\n" + ins1 + "\r\n" + ins2 << QList<bool>{} << true
        << "a,b" << QStringList{};
    QTest::newRow("message") << "x\nmsg:正在导入\n" + ins1 << QList<bool>{} << true << "a"
                             << QStringList{"\r\n\r\n正在导入"};
    QTest::newRow("confirmation answered OK")
        << "x\n" + ins1 + "\ncnf:继续吗?\n" + ins2 << QList<bool>{true} << true << "a,b"
        << QStringList{"\r\r\n继续吗?"};
    QTest::newRow("confirmation answered Cancel rolls back")
        << "x\n" + ins1 + "\ncnf:继续吗?\n" + ins2 << QList<bool>{false} << false << ""
        << QStringList{"\r\r\n继续吗?"};
    // "//" marks a comment only at column 0; with leading spaces the line runs as a statement,
    // fails and undoes ins1.
    QTest::newRow("blank before // is a statement")
        << "x\n" + ins1 + "\n  // not a comment" << QList<bool>{} << false << ""
        << QStringList{"对不起! 数据库升级失败.详细如下:", "附当时语句是:  // not a comment"};
    QTest::newRow("failing statement rolls everything back")
        << "x\n" + ins1 + "\n" + ins2 + "\ninsert into nosuch (Id) values (3)" << QList<bool>{}
        << false << ""
        << QStringList{"对不起! 数据库升级失败.详细如下:",
                       "附当时语句是:insert into nosuch (Id) values (3)"};
    // %dir is matched in any letter case and each occurrence becomes the program folder's path.
    QTest::newRow("%dir in any case")
        << "x\ninsert into notes (Id, Body) values (1, '%DIR|%dir|%Dir')" << QList<bool>{} << true
        << "@dir|@dir|@dir" << QStringList{};
    QTest::newRow("missing old database file")
        << "old-copy.db\n" + ins1 << QList<bool>{} << false << ""
        << QStringList{"旧版数据库文件不存在:@dir/old-copy.db"};
    QTest::newRow("missing old database, older extension")
        << "OLD.MDB\n" + ins1 << QList<bool>{} << false << ""
        << QStringList{"旧版数据库文件不存在:@dir/OLD.MDB"};
}

void UpgradeTest::lineKinds() {
    QFETCH(QString, script);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, ok);
    QFETCH(QString, bodies);
    QFETCH(QStringList, shown);
    TDatabase db;
    QVERIFY(OpenNotesDatabase(db));
    PromptRecorder prompts;
    prompts.Answers = answers;
    // The empty second member gives no progress callback.
    QCOMPARE(RunScript(db, script, {programDir_.path(), {}}), ok);
    // No transaction may be left open, whether the script succeeded or failed.
    QVERIFY(!db.InTransaction());
    QCOMPARE(Bodies(db), QString(bodies).replace(QLatin1String("@dir"), programDir_.path()));
    // Every expected part must appear in one single prompt, so exactly one prompt is shown when
    // any part is expected.
    QCOMPARE(prompts.Prompts.size(), shown.isEmpty() ? 0 : 1);  // every part in one box
    for (const QString& part : shown)
        QVERIFY2(prompts.Last().contains(
                     QString(part).replace(QLatin1String("@dir"), programDir_.path())),
                 qPrintable(prompts.Last()));
}

void UpgradeTest::progressCountsLines() {
    TDatabase db;
    QVERIFY(OpenNotesDatabase(db));
    QList<QPair<int, int>> steps;
    // The callback receives the total number of lines and the current position.
    TUpgradeRun run{programDir_.path(), [&steps](int total, int position) {
                        steps.append({total, position});
                    }};
    QVERIFY(RunScript(db, QStringLiteral("x\n//c\ninsert into notes (Id) values (1)"), run));
    // For a 3-line script, exactly three calls are expected, each with total 3, at positions 0, 2
    // and 3 in that order.
    QCOMPARE(steps, (QList<QPair<int, int>>{{3, 0}, {3, 2}, {3, 3}}));
}

void UpgradeTest::oldDatabaseReadThroughPlaceholder_data() {
    QTest::addColumn<QString>("lines");  // after line 1
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("bodies");
    // %MDB in any case names the attached old file; reading its two notes twice, the second time
    // with Ids shifted by 10, gives old1,old2,old1,old2.
    QTest::newRow("%MDB in any case")
        << "insert into notes select Id, Body from \"%MDB\".notes\n"
           "insert into notes select Id + 10, Body from \"%mdb\".notes"
        << true << "old1,old2,old1,old2";
    // A failing later statement undoes the first insert and still leaves the old file detached.
    QTest::newRow("failure still detaches")
        << "insert into notes select Id, Body from \"%Mdb\".notes\ninsert into nosuch (Id) "
           "values (1)"
        << false << "";
}

void UpgradeTest::oldDatabaseReadThroughPlaceholder() {
    QFETCH(QString, lines);
    QFETCH(bool, ok);
    QFETCH(QString, bodies);
    TDatabase db;
    QVERIFY(OpenNotesDatabase(db));
    const QString oldFile = programDir_.filePath(QStringLiteral("stock-2019.db"));
    // The old file is made once and stays in programDir_ for later rows.
    if (!QFile::exists(oldFile)) {
        TDatabase old(QStringLiteral("old"));
        QString error;
        // Without this, TryConnect would not create the missing file.
        old.SetCreateIfMissing(true);
        QVERIFY2(old.TryConnect(ConnStr::SQLite(oldFile), &error), qPrintable(error));
        old.ExecSql(QStringLiteral("create table notes (Id integer primary key, Body text)"));
        old.ExecSql(QStringLiteral("insert into notes values (1, 'old1'), (2, 'old2')"));
    }
    PromptRecorder prompts;
    const bool ran =
        RunScript(db, QStringLiteral("stock-2019.db\n") + lines, {programDir_.path(), {}});
    QVERIFY2(ran == ok, qPrintable(prompts.Last()));
    QCOMPARE(Bodies(db), bodies);
    // No schema may stay attached after the run, whether it succeeded or failed.
    QCOMPARE(AttachedSchemas(db), QStringList());
}

// The script shipped in every new database brings the whole of an older database file in.
void UpgradeTest::shippedScriptImportsOldDatabase() {
    QTemporaryDir dir;
    const QString oldSource = dir.filePath(QStringLiteral("lumora-old.db"));
    TDatabase old(QStringLiteral("old"));
    old.SetCreateIfMissing(true);
    QString error;
    QVERIFY2(old.TryConnect(ConnStr::SQLite(oldSource), &error), qPrintable(error));
    QVERIFY2(DatabaseCreator::Create(old, true, &error), qPrintable(error));
    QStringList tables;
    QHash<QString, int> counts;
    // Records each expected table's row count in a freshly created old database; the upgrade table
    // is skipped by a case-insensitive name match.
    for (const TTableDesc& t : Schema::ExpectedTables()) {
        if (t.Name.compare(QLatin1String("upgrade"), Qt::CaseInsensitive) == 0)
            continue;
        counts.insert(t.Name, Count(old, t.Name));
    }
    // A marker that can only come from the old file, proving the imported company row replaced the
    // new database's own row.
    old.ExecSql(QStringLiteral("update company set CompanyName='旧公司'"));
    // An old database may lack a print group's template: the group gets its default.
    old.ExecSql(QStringLiteral("delete from report where GrpId=4"));
    // Disconnecting releases the old file before the import reads it.
    old.SetConnected(false);

    TDatabase db;
    QVERIFY(OpenFreshTestDatabase(db));
    TUpgradeSet scripts(&db);
    // A new database comes with stored scripts; the shipped import script is found by its version
    // name.
    QVERIFY(scripts.OpenScripts() > 0);
    QVERIFY(scripts.LocateVersion(QStringLiteral("从旧版数据库导入")));
    PromptRecorder prompts;
    QVERIFY2(RunScript(db, scripts.SqlTextFld->AsString(), {dir.path(), {}}),
             qPrintable(prompts.Last()));
    // Each table must end with exactly the row count it had in the old file.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        QCOMPARE(Count(db, it.key()), it.value());
    QCOMPARE(Count(db, QStringLiteral("company where CompanyName='旧公司'")), 1);
    QVERIFY(Count(db, QStringLiteral("putindl")) > 0);
    // Group 4 was deleted from the old file, yet one row exists after the import: the group
    // received its default template.
    QCOMPARE(Count(db, QStringLiteral("report where GrpId=4")), 1);
}

void UpgradeTest::scriptSetSaveRules() {
    TDatabase db;
    QVERIFY(OpenFreshTestDatabase(db));
    // Leaves one stored script with Id 4, so the Id given to a new version can be checked.
    db.ExecSql(QStringLiteral("delete from upgrade"));
    db.ExecSql(QStringLiteral("insert into upgrade (Id, Version, SqlText) values (4, 'v1', 'x')"));
    {
        TUpgradeSet set(&db);
        QCOMPARE(set.OpenScripts(), 1);
        // Deleted, then the editor cancelled: nothing saved, the version stays.
        set.DeleteCurrent();
        QCOMPARE(set.RecordCount(), 0);
    }
    // The set was destroyed without Save, so the deleted row is still in the table.
    QCOMPARE(Count(db, QStringLiteral("upgrade where Version='v1'")), 1);

    TUpgradeSet set(&db);
    set.OpenScripts();
    // On Save the added version gets Id 5, one above the only existing Id 4.
    set.AddVersion(QStringLiteral("v2"));
    set.SetCurrentScript(QStringLiteral("line1\ninsert into x values (1)"));
    QVERIFY(set.LocateVersion(QStringLiteral("v1")));
    set.RenameCurrent(QStringLiteral("v1b"));
    // One Save writes both the rename of Id 4 and the new row.
    set.Save();
    QCOMPARE(Count(db, QStringLiteral("upgrade where Id=4 and Version='v1b'")), 1);
    QCOMPARE(Count(db, QStringLiteral("upgrade where Id=5 and Version='v2'")), 1);
    QVERIFY(set.LocateVersion(QStringLiteral("v2")));
    QCOMPARE(set.IdFld->AsInteger(), 5);

    // Deleting v2 and saving leaves only v1b in the table; the set still reports Filtered and
    // holds one record.
    set.DeleteCurrent();
    QVERIFY(set.LocateVersion(QStringLiteral("v1b")));
    set.Save();
    QCOMPARE(Count(db, QStringLiteral("upgrade")), 1);
    QVERIFY(set.Filtered());
    QCOMPARE(set.RecordCount(), 1);
}

LUMORA_TEST_MAIN(UpgradeTest)
#include "db_upgrade.moc"
