/*
 * Tests the stock-in document editor end to end. It covers opening from the main window and its
 * right, line arithmetic under each price option, the duplicate-ware setting, and the states a
 * document moves through: new, browse, changed, audited and closed. It also covers required boxes,
 * save, audit and un-audit, warehouse rights, a failed save, cancel, stepping, the questions asked
 * on close, Enter and command keys, and the windows the editor opens. Helpers store stock-ins
 * directly through TPutinBill2::Save, fill the required header boxes, type line values as the grid
 * would, and build prompt text exactly as the prompt box formats it, so PromptRecorder captures
 * compare as plain strings. init starts a fresh editor setup and recorder for every test, and
 * cleanup drops the recorder and closes the editors.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>

#include "EditorTestSetup.h"
#include "data/AppSettings.h"
#include "data/KeyValue.h"
#include "data/NumberFormats.h"
#include "documents/BillLineSet.h"
#include "documents/ui/BillPickerFrm.h"
#include "documents/ui/PubFrm.h"
#include "documents/ui/PutinBillFrm.h"
#include "masterdata/ui/BillGrid.h"
#include "masterdata/ui/RefComboBox.h"
#include "shell/HelpPages.h"
#include "shell/ui/main1Frm.h"
#include "support/PrintDialogRecorder.h"
#include "support/UiTestMain.h"
#include "widgets/ui/qzEdit.h"

namespace {

// Builds the ware record that AddWareLine receives. Ids 1 and 2 are distinct wares, and any other
// id gets the B001 values under its own id. InPrice and OutPrice are the reference prices of the
// price options: 1.5 and 2.5 for ware 1.
RWare Ware(int id) {
    RWare w;
    w.Id = id;
    switch (id) {
        case 1:
            w.Code = QStringLiteral("A001");
            w.Name = QStringLiteral("螺丝");
            w.InPrice = 1.5;
            w.OutPrice = 2.5;
            break;
        case 2:
            w.Code = QStringLiteral("A002");
            w.Name = QStringLiteral("螺母");
            w.InPrice = 2;
            w.OutPrice = 3;
            break;
        default:
            w.Code = QStringLiteral("B001");
            w.Name = QStringLiteral("垫片");
            w.InPrice = 0.5;
            w.OutPrice = 1;
    }
    return w;
}

// A stored stock-in of house 1 with one line per ware, prepared by `billman`.
qint64 StorePutin(const QList<int>& wares, const QString& billman = QStringLiteral("sa"),
                  double price = 1) {
    RPutin r;
    r.BizDate = QDate::currentDate();
    r.HouseId = 1;
    r.SignId = 1;
    r.TypeId = 1;
    r.SupplierId = 1;
    r.HandmanId = 1;
    r.Billman = billman;
    for (int ware : wares) {
        RPutindl l;
        l.WareId = ware;
        l.Qty = 10;
        l.Price = price;
        l.Fund = 10 * price;
        r.Lines << l;
    }
    QString msg;
    if (!TPutinBill2::Save(r, msg))
        qWarning() << "stock-in not stored:" << msg;
    return r.Id;
}

// A new document with every required header box chosen and house 1.
void FillHeader(TPutinBillFrm& frm) {
    frm.cmbType1->SelectId(1);
    frm.cmbSign1->SelectId(1);
    frm.cmbHouse1->SelectId(1);
    frm.cmbHandman1->SelectId(1);
    frm.cmbSupplier1->SelectId(1);
}

// Types into the current line as the grid does and posts it.
void TypeLine(TBillLineSet* lines, const QVariant& qty, const QVariant& price,
              const QVariant& fund) {
    lines->Edit();
    if (qty.isValid())
        lines->QtyFld->SetValue(qty);
    if (price.isValid())
        lines->PriceFld->SetValue(price);
    if (fund.isValid())
        lines->FundFld->SetValue(fund);
    lines->Post();
}

// A message as its box shows it.
QString Info(const QString& text) {
    return FramePromptText(TPromptKind::Info, text);
}
QString Warning(const QString& text) {
    return FramePromptText(TPromptKind::Warning, text);
}
QString Question(const QString& text) {
    return FramePromptText(TPromptKind::Confirm, text);
}

// A null field becomes an invalid QVariant, so an empty cell compares differently from 0.
QVariant Cell(const TField* f) {
    return f->IsNull() ? QVariant() : QVariant(f->AsFloat());
}

}  // namespace

// init and cleanup run around every test function and every data row, so each one starts with an
// empty document store.
class PutinBillTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensTheNewestDocument_data();
    void opensTheNewestDocument();
    void openingNeedsItsRight();
    void lineRules_data();
    void lineRules();
    void duplicateWaresBySetting_data();
    void duplicateWaresBySetting();
    void browsedDocumentBecomesChanged_data();
    void browsedDocumentBecomesChanged();
    void auditedDocumentRefusesLines();
    void deleteByAnotherOperatorIsRefusedFirst();
    void requiredFieldsAreListed();
    void saveAuditUnauditRoundTrip();
    void houseRightsOnSaveAndAudit();
    void saveFailureIsShown();
    void cancelShowsTheStoredDocument();
    void stepsThroughDocuments();
    void closeAsksToSave_data();
    void closeAsksToSave();
    void mainWindowAsksOpenEditors_data();
    void mainWindowAsksOpenEditors();
    void enterWalksHeaderIntoGrid();
    void commandKeys_data();
    void commandKeys();
    void commandKeysOpenWindows();
    void addLineNeedsAWarehouse();
    void printAndStockOut();
    void missingSupplierIsAdded();
    void helpPageIsBundled();

private:
    // Recreated in each init; collects the text of every prompt shown and supplies the answers the
    // test queues.
    std::unique_ptr<PromptRecorder> prompts_;
};

void PutinBillTest::init() {
    QVERIFY(StartEditorTest());
    prompts_ = std::make_unique<PromptRecorder>();
}

void PutinBillTest::cleanup() {
    prompts_.reset();
    CloseEditors();
}

// documents is how many stock-ins to store first, auditNewest audits the last one, and title and
// prompts are what opening the editor must show. With no document the editor reports the not-found
// prompt and opens closed.
void PutinBillTest::opensTheNewestDocument_data() {
    QTest::addColumn<int>("documents");
    QTest::addColumn<bool>("auditNewest");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("prompts");
    QTest::newRow("no document") << 0 << false << "入库单 - 关闭"
                                 << QStringList{Info("对不起,找不到单据(0),请刷新检查.")};
    QTest::newRow("two documents") << 2 << false << "入库单 - 浏览" << QStringList{};
    QTest::newRow("newest audited") << 2 << true << "入库单 - 审核" << QStringList{};
}

void PutinBillTest::opensTheNewestDocument() {
    QFETCH(int, documents);
    QFETCH(bool, auditNewest);
    QFETCH(QString, title);
    QFETCH(QStringList, prompts);
    qint64 newest = 0;
    // Each document holds one line, of ware i + 1; newest keeps the id of the last one stored.
    for (int i = 0; i < documents; ++i)
        newest = StorePutin({i + 1});
    if (auditNewest) {
        RPutin r;
        r.Id = newest;
        QVERIFY(TPutinBill2::Load(r));
        QString msg;
        // SwitchCheck toggles the audit state, so one call audits the unaudited document.
        QVERIFY(TPutinBill2::SwitchCheck(r, msg));
    }
    Tmain1Frm main;
    const QPoint corner = main.pos();
    // Opening through the menu entry places the editor at an offset of (20, 50) from the main
    // window's position.
    main.RunEntry(QStringLiteral("mnuPutin1"));  // "入库登记"
    TBillFrm* frm = main.findChild<TPutinBillFrm*>();
    QVERIFY(frm);
    QCOMPARE(frm->pos(), corner + QPoint(20, 50));
    QCOMPARE(frm->windowTitle(), title);
    QCOMPARE(prompts_->Texts(), prompts);
    QVERIFY(frm->isVisible());
    QVERIFY(frm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!frm->isModal());
    auto* putin = qobject_cast<TPutinBillFrm*>(frm);
    QCOMPARE(putin->Current().Id, newest);
    QCOMPARE(frm->LineSet()->RecordCount(), documents ? 1 : 0);
    // A second editor opens beside the first.
    TBillFrm* second = TPubFrm::OpenBillEditor(TPubFrm::Putin, &main, -1);
    QVERIFY(second != frm);
    delete second;
    delete frm;
}

void PutinBillTest::openingNeedsItsRight() {
    StorePutin({1});
    Tmain1Frm main;
    // Logs in as li with only right 16. The stock-in editor needs right 34, so the opening is
    // refused with that number and no editor is created.
    LogInAs(QStringLiteral("li"), QStringLiteral(",16,"));
    QVERIFY(!RunCommand([&main] { TPubFrm::OpenBillEditor(TPubFrm::Putin, &main, -1); }));
    QCOMPARE(prompts_->Texts(),
             QStringList{Info("对不起,您没有该功能的操作权限,请与管理员联系(34).")});
    QVERIFY(!main.findChild<TBillFrm*>());
    // A stock count needs no right to be opened.
    TBillFrm* count = TPubFrm::OpenBillEditor(TPubFrm::Regulate, &main, -1);
    QVERIFY(count);
    delete count;
}

// option selects the price rule, qty, price and fund are what gets typed, and stockPrice, when
// non-zero, stores stock of ware 1 in house 1 at that price. The want columns are the cells after
// posting, where null means an empty cell.
void PutinBillTest::lineRules_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QVariant>("qty");
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<QVariant>("fund");
    QTest::addColumn<double>("stockPrice");  // 0: no stock in house 1
    QTest::addColumn<QVariant>("wantQty");
    QTest::addColumn<QVariant>("wantPrice");
    QTest::addColumn<QVariant>("wantFund");
    const QVariant null;
    // Quantities round to two places, 2.456 → 2.46, and prices to three, 3.14159 → 3.142. The fund
    // is 2.46 × 3.142 = 7.72932 → 7.73.
    QTest::newRow("typed, rounded half away from zero")
        << 0 << QVariant(2.456) << QVariant(3.14159) << null << 0.0 << QVariant(2.46)
        << QVariant(3.142) << QVariant(7.73);
    QTest::newRow("manual without price")
        << 0 << QVariant(3) << null << null << 0.0 << QVariant(3.0) << null << QVariant(0.0);
    // Option 1 fills the price from the ware's out price, 2.5 × 2 = 5, and option 3 from its in
    // price, 1.5 × 2 = 3.
    QTest::newRow("stock-out reference price") << 1 << QVariant(2) << null << null << 0.0
                                               << QVariant(2.0) << QVariant(2.5) << QVariant(5.0);
    QTest::newRow("stock-in reference price") << 3 << QVariant(2) << null << null << 0.0
                                              << QVariant(2.0) << QVariant(1.5) << QVariant(3.0);
    QTest::newRow("typed price beats the reference")
        << 3 << QVariant(2) << QVariant(4) << null << 0.0 << QVariant(2.0) << QVariant(4.0)
        << QVariant(8.0);
    // Option 2 takes the price from the stored stock: 1.2345 → 1.235, and 2 × 1.235 = 2.47. With
    // no stock the price stays empty and the fund 0.
    QTest::newRow("stock price") << 2 << QVariant(2) << null << null << 1.2345 << QVariant(2.0)
                                 << QVariant(1.235) << QVariant(2.47);
    QTest::newRow("zero stock price leaves the price empty")
        << 2 << QVariant(2) << null << null << 0.0 << QVariant(2.0) << null << QVariant(0.0);
    // Option 4 types the amount and derives the price: 10 / 4 = 2.5. A quantity of 0 cannot
    // divide, so the price is cleared and the amount kept.
    QTest::newRow("by amount") << 4 << QVariant(4) << null << QVariant(10) << 0.0 << QVariant(4.0)
                               << QVariant(2.5) << QVariant(10.0);
    QTest::newRow("by amount, quantity 0 clears the price")
        << 4 << QVariant(0) << QVariant(3) << QVariant(10) << 0.0 << QVariant(0.0) << null
        << QVariant(10.0);
}

void PutinBillTest::lineRules() {
    QFETCH(int, option);
    QFETCH(QVariant, qty);
    QFETCH(QVariant, price);
    QFETCH(QVariant, fund);
    QFETCH(double, stockPrice);
    QFETCH(QVariant, wantQty);
    QFETCH(QVariant, wantPrice);
    QFETCH(QVariant, wantFund);
    if (stockPrice != 0)
        StorePutin({1}, QStringLiteral("sa"), stockPrice);
    // The option is stored before the form is built; PriceOption checks that the form picked it
    // up.
    AppKeyValue().SetValue(TPutinBillFrm::PriceOptionKey, option);
    TPutinBillFrm frm;
    QCOMPARE(frm.PriceOption(), option);
    // Prices are typed unless amounts are.
    const int priceColumn = frm.grdLines1->FindColumn(QStringLiteral("Price"));
    const int fundColumn = frm.grdLines1->FindColumn(QStringLiteral("Fund"));
    // Under option 4 the price column is read-only and the fund column editable; under every other
    // option it is the reverse. The ware name is never editable.
    QCOMPARE(frm.grdLines1->Column(priceColumn).ReadOnly, option == 4);
    QCOMPARE(frm.grdLines1->Column(fundColumn).ReadOnly, option != 4);
    QVERIFY(frm.grdLines1->Column(frm.grdLines1->FindColumn(QStringLiteral("WareName"))).ReadOnly);

    frm.NewClick();
    FillHeader(frm);
    QVERIFY(frm.AddWareLine(Ware(1)));
    TBillLineSet* lines = frm.LineSet();
    TypeLine(lines, qty, price, fund);
    QCOMPARE(Cell(lines->QtyFld), wantQty);
    QCOMPARE(Cell(lines->PriceFld), wantPrice);
    QCOMPARE(Cell(lines->FundFld), wantFund);
}

void PutinBillTest::duplicateWaresBySetting_data() {
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QStringList>("prompts");
    QTest::newRow("allowed") << true << QStringList{};
    QTest::newRow("refused")
        << false
        << QStringList{
               Info("\r\n明细第 1 行与第 2 行的记录重复\r\n明细第 2 行与第 1 行的记录重复")};
}

void PutinBillTest::duplicateWaresBySetting() {
    QFETCH(bool, allowed);
    QFETCH(QStringList, prompts);
    // The shared setting decides whether the same ware may appear on two lines.
    AppSettings().AllowDuplicateWares = allowed;
    TPutinBillFrm frm;
    frm.NewClick();
    FillHeader(frm);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(frm.AddWareLine(Ware(2)));
        TypeLine(frm.LineSet(), 1, 2, QVariant());
    }
    // A refused save keeps the document new and writes no lines; an allowed one stores both lines
    // and switches to browsing.
    QCOMPARE(frm.SaveClick(), allowed);
    QCOMPARE(prompts_->Texts(), prompts);
    QCOMPARE(frm.State(), allowed ? int(bsBrowse) : int(bsNew));
    QCOMPARE(CountOf(AppDatabase(), QStringLiteral("select count(*) from putindl")),
             allowed ? 2 : 0);
}

void PutinBillTest::browsedDocumentBecomesChanged_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("line deleted") << "deleteLine";
    QTest::newRow("note typed") << "note";
    QTest::newRow("quantity typed") << "qty";
    QTest::newRow("warehouse chosen") << "house";
    QTest::newRow("line added") << "addLine";
}

void PutinBillTest::browsedDocumentBecomesChanged() {
    QFETCH(QString, change);
    // Two lines, so deleting one still leaves a line to save.
    const qint64 id = StorePutin({1, 2});
    TPutinBillFrm frm;
    QVERIFY(frm.LoadDocument(id));
    QCOMPARE(frm.windowTitle(), QStringLiteral("入库单 - 浏览"));
    QVERIFY(!frm.btnSave1->isEnabled());
    // Sorting the lines by a title click changes nothing.
    frm.grdLines1->TitleClick(frm.grdLines1->FindColumn(QStringLiteral("WareCode")));
    QCOMPARE(frm.State(), int(bsBrowse));
    if (change == QLatin1String("deleteLine"))
        frm.DeleteLineClick();
    else if (change == QLatin1String("note"))
        frm.edtNote1->setText(QStringLiteral("改"));
    else if (change == QLatin1String("qty"))
        TypeLine(frm.LineSet(), 3, QVariant(), QVariant());
    else if (change == QLatin1String("house"))
        frm.cmbHouse1->SelectId(2);
    else
        QVERIFY(frm.AddWareLine(Ware(3)));
    // Every kind of change gives the same result: a modified title, save and cancel enabled, and
    // delete disabled while the change is pending.
    QCOMPARE(frm.windowTitle(), QStringLiteral("入库单 - 修改"));
    QVERIFY(frm.btnSave1->isEnabled());
    QVERIFY(frm.btnCancel1->isEnabled());
    QVERIFY(!frm.btnDelete1->isEnabled());
}

void PutinBillTest::auditedDocumentRefusesLines() {
    const qint64 id = StorePutin({1});
    TPutinBillFrm frm;
    QVERIFY(frm.LoadDocument(id));
    // Before the audit, the header controls use the palette's base colour.
    QCOMPARE(frm.ControlColor(), frm.palette().color(QPalette::Base));
    frm.AuditClick();
    QCOMPARE(frm.State(), int(bsAudited));
    QCOMPARE(frm.btnAudit1->text(), QStringLiteral("反审"));
    // An audited document refuses new lines without a prompt, even when AddLineClick is pressed.
    QVERIFY(!frm.AddWareLine(Ware(2)));
    QCOMPARE(frm.LineSet()->RecordCount(), 1);
    QVERIFY(frm.grdLines1->ReadOnly());
    QVERIFY(!frm.grpHeader1->isEnabled());
    QVERIFY(!frm.btnAddLine1->isEnabled());
    QVERIFY(!frm.btnDelete1->isEnabled());
    QVERIFY(frm.btnMakeTakeout1->isEnabled());
    QCOMPARE(frm.ControlColor(), QColor(QStringLiteral("#FFFBF0")));
    frm.AddLineClick();
    QCOMPARE(prompts_->Texts(), QStringList());
}

void PutinBillTest::deleteByAnotherOperatorIsRefusedFirst() {
    // Prepared by li while sa is logged in.
    const qint64 id = StorePutin({1}, QStringLiteral("li"));
    TPutinBillFrm frm;
    QVERIFY(frm.LoadDocument(id));
    // Every question would be answered yes, so the refusal must come before any question is asked.
    prompts_->DefaultAnswer = true;
    QVERIFY(!frm.DeleteClick());
    QCOMPARE(prompts_->Texts(), QStringList{Info("对不起, 您不是该单据的编制人,不允许删除.")});
    QCOMPARE(CountOf(AppDatabase(), QStringLiteral("select count(*) from putin")), 1);

    // The preparer is asked, with the code, and the window empties.
    LogInAs(QStringLiteral("li"));
    prompts_->Clear();
    const QString code = frm.Current().Code;
    QVERIFY(frm.DeleteClick());
    QCOMPARE(prompts_->Texts(),
             QStringList{Question(QStringLiteral("\r\n您确定要删除该单据%1吗?\t\t").arg(code))});
    // Deleted by its preparer, the document is gone and the editor is left closed.
    QCOMPARE(frm.State(), int(bsClosed));
    QCOMPARE(CountOf(AppDatabase(), QStringLiteral("select count(*) from putin")), 0);
}

void PutinBillTest::requiredFieldsAreListed() {
    TPutinBillFrm frm;
    frm.NewClick();
    // Only the handler is chosen, so type, supplier and warehouse are missing.
    frm.cmbHandman1->SelectId(1);
    QVERIFY(frm.AddWareLine(Ware(1)));
    TypeLine(frm.LineSet(), 1, 1, QVariant());
    QVERIFY(!frm.SaveClick());
    // The direction of a new stock-in is a receipt already.
    QCOMPARE(prompts_->Texts(), QStringList{Info("\r\n必须填写以下项目: 类型, 供方, 仓库")});
    QCOMPARE(
        frm.findChild<QLabel*>(QStringLiteral("lblType1"))->palette().color(QPalette::WindowText),
        QColor(Qt::red));
    QCOMPARE(
        frm.findChild<QLabel*>(QStringLiteral("lblHouse1"))->palette().color(QPalette::WindowText),
        QColor(Qt::red));
    QVERIFY(frm.findChild<QLabel*>(QStringLiteral("lblHandman1"))
                ->palette()
                .color(QPalette::WindowText) != QColor(Qt::red));
    // The focus goes to the first missing box.
    QCOMPARE(frm.focusWidget(), frm.cmbType1);
    QCOMPARE(CountOf(AppDatabase(), QStringLiteral("select count(*) from putin")), 0);

    // Chosen, the labels turn back and the save goes on.
    FillHeader(frm);
    QVERIFY(frm.SaveClick());
    QVERIFY(
        frm.findChild<QLabel*>(QStringLiteral("lblType1"))->palette().color(QPalette::WindowText) !=
        QColor(Qt::red));
}

void PutinBillTest::saveAuditUnauditRoundTrip() {
    TPutinBillFrm frm;
    frm.NewClick();
    QCOMPARE(frm.windowTitle(), QStringLiteral("入库单 - 新建"));
    QCOMPARE(frm.lblBillman1->text(), QStringLiteral("sa"));
    FillHeader(frm);
    frm.cmbDept1->SelectId(1);
    frm.edtUserCode1->setText(QStringLiteral("U-7"));
    frm.edtBatchNo1->setText(QStringLiteral("B9"));
    frm.edtNote1->setText(QStringLiteral("首批"));
    QVERIFY(frm.AddWareLine(Ware(1)));
    TypeLine(frm.LineSet(), 2, 1.5, QVariant());
    QVERIFY(frm.AddWareLine(Ware(3)));
    TypeLine(frm.LineSet(), 4, 0.25, QVariant());
    QVERIFY(frm.SaveClick());
    QCOMPARE(frm.windowTitle(), QStringLiteral("入库单 - 浏览"));
    const RPutin saved = frm.Current();
    // The first saved stock-in gets the first code of its series.
    QCOMPARE(saved.Code, CodeOf(QStringLiteral("NK"), AppDatabase(), 1));
    QCOMPARE(frm.lblCode1->text(), saved.Code);

    RPutin stored;
    stored.Id = saved.Id;
    QVERIFY(TPutinBill2::Load(stored));
    QCOMPARE(stored.UserCode, QStringLiteral("U-7"));
    QCOMPARE(stored.BatchNo, QStringLiteral("B9"));
    QCOMPARE(stored.Note, QStringLiteral("首批"));
    QCOMPARE(stored.DeptId.toInt(), 1);
    // The document total is 2 × 1.5 + 4 × 0.25 = 4, and the second line's fund is 4 × 0.25 = 1.
    QCOMPARE(stored.Fund.toDouble(), 4.0);
    QCOMPARE(stored.Lines.size(), 2);
    QCOMPARE(stored.Lines[1].Fund.toDouble(), 1.0);
    // The lines hold their stored keys: a second save updates them, inserting nothing. A
    // department cleared in its box is cleared in the document.
    frm.edtNote1->setText(QStringLiteral("次批"));
    frm.cmbDept1->setCurrentIndex(-1);
    QVERIFY(frm.SaveClick());
    QCOMPARE(CountOf(AppDatabase(), QStringLiteral("select count(*) from putindl")), 2);
    QCOMPARE(CountOf(AppDatabase(), QStringLiteral("select count(*) from putin where DeptId "
                                                   "is null")),
             1);

    // Auditing fills the checker and check time; the second click un-audits and clears both, on
    // screen and in the table.
    frm.AuditClick();
    QCOMPARE(frm.windowTitle(), QStringLiteral("入库单 - 审核"));
    QCOMPARE(frm.lblCheckman1->text(), QStringLiteral("sa"));
    QVERIFY(!frm.lblCheckTime1->text().isEmpty());
    frm.AuditClick();
    QCOMPARE(frm.windowTitle(), QStringLiteral("入库单 - 浏览"));
    QCOMPARE(frm.lblCheckman1->text(), QString());
    QCOMPARE(CountOf(AppDatabase(), QStringLiteral("select count(*) from putin where "
                                                   "CheckTime is null")),
             1);
    QCOMPARE(prompts_->Texts(), QStringList());
}

void PutinBillTest::houseRightsOnSaveAndAudit() {
    // li may take stock into warehouse 2 only.
    AppDatabase().Execute(
        QStringLiteral("insert into operator(LoginId, [Password], Rights, "
                       "Menus, Houses) values ('li', '', '', '', '2.1.')"));
    const qint64 id = StorePutin({1}, QStringLiteral("li"));
    // li holds rights 16 and 26, enough to open and edit, but not warehouse 1, where the stored
    // document sits.
    LogInAs(QStringLiteral("li"), QStringLiteral(",16,26,"));
    TPutinBillFrm frm;
    QVERIFY(frm.LoadDocument(id));
    frm.edtNote1->setText(QStringLiteral("改"));
    // The save is refused and the document stays changed, so the edit is not lost.
    QVERIFY(!frm.SaveClick());
    QCOMPARE(prompts_->Texts(), QStringList{Info("\r\n您没有甲库的入库操作权限")});
    QCOMPARE(frm.State(), int(bsChanged));
    // Every refusal of the document comes in the one box.
    frm.DeleteLineClick();
    prompts_->Clear();
    QVERIFY(!frm.SaveClick());
    QCOMPARE(
        prompts_->Texts(),
        QStringList{Info("\r\n您没有甲库的入库操作权限\r\n明细不能为空,至少需要添加一条记录")});

    // Reloading drops the pending edits before the audit is tried.
    QVERIFY(frm.LoadDocument(id));
    prompts_->Clear();
    frm.AuditClick();
    QCOMPARE(prompts_->Texts(), QStringList{Info("\r\n您没有甲库的入库审核权限")});
    QCOMPARE(frm.State(), int(bsBrowse));
    // Moving the document to warehouse 2, which li may use, lets both save and audit go through.
    frm.cmbHouse1->SelectId(2);
    QVERIFY(frm.SaveClick());
    frm.AuditClick();
    QCOMPARE(frm.State(), int(bsAudited));
}

void PutinBillTest::saveFailureIsShown() {
    const qint64 id = StorePutin({1});
    TPutinBillFrm frm;
    QVERIFY(frm.LoadDocument(id));
    // Removes the stored rows under the open form, so the save fails inside the store and its
    // message is passed on.
    AppDatabase().Execute(QStringLiteral("delete from putindl"));
    AppDatabase().Execute(QStringLiteral("delete from putin"));
    frm.edtNote1->setText(QStringLiteral("改"));
    QVERIFY(!frm.SaveClick());
    QCOMPARE(prompts_->Texts(), QStringList{Warning("\r\n对不起,保存操作失败,返回的提示如下:"
                                                    "\r\n\r\n单据已经被删除.")});
    QCOMPARE(frm.State(), int(bsChanged));
}

void PutinBillTest::cancelShowsTheStoredDocument() {
    const qint64 id = StorePutin({1, 2});
    TPutinBillFrm frm;
    QVERIFY(frm.LoadDocument(id));
    frm.DeleteLineClick();
    frm.edtNote1->setText(QStringLiteral("改"));
    // The first question is answered no, and the changes stay. The second cancel, past the queued
    // answers, goes through: the stored lines come back and the note is cleared.
    prompts_->Answers = {false};
    frm.CancelClick();
    QCOMPARE(frm.State(), int(bsChanged));
    frm.CancelClick();
    QCOMPARE(prompts_->Texts().last(), Question("\r\n确定要取消所做的修改吗?\t\t"));
    QCOMPARE(frm.State(), int(bsBrowse));
    QCOMPARE(frm.LineSet()->RecordCount(), 2);
    QCOMPARE(frm.edtNote1->text(), QString());

    // A new document cancelled leaves the window empty.
    frm.NewClick();
    // A new document that was never stored has nothing to go back to, so cancelling closes the
    // window.
    frm.CancelClick();
    QCOMPARE(frm.State(), int(bsClosed));
}

namespace {
// A finder's result list of two documents.
class TwoStepper : public TBillStepper {
public:
    // Stands for a finder's list: prior always gives id 1 and next id 3, and Steps says whether
    // the step happened.
    bool StepPrior(int& id) override {
        id = 1;
        return Steps;
    }
    bool StepNext(int& id) override {
        id = 3;
        return Steps;
    }
    bool Steps = true;
};
}  // namespace

void PutinBillTest::stepsThroughDocuments() {
    // Three stock-ins with ids 1, 2 and 3 in the fresh store. Stepping past either end stays on
    // the last id reached.
    for (int i = 0; i < 3; ++i)
        StorePutin({1});
    TPutinBillFrm frm;
    QVERIFY(frm.LoadDocument(2));
    frm.NextClick();
    QCOMPARE(frm.Current().Id, qint64(3));
    frm.NextClick();  // the last: stays
    QCOMPARE(frm.Current().Id, qint64(3));
    frm.PriorClick();
    frm.PriorClick();
    QCOMPARE(frm.Current().Id, qint64(1));
    frm.PriorClick();
    QCOMPARE(frm.Current().Id, qint64(1));

    TwoStepper stepper;
    frm.SetStepper(&stepper);
    // With a stepper set, NextClick takes the id it gives, 3.
    frm.NextClick();
    QCOMPARE(frm.Current().Id, qint64(3));
    stepper.Steps = false;  // outside its list the editor steps by Id
    frm.PriorClick();
    QCOMPARE(frm.Current().Id, qint64(2));
    QCOMPARE(prompts_->Texts(), QStringList());
}

// answer is the choice made to the save question, closes is close()'s expected return, and stored
// is the number of stock-ins afterwards.
void PutinBillTest::closeAsksToSave_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("stored");
    QTest::newRow("yes saves") << int(TPromptAnswer::Yes) << true << 1;
    QTest::newRow("no drops") << int(TPromptAnswer::No) << true << 0;
    QTest::newRow("cancel keeps") << int(TPromptAnswer::Cancel) << false << 0;
}

void PutinBillTest::closeAsksToSave() {
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(int, stored);
    // On the heap because a closed editor is deleted. The QPointer becomes null once that happens.
    auto* frm = new TPutinBillFrm;
    QPointer<TPutinBillFrm> alive(frm);
    frm->show();
    frm->NewClick();
    FillHeader(*frm);
    QVERIFY(frm->AddWareLine(Ware(1)));
    TypeLine(frm->LineSet(), 1, 1, QVariant());
    prompts_->Choices = {TPromptAnswer(answer)};
    QCOMPARE(frm->close(), closes);
    QCOMPARE(prompts_->Texts(), QStringList{Question("\r\n单据已修改,是否保存?\t\t")});
    QCOMPARE(CountOf(AppDatabase(), QStringLiteral("select count(*) from putin")), stored);
    if (!closes) {
        QVERIFY(frm->isVisible());
        // Kept open, the form is still alive, so the test deletes it itself.
        delete frm;
        return;
    }
    // Runs the pending deleteLater events, so the deletion caused by the close has happened before
    // the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
    // A document without changes closes without a question.
    TPutinBillFrm browsed;
    browsed.show();
    prompts_->Clear();
    QVERIFY(browsed.close());
    QCOMPARE(prompts_->Texts(), QStringList());
}

// answer is the choice made for the open editor's save question when the main window closes;
// shutsDown is whether the whole window closes.
void PutinBillTest::mainWindowAsksOpenEditors_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("shutsDown");
    QTest::newRow("cancel stops the shut-down") << int(TPromptAnswer::Cancel) << false;
    QTest::newRow("no closes") << int(TPromptAnswer::No) << true;
}

void PutinBillTest::mainWindowAsksOpenEditors() {
    QFETCH(int, answer);
    QFETCH(bool, shutsDown);
    auto main = std::make_unique<Tmain1Frm>();
    main->show();
    TBillFrm* frm = TPubFrm::OpenBillEditor(TPubFrm::Putin, main.get(), -1);
    QVERIFY(frm);
    prompts_->Clear();
    // A new document counts as changed, so closing the main window asks about it.
    frm->NewClick();
    prompts_->Choices = {TPromptAnswer(answer)};
    QCOMPARE(main->close(), shutsDown);
    QCOMPARE(prompts_->Texts().first(), Question("\r\n单据已修改,是否保存?\t\t"));
    QCOMPARE(main->IsShutDown(), shutsDown);
    QCOMPARE(main->isVisible(), !shutsDown);
    if (!shutsDown) {
        QVERIFY(frm->isVisible());
        // Cancelling leaves the editor open with its new document intact.
        QCOMPARE(frm->State(), int(bsNew));
    }
    main.reset();
}

void PutinBillTest::enterWalksHeaderIntoGrid() {
    TPutinBillFrm frm;
    frm.show();
    QVERIFY(QTest::qWaitForWindowActive(&frm));
    frm.NewClick();
    QCOMPARE(QApplication::focusWidget(), frm.edtUserCode1);
    QStringList visited{QApplication::focusWidget()->objectName()};
    // Ten Returns walk the ten header controls, in the order listed below, and then land in the
    // line grid.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"edtUserCode1", "dtpBizDate1", "cmbType1", "cmbSign1",
                                   "cmbHouse1", "cmbHandman1", "cmbDept1", "cmbSupplier1",
                                   "edtBatchNo1", "edtNote1", "grdLines1"}));
    // A picked ware waits for its quantity; Enter walks the line's cells.
    FillHeader(frm);
    QVERIFY(frm.AddWareLine(Ware(1)));
    auto* grid = frm.grdLines1;
    // The focused widget is the cell editor, whose parent is the grid's viewport and whose
    // grandparent is the grid.
    QCOMPARE(QApplication::focusWidget()->parentWidget()->parentWidget(), grid);  // its editor
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(grid->Column(grid->currentIndex().column()).FieldName, QStringLiteral("Qty"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(grid->Column(grid->currentIndex().column()).FieldName, QStringLiteral("Price"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2.5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(frm.LineSet()->QtyFld->AsFloat(), 3.0);
    // The fund follows the typed values: 3 × 2.5 = 7.5.
    QCOMPARE(frm.LineSet()->FundFld->AsFloat(), 7.5);
    // Clearing four boxes makes the handler missing too, so the list has one more item than in
    // requiredFieldsAreListed.
    frm.cmbType1->setCurrentIndex(-1);
    frm.cmbSupplier1->setCurrentIndex(-1);
    frm.cmbHouse1->setCurrentIndex(-1);
    frm.cmbHandman1->setCurrentIndex(-1);
    grid->setFocus();
    // Ctrl+S saves: the missing boxes are listed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(prompts_->Texts(), QStringList{Info("\r\n必须填写以下项目: 类型, 供方, 仓库, 经手")});
}

// key is the command's key, and audited says whether the newest document is audited first. title
// is the resulting window title, shown is the id then on display (0 for none), and questions is
// how many prompts were asked.
void PutinBillTest::commandKeys_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<bool>("audited");  // on the audited newest document, else the browsed one
    QTest::addColumn<QString>("title");
    QTest::addColumn<qint64>("shown");  // the document shown afterwards: 1 the older, 2 the newest
    QTest::addColumn<int>("questions");
    const QKeySequence::SequenceFormat text = QKeySequence::PortableText;
    // Parses the portable text form, so the key names do not depend on the locale.
    auto key = [text](const char* k) { return QKeySequence::fromString(QLatin1String(k), text); };
    QTest::newRow("Ctrl+N new") << key("Ctrl+N") << false << "入库单 - 新建" << qint64(0) << 0;
    QTest::newRow("Ctrl+Shift+N copy")
        << key("Ctrl+Shift+N") << true << "入库单 - 新建" << qint64(0) << 0;
    QTest::newRow("F9 audits") << key("F9") << false << "入库单 - 审核" << qint64(2) << 0;
    QTest::newRow("F9 un-audits") << key("F9") << true << "入库单 - 浏览" << qint64(2) << 0;
    QTest::newRow("F8 deletes after a question")
        << key("F8") << false << "入库单 - 关闭" << qint64(0) << 1;
    QTest::newRow("F8 does nothing on an audited document")
        << key("F8") << true << "入库单 - 审核" << qint64(2) << 0;
    QTest::newRow("Ctrl+Shift+Del deletes the line")
        << key("Ctrl+Shift+Del") << false << "入库单 - 修改" << qint64(2) << 0;
    QTest::newRow("Ctrl+PgUp steps back")
        << key("Ctrl+PgUp") << false << "入库单 - 浏览" << qint64(1) << 0;
    QTest::newRow("Ctrl+PgDown stays on the newest")
        << key("Ctrl+PgDown") << false << "入库单 - 浏览" << qint64(2) << 0;
    QTest::newRow("Ctrl+S does nothing without a change")
        << key("Ctrl+S") << false << "入库单 - 浏览" << qint64(2) << 0;
}

// Every command has a key, whichever control has the focus; a disabled command's key does
// nothing.
void PutinBillTest::commandKeys() {
    QFETCH(QKeySequence, key);
    QFETCH(bool, audited);
    QFETCH(QString, title);
    QFETCH(qint64, shown);
    QFETCH(int, questions);
    // Two stored documents: id 1 with one line and id 2, the newest, with two lines.
    StorePutin({1});
    const qint64 newest = StorePutin({1, 2});
    TPutinBillFrm frm;
    QVERIFY(frm.LoadDocument(newest));
    if (audited)
        frm.AuditClick();
    frm.show();
    QVERIFY(QTest::qWaitForWindowActive(&frm));
    frm.grdLines1->setFocus();
    // Every question is answered yes, so F8's question lets the delete go ahead.
    prompts_->DefaultAnswer = true;
    // Each row is a single key combination, so only the sequence's first element is pressed.
    const QKeyCombination combination = key[0];
    // Pressed on whichever control has the focus, falling back to the form, because the keys must
    // work from any control.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &frm,
                    combination.key(), combination.keyboardModifiers());
    QCOMPARE(frm.windowTitle(), title);
    QCOMPARE(frm.Current().Id, shown);
    QCOMPARE(prompts_->Texts().size(), questions);
}

// The keys of the commands that open other windows, and the buttons' tips that name them.
void PutinBillTest::commandKeysOpenWindows() {
    const qint64 id = StorePutin({1, 2});
    TPutinBillFrm frm;
    QVERIFY(frm.LoadDocument(id));
    frm.show();
    QVERIFY(QTest::qWaitForWindowActive(&frm));
    QCOMPARE(frm.btnAudit1->toolTip(), QStringLiteral("审核/反审 (F9)"));
    QCOMPARE(frm.btnAddLine1->toolTip(), QStringLiteral("增加明细 (Ins)"));
    QVERIFY(!HelpPageFile(QStringLiteral("BillKeys")).isEmpty());
    {
        // Records the print windows opened while it exists; Ctrl+P must open the same one as the
        // print button.
        PrintDialogRecorder windows;
        QTest::keyClick(&frm, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(windows.Groups, QList<int>{4});
    }
    // Insert: the line picker, which takes the keys.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    // The picker is created as a child of the editor, which is how the test finds it.
    auto* picker = frm.findChild<TPutinPickerFrm*>();
    QVERIFY(picker && picker->isVisible());
    picker->hide();
    frm.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frm));
    // Ctrl+F: the finder, shown modally.
    bool finderShown = false;
    // The finder runs modally inside keyClick. This timer fires in its event loop, checks its
    // title and rejects it, so keyClick returns.
    QTimer::singleShot(0, [&] {
        if (auto* finder = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            finderShown = finder->windowTitle() == QStringLiteral("打开");
            finder->reject();
        }
    });
    QTest::keyClick(&frm, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(finderShown);
    frm.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &frm);
    // Ctrl+T: a stock-out made from the audited stock-in.
    QTest::keyClick(&frm, Qt::Key_T, Qt::ControlModifier);
    // Before the audit, Ctrl+T opens no second editor.
    QVERIFY(!frm.findChild<TBillFrm*>());  // refused: not audited
    frm.AuditClick();
    QTest::keyClick(&frm, Qt::Key_T, Qt::ControlModifier);
    TBillFrm* takeout = nullptr;
    // The new stock-out is a top-level window, not a child, so it is looked for among the
    // top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* bill = qobject_cast<TBillFrm*>(w); bill && bill != &frm)
            takeout = bill;
    QVERIFY(takeout);
    QCOMPARE(takeout->windowTitle(), QStringLiteral("出库单 - 新建"));
    QCOMPARE(prompts_->Texts(), QStringList());
    // Closed, the stock-out hands the keys back to the stock-in it was made from.
    QTRY_COMPARE(QApplication::activeWindow(), takeout);
    // Answers no to the save question of the new stock-out, so it closes without being stored.
    prompts_->Choices = {TPromptAnswer::No};
    QVERIFY(takeout->close());
    QTRY_COMPARE(QApplication::activeWindow(), &frm);
}

void PutinBillTest::addLineNeedsAWarehouse() {
    TPutinBillFrm frm;
    frm.show();
    frm.NewClick();
    // With no warehouse chosen, the editor asks for one and moves the focus to the warehouse box
    // before any picker is created.
    frm.AddLineClick();
    QCOMPARE(prompts_->Texts(), QStringList{Info("请先选择仓库.")});
    QCOMPARE(frm.focusWidget(), frm.cmbHouse1);
    QVERIFY(!frm.findChild<TPutinPickerFrm*>());

    // With a warehouse the line picker shows beside the editor, not modal, and is kept.
    frm.cmbHouse1->SelectId(1);
    frm.AddLineClick();
    auto* picker = frm.findChild<TPutinPickerFrm*>();
    QVERIFY(picker);
    QVERIFY(picker->isVisible());
    QVERIFY(!picker->isModal());
    // A pick through the picker adds a line to the document.
    QVERIFY(picker->PickCurrent());
    QCOMPARE(frm.LineSet()->RecordCount(), 1);
    frm.AddLineClick();
    // A second AddLineClick shows the same picker again instead of making a new one.
    QCOMPARE(frm.findChildren<TPutinPickerFrm*>().size(), 1);
}

void PutinBillTest::printAndStockOut() {
    const qint64 id = StorePutin({1, 2});
    TPutinBillFrm frm;
    QVERIFY(frm.LoadDocument(id));
    {
        PrintDialogRecorder windows;
        QTest::mouseClick(frm.btnPrint1, Qt::LeftButton);
        QCOMPARE(windows.Groups, QList<int>{4});
        // The print receives two data sets.
        QCOMPARE(windows.Data.first().Sets.size(), 2);
    }
    // Only an audited document, and with right 17, turns into a stock-out.
    QVERIFY(!frm.btnMakeTakeout1->isEnabled());
    frm.AuditClick();
    // Right 26 alone does not allow making a stock-out; right 17 is needed, as the prompt's number
    // shows.
    LogInAs(QStringLiteral("li"), QStringLiteral(",26,"));
    QTest::mouseClick(frm.btnMakeTakeout1, Qt::LeftButton);
    QCOMPARE(prompts_->Texts(),
             QStringList{Info("对不起,您没有该功能的操作权限,请与管理员联系(17).")});
    LogInAs(QStringLiteral("li"), QStringLiteral(",17,26,"));
    prompts_->Clear();
    QTest::mouseClick(frm.btnMakeTakeout1, Qt::LeftButton);
    QVERIFY(prompts_->Texts().isEmpty());
    bool opened = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* takeout = qobject_cast<TBillFrm*>(w))
            opened = opened || takeout->windowTitle() == QStringLiteral("出库单 - 新建");
    QVERIFY(opened);
    // Making a stock-out leaves the stock-in audited.
    QCOMPARE(frm.State(), int(bsAudited));
}

void PutinBillTest::missingSupplierIsAdded() {
    const qint64 id = StorePutin({1});
    TPutinBillFrm frm;
    QVERIFY(frm.LoadDocument(id));
    // The supplier is added after the form loaded its lists, so the supplier box does not contain
    // it yet.
    AppDatabase().Execute(QStringLiteral("insert into supplier(Id, Name) values(2, '南方新供应')"));
    RSupplier added;
    added.Id = 2;
    added.Name = QStringLiteral("南方新供应");
    // SelectSupplier puts the new supplier into the box and selects it, which counts as a change;
    // the save then stores Id 2.
    frm.SelectSupplier(added);
    QCOMPARE(frm.cmbSupplier1->currentText(), added.Name);
    QCOMPARE(frm.State(), int(bsChanged));
    QVERIFY(frm.SaveClick());
    QCOMPARE(frm.Current().SupplierId.toInt(), 2);
    QCOMPARE(frm.Current().SupplierName, added.Name);
}

void PutinBillTest::helpPageIsBundled() {
    TPutinBillFrm frm;
    QCOMPARE(frm.HelpTopic(), QStringLiteral("PutinBill"));
    // The topic must name a help page that exists in the bundle.
    QVERIFY(!HelpPageFile(frm.HelpTopic()).isEmpty());
}

// PutinBillTest declares Q_OBJECT in this source file, so the generated moc file must be included
// after it.
LUMORA_UI_TEST_MAIN(PutinBillTest)
#include "ui_putinbill.moc"
