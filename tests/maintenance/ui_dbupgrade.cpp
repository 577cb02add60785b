/*
 * Runs both pages of the database upgrade dialog against a test database that holds a notes table
 * and two upgrade scripts, v1 and v2. The upgrade page picks a version and runs its script. The
 * edit page edits, adds, renames and deletes versions in memory and writes them to the table only
 * on Save. Version names are asked through the AskVersionName hook, and messages are captured by
 * PromptRecorder.
 */
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QtTest/QTest>

#include "shell/HelpPages.h"

#include "maintenance/ui/DBUpgradeFrm.h"
#include "support/StockFixture.h"
#include "support/UiTestMain.h"

namespace {

// Rows of a table, or of "table where ...".
int Count(TDatabase& db, const QString& from) {
    return TStockFixture(db).Count(from);
}

}  // namespace

class DBUpgradeFrmTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void upgradePage();
    void upgradeRunsTheChosenScript();
    void editorControlsFollowTheSelection();
    void deleteThenCancelKeepsTheVersion();
    void addRenameSave();
    void testRunsForReal();

private:
    TDatabase* db_ = nullptr;
};

void DBUpgradeFrmTest::init() {
    db_ = new TDatabase(QStringLiteral("t_dbupgrade"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    db_->ExecSql(QStringLiteral("create table notes (Id integer primary key, Body varchar(50))"));
    // The upgrade table is emptied so only the two versions inserted below exist. The v1 script
    // contains a msg: line and an insert into notes.
    db_->ExecSql(QStringLiteral("delete from upgrade"));
    db_->ExecSql(QStringLiteral("insert into upgrade (Id, Version, SqlText) values (1, 'v1', "
                                ":Text)"),
                 {DBParam(QStringLiteral("Text"),
                          QStringLiteral("old\nmsg:导入\ninsert into notes values (1, 'v1')"))});
    db_->ExecSql(
        QStringLiteral("insert into upgrade (Id, Version, SqlText) values (2, 'v2', "
                       "'old')"));
}

void DBUpgradeFrmTest::cleanup() {
    delete db_;
}

void DBUpgradeFrmTest::upgradePage() {
    TDBUpgradeFrm frm(TDBUpgradeFrm::UpgradePage, nullptr, db_);
    QCOMPARE(frm.windowTitle(), QStringLiteral("数据升级"));
    QVERIFY(!HelpPageFile(frm.HelpTopic()).isEmpty());
    QCOMPARE(frm.pages1->currentIndex(), int(TDBUpgradeFrm::UpgradePage));
    QCOMPARE(frm.cbVers1->count(), 2);
    // OK stays disabled until a version is selected.
    QVERIFY(!frm.btnOK1->isEnabled());
    frm.cbVers1->setCurrentIndex(1);
    QVERIFY(frm.btnOK1->isEnabled());
    frm.show();
    QVERIFY(!frm.btnSetup1->isVisible());
    // The setup button appears only on the third double-click of the image; two are not enough.
    QTest::mouseDClick(frm.imgUpgrade1, Qt::LeftButton);
    QTest::mouseDClick(frm.imgUpgrade1, Qt::LeftButton);
    QVERIFY(!frm.btnSetup1->isVisible());
    QTest::mouseDClick(frm.imgUpgrade1, Qt::LeftButton);
    QVERIFY(frm.btnSetup1->isVisible());

    PromptRecorder prompts;
    // Clearing the selection directly gets past the disabled OK button and reaches the guard
    // inside RunUpgrade.
    frm.cbVers1->setCurrentIndex(-1);
    QVERIFY(!frm.RunUpgrade());
    QCOMPARE(prompts.Last(), QStringLiteral("\r\n必须选择升级方式\t"));
}

void DBUpgradeFrmTest::upgradeRunsTheChosenScript() {
    TDBUpgradeFrm frm(TDBUpgradeFrm::UpgradePage, nullptr, db_);
    frm.show();
    frm.cbVers1->setCurrentText(QStringLiteral("v1"));
    PromptRecorder prompts;
    frm.btnOK1->click();
    QVERIFY(frm.Upgraded());
    // The msg: line of the script is shown as its own message, before the success message.
    QCOMPARE(prompts.Texts(),
             (QStringList{"\r\n\r\n导入\t", "\r\n\r\n恭喜! 数据库升级成功,软件将重新启动!\t"}));
    QCOMPARE(Count(*db_, QStringLiteral("notes")), 1);
    QCOMPARE(frm.pbProgress1->value(), 3);
    // A successful upgrade closes the dialog.
    QVERIFY(!frm.isVisible());
}

void DBUpgradeFrmTest::editorControlsFollowTheSelection() {
    TDBUpgradeFrm frm(TDBUpgradeFrm::EditPage, nullptr, db_);
    QCOMPARE(frm.windowTitle(), QStringLiteral("升级配置"));
    QCOMPARE(frm.lbVers1->count(), 2);
    // Until a version is selected, the script editor is read-only and rename, delete and test are
    // disabled.
    QVERIFY(frm.memScript1->isReadOnly());
    QVERIFY(!frm.btnRename1->isEnabled());
    QVERIFY(!frm.btnDelete1->isEnabled());
    QVERIFY(!frm.btnTest1->isEnabled());
    frm.lbVers1->setCurrentRow(0);
    QVERIFY(!frm.memScript1->isReadOnly());
    QCOMPARE(frm.memScript1->toPlainText(),
             QStringLiteral("old\nmsg:导入\ninsert into notes values (1, 'v1')"));
    QVERIFY(frm.btnRename1->isEnabled());
    QVERIFY(frm.btnTest1->isEnabled());
    frm.memScript1->clear();
    // Test needs a non-empty script as well as a selection.
    QVERIFY(!frm.btnTest1->isEnabled());
    PromptRecorder prompts;
    frm.lbVers1->setCurrentRow(-1);
    QVERIFY(!frm.TestScript());
    QCOMPARE(prompts.Last(), QStringLiteral("\r\n必须选择一个版本\t"));
}

void DBUpgradeFrmTest::deleteThenCancelKeepsTheVersion() {
    TDBUpgradeFrm frm(TDBUpgradeFrm::EditPage, nullptr, db_);
    frm.show();
    frm.lbVers1->setCurrentRow(0);
    frm.btnDelete1->click();
    // Delete removes the version only from the list. Closing rejects the dialog, and the upgrade
    // table keeps both rows.
    QCOMPARE(frm.lbVers1->count(), 1);
    QCOMPARE(frm.lbVers1->item(0)->text(), QStringLiteral("v2"));
    frm.btnClose1->click();
    QCOMPARE(frm.result(), int(QDialog::Rejected));
    QCOMPARE(Count(*db_, QStringLiteral("upgrade")), 2);
}

void DBUpgradeFrmTest::addRenameSave() {
    TDBUpgradeFrm frm(TDBUpgradeFrm::EditPage, nullptr, db_);
    frm.show();
    QStringList asked;
    // The answers are taken in order: v3 names the added version, the empty answer cancels the
    // first rename, and v2b is used by the second.
    QStringList answers{"v3", "", "v2b"};
    frm.AskVersionName = [&](const QString& title, const QString& preset) {
        asked << title + QLatin1Char('|') + preset;
        return answers.takeFirst();
    };
    frm.btnAdd1->click();
    QCOMPARE(frm.lbVers1->count(), 3);
    // The new version is appended at the end and selected.
    QCOMPARE(frm.lbVers1->currentRow(), 2);
    frm.memScript1->setPlainText(QStringLiteral("x\ninsert into notes values (3, 'v3')"));
    frm.lbVers1->setCurrentRow(1);  // leaving the script keeps it in memory
    frm.btnRename1->click();        // cancelled: empty answer
    frm.btnRename1->click();
    // Add asks with an empty preset, while rename presets the current name.
    QCOMPARE(asked, (QStringList{"新增|", "重命名|v2", "重命名|v2"}));
    QCOMPARE(frm.lbVers1->item(1)->text(), QStringLiteral("v2b"));
    frm.lbVers1->setCurrentRow(0);
    frm.btnDelete1->click();

    PromptRecorder prompts;
    frm.btnSave1->click();
    QCOMPARE(prompts.Last(), QStringLiteral("\r\n保存成功\t"));
    QCOMPARE(frm.result(), int(QDialog::Accepted));
    // Save writes the edited list: v1 is gone, v2 is renamed under Id 2, and v3 is stored under Id
    // 3 with the script typed before the selection moved.
    QCOMPARE(Count(*db_, QStringLiteral("upgrade")), 2);
    QCOMPARE(Count(*db_, QStringLiteral("upgrade where Id=2 and Version='v2b'")), 1);
    QCOMPARE(Count(*db_, QStringLiteral("upgrade where Id=3 and Version='v3' and SqlText like "
                                        "'%(3, ''v3'')'")),
             1);
}

void DBUpgradeFrmTest::testRunsForReal() {
    TDBUpgradeFrm frm(TDBUpgradeFrm::EditPage, nullptr, db_);
    frm.lbVers1->setCurrentRow(0);
    PromptRecorder prompts;
    // TestScript runs the selected script against the live database, so notes gains the row the
    // script inserts.
    QVERIFY(frm.TestScript());
    QCOMPARE(prompts.Last(), QStringLiteral("\r\n\r\nOK! 测试成功!!!\t"));
    QCOMPARE(Count(*db_, QStringLiteral("notes")), 1);
}

LUMORA_UI_TEST_MAIN(DBUpgradeFrmTest)
#include "ui_dbupgrade.moc"
