#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <stdexcept>

#include "data/ClientDataSet.h"
#include "data/Operator.h"
#include "data/QuerySet.h"
#include "reports/ui/CalcReportFrm.h"
#include "reports/ui/CalcRun.h"
#include "reports/ui/Title1Fra.h"
#include "support/PrintDialogRecorder.h"
#include "support/UiTestMain.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzPopupMenu.h"

namespace {

// A calculator report over a small table whose calculation the test scripts: it reports
// progress row by row, and what happens on the way (a stop, an error) is the test's.
class TScriptedReportFrm : public TCalcReportFrm {
public:
    explicit TScriptedReportFrm(TDatabase* db)
        : TCalcReportFrm(nullptr, QStringLiteral("ScriptedReportFrm"), QStringLiteral("试算"), db),
          Set(new TQzClientDataSet(this)),
          Where(new TCustomWhere(this)) {
        Set->AddField(TFieldKind::Text, QStringLiteral("Name"), true, QStringLiteral("名称"));
        Set->AddField(TFieldKind::Float, QStringLiteral("Fund"), true, QStringLiteral("金额|合计"));
        Set->CreateTable();
        Where->AddField(TFieldKind::Text, QStringLiteral("Note"));
        Where->Reset();
        Grid =
            AddGrid(QStringLiteral("grdScripted1"), Set, Where, 9001, 77, {QStringLiteral("Fund")});
        AddMenuEntry(QStringLiteral("打印"), QStringLiteral("mnuPrint1"),
                     [this] { PrintReport(); });
        AddMenuSeparator();
        AddMenuEntry(QStringLiteral("明细"), QStringLiteral("mnuDetail1"), [this] { ++Details; });
        SetDoubleClick([this] { ++Details; });
    }

    // Rows "r1".."rN" with Fund 1..N; before row `r` the calculation calls OnRow(r). Before
    // them it runs Statement when one is given.
    int Rows = 5;
    QString Statement;
    bool StatementDone = false;
    std::function<void(int)> OnRow;
    bool Refuse = false;
    int Details = 0;
    TQzClientDataSet* Set;
    TCustomWhere* Where;
    TqzDBGrid* Grid;
    bool Finished = false;

protected:
    void DoQuery() override {
        Finished = RunCalculation(*Set, [this] {
            TQzClientDataSet::TTiming timing(*Set);
            if (!Statement.isEmpty()) {
                TQuerySet query(Database());
                if (query.OpenSql(Statement) < 0)
                    return false;
                StatementDone = true;
            }
            Set->EmptyTable();
            for (int r = 1; r <= Rows; ++r) {
                if (OnRow)
                    OnRow(r);
                Set->Append();
                Set->FieldByName(QStringLiteral("Name"))->SetValue(QStringLiteral("r%1").arg(r));
                Set->FieldByName(QStringLiteral("Fund"))->SetValue(double(r));
                Set->Post();
                Set->ReportProgress(Rows, r);
            }
            return !Refuse;
        });
    }
};

QAction* Entry(TCalcReportFrm& frm, const char* name) {
    return frm.findChild<QAction*>(QLatin1String(name));
}

}  // namespace

class CalcReportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void layoutOfTheWindow();
    void queryFillsGridAndEnablesEntries();
    void progressBarFollowsTheCalculator();
    void barMovesAndWindowRepaintsWhileRunning();
    void stopLeavesAnEmptyGrid_data();
    void stopLeavesAnEmptyGrid();
    void stopInterruptsALongStatement();
    void inputOtherThanStopIsHeldWhileRunning();
    void closingWhileRunningStopsThenCloses();
    void dialogOpenedByTheCalculationCanBeAnswered();
    void errorLeavesAnEmptyGridAndReachesTheReport();
    void refusedCalculationLeavesAnEmptyGrid();
    void printHandsTheTableAndConditions();

private:
    TDatabase* db_ = nullptr;
    PromptRecorder* prompts_ = nullptr;
};

void CalcReportTest::initTestCase() {
    db_ = new TDatabase(QStringLiteral("t_calcreport"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
}

void CalcReportTest::cleanupTestCase() {
    delete db_;
}

void CalcReportTest::init() {
    prompts_ = new PromptRecorder;
}

void CalcReportTest::cleanup() {
    delete prompts_;
}

void CalcReportTest::layoutOfTheWindow() {
    TScriptedReportFrm frm(db_);
    QCOMPARE(frm.windowTitle(), QStringLiteral("报表"));
    QCOMPARE(frm.Title1Fra->Title(), QStringLiteral("试算"));
    QVERIFY(frm.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(frm.windowState() & Qt::WindowMaximized);
    QVERIFY(frm.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(frm.HelpTopic(), QStringLiteral("ScriptedReport"));
    QVERIFY(frm.Grid->ReadOnly());
    QCOMPARE(frm.Grid->LayoutId(), 9001);
    QCOMPARE(frm.CurrentGrid(), frm.Grid);
    // The window's entries follow the grid's own after a separator.
    const QList<QAction*> actions = frm.Grid->PopupMenuQz()->actions();
    const int print = int(actions.indexOf(Entry(frm, "mnuPrint1")));
    QVERIFY(print > 1);
    QVERIFY(actions[print - 1]->isSeparator());
    QVERIFY(actions[print + 1]->isSeparator());
    QCOMPARE(actions[print + 2], Entry(frm, "mnuDetail1"));
    QVERIFY(frm.pbProgress1->isHidden());
    QVERIFY(frm.btnStop1->isHidden());
}

void CalcReportTest::queryFillsGridAndEnablesEntries() {
    TScriptedReportFrm frm(db_);
    // Before a calculation there is nothing to print or drill into.
    QVERIFY(!frm.DataReady());
    QVERIFY(!Entry(frm, "mnuPrint1")->isEnabled());
    QCOMPARE(frm.Grid->Model()->rowCount(), 0);
    frm.Query();
    QVERIFY(frm.Finished);
    QVERIFY(frm.DataReady());
    QVERIFY(Entry(frm, "mnuPrint1")->isEnabled());
    QVERIFY(Entry(frm, "mnuDetail1")->isEnabled());
    QCOMPARE(frm.Grid->Model()->rowCount(), 5);
    QCOMPARE(frm.Grid->FooterSum(frm.Grid->FindColumn(QStringLiteral("Fund"))), 15.0);
    QVERIFY(frm.pbProgress1->isHidden());
    QVERIFY(frm.btnStop1->isHidden());
    QVERIFY(frm.btnQuery1->isEnabled());
    frm.ShowLostTime(0.25);
    QCOMPARE(frm.lblTime1->text(), QStringLiteral("用时 0.250000 秒"));
    // Double-click drills down on a row.
    emit frm.Grid->doubleClicked(frm.Grid->Model()->index(0, 0));
    QCOMPARE(frm.Details, 1);
}

void CalcReportTest::progressBarFollowsTheCalculator() {
    TScriptedReportFrm frm(db_);
    frm.ShowCalcProgress(10, 3);
    QVERIFY(!frm.pbProgress1->isHidden());
    QCOMPARE(frm.pbProgress1->maximum(), 10);
    QCOMPARE(frm.pbProgress1->value(), 3);
    frm.ShowCalcProgress(10, 10);
    QVERIFY(frm.pbProgress1->isHidden());
}

void CalcReportTest::barMovesAndWindowRepaintsWhileRunning() {
    TScriptedReportFrm frm(db_);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    // A timer that fires during the run proves that events are handled meanwhile; it sees the
    // bar and the stop button up, the bar at the calculator's position.
    int timerSawPosition = -1;
    bool stopShown = false;
    frm.OnRow = [&](int r) {
        if (r == 3) {
            QTimer::singleShot(0, &frm, [&] {
                timerSawPosition = frm.pbProgress1->isVisible() ? frm.pbProgress1->value() : -2;
                stopShown = frm.btnStop1->isVisible();
            });
            QTest::qSleep(60);  // past the pause between two rounds of events
        }
    };
    frm.Query();
    QVERIFY(frm.Finished);
    QCOMPARE(timerSawPosition, 3);
    QVERIFY(stopShown);
    QVERIFY(frm.pbProgress1->isHidden());
}

void CalcReportTest::stopLeavesAnEmptyGrid_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("停止") << "button";
    QTest::newRow("Esc") << "escape";
}

void CalcReportTest::stopLeavesAnEmptyGrid() {
    QFETCH(QString, how);
    TScriptedReportFrm frm(db_);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    frm.Query();  // a previous result
    QCOMPARE(frm.Grid->Model()->rowCount(), 5);

    frm.OnRow = [&](int r) {
        if (r != 3)
            return;
        // The user's stop arrives while the calculation runs.
        QTimer::singleShot(0, &frm, [&] {
            if (how == QLatin1String("button"))
                QTest::mouseClick(frm.btnStop1, Qt::LeftButton);
            else
                QTest::keyClick(frm.Grid, Qt::Key_Escape);
        });
        QTest::qSleep(60);
    };
    frm.Query();
    QVERIFY(!frm.Finished);
    QVERIFY(!frm.Set->Active());
    QCOMPARE(frm.Grid->Model()->rowCount(), 0);
    QVERIFY(!frm.DataReady());
    QVERIFY(!Entry(frm, "mnuPrint1")->isEnabled());
    QVERIFY(frm.pbProgress1->isHidden());
    QVERIFY(frm.btnStop1->isHidden());
    QVERIFY(frm.btnQuery1->isEnabled());
    QVERIFY(!frm.Running());
    QVERIFY(prompts_->Texts().isEmpty());  // a stop is no error
    // The next query runs as usual.
    frm.OnRow = nullptr;
    frm.Query();
    QCOMPARE(frm.Grid->Model()->rowCount(), 5);
}

// One long statement gives the calculator no chance to report progress: the database's
// statement tick keeps the window alive, and a stop interrupts the statement itself.
void CalcReportTest::stopInterruptsALongStatement() {
    TScriptedReportFrm frm(db_);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    frm.Statement = QStringLiteral(
        "with recursive c(x) as (select 1 union all select x+1 from c where x<50000000) "
        "select count(*) as n from c");
    QCoreApplication::postEvent(frm.Grid,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    frm.Query();
    QVERIFY(!frm.StatementDone);
    QVERIFY(!frm.Finished);
    QCOMPARE(frm.Grid->Model()->rowCount(), 0);
    QVERIFY(frm.pbProgress1->isHidden());
    QVERIFY(prompts_->Texts().isEmpty());  // neither an SQL error nor an error report
}

void CalcReportTest::inputOtherThanStopIsHeldWhileRunning() {
    TScriptedReportFrm frm(db_);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    int queries = 0;
    frm.OnRow = [&](int r) {
        if (r == 1)
            ++queries;
        if (r == 2) {
            // A second "查询" and a double-click during the run go nowhere.
            QTimer::singleShot(0, &frm, [&] {
                QTest::mouseClick(frm.btnQuery1, Qt::LeftButton);
                QTest::mouseDClick(frm.Grid->viewport(), Qt::LeftButton);
            });
            QTest::qSleep(60);
        }
    };
    frm.Query();
    QVERIFY(frm.Finished);
    QCOMPARE(queries, 1);
    QCOMPARE(frm.Details, 0);
}

void CalcReportTest::closingWhileRunningStopsThenCloses() {
    QPointer<TScriptedReportFrm> frm = new TScriptedReportFrm(db_);
    frm->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm));
    frm->OnRow = [&](int r) {
        if (r == 2) {
            QTimer::singleShot(0, frm, [&] { frm->close(); });
            QTest::qSleep(60);
        }
    };
    frm->Query();
    // The window lived through the calculation, which stopped; then it closes and goes.
    QVERIFY(frm);
    QVERIFY(!frm->Finished);
    QTRY_VERIFY(!frm);
}

// A message the calculation shows (a refused period, a failed statement) takes the user's
// answer, while input to every other window is held.
void CalcReportTest::dialogOpenedByTheCalculationCanBeAnswered() {
    TScriptedReportFrm frm(db_);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    bool answeredByClick = false;
    frm.OnRow = [&](int r) {
        if (r != 2)
            return;
        QDialog message(&frm);
        auto* ok = new QPushButton(QStringLiteral("确定"), &message);
        QObject::connect(ok, &QPushButton::clicked, &message, &QDialog::accept);
        QTimer::singleShot(0, &message, [&] { QTest::mouseClick(ok, Qt::LeftButton); });
        // Should the click not get through, the message goes anyway after a while.
        QTimer::singleShot(2000, &message, [&] { message.reject(); });
        answeredByClick = message.exec() == QDialog::Accepted;
    };
    frm.Query();
    QVERIFY(answeredByClick);
    QVERIFY(frm.Finished);
}

void CalcReportTest::errorLeavesAnEmptyGridAndReachesTheReport() {
    TScriptedReportFrm frm(db_);
    frm.Query();
    QCOMPARE(frm.Grid->Model()->rowCount(), 5);
    frm.OnRow = [](int r) {
        if (r == 4)
            throw std::runtime_error("磁盘已满");
    };
    prompts_->DefaultAnswer = false;  // the question offering the error report: No
    frm.Query();
    QCOMPARE(frm.Grid->Model()->rowCount(), 0);
    QVERIFY(!frm.Set->Active());
    QVERIFY(frm.pbProgress1->isHidden());
    QVERIFY(frm.btnStop1->isHidden());
    QVERIFY(frm.btnQuery1->isEnabled());
    QCOMPARE(prompts_->Prompts.size(), 1);
    QCOMPARE(prompts_->Prompts[0].first, TPromptKind::Confirm);
    QVERIFY(prompts_->Last().contains(QStringLiteral("磁盘已满")));
}

void CalcReportTest::refusedCalculationLeavesAnEmptyGrid() {
    TScriptedReportFrm frm(db_);
    frm.Query();
    frm.Refuse = true;
    frm.Query();
    QCOMPARE(frm.Grid->Model()->rowCount(), 0);
    QVERIFY(!frm.DataReady());
    QVERIFY(frm.pbProgress1->isHidden());
}

void CalcReportTest::printHandsTheTableAndConditions() {
    PrintDialogRecorder printed;
    TScriptedReportFrm frm(db_);
    frm.PrintReport();  // nothing calculated: nothing to print
    QVERIFY(printed.Groups.isEmpty());
    frm.Query();
    Entry(frm, "mnuPrint1")->trigger();
    QCOMPARE(printed.Groups, QList<int>{77});
    QCOMPARE(printed.Data.size(), 1);
    const auto& sets = printed.Data[0].Sets;
    QCOMPARE(sets.size(), 2);
    QCOMPARE(sets[0].first, QStringLiteral("d0"));
    QCOMPARE(sets[0].second, static_cast<TDataSet*>(frm.Set));
    QCOMPARE(sets[1].first, QStringLiteral("d1"));
    QCOMPARE(sets[1].second, static_cast<TDataSet*>(frm.Where));
}

LUMORA_UI_TEST_MAIN(CalcReportTest)
#include "ui_calcreport.moc"
