/*
 * Tests ConnectDatabase, which connects with the saved settings and falls back to a connection
 * dialog until it connects or is cancelled. ScriptedDialog replaces the dialog: each Execute runs
 * the next scripted answer, which edits and saves the settings, and ExecuteSchemaProblem records
 * the problem text and whether creating was offered. init points the program folder at a new
 * temporary directory, so cfg.ini and the default file start absent, and gets an empty test
 * database. cleanup resets the folder. The tests check how often the dialog showed, the prompts
 * raised, what connected and what was left on disk.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "data/ConnectionString.h"
#include "data/Database.h"
#include "data/DatabaseCreator.h"
#include "data/SchemaUpgrade.h"
#include "data/ServerAlias.h"
#include "shell/Configer.h"
#include "shell/ConnectionLoop.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"
#include "support/SchemaFixture.h"
#include "support/TestSupport.h"

namespace {

// The connection dialog as a script: each showing runs the next answer, which may change and
// save the settings and says whether OK was pressed. No answer left means Cancel.
class ScriptedDialog : public TConnectionDialog {
public:
    // Answers receive this configer, so whatever they save is what the loop reads on its next try.
    TConfiger& Configer() override { return configer_; }
    bool Execute() override {
        ++Shown;
        // Shown counts every showing, even when no answer is left. An unscripted showing counts
        // once and acts as Cancel.
        return !Answers.isEmpty() && Answers.takeFirst()(configer_);
    }
    TSchemaAnswer ExecuteSchemaProblem(const QString& problem, bool canCreate) override {
        Problems << problem;
        CanCreate << canCreate;
        // A schema problem with no scripted answer is cancelled.
        return SchemaAnswers.isEmpty() ? TSchemaAnswer::Cancel
                                       : SchemaAnswers.takeFirst()(configer_);
    }
    QList<std::function<bool(TConfiger&)>> Answers;
    QList<std::function<TSchemaAnswer(TConfiger&)>> SchemaAnswers;
    int Shown = 0;
    QStringList Problems;  // shown for databases that were reached but could not be used
    QList<bool> CanCreate;

private:
    TConfiger configer_;
};

// Returns -1 when the query fails, for example because the table is missing, or gives no row. A
// missing table (-1) is thereby told apart from an empty one (0).
qint64 Count(TDatabase& db, const QString& table) {
    QSqlQuery q = db.NewQuery();
    if (!q.exec(QStringLiteral("select count(*) from ") + table) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// Prompts about a failed connection begin with this prefix. The tests only check the prefix, not
// the driver's message after it.
bool IsConnectionFailure(const QString& text) {
    return text.startsWith(QStringLiteral("\r\n连接时失败,提示如下:\r\n"));
}

}  // namespace

class ConnectionLoopTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void workingSettingsNeedNoDialog();
    void cancelEndsTheLoop();
    void okRetriesWithTheSavedSettings_data();
    void okRetriesWithTheSavedSettings();
    void firstStartCreatesTheDefaultDatabase();
    void firstStartWithoutCfgChoosesTheDefaultFile();
    void existingFileIsNeverRewritten();
    void databaseWithoutOurTables_data();
    void databaseWithoutOurTables();
    void schemaVersionAtConnect_data();
    void schemaVersionAtConnect();
    void serverPortNeedsNoAlias();

private:
    // Settings that reach the test database; they are saved to cfg.ini.
    bool SaveWorkingSettings(TConfiger& c);
    // Creates the program's tables in the test database, which starts empty.
    void CreateTables();
    // Overwrites cfg.ini in the program folder with the raw bytes, including the CRLF line ends
    // the tests pass in.
    void WriteCfg(const QByteArray& contents);

    // Replaced in init. Resetting the pointer removes the previous test's directory along with its
    // cfg.ini and files.
    std::unique_ptr<QTemporaryDir> dir_;
    QString testDb_;  // connection string of an empty test database
};

void ConnectionLoopTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    SetProgramFolder(dir_->path());
    QString error;
    testDb_ = NewTestConnectionString(&error);
    QVERIFY2(!testDb_.isEmpty(), qPrintable(error));
}

void ConnectionLoopTest::cleanup() {
    SetProgramFolder(QString());
}

bool ConnectionLoopTest::SaveWorkingSettings(TConfiger& c) {
    // For SQLite, defaultCon is false so the loop uses jetfile, the test file, rather than the
    // default database file. For a server, each field is read from the test connection string,
    // with the port parsed to an int.
    if (TestBackend() == TBackend::SQLite) {
        c.providerIdx = TConfiger::FileProvider;
        c.defaultCon = false;
        c.jetfile = ConnStr::Value(testDb_, QStringLiteral("Data Source"));
    } else {
        c.providerIdx = TConfiger::ServerProvider;
        c.mssqlServer = ConnStr::Value(testDb_, QStringLiteral("Data Source"));
        c.mssqlPort = ConnStr::Value(testDb_, QStringLiteral("Port")).toInt();
        c.mssqlDb = ConnStr::Value(testDb_, QStringLiteral("Initial Catalog"));
        c.mssqlUser = ConnStr::Value(testDb_, QStringLiteral("User ID"));
        c.mssqlPw = ConnStr::Value(testDb_, QStringLiteral("Password"));
    }
    // Returns Save's result, so an answer can pass it straight back as "OK pressed".
    return c.Save();
}

void ConnectionLoopTest::CreateTables() {
    // A separate connection creates the tables, and it closes when this helper returns, before the
    // loop connects.
    TDatabase made(QStringLiteral("made"));
    QVERIFY(made.TryConnect(testDb_, nullptr));
    QVERIFY(DatabaseCreator::Create(made, false, nullptr));
}

void ConnectionLoopTest::WriteCfg(const QByteArray& contents) {
    QFile f(CfgIniPath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contents);
}

void ConnectionLoopTest::workingSettingsNeedNoDialog() {
    CreateTables();
    {
        TConfiger c;
        QVERIFY(SaveWorkingSettings(c));
    }
    PromptRecorder prompts;
    ScriptedDialog dialog;
    TDatabase db(QStringLiteral("loop"));
    // With tables present and working settings saved, the first attempt succeeds: no dialog, no
    // prompt.
    QVERIFY(ConnectDatabase(db, dialog));
    QCOMPARE(dialog.Shown, 0);
    QCOMPARE(prompts.Texts(), QStringList());
    QVERIFY(db.Connected());
}

void ConnectionLoopTest::cancelEndsTheLoop() {
    PromptRecorder prompts;
    ScriptedDialog dialog;  // first start: no cfg.ini, no stored connection
    TDatabase db(QStringLiteral("loop"));
    // The first attempt fails and raises one failure prompt. The dialog then shows once and,
    // having no answer, cancels. Nothing writes cfg.ini.
    QVERIFY(!ConnectDatabase(db, dialog));
    QCOMPARE(dialog.Shown, 1);
    QCOMPARE(prompts.Prompts.size(), 1);
    QVERIFY(IsConnectionFailure(prompts.Last()));
    QVERIFY(!db.Connected());
    QVERIFY(!QFile::exists(CfgIniPath()));
}

void ConnectionLoopTest::okRetriesWithTheSavedSettings_data() {
    QTest::addColumn<int>("wrongOks");
    QTest::newRow("corrected at once") << 0;
    QTest::newRow("after a wrong correction") << 1;
}

void ConnectionLoopTest::okRetriesWithTheSavedSettings() {
    QFETCH(int, wrongOks);
    CreateTables();
    PromptRecorder prompts;
    ScriptedDialog dialog;
    // Each wrong answer points the file provider at a missing file in the temporary directory, so
    // that attempt fails and the dialog shows again.
    for (int i = 0; i < wrongOks; ++i)
        dialog.Answers << [this](TConfiger& c) {
            c.providerIdx = TConfiger::FileProvider;
            c.defaultCon = false;
            c.jetfile = dir_->filePath(QStringLiteral("missing.db"));
            return c.Save();
        };
    dialog.Answers << [this](TConfiger& c) { return SaveWorkingSettings(c); };
    TDatabase db(QStringLiteral("loop"));
    QVERIFY(ConnectDatabase(db, dialog));
    QCOMPARE(dialog.Shown, wrongOks + 1);
    // One failure prompt per failed attempt. With wrongOks 1: the start fails (no cfg), the wrong
    // OK fails, and the right OK connects. That makes 2 showings and 2 prompts.
    QCOMPARE(prompts.Prompts.size(), wrongOks + 1);
    for (const QString& text : prompts.Texts())
        QVERIFY(IsConnectionFailure(text));
    QVERIFY(db.Connected());
    QCOMPARE(db.GetProvider(), TestBackend() == TBackend::SQLite ? QStringLiteral("SQLite")
                                                                 : QStringLiteral("PostgreSQL"));
    // The failed attempt must not have created the missing file.
    QVERIFY(!QFile::exists(dir_->filePath(QStringLiteral("missing.db"))));
    // The next start reads what OK saved.
    TConfiger again;
    // A new TConfiger reads cfg.ini, so this checks that the saved settings give the same
    // connection string.
    QCOMPARE(again.GetConnectionString(), db.ConnectionString());
}

void ConnectionLoopTest::firstStartCreatesTheDefaultDatabase() {
    if (TestBackend() != TBackend::SQLite)
        QSKIP("the default database is always an SQLite file");
    WriteCfg("[db]\r\nproviderIdx=1\r\ndefaultCon=1\r\n");
    const QString path = DefaultDatabasePath();
    // The default database file lies directly in the program folder.
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(dir_->path()).absoluteFilePath());
    QVERIFY(!QFile::exists(path));
    PromptRecorder prompts;
    ScriptedDialog dialog;
    TDatabase db(QStringLiteral("loop"));
    QVERIFY(ConnectDatabase(db, dialog));
    QCOMPARE(dialog.Shown, 0);
    QCOMPARE(prompts.Texts(), QStringList());
    QCOMPARE(db.GetDataSource(), path);
    // The created file holds the demo data, and company holds exactly one row.
    QVERIFY(Count(db, QStringLiteral("ware")) > 0);
    QVERIFY(Count(db, QStringLiteral("putin")) > 0);
    QCOMPARE(Count(db, QStringLiteral("company")), 1);
}

void ConnectionLoopTest::firstStartWithoutCfgChoosesTheDefaultFile() {
    if (TestBackend() != TBackend::SQLite)
        QSKIP("the default database is always an SQLite file");
    PromptRecorder prompts;
    ScriptedDialog dialog;
    // Without cfg.ini the settings default to the server provider on port 5432, so the first
    // attempt fails and shows the dialog.
    QCOMPARE(dialog.Configer().providerIdx, TConfiger::ServerProvider);
    QCOMPARE(dialog.Configer().mssqlPort, 5432);
    dialog.Answers << [](TConfiger& c) {
        c.providerIdx = TConfiger::FileProvider;
        c.defaultCon = true;
        return c.Save();
    };
    TDatabase db(QStringLiteral("loop"));
    QVERIFY(ConnectDatabase(db, dialog));
    QCOMPARE(dialog.Shown, 1);
    QCOMPARE(prompts.Prompts.size(), 1);  // the failed first attempt
    QCOMPARE(db.GetDataSource(), DefaultDatabasePath());
    QVERIFY(Count(db, QStringLiteral("ware")) > 0);
}

void ConnectionLoopTest::existingFileIsNeverRewritten() {
    if (TestBackend() != TBackend::SQLite)
        QSKIP("the default database is always an SQLite file");
    WriteCfg("[db]\r\nproviderIdx=1\r\ndefaultCon=1\r\n");
    const QString path = DefaultDatabasePath();
    TDatabase made(QStringLiteral("made"));
    {
        // A database of the user's, whatever it holds, is not made a new one: the program
        // says it cannot use it and adds nothing.
        made.SetCreateIfMissing(true);
        QVERIFY(made.TryConnect(ConnStr::SQLite(path), nullptr));
        made.ExecSql(QStringLiteral("create table mine (x integer)"));
    }
    {
        ScriptedDialog dialog;
        TDatabase db(QStringLiteral("loop"));
        QVERIFY(!ConnectDatabase(db, dialog));
        // The existing file is reported as a problem, but creating is not offered.
        QCOMPARE(dialog.CanCreate, QList<bool>{false});
        QCOMPARE(Count(made, QStringLiteral("mine")), 0);
        // The user's own table keeps its zero rows, and ware is still missing.
        QCOMPARE(Count(made, QStringLiteral("ware")), -1);  // no tables were added
    }
    // The connection to the file is closed before the file is removed and replaced.
    made.SetConnected(false);
    // Nor is a file that is no database replaced by a new one.
    QVERIFY(QFile::remove(path));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a database\n");
    }
    {
        PromptRecorder prompts;
        ScriptedDialog dialog;
        TDatabase db(QStringLiteral("loop"));
        // The result is not checked. The test only checks that the bytes stay the same.
        ConnectDatabase(db, dialog);
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("not a database\n"));
}

void ConnectionLoopTest::databaseWithoutOurTables_data() {
    QTest::addColumn<bool>("otherTables");  // the database holds another program's table
    QTest::addColumn<int>("answer");        // TSchemaAnswer
    QTest::addColumn<int>("wares");         // -1: not connected
    QTest::newRow("create the tables") << false << int(TSchemaAnswer::CreateEmpty) << 0;
    QTest::newRow("create them with the demo") << false << int(TSchemaAnswer::CreateDemo) << 1;
    QTest::newRow("cancel") << false << int(TSchemaAnswer::Cancel) << -1;
    QTest::newRow("choose another database") << false << int(TSchemaAnswer::OtherDatabase) << 1;
    QTest::newRow("another program's database") << true << int(TSchemaAnswer::Cancel) << -1;
}

void ConnectionLoopTest::databaseWithoutOurTables() {
    QFETCH(bool, otherTables);
    QFETCH(int, answer);
    QFETCH(int, wares);
    {
        TConfiger c;
        QVERIFY(SaveWorkingSettings(c));
    }
    TDatabase empty(QStringLiteral("empty"));
    QVERIFY(empty.TryConnect(testDb_, nullptr));
    // Another program's table makes the database not empty. Creating must then not be offered.
    if (otherTables)
        empty.Execute(QStringLiteral("create table mine (x integer)"));
    TDatabase other(QStringLiteral("other"));
    // A second database with the program's tables, the target of the "choose another database"
    // answer.
    QVERIFY(OpenFreshTestDatabase(other, true));

    PromptRecorder prompts;
    ScriptedDialog dialog;
    // For OtherDatabase, the answer points testDb_ at the second database and saves settings for
    // it. The loop then retries there.
    dialog.SchemaAnswers << [&](TConfiger& c) {
        if (TSchemaAnswer(answer) != TSchemaAnswer::OtherDatabase)
            return TSchemaAnswer(answer);
        testDb_ = other.ConnectionString();
        return SaveWorkingSettings(c) ? TSchemaAnswer::OtherDatabase : TSchemaAnswer::Cancel;
    };
    TDatabase db(QStringLiteral("loop"));
    QCOMPARE(ConnectDatabase(db, dialog), wares >= 0);
    // One clear message in the dialog instead of a box per failing statement.
    QCOMPARE(prompts.Texts(), QStringList());
    // The schema problem goes through ExecuteSchemaProblem only. The connection dialog is never
    // shown.
    QCOMPARE(dialog.Shown, 0);
    QCOMPARE(dialog.Problems.size(), 1);
    QVERIFY2(dialog.Problems.first().contains(QLatin1String("warehouse")),
             qPrintable(dialog.Problems.first()));
    QCOMPARE(dialog.CanCreate.first(), !otherTables);
    if (wares < 0) {
        QVERIFY(!db.Connected());
        // After cancelling, the empty database still has no tables of the program, and ware is
        // still missing.
        QVERIFY(!DatabaseCreator::HasTables(empty) || otherTables);
        QCOMPARE(Count(empty, QStringLiteral("ware")), -1);
        return;
    }
    // CreateEmpty leaves ware empty; the demo and the other database have wares. Every outcome has
    // operators and the current schema version.
    QCOMPARE(Count(db, QStringLiteral("ware")) > 0, wares > 0);
    QCOMPARE(Count(db, QStringLiteral("operator")) > 0, true);
    QCOMPARE(ReadSchemaVersion(db), CurrentSchemaVersion());
}

void ConnectionLoopTest::schemaVersionAtConnect_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("usable");
    // An older schema and the unstamped baseline are both usable. A newer version is refused.
    QTest::newRow("previous version") << CurrentSchemaVersion() - 1 << true;
    QTest::newRow("made by a build without a version stamp") << BaselineSchemaVersion << true;
    QTest::newRow("newer version") << CurrentSchemaVersion() + 1 << false;
}

void ConnectionLoopTest::schemaVersionAtConnect() {
    QFETCH(int, version);
    QFETCH(bool, usable);
    {
        TDatabase made(QStringLiteral("made"));
        QVERIFY(made.TryConnect(testDb_, nullptr));
        QVERIFY(DatabaseCreator::Create(made, true, nullptr));
        // Older versions are built with MakeEarlierSchema. A newer one only stamps a higher number
        // into schemaversion.
        if (version < CurrentSchemaVersion())
            MakeEarlierSchema(made, version);
        else
            made.Execute(QStringLiteral("update schemaversion set Version=:V"),
                         {DBParam(QStringLiteral("V"), version)});
        TConfiger c;
        QVERIFY(SaveWorkingSettings(c));
    }
    PromptRecorder prompts;
    ScriptedDialog dialog;
    TDatabase db(QStringLiteral("loop"));
    QCOMPARE(ConnectDatabase(db, dialog), usable);
    QCOMPARE(prompts.Texts(), QStringList());
    QCOMPARE(dialog.Shown, 0);
    if (usable) {
        QCOMPARE(dialog.Problems, QStringList());
        // A usable older database is upgraded to the current version during the connect, with no
        // problem shown.
        QCOMPARE(ReadSchemaVersion(db), CurrentSchemaVersion());
        return;
    }
    QCOMPARE(dialog.Problems.size(), 1);
    // The problem text names both the database's version and the program's version, and no create
    // is offered.
    QVERIFY(dialog.Problems.first().contains(QString::number(version)));
    QVERIFY(dialog.Problems.first().contains(QString::number(CurrentSchemaVersion())));
    QCOMPARE(dialog.CanCreate, QList<bool>{false});
    QVERIFY(!db.Connected());
}

void ConnectionLoopTest::serverPortNeedsNoAlias() {
    if (TestBackend() != TBackend::PostgreSQL)
        QSKIP("the port belongs to the server connection");
    CreateTables();
    {
        // "采用智能连接" removes the server's alias; the port must survive it.
        TConfiger c;
        c.SmartConnect = true;
        QVERIFY(SaveWorkingSettings(c));
    }
    // Saving with smart connect left no alias for the server. After the alias file is removed too,
    // the connection must still reach the server using the port from cfg.ini.
    QVERIFY(ServerAlias::Read(ConnStr::Value(testDb_, QStringLiteral("Data Source"))).isEmpty());
    QFile::remove(ServerAlias::FilePath());  // another account has no alias file at all
    PromptRecorder prompts;
    ScriptedDialog dialog;
    TDatabase db(QStringLiteral("loop"));
    QVERIFY(ConnectDatabase(db, dialog));
    QCOMPARE(prompts.Texts(), QStringList());
    QCOMPARE(dialog.Shown, 0);
}

LUMORA_TEST_MAIN(ConnectionLoopTest)
#include "db_connectionloop.moc"
