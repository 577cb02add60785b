/*
 * UI tests of the two summary windows and the department ledger report window, against a fresh
 * test database opened once for the whole run. Each window is driven through its condition widgets
 * and Query. Its grid's data set is then compared row for row with a calculator built directly
 * from the same conditions, so the window must show exactly what that calculator produces.
 * Printing is captured by a PrintDialogRecorder, which records the print group and its data sets.
 * Operator prompts go to a PromptRecorder created anew before each test, so every test sees only
 * its own prompts.
 */
#include <QStackedWidget>
#include <QtTest/QTest>
#include <memory>

#include "data/Abort.h"
#include "data/Operator.h"
#include "data/QuerySet.h"
#include "masterdata/ui/RefComboBox.h"
#include "reports/DeptDetailSet.h"
#include "reports/ReportWindowTest.h"
#include "reports/WclassTotalSet.h"
#include "reports/ui/DeptDetailReportFrm.h"
#include "reports/ui/WareTotalReportFrm.h"
#include "reports/ui/WclassTotalReportFrm.h"
#include "support/PrintDialogRecorder.h"
#include "support/UiTestMain.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzDateTimePicker.h"

// Runs as sa by default; a test that logs in as another operator sets sa back and clears the
// rights itself.
class ClassDeptReportsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void classSummaryRunsTheCalculatorOfTheWarehouse_data();
    void classSummaryRunsTheCalculatorOfTheWarehouse();
    void summariesNeedTheirRight_data();
    void summariesNeedTheirRight();
    void deptLedgerFiguresEqualTheCalculator();
    void deptLedgerWithoutDepartment();

private:
    TDatabase* db_ = nullptr;
    // Recreated in init and deleted in cleanup, so Prompts.size() counts only the prompts of the
    // running test.
    PromptRecorder* prompts_ = nullptr;
    int house2_ = 0;  // a demo warehouse that received transfers
};

void ClassDeptReportsTest::initTestCase() {
    db_ = new TDatabase(QStringLiteral("t_classdeptreports"));
    QVERIFY(OpenFreshTestDatabase(*db_, true));
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
    // The lowest receiving warehouse of any transfer; the run stops here unless a transfer has a
    // receiving warehouse above zero.
    house2_ = FirstInt(*db_, QStringLiteral("select min(InId) from move"));
    QVERIFY(house2_ > 0);
}

void ClassDeptReportsTest::cleanupTestCase() {
    delete db_;
}

void ClassDeptReportsTest::init() {
    prompts_ = new PromptRecorder;
}

void ClassDeptReportsTest::cleanup() {
    delete prompts_;
}

void ClassDeptReportsTest::classSummaryRunsTheCalculatorOfTheWarehouse_data() {
    QTest::addColumn<bool>("allHouses");
    QTest::newRow("(全部)") << true;
    QTest::newRow("one warehouse") << false;
}

// "(全部)" runs the class summary of all warehouses, a warehouse that of the warehouse with its
// transfer columns, in its own grid; the figures are the calculator's; print hands the table
// and its conditions to the group of the grid.
void ClassDeptReportsTest::classSummaryRunsTheCalculatorOfTheWarehouse() {
    QFETCH(bool, allHouses);
    PrintDialogRecorder recorder;
    TWclassTotalReportFrm frm(nullptr, db_);
    // The window starts on its first warehouse entry. The two ChooseHouse calls first move it to
    // the other choice and then to the one under test, with -1 standing for the (全部) entry.
    QCOMPARE(frm.cbHouse1->currentIndex(), 0);
    // Away from the first item and back: the grids follow the choice both ways.
    ChooseHouse(frm.cbHouse1, allHouses ? house2_ : -1);
    ChooseHouse(frm.cbHouse1, allHouses ? -1 : house2_);
    frm.dtpBegin1->SetAsDate(DemoBegin);
    frm.dtpEnd1->SetAsDate(DemoEnd);
    frm.Query();

    // Grid and calculator are picked by the same flag: all warehouses use grdAll1 and CalcAll, one
    // warehouse uses grdHouse1 and CalcHouse, and only the latter grid has the MoveFund0 transfer
    // column.
    TqzDBGrid* front = allHouses ? frm.grdAll1 : frm.grdHouse1;
    TWclassTotalBase* calc = allHouses ? static_cast<TWclassTotalBase*>(frm.CalcAll())
                                       : static_cast<TWclassTotalBase*>(frm.CalcHouse());
    QCOMPARE(frm.pnlGrids1->currentWidget(), front);
    QCOMPARE(front->DataSet(), calc);
    QCOMPARE(front->FindColumn(QStringLiteral("MoveFund0")) >= 0, !allHouses);

    // A separate calculator of the matching kind is run on the window's own Conditions(); its
    // figures are what the grid must equal.
    std::unique_ptr<TWclassTotalBase> expected;
    if (allHouses)
        expected = std::make_unique<TWclassTotalSet>(db_);
    else
        expected = std::make_unique<TWclassTotalSetH>(db_);
    QVERIFY(expected->Calculate(frm.Conditions()));
    CompareTables(*calc, *expected);
    // The first row of the result must be the total row, named 全部.
    calc->First();
    QCOMPARE(calc->WclassNameFld->AsString(), QStringLiteral("全部"));

    // Printing must go through exactly one group, with the calculator as the first data set and
    // its Where() conditions as the second.
    frm.PrintReport();
    QCOMPARE(recorder.Groups, QList<int>{allHouses ? TWclassTotalReportFrm::PrintGroupAll
                                                   : TWclassTotalReportFrm::PrintGroupHouse});
    QCOMPARE(recorder.Data[0].Sets.value(0).second, calc);
    QCOMPARE(recorder.Data[0].Sets.value(1).second, calc->Where());
}

void ClassDeptReportsTest::summariesNeedTheirRight_data() {
    QTest::addColumn<bool>("classSummary");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("opens");
    QTest::newRow("存货分类汇总 without 24") << true << ",23,,25," << false;
    QTest::newRow("存货分类汇总 with 24") << true << ",24," << true;
    QTest::newRow("存货汇总 without 24") << false << ",23," << false;
    QTest::newRow("存货汇总 with 24") << false << ",24," << true;
}

// The two summaries check right 24 themselves when they are made; opened, they show their
// figures for the first conditions at once.
void ClassDeptReportsTest::summariesNeedTheirRight() {
    QFETCH(bool, classSummary);
    QFETCH(QString, rights);
    QFETCH(bool, opens);
    // Rights is a comma-delimited list of right numbers. A list without 24, such as ",23,,25,",
    // must be refused even though neighbouring numbers are present.
    AppOperator().LoginId = QStringLiteral("clerk");
    AppOperator().Rights = rights;
    bool refused = false;
    // ShowWindow raises EAbort when the right is missing. A refusal is therefore seen through the
    // catch, and the window checks run only when the window opens.
    try {
        std::unique_ptr<TCalcReportFrm> frm;
        if (classSummary)
            frm.reset(TWclassTotalReportFrm::ShowWindow(nullptr, db_));
        else
            frm.reset(TWareTotalReportFrm::ShowWindow(nullptr, db_));
        QVERIFY(frm->isVisible());
        QVERIFY(frm->DataReady());
        QVERIFY(frm->CurrentGrid()->DataSet()->RecordCount() > 0);
    } catch (const EAbort&) {
        refused = true;
    }
    // Login and rights are set back before the comparisons, so the tests that follow run as sa
    // with no right list.
    AppOperator().LoginId = QStringLiteral("sa");
    AppOperator().Rights.clear();
    QCOMPARE(refused, !opens);
    // A refusal shows exactly one prompt; an opened window shows none.
    QCOMPARE(prompts_->Prompts.size(), opens ? 0 : 1);
}

void ClassDeptReportsTest::deptLedgerFiguresEqualTheCalculator() {
    PrintDialogRecorder recorder;
    TDeptDetailReportFrm frm(nullptr, db_);
    QCOMPARE(frm.cbDept1->currentIndex(), 0);
    // The lowest department that appears on a takeout, so the ledger has rows for the demo period.
    const int deptId = FirstInt(*db_, QStringLiteral("select min(DeptId) from takeout"));
    QVERIFY(frm.cbDept1->SelectId(deptId) >= 0);
    // The department is read back from the combo after SelectId; its Id and Name feed the
    // reference calculator.
    const RDept dept = frm.cbDept1->Dept();
    frm.dtpBegin1->SetAsDate(DemoBegin);
    frm.dtpEnd1->SetAsDate(DemoEnd);
    frm.Query();
    QVERIFY(frm.Calc()->RecordCount() > 0);

    TDeptDetailSet expected(db_);
    QVERIFY(expected.Calculate(dept.Id, dept.Name, DemoBegin, DemoEnd));
    CompareTables(*frm.Calc(), expected);

    frm.PrintReport();
    QCOMPARE(recorder.Groups, QList<int>{TDeptDetailReportFrm::PrintGroup});
    // As in the class summary, the data set at index 1 must be the calculator's Where()
    // conditions.
    QCOMPARE(recorder.Data[0].Sets.value(1).second, frm.Calc()->Where());
}

void ClassDeptReportsTest::deptLedgerWithoutDepartment() {
    TDeptDetailReportFrm frm(nullptr, db_);
    // Index -1 leaves no department chosen. Query must then show the info prompt and leave Calc()
    // inactive rather than run.
    frm.cbDept1->setCurrentIndex(-1);
    frm.Query();
    QCOMPARE(prompts_->Last(), FramePromptText(TPromptKind::Info, QStringLiteral("请先选择部门")));
    QVERIFY(!frm.Calc()->Active());
}

LUMORA_UI_TEST_MAIN(ClassDeptReportsTest)
#include "ui_classdeptreports.moc"
