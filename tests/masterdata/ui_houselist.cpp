/*
 * Tests the warehouse list window THouseListFrm: its layout, menu and focus, adding and editing
 * through its editor, refusing to delete a warehouse in use, and the rights checks on add and
 * print. Each test gets a fresh database, an operator logged in as "sa", and a PromptRecorder that
 * captures the messages shown and supplies answers to questions in order. HouseNames reads the
 * table directly, so the tests can compare what is stored with what the grid shows.
 */
#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest/QTest>

#include "data/Abort.h"
#include "data/Operator.h"
#include "masterdata/HouseSet.h"
#include "masterdata/ui/HouseListFrm.h"
#include "reports/print/ProjRep.h"
#include "support/PrintDialogRecorder.h"
#include "support/StockFixture.h"
#include "support/UiTestMain.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzPopupMenu.h"

namespace {

// Names straight from the warehouse table in Id order, apart from the window's own set.
QStringList HouseNames(TDatabase& db) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, QStringLiteral("select Name from warehouse order by Id"), {});
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Display texts of one grid column, read row by row through the grid's model.
QStringList GridColumn(const TqzDBGrid* grid, int column) {
    QStringList texts;
    for (int r = 0; r < grid->Model()->rowCount(); ++r)
        texts << grid->Model()->index(r, column).data().toString();
    return texts;
}

}  // namespace

class HouseListTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void looksLikeTheList();
    void addToEmptyTable();
    void editAndMissingName();
    void usedWarehouseIsNotDeleted();
    void rightIsChecked();
    void printHandsTheListToItsGroup_data();
    void printHandsTheListToItsGroup();

private:
    TDatabase* db_ = nullptr;
    PromptRecorder* prompts_ = nullptr;
};

void HouseListTest::init() {
    db_ = new TDatabase(QStringLiteral("t_houselist"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    // Cleared before every test because rightIsChecked and the print test change the login and
    // rights; with "sa" and no rights, print is allowed.
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
    // Answers queued in this recorder answer the questions asked, such as the delete confirmation.
    prompts_ = new PromptRecorder;
}

void HouseListTest::cleanup() {
    delete prompts_;
    delete db_;
}

void HouseListTest::looksLikeTheList() {
    TStockFixture f(*db_);
    f.House(1);
    f.House(2);
    THouseListFrm frm(nullptr, db_);
    // The keys go to the list, whose current row shows; the tool bar never takes the focus.
    QCOMPARE(frm.focusWidget(), frm.grdHouse1);
    QVERIFY(frm.grdHouse1->selectionModel()->isRowSelected(0));
    for (QToolButton* b : frm.findChildren<QToolButton*>())
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    QCOMPARE(frm.objectName(), QStringLiteral("HouseListFrm"));
    QCOMPARE(frm.windowTitle(), QStringLiteral("仓库设置"));
    // The same 201 is the print group the print test expects.
    QCOMPARE(frm.grdHouse1->LayoutId(), 201);
    QVERIFY(!frm.EditorShown());
    QStringList menu;
    for (QAction* a : frm.grdHouse1->PopupMenuQz()->actions())
        menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(menu, (QStringList{"添加", "修改", "删除", "-", "排序", "-", "列选择", "保存表格样式",
                                "-", "导出到Excel文档", "导出到Html网页文件"}));
    QCOMPARE(frm.btnSetup1->menu(), frm.grdHouse1->PopupMenuQz());
    QVERIFY(frm.btnExport1->isEnabled());
    QVERIFY(frm.btnPrint1->isEnabled());
    QVERIFY(frm.btnSort1->isEnabled());
    QStringList titles;
    for (int c = 0; c < frm.grdHouse1->Model()->columnCount(); ++c)
        titles << frm.grdHouse1->Model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"名称", "负责人", "电话", "备注"}));
}

void HouseListTest::addToEmptyTable() {
    THouseListFrm frm(nullptr, db_);
    QCOMPARE(frm.grdHouse1->Model()->rowCount(), 0);
    frm.AddClick();
    QVERIFY(frm.EditorShown());
    // EditedId is 0 while adding; when editing it is the Id of the row (2 in editAndMissingName).
    QCOMPARE(frm.EditedId(), 0);
    // The list's commands wait while the editor is in front.
    QVERIFY(!frm.btnDelete1->isEnabled());
    QVERIFY(!frm.btnAdd1->isEnabled());
    QVERIFY(frm.btnExit1->isEnabled());
    frm.edtName1->setText(QStringLiteral("总仓库"));
    // Enter in a box moves on; it does not store the warehouse half typed.
    QTest::keyClick(frm.edtName1, Qt::Key_Return);
    QVERIFY(frm.EditorShown());
    QCOMPARE(HouseNames(*db_), QStringList());
    frm.edtMgr1->setText(QStringLiteral("王"));
    QVERIFY(frm.OkClick());
    QVERIFY(!frm.EditorShown());
    QCOMPARE(HouseNames(*db_), QStringList{"总仓库"});
    // After OK, the set's current row is the new warehouse, which got Id 1 in the empty table.
    QCOMPARE(frm.HouseSet()->IdFld->AsInteger(), 1);
    QSqlQuery q = db_->NewQuery();
    db_->RunQuery(q, QStringLiteral("select Id, Mgr from warehouse"), {});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toString(), QStringLiteral("王"));
    // Shown at once, without reading the table again.
    QCOMPARE(GridColumn(frm.grdHouse1, 0), QStringList{"总仓库"});
}

void HouseListTest::editAndMissingName() {
    TStockFixture f(*db_);
    f.House(1);
    f.House(2);
    THouseListFrm frm(nullptr, db_);
    frm.HouseSet()->Last();
    frm.EditClick();
    QCOMPARE(frm.EditedId(), 2);
    frm.edtName1->clear();
    QVERIFY(!frm.OkClick());
    // An empty name is refused with this prompt, and the editor stays open for a retry.
    QCOMPARE(prompts_->Last(), QStringLiteral("\r\n名称 必须填写.\t"));
    QVERIFY(frm.EditorShown());
    frm.edtName1->setText(QStringLiteral("改名"));
    QVERIFY(frm.OkClick());
    QCOMPARE(HouseNames(*db_).at(1), QStringLiteral("改名"));
    QCOMPARE(GridColumn(frm.grdHouse1, 0).at(1), QStringLiteral("改名"));
    QCOMPARE(frm.grdHouse1->Model()->rowCount(), 2);
    frm.EditClick();
    // Cancel closes the editor and enables the list's commands again.
    frm.CancelClick();
    QVERIFY(!frm.EditorShown());
    QVERIFY(frm.btnDelete1->isEnabled());
}

void HouseListTest::usedWarehouseIsNotDeleted() {
    TStockFixture f(*db_);
    f.Ware(1, 1);
    f.PutIn(QDate(2021, 1, 1), 1, 1, 5, 2);
    f.House(2);
    THouseListFrm frm(nullptr, db_);
    const QStringList before = HouseNames(*db_);
    // The fixture leaves two warehouses: the first referenced by a document, the second not.
    QCOMPARE(before.size(), 2);

    frm.HouseSet()->First();
    // Confirming lets the delete reach its reference check; the first prompt must be the
    // confirmation and the last the refusal.
    prompts_->Answers << true;
    QVERIFY(!frm.DeleteClick());
    QCOMPARE(prompts_->Prompts.first().first, TPromptKind::ConfirmDelete);
    QVERIFY(prompts_->Last().startsWith(QStringLiteral(
        "\r\n为了数据的完整性,现在不能删除该资料,因为有的单据中已引用了,除非先把相关的单据删除."
        "\r\n如果是初始使用，请选择“文件”菜单里的初始数据功能来清除. 系统描述如下:\r\n")));
    QCOMPARE(HouseNames(*db_), before);
    QCOMPARE(frm.grdHouse1->Model()->rowCount(), 2);

    // The unused one goes, from the database and the list; declining the question keeps it.
    frm.HouseSet()->Last();
    // Declining the confirmation deletes nothing and returns false.
    prompts_->Answers << false;
    QVERIFY(!frm.DeleteClick());
    QCOMPARE(HouseNames(*db_), before);
    prompts_->Answers << true;
    QVERIFY(frm.DeleteClick());
    QCOMPARE(HouseNames(*db_), QStringList{before.first()});
    QCOMPARE(GridColumn(frm.grdHouse1, 0), QStringList{before.first()});
}

void HouseListTest::rightIsChecked() {
    THouseListFrm frm(nullptr, db_);
    AppOperator().LoginId = QStringLiteral("li");
    // Rights without 13 make AddClick abort with EAbort after the no-right prompt naming 13, and
    // no editor opens.
    AppOperator().Rights = QStringLiteral(",14,");
    QVERIFY_THROWS_EXCEPTION(EAbort, frm.AddClick());
    QCOMPARE(prompts_->Last(),
             QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(13).\t"));
    QVERIFY(!frm.EditorShown());
    AppOperator().Rights = QStringLiteral(",13,");
    frm.AddClick();
    QVERIFY(frm.EditorShown());
}

// Empty rights keep the "sa" login. 10002 is the right the print refusal names.
void HouseListTest::printHandsTheListToItsGroup_data() {
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("printed");
    QTest::newRow("sa") << QString() << true;
    QTest::newRow("print right") << QStringLiteral(",13,10002,") << true;
    QTest::newRow("no print right") << QStringLiteral(",13,") << false;
}

void HouseListTest::printHandsTheListToItsGroup() {
    QFETCH(QString, rights);
    QFETCH(bool, printed);
    TStockFixture f(*db_);
    f.House(1);
    THouseListFrm frm(nullptr, db_);
    if (!rights.isEmpty()) {
        AppOperator().LoginId = QStringLiteral("li");
        AppOperator().Rights = rights;
    }
    // Records each print window opened, with its group and the data sets handed to it.
    PrintDialogRecorder windows;
    QTest::mouseClick(frm.btnPrint1, Qt::LeftButton);
    if (!printed) {
        QVERIFY(windows.Groups.isEmpty());
        QCOMPARE(prompts_->Last(),
                 QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(10002).\t"));
        return;
    }
    // One print window for group 201, given the window's own set under the name d0.
    QCOMPARE(windows.Groups, QList<int>{201});
    QCOMPARE(windows.Data.first().Sets.size(), 1);
    QCOMPARE(windows.Data.first().Sets.first().first, QStringLiteral("d0"));
    QCOMPARE(windows.Data.first().Sets.first().second, frm.HouseSet());
}

LUMORA_UI_TEST_MAIN(HouseListTest)
#include "ui_houselist.moc"
