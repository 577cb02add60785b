/*
 * Drives the backup settings dialog and its directory picker against a fresh test database that
 * holds one warehouse, one ware and one stock-in. The dialog's file and folder choosers are
 * assignable hooks, which the tests replace with lambdas. PromptRecorder collects the message
 * texts shown and supplies answers to questions. The tests cover the fixed texts, storing the
 * schedule and folder on OK, keeping the entries when the save fails, and backing up into and
 * restoring from a temporary folder.
 */
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest/QTest>

#include "shell/HelpPages.h"

#include "maintenance/BackupSettings.h"
#include "maintenance/ui/BackupFrm.h"
#include "maintenance/ui/DirPickerFrm.h"
#include "support/StockFixture.h"
#include "support/UiTestMain.h"

class BackupFrmTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void texts();
    void okStoresScheduleAndFolder_data();
    void okStoresScheduleAndFolder();
    void failedSaveKeepsTheEntries();
    void backupNow_data();
    void backupNow();
    void restoreNow_data();
    void restoreNow();
    void pickerButtonFillsTheFolder();
    void directoryPicker();

private:
    TDatabase* db_ = nullptr;
    // As a member it outlives each test function's init and cleanup, so files written in it by one
    // test or row are still there for the next.
    QTemporaryDir dir_;
};

void BackupFrmTest::init() {
    db_ = new TDatabase(QStringLiteral("t_backupfrm"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    TStockFixture f(*db_);
    f.House(1);
    f.Ware(1, 0);
    f.PutIn(QDate(2024, 1, 2), 1, 1, 5, 2);
}

void BackupFrmTest::cleanup() {
    delete db_;
}

void BackupFrmTest::texts() {
    TFrmBackup frm(nullptr, db_);
    QCOMPARE(frm.objectName(), QStringLiteral("FrmBackup"));
    QCOMPARE(frm.windowTitle(), QStringLiteral("备份设置与恢复"));
    QStringList items;
    for (QAbstractButton* b : frm.rgType1->buttons())
        items << b->text();
    QCOMPARE(items,
             (QStringList{"不备份", "每次系统退出时备份", "每周星期一备份", "每月一号备份"}));
    QStringList groups;
    for (const QGroupBox* g : frm.findChildren<QGroupBox*>())
        groups << g->title();
    QCOMPARE(groups, (QStringList{"备份计划", "备份目录"}));
    QCOMPARE(frm.lblNote1->text(), QStringLiteral("注意：这里指的是数据库所在机器的目录."));
    QCOMPARE(frm.btnPickDir1->text(), QStringLiteral("..."));
    QCOMPARE(frm.btnRestore1->text(), QStringLiteral("恢复"));
    QCOMPARE(frm.btnBackup1->text(), QStringLiteral("备份"));
    QVERIFY(!HelpPageFile(QStringLiteral("Backup")).isEmpty());
}

void BackupFrmTest::okStoresScheduleAndFolder_data() {
    QTest::addColumn<int>("schedule");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Mondays, folder without separator") << 2 << "/var/bak"
                                                       << "/var/bak/";
    QTest::newRow("every exit, folder with separator") << 1 << "/var/bak/"
                                                       << "/var/bak/";
    QTest::newRow("never, no folder") << 0 << ""
                                      << "";
}

void BackupFrmTest::okStoresScheduleAndFolder() {
    QFETCH(int, schedule);
    QFETCH(QString, entered);
    QFETCH(QString, stored);
    // Schedule 3 and a folder are preset so the test proves that LoadSettings shows the stored
    // values and that OK overwrites both.
    WriteBackupSettings(*db_, {3, QStringLiteral("/old/")});
    TFrmBackup frm(nullptr, db_);
    frm.LoadSettings();
    // Radio button ids equal the schedule type ids that are stored in TypeId.
    QVERIFY(frm.rgType1->button(3)->isChecked());
    QCOMPARE(frm.edtBackDir1->text(), QStringLiteral("/old/"));
    frm.rgType1->button(schedule)->setChecked(true);
    frm.edtBackDir1->setText(entered);
    // OK stores the folder with a trailing separator added, so /var/bak becomes /var/bak/, while
    // an empty folder stays empty.
    frm.OkButton()->click();
    QCOMPARE(frm.result(), int(QDialog::Accepted));
    const TBackupSettings settings = ReadBackupSettings(*db_);
    QCOMPARE(settings.TypeId, schedule);
    QCOMPARE(settings.BackDir, stored);
}

void BackupFrmTest::failedSaveKeepsTheEntries() {
    TFrmBackup frm(nullptr, db_);
    frm.show();
    frm.edtBackDir1->setText(QStringLiteral("/srv/x"));
    frm.rgType1->button(1)->setChecked(true);
    // Dropping the table makes the save fail, so the error path can be observed.
    db_->ExecSql(QStringLiteral("drop table backup"));
    PromptRecorder prompts;
    frm.OkButton()->click();
    // A failed save shows one message and leaves the dialog open, with the typed folder and the
    // chosen schedule intact.
    QCOMPARE(prompts.Prompts.size(), 1);
    QVERIFY(frm.isVisible());
    QCOMPARE(frm.edtBackDir1->text(), QStringLiteral("/srv/x"));
    QCOMPARE(frm.Schedule(), 1);
}

void BackupFrmTest::backupNow_data() {
    QTest::addColumn<QString>("chosen");  // "": Cancel
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("cancelled") << "" << QStringList{};
    QTest::newRow("backed up") << "ok.bak" << QStringList{"\r\n\r\n备份操作执行成功!\t"};
    // Only the failure: never also the success message.
    QTest::newRow("missing folder")
        << "no/folder/x.bak"
        << QStringList{
               "\r\n\r\n备份时,复制文件失败,请检查备份路径是否正确,或者目标文件已存在.\r\n"};
}

void BackupFrmTest::backupNow() {
    QFETCH(QString, chosen);
    QFETCH(QStringList, shown);
    TFrmBackup frm(nullptr, db_);
    frm.edtBackDir1->setText(dir_.path());
    QString startedIn;
    // Replaces the save-file dialog. The returned path is the backup target, and an empty string
    // acts as Cancel.
    frm.ChooseBackupFile = [&](const QString& dir) {
        startedIn = dir;
        return chosen.isEmpty() ? QString() : dir_.filePath(chosen);
    };
    PromptRecorder prompts;
    // BackupNow returns true only when the copy succeeded, so a cancel and a failed copy both give
    // false.
    QCOMPARE(frm.BackupNow(), chosen == QLatin1String("ok.bak"));
    // The chooser starts in the entered folder, with a slash appended.
    QCOMPARE(startedIn, dir_.path() + QLatin1Char('/'));
    QCOMPARE(prompts.Texts().size(), shown.size());
    for (int i = 0; i < shown.size(); ++i)
        QVERIFY2(prompts.Texts()[i].startsWith(shown[i]), qPrintable(prompts.Texts()[i]));
    if (!chosen.isEmpty())
        QCOMPARE(QFileInfo::exists(dir_.filePath(chosen)), shown.first().contains("成功"));
}

void BackupFrmTest::restoreNow_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("houses");  // afterwards; the backup has 1, the database 2
    QTest::newRow("question answered Cancel")
        << "good.bak" << QList<bool>{false} << QStringList{"\r\r\n您确定要进行数据恢复操作吗?\t"}
        << 2;
    QTest::newRow("restored") << "good.bak" << QList<bool>{true}
                              << QStringList{"\r\r\n您确定要进行数据恢复操作吗?\t",
                                             "\r\n\r\n恢复操作执行成功!\t"}
                              << 1;
    QTest::newRow("not a backup")
        << "text.bak" << QList<bool>{true}
        << QStringList{"\r\r\n您确定要进行数据恢复操作吗?\t",
                       "\r\n\r\n所选文件不是本软件可用的数据库备份,未作任何恢复."}
        << 2;
}

void BackupFrmTest::restoreNow() {
    QFETCH(QString, file);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, shown);
    QFETCH(int, houses);
    // The backup is taken under schedule 2 and /in/backup/. Afterwards the settings change and a
    // second warehouse is added, so the live database and the backup differ in both.
    WriteBackupSettings(*db_, {2, QStringLiteral("/in/backup/")});
    TFrmBackup frm(nullptr, db_);
    frm.ChooseBackupFile = [this](const QString&) { return dir_.filePath("good.bak"); };
    QVERIFY(frm.BackupNow());
    WriteBackupSettings(*db_, {1, QStringLiteral("/after/backup/")});
    frm.LoadSettings();
    QFile text(dir_.filePath(QStringLiteral("text.bak")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("no backup");
    text.close();
    TStockFixture(*db_).House(2);

    // Each row restores from its own file. text.bak holds plain text, not a database.
    frm.ChooseRestoreFile = [&](const QString&) { return dir_.filePath(file); };
    PromptRecorder prompts;
    // The answers feed the confirmation question in order. false stands for Cancel and stops
    // before any restore happens.
    prompts.Answers = answers;
    frm.RestoreNow();
    QCOMPARE(prompts.Texts().size(), shown.size());
    for (int i = 0; i < shown.size(); ++i)
        QVERIFY2(prompts.Texts()[i].startsWith(shown[i]), qPrintable(prompts.Texts()[i]));
    // One warehouse means the backup replaced the live data; two means nothing was restored.
    QCOMPARE(TStockFixture(*db_).Count(QStringLiteral("warehouse")), houses);
    // The dialog shows the settings of the database it now works on.
    QCOMPARE(frm.edtBackDir1->text(),
             houses == 1 ? QStringLiteral("/in/backup/") : QStringLiteral("/after/backup/"));
}

void BackupFrmTest::pickerButtonFillsTheFolder() {
    TFrmBackup frm(nullptr, db_);
    frm.edtBackDir1->setText(QStringLiteral("/a/"));
    QString current;
    frm.ChooseDirectory = [&current](const QString& dir) {
        current = dir;
        return QStringLiteral("/b/c");
    };
    // The button hands the current folder text to ChooseDirectory and writes the returned path
    // into the edit as it is, with no separator added.
    frm.btnPickDir1->click();
    QCOMPARE(current, QStringLiteral("/a/"));
    QCOMPARE(frm.edtBackDir1->text(), QStringLiteral("/b/c"));
}

void BackupFrmTest::directoryPicker() {
    TDirPickerFrm picker;
    QCOMPARE(picker.windowTitle(), QStringLiteral("选择目录"));
    QVERIFY(!HelpPageFile(picker.HelpTopic()).isEmpty());
    const QString folder = QDir::cleanPath(dir_.path());
    // A trailing slash is accepted, and the directory reads back in cleaned form.
    picker.SelectDirectory(folder + QLatin1Char('/'));
    QCOMPARE(picker.Directory(), folder);
    picker.SelectDirectory(folder + QStringLiteral("/no/such/folder"));  // ignored
    QCOMPARE(picker.Directory(), folder);
    QDir(folder).mkdir(QStringLiteral("sub"));
    // The tree's model is a QFileSystemModel, so the index of the new folder is looked up by its
    // path.
    const QModelIndex sub = static_cast<QFileSystemModel*>(picker.tvDirs1->model())
                                ->index(folder + QStringLiteral("/sub"));
    picker.tvDirs1->setCurrentIndex(sub);
    // The label follows the tree's current index.
    QCOMPARE(picker.lblDir1->text(), folder + QStringLiteral("/sub"));
}

LUMORA_UI_TEST_MAIN(BackupFrmTest)
#include "ui_backupfrm.moc"
