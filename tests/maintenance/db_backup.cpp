/*
 * Qt Test cases for backing up and restoring the stock database, and for the scheduled backup. A
 * background TDocumentWriter commits one-line stock-in documents on its own connection while
 * BackupTo runs. The restored document count is then checked against the counts taken just before
 * and just after the backup. Bad restore inputs are built on disk (text, empty, half-length, a
 * foreign SQLite file), and each must leave the live data, schema and connection unchanged. Other
 * cases cover a backup taken at an earlier schema version, a missing target folder, and which
 * settings and dates produce which dated backup file.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest/QTest>
#include <atomic>
#include <memory>

#include "data/ConnectionString.h"
#include "data/SchemaCheck.h"
#include "data/SchemaUpgrade.h"
#include "maintenance/BackupSettings.h"
#include "maintenance/DatabaseBackup.h"
#include "maintenance/ScheduledBackup.h"
#include "support/SchemaFixture.h"
#include "support/StockFixture.h"
#include "support/TestSupport.h"

namespace {

// Stock-in documents of one line each, written in their own transactions on a connection of
// their own, as another workstation (or another program on the same file) would.
class TDocumentWriter {
public:
    // The thread starts at once and its lambda captures this, so the writer must outlive the
    // thread; the destructor's Stop joins it before any member is destroyed.
    explicit TDocumentWriter(const QString& connectionString) {
        thread_.reset(QThread::create([this, connectionString] { Run(connectionString); }));
        thread_->start();
    }
    ~TDocumentWriter() { Stop(); }

    // The test calls Stop and then the destructor calls it again; waiting on a thread that has
    // already finished returns at once, so the second call is harmless.
    void Stop() {
        stop_ = true;
        thread_->wait();
    }
    int Committed() const { return committed_; }
    QString Error() const { return error_; }

private:
    // Runs on its own connection named "writer", kept apart from the test's default connection. If
    // connecting fails, error_ holds the reason and Committed stays 0, so the test's wait times
    // out showing that reason.
    void Run(const QString& connectionString) {
        TDatabase db(QStringLiteral("writer"));
        if (!db.TryConnect(connectionString, &error_))
            return;
        try {
            while (!stop_) {
                // The header and its one line go through a single InTrans call, so a backup sees
                // both or neither; the test's check that putindl and putin counts match relies on
                // this.
                db.InTrans([&db] {
                    const qint64 id = db.NewKey(QStringLiteral("putin"));
                    db.ExecSql(QStringLiteral("insert into putin (Id, Code, BizDate, HouseId, "
                                              "SignId, TypeId, Fund) values (:Id, :Code, "
                                              ":BizDate, 1, 1, 1, 2)"),
                               {DBParam(QStringLiteral("Id"), id),
                                DBParam(QStringLiteral("Code"), QStringLiteral("W%1").arg(id)),
                                DBParam(QStringLiteral("BizDate"), QDate(2024, 3, 1))});
                    db.ExecSql(QStringLiteral("insert into putindl (dlId, MastId, WareId, Qty, "
                                              "Price, Fund) values (:dlId, :MastId, 1, 1, 2, 2)"),
                               {DBParam(QStringLiteral("dlId"), db.NewKey(QStringLiteral("putindl"),
                                                                          QStringLiteral("dlId"))),
                                DBParam(QStringLiteral("MastId"), id)});
                    return true;
                });
                // Counted only after InTrans returns, so Committed can lag the table by one
                // document but never runs ahead of it.
                ++committed_;
                // A workstation saves documents one after the other, not in a tight loop that
                // would keep the file locked for a reader nearly all the time.
                QThread::msleep(10);
            }
        } catch (const EDatabaseError& e) {
            // Any database error ends the loop; the message is kept so the test can report it
            // after Stop.
            error_ = e.Message();
        }
    }

    std::unique_ptr<QThread> thread_;
    // Both flags are atomic because the test thread reads or sets them while the writer thread
    // runs.
    std::atomic<bool> stop_{false};
    std::atomic<int> committed_{0};
    QString error_;
};

// A database with one warehouse, one ware and one stock-in document.
bool OpenStockDatabase(TDatabase& db) {
    // On failure the caller's QVERIFY fails before any fixture rows are written.
    if (!OpenFreshTestDatabase(db))
        return false;
    TStockFixture f(db);
    f.House(1);
    f.Ware(1, 0);
    // Leaves exactly one stock-in document, so putin starts at a count of 1; the bad-restore test
    // adds one more and expects 2.
    f.PutIn(QDate(2024, 1, 2), 1, 1, 5, 2);
    return true;
}

QStringList FilesIn(const QString& dir) {
    // Returns bare file names, not paths, so callers can compare them with expected names such as
    // bak20240129.bak.
    return QDir(dir).entryList(QDir::Files);
}

void WriteFile(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    // QVERIFY only returns from this helper; the failure is still recorded, but the calling test
    // carries on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

class BackupTest : public QObject {
    Q_OBJECT
private slots:
    void backupWhileWritingRestoresCommittedDocuments();
    void restoreRefusesBadFile_data();
    void restoreRefusesBadFile();
    void backupIntoMissingFolderFails();
    void backupOfAnEarlierBuildIsBroughtUpToDate();
    void scheduledBackup_data();
    void scheduledBackup();
    void twoExitsOnOneDayLeaveTheLaterBackup();

private:
    // Shared by every test function and data row; each one uses a distinct file name so the files
    // do not clash.
    QTemporaryDir dir_;
};

void BackupTest::backupWhileWritingRestoresCommittedDocuments() {
    TDatabase db;
    QVERIFY(OpenStockDatabase(db));
    TStockFixture f(db);
    const QString file = dir_.filePath(QStringLiteral("busy.bak"));

    TDocumentWriter writer(db.ConnectionString());
    // Waits up to 60 seconds for at least 20 commits, so the backup overlaps live writes; if the
    // writer never commits, the failure message is its error.
    QTRY_VERIFY2_WITH_TIMEOUT(writer.Committed() >= 20, qPrintable(writer.Error()), 60000);
    const int committedBefore = f.Count(QStringLiteral("putin"));
    QString error;
    QVERIFY2(BackupTo(db, file, &error), qPrintable(error));
    const int committedAfter = f.Count(QStringLiteral("putin"));
    // The writer is stopped before its error is read and before the restore, so nothing writes
    // into the database while it is being replaced.
    writer.Stop();
    QVERIFY2(writer.Error().isEmpty(), qPrintable(writer.Error()));
    QVERIFY(QFileInfo(file).size() > 0);
    // A completed backup must leave no ".part" working file beside it.
    QVERIFY(!QFileInfo::exists(file + QStringLiteral(".part")));
    // Taken after the writer stopped, so it equals what the replaced database held just before the
    // restore.
    const int beforeRestore = f.Count(QStringLiteral("putin"));

    QVERIFY2(RestoreFrom(db, file, &error), qPrintable(error));

    QVERIFY(db.Connected());
    QCOMPARE(CheckSchema(db), QStringList());
    const int restored = f.Count(QStringLiteral("putin"));
    // The backup may catch any commit made while it ran. For example, with 25 documents before and
    // 27 after, a restored count of 25, 26 or 27 passes and 24 or 28 fails.
    QVERIFY2(restored >= committedBefore && restored <= committedAfter,
             qPrintable(QStringLiteral("%1 not in %2..%3")
                            .arg(restored)
                            .arg(committedBefore)
                            .arg(committedAfter)));
    // Every document with its line: nothing half-written.
    QCOMPARE(f.Count(QStringLiteral("putindl")), restored);

    // SQLite only: the replaced file is kept under BeforeRestoreFile's name with exactly the
    // pre-restore rows, and no ".restore" working file remains.
    if (TestBackend() == TBackend::SQLite) {
        const QString before = BeforeRestoreFile(db.GetDataSource());
        TDatabase replaced(QStringLiteral("replaced"));
        QVERIFY(replaced.TryConnect(ConnStr::SQLite(before), &error));
        QCOMPARE(TStockFixture(replaced).Count(QStringLiteral("putin")), beforeRestore);
        QVERIFY(!QFileInfo::exists(db.GetDataSource() + QStringLiteral(".restore")));
    }
}

void BackupTest::restoreRefusesBadFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("text file") << "text";
    QTest::newRow("truncated backup") << "truncated";
    QTest::newRow("missing file") << "missing";
    QTest::newRow("database of another program") << "foreign";
    QTest::newRow("empty file") << "empty";
}

void BackupTest::restoreRefusesBadFile() {
    QFETCH(QString, kind);
    TDatabase db;
    QVERIFY(OpenStockDatabase(db));
    TStockFixture f(db);
    const QString file = dir_.filePath(QStringLiteral("bad-%1.bak").arg(kind));
    // dir_ persists across rows, so a leftover file is removed; this makes the "missing" row truly
    // missing and lets WriteFile start from nothing.
    QFile::remove(file);
    QString error;
    if (kind == QLatin1String("text")) {
        WriteFile(file, "这不是数据库\nnot a database\n");
    } else if (kind == QLatin1String("empty")) {
        WriteFile(file, {});
    } else if (kind == QLatin1String("truncated")) {
        // A real backup cut to half its size, for example 8192 bytes to 4096.
        QVERIFY2(BackupTo(db, file, &error), qPrintable(error));
        QFile f(file);
        QVERIFY(f.resize(f.size() / 2));
    } else if (kind == QLatin1String("foreign")) {
        // A valid SQLite file holding an unrelated table, made through a raw Qt connection named
        // after the row. The handle is closed and dropped before removeDatabase, because Qt warns
        // about removing a connection still in use.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kind);
        other.setDatabaseName(file);
        QVERIFY(other.open());
        QSqlQuery(other).exec(QStringLiteral("create table notes (Id integer, Body text)"));
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(kind);
    }
    // After the backup, so a restore that went through would lose these.
    f.House(2);
    // With these, putin holds 2 documents and warehouse 2 rows; the checks below expect exactly
    // those counts.
    f.PutIn(QDate(2024, 1, 3), 2, 1, 7, 3);
    // No prompt may be shown: a refused restore reports only through error.
    PromptRecorder prompts;

    QVERIFY(!RestoreFrom(db, file, &error));

    // Either refusal text is accepted, because different kinds of bad file can be caught at
    // different checks.
    QVERIFY2(error.startsWith(QString::fromUtf8(RestoreNotBackupText)) ||
                 error.startsWith(QString::fromUtf8(RestoreCopyFailedText)),
             qPrintable(error));
    QVERIFY(db.Connected());
    QCOMPARE(f.Count(QStringLiteral("putin")), 2);
    QCOMPARE(f.Count(QStringLiteral("warehouse")), 2);
    QCOMPARE(CheckSchema(db), QStringList());
    QCOMPARE(prompts.Texts(), QStringList());
    if (TestBackend() == TBackend::SQLite) {
        QVERIFY(!QFileInfo::exists(db.GetDataSource() + QStringLiteral(".restore")));
        // A refused restore must leave neither a working copy nor a before-restore copy behind.
        QVERIFY(!QFileInfo::exists(BeforeRestoreFile(db.GetDataSource())));
    }
}

// Backs up a database rolled back to BaselineSchemaVersion, then upgrades the live one and adds a
// document. Restoring the old backup must bring the schema to the current version and hold only
// the 2 documents present at backup time. The delete of warehouse 3 must throw, so the upgraded
// database still guards a warehouse used only by an opening balance.
void BackupTest::backupOfAnEarlierBuildIsBroughtUpToDate() {
    TDatabase db;
    QVERIFY(OpenStockDatabase(db));
    TStockFixture f(db);
    f.House(2);
    f.PutIn(QDate(2024, 1, 3), 2, 1, 7, 3);
    f.CarryHead(QDate(2023, 12, 31));
    f.CarryLine(3, 1, 5, 2);  // warehouse 3 holds stock only in an opening balance
    MakeEarlierSchema(db, BaselineSchemaVersion);
    const QString file = dir_.filePath(QStringLiteral("earlier.bak"));
    QString error;
    QVERIFY2(BackupTo(db, file, &error), qPrintable(error));
    QCOMPARE(UpgradeSchema(db).Outcome, TSchemaUpgrade::Upgraded);
    f.PutIn(QDate(2024, 1, 4), 2, 1, 1, 3);

    QVERIFY2(RestoreFrom(db, file, &error), qPrintable(error));

    QCOMPARE(ReadSchemaVersion(db), CurrentSchemaVersion());
    QCOMPARE(f.Count(QStringLiteral("putin")), 2);
    QCOMPARE(CheckSchema(db), QStringList());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                             db.Execute(QStringLiteral("delete from warehouse where Id=3")));
}

void BackupTest::backupIntoMissingFolderFails() {
    TDatabase db;
    QVERIFY(OpenStockDatabase(db));
    // The folders are not created by BackupTo; it must fail with the copy-failed text and leave no
    // file.
    const QString file = dir_.filePath(QStringLiteral("no/such/folder/x.bak"));
    QString error;
    QVERIFY(!BackupTo(db, file, &error));
    QVERIFY2(error.startsWith(QString::fromUtf8(BackupCopyFailedText)), qPrintable(error));
    QVERIFY(!QFileInfo::exists(file));
}

// Type 0 never backs up, 2 backs up on Mondays and 3 on the first of the month, while type 1 is
// due on 2024-02-01. File names are the date as bakYYYYMMDD.bak, for example 2024-01-29 gives
// bak20240129.bak.
void BackupTest::scheduledBackup_data() {
    QTest::addColumn<int>("typeId");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("file");  // empty: no backup
    QTest::addColumn<bool>("withFolder");
    QTest::newRow("Mondays, on a Tuesday") << 2 << QDate(2024, 1, 30) << "" << true;
    QTest::newRow("Mondays, on a Monday") << 2 << QDate(2024, 1, 29) << "bak20240129.bak" << true;
    QTest::newRow("never") << 0 << QDate(2024, 1, 29) << "" << true;
    QTest::newRow("first of the month") << 3 << QDate(2024, 2, 1) << "bak20240201.bak" << true;
    QTest::newRow("due without a folder") << 1 << QDate(2024, 2, 1) << "" << false;
}

void BackupTest::scheduledBackup() {
    QFETCH(int, typeId);
    QFETCH(QDate, today);
    QFETCH(QString, file);
    QFETCH(bool, withFolder);
    TDatabase db;
    QVERIFY(OpenStockDatabase(db));
    QTemporaryDir folder;
    // As typed: without a trailing separator.
    const QString entered = withFolder ? folder.path() : QString();
    WriteBackupSettings(db, {typeId, entered});
    const TBackupSettings stored = ReadBackupSettings(db);
    QCOMPARE(stored.TypeId, typeId);
    // Reading back appends '/' to a folder entered without one; an empty folder stays empty.
    QCOMPARE(stored.BackDir, withFolder ? entered + QLatin1Char('/') : QString());

    QString error;
    // Returns true whenever a folder is set, even when no backup is due; only a missing folder
    // gives false with NoBackupFolderText.
    QCOMPARE(RunScheduledBackup(db, today, &error), withFolder);
    QCOMPARE(error, withFolder ? QString() : QString::fromUtf8(NoBackupFolderText));
    QCOMPARE(FilesIn(folder.path()), file.isEmpty() ? QStringList() : QStringList{file});
    // Without a folder, no backup may fall back to the working directory.
    QCOMPARE(FilesIn(QDir::currentPath()).filter(QStringLiteral(".bak")), QStringList());
}

// Two runs on the same date keep one file, the later one. Warehouse 9 is added between runs and
// deleted before the restore, so a count of 2 after restoring shows the second backup overwrote
// the first.
void BackupTest::twoExitsOnOneDayLeaveTheLaterBackup() {
    TDatabase db;
    QVERIFY(OpenStockDatabase(db));
    TStockFixture f(db);
    QTemporaryDir folder;
    WriteBackupSettings(db, {EveryExit, folder.path() + QLatin1Char('/')});
    const QDate today(2024, 5, 6);
    QString error;
    QVERIFY2(RunScheduledBackup(db, today, &error), qPrintable(error));
    f.House(9);
    QVERIFY2(RunScheduledBackup(db, today, &error), qPrintable(error));
    QCOMPARE(FilesIn(folder.path()), QStringList{QStringLiteral("bak20240506.bak")});

    db.ExecSql(QStringLiteral("delete from warehouse where Id=9"));
    QVERIFY2(RestoreFrom(db, folder.filePath(QStringLiteral("bak20240506.bak")), &error),
             qPrintable(error));
    QCOMPARE(f.Count(QStringLiteral("warehouse")), 2);
}

LUMORA_TEST_MAIN(BackupTest)
#include "db_backup.moc"
