/*
 * Drives the stock-in and stock-out type list form against a fresh test database for each test.
 * Helpers insert rows straight into the putintype and takeoutype tables and read them back. Each
 * test builds a TIotypeListFrm, switches kinds, adds, edits, deletes or prints, then checks both
 * the grid model and the stored rows. init opens the database and logs in as "sa" before every
 * test, and cleanup frees the recorder and database after it, so no test sees another's rows or
 * operator. The PromptRecorder captures every message and hands out queued yes/no answers to
 * confirmations in order.
 */
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest/QTest>

#include "data/Abort.h"
#include "data/Operator.h"
#include "masterdata/PutinTypeSet.h"
#include "masterdata/ui/IotypeListFrm.h"
#include "shell/HelpPages.h"
#include "support/PrintDialogRecorder.h"
#include "support/StockFixture.h"
#include "support/UiTestMain.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzEdit.h"

namespace {

// The stored types of a table as "Id:Name", the flags as "?" when Null.
QStringList StoredTypes(TDatabase& db, const QString& table) {
    // Runs the select with no parameters; the table name is formatted into the SQL text, so
    // callers pass only the fixed table names used in this file.
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, QStringLiteral("select Id, Name, Corp, Dept from %1 order by Id").arg(table),
                {});
    QStringList rows;
    while (q.next()) {
        // Each row reads as "Id:Name", and a non-Null Corp or Dept appends " flags", so an
        // expected "1:其他" proves both columns stayed Null.
        QString row = q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        if (!q.value(2).isNull() || !q.value(3).isNull())
            row += QStringLiteral(" flags");
        rows << row;
    }
    return rows;
}

// Reads column 0 of every model row, the only column the grid has, giving the visible names top to
// bottom.
QStringList GridNames(const TqzDBGrid* grid) {
    QStringList texts;
    for (int r = 0; r < grid->Model()->rowCount(); ++r)
        texts << grid->Model()->index(r, 0).data().toString();
    return texts;
}

// Only Id and Name are written, as bound parameters; the other columns keep their defaults.
void AddType(TDatabase& db, const QString& table, int id, const QString& name) {
    db.ExecSql(QStringLiteral("insert into %1 (Id, Name) values (:Id, :Name)").arg(table),
               {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Name"), name)});
}

}  // namespace

// Qt Test class: each private slot is a test function, and each _data slot feeds rows to the slot
// of the same name without the suffix.
class IotypeListTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void looksLikeTheList();
    void switchShowsEachKind();
    void addStoresIntoTheChosenKind_data();
    void addStoresIntoTheChosenKind();
    void missingName_data();
    void missingName();
    void deleteRemovesFromTheShownKind();
    void usedTypeRefusalReachesTheErrorDisplay();
    void rightIsChecked();
    void printHandsTheShownKindToGroup98();

private:
    // Created in init and deleted in cleanup, so every test opens its own fresh database.
    TDatabase* db_ = nullptr;
    // Collects the text and kind of each prompt shown; its Answers queue is consumed one entry per
    // confirmation.
    PromptRecorder* prompts_ = nullptr;
};

// AppOperator is global, so it is cleared and set to "sa" again before each test, undoing the
// rights that rightIsChecked sets.
void IotypeListTest::init() {
    db_ = new TDatabase(QStringLiteral("t_iotypelist"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
    prompts_ = new PromptRecorder;
}

void IotypeListTest::cleanup() {
    delete prompts_;
    delete db_;
}

void IotypeListTest::looksLikeTheList() {
    AddType(*db_, QStringLiteral("putintype"), 1, QStringLiteral("采购入库"));
    TIotypeListFrm frm(nullptr, db_);
    QCOMPARE(frm.objectName(), QStringLiteral("IotypeListFrm"));
    QCOMPARE(frm.windowTitle(), QStringLiteral("出入库类型"));
    QCOMPARE(frm.size(), QSize(660, 460));
    QVERIFY(!HelpPageFile(frm.HelpTopic()).isEmpty());
    QCOMPARE(frm.grdType1->LayoutId(), 98);
    QCOMPARE(frm.rbPutin1->text(), QStringLiteral("入库类型"));
    QCOMPARE(frm.rbTakeout1->text(), QStringLiteral("出库类型"));
    QVERIFY(frm.rbPutin1->isChecked());
    QVERIFY(!frm.TakeoutShown());
    QVERIFY(!frm.btnImport1);  // the types are not imported
    // The grid holds the focus as soon as the form is constructed, before it is shown.
    QCOMPARE(frm.focusWidget(), frm.grdType1);
    QCOMPARE(frm.grdType1->Model()->columnCount(), 1);
    QCOMPARE(frm.grdType1->Model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("类别"));
    QCOMPARE(GridNames(frm.grdType1), QStringList{"采购入库"});
}

// Each switch shows the chosen kind's types and reads the layout of grid 98 again, so a
// layout saved while one kind was shown applies to the other.
void IotypeListTest::switchShowsEachKind() {
    AddType(*db_, QStringLiteral("putintype"), 1, QStringLiteral("采购入库"));
    AddType(*db_, QStringLiteral("putintype"), 2, QStringLiteral("退货入库"));
    AddType(*db_, QStringLiteral("takeoutype"), 1, QStringLiteral("销售出库"));
    TIotypeListFrm frm(nullptr, db_);
    // The form is shown and exposed before widths are set, so the widths saved and read back are
    // those of the laid-out grid.
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    frm.grdType1->SetColumnWidth(0, 231);
    QVERIFY(frm.grdType1->SaveLayout(98));

    // Clicking the stock-out button swaps the grid's dataset; the width 231 saved under layout 98
    // while stock-in types were shown must come back.
    QTest::mouseClick(frm.rbTakeout1, Qt::LeftButton);
    QVERIFY(frm.TakeoutShown());
    QCOMPARE(frm.grdType1->DataSet(), frm.TakeoutTypeSet());
    QCOMPARE(GridNames(frm.grdType1), QStringList{"销售出库"});
    QCOMPARE(frm.grdType1->LayoutId(), 98);
    QCOMPARE(frm.grdType1->columnWidth(0), 231);

    // A width saved while stock-out types are shown must apply after switching back, proving the
    // layout is reread on each switch in both directions.
    frm.grdType1->SetColumnWidth(0, 187);
    QVERIFY(frm.grdType1->SaveLayout(98));
    QTest::mouseClick(frm.rbPutin1, Qt::LeftButton);
    QVERIFY(!frm.TakeoutShown());
    QCOMPARE(frm.grdType1->DataSet(), frm.PutinTypeSet());
    QCOMPARE(GridNames(frm.grdType1), (QStringList{"采购入库", "退货入库"}));
    QCOMPARE(frm.grdType1->columnWidth(0), 187);
}

// One row per kind: whether stock-out is shown, its table, the table that must stay unchanged, and
// the label the editor must show.
void IotypeListTest::addStoresIntoTheChosenKind_data() {
    QTest::addColumn<bool>("takeout");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("otherTable");
    QTest::addColumn<QString>("label");
    QTest::newRow("入库类型") << false << "putintype"
                              << "takeoutype"
                              << "入库类型";
    QTest::newRow("出库类型") << true << "takeoutype"
                              << "putintype"
                              << "出库类型";
}

void IotypeListTest::addStoresIntoTheChosenKind() {
    QFETCH(bool, takeout);
    QFETCH(QString, table);
    QFETCH(QString, otherTable);
    QFETCH(QString, label);
    // A row in the other kind's table catches both a write to the wrong table and a grid showing
    // the wrong kind.
    AddType(*db_, otherTable, 1, QStringLiteral("另一种"));
    TIotypeListFrm frm(nullptr, db_);
    frm.ShowTakeout(takeout);
    QVERIFY(GridNames(frm.grdType1).isEmpty());

    QTest::mouseClick(frm.btnAdd1, Qt::LeftButton);
    QVERIFY(frm.EditorShown());
    // EditedId 0 marks a new record; after OK the stored Id is 1, the first Id in the empty table.
    QCOMPARE(frm.EditedId(), 0);
    QCOMPARE(frm.lblName1->text(), label);
    QCOMPARE(frm.edtName1->text(), QString());
    frm.edtName1->setText(QStringLiteral("其他"));
    // OkClick returns true when the record was stored and the editor closed.
    QVERIFY(frm.OkClick());
    QVERIFY(!frm.EditorShown());
    // Id 1 in the chosen kind's table, the flags Null; the other kind untouched.
    QCOMPARE(StoredTypes(*db_, table), QStringList{"1:其他"});
    QCOMPARE(StoredTypes(*db_, otherTable), QStringList{"1:另一种"});
    QCOMPARE(GridNames(frm.grdType1), QStringList{"其他"});
    QCOMPARE(frm.ShownSet()->IdFld->AsInteger(), 1);

    // "修改" renames the current row of the shown kind.
    frm.EditClick();
    QCOMPARE(frm.EditedId(), 1);
    QCOMPARE(frm.edtName1->text(), QStringLiteral("其他"));
    frm.edtName1->setText(QStringLiteral("其它"));
    QVERIFY(frm.OkClick());
    QCOMPARE(StoredTypes(*db_, table), QStringList{"1:其它"});
    QCOMPARE(GridNames(frm.grdType1), QStringList{"其它"});

    // Switching away and back shows the stored row again.
    frm.ShowTakeout(!takeout);
    QCOMPARE(GridNames(frm.grdType1), QStringList{"另一种"});
    frm.ShowTakeout(takeout);
    QCOMPARE(GridNames(frm.grdType1), QStringList{"其它"});
}

void IotypeListTest::missingName_data() {
    QTest::addColumn<QString>("typed");
    // Both rows must be refused: a name of only spaces and a tab counts as missing, as an empty
    // one does.
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "  \t ";
}

void IotypeListTest::missingName() {
    QFETCH(QString, typed);
    TIotypeListFrm frm(nullptr, db_);
    frm.AddClick();
    frm.edtName1->setText(typed);
    // A refused OK shows one warning, keeps the editor open, puts the focus back on the name box
    // and writes nothing.
    QVERIFY(!frm.OkClick());
    QCOMPARE(prompts_->Texts(), QStringList{"\r\n类型名称必须填写.\t\t"});
    QCOMPARE(prompts_->Prompts.first().first, TPromptKind::Warning);
    QVERIFY(frm.EditorShown());
    QCOMPARE(frm.focusWidget(), frm.edtName1);
    QCOMPARE(StoredTypes(*db_, QStringLiteral("putintype")), QStringList());
}

void IotypeListTest::deleteRemovesFromTheShownKind() {
    // Both tables hold Id 1 under the same name, so deleting from the stock-out list must leave
    // the stock-in row alone.
    AddType(*db_, QStringLiteral("putintype"), 1, QStringLiteral("同名"));
    AddType(*db_, QStringLiteral("takeoutype"), 1, QStringLiteral("同名"));
    AddType(*db_, QStringLiteral("takeoutype"), 2, QStringLiteral("报废"));
    TIotypeListFrm frm(nullptr, db_);
    frm.ShowTakeout(true);
    frm.ShownSet()->First();
    // The first confirmation is answered no and the second yes; DeleteClick returns whether the
    // row was deleted.
    prompts_->Answers << false << true;
    QVERIFY(!frm.DeleteClick());
    QCOMPARE(StoredTypes(*db_, QStringLiteral("takeoutype")), (QStringList{"1:同名", "2:报废"}));
    QVERIFY(frm.DeleteClick());
    // Both questions name the same row, since the refused delete left the cursor on it.
    QCOMPARE(prompts_->Texts(),
             (QStringList{"\r您确定要删除 同名 吗?\t\t", "\r您确定要删除 同名 吗?\t\t"}));
    QCOMPARE(StoredTypes(*db_, QStringLiteral("takeoutype")), QStringList{"2:报废"});
    QCOMPARE(StoredTypes(*db_, QStringLiteral("putintype")), QStringList{"1:同名"});
    QCOMPARE(GridNames(frm.grdType1), QStringList{"报废"});
}

// A type named on a document is kept by the database; its refusal is shown as an error of
// the command (the question that offers the error report), not as the integrity message of
// the other lists.
void IotypeListTest::usedTypeRefusalReachesTheErrorDisplay() {
    TStockFixture f(*db_);
    f.Ware(1, 1);
    f.PutIn(QDate(2021, 1, 1), 1, 1, 5, 2);  // uses stock-in type 1
    TIotypeListFrm frm(nullptr, db_);
    QCOMPARE(GridNames(frm.grdType1).size(), 1);
    prompts_->Answers << true;
    // Called directly, DeleteClick lets the database refusal out as EDatabaseError once the
    // confirmation is answered yes.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, frm.DeleteClick());

    prompts_->Clear();
    prompts_->Answers << true;
    // Clicked as a button, the same refusal is caught and shown: the delete confirmation first,
    // then a Confirm-kind question holding the exception text and the failing SQL.
    QTest::mouseClick(frm.btnDelete1, Qt::LeftButton);
    QCOMPARE(prompts_->Prompts.size(), 2);
    QCOMPARE(prompts_->Prompts.first().first, TPromptKind::ConfirmDelete);
    QCOMPARE(prompts_->Prompts.last().first, TPromptKind::Confirm);
    QVERIFY(prompts_->Last().contains(QStringLiteral("非常抱歉,系统遇到如下异常")));
    QVERIFY(!prompts_->Last().contains(QStringLiteral("为了数据的完整性")));
    QVERIFY(prompts_->Last().contains(QStringLiteral("delete from putintype")));
    QCOMPARE(StoredTypes(*db_, QStringLiteral("putintype")).size(), 1);
    QCOMPARE(GridNames(frm.grdType1).size(), 1);
}

void IotypeListTest::rightIsChecked() {
    AddType(*db_, QStringLiteral("putintype"), 1, QStringLiteral("采购入库"));
    TIotypeListFrm frm(nullptr, db_);
    // The operator changes after the form is built, so rights are checked when each command runs,
    // not when the form opens.
    AppOperator().LoginId = QStringLiteral("li");
    // Rights is a comma-wrapped list without 15, so Add and Delete each show the refusal naming
    // right 15 and throw EAbort.
    AppOperator().Rights = QStringLiteral(",11,12,");
    const QString refused =
        QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(15).\t");
    QVERIFY_THROWS_EXCEPTION(EAbort, frm.AddClick());
    QCOMPARE(prompts_->Last(), refused);
    QVERIFY_THROWS_EXCEPTION(EAbort, frm.DeleteClick());
    QCOMPARE(StoredTypes(*db_, QStringLiteral("putintype")), QStringList{"1:采购入库"});
    QVERIFY(!frm.EditorShown());
    // With right 15 alone, EditClick opens the editor.
    AppOperator().Rights = QStringLiteral(",15,");
    frm.EditClick();
    QVERIFY(frm.EditorShown());
}

void IotypeListTest::printHandsTheShownKindToGroup98() {
    TIotypeListFrm frm(nullptr, db_);
    // Records each print dialog request instead of showing it: the template group and the datasets
    // handed over.
    PrintDialogRecorder windows;
    frm.ShowTakeout(true);
    QTest::mouseClick(frm.btnPrint1, Qt::LeftButton);
    frm.ShowTakeout(false);
    QTest::mouseClick(frm.btnPrint1, Qt::LeftButton);
    // Both prints use group 98 whichever kind is shown; only the dataset differs, the stock-out
    // set first, then the stock-in set.
    QCOMPARE(windows.Groups, (QList<int>{98, 98}));
    QCOMPARE(windows.Data[0].Sets.first().second, frm.TakeoutTypeSet());
    QCOMPARE(windows.Data[1].Sets.first().second, frm.PutinTypeSet());
}

// Builds the test program's entry point for this class; the moc include after it is needed because
// the Q_OBJECT class is declared in this .cpp file.
LUMORA_UI_TEST_MAIN(IotypeListTest)
#include "ui_iotypelist.moc"
