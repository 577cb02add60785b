/*
 * Checks the warehouse summary and ledger report windows against their calculators run alone, over
 * one fresh test database. initTestCase opens that database once and logs in as "sa". It also
 * takes a period and the warehouse ids in Id order from the demo data, and every test reuses them.
 * init and cleanup give each test its own PromptRecorder, whose texts the tests check for
 * messages. Each test builds a form on the shared database and drives it through pickers, buttons
 * or methods. It then compares the form's data set, row by row through Rows, with a THouseTotalSet
 * or THouseDetailSet computed for the same input.
 */
#include <QAction>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest/QTest>

#include "data/Abort.h"
#include "data/Operator.h"
#include "data/QuerySet.h"
#include "masterdata/ui/RefComboBox.h"
#include "reports/HouseDetailSet.h"
#include "reports/HouseTotalSet.h"
#include "reports/ui/HouseDetailReportFrm.h"
#include "reports/ui/HouseTotalReportFrm.h"
#include "support/PrintDialogRecorder.h"
#include "support/UiTestMain.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzDateTimePicker.h"

namespace {

// Every shown cell of the set's rows as text, row by row: what the grid shows of it.
QStringList Rows(const TDataSet& set) {
    QStringList rows;
    // Each row's cells are joined with '|', so two sets compare as lists of strings, and a
    // mismatch in any cell shows up as a differing row.
    for (int v = 0; v < set.RecordCount(); ++v) {
        QStringList cells;
        for (int f = 0; f < set.FieldCount(); ++f)
            cells << set.ValueAt(v, f).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

}  // namespace

class HouseReportsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void summaryOpensOnTheCurrentMonth();
    void summaryEqualsTheCalculator();
    void detailOpensTheLedgerOfTheRow();
    void detailOnAnEmptySummaryDoesNothing();
    void ledgerEqualsTheCalculator_data();
    void ledgerEqualsTheCalculator();
    void stoppedLedgerRunsAgain();
    void printUsesTheWindowsGroup();
    void summaryNeedsItsRight();

private:
    // Created in initTestCase, shared by all tests and deleted in cleanupTestCase.
    TDatabase* db_ = nullptr;
    PromptRecorder* prompts_ = nullptr;
    QDate begin_;  // a period inside the demo documents, with an opening balance
    QDate end_;
    // Warehouse ids in ascending Id order. There must be at least two, because
    // detailOpensTheLedgerOfTheRow takes the second one.
    QList<int> houses_;
};

void HouseReportsTest::initTestCase() {
    db_ = new TDatabase(QStringLiteral("t_housereports"));
    QVERIFY(OpenFreshTestDatabase(*db_, true));
    // The operator is cleared before "sa" is set, so no login or rights from an earlier run
    // remain.
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
    TRecordSet dates(db_);
    QCOMPARE(dates.OpenSql(QStringLiteral("select min(BizDate), max(BizDate) from putin")), 1);
    const QDate first = dates.Field(0)->AsDate();
    const QDate last = dates.Field(1)->AsDate();
    QVERIFY(first.isValid() && first < last);
    // begin_ lies a third of the way into the data, with whole days truncated: with 91 days from
    // first to last, begin_ is 30 days after first. Documents before it give the period an opening
    // balance.
    begin_ = first.addDays(int(first.daysTo(last) / 3));
    end_ = last;
    TRecordSet houses(db_);
    // OpenSql returns the number of records read, and IntegerAt reads each of them by index.
    const int n = houses.OpenSql(QStringLiteral("select Id from warehouse order by Id"));
    for (int v = 0; v < n; ++v)
        houses_ << int(houses.Field(0)->IntegerAt(v));
    QVERIFY(houses_.size() > 1);
}

void HouseReportsTest::cleanupTestCase() {
    delete db_;
}

void HouseReportsTest::init() {
    prompts_ = new PromptRecorder;
}

void HouseReportsTest::cleanup() {
    delete prompts_;
}

void HouseReportsTest::summaryOpensOnTheCurrentMonth() {
    THouseTotalReportFrm frm(nullptr, db_);
    const QDate today = QDate::currentDate();
    // A fresh summary opens on the first to the last day of the current month.
    QCOMPARE(frm.dtpBegin1->AsDate().toDate(), QDate(today.year(), today.month(), 1));
    QCOMPARE(frm.dtpEnd1->AsDate().toDate(),
             QDate(today.year(), today.month(), today.daysInMonth()));
    QCOMPARE(frm.grdHouseTotal1->LayoutId(), 311);
    QVERIFY(frm.grdHouseTotal1->ReadOnly());
    // Every amount column has its footer sum.
    for (const char* field : {"BeginFund", "InFund9", "OutFund1", "MoveFund0", "EndFund"})
        QVERIFY(frm.grdHouseTotal1->Column(frm.grdHouseTotal1->FindColumn(QLatin1String(field)))
                    .FooterSum);
    QCOMPARE(frm.grdHouseTotal1->Model()->rowCount(), 0);  // nothing runs before "查询"
}

void HouseReportsTest::summaryEqualsTheCalculator() {
    THouseTotalReportFrm frm(nullptr, db_);
    frm.dtpBegin1->SetAsDate(begin_);
    frm.dtpEnd1->SetAsDate(end_);
    // The query here runs through a click on the button; the other tests call Query directly.
    QTest::mouseClick(frm.btnQuery1, Qt::LeftButton);

    THouseTotalSet alone(db_);
    RPeriodWhere where;
    where.BeginDate = begin_;
    where.EndDate = end_;
    QVERIFY(alone.Calculate(where));
    QCOMPARE(Rows(*frm.HouseTotalSet), Rows(alone));
    // One summary row per warehouse, so the grid row count matches the number of warehouse ids.
    QCOMPARE(frm.grdHouseTotal1->Model()->rowCount(), int(houses_.size()));
    double endSum = 0;
    for (int v = 0; v < alone.RecordCount(); ++v)
        endSum += alone.EndFundFld->FloatAt(v);
    // The footer must equal the sum of EndFund over the calculator's rows; QCOMPARE on doubles
    // allows for rounding.
    QCOMPARE(frm.grdHouseTotal1->FooterSum(frm.grdHouseTotal1->FindColumn("EndFund")), endSum);
    QVERIFY(prompts_->Texts().isEmpty());
}

void HouseReportsTest::detailOpensTheLedgerOfTheRow() {
    THouseTotalReportFrm frm(nullptr, db_);
    frm.dtpBegin1->SetAsDate(begin_);
    frm.dtpEnd1->SetAsDate(end_);
    frm.Query();
    // The pickers changed after the query: the ledger takes the summary's own period.
    frm.dtpBegin1->SetAsDate(begin_.addDays(-100));
    // Row 1 is expected to be the second warehouse by Id, as the next comparison checks.
    frm.HouseTotalSet->MoveTo(1);
    const int house = int(frm.HouseTotalSet->HouseIdFld->AsInteger());
    QCOMPARE(house, houses_[1]);

    QAction* detail = frm.findChild<QAction*>(QStringLiteral("mnuDetail1"));
    QVERIFY(detail && detail->isEnabled());
    QPointer<TCalcReportFrm> opened = frm.ShowDetail();
    QVERIFY(opened);
    auto* ledger = qobject_cast<THouseDetailReportFrm*>(opened.data());
    QVERIFY(ledger);
    QCOMPARE(ledger->cbHouse1->House().Id, house);
    QCOMPARE(ledger->dtpBegin1->AsDate().toDate(), begin_);
    QCOMPARE(ledger->dtpEnd1->AsDate().toDate(), end_);
    QVERIFY(ledger->DataReady());

    THouseDetailSet alone(db_);
    QVERIFY(alone.Calculate(begin_, end_, house, ledger->cbHouse1->House().Name));
    QVERIFY(alone.RecordCount() > 1);
    QCOMPARE(Rows(*ledger->HouseDetailSet), Rows(alone));
    QCOMPARE(ledger->grdHouseDetail1->Model()->rowCount(), alone.RecordCount());
    delete ledger;
}

void HouseReportsTest::detailOnAnEmptySummaryDoesNothing() {
    THouseTotalReportFrm frm(nullptr, db_);
    // Before any query there is no row to open, so ShowDetail returns null and the menu action
    // stays disabled.
    QCOMPARE(frm.ShowDetail(), nullptr);  // not calculated
    QVERIFY(!frm.findChild<QAction*>(QStringLiteral("mnuDetail1"))->isEnabled());
}

void HouseReportsTest::ledgerEqualsTheCalculator_data() {
    QTest::addColumn<int>("houseIndex");  // -1: "(全部)"
    QTest::newRow("first warehouse") << 0;
    QTest::newRow("(全部)") << -1;
}

void HouseReportsTest::ledgerEqualsTheCalculator() {
    QFETCH(int, houseIndex);
    THouseDetailReportFrm frm(nullptr, db_);
    // The first warehouse is chosen to begin with; "(全部)" ends the list.
    QCOMPARE(frm.cbHouse1->House().Id, houses_[0]);
    QCOMPARE(frm.cbHouse1->itemText(frm.cbHouse1->count() - 1), QStringLiteral("(全部)"));
    // -1 is the id SelectId uses for the "(全部)" entry.
    const int house = houseIndex < 0 ? -1 : houses_[houseIndex];
    frm.cbHouse1->SelectId(house);
    frm.dtpBegin1->SetAsDate(begin_);
    frm.dtpEnd1->SetAsDate(end_);
    frm.Query();
    THouseDetailSet alone(db_);
    // The combo's current name is passed, so the calculator gets the same input as the form.
    QVERIFY(alone.Calculate(begin_, end_, house, frm.cbHouse1->House().Name));
    QVERIFY(alone.RecordCount() > 1);
    QCOMPARE(Rows(*frm.HouseDetailSet), Rows(alone));
    QCOMPARE(frm.grdHouseDetail1->LayoutId(), 315);
}

// Stopped while it runs its balance, the ledger leaves an empty grid, and the next "查询" shows
// its rows again.
void HouseReportsTest::stoppedLedgerRunsAgain() {
    THouseDetailReportFrm frm(nullptr, db_);
    frm.cbHouse1->SelectId(-1);
    frm.dtpBegin1->SetAsDate(begin_);
    frm.dtpEnd1->SetAsDate(end_);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    // Esc arrives as the calculation starts; the balance's first progress report stops it.
    QCoreApplication::postEvent(frm.grdHouseDetail1,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    frm.Query();
    // After the stop the set is closed, its controls are enabled again, the grid is empty and
    // keeps the focus, the progress bar is hidden, and no message was shown.
    QVERIFY(!frm.HouseDetailSet->Active());
    QVERIFY(!frm.HouseDetailSet->ControlsDisabled());
    QCOMPARE(frm.grdHouseDetail1->Model()->rowCount(), 0);
    QCOMPARE(frm.CurrentGrid(), frm.grdHouseDetail1);
    QVERIFY(frm.pbProgress1->isHidden());
    QVERIFY(prompts_->Texts().isEmpty());

    // No Esc is queued now, so this query runs to completion.
    frm.Query();
    QVERIFY(frm.DataReady());
    QVERIFY(frm.HouseDetailSet->RecordCount() > 1);
    QCOMPARE(frm.grdHouseDetail1->Model()->rowCount(), frm.HouseDetailSet->RecordCount());
}

void HouseReportsTest::printUsesTheWindowsGroup() {
    PrintDialogRecorder printed;
    THouseTotalReportFrm total(nullptr, db_);
    total.Query();
    total.findChild<QAction*>(QStringLiteral("mnuPrint1"))->trigger();
    THouseDetailReportFrm detail(nullptr, db_);
    detail.Query();
    detail.findChild<QAction*>(QStringLiteral("mnuPrint1"))->trigger();
    // One group per print, in the order printed: summary first, then ledger.
    QCOMPARE(printed.Groups, (QList<int>{305, 309}));
    // The summary prints its Where set in place 1, and the ledger prints its own detail set in
    // place 0.
    QCOMPARE(printed.Data[0].Sets.value(1).second,
             static_cast<TDataSet*>(total.HouseTotalSet->Where()));
    QCOMPARE(printed.Data[1].Sets.value(0).second, static_cast<TDataSet*>(detail.HouseDetailSet));
}

void HouseReportsTest::summaryNeedsItsRight() {
    // The operator is restored before any QVERIFY, because a failing check returns from the test
    // and would otherwise leave the clerk logged in for later tests.
    const TOperator saved = AppOperator();
    AppOperator().LoginId = QStringLiteral("clerk");
    // The clerk's rights hold only entry 23, and the refusal must name "(24)".
    AppOperator().Rights = TOperator::RightEntry(23);
    bool refused = false;
    // ShowWindow signals a refusal by throwing EAbort, which is how the test detects it.
    try {
        THouseTotalReportFrm::ShowWindow(nullptr, db_);
    } catch (const EAbort&) {
        refused = true;
    }
    AppOperator() = saved;
    QVERIFY(refused);
    QVERIFY(prompts_->Last().contains(QStringLiteral("(24)")));
}

LUMORA_UI_TEST_MAIN(HouseReportsTest)
#include "ui_housereports.moc"
