/*
 * Checks the dialog that lists wares a save would take into negative stock, and its use as the
 * stock-shortage handler of a stock-out save. One fresh test database with the document fixture
 * serves the whole class. FillShortage puts two short wares into a TuWareStockSet, and
 * ClickWhenShown queues a click that runs once the dialog's modal loop is up and records the
 * dialog's title. The tests check the read-only grid, which buttons show for a warning or a
 * refusal, the print and functions popups, and, with the installed handler, whether a real
 * stock-out is stored.
 */
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "data/AppSettings.h"
#include "documents/DocumentFixture.h"
#include "documents/StockCheck.h"
#include "documents/TakeoutBill2.h"
#include "documents/ui/StockNotEnoughDlgFrm.h"
#include "shell/HelpPages.h"
#include "support/PrintDialogRecorder.h"
#include "support/UiTestMain.h"
#include "valuation/uWareStockSet.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzPopupMenu.h"

namespace {

// Two short wares as a save finds them.
void FillShortage(TuWareStockSet& set) {
    const struct {
        int Id;
        const char* Code;
        double Stock;
    } rows[] = {{1, "A001", -3}, {2, "A002", -0.5}};
    // Each row is appended and posted on its own, so the set holds two records: A001 at -3 and
    // A002 at -0.5.
    for (const auto& r : rows) {
        set.Append();
        set.WareIdFld->SetValue(r.Id);
        set.WareCodeFld->SetValue(QString::fromLatin1(r.Code));
        set.WareUnitFld->SetValue(QStringLiteral("个"));
        set.WareInPriceFld->SetValue(1.5);
        set.WareOutPriceFld->SetValue(2.5);
        set.StockQtyFld->SetValue(r.Stock);
        set.Post();
    }
}

// Clicks the named band button of the dialog once it is shown modally; the name it found is
// kept so a test sees the dialog came up.
void ClickWhenShown(const QString& button, QStringList* shown) {
    // A zero-delay timer fires only after Execute has entered its modal loop, so the active modal
    // widget is the dialog by then.
    QTimer::singleShot(0, [button, shown] {
        auto* frm = qobject_cast<TStockNotEnoughDlgFrm*>(QApplication::activeModalWidget());
        // When no dialog is up nothing is recorded, so a test that expected the dialog fails at
        // its comparison of the shown titles.
        if (!frm)
            return;
        *shown << frm->windowTitle();
        if (auto* b = frm->findChild<QPushButton*>(button))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            frm->reject();
    });
}

RTakeout ShortTakeout() {
    RTakeout r;
    r.BizDate = QDate(2026, 3, 2);
    r.HouseId = 1;
    r.SignId = 1;
    r.Billman = AppOperator().LoginId;
    RTakeoutdl l;
    l.WareId = 1;
    l.WareCode = QStringLiteral("A001");
    // A stock-out of 3 of ware 1 at 1.00 from house 1, which the tests expect to come up short.
    l.Qty = 3;
    l.Price = 1;
    l.Fund = 3;
    r.Lines = {l};
    return r;
}

}  // namespace

class StockNotEnoughTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsTheShortWaresReadOnly();
    void buttonsByControl_data();
    void buttonsByControl();
    void printHeadsThePopupAndUsesGroup108();
    void functionsDropsThePopupBelowTheButton();
    void installedDialogDecidesTheSave_data();
    void installedDialogDecidesTheSave();
    void helpPageExists();
};

void StockNotEnoughTest::initTestCase() {
    // The database is opened once for the class, not for each test, so the stock-out test deletes
    // earlier stock-outs itself.
    QVERIFY(OpenFreshTestDatabase(AppDatabase()));
    AddDocumentFixture(AppDatabase());
    LogInAs(QStringLiteral("sa"));
}

void StockNotEnoughTest::cleanupTestCase() {
    // The handler and the control setting are global, so they are reset for whatever runs after
    // this class.
    SetStockShortageHandler({});
    AppSettings().NegativeStockControl = 0;
}

void StockNotEnoughTest::showsTheShortWaresReadOnly() {
    TuWareStockSet set;
    FillShortage(set);
    TStockNotEnoughDlgFrm frm;
    frm.SetDataSet(&set);
    QCOMPARE(frm.objectName(), QStringLiteral("StockNotEnoughDlgFrm"));
    QCOMPARE(frm.windowTitle(), QStringLiteral("提示"));
    QCOMPARE(frm.lblTitle1->text(), QStringLiteral("操作将产生以下负库存："));
    QCOMPARE(frm.DataSet(), &set);
    // The grid uses layout 310 and is read-only as a whole; the id columns are left out of the
    // layout, and the stock column cannot be edited.
    QCOMPARE(frm.grdStock1->LayoutId(), 310);
    QVERIFY(frm.grdStock1->ReadOnly());
    QCOMPARE(frm.grdStock1->Model()->rowCount(), 2);
    QStringList captions;
    for (int c = 0; c < frm.grdStock1->ColumnCount(); ++c)
        if (frm.grdStock1->Column(c).Visible)
            captions << frm.grdStock1->Column(c).Caption;
    for (const char* caption : {"货号", "单位", "入库参考价", "出库参考价", "库存"})
        QVERIFY2(captions.contains(QString::fromUtf8(caption)), caption);
    QCOMPARE(frm.grdStock1->FindColumn(QStringLiteral("WareId")), -1);
    QCOMPARE(frm.grdStock1->FindColumn(QStringLiteral("WareCostId")), -1);
    const int stock = frm.grdStock1->FindColumn(QStringLiteral("StockQty"));
    QVERIFY(stock >= 0);
    QVERIFY(!frm.grdStock1->CanEdit(stock));
}

void StockNotEnoughTest::buttonsByControl_data() {
    QTest::addColumn<bool>("mayGoOn");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("warn, 确定 saves") << true << "btnOK1" << true;
    QTest::newRow("warn, 取消 does not") << true << "btnCancel1" << false;
    // When the save may not go on, the dialog has no cancel button and its OK only closes it, so
    // Execute returns false.
    QTest::newRow("refuse, 确定 only closes") << false << "btnOK1" << false;
}

void StockNotEnoughTest::buttonsByControl() {
    QFETCH(bool, mayGoOn);
    QFETCH(QString, button);
    QFETCH(bool, goesOn);
    TuWareStockSet set;
    FillShortage(set);
    {
        // This editor is shown modelessly only to read which buttons are visible; it is destroyed
        // at the end of the block, before Execute shows its own modal dialog.
        TStockNotEnoughDlgFrm frm;
        frm.SetMayGoOn(mayGoOn);
        frm.show();
        QCOMPARE(frm.CancelButton()->isVisible(), mayGoOn);
        QVERIFY(frm.OkButton()->isVisible());
        QVERIFY(frm.HelpButton()->isVisible());
        QVERIFY(frm.btnFunctions1->isVisible());
        QCOMPARE(frm.btnFunctions1->text(), QStringLiteral("功能 ▼"));
        QVERIFY(!frm.lblHint1->text().isEmpty());
    }
    QStringList shown;
    ClickWhenShown(button, &shown);
    // Execute returns true only when going on is allowed and OK is clicked.
    QCOMPARE(TStockNotEnoughDlgFrm::Execute(set, mayGoOn), goesOn);
    QCOMPARE(shown, QStringList{QStringLiteral("提示")});
}

void StockNotEnoughTest::printHeadsThePopupAndUsesGroup108() {
    TuWareStockSet set;
    FillShortage(set);
    TStockNotEnoughDlgFrm frm;
    frm.SetDataSet(&set);
    const QList<QAction*> items = frm.grdStock1->PopupMenuQz()->actions();
    // The popup holds print, a separator and further items, so more than two actions are expected.
    QVERIFY(items.size() > 2);
    QCOMPARE(items[0]->text(), QStringLiteral("打印"));
    QVERIFY(items[1]->isSeparator());
    PrintDialogRecorder windows;
    items[0]->trigger();
    // The print action opens print-dialog group 108 with the shortage set as its single data set.
    QCOMPARE(windows.Groups, QList<int>{108});
    QCOMPARE(windows.Data[0].Sets.size(), 1);
    QCOMPARE(windows.Data[0].Sets.first().second, static_cast<TDataSet*>(&set));
}

void StockNotEnoughTest::functionsDropsThePopupBelowTheButton() {
    TuWareStockSet set;
    FillShortage(set);
    TStockNotEnoughDlgFrm frm;
    frm.SetDataSet(&set);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    QTest::mouseClick(frm.btnFunctions1, Qt::LeftButton);
    QMenu* popup = frm.grdStock1->PopupMenuQz();
    QTRY_VERIFY(popup->isVisible());
    // The popup drops from the button's bottom-left corner, so its left edge matches that corner's
    // global x.
    const QPoint corner = frm.btnFunctions1->mapToGlobal(frm.btnFunctions1->rect().bottomLeft());
    QCOMPARE(popup->pos().x(), corner.x());
    popup->close();
}

void StockNotEnoughTest::installedDialogDecidesTheSave_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("saved");
    QTest::newRow("warn, 确定") << 1 << "btnOK1" << true;
    QTest::newRow("warn, 取消") << 1 << "btnCancel1" << false;
    QTest::newRow("refuse") << 2 << "btnOK1" << false;
}

// The dialog installed as the program installs it at start decides a real save.
void StockNotEnoughTest::installedDialogDecidesTheSave() {
    QFETCH(int, control);
    QFETCH(QString, button);
    QFETCH(bool, saved);
    // Installs the dialog the same way the program does at start-up, so the save below reaches it
    // through StockCheck.
    InstallStockShortageDialog();
    AppSettings().NegativeStockControl = control;
    // Lines are deleted before their headers, so the count of stored stock-outs starts at 0.
    AppDatabase().Execute(QStringLiteral("delete from takeoutdl"));
    AppDatabase().Execute(QStringLiteral("delete from takeout"));
    RTakeout r = ShortTakeout();
    QString msg;
    QStringList shown;
    ClickWhenShown(button, &shown);
    QCOMPARE(TTakeoutBill2::Save(
                 r, msg, [](QObject* o, const RTakeout& b) { return StockCheck(o, b); }, nullptr),
             saved);
    // A refused save leaves msg empty: the dialog is the only word the user gets.
    QVERIFY(msg.isEmpty());
    QCOMPARE(shown, QStringList{QStringLiteral("提示")});
    QCOMPARE(CountOf(AppDatabase(), QStringLiteral("select count(*) from takeout")), saved ? 1 : 0);
}

void StockNotEnoughTest::helpPageExists() {
    TStockNotEnoughDlgFrm frm;
    QVERIFY(!HelpPageFile(frm.HelpTopic()).isEmpty());
}

LUMORA_UI_TEST_MAIN(StockNotEnoughTest)
#include "ui_stocknotenough.moc"
