/*
 * Tests the warehouse-rights window. Each test function gets a newly opened database in init,
 * inserts warehouses and operators with plain SQL, builds a THouseRightsFrm over it, and drives it
 * through its radio buttons, grid clicks and OK or cancel buttons. An operator's right text is a
 * run of ", house.column." items. Stored reads that text back through THouseRightSet, and Ticks
 * reads the grid in the same "house.column" form, so the screen and the database can be compared
 * directly. The PromptRecorder holds the prompts that CheckData shows.
 */
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "data/Prompt.h"
#include "masterdata/HouseRightSet.h"
#include "shell/ui/HouseRightsFrm.h"
#include "support/UiTestMain.h"

namespace {

// Warehouses 3, 5 and 15: the grid rows in Id order.
const QList<int> Houses = {3, 5, 15};

// Gives the grid row a warehouse should occupy, since the grid lists warehouses by Id: 3 is row 0
// and 15 is row 2. An Id not in Houses gives -1.
int RowOf(int houseId) {
    return int(Houses.indexOf(houseId));
}

// Clicks the cell of a warehouse: column 1 stock-in, 2 stock-out.
void ClickCell(THouseRightsFrm& frm, int houseId, int column) {
    QTableWidget* grid = frm.grdHouse1;
    // The click goes through the viewport at the cell centre, the same path a user's click takes,
    // so the form decides whether the tick toggles; on a disabled grid it does not.
    const QRect cell = grid->visualItemRect(grid->item(RowOf(houseId), column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The ticked cells as "house.column" in row order.
QStringList Ticks(const THouseRightsFrm& frm) {
    QStringList ticks;
    // Only columns 1 and 2 are read, because column 0 holds the warehouse name. Rows run in Id
    // order, so the list follows the grid order, not the click order: ", 15.1., 3.1." comes back
    // as {"3.1", "15.1"}.
    for (int r = 0; r < frm.grdHouse1->rowCount(); ++r)
        for (int c = 1; c <= 2; ++c)
            if (frm.grdHouse1->item(r, c)->text() == THouseRightsFrm::Tick)
                ticks << QStringLiteral("%1.%2").arg(frm.HouseIdAt(r)).arg(c);
    return ticks;
}

void SelectOperator(THouseRightsFrm& frm, const QString& loginId) {
    const QList<QTreeWidgetItem*> found = frm.tvOperator1->findItems(loginId, Qt::MatchExactly);
    // QVERIFY in a void helper only returns from the helper, so a failure is recorded while the
    // calling test keeps running.
    QVERIFY(found.size() == 1);
    // Changing the current item makes the form show that operator's ticks and radio button; edits
    // made for the previous operator stay in the form (see operatorsAreIndependent).
    frm.tvOperator1->setCurrentItem(found.first());
}

}  // namespace

class HouseRightsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checksBeforeOpening_data();
    void checksBeforeOpening();
    void looksLikeTheWindow();
    void ticksShownFromText_data();
    void ticksShownFromText();
    void storedTexts_data();
    void storedTexts();
    void operatorsAreIndependent();

private:
    QString Stored(const QString& loginId);
    void AddOperator(const QString& loginId, const QString& houses);
    void AddHouses();

    // Created in init and deleted in cleanup, so no test sees another test's rows.
    TDatabase* db_ = nullptr;
    PromptRecorder* prompts_ = nullptr;
};

void HouseRightsTest::init() {
    db_ = new TDatabase(QStringLiteral("t_houserightsfrm"));
    // The new database already holds sa; the "only sa" row relies on that.
    QVERIFY(OpenFreshTestDatabase(*db_));
    prompts_ = new PromptRecorder;
}

void HouseRightsTest::cleanup() {
    // Deleted in reverse order of creation.
    delete prompts_;
    delete db_;
}

void HouseRightsTest::AddOperator(const QString& loginId, const QString& houses) {
    db_->ExecSql(QStringLiteral("insert into [operator](LoginId, Houses) values(:L, :H)"),
                 {DBParam(QStringLiteral("L"), loginId), DBParam(QStringLiteral("H"), houses)});
}

void HouseRightsTest::AddHouses() {
    // Inserted out of order: the grid follows the warehouse list (by Id).
    for (int id : {15, 3, 5})
        db_->ExecSql(QStringLiteral("insert into warehouse(Id, Name) values(:Id, :N)"),
                     {DBParam(QStringLiteral("Id"), id),
                      DBParam(QStringLiteral("N"), QStringLiteral("%1号库").arg(id))});
}

QString HouseRightsTest::Stored(const QString& loginId) {
    RHouseRight right;
    // Only Houses is compared; an unrestricted operator reads back as empty text.
    THouseRightSet::ReadRights(loginId, right, *db_);
    return right.Houses;
}

void HouseRightsTest::checksBeforeOpening_data() {
    QTest::addColumn<bool>("operators");
    QTest::addColumn<bool>("houses");
    QTest::addColumn<QString>("message");
    // Each row says whether operators and warehouses exist and gives the expected info prompt. An
    // empty message means CheckData passes and shows nothing.
    QTest::newRow("only sa") << false << true << "请先设置操作员.";
    QTest::newRow("no warehouse") << true << false << "请先设置仓库.";
    // With neither present only the operator prompt appears, so operators are checked first.
    QTest::newRow("neither: operators first") << false << false << "请先设置操作员.";
    QTest::newRow("both") << true << true << "";
}

void HouseRightsTest::checksBeforeOpening() {
    QFETCH(bool, operators);
    QFETCH(bool, houses);
    QFETCH(QString, message);
    if (operators)
        AddOperator(QStringLiteral("li"), QString());
    if (houses)
        AddHouses();
    // CheckData returns true exactly when no prompt is expected, and its prompt is framed as an
    // Info prompt.
    QCOMPARE(THouseRightsFrm::CheckData(*db_), message.isEmpty());
    QCOMPARE(prompts_->Last(),
             message.isEmpty() ? QString() : FramePromptText(TPromptKind::Info, message));
}

void HouseRightsTest::looksLikeTheWindow() {
    AddHouses();
    // li is restricted and wang is not. li is listed first and is current at opening, so "some" is
    // checked and the grid is enabled until wang is selected.
    AddOperator(QStringLiteral("li"), QStringLiteral(", 3.1."));
    AddOperator(QStringLiteral("wang"), QString());
    THouseRightsFrm frm(nullptr, db_);
    QCOMPARE(frm.windowTitle(), QStringLiteral("操作员与仓库权限"));
    QCOMPARE(frm.OkButton()->text(), QStringLiteral("确定"));
    QCOMPARE(frm.tvOperator1->topLevelItemCount(), 2);  // sa is not listed
    QCOMPARE(frm.tvOperator1->currentItem()->text(0), QStringLiteral("li"));
    QCOMPARE(frm.grdHouse1->horizontalHeaderItem(1)->text(), QStringLiteral("入库登记"));
    QCOMPARE(frm.grdHouse1->horizontalHeaderItem(2)->text(), QStringLiteral("出库登记"));
    QCOMPARE(frm.grdHouse1->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(frm.HouseIdAt(r), Houses[r]);
        QCOMPARE(frm.grdHouse1->item(r, 0)->text(), QStringLiteral("%1号库").arg(Houses[r]));
    }
    QVERIFY(frm.rbSome1->isChecked());
    QVERIFY(frm.grdHouse1->isEnabled());
    SelectOperator(frm, QStringLiteral("wang"));
    QVERIFY(frm.rbAll1->isChecked());
    QVERIFY(!frm.grdHouse1->isEnabled());
}

void HouseRightsTest::ticksShownFromText_data() {
    QTest::addColumn<QString>("houses");
    QTest::addColumn<QStringList>("ticks");
    // A pair of rows that catch matching on a substring: ", 15.1." must not tick 5.1, and ", 5.2."
    // must not tick 15.2.
    QTest::newRow("15 is not 5") << ", 15.1." << QStringList{"15.1"};
    QTest::newRow("5 is not 15") << ", 5.2." << QStringList{"5.2"};
    QTest::newRow("several") << ", 3.1., 3.2., 15.1." << QStringList{"3.1", "3.2", "15.1"};
    // Warehouse 7 is not in the list, so its right shows no tick at all.
    QTest::newRow("a removed warehouse") << ", 7.1." << QStringList{};
    QTest::newRow("unrestricted") << "" << QStringList{};
}

void HouseRightsTest::ticksShownFromText() {
    QFETCH(QString, houses);
    QFETCH(QStringList, ticks);
    AddHouses();
    AddOperator(QStringLiteral("li"), houses);
    THouseRightsFrm frm(nullptr, db_);
    QCOMPARE(Ticks(frm), ticks);
    // Empty text means unrestricted, so "some" is checked exactly when the text is non-empty.
    QCOMPARE(frm.rbSome1->isChecked(), !houses.isEmpty());
}

void HouseRightsTest::storedTexts_data() {
    QTest::addColumn<QString>("before");
    // Steps: "all" / "some" click a radio button, "h.c" clicks a cell (column 1 stock-in,
    // 2 stock-out), "cancel" closes with "取消" instead of "确定".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("stored");
    QTest::newRow("stock-in of 15") << "" << QStringList{"some", "15.1"} << ", 15.1.";
    // The stored text is ordered by warehouse and then column, whatever the click order: clicks
    // 15.2, 3.2, 15.1, 3.1 store ", 3.1., 3.2., 15.1., 15.2.".
    QTest::newRow("row by row, stock-in first")
        << "" << QStringList{"some", "15.2", "3.2", "15.1", "3.1"} << ", 3.1., 3.2., 15.1., 15.2.";
    QTest::newRow("不限制 stores empty text") << ", 3.1., 5.2." << QStringList{"all"} << "";
    // A restriction with no ticks is stored the same way as unrestricted.
    QTest::newRow("restricted without ticks stores empty text") << "" << QStringList{"some"} << "";
    QTest::newRow("unticking the last cell") << ", 3.1." << QStringList{"3.1"} << "";
    // li starts unrestricted, so the grid is disabled when 3.1 is clicked; only 5.1, clicked after
    // "some", is stored.
    QTest::newRow("a click on a disabled grid does nothing")
        << "" << QStringList{"3.1", "some", "5.1"} << ", 5.1.";
    // Switching to "all" and back to "some" brings li's earlier tick back unchanged.
    QTest::newRow("ticks come back with the restriction")
        << ", 3.1." << QStringList{"all", "some"} << ", 3.1.";
    // The right for warehouse 7, which is not listed, is dropped once the text is rebuilt after a
    // change.
    QTest::newRow("a removed warehouse goes with a change")
        << ", 7.1., 3.1." << QStringList{"5.2"} << ", 3.1., 5.2.";
    QTest::newRow("cancel stores nothing") << ", 3.1." << QStringList{"all", "cancel"} << ", 3.1.";
}

void HouseRightsTest::storedTexts() {
    QFETCH(QString, before);
    QFETCH(QStringList, steps);
    QFETCH(QString, stored);
    AddHouses();
    AddOperator(QStringLiteral("li"), before);
    THouseRightsFrm frm(nullptr, db_);
    // Shown so the clicks land on a laid-out grid and the close can be checked with isVisible.
    frm.show();
    bool cancel = false;
    // A step that is not a keyword is "house.column", split at the dot into the warehouse Id and
    // the column for ClickCell.
    for (const QString& step : steps) {
        if (step == QLatin1String("all"))
            frm.rbAll1->click();
        else if (step == QLatin1String("some"))
            frm.rbSome1->click();
        else if (step == QLatin1String("cancel"))
            cancel = true;
        else
            ClickCell(frm, step.section(QLatin1Char('.'), 0, 0).toInt(),
                      step.section(QLatin1Char('.'), 1, 1).toInt());
    }
    QCOMPARE(Stored(QStringLiteral("li")), before);  // nothing is stored before "确定"
    (cancel ? frm.CancelButton() : frm.OkButton())->click();
    // Both OK and cancel close the window.
    QVERIFY(!frm.isVisible());
    QCOMPARE(Stored(QStringLiteral("li")), stored);
}

void HouseRightsTest::operatorsAreIndependent() {
    AddHouses();
    AddOperator(QStringLiteral("li"), QStringLiteral(", 3.1."));
    AddOperator(QStringLiteral("wang"), QString());
    THouseRightsFrm frm(nullptr, db_);
    frm.show();
    // li's click is kept in the form only; nothing reaches the database until OK.
    ClickCell(frm, 15, 1);
    SelectOperator(frm, QStringLiteral("wang"));
    QCOMPARE(Ticks(frm), QStringList{});
    // wang is unrestricted, so the grid has to be set to "some" before its cells take clicks.
    frm.rbSome1->click();
    ClickCell(frm, 5, 2);
    SelectOperator(frm, QStringLiteral("li"));
    QCOMPARE(Ticks(frm), (QStringList{"3.1", "15.1"}));
    SelectOperator(frm, QStringLiteral("wang"));
    QCOMPARE(Ticks(frm), QStringList{"5.2"});
    // A single OK stores the edits of both operators.
    frm.OkButton()->click();
    QCOMPARE(Stored(QStringLiteral("li")), QStringLiteral(", 3.1., 15.1."));
    QCOMPARE(Stored(QStringLiteral("wang")), QStringLiteral(", 5.2."));
    // Stock-in of 15 does not grant 5; stock-out of 5 does not grant 15.
    QVERIFY(THouseRightSet::HasHouseRight(QStringLiteral("li"), 15, THouseRightSet::StockIn, *db_));
    // HasHouseRight matches the exact warehouse and direction, so 15 with StockIn gives nothing
    // for 5.
    QVERIFY(!THouseRightSet::HasHouseRight(QStringLiteral("li"), 5, THouseRightSet::StockIn, *db_));
    QVERIFY(
        THouseRightSet::HasHouseRight(QStringLiteral("wang"), 5, THouseRightSet::StockOut, *db_));
    QVERIFY(
        !THouseRightSet::HasHouseRight(QStringLiteral("wang"), 15, THouseRightSet::StockOut, *db_));
}

LUMORA_UI_TEST_MAIN(HouseRightsTest)
#include "ui_houserights.moc"
