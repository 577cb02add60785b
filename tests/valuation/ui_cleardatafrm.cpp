/*
 * Tests the data-clearing dialog TClearDataFrm on a database rebuilt before each test with house
 * 1, ware 1 and one put-in and one take-out for it. The OK button asks for confirmation and then
 * clears either the documents alone or the documents plus reference data. On success it shows a
 * message, hides the dialog and marks it Cleared. Declining the question, or a delete that fails,
 * leaves the dialog visible, not cleared, and the documents in place.
 */
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "shell/HelpPages.h"

#include "support/StockFixture.h"
#include "support/UiTestMain.h"
#include "valuation/ui/ClearDataFrm.h"

class ClearDataFrmTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void texts();
    void okClearsTheChosenScope_data();
    void okClearsTheChosenScope();
    void cancelAtTheQuestionKeepsTheDialog();
    void failureKeepsTheDialogAndTheData();

private:
    TDatabase* db_ = nullptr;
};

void ClearDataFrmTest::init() {
    db_ = new TDatabase(QStringLiteral("t_cleardatafrm"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    TStockFixture f(*db_);
    f.House(1);
    f.Ware(1, 0);
    // Gives one putin row and one takeoutdl row, as the counts in the later tests expect.
    f.Lines(1, QStringLiteral("+10@2 -4@3"));
}

void ClearDataFrmTest::cleanup() {
    delete db_;
}

void ClearDataFrmTest::texts() {
    TClearDataFrm frm(nullptr, db_);
    QCOMPARE(frm.windowTitle(), QStringLiteral("数据清理"));
    QCOMPARE(frm.rbDocuments1->text(), QStringLiteral("清除所有业务单据"));
    QCOMPARE(frm.rbAll1->text(), QStringLiteral("清除所有业务单据及基础资料"));
    QVERIFY(frm.rbDocuments1->isChecked());
    QVERIFY(!HelpPageFile(frm.HelpTopic()).isEmpty());
    QStringList labels;
    for (const QLabel* label : frm.findChildren<QLabel*>())
        labels << label->text();
    // QVERIFY2 reports the missing label text when a check fails.
    for (const char* text :
         {"请选择清除范围:", "入库、出库、调拨、盘点及结转数据",
          "除以上的各类单据外，还包括清除所有的基础资料数据，初次使用时可选用此项来初始化",
          "警告：", "数据清除之后将不可恢复！", "清除后请重新启动本软件！"})
        QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
}

void ClearDataFrmTest::okClearsTheChosenScope_data() {
    QTest::addColumn<bool>("all");
    QTest::newRow("documents") << false;
    QTest::newRow("documents and reference data") << true;
}

void ClearDataFrmTest::okClearsTheChosenScope() {
    QFETCH(bool, all);
    TClearDataFrm frm(nullptr, db_);
    // Shown so that the later isVisible check can tell whether OK hid the dialog.
    frm.show();
    (all ? frm.rbAll1 : frm.rbDocuments1)->setChecked(true);
    // No answer is queued here, and the test expects the question to be accepted and both prompts
    // to follow.
    PromptRecorder prompts;
    frm.OkButton()->click();
    QCOMPARE(prompts.Texts(), (QStringList{"\r您确定要删除 所选中项目的数据 吗?\t\t",
                                           "\r\n\r\n恭喜! 数据库清除成功,软件需要重新启动!\t"}));
    QVERIFY(frm.Cleared());
    QVERIFY(!frm.isVisible());
    TStockFixture f(*db_);
    QCOMPARE(f.Count(QStringLiteral("putin")) + f.Count(QStringLiteral("takeoutdl")), 0);
    // Only the "all" scope also removes wares.
    QCOMPARE(f.Count(QStringLiteral("ware")), all ? 0 : 1);
}

void ClearDataFrmTest::cancelAtTheQuestionKeepsTheDialog() {
    TClearDataFrm frm(nullptr, db_);
    frm.show();
    frm.rbAll1->setChecked(true);
    PromptRecorder prompts;
    // A false answer declines the question, so nothing after it should run.
    prompts.Answers << false;
    frm.OkButton()->click();
    QCOMPARE(prompts.Prompts.size(), 1);
    QVERIFY(frm.isVisible());
    QVERIFY(frm.rbAll1->isChecked());
    QVERIFY(!frm.Cleared());
    QCOMPARE(TStockFixture(*db_).Count(QStringLiteral("putin")), 1);
}

void ClearDataFrmTest::failureKeepsTheDialogAndTheData() {
    // A row in a new table that refers to ware 1 makes the delete from ware fail, as the error
    // prompt checked below confirms.
    db_->ExecSql(
        QStringLiteral("create table shelf (Id integer primary key, WareId integer "
                       "references ware (Id))"));
    db_->ExecSql(QStringLiteral("insert into shelf (Id, WareId) values (1, 1)"));
    TClearDataFrm frm(nullptr, db_);
    frm.show();
    frm.rbAll1->setChecked(true);
    PromptRecorder prompts;
    frm.OkButton()->click();
    QCOMPARE(prompts.Prompts.size(), 2);  // the question, then the error
    QVERIFY2(prompts.Last().contains(QStringLiteral("delete from ware")),
             qPrintable(prompts.Last()));
    QVERIFY(frm.isVisible());
    QVERIFY(!frm.Cleared());
    TStockFixture f(*db_);
    // Both documents are still present, so the deletes that ran before the failing one did not
    // stay applied.
    QCOMPARE(f.Count(QStringLiteral("putin")), 1);
    QCOMPARE(f.Count(QStringLiteral("takeoutdl")), 1);
}

LUMORA_UI_TEST_MAIN(ClearDataFrmTest)
#include "ui_cleardatafrm.moc"
