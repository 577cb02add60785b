/*
 * Drives the ware summary and ware ledger report windows against a demo database and checks each
 * against a calculator run on its own. initTestCase opens the database once, logs in as sa, and
 * picks a warehouse and a ware from the move tables. init gives every test a fresh PromptRecorder.
 * cleanup deletes any ledger windows the test left showing, so ledgers from one test never count
 * in the next. Most tests build a window on the stack, set its conditions, call Query, and compare
 * the grid's data set with a calculator built from the same conditions.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest/QTest>
#include <memory>

#include "data/Operator.h"
#include "data/QuerySet.h"
#include "masterdata/WareSet.h"
#include "masterdata/ui/PickEdit.h"
#include "masterdata/ui/RefComboBox.h"
#include "reports/ReportWindowTest.h"
#include "reports/WareDetailSetH.h"
#include "reports/WareTotalSet.h"
#include "reports/ui/WareDetailReportFrm.h"
#include "reports/ui/WareTotalReportFrm.h"
#include "support/PrintDialogRecorder.h"
#include "support/UiTestMain.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

namespace {

// The ware ledgers open now, newest last.
QList<TWareDetailReportFrm*> OpenLedgers() {
    // The scan goes over every top-level widget. Hidden ledgers are skipped, so a ledger window
    // that was built but never shown does not count as opened.
    QList<TWareDetailReportFrm*> ledgers;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* ledger = qobject_cast<TWareDetailReportFrm*>(w); ledger && ledger->isVisible())
            ledgers << ledger;
    return ledgers;
}

// Deleting the windows, rather than closing them, takes them off the top-level list at once. The
// next test's OpenLedgers then starts empty.
void CloseLedgers() {
    for (TWareDetailReportFrm* ledger : OpenLedgers())
        delete ledger;
}

}  // namespace

class WareReportsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void summaryRunsTheCalculatorOfTheWarehouse_data();
    void summaryRunsTheCalculatorOfTheWarehouse();
    void summaryConditions();
    void changingTheWarehouseClosesBothTables();
    void summaryDetailOpensTheLedgerOfTheRow_data();
    void summaryDetailOpensTheLedgerOfTheRow();
    void printHandsTheTableAndItsConditions();
    void ledgerNeedsAWare();
    void ledgerFiguresEqualTheCalculator_data();
    void ledgerFiguresEqualTheCalculator();
    void viewBillSkipsTheOpeningRow();
    void openWareDetail_data();
    void openWareDetail();
    void enterWalksTheConditionsToQuery();

private:
    // Owned by the test case: created in initTestCase and deleted in cleanupTestCase, so every
    // test shares one database.
    TDatabase* db_ = nullptr;
    // Replaced for each test by init and cleanup, so Last() and Prompts only see that test's
    // prompts.
    PromptRecorder* prompts_ = nullptr;
    int house2_ = 0;  // a demo warehouse that received transfers
    int ware_ = 0;    // a demo ware moved in the demo months
};

void WareReportsTest::initTestCase() {
    db_ = new TDatabase(QStringLiteral("t_warereports"));
    QVERIFY(OpenFreshTestDatabase(*db_, true));
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
    // The smallest InId in move and the smallest WareId in movedl. Both must be positive, as
    // checked below, or the tests would run on empty data.
    house2_ = FirstInt(*db_, QStringLiteral("select min(InId) from move"));
    ware_ = FirstInt(*db_, QStringLiteral("select min(WareId) from movedl"));
    QVERIFY(house2_ > 0);
    QVERIFY(ware_ > 0);
}

void WareReportsTest::cleanupTestCase() {
    delete db_;
}

void WareReportsTest::init() {
    prompts_ = new PromptRecorder;
}

void WareReportsTest::cleanup() {
    // Runs after every test, even one that failed part-way, so ledgers opened by DetailClick or
    // OpenWareDetail do not leak into later tests.
    CloseLedgers();
    delete prompts_;
}

void WareReportsTest::summaryRunsTheCalculatorOfTheWarehouse_data() {
    QTest::addColumn<bool>("allHouses");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("classCode");
    // Name and class stay empty unless a row sets them. The name " 전 " carries spaces on purpose,
    // so the test can check that Conditions trims it.
    QTest::newRow("(全部)") << true << QString() << QString();
    QTest::newRow("one warehouse") << false << QString() << QString();
    QTest::newRow("(全部), by name") << true << QStringLiteral(" 电 ") << QString();
    QTest::newRow("one warehouse, classified wares")
        << false << QString() << QStringLiteral("sys-classed");
}

// "(全部)" runs the summary of all warehouses, a warehouse the one of that warehouse with its
// transfer columns; either way the grid in front shows the calculator's own figures for the
// same conditions.
void WareReportsTest::summaryRunsTheCalculatorOfTheWarehouse() {
    QFETCH(bool, allHouses);
    QFETCH(QString, name);
    QFETCH(QString, classCode);
    TWareTotalReportFrm frm(nullptr, db_);
    // ChooseHouse with -1 selects the "(全部)" entry. A real id selects that warehouse.
    ChooseHouse(frm.cbHouse1, allHouses ? -1 : house2_);
    frm.dtpBegin1->SetAsDate(DemoBegin);
    frm.dtpEnd1->SetAsDate(DemoEnd);
    frm.edtName1->setText(name);
    if (!classCode.isEmpty()) {
        // The hook stands in for the class picker and answers as if OK were pressed. The chosen
        // code should come back as WclassId in Conditions.
        frm.ChooseClassHook = [&](const QString&, RWareCata& chosen) {
            chosen.Code = classCode;
            chosen.Name = QStringLiteral("已分类");
            return true;
        };
        frm.PickClassClick();
        QCOMPARE(frm.edtClass1->text(), QStringLiteral("已分类"));
    }
    frm.Query();

    // Each mode has its own grid and its own calculator. The window must show the one that matches
    // the house choice.
    TqzDBGrid* front = allHouses ? frm.grdAll1 : frm.grdHouse1;
    TWareTotalBase* calc = allHouses ? static_cast<TWareTotalBase*>(frm.CalcAll())
                                     : static_cast<TWareTotalBase*>(frm.CalcHouse());
    QCOMPARE(frm.CurrentGrid(), front);
    QCOMPARE(front->DataSet(), calc);
    // The transfer columns MoveInQty and MoveFund exist only in the one-warehouse grid.
    QCOMPARE(front->FindColumn(QStringLiteral("MoveInQty")) >= 0, !allHouses);
    QCOMPARE(front->FindColumn(QStringLiteral("MoveFund")) >= 0, !allHouses);
    QVERIFY(calc->RecordCount() > 0);

    const RPeriodWhere where = frm.Conditions();
    // " 电 " comes back as "电": Conditions trims the name before it is used.
    QCOMPARE(where.WareName, name.trimmed());
    QCOMPARE(where.WclassId, classCode);
    // A fresh calculator of the same kind gets the same conditions, so any change the window makes
    // to the figures shows up as a table difference.
    std::unique_ptr<TWareTotalBase> expected;
    if (allHouses)
        expected = std::make_unique<TWareTotalSet>(db_);
    else
        expected = std::make_unique<TWareTotalSetH>(db_);
    QVERIFY(expected->Calculate(where));
    CompareTables(*calc, *expected);
    // The window's own calculator stores the house in its Where set, with -1 standing for all
    // warehouses.
    QCOMPARE(calc->Where()->HouseId2Fld->AsInteger(), allHouses ? -1 : house2_);
}

// The hidden box, the defaults and "重置".
void WareReportsTest::summaryConditions() {
    TWareTotalReportFrm frm(nullptr, db_);
    QCOMPARE(frm.windowTitle(), QStringLiteral("报表"));
    // The hide-zero box exists but is hidden in this window. The house list starts on its first
    // entry, and "(全部)" is the last entry.
    QVERIFY(frm.chkHideZero1->isHidden());
    QCOMPARE(frm.cbHouse1->currentIndex(), 0);
    QCOMPARE(frm.cbHouse1->itemText(frm.cbHouse1->count() - 1), QStringLiteral("(全部)"));
    const QDate today = QDate::currentDate();
    // The default period is the current month. In a 30-day month that runs from the 1st to the
    // 30th.
    QCOMPARE(frm.dtpBegin1->date(), QDate(today.year(), today.month(), 1));
    QCOMPARE(frm.dtpEnd1->date(), QDate(today.year(), today.month(), today.daysInMonth()));

    frm.dtpBegin1->SetAsDate(DemoBegin);
    frm.edtName1->setText(QStringLiteral("x"));
    frm.edtPartNo1->setText(QStringLiteral("x"));
    frm.edtCode1->setText(QStringLiteral("x"));
    frm.edtLookId1->setText(QStringLiteral("x"));
    frm.edtClass1->SetWareCata(RWareCata{1, QStringLiteral("1."), QStringLiteral("c")});
    // Every condition was changed first, so the reset has to restore the begin date and clear all
    // four texts and the class.
    frm.ResetClick();
    const RPeriodWhere where = frm.Conditions();
    QCOMPARE(where.BeginDate, QDate(today.year(), today.month(), 1));
    QVERIFY(where.WareName.isEmpty() && where.WarePartNo.isEmpty() && where.WareCode.isEmpty() &&
            where.WareLookId.isEmpty() && where.WclassId.isEmpty());
    QCOMPARE(frm.cbHouse1->currentIndex(), 0);
}

void WareReportsTest::changingTheWarehouseClosesBothTables() {
    TWareTotalReportFrm frm(nullptr, db_);
    frm.dtpBegin1->SetAsDate(DemoBegin);
    frm.dtpEnd1->SetAsDate(DemoEnd);
    ChooseHouse(frm.cbHouse1, house2_);
    frm.Query();
    QVERIFY(frm.CalcHouse()->Active());
    QVERIFY(frm.DataReady());

    // A new house choice deactivates both calculators and turns to grdAll1. Stale figures from the
    // other mode can then never be drilled into or printed.
    ChooseHouse(frm.cbHouse1, -1);
    QVERIFY(!frm.CalcHouse()->Active());
    QVERIFY(!frm.CalcAll()->Active());
    QCOMPARE(frm.CurrentGrid(), frm.grdAll1);
    QCOMPARE(frm.pnlGrids1->currentWidget(), frm.grdAll1);
    QVERIFY(!frm.DataReady());
    frm.DetailClick();  // nothing to drill into
    QVERIFY(OpenLedgers().isEmpty());
}

void WareReportsTest::summaryDetailOpensTheLedgerOfTheRow_data() {
    QTest::addColumn<bool>("allHouses");
    QTest::newRow("(全部)") << true;
    QTest::newRow("one warehouse") << false;
}

// "明细" opens the ledger of the row's ware for the summary's warehouse and period, filled; its
// last running figures are the summary's closing stock of the ware.
void WareReportsTest::summaryDetailOpensTheLedgerOfTheRow() {
    QFETCH(bool, allHouses);
    TWareTotalReportFrm frm(nullptr, db_);
    ChooseHouse(frm.cbHouse1, allHouses ? -1 : house2_);
    frm.dtpBegin1->SetAsDate(DemoBegin);
    frm.dtpEnd1->SetAsDate(DemoEnd);
    frm.Query();
    TWareTotalBase* calc = frm.CurrentCalc();
    // DetailClick works from the calculator's current row, so the row of ware_ is made current
    // first.
    QVERIFY(calc->Locate(QStringLiteral("WareId"), ware_));
    frm.DetailClick();

    const QList<TWareDetailReportFrm*> ledgers = OpenLedgers();
    QCOMPARE(ledgers.size(), 1);
    TWareDetailReportFrm* ledger = ledgers.first();
    // The ledger takes over the summary's house, whether that is -1 or a single warehouse, and its
    // period.
    QCOMPARE(ledger->cbHouse1->House().Id, allHouses ? -1 : house2_);
    QCOMPARE(ledger->edtWare1->Ware().Id, ware_);
    QCOMPARE(ledger->dtpBegin1->date(), DemoBegin);
    QCOMPARE(ledger->dtpEnd1->date(), DemoEnd);
    TWareDetailSetH* detail = ledger->Calc();
    QVERIFY(detail->Active());
    QVERIFY(detail->RecordCount() > 1);
    detail->Last();
    // The ledger's last running stock and fund must equal the summary's closing StockZ and FundZ
    // for the same ware.
    QCOMPARE(detail->StockQtyFld->AsFloat(), calc->StockZFld->AsFloat());
    QCOMPARE(detail->StockFundFld->AsFloat(), calc->FundZFld->AsFloat());
}

void WareReportsTest::printHandsTheTableAndItsConditions() {
    // The recorder catches each print request in place of a real print dialog. Groups holds the
    // group id of each request, and Data holds the sets handed over.
    PrintDialogRecorder recorder;
    TWareTotalReportFrm frm(nullptr, db_);
    ChooseHouse(frm.cbHouse1, house2_);
    frm.dtpBegin1->SetAsDate(DemoBegin);
    frm.dtpEnd1->SetAsDate(DemoEnd);
    frm.Query();
    frm.PrintReport();
    ChooseHouse(frm.cbHouse1, -1);
    frm.Query();
    frm.PrintReport();
    // The one-warehouse print comes first, then the all-warehouse print. Each hands over set 0,
    // the calculator, and set 1, that calculator's Where.
    QCOMPARE(recorder.Groups, (QList<int>{TWareTotalReportFrm::PrintGroupHouse,
                                          TWareTotalReportFrm::PrintGroupAll}));
    QCOMPARE(recorder.Data[0].Sets.value(0).second, frm.CalcHouse());
    QCOMPARE(recorder.Data[0].Sets.value(1).second, frm.CalcHouse()->Where());
    QCOMPARE(recorder.Data[1].Sets.value(0).second, frm.CalcAll());
    QCOMPARE(recorder.Data[1].Sets.value(1).second, frm.CalcAll()->Where());
}

void WareReportsTest::ledgerNeedsAWare() {
    TWareDetailReportFrm frm(nullptr, db_);
    QCOMPARE(frm.windowTitle(), QStringLiteral("报表"));
    QVERIFY(!frm.edtWare1->HasRecord());
    frm.Query();
    // Query with no ware raises only an info prompt and leaves the calculator inactive.
    QCOMPARE(prompts_->Last(), FramePromptText(TPromptKind::Info, QStringLiteral("请先选择货品")));
    QVERIFY(!frm.Calc()->Active());

    // "..." holds the ware picked and shows its facts.
    RWare ware;
    QVERIFY(TWareSet::FindWare(ware_, ware, *db_));
    // The hook replaces the ware picker and returns the demo ware as if it were chosen.
    frm.PickWareHook = [&](RWare& picked) {
        picked = ware;
        return true;
    };
    QTest::mouseClick(frm.btnWare1, Qt::LeftButton);
    QCOMPARE(frm.edtWare1->Ware().Id, ware_);
    QCOMPARE(frm.edtWare1->text(), ware.Name);
    QCOMPARE(frm.edtPartNo1->text(), ware.PartNo);
    QCOMPARE(frm.edtWareCode1->text(), ware.Code);
    QCOMPARE(frm.edtUnit1->text(), ware.Unit);
}

void WareReportsTest::ledgerFiguresEqualTheCalculator_data() {
    QTest::addColumn<bool>("allHouses");
    QTest::newRow("(全部)") << true;
    QTest::newRow("one warehouse") << false;
}

void WareReportsTest::ledgerFiguresEqualTheCalculator() {
    QFETCH(bool, allHouses);
    TWareDetailReportFrm frm(nullptr, db_);
    ChooseHouse(frm.cbHouse1, allHouses ? -1 : house2_);
    // The period starts a month after DemoBegin. The calculator below gets the same shifted begin
    // date and the house name shown in the combo.
    frm.dtpBegin1->SetAsDate(DemoBegin.addMonths(1));
    frm.dtpEnd1->SetAsDate(DemoEnd);
    QVERIFY(frm.LoadWare(ware_));
    frm.Query();
    // After a query, the label shows the elapsed time.
    QVERIFY(frm.lblTime1->text().startsWith(QStringLiteral("用时 ")));

    RWare ware;
    QVERIFY(TWareSet::FindWare(ware_, ware, *db_));
    TWareDetailSetH expected(db_);
    QVERIFY(expected.Calculate(allHouses ? -1 : house2_, frm.cbHouse1->currentText(), ware,
                               DemoBegin.addMonths(1), DemoEnd));
    CompareTables(*frm.Calc(), expected);
    QVERIFY(frm.Calc()->RecordCount() > 1);
}

// "查看单据" opens the document of a row, and nothing on the opening row.
void WareReportsTest::viewBillSkipsTheOpeningRow() {
    TWareDetailReportFrm frm(nullptr, db_);
    QList<QPair<int, qint64>> opened;
    frm.OpenBillHook = [&](int kind, qint64 id) { opened << qMakePair(kind, id); };
    // Clicked before any query, ViewBillClick must do nothing. The empty list checked further down
    // covers this call too.
    frm.ViewBillClick();  // nothing calculated yet
    ChooseHouse(frm.cbHouse1, -1);
    frm.dtpBegin1->SetAsDate(DemoBegin);
    frm.dtpEnd1->SetAsDate(DemoEnd);
    QVERIFY(frm.LoadWare(ware_));
    frm.Query();
    TWareDetailSetH* ledger = frm.Calc();
    ledger->First();
    // The first row is the opening row, marked by TypeId -1. It has no bill to open.
    QCOMPARE(ledger->TypeIdFld->AsInteger(), -1);
    frm.ViewBillClick();
    QVERIFY(opened.isEmpty());

    // This row must be a real movement: TypeId >= 0 and a positive BillId.
    ledger->MoveTo(1);
    const QPair<int, qint64> row(int(ledger->TypeIdFld->AsInteger()),
                                 ledger->BillIdFld->AsInteger());
    QVERIFY(row.first >= 0 && row.second > 0);
    frm.ViewBillClick();
    // The hook is called exactly once, with the row's type and bill id.
    QCOMPARE(opened, (QList<QPair<int, qint64>>{row}));
}

void WareReportsTest::openWareDetail_data() {
    QTest::addColumn<int>("house");
    QTest::addColumn<bool>("wareExists");
    // House 1 with 99999 tests a ware id that is not in the demo data.
    QTest::newRow("(全部)") << -1 << true;
    QTest::newRow("a warehouse") << 1 << true;
    QTest::newRow("no such ware") << 1 << false;
}

void WareReportsTest::openWareDetail() {
    QFETCH(int, house);
    QFETCH(bool, wareExists);
    // Null dates leave the default period, which is checked below as starting on the 1st of the
    // current month.
    TWareDetailReportFrm* frm =
        OpenWareDetail(house, wareExists ? ware_ : 99999, nullptr, QDate(), QDate(), db_);
    QVERIFY(frm->isVisible());
    QCOMPARE(frm->cbHouse1->House().Id, house);
    QCOMPARE(frm->edtWare1->HasRecord(), wareExists);
    // The window queries at once only when the ware loads. A missing ware leaves it unqueried, and
    // no prompt is raised, as the last check shows.
    QCOMPARE(frm->Calc()->Active(), wareExists);
    const QDate today = QDate::currentDate();
    QCOMPARE(frm->dtpBegin1->date(), QDate(today.year(), today.month(), 1));
    if (wareExists) {
        frm->Calc()->First();
        // The first row of a queried ledger is the opening balance row, "期初结存".
        QCOMPARE(frm->Calc()->BriefFld->AsString(), QStringLiteral("期初结存"));
    }
    QVERIFY(prompts_->Prompts.isEmpty());
}

// Enter walks the conditions in their order, "..." right after its box, and ends on "查询",
// where it runs the query; "重置" is not on the way.
void WareReportsTest::enterWalksTheConditionsToQuery() {
    // Shows the window and waits for it to become active, because keystrokes only move focus in an
    // active window. It returns the object names visited before btnQuery1.
    auto walk = [](TCalcReportFrm& frm, QWidget* first) {
        frm.show();
        frm.activateWindow();
        if (!QTest::qWaitForWindowActive(&frm))
            return QStringList{QStringLiteral("not active")};
        first->setFocus();
        QStringList names;
        // Capped at 14 steps, so an Enter chain that loops or stalls ends the walk instead of
        // hanging the test. The wrong list then fails the comparison.
        for (int step = 0; step < 14 && QApplication::focusWidget() != frm.btnQuery1; ++step) {
            QWidget* at = QApplication::focusWidget();
            names << at->objectName();
            if (qobject_cast<QPushButton*>(at))
                QTest::keyClick(at, Qt::Key_Tab);  // Enter would press it
            else
                QTest::keyClick(at, Qt::Key_Return);
        }
        return names;
    };
    TWareTotalReportFrm summary(nullptr, db_);
    // "重置" must not appear, and btnClass1 must follow edtClass1 directly.
    QCOMPARE(walk(summary, summary.cbHouse1),
             QStringList({"cbHouse1", "dtpBegin1", "dtpEnd1", "edtClass1", "btnClass1", "edtName1",
                          "edtPartNo1", "edtCode1", "edtLookId1"}));
    summary.hide();
    TWareDetailReportFrm ledger(nullptr, db_);
    QCOMPARE(walk(ledger, ledger.cbHouse1),
             QStringList({"cbHouse1", "dtpBegin1", "dtpEnd1", "edtWare1", "btnWare1"}));
    // Enter on the query button runs the query. With no ware chosen, that gives the info prompt.
    QTest::keyClick(ledger.btnQuery1, Qt::Key_Return);
    QCOMPARE(prompts_->Last(), FramePromptText(TPromptKind::Info, QStringLiteral("请先选择货品")));
    ledger.hide();
}

LUMORA_UI_TEST_MAIN(WareReportsTest)
#include "ui_warereports.moc"
