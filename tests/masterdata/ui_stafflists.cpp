/*
 * Runs the department list and the employee list through the same checks via StaffList. StaffList
 * bundles a form with its table name, grid, data set, name box, and calls for OK and the edited
 * Id, so each data-driven test opens either list by "dept" or "employee". The tests cover layout,
 * Enter moving through the edit panel, adding to and editing an empty table, refusal of a blank
 * name, deletion blocked by use on a stock-in, rights checks, printing, and round trips of every
 * field. Stored values are read back with SQL and compared with what the grid shows. Before each
 * test, init opens a fresh database, logs in "sa" and creates a PromptRecorder that captures
 * prompts and supplies answers.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "data/Abort.h"
#include "data/Operator.h"
#include "masterdata/ui/DeptListFrm.h"
#include "masterdata/ui/EmployeeListFrm.h"
#include "shell/HelpPages.h"
#include "support/PrintDialogRecorder.h"
#include "support/StockFixture.h"
#include "support/UiTestMain.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzMemo.h"

namespace {

// Returns the first column of every result row as strings, in the query's order.
QStringList Column(TDatabase& db, const QString& sql) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, sql, {});
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// Reads the display text of one grid column from the grid's model, which is what the user sees.
QStringList GridColumn(const TqzDBGrid* grid, int column) {
    QStringList texts;
    for (int r = 0; r < grid->Model()->rowCount(); ++r)
        texts << grid->Model()->index(r, column).data().toString();
    return texts;
}

// One of the two lists, reached through what they share.
struct StaffList {
    // Owns the form. Grid, Set and Name are taken from that form and used only while Frm holds it.
    std::unique_ptr<TRefListFrm> Frm;
    QString Table;
    TqzDBGrid* Grid;
    TDataSet* Set;
    TqzEdit* Name;
    std::function<bool()> Ok;
    std::function<int()> EditedId;
};

// "dept" opens the department list and any other value opens the employee list. The lambdas
// capture the raw form pointer that list.Frm owns.
StaffList OpenList(const QString& which, TDatabase* db) {
    StaffList list;
    if (which == QLatin1String("dept")) {
        auto* frm = new TDeptListFrm(nullptr, db);
        list = {std::unique_ptr<TRefListFrm>(frm),
                QStringLiteral("department"),
                frm->grdDept1,
                frm->DeptSet(),
                frm->edtName1,
                [frm] { return frm->OkClick(); },
                [frm] { return frm->EditedId(); }};
    } else {
        auto* frm = new TEmployeeListFrm(nullptr, db);
        list = {std::unique_ptr<TRefListFrm>(frm),
                QStringLiteral("employee"),
                frm->grdEmployee1,
                frm->EmployeeSet(),
                frm->edtName1,
                [frm] { return frm->OkClick(); },
                [frm] { return frm->EditedId(); }};
    }
    return list;
}

void AddDept(TDatabase& db, const QString& name) {
    RDept record;
    record.Name = name;
    QVERIFY(TDeptSet::Save(record, db));
}

// Sex and note default to empty strings.
void AddEmployee(TDatabase& db, const QString& name, const QString& sex = QString(),
                 const QString& note = QString()) {
    REmployee record;
    record.Name = name;
    record.Sex = sex;
    record.Note = note;
    QVERIFY(TEmployeeSet::Save(record, db));
}

}  // namespace

class StaffListsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void looksLikeTheList_data();
    void looksLikeTheList();
    void enterFlowsThroughTheEditPanel_data();
    void enterFlowsThroughTheEditPanel();
    void addToEmptyTable_data();
    void addToEmptyTable();
    void missingName_data();
    void missingName();
    void usedRowIsNotDeleted_data();
    void usedRowIsNotDeleted();
    void rightIsChecked_data();
    void rightIsChecked();
    void printHandsTheListToItsGroup_data();
    void printHandsTheListToItsGroup();
    void deptFieldsRoundTrip();
    void employeeFieldsRoundTrip_data();
    void employeeFieldsRoundTrip();

private:
    TDatabase* db_ = nullptr;
    PromptRecorder* prompts_ = nullptr;
};

void StaffListsTest::init() {
    db_ = new TDatabase(QStringLiteral("t_stafflists"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
    prompts_ = new PromptRecorder;
}

void StaffListsTest::cleanup() {
    delete prompts_;
    delete db_;
}

void StaffListsTest::looksLikeTheList_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("gridNumber");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("dept") << "dept"
                          << "DeptListFrm"
                          << "部门或外加工户" << 116
                          << QStringList{"部门名称", "负责人", "电话", "传真", "地址"};
    QTest::newRow("employee") << "employee"
                              << "EmployeeListFrm"
                              << "职员" << 99
                              << QStringList{"姓名", "性别", "联系电话", "联系地址"};
}

void StaffListsTest::looksLikeTheList() {
    QFETCH(QString, which);
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    QFETCH(int, gridNumber);
    QFETCH(QStringList, titles);
    StaffList list = OpenList(which, db_);
    QCOMPARE(list.Frm->objectName(), objectName);
    QCOMPARE(list.Frm->windowTitle(), caption);
    // Both lists open at the same fixed size.
    QCOMPARE(list.Frm->size(), QSize(660, 460));
    // The help topic must map to a help page file.
    QVERIFY(!HelpPageFile(list.Frm->HelpTopic()).isEmpty());
    QCOMPARE(list.Grid->LayoutId(), gridNumber);
    // The grid holds focus when the list opens, and the edit panel starts hidden.
    QCOMPARE(list.Frm->focusWidget(), list.Grid);
    QVERIFY(list.Frm->btnImport1);
    QVERIFY(!list.Frm->EditorShown());
    QStringList shown;
    // Header titles are collected in column order.
    for (int c = 0; c < list.Grid->Model()->columnCount(); ++c)
        shown << list.Grid->Model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(shown, titles);
}

// Enter moves from box to box in the order the boxes are shown, and never stores the record
// half typed; the memo keeps Enter for its lines.
void StaffListsTest::enterFlowsThroughTheEditPanel_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("dept") << "dept" << QStringList{"edtName1", "edtManager1", "edtTel1",
                                                   "edtFax1",  "edtAddress1", "memDescribe1"};
    QTest::newRow("employee") << "employee"
                              << QStringList{"edtName1", "cbSex1", "edtTel1", "edtAddr1",
                                             "edtNote1"};
}

void StaffListsTest::enterFlowsThroughTheEditPanel() {
    QFETCH(QString, which);
    QFETCH(QStringList, order);
    StaffList list = OpenList(which, db_);
    list.Frm->show();
    // The window must be active before focus checks mean anything.
    QVERIFY(QTest::qWaitForWindowActive(list.Frm.get()));
    // AddClick opens the edit panel with the name box focused.
    list.Frm->AddClick();
    QVERIFY(list.Name->hasFocus());
    list.Name->setText(QStringLiteral("甲"));
    // The list starts with the name box; each of the order.size() - 1 Return presses must move
    // focus to the next box in order.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
    QVERIFY(list.Frm->EditorShown());
    // Moving with Enter stored nothing.
    QCOMPARE(Column(*db_, QStringLiteral("select Name from ") + list.Table), QStringList());
    // Tab goes on from the last field to "确定".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnOk1"));
}

void StaffListsTest::addToEmptyTable_data() {
    QTest::addColumn<QString>("which");
    QTest::newRow("dept") << "dept";
    QTest::newRow("employee") << "employee";
}

void StaffListsTest::addToEmptyTable() {
    QFETCH(QString, which);
    StaffList list = OpenList(which, db_);
    QCOMPARE(list.Grid->Model()->rowCount(), 0);
    list.Frm->AddClick();
    QVERIFY(list.Frm->EditorShown());
    // A new record has no Id while it is being edited.
    QCOMPARE(list.EditedId(), 0);
    list.Name->setText(QStringLiteral("第一"));
    QVERIFY(list.Ok());
    QVERIFY(!list.Frm->EditorShown());
    // The first row in an empty table gets Id 1.
    QCOMPARE(Column(*db_, QStringLiteral("select Id from ") + list.Table), QStringList{"1"});
    QCOMPARE(Column(*db_, QStringLiteral("select Name from ") + list.Table), QStringList{"第一"});
    // Shown at once, without reading the table again; a second one follows under Id 2.
    QCOMPARE(GridColumn(list.Grid, 0), QStringList{"第一"});
    // The data set's current record is the row just added.
    QCOMPARE(list.Set->FieldByName(QStringLiteral("Id"))->AsInteger(), 1);
    list.Frm->AddClick();
    list.Name->setText(QStringLiteral("第二"));
    QVERIFY(list.Ok());
    QCOMPARE(Column(*db_, QStringLiteral("select Id from ") + list.Table + " order by Id"),
             (QStringList{"1", "2"}));
    QCOMPARE(GridColumn(list.Grid, 0), (QStringList{"第一", "第二"}));
    // Changing the first keeps its Id and its place.
    list.Set->First();
    list.Frm->EditClick();
    QCOMPARE(list.EditedId(), 1);
    list.Name->setText(QStringLiteral("改名"));
    QVERIFY(list.Ok());
    QCOMPARE(Column(*db_, QStringLiteral("select Name from ") + list.Table + " order by Id"),
             (QStringList{"改名", "第二"}));
    QCOMPARE(GridColumn(list.Grid, 0), (QStringList{"改名", "第二"}));
}

void StaffListsTest::missingName_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");
    // The texts include the leading CR LF and trailing tab exactly as the recorder receives them.
    const QString dept = QStringLiteral("\r\n名称 必须填写.\t");
    const QString employee = QStringLiteral("\r\n姓名 必须填写.\t");
    QTest::newRow("dept empty") << "dept"
                                << "" << dept << int(TPromptKind::Warning);
    QTest::newRow("dept blanks") << "dept"
                                 << "   " << dept << int(TPromptKind::Warning);
    QTest::newRow("employee empty") << "employee"
                                    << "" << employee << int(TPromptKind::Info);
    QTest::newRow("employee blanks") << "employee"
                                     << "  " << employee << int(TPromptKind::Info);
}

void StaffListsTest::missingName() {
    QFETCH(QString, which);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, kind);
    StaffList list = OpenList(which, db_);
    list.Frm->AddClick();
    list.Name->setText(typed);
    // The refusal raises exactly one prompt, keeps the panel open with focus back on the name box,
    // and stores or shows nothing.
    QVERIFY(!list.Ok());
    QCOMPARE(prompts_->Texts(), QStringList{message});
    QCOMPARE(prompts_->Prompts.first().first, TPromptKind(kind));
    QVERIFY(list.Frm->EditorShown());
    QCOMPARE(list.Frm->focusWidget(), list.Name);
    QCOMPARE(Column(*db_, QStringLiteral("select Name from ") + list.Table), QStringList());
    QCOMPARE(list.Grid->Model()->rowCount(), 0);
}

// A department or employee named on a stock-in cannot go: the integrity message with the
// database's own words, and the row stays in the database and in the list. An unused one goes.
void StaffListsTest::usedRowIsNotDeleted_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("use");
    QTest::newRow("dept") << "dept"
                          << "update putin set DeptId=1";
    QTest::newRow("employee") << "employee"
                              << "update putin set HandmanId=1";
}

void StaffListsTest::usedRowIsNotDeleted() {
    QFETCH(QString, which);
    QFETCH(QString, use);
    TStockFixture f(*db_);
    // The fixture stores a ware and one stock-in; the data row's SQL then points that stock-in at
    // Id 1.
    f.Ware(1, 1);
    f.PutIn(QDate(2021, 1, 1), 1, 1, 5, 2);
    const bool dept = which == QLatin1String("dept");
    // "用了" gets Id 1, the one the stock-in names, and "没用" gets Id 2.
    for (const QString& name : {QStringLiteral("用了"), QStringLiteral("没用")})
        dept ? AddDept(*db_, name) : AddEmployee(*db_, name);
    db_->ExecSql(use);
    StaffList list = OpenList(which, db_);
    const QString names = QStringLiteral("select Name from ") + list.Table + " order by Id";

    list.Set->First();
    // Deletion is confirmed, yet it still fails because the row is in use.
    prompts_->Answers << true;
    QVERIFY(!list.Frm->DeleteClick());
    QCOMPARE(prompts_->Prompts.first().first, TPromptKind::ConfirmDelete);
    QCOMPARE(prompts_->Prompts.first().second, QStringLiteral("\r您确定要删除 用了 吗?\t\t"));
    const QString refusal = QStringLiteral(
        "\r\n为了数据的完整性,现在不能删除该资料,因为有的单据中已引用了,除非先把相关的单据删除."
        "\r\n如果是初始使用，请选择“文件”菜单里的初始数据功能来清除. 系统描述如下:\r\n");
    QVERIFY(prompts_->Last().startsWith(refusal));
    // More than two characters of the database's own message must follow the fixed text.
    QVERIFY(prompts_->Last().size() > refusal.size() + 2);  // the database's own words follow
    QCOMPARE(Column(*db_, names), (QStringList{"用了", "没用"}));
    QCOMPARE(GridColumn(list.Grid, 0), (QStringList{"用了", "没用"}));

    list.Set->Last();
    // Answering no leaves both rows, and DeleteClick reports false.
    prompts_->Answers << false;
    QVERIFY(!list.Frm->DeleteClick());
    QCOMPARE(Column(*db_, names), (QStringList{"用了", "没用"}));
    // Confirming this time deletes the unused row from the table and from the grid.
    prompts_->Answers << true;
    QVERIFY(list.Frm->DeleteClick());
    QCOMPARE(Column(*db_, names), QStringList{"用了"});
    QCOMPARE(GridColumn(list.Grid, 0), QStringList{"用了"});
}

void StaffListsTest::rightIsChecked_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("right");
    QTest::newRow("dept") << "dept" << 11;
    QTest::newRow("employee") << "employee" << 12;
}

void StaffListsTest::rightIsChecked() {
    QFETCH(QString, which);
    QFETCH(int, right);
    StaffList list = OpenList(which, db_);
    AppOperator().LoginId = QStringLiteral("li");
    // Rights is a comma-wrapped list of numbers; ",13,14," holds neither 11 nor 12, and the login
    // is no longer "sa".
    AppOperator().Rights = QStringLiteral(",13,14,");
    // Without the right, AddClick shows the message naming the right's number and then throws
    // EAbort.
    QVERIFY_THROWS_EXCEPTION(EAbort, list.Frm->AddClick());
    QCOMPARE(prompts_->Last(),
             QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(%1).\t").arg(right));
    QVERIFY(!list.Frm->EditorShown());
    // Granting just that number is enough for AddClick to open the panel.
    AppOperator().Rights = QStringLiteral(",%1,").arg(right);
    list.Frm->AddClick();
    QVERIFY(list.Frm->EditorShown());
}

void StaffListsTest::printHandsTheListToItsGroup_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("group");
    QTest::newRow("dept") << "dept" << 116;
    QTest::newRow("employee") << "employee" << 99;
}

void StaffListsTest::printHandsTheListToItsGroup() {
    QFETCH(QString, which);
    QFETCH(int, group);
    StaffList list = OpenList(which, db_);
    // Records the print windows the form asks for; each list's group is the same number as its
    // grid layout Id in looksLikeTheList.
    PrintDialogRecorder windows;
    QTest::mouseClick(list.Frm->btnPrint1, Qt::LeftButton);
    QCOMPARE(windows.Groups, QList<int>{group});
    QCOMPARE(windows.Data.first().Sets.size(), 1);
    // The only data set handed over is the list's own set.
    QCOMPARE(windows.Data.first().Sets.first().second, list.Set);
}

// Every box of the department reaches its column and comes back, the description with its
// line breaks.
void StaffListsTest::deptFieldsRoundTrip() {
    TDeptListFrm frm(nullptr, db_);
    frm.AddClick();
    frm.edtName1->setText(QStringLiteral("加工一厂"));
    frm.edtManager1->setText(QStringLiteral("张三"));
    frm.edtTel1->setText(QStringLiteral("010-1"));
    frm.edtFax1->setText(QStringLiteral("010-2"));
    frm.edtAddress1->setText(QStringLiteral("北京"));
    frm.memDescribe1->setPlainText(QStringLiteral("第一行\n第二行"));
    QVERIFY(frm.OkClick());
    QSqlQuery q = db_->NewQuery();
    db_->RunQuery(q,
                  QStringLiteral("select Name, Manager, Tel, Fax, Address, Describe "
                                 "from department"),
                  {});
    QVERIFY(q.next());
    QStringList stored;
    // The six columns are read in the order of the select.
    for (int c = 0; c < 6; ++c)
        stored << q.value(c).toString();
    QCOMPARE(stored, (QStringList{"加工一厂", "张三", "010-1", "010-2", "北京", "第一行\n第二行"}));

    // A second form reads the table afresh; its current row is the only one, Id 1.
    TDeptListFrm again(nullptr, db_);
    again.EditClick();
    QCOMPARE(again.EditedId(), 1);
    QCOMPARE(again.edtManager1->text(), QStringLiteral("张三"));
    QCOMPARE(again.edtAddress1->text(), QStringLiteral("北京"));
    QCOMPARE(again.memDescribe1->toPlainText(), QStringLiteral("第一行\n第二行"));
}

// The sex box offers the two words; what is stored comes back into the box and is stored
// again unchanged, a word an import brought included, as is a note of several lines.
void StaffListsTest::employeeFieldsRoundTrip_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("男") << "男" << 0;
    QTest::newRow("女") << "女" << 1;
    // A word that is not one of the two items leaves the index at -1 but must still show as the
    // box's text.
    QTest::newRow("imported") << "M" << -1;
    QTest::newRow("none") << "" << -1;
}

void StaffListsTest::employeeFieldsRoundTrip() {
    QFETCH(QString, stored);
    QFETCH(int, index);
    // "老王" gets Id 1 with "女", and "小李" gets Id 2 with the data row's word and a two-line note.
    AddEmployee(*db_, QStringLiteral("老王"), QStringLiteral("女"));
    AddEmployee(*db_, QStringLiteral("小李"), stored, QStringLiteral("一行\n二行"));
    TEmployeeListFrm frm(nullptr, db_);
    QCOMPARE(frm.cbSex1->count(), 2);
    QCOMPARE(frm.cbSex1->itemText(0), QStringLiteral("男"));
    QCOMPARE(frm.cbSex1->itemText(1), QStringLiteral("女"));
    // The box shows each row's own word, not the one shown before.
    frm.EmployeeSet()->First();
    frm.EditClick();
    QCOMPARE(frm.cbSex1->currentText(), QStringLiteral("女"));
    // Cancel closes the panel before another row is made current.
    frm.CancelClick();
    frm.EmployeeSet()->Last();
    frm.EditClick();
    QCOMPARE(frm.cbSex1->currentText(), stored);
    QCOMPARE(frm.cbSex1->currentIndex(), index);
    // Only the telephone changes, so sex and note must be stored again exactly as they were.
    frm.edtTel1->setText(QStringLiteral("139"));
    QVERIFY(frm.OkClick());
    QCOMPARE(Column(*db_, QStringLiteral("select Sex from employee where Id=2")),
             QStringList{stored});
    QCOMPARE(Column(*db_, QStringLiteral("select Note from employee where Id=2")),
             QStringList{"一行\n二行"});
    // Column 1 of the grid is the sex, and row 1 is "小李".
    QCOMPARE(GridColumn(frm.grdEmployee1, 1).at(1), stored);

    // A new employee starts with no sex chosen; the chosen word is stored.
    frm.AddClick();
    // A new employee starts with an empty sex box, not the word of the row edited before.
    QCOMPARE(frm.cbSex1->currentText(), QString());
    frm.edtName1->setText(QStringLiteral("新人"));
    frm.cbSex1->setCurrentIndex(1);
    QVERIFY(frm.OkClick());
    // The third employee gets Id 3 and stores the chosen "女".
    QCOMPARE(Column(*db_, QStringLiteral("select Sex from employee where Id=3")),
             QStringList{"女"});
}

LUMORA_UI_TEST_MAIN(StaffListsTest)
#include "ui_stafflists.moc"
