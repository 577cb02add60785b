/*
 * UI tests of the three document report windows: stock-in, stock-out and transfer. Each window
 * offers a summary view, a line view and a document view over one shared set of search conditions.
 * initTestCase fills a fresh application database with the document fixture and saves every
 * numbered document, so all searches work on the same known documents, each line with quantity 2
 * and amount 6. The helpers in the anonymous namespace build a window by kind and read back its
 * grid's ids, footer sums and popup entries. Windows are opened directly, or through the main
 * window's menu entries under different logins and rights. The capped line list runs last because
 * the lines it adds would change every other count.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <memory>

#include "data/DataSet.h"
#include "data/Database.h"
#include "documents/ConditionInput.h"
#include "documents/DocumentFixture.h"
#include "documents/DocumentSeries.h"
#include "documents/ui/BillFrm.h"
#include "documents/ui/ConditionBoxes.h"
#include "reports/print/PrintLayout.h"
#include "reports/ui/MoveReportFrm.h"
#include "reports/ui/PutinReportFrm.h"
#include "reports/ui/TakeoutReportFrm.h"
#include "shell/HelpPages.h"
#include "shell/ui/Application.h"
#include "shell/ui/main1Frm.h"
#include "support/PrintDialogRecorder.h"
#include "support/TestSupport.h"
#include "support/UiTestMain.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzPopupMenu.h"

namespace {

// Builds the window of one kind. Any string other than putin or takeout, move included, gives the
// transfer window.
std::unique_ptr<TDocReportFrm> NewReport(const QString& kind) {
    if (kind == QLatin1String("putin"))
        return std::make_unique<TPutinReportFrm>();
    if (kind == QLatin1String("takeout"))
        return std::make_unique<TTakeoutReportFrm>();
    return std::make_unique<TMoveReportFrm>();
}

// The document ids of the rows the grid shows, first to last.
QList<int> ShownIds(TDocReportFrm& report) {
    QList<int> ids;
    TDataSet* set = report.Grid()->DataSet();
    // Rows are counted from the grid's model but read from the data set by row index, so both must
    // hold the same rows in the same order.
    for (int row = 0; row < report.Grid()->model()->rowCount(); ++row)
        ids << int(set->FieldByName(QStringLiteral("Id"))->IntegerAt(row));
    return ids;
}

// Sums the footer of the column bound to the named field; FindColumn looks that column up by field
// name.
double Footer(TDocReportFrm& report, const char* field) {
    return report.Grid()->FooterSum(report.Grid()->FindColumn(QLatin1String(field)));
}

// Lists the grid's popup entries in order, writing "-" for each separator, so whole entry lists
// can be compared as plain strings.
QStringList PopupTexts(TDocReportFrm& report) {
    QStringList texts;
    for (QAction* a : report.Grid()->PopupMenuQz()->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// The three kinds, in the order that openBillOpensTheRowsDocument_data pairs with its editor names
// by index.
const QStringList Kinds = {QStringLiteral("putin"), QStringLiteral("takeout"),
                           QStringLiteral("move")};

}  // namespace

class DocReportsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void views_data();
    void views();
    void resetThenSearchListsEveryDocument_data();
    void resetThenSearchListsEveryDocument();
    void conditionsNarrowEveryView_data();
    void conditionsNarrowEveryView();
    void openBillOpensTheRowsDocument_data();
    void openBillOpensTheRowsDocument();
    void keyboardFromConditionsToDocument();
    void menuEntries_data();
    void menuEntries();
    void cappedLineListSaysSo();  // last: it adds lines
};

// Every test works on the same documents: the fixture is added once, and documents 1 to
// DocumentCount are saved, each save asserted to succeed.
void DocReportsTest::initTestCase() {
    QVERIFY(OpenFreshTestDatabase(AppDatabase()));
    AddDocumentFixture(AppDatabase());
    LogInAs(QStringLiteral("sa"));
    for (int n = 1; n <= DocumentCount; ++n)
        QVERIFY(SaveDocuments(AppDatabase(), n));
}

// Some tests log in as another operator; logging back in as sa after each test keeps that from
// reaching the next one.
void DocReportsTest::cleanup() {
    LogInAs(QStringLiteral("sa"));
}

void DocReportsTest::views_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("layouts");
    QTest::addColumn<QList<int>>("groups");
    QTest::addColumn<QStringList>("lineSums");
    // Each kind gives its window title, its three view captions, a layout key and a print group
    // per view, and the fields its line view sums. Transfer names its line sums Qty and dFund, and
    // its layout keys differ from its print groups.
    QTest::newRow("stock-in") << "putin"
                              << "入库报表" << QStringList{"入库汇总表", "入库明细表", "入库单列表"}
                              << QList<int>{130, 200, 302} << QList<int>{130, 200, 302}
                              << QStringList{"sQty", "sFund"};
    QTest::newRow("stock-out") << "takeout"
                               << "出库报表"
                               << QStringList{"出库汇总表", "出库明细表", "出库单列表"}
                               << QList<int>{131, 202, 304} << QList<int>{131, 202, 304}
                               << QStringList{"sQty", "sFund"};
    QTest::newRow("transfer") << "move"
                              << "调拨报表" << QStringList{"调拨汇总表", "调拨明细表", "调拨单列表"}
                              << QList<int>{325, 324, 323} << QList<int>{317, 318, 319}
                              << QStringList{"Qty", "dFund"};
}

// Each view shows its own set, empty until searched, under its own layout key with its own
// footer sums and popup entries, however often the views are switched, and prints through its own group with the
// rows as d0 and the conditions as d1.
void DocReportsTest::views() {
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, layouts);
    QFETCH(QList<int>, groups);
    QFETCH(QStringList, lineSums);
    PrintDialogRecorder printed;
    auto report = NewReport(kind);
    // ResetClick clears every condition, dates included, so the searches below find documents of
    // any date.
    report->ResetClick();
    QCOMPARE(report->windowTitle(), title);
    QCOMPARE(report->TitleLabel()->text(), title);
    // The help page is named after the object name without its last three characters; for example,
    // PutinReportFrm gives PutinReport.
    QVERIFY(QFile::exists(HelpPageFile(report->objectName().chopped(3))));  // F1
    QCOMPARE(report->ViewIndex(), 0);
    QCOMPARE(report->cbReport1->count(), 3);
    // Expected footer sums by view index: the summary sums count, quantity and amount, the line
    // view sums the kind's own fields, and the document view sums nothing.
    const QList<QStringList> sums = {{"tQty", "tFund", "tCnt"}, lineSums, {}};
    // On view 0 the popup ends in a separator and 打印..., so dropping its last two entries leaves
    // the entries that every view shares.
    const QStringList base = PopupTexts(*report).mid(0, PopupTexts(*report).size() - 2);
    // The order 2, 1, 0, 1, 2 switches both ways between neighbours and revisits views after they
    // were searched. Each choice must therefore reset the grid and its settings, not only the
    // first one.
    for (int index : {2, 1, 0, 1, 2}) {
        report->cbReport1->setCurrentIndex(index);  // as the user chooses it
        QCOMPARE(report->ViewIndex(), index);
        QCOMPARE(report->cbReport1->currentText(), captions[index]);
        QCOMPARE(report->Grid()->model()->rowCount(), 0);  // nothing of an earlier search
        QCOMPARE(report->Grid()->DataSet(), report->View(index).Set);
        QCOMPARE(report->Grid()->LayoutId(), layouts[index]);
        QStringList summed;
        for (int c = 0; c < report->Grid()->ColumnCount(); ++c)
            if (report->Grid()->Column(c).FooterSum)
                summed << report->Grid()->Column(c).FieldName;
        QCOMPARE(summed, sums[index]);
        QStringList entries = base;
        // Views 1 and 2 list documents or their lines, so they add 查看单据 before the print entry;
        // the summary lists wares and does not.
        if (index > 0)
            entries << "-"
                    << "查看单据";
        entries << "-"
                << "打印...";
        QCOMPARE(PopupTexts(*report), entries);

        QVERIFY(report->SearchClick() > 0);
        // The recorder is cleared before each print, so the checks see only this view's group and
        // data sets.
        printed.Groups.clear();
        printed.Data.clear();
        QVERIFY(report->PrintClick());
        QCOMPARE(printed.Groups, QList<int>{groups[index]});
        QCOMPARE(printed.Data.size(), 1);
        const auto& sets = printed.Data.first().Sets;
        QCOMPARE(sets.size(), 2);
        QCOMPARE(sets[0].first, QStringLiteral("d0"));
        QCOMPARE(sets[0].second, report->View(index).Set);
        QCOMPARE(sets[1].first, QStringLiteral("d1"));
        QCOMPARE(sets[1].second, report->View(index).Where);
    }
}

void DocReportsTest::resetThenSearchListsEveryDocument_data() {
    QTest::addColumn<QString>("kind");
    for (const QString& kind : Kinds)
        QTest::newRow(qPrintable(kind)) << kind;
}

// The window opens on the current month; "重置" empties every condition, the dates too, so
// "查询" lists every document of every date in each view.
void DocReportsTest::resetThenSearchListsEveryDocument() {
    QFETCH(QString, kind);
    auto report = NewReport(kind);
    auto* begin = report->findChild<TqzDateTimePicker*>(QStringLiteral("dtpBegin1"));
    auto* end = report->findChild<TqzDateTimePicker*>(QStringLiteral("dtpEnd1"));
    // The default period is the current month, from day 1 to its last day; for example, 1 to 29 in
    // a leap-year February.
    const QDate today = QDate::currentDate();
    QCOMPARE(begin->AsDate(), QVariant(QDate(today.year(), today.month(), 1)));
    QCOMPARE(end->AsDate(), QVariant(QDate(today.year(), today.month(), today.daysInMonth())));
    // A February period and a ware-name fragment match no document, so every view returns 0 before
    // the reset.
    SetCondition(*report, QStringLiteral("dtpBegin1"), QStringLiteral("2026-02-01"));
    SetCondition(*report, QStringLiteral("dtpEnd1"), QStringLiteral("2026-02-28"));
    SetCondition(*report, QStringLiteral("edtWareName1"), QStringLiteral("螺"));
    for (int view = 0; view < 3; ++view) {
        report->SelectView(view);
        QCOMPARE(report->SearchClick(), 0);
    }

    // Clicking 重置 must set both date pickers to null, unselect every reference combo and empty
    // every edit box among the conditions.
    QTest::mouseClick(report->btnReset1, Qt::LeftButton);
    QVERIFY(begin->AsDate().isNull());
    QVERIFY(end->AsDate().isNull());
    for (auto* combo : report->findChildren<TRefComboBox*>())
        QCOMPARE(combo->currentIndex(), -1);
    for (auto* box : report->Boxes()->findChildren<TqzEdit*>())
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));

    // With no condition, each document contributes one line of quantity 2 and amount 6. The
    // summary therefore shows two ware rows with footers DocumentCount, 2 × DocumentCount and 6 ×
    // DocumentCount.
    report->SelectView(TPutinReportFrm::SummaryView);
    QCOMPARE(report->SearchClick(), 2);  // wares 1 and 3
    QCOMPARE(Footer(*report, "tCnt"), double(DocumentCount));
    QCOMPARE(Footer(*report, "tQty"), 2.0 * DocumentCount);
    QCOMPARE(Footer(*report, "tFund"), 6.0 * DocumentCount);
    report->SelectView(TPutinReportFrm::LineView);
    QCOMPARE(report->SearchClick(), DocumentCount);
    report->SelectView(TPutinReportFrm::DocumentView);
    // The document view is searched through the button rather than SearchClick, so the button must
    // run the same search.
    QTest::mouseClick(report->btnSearch1, Qt::LeftButton);
    QCOMPARE(report->Grid()->model()->rowCount(), DocumentCount);
}

void DocReportsTest::conditionsNarrowEveryView_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("conditions");  // control, value, control, value ...
    QTest::addColumn<QList<int>>("ids");          // the documents that match, oldest first
    // The same four condition sets are checked for stock-in and stock-out; transfer filters by its
    // issuing and receiving warehouses instead.
    for (const QString& kind : {QStringLiteral("putin"), QStringLiteral("takeout")}) {
        const QByteArray k = kind.toLatin1();
        QTest::newRow(k + ": warehouse and period")
            << kind
            << QStringList{"cbHouse1", "甲库", "dtpBegin1", "2026-01-02", "dtpEnd1", "2026-01-07"}
            << QList<int>{3, 5, 7};
        QTest::newRow(k + ": partner")
            << kind << QStringList{"dtpBegin1", "", "dtpEnd1", "", "edtPartner1", "伙伴"}
            << QList<int>{5};
        QTest::newRow(k + ": department and line note")
            << kind << QStringList{"dtpBegin1", "",       "dtpEnd1",    "",
                                   "cbDept1",   "生产部", "edtdlNote1", "加急"}
            << QList<int>{7};
        QTest::newRow(k + ": ware location and package")
            << kind << QStringList{"dtpBegin1",        "",   "dtpEnd1",         "",
                                   "edtWareLocation1", "K3", "edtWarePackage1", "袋"}
            << QList<int>{12};
    }
    QTest::newRow("move: issuing warehouse and period")
        << "move"
        << QStringList{"cbOutHouse1", "乙库", "dtpBegin1", "2026-01-03", "dtpEnd1", "2026-01-08"}
        << QList<int>{4, 6, 8};
    QTest::newRow("move: receiving warehouse and ware")
        << "move"
        << QStringList{"dtpBegin1", "", "dtpEnd1", "", "cbInHouse1", "甲库", "edtWareName1", "垫片"}
        << QList<int>{12};
}

// What the conditions select is what each view lists and sums: the documents, their lines,
// and per ware the lines' count, quantity (2 each) and amount (6 each).
void DocReportsTest::conditionsNarrowEveryView() {
    QFETCH(QString, kind);
    QFETCH(QStringList, conditions);
    QFETCH(QList<int>, ids);
    auto report = NewReport(kind);
    // Conditions come as control and value pairs; the loop stops before a trailing control that
    // has no value.
    for (int i = 0; i + 1 < conditions.size(); i += 2) {
        if (conditions[i + 1].isEmpty())  // no bound
            report->findChild<TqzDateTimePicker*>(conditions[i])->SetAsDate(QVariant());
        else
            SetCondition(*report, conditions[i], conditions[i + 1]);
    }
    // The document view lists newest first and the line view oldest first. Each matching document
    // has one line, so both views return ids.size() rows.
    report->SelectView(TPutinReportFrm::DocumentView);
    QCOMPARE(report->SearchClick(), ids.size());
    QList<int> newestFirst(ids.rbegin(), ids.rend());
    QCOMPARE(ShownIds(*report), newestFirst);

    report->SelectView(TPutinReportFrm::LineView);
    QCOMPARE(report->SearchClick(), ids.size());
    QCOMPARE(ShownIds(*report), ids);
    const bool move = kind == QLatin1String("move");
    // Each line carries quantity 2 and amount 6; for example, three matching documents give
    // footers 6 and 18.
    QCOMPARE(Footer(*report, move ? "Qty" : "sQty"), 2.0 * ids.size());
    QCOMPARE(Footer(*report, move ? "dFund" : "sFund"), 6.0 * ids.size());

    report->SelectView(TPutinReportFrm::SummaryView);
    // The summary has one row per ware, so only its footers, not its row count, are compared with
    // the matches.
    QVERIFY(report->SearchClick() > 0);
    QCOMPARE(Footer(*report, "tCnt"), double(ids.size()));
    QCOMPARE(Footer(*report, "tQty"), 2.0 * ids.size());
    QCOMPARE(Footer(*report, "tFund"), 6.0 * ids.size());
    // The footer shows what the search set holds.
    TDataSet* set = report->View(TPutinReportFrm::SummaryView).Set;
    QCOMPARE(Footer(*report, "tQty"), set->SumField(set->FieldByName(QStringLiteral("tQty"))));
}

void DocReportsTest::openBillOpensTheRowsDocument_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("how");
    // Editor object names in the order of Kinds, each paired with its kind by index.
    const QStringList editors = {"PutinBillFrm", "TakeoutBillFrm", "MoveBillFrm"};
    for (int k = 0; k < Kinds.size(); ++k)
        for (const char* how : {"menu", "double-click", "Enter"}) {
            QTest::newRow(qPrintable(Kinds[k] + ": lines, " + how))
                << Kinds[k] << int(TPutinReportFrm::LineView) << editors[k] << how;
            QTest::newRow(qPrintable(Kinds[k] + ": documents, " + how))
                << Kinds[k] << int(TPutinReportFrm::DocumentView) << editors[k] << how;
        }
    QTest::newRow("summary rows are wares")
        << "putin" << int(TPutinReportFrm::SummaryView) << QString() << "double-click";
}

// "查看单据", a double click or Enter on a row opens the row's document in the editor of its
// kind; the summary's rows are wares and open nothing.
void DocReportsTest::openBillOpensTheRowsDocument() {
    QFETCH(QString, kind);
    QFETCH(int, view);
    QFETCH(QString, editor);
    QFETCH(QString, how);
    auto report = NewReport(kind);
    report->show();
    // The window must be exposed before mouse and key events on the grid can reach it.
    QVERIFY(QTest::qWaitForWindowExposed(report.get()));
    report->ResetClick();
    report->SelectView(view);
    QVERIFY(report->SearchClick() > 0);
    // Document 5 is found by its id because its row differs between views; the summary case uses
    // row 0.
    int row = 0;
    if (!editor.isEmpty()) {
        row = ShownIds(*report).indexOf(5);
        QVERIFY(row >= 0);
    }
    TqzDBGrid* grid = report->Grid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, 0));
    if (how == QLatin1String("menu")) {
        report->actOpenBill1->trigger();
    } else if (how == QLatin1String("Enter")) {
        QTest::keyClick(grid, Qt::Key_Return);
    } else {
        // A single click at the cell's centre, then a double click at the same point, both sent to
        // the viewport, which receives the grid's mouse events.
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // Exactly one editor must open, as a child of the report, with the expected object name and
    // U05 in edtUserCode1.
    const QList<TBillFrm*> editors = report->findChildren<TBillFrm*>();
    if (editor.isEmpty()) {
        QVERIFY(editors.isEmpty());
        return;
    }
    QCOMPARE(editors.size(), 1);
    QCOMPARE(editors.first()->objectName(), editor);
    QCOMPARE(editors.first()->findChild<QLineEdit*>(QStringLiteral("edtUserCode1"))->text(),
             QStringLiteral("U05"));
    delete editors.first();
}

// The window opens on its first condition; Enter leaves the last condition for "查询", presses
// it, and on a row opens its document.
void DocReportsTest::keyboardFromConditionsToDocument() {
    auto report = NewReport(QStringLiteral("putin"));
    report->show();
    // The window must be active before the focus checks, since focus only settles in an active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(report.get()));
    QCOMPARE(QApplication::focusWidget(), report->findChild<QWidget*>(QStringLiteral("dtpBegin1")));
    report->ResetClick();
    report->cbReport1->setCurrentIndex(TPutinReportFrm::DocumentView);
    auto* last = report->findChild<TqzEdit*>(QStringLiteral("edtWarePackage1"));
    last->setFocus();
    last->insert(QStringLiteral("盒"));  // no document holds ware 2
    // Enter in the last condition moves focus to 查询 without searching; Enter on 查询 then runs the
    // search.
    QTest::keyClick(last, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), report->btnSearch1);
    QTest::keyClick(report->btnSearch1, Qt::Key_Return);
    // With no rows, the focus stays on 查询. With rows, as after the package is cleared, it moves
    // into the grid and the status reports the 12 rows.
    QCOMPARE(report->Grid()->model()->rowCount(), 0);
    QCOMPARE(QApplication::focusWidget(), report->btnSearch1);  // nothing to walk into
    last->clear();
    QTest::keyClick(report->btnSearch1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), report->Grid());
    QCOMPARE(report->StatusLabel()->text(), QStringLiteral("共 12 行"));
    // Enter on the grid's current row opens exactly one editor, for that row's document.
    QTest::keyClick(report->Grid(), Qt::Key_Return);
    QCOMPARE(report->findChildren<TBillFrm*>().size(), 1);
}

void DocReportsTest::menuEntries_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QString>("window");  // empty: refused
    QTest::addColumn<int>("view");
    // Summary entries open view 0 and detail entries view 1. The sa rows pass no rights, while li
    // gets a comma-delimited list. The two refused rows lack 33 and 23, which the stock-out and
    // transfer detail entries need.
    QTest::newRow("入库汇总表") << "mnuPutinSum1"
                                << "sa"
                                << ""
                                << "PutinReportFrm" << 0;
    QTest::newRow("入库明细表") << "mnuPutinDetail1"
                                << "li"
                                << ",32,"
                                << "PutinReportFrm" << 1;
    QTest::newRow("出库汇总表") << "mnuTakeoutSum1"
                                << "sa"
                                << ""
                                << "TakeoutReportFrm" << 0;
    QTest::newRow("出库明细表") << "mnuTakeoutDetail1"
                                << "sa"
                                << ""
                                << "TakeoutReportFrm" << 1;
    QTest::newRow("调拨汇总表") << "mnuMoveSum1"
                                << "li"
                                << ",23,"
                                << "MoveReportFrm" << 0;
    QTest::newRow("调拨明细表") << "mnuMoveDetail1"
                                << "sa"
                                << ""
                                << "MoveReportFrm" << 1;
    QTest::newRow("出库明细表 without 33") << "mnuTakeoutDetail1"
                                           << "li"
                                           << ",32,23," << QString() << -1;
    QTest::newRow("调拨明细表 without 23") << "mnuMoveDetail1"
                                           << "li"
                                           << ",32,33," << QString() << -1;
}

// The summary entries open their window on the first view, the detail entries on the second;
// without the right nothing opens and the operator is told.
void DocReportsTest::menuEntries() {
    QFETCH(QString, entry);
    QFETCH(QString, login);
    QFETCH(QString, rights);
    QFETCH(QString, window);
    QFETCH(int, view);
    PromptRecorder prompts;
    LogInAs(login, rights);
    Tmain1Frm main;
    // The entry stays enabled even without the right; the right is checked only when the entry is
    // triggered.
    QVERIFY(main.EntryAction(entry)->isEnabled());
    main.EntryAction(entry)->trigger();
    // The report opens as a child of the main window, so findChildren finds it. A refusal opens
    // none and leaves a prompt containing 没有该功能的操作权限.
    const QList<TDocReportFrm*> opened = main.findChildren<TDocReportFrm*>();
    if (window.isEmpty()) {
        QVERIFY(opened.isEmpty());
        QVERIFY(prompts.Last().contains(QStringLiteral("没有该功能的操作权限")));
        return;
    }
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first()->objectName(), window);
    QCOMPARE(opened.first()->ViewIndex(), view);
    QVERIFY(opened.first()->isVisible());
    // A window that opens raises no prompt at all.
    QVERIFY(prompts.Prompts.isEmpty());
}

// The line list stops at 500 lines and says so, since its footer then sums only those.
void DocReportsTest::cappedLineListSaysSo() {
    // Adds 489 lines of ware 2 to document 1. With the 12 existing lines that makes 501, one above
    // the 500 cap.
    AppDatabase().Execute(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 489) "
        "insert into putindl(dlId, MastId, WareId, Qty, Price, Fund) "
        "select 1000 + i, 1, 2, 1, 1, 1 from n"));
    auto report = NewReport(QStringLiteral("putin"));
    report->ResetClick();
    report->SelectView(TPutinReportFrm::LineView);
    // The line view returns only 500 rows, and its status warns of the cap. The document view
    // still lists all 12 documents, since the added lines all belong to document 1.
    QCOMPARE(report->SearchClick(), 500);
    QCOMPARE(report->StatusLabel()->text(),
             QStringLiteral("共 500 行, 最多列出 500 行, 请缩小查询条件"));
    report->SelectView(TPutinReportFrm::DocumentView);
    QCOMPARE(report->SearchClick(), DocumentCount);
    QCOMPARE(report->StatusLabel()->text(), QStringLiteral("共 12 行"));
}

LUMORA_UI_TEST_MAIN(DocReportsTest)
#include "ui_docreports.moc"
