/*
 * Tests TWareGrid, the ware list behind layout 114: its popup menu, and the add, edit, delete,
 * move-to-class, print and properties commands. The grid's editor, class chooser and properties
 * window are std::function members (EditWare, ChooseClass, ShowProperties), which the tests
 * replace so that no dialog opens. Wares are stored through the store callback that the grid hands
 * to EditWare, and the tests check both the ware table and the grid model afterwards. init opens a
 * fresh database and logs the operator in as "sa"; changesNeedRight14 switches to another login
 * with a given rights list.
 */
#include <QAction>
#include <QItemSelectionModel>
#include <QSqlQuery>
#include <QtTest/QTest>

#include "data/Abort.h"
#include "data/Operator.h"
#include "masterdata/WareSet.h"
#include "masterdata/ui/WareGrid.h"
#include "reports/print/ProjRep.h"
#include "support/PrintDialogRecorder.h"
#include "support/StockFixture.h"
#include "support/UiTestMain.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/qzPopupMenu.h"

namespace {

// Ordered by Id, so the list can be compared directly with the expected Ids.
QList<int> WareIds(TDatabase& db) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, QStringLiteral("select Id from ware order by Id"), {});
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

// Returns a null QVariant both when the ware is missing and when its ClassId is NULL.
QVariant ClassOf(TDatabase& db, int ware) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, QStringLiteral("select ClassId from ware where Id=:Id"),
                {DBParam(QStringLiteral("Id"), ware)});
    return q.next() ? q.value(0) : QVariant();
}

// Multi-select is turned on first so that several rows can be held; rows are model row numbers,
// not ware Ids.
void SelectRows(TWareGrid& grid, const QList<int>& rows) {
    grid.SetMultiSelect(true);
    grid.clearSelection();
    for (int row : rows)
        grid.selectionModel()->select(grid.Model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

}  // namespace

class WareGridTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void popupOrder();
    void newWareTakesTheCurrentClass_data();
    void newWareTakesTheCurrentClass();
    void storeAppendsAndShowsAtOnce();
    void editOpensEachSelectedWare();
    void deleteStopsAtAUsedWareAndSaysWhatWent();
    void moveToClass_data();
    void moveToClass();
    void changesNeedRight14_data();
    void changesNeedRight14();
    void printHandsTheWaresToGroup114();
    void propertiesOfTheCurrentWare();

private:
    TDatabase* db_ = nullptr;
    PromptRecorder* prompts_ = nullptr;
};

void WareGridTest::init() {
    db_ = new TDatabase(QStringLiteral("t_waregrid"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
    prompts_ = new PromptRecorder;
}

void WareGridTest::cleanup() {
    delete prompts_;
    delete db_;
}

void WareGridTest::popupOrder() {
    TWareGrid grid(nullptr, db_);
    // The grid is read-only; changes go through the commands, not in-cell editing.
    QCOMPARE(grid.LayoutId(), 114);
    QVERIFY(grid.ReadOnly());
    QStringList menu;
    for (QAction* a : grid.PopupMenuQz()->actions())
        menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // Only the first nine entries are checked, with "-" standing for each separator.
    QCOMPARE(menu.mid(0, 9),
             (QStringList{"添加", "-", "修改", "归类", "删除...", "-", "属性", "-", "排序"}));
}

// Ware 1 is classified under class 5 ("1."), ware 2 is not, and 0 seeds no wares at all, so the
// grid has no current row.
void WareGridTest::newWareTakesTheCurrentClass_data() {
    QTest::addColumn<int>("currentWare");  // 0: an empty grid
    QTest::addColumn<QVariant>("classId");
    QTest::newRow("classified row") << 1 << QVariant(5);
    QTest::newRow("unclassified row") << 2 << QVariant();
    QTest::newRow("empty grid") << 0 << QVariant();
}

void WareGridTest::newWareTakesTheCurrentClass() {
    QFETCH(int, currentWare);
    QFETCH(QVariant, classId);
    TStockFixture f(*db_);
    if (currentWare) {
        f.WareClass(5, QStringLiteral("1."));
        f.Ware(1, 1);
        f.Ware(2, 1);
        f.Classify(1, 5);
    }
    TWareGrid grid(nullptr, db_);
    if (currentWare)
        QVERIFY(grid.WareSet()->Locate(QStringLiteral("Id"), currentWare));
    // NewWare takes ClassId and CataCode from the current row and leaves Id 0 and Name empty.
    const RWare record = grid.NewWare();
    QCOMPARE(record.Id, 0);
    QCOMPARE(record.ClassId.isNull(), classId.isNull());
    if (!classId.isNull()) {
        QCOMPARE(record.ClassId.toInt(), classId.toInt());
        QCOMPARE(record.CataCode, QStringLiteral("1."));
    }
    QVERIFY(record.Name.isEmpty());
}

// ActionAddExecute gives EditWare a new record and a store callback; storing writes the ware, sets
// its Id to 1 and appends the row to the grid at once.
void WareGridTest::storeAppendsAndShowsAtOnce() {
    TWareGrid grid(nullptr, db_);
    QList<RWare> edited;
    grid.EditWare = [&](const RWare& record, const std::function<bool(RWare&)>& store) {
        RWare w = record;
        w.Code = QStringLiteral("A1");
        w.Name = QStringLiteral("螺丝");
        w.CostId = 1;
        QVERIFY(store(w));
        edited << w;
    };
    grid.ActionAddExecute();
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited[0].Id, 1);
    QCOMPARE(WareIds(*db_), QList<int>{1});
    QCOMPARE(grid.Model()->rowCount(), 1);
    QCOMPARE(grid.WareSet()->NameFld->AsString(), QStringLiteral("螺丝"));
    // The same ware again is refused: the reason shows and the editor would stay open.
    RWare twin = edited[0];
    twin.Id = 0;
    QVERIFY(!grid.StoreWare(twin));
    QVERIFY(!prompts_->Last().isEmpty());
    QCOMPARE(grid.Model()->rowCount(), 1);
}

// Edit calls EditWare once per selected row, in row order, so rows 0, 2 and 3 open wares 1, 3 and
// 4.
void WareGridTest::editOpensEachSelectedWare() {
    TStockFixture f(*db_);
    for (int id = 1; id <= 4; ++id)
        f.Ware(id, 1);
    TWareGrid grid(nullptr, db_);
    QList<int> opened;
    grid.EditWare = [&](const RWare& record, const std::function<bool(RWare&)>&) {
        opened << record.Id;
    };
    SelectRows(grid, {0, 2, 3});
    grid.ActionEditExecute();
    QCOMPARE(opened, (QList<int>{1, 3, 4}));
}

// The put-in involves ware 2, and that ware is the one refused.
void WareGridTest::deleteStopsAtAUsedWareAndSaysWhatWent() {
    TStockFixture f(*db_);
    f.House(1);
    for (int id = 1; id <= 3; ++id)
        f.Ware(id, 1);
    f.PutIn(QDate(2024, 1, 2), 1, 2, 5, 1);
    TWareGrid grid(nullptr, db_);
    SelectRows(grid, {0, 1, 2});
    prompts_->Answers = {true};
    // Deletion goes in row order and stops at the first failure: ware 1 goes, ware 2 is refused
    // and ware 3 is never tried, so the return value is 1.
    QCOMPARE(grid.ActionDeleteExecute(), 1);
    // The first prompt confirms all three rows; the last one names what was and was not deleted.
    QCOMPARE(prompts_->Texts().first(), QStringLiteral("\r\r\n确定要删除以下 3 行记录吗?\t"));
    const QString refusal = prompts_->Last();
    QVERIFY(refusal.contains(QStringLiteral("为了数据的完整性")));
    QVERIFY(refusal.contains(QStringLiteral("未能删除: ware 2")));
    QVERIFY(refusal.contains(QStringLiteral("已删除 1 行: ware 1")));
    // The used ware and the ones after it stay, in the database and in the grid.
    QCOMPARE(WareIds(*db_), (QList<int>{2, 3}));
    QCOMPARE(grid.Model()->rowCount(), 2);
    // Cancelled: nothing goes.
    prompts_->Answers = {false};
    SelectRows(grid, {1});
    QCOMPARE(grid.ActionDeleteExecute(), 0);
    QCOMPARE(WareIds(*db_), (QList<int>{2, 3}));
}

void WareGridTest::moveToClass_data() {
    QTest::addColumn<int>("classId");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("a class") << 6 << QVariant(6);
    QTest::newRow("unclassified node") << -1 << QVariant();
}

// ChooseClass answers for all selected rows at once: rows 0 and 2 (wares 1 and 3) move, while ware
// 2 keeps class 5; Id -1, the unclassified node, is stored as NULL.
void WareGridTest::moveToClass() {
    QFETCH(int, classId);
    QFETCH(QVariant, stored);
    TStockFixture f(*db_);
    f.WareClass(5, QStringLiteral("1."));
    f.WareClass(6, QStringLiteral("2."));
    for (int id = 1; id <= 3; ++id) {
        f.Ware(id, 1);
        f.Classify(id, 5);
    }
    TWareGrid grid(nullptr, db_);
    grid.ChooseClass = [&](RWareCata& chosen) {
        chosen.Id = classId;
        chosen.Code = classId > 0 ? QStringLiteral("2.") : QStringLiteral("sys-nulled");
        return true;
    };
    SelectRows(grid, {0, 2});
    grid.MoveClick();
    for (int ware : {1, 3}) {
        QCOMPARE(ClassOf(*db_, ware).isNull(), stored.isNull());
        if (!stored.isNull())
            QCOMPARE(ClassOf(*db_, ware).toInt(), stored.toInt());
    }
    QCOMPARE(ClassOf(*db_, 2).toInt(), 5);
}

void WareGridTest::changesNeedRight14_data() {
    QTest::addColumn<QString>("command");
    for (const char* command : {"add", "edit", "delete", "move"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

void WareGridTest::changesNeedRight14() {
    QFETCH(QString, command);
    TStockFixture f(*db_);
    f.Ware(1, 1);
    TWareGrid grid(nullptr, db_);
    int opened = 0;
    grid.EditWare = [&](const RWare&, const std::function<bool(RWare&)>&) { ++opened; };
    grid.ChooseClass = [&](RWareCata&) {
        ++opened;
        return false;
    };
    // Only delete asks a question; this answer confirms it in the run that is allowed.
    prompts_->Answers = {true};
    auto run = [&] {
        if (command == "add")
            grid.ActionAddExecute();
        else if (command == "edit")
            grid.ActionEditExecute();
        else if (command == "delete")
            grid.ActionDeleteExecute();
        else
            grid.MoveClick();
    };
    AppOperator().LoginId = QStringLiteral("li");
    // Rights are a comma-wrapped list; without 14, every command shows the rights message and
    // throws EAbort before any editor or chooser opens or anything is deleted.
    AppOperator().Rights = QStringLiteral(",13,");
    QVERIFY_THROWS_EXCEPTION(EAbort, run());
    QCOMPARE(prompts_->Last(),
             QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(14).\t"));
    QCOMPARE(opened, 0);
    QCOMPARE(WareIds(*db_), QList<int>{1});
    // With right 14, delete removes ware 1 and every other command opens its editor or chooser
    // once.
    AppOperator().Rights = QStringLiteral(",14,");
    run();
    if (command == "delete")
        QCOMPARE(WareIds(*db_), QList<int>());
    else
        QCOMPARE(opened, 1);
}

void WareGridTest::printHandsTheWaresToGroup114() {
    TStockFixture f(*db_);
    f.Ware(1, 1);
    TWareGrid grid(nullptr, db_);
    PrintDialogRecorder windows;
    // PrintDialogRecorder captures the print window's group, 114, and the data handed to it: one
    // set, the grid's own WareSet.
    grid.PrintClick();
    QCOMPARE(windows.Groups, QList<int>{114});
    QCOMPARE(windows.Data.first().Sets.size(), 1);
    QCOMPARE(windows.Data.first().Sets.first().second, grid.WareSet());
}

// "属性" shows the current row's ware (the properties window by default); an empty grid shows
// nothing.
void WareGridTest::propertiesOfTheCurrentWare() {
    // ShowProperties has a default; on an empty grid, PropClick has no current row and calls
    // nothing.
    TWareGrid empty(nullptr, db_);
    QVERIFY(empty.ShowProperties);
    QList<int> shown;
    empty.ShowProperties = [&shown](int id) { shown << id; };
    empty.PropClick();
    QVERIFY(shown.isEmpty());

    TStockFixture f(*db_);
    f.Ware(1, 1);
    f.Ware(2, 1);
    TWareGrid grid(nullptr, db_);
    grid.ShowProperties = [&shown](int id) { shown << id; };
    // Locate makes ware 2 the current row, so its Id is the one passed to ShowProperties.
    QVERIFY(grid.WareSet()->Locate(QStringLiteral("Id"), 2));
    grid.PropClick();
    QCOMPARE(shown, QList<int>{2});
}

LUMORA_UI_TEST_MAIN(WareGridTest)
#include "ui_waregrid.moc"
