/*
 * Tests the document finder dialogs of the four kinds (stock-in, stock-out, transfer and stock
 * count) against one test database that initTestCase fills once for every slot. NewFinder turns a
 * kind string into a concrete finder. ListedIds reads back the Id of each listed row, so each test
 * compares what the finder lists with an expected id list, newest first. Each data-driven slot
 * takes its rows from the matching _data table through QFETCH. partnerThroughItsPicker is the
 * exception: it rebuilds the application database and passes the finder a null database.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

#include "data/QuerySet.h"
#include "documents/ConditionInput.h"
#include "documents/DocumentFixture.h"
#include "documents/DocumentSeries.h"
#include "documents/ui/MoveFinderFrm.h"
#include "documents/ui/PutinFinderFrm.h"
#include "documents/ui/RegulateFinderFrm.h"
#include "documents/ui/StockBillBoxes.h"
#include "documents/ui/TakeoutFinderFrm.h"
#include "masterdata/ui/PartnerPickerFrm.h"
#include "masterdata/ui/PickEdit.h"
#include "masterdata/ui/RefComboBox.h"
#include "shell/HelpPages.h"
#include "support/UiTestMain.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

namespace {

// Any kind other than "putin", "takeout" or "move" falls through to the stock count finder, so the
// data tables name it "regulate" only for readability.
std::unique_ptr<TBillFinderFrm> NewFinder(const QString& kind, QWidget* editor, TDatabase* db) {
    if (kind == QLatin1String("putin"))
        return std::make_unique<TPutinFinderFrm>(editor, db);
    if (kind == QLatin1String("takeout"))
        return std::make_unique<TTakeoutFinderFrm>(editor, db);
    if (kind == QLatin1String("move"))
        return std::make_unique<TMoveFinderFrm>(editor, db);
    return std::make_unique<TRegulateFinderFrm>(editor, db);
}

// Gathers the Id field of every row of the finder's bill set in row order. The expected lists in
// the tables are therefore written in the finder's own order, newest first.
QList<int> ListedIds(TBillFinderFrm& finder) {
    QList<int> ids;
    TDataSet* set = finder.BillSet();
    for (int row = 0; row < set->RecordCount(); ++row)
        ids << int(set->FieldByName(QStringLiteral("Id"))->IntegerAt(row));
    return ids;
}

// Counts down from `from` to `to`, both included. Newest(12, 3) gives the ten ids 12 down to 3,
// and Newest(12, 1) gives twelve. It returns an empty list when from < to.
QList<int> Newest(int from, int to) {
    QList<int> ids;
    for (int id = from; id >= to; --id)
        ids << id;
    return ids;
}

}  // namespace

// QtTest runs these slots in declaration order, with initTestCase before all of them and
// cleanupTestCase after. The documents saved once are therefore shared by every test, and no test
// may leave them changed.
class BillFinderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensOnTheTenNewest_data();
    void opensOnTheTenNewest();
    void conditionNarrows_data();
    void conditionNarrows();
    void stepping_data();
    void stepping();
    void opening_data();
    void opening();
    void centredOnItsWindow();
    void keyboardFromConditionsToOpen();
    void partnerThroughItsPicker_data();
    void partnerThroughItsPicker();

private:
    // Created in initTestCase and deleted in cleanupTestCase; every finder in the class except the
    // partner one reads from it.
    TDatabase* db_ = nullptr;
};

void BillFinderTest::initTestCase() {
    db_ = new TDatabase(QStringLiteral("t_billfinder"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    AddDocumentFixture(*db_);
    LogInAs(QStringLiteral("sa"));
    // Saves documents 1 to DocumentCount one at a time. A failed QVERIFY here aborts initTestCase,
    // and with it the whole run, instead of letting later tests fail on missing data.
    for (int n = 1; n <= DocumentCount; ++n)
        QVERIFY(SaveDocuments(*db_, n));
}

void BillFinderTest::cleanupTestCase() {
    delete db_;
}

// Each row gives the kind, the finder's expected objectName, the layout id of its result grid, and
// the condition labels that must appear somewhere on the form.
void BillFinderTest::opensOnTheTenNewest_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("stock-in") << "putin"
                              << "PutinFinderFrm" << 302
                              << QStringList{"仓库", "日期(始)", "日期(止)", "供货商", "批号"};
    QTest::newRow("stock-out") << "takeout"
                               << "TakeoutFinderFrm" << 304
                               << QStringList{"仓库", "日期(始)", "日期(止)", "客户", "批号"};
    QTest::newRow("transfer") << "move"
                              << "MoveFinderFrm" << 303
                              << QStringList{"时间段", "至", "调出仓", "调入仓", "单号"};
    QTest::newRow("stock count") << "regulate"
                                 << "RegulateFinderFrm" << 305
                                 << QStringList{"时间段", "至", "仓库", "单号", "经手人"};
}

void BillFinderTest::opensOnTheTenNewest() {
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(int, grid);
    QFETCH(QStringList, labels);
    // A null editor gives the finder no parent window; these checks need none.
    auto finder = NewFinder(kind, nullptr, db_);
    QCOMPARE(finder->objectName(), name);
    QCOMPARE(finder->windowTitle(), QStringLiteral("打开"));
    QCOMPARE(finder->grdBill1->LayoutId(), grid);
    QVERIFY(!HelpPageFile(TBillFinderFrm::HelpPage).isEmpty());
    QStringList shown;
    // Collects the text of every QLabel on the form. The next loop only requires each expected
    // label to be present, so extra labels do not fail the test.
    for (const QLabel* label : finder->findChildren<QLabel*>())
        shown << label->text();
    for (const QString& label : labels)
        QVERIFY2(shown.contains(label), qPrintable(label));
    // Before any search the finder already lists ten documents, the newest ones, ids 12 down to 3.
    QCOMPARE(ListedIds(*finder), Newest(12, 3));
    // "查询" without conditions: every document, newest first.
    QCOMPARE(finder->SearchClick(), DocumentCount);
    QCOMPARE(ListedIds(*finder), Newest(12, 1));
}

void BillFinderTest::conditionNarrows_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("conditions");  // control, value, control, value ...
    QTest::addColumn<QList<int>>("ids");
    // The expected list wherever the fixture's condition picks out exactly the even-numbered
    // documents.
    const QList<int> even{12, 10, 8, 6, 4, 2};
    // The conditions shared by stock-in, stock-out and stock count. Each row name is prefixed with
    // its kind so that QtTest row names stay unique.
    for (const QString kind : {"putin", "takeout", "regulate"}) {
        const QByteArray k = kind.toLatin1();
        QTest::newRow(k + ": warehouse") << kind << QStringList{"cbHouse1", "乙库"} << even;
        QTest::newRow(k + ": user code part")
            << kind << QStringList{"edtUserCode1", "U1"} << QList<int>{12, 11, 10};
        QTest::newRow(k + ": ware name")
            << kind << QStringList{"edtWareName1", "垫片"} << QList<int>{12};
        QTest::newRow(k + ": ware code")
            << kind << QStringList{"edtWareCode1", "B0"} << QList<int>{12};
        // A three-day period yields three documents, so both ends of the period count as inside
        // it.
        QTest::newRow(k + ": period")
            << kind << QStringList{"dtpBegin1", "2026-01-03", "dtpEnd1", "2026-01-05"}
            << QList<int>{5, 4, 3};
        QTest::newRow(k + ": nothing matches")
            << kind << QStringList{"edtLookId1", "zz"} << QList<int>{};
    }
    // Partner, department, line note and code boxes belong to the stock-in and stock-out finders
    // only.
    for (const QString kind : {"putin", "takeout"}) {
        const QByteArray k = kind.toLatin1();
        QTest::newRow(k + ": partner")
            << kind << QStringList{"edtPartner1", "东方供应"} << QList<int>{5};
        QTest::newRow(k + ": department")
            << kind << QStringList{"cbDept1", "生产部"} << QList<int>{7};
        QTest::newRow(k + ": line note")
            << kind << QStringList{"edtdlNote1", "加急"} << QList<int>{7};
        QTest::newRow(k + ": code") << kind << QStringList{"edtCode1", "0011"} << QList<int>{11};
        // Two conditions together keep only the documents that match both: the warehouse's
        // documents up to the end date.
        QTest::newRow(k + ": warehouse and period")
            << kind << QStringList{"cbHouse1", "甲库", "dtpEnd1", "2026-01-04"} << QList<int>{3, 1};
    }
    // A type condition that every fixture document meets, so all twelve come back.
    QTest::newRow("putin: type") << "putin" << QStringList{"cbType1", "采购"} << Newest(12, 1);
    QTest::newRow("takeout: type") << "takeout" << QStringList{"cbType1", "销售"} << Newest(12, 1);
    QTest::newRow("move: issuing warehouse")
        << "move" << QStringList{"cbOutHouse1", "乙库"} << even;
    QTest::newRow("move: receiving warehouse")
        << "move" << QStringList{"cbInHouse1", "乙库"} << QList<int>{11, 9, 7, 5, 3, 1};
    // A transfer from a warehouse into that same warehouse matches nothing.
    QTest::newRow("move: both warehouses the same way")
        << "move" << QStringList{"cbOutHouse1", "甲库", "cbInHouse1", "甲库"} << QList<int>{};
    // The transfer list matches its "单号" box against the system code.
    QTest::newRow("move: code") << "move" << QStringList{"edtCode1", "0011"} << QList<int>{11};
    QTest::newRow("move: ware name")
        << "move" << QStringList{"edtWareName1", "垫片"} << QList<int>{12};
    // A begin date with no end date bounds the period on one side only.
    QTest::newRow("move: period") << "move" << QStringList{"dtpBegin1", "2026-01-11"}
                                  << QList<int>{12, 11};
    QTest::newRow("regulate: handler")
        << "regulate" << QStringList{"cbHandman1", "张三"} << Newest(12, 1);
}

void BillFinderTest::conditionNarrows() {
    QFETCH(QString, kind);
    QFETCH(QStringList, conditions);
    QFETCH(QList<int>, ids);
    auto finder = NewFinder(kind, nullptr, db_);
    // Reads the list in control/value pairs; the i + 1 guard ignores a trailing control without a
    // value. SetCondition reports a missing control as a test failure, and returning at once
    // avoids searching with half the conditions set.
    for (int i = 0; i + 1 < conditions.size(); i += 2) {
        SetCondition(*finder, conditions[i], conditions[i + 1]);
        if (QTest::currentTestFailed())
            return;
    }
    // SearchClick returns how many documents it listed; the next line checks which ones.
    QCOMPARE(finder->SearchClick(), ids.size());
    QCOMPARE(ListedIds(*finder), ids);
    // "重置" clears every condition: the next search lists all again.
    finder->ResetClick();
    QCOMPARE(finder->SearchClick(), DocumentCount);
}

// startRow is the bill set row the cursor starts on, forward picks StepNext over StepPrior,
// stepped is the expected return value, and id is the id expected back.
void BillFinderTest::stepping_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("startRow");  // -1: a search that lists nothing
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("stepped");
    QTest::addColumn<int>("id");
    // The list is newest first, so row 4 holds id 8. Stepping back goes to the newer id 9 and
    // forward to 8's older neighbour 7. At either end the call still returns true and hands back
    // the same id.
    QTest::newRow("back on the first row stays") << "putin" << 0 << false << true << 12;
    QTest::newRow("back in the middle") << "putin" << 4 << false << true << 9;
    QTest::newRow("forward in the middle") << "takeout" << 4 << true << true << 7;
    QTest::newRow("forward on the last row stays") << "move" << 11 << true << true << 1;
    QTest::newRow("back on the last row") << "regulate" << 11 << false << true << 2;
    // With nothing listed, stepping returns false and leaves the id untouched at its initial 0.
    QTest::newRow("empty list, back") << "putin" << -1 << false << false << 0;
    QTest::newRow("empty list, forward") << "regulate" << -1 << true << false << 0;
}

void BillFinderTest::stepping() {
    QFETCH(QString, kind);
    QFETCH(int, startRow);
    QFETCH(bool, forward);
    QFETCH(bool, stepped);
    QFETCH(int, id);
    auto finder = NewFinder(kind, nullptr, db_);
    // A ware name that no fixture document has, so the search lists nothing.
    if (startRow < 0)
        SetCondition(*finder, QStringLiteral("edtWareName1"), QStringLiteral("zz"));
    finder->SearchClick();
    // MoveTo only runs when there are rows to move to.
    if (startRow >= 0)
        finder->BillSet()->MoveTo(startRow);
    // Starts at 0 so that the empty-list rows can check the out-parameter was not written.
    int got = 0;
    QCOMPARE(forward ? finder->StepNext(got) : finder->StepPrior(got), stepped);
    QCOMPARE(got, id);
    // The grid shows the row stepped to.
    if (stepped)
        QCOMPARE(finder->grdBill1->currentIndex().row(), finder->BillSet()->RecNo());
}

// how picks the gesture, handler says whether an on-pick callback is installed, taken is that
// callback's return value, empty asks for a search that lists nothing, and offered lists the ids
// the callback must receive.
void BillFinderTest::opening_data() {
    QTest::addColumn<QString>("how");  // "button", "double click", "Enter"
    QTest::addColumn<bool>("handler");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QList<int>>("offered");
    QTest::newRow("button, taken") << "button" << true << true << false << QList<int>{10};
    QTest::newRow("double click, taken")
        << "double click" << true << true << false << QList<int>{10};
    QTest::newRow("Enter, taken") << "Enter" << true << true << false << QList<int>{10};
    // A refused document keeps the finder open.
    QTest::newRow("button, refused") << "button" << true << false << false << QList<int>{10};
    QTest::newRow("no handler") << "button" << false << true << false << QList<int>{};
    QTest::newRow("empty list") << "button" << true << true << true << QList<int>{};
}

void BillFinderTest::opening() {
    QFETCH(QString, how);
    QFETCH(bool, handler);
    QFETCH(bool, taken);
    QFETCH(bool, empty);
    QFETCH(QList<int>, offered);
    auto finder = NewFinder(QStringLiteral("putin"), nullptr, db_);
    QList<int> seen;
    // The callback records each offered id and answers with the row's taken value. Returning false
    // refuses the document, which keeps the finder open.
    if (handler)
        finder->SetOnPick([&](int id) {
            seen << id;
            return taken;
        });
    finder->show();
    // Clicks and visualRect need a mapped window, so the test waits for exposure first.
    QVERIFY(QTest::qWaitForWindowExposed(finder.get()));
    if (empty) {
        SetCondition(*finder, QStringLiteral("edtUserCode1"), QStringLiteral("none"));
        QCOMPARE(finder->SearchClick(), 0);
    }
    // Row 2 of the newest-first list of twelve holds id 10, hence offered {10} in the table.
    const int row = 2;
    if (!empty)
        finder->grdBill1->selectRow(row);
    if (how == QLatin1String("button")) {
        QTest::mouseClick(finder->btnOpen1, Qt::LeftButton);
    } else if (how == QLatin1String("Enter")) {
        finder->grdBill1->setFocus();
        QTest::keyClick(finder->grdBill1, Qt::Key_Return);
    } else {
        // columnAt(5) is the column under viewport x = 5, the leftmost visible one. The single
        // click selects the cell before the double click opens it.
        const QModelIndex cell =
            finder->grdBill1->model()->index(row, finder->grdBill1->columnAt(5));
        const QPoint at = finder->grdBill1->visualRect(cell).center();
        QTest::mouseClick(finder->grdBill1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(finder->grdBill1->viewport(), Qt::LeftButton, {}, at);
    }
    QCOMPARE(seen, offered);
    // The finder closes only when a document was offered and the callback took it. With no handler
    // or an empty list nothing is offered and it stays open.
    const bool closes = !offered.isEmpty() && taken;
    QCOMPARE(finder->isVisible(), !closes);
    // A dialog still open has not been finished, so its result stays 0.
    QCOMPARE(finder->result(), closes ? int(QDialog::Accepted) : 0);
    // "取消" closes without a pick.
    if (!closes) {
        QTest::mouseClick(finder->btnCancel1, Qt::LeftButton);
        QVERIFY(!finder->isVisible());
        QCOMPARE(finder->result(), int(QDialog::Rejected));
    }
}

void BillFinderTest::centredOnItsWindow() {
    QWidget editor;
    // The editor window the finder is expected to centre itself on.
    editor.setGeometry(40, 30, 1000, 700);
    editor.show();
    auto finder = NewFinder(QStringLiteral("move"), &editor, db_);
    finder->show();
    QVERIFY(QTest::qWaitForWindowExposed(finder.get()));
    // A tolerance of 2 pixels, summed over x and y, allows for halving odd widths and heights.
    QVERIFY(
        (finder->frameGeometry().center() - editor.frameGeometry().center()).manhattanLength() <=
        2);
    finder->close();
}

void BillFinderTest::keyboardFromConditionsToOpen() {
    auto finder = NewFinder(QStringLiteral("regulate"), nullptr, db_);
    QList<int> seen;
    finder->SetOnPick([&](int id) {
        seen << id;
        return true;
    });
    finder->show();
    // QApplication::focusWidget only reports a widget in the active window, so the test waits for
    // activation, not just exposure.
    QVERIFY(QTest::qWaitForWindowActive(finder.get()));
    QWidget* first = finder->findChild<QWidget*>(QStringLiteral("dtpBegin1"));
    QCOMPARE(QApplication::focusWidget(), first);
    // Ctrl+Enter searches from any condition, without walking past the others.
    QTest::keyClick(first, Qt::Key_Return, Qt::ControlModifier);
    // Ctrl+Return from the first condition searches with no conditions set, so all twelve
    // documents are listed and the focus moves to the grid.
    QCOMPARE(ListedIds(*finder), Newest(12, 1));
    QCOMPARE(QApplication::focusWidget(), finder->grdBill1);
    QVERIFY(finder->isVisible());
    auto* wareName = finder->findChild<TqzEdit*>(QStringLiteral("edtWareName1"));
    wareName->setFocus();
    // insert() puts the text in without key events, so no Return handling runs before the next
    // line.
    wareName->insert(QStringLiteral("螺丝"));
    // Enter leaves the last condition for "查询", presses it, and opens from the list.
    QTest::keyClick(wareName, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), finder->btnSearch1);
    QTest::keyClick(finder->btnSearch1, Qt::Key_Return);
    // The ware name condition leaves out only document 12.
    QCOMPARE(ListedIds(*finder), Newest(11, 1));
    QCOMPARE(QApplication::focusWidget(), finder->grdBill1);
    QTest::keyClick(finder->grdBill1, Qt::Key_Down);
    // Down moves from row 0 to row 1, id 10, and Return opens it through the callback, which
    // accepts.
    QTest::keyClick(finder->grdBill1, Qt::Key_Return);
    QCOMPARE(seen, QList<int>{10});
    QCOMPARE(finder->result(), int(QDialog::Accepted));
}

void BillFinderTest::partnerThroughItsPicker_data() {
    // The partner table that the inserted second partner goes into: supplier for stock-in, client
    // for stock-out.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("table");
    QTest::newRow("stock-in: supplier") << "putin"
                                        << "supplier";
    QTest::newRow("stock-out: client") << "takeout"
                                       << "client";
}

// "..." opens the kind's partner picker on the partner held; the one picked fills the box and
// is what the search matches.
void BillFinderTest::partnerThroughItsPicker() {
    QFETCH(QString, kind);
    QFETCH(QString, table);
    // Rebuilds the application database and its fixture, because the finder below gets a null
    // database while the partner row and the picker's data live in AppDatabase.
    QVERIFY(OpenFreshTestDatabase(AppDatabase()));
    AddDocumentFixture(AppDatabase());
    AppDatabase().Execute(
        QStringLiteral("insert into %1(Id, Name) values(2, '第二伙伴')").arg(table));
    auto finder = NewFinder(kind, nullptr, nullptr);
    // Only the stock-in and stock-out finders are stock finders with partner boxes; the cast
    // checks that.
    auto* stock = qobject_cast<TStockBillFinderFrm*>(finder.get());
    QVERIFY(stock);
    // One RClient record serves as either a supplier or a client, depending on the kind.
    RClient second;
    second.Id = 2;
    second.Name = QStringLiteral("第二伙伴");
    if (kind == QLatin1String("putin"))
        stock->StockBoxes->edtPartner1->SetSupplier(second);
    else
        stock->StockBoxes->edtPartner1->SetClient(second);
    RClient seenAtOpening;
    // Queued before the click: the picker runs modally inside mouseClick, and its event loop fires
    // this timer. The timer records the record under the picker's cursor at opening, moves it to
    // Id 1 and presses OK. A QVERIFY failure here only leaves the lambda, but QtTest still records
    // it.
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<TPickerFrm*>(QApplication::activeModalWidget());
        QVERIFY(picker);
        picker->PartnerSet()->GetRecord(seenAtOpening);
        QVERIFY(picker->Locate(1));
        picker->OkButton()->click();
    });
    QTest::mouseClick(stock->StockBoxes->btnPartner1, Qt::LeftButton);
    // The picker opened on the partner the box held, Id 2.
    QCOMPARE(seenAtOpening.Id, 2);
    const RClient held = kind == QLatin1String("putin") ? stock->StockBoxes->edtPartner1->Supplier()
                                                        : stock->StockBoxes->edtPartner1->Client();
    // The partner picked, Id 1, replaced the one held, and its name is what the box shows.
    QCOMPARE(held.Id, 1);
    QCOMPARE(stock->StockBoxes->edtPartner1->text(), held.Name);
    QVERIFY(!held.Name.isEmpty());
}

// BillFinderTest declares Q_OBJECT in this source file, so the generated moc file must be included
// after it.
LUMORA_UI_TEST_MAIN(BillFinderTest)
#include "ui_billfinder.moc"
