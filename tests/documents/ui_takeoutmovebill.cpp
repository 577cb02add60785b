/*
 * Covers the stock-out and transfer editors and the pieces they share with the stock-in and count
 * editors: opening from the menu and by right, required header fields, the ware picker, warehouse
 * rights on save and audit, prices and negative-stock checks. Documents are stored through the
 * bills' Save with the Store template, then loaded into editors that NewEditor builds by kind.
 * Each test starts with StartEditorTest and a prompt recorder; cleanup resets the global shortage
 * handler and control setting before closing the editors. Prompts are compared as recorded text,
 * and focus is read by widget object name.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

#include "EditorTestSetup.h"
#include "data/AppSettings.h"
#include "data/NumberFormats.h"
#include "documents/BillLineSet.h"
#include "documents/StockCheck.h"
#include "documents/ui/BillPickerFrm.h"
#include "documents/ui/MoveBillFrm.h"
#include "documents/ui/PubFrm.h"
#include "documents/ui/PutinBillFrm.h"
#include "documents/ui/PutinFinderFrm.h"
#include "documents/ui/RegulateBillFrm.h"
#include "documents/ui/TakeoutBillFrm.h"
#include "masterdata/ui/BillGrid.h"
#include "masterdata/ui/RefComboBox.h"
#include "shell/ui/Application.h"
#include "shell/ui/main1Frm.h"
#include "support/UiTestMain.h"
#include "valuation/uWareStockSet.h"
#include "widgets/ui/qzEdit.h"

namespace {

QString Info(const QString& text) {
    return FramePromptText(TPromptKind::Info, text);
}

template <class Line>
Line LineOf(int ware, double qty, double price = 1) {
    // The fund is qty times price; the default price of 1 gives a fund equal to the quantity.
    Line l;
    l.WareId = ware;
    l.Qty = qty;
    l.Price = price;
    l.Fund = qty * price;
    return l;
}

// Stores a document of today with its lines, handled by employee 1 and prepared by billman;
// its Id.
template <class Bill>
qint64 Store(typename Bill::Record r, const QString& billman,
             const QList<typename Bill::Line>& lines) {
    // Every stored document is dated today, so it falls within any "newest" lookup and is in stock
    // when checked today.
    r.BizDate = QDate::currentDate();
    r.HandmanId = 1;
    r.Billman = billman;
    r.Lines = lines;
    QString msg;
    if (!Bill::Save(r, msg))
        qWarning() << "document not stored:" << msg;
    // The Id is read after Save returns, so it holds whatever Save set on the record; the failure
    // path only warns.
    return r.Id;
}

// A stored stock-in of ware 1 and 2, ten each, into the warehouse.
qint64 StorePutin(int house = 1, const QString& billman = QStringLiteral("sa")) {
    RPutin r;
    r.HouseId = house;
    r.SignId = 1;
    r.TypeId = 1;
    r.SupplierId = 1;
    r.DeptId = 1;
    // Ware 1 at 10 * 1.00 and ware 2 at 10 * 2.00, so the stock-in's fund is 30.
    return Store<TPutinBill2>(r, billman, {LineOf<RPutindl>(1, 10), LineOf<RPutindl>(2, 10, 2)});
}

qint64 StoreTakeout(const QString& billman) {
    RTakeout r;
    r.HouseId = 1;
    r.SignId = 1;
    r.TypeId = 1;
    return Store<TTakeoutBill2>(r, billman, {LineOf<RTakeoutdl>(1, 1)});
}

qint64 StoreMove(const QString& billman) {
    RMove r;
    r.OutId = 1;
    r.InId = 2;
    // A transfer from warehouse 1 to warehouse 2 of one unit of ware 1.
    return Store<TMoveBill2>(r, billman, {LineOf<RMovedl>(1, 1)});
}

TBillFrm* NewEditor(int kind) {
    switch (kind) {
        case TPubFrm::Takeout:
            return new TTakeoutBillFrm;
        case TPubFrm::Move:
            return new TMoveBillFrm;
        case TPubFrm::Regulate:
            return new TRegulateBillFrm;
        default:
            // Any other kind, the stock-in among them, gets a stock-in editor.
            return new TPutinBillFrm;
    }
}

// Selects item `id` in each named header box of the editor.
void Choose(TBillFrm* frm, const QStringList& boxes, int id = 1) {
    for (const QString& name : boxes) {
        auto* box = frm->findChild<TRefComboBox*>(name);
        // A missing box fails the test and returns from Choose, leaving the later boxes unchosen.
        QVERIFY2(box, qPrintable(name));
        box->SelectId(id);
    }
}

// A new document in a shown editor of the kind, item 1 chosen in the named boxes.
std::unique_ptr<TBillFrm> NewDocument(int kind, const QStringList& chosen) {
    std::unique_ptr<TBillFrm> frm(NewEditor(kind));
    // The editor is shown before NewClick, so focus checks and the picker run on a visible window.
    frm->show();
    frm->NewClick();
    Choose(frm.get(), chosen);
    return frm;
}

}  // namespace

class TakeoutMoveBillTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuOpensTheNewestDocument_data();
    void menuOpensTheNewestDocument();
    void openingNeedsItsRight_data();
    void openingNeedsItsRight();
    void requiredFieldsPerKind_data();
    void requiredFieldsPerKind();
    void addingALineNeedsItsWarehouses_data();
    void addingALineNeedsItsWarehouses();
    void warehouseRightRefusals_data();
    void warehouseRightRefusals();
    void transferPricesFromTheIssuingWarehouse();
    void stockOutFromAuditedStockIn();
    void stockOutSaveChecksNegativeStock_data();
    void stockOutSaveChecksNegativeStock();
    void finderLoadsAndSteps();
    void pickerAddsLinesUntilAudited();
    void pickedWareWaitsForItsQuantity_data();
    void pickedWareWaitsForItsQuantity();

private:
    std::unique_ptr<PromptRecorder> prompts_;
};

void TakeoutMoveBillTest::init() {
    QVERIFY(StartEditorTest());
    prompts_ = std::make_unique<PromptRecorder>();
}

void TakeoutMoveBillTest::cleanup() {
    SetStockShortageHandler({});
    AppSettings().NegativeStockControl = 0;
    prompts_.reset();
    CloseEditors();
}

void TakeoutMoveBillTest::menuOpensTheNewestDocument_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("出库登记") << "mnuTakeout1" << int(TPubFrm::Takeout) << "出库单 - 浏览";
    QTest::newRow("仓库调拨") << "mnuMove1" << int(TPubFrm::Move) << "调拨单 - 浏览";
}

void TakeoutMoveBillTest::menuOpensTheNewestDocument() {
    QFETCH(QString, entry);
    QFETCH(int, kind);
    QFETCH(QString, title);
    // The stock-in comes first so that the stock-out or transfer has stock to take.
    StorePutin();
    const qint64 id = kind == TPubFrm::Takeout ? StoreTakeout(QStringLiteral("sa"))
                                               : StoreMove(QStringLiteral("sa"));
    Tmain1Frm main;
    const QPoint corner = main.pos();
    main.RunEntry(entry);
    auto* frm = main.findChild<TBillFrm*>();
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), title);
    // A menu-opened editor sits 20 right and 50 down from the main window's position.
    QCOMPARE(frm->pos(), corner + QPoint(20, 50));
    QCOMPARE(frm->LineSet()->RecordCount(), 1);
    QVERIFY(prompts_->Texts().isEmpty());
    if (auto* takeout = qobject_cast<TTakeoutBillFrm*>(frm))
        QCOMPARE(takeout->Current().Id, id);
    if (auto* move = qobject_cast<TMoveBillFrm*>(frm))
        QCOMPARE(move->Current().Id, id);
    QCOMPARE(frm->actProperties1->text(), QStringLiteral("货物属性"));
    QVERIFY(!frm->btnMakeTakeout1->isVisible());
    delete frm;
}

void TakeoutMoveBillTest::openingNeedsItsRight_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("rights");  // every right but the one to open
    QTest::addColumn<QString>("message");
    // Each row holds every right except the one the kind needs to open; the refusal names that
    // missing right, 35 or 36.
    QTest::newRow("stock-out") << int(TPubFrm::Takeout) << ",17,27,34,36,"
                               << "对不起,您没有该功能的操作权限,请与管理员联系(35).";
    QTest::newRow("transfer") << int(TPubFrm::Move) << ",18,28,34,35,"
                              << "对不起,您没有该功能的操作权限,请与管理员联系(36).";
}

void TakeoutMoveBillTest::openingNeedsItsRight() {
    QFETCH(int, kind);
    QFETCH(QString, rights);
    QFETCH(QString, message);
    Tmain1Frm main;
    LogInAs(QStringLiteral("li"), rights);
    // RunCommand returns false when the command is refused, and no editor is left behind.
    QVERIFY(!RunCommand([&main, kind] { TPubFrm::OpenBillEditor(kind, &main, -1); }));
    QCOMPARE(prompts_->Texts(), QStringList{Info(message)});
    QVERIFY(!main.findChild<TBillFrm*>());
}

void TakeoutMoveBillTest::requiredFieldsPerKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::newRow("stock-out, nothing chosen")
        << int(TPubFrm::Takeout) << QStringList{} << "\r\n必须填写以下项目: 类型, 仓库, 经手"
        << "cmbType1";
    QTest::newRow("stock-out, client never required")
        << int(TPubFrm::Takeout) << QStringList{"cmbType1", "cmbHouse1"}
        << "\r\n必须填写以下项目: 经手"
        << "cmbHandman1";
    QTest::newRow("transfer, nothing chosen")
        << int(TPubFrm::Move) << QStringList{} << "\r\n必须填写以下项目: 调出, 调入, 经手"
        << "cmbOutHouse1";
    QTest::newRow("transfer, receiving missing")
        << int(TPubFrm::Move) << QStringList{"cmbOutHouse1", "cmbHandman1"}
        << "\r\n必须填写以下项目: 调入"
        << "cmbInHouse1";
}

// A new stock-out comes with 方向 1 chosen, so the sign is never reported missing there.
void TakeoutMoveBillTest::requiredFieldsPerKind() {
    QFETCH(int, kind);
    QFETCH(QStringList, chosen);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    std::unique_ptr<TBillFrm> frm = NewDocument(kind, chosen);
    QVERIFY(!frm->SaveClick());
    QCOMPARE(prompts_->Texts(), QStringList{Info(message)});
    // The keyboard goes to the first missing box in the order the prompt lists them.
    QCOMPARE(frm->focusWidget()->objectName(), focused);
    // A refused save leaves the document new.
    QCOMPARE(frm->State(), int(bsNew));
}

void TakeoutMoveBillTest::addingALineNeedsItsWarehouses_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("message");  // empty: the picker shows
    QTest::addColumn<QString>("focused");
    QTest::newRow("stock-out without warehouse")
        << int(TPubFrm::Takeout) << QStringList{} << "请先选择仓库."
        << "cmbHouse1";
    QTest::newRow("stock-out with warehouse")
        << int(TPubFrm::Takeout) << QStringList{"cmbHouse1"} << ""
        << "";
    QTest::newRow("transfer without either")
        << int(TPubFrm::Move) << QStringList{} << "请先选择调出仓库."
        << "cmbOutHouse1";
    QTest::newRow("transfer with receiving only")
        << int(TPubFrm::Move) << QStringList{"cmbInHouse1"} << "请先选择调出仓库."
        << "cmbOutHouse1";
    QTest::newRow("transfer with issuing only")
        << int(TPubFrm::Move) << QStringList{"cmbOutHouse1"} << "请先选择调入仓库."
        << "cmbInHouse1";
    QTest::newRow("transfer with both")
        << int(TPubFrm::Move) << QStringList{"cmbOutHouse1", "cmbInHouse1"} << ""
        << "";
}

void TakeoutMoveBillTest::addingALineNeedsItsWarehouses() {
    QFETCH(int, kind);
    QFETCH(QStringList, chosen);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    std::unique_ptr<TBillFrm> frm = NewDocument(kind, chosen);
    frm->AddLineClick();
    auto* picker = frm->findChild<TBillPickerFrm*>();
    if (!message.isEmpty()) {
        QCOMPARE(prompts_->Texts(), QStringList{Info(message)});
        QCOMPARE(frm->focusWidget()->objectName(), focused);
        // A refusal opens no picker.
        QVERIFY(!picker);
        return;
    }
    QVERIFY(prompts_->Texts().isEmpty());
    QVERIFY(picker);
    QVERIFY(picker->isVisible());
    // The picker is modeless, so the editor can still be used while it is open.
    QVERIFY(!picker->isModal());
    QVERIFY(kind == TPubFrm::Takeout ? qobject_cast<TTakeoutPickerFrm*>(picker) != nullptr
                                     : qobject_cast<TMovePickerFrm*>(picker) != nullptr);
    // Picking the current ware adds one line to the editor behind it.
    QVERIFY(picker->PickCurrent());
    QCOMPARE(frm->LineSet()->RecordCount(), 1);
    frm->AddLineClick();
    // A second AddLineClick reuses the open picker instead of making another.
    QCOMPARE(frm->findChildren<TBillPickerFrm*>().size(), 1);
}

void TakeoutMoveBillTest::warehouseRightRefusals_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("houses");  // li's warehouse rights
    QTest::addColumn<bool>("audit");
    QTest::addColumn<QString>("message");  // empty: allowed
    // Entries are "warehouse.kind." joined by commas, kind 1 stock-in (receiving), 2 stock-out
    // (issuing).
    QTest::newRow("stock-out save, stock-in right only")
        << int(TPubFrm::Takeout) << "1.1." << false << "\r\n您没有甲库的出库操作权限";
    QTest::newRow("stock-out audit, stock-in right only")
        << int(TPubFrm::Takeout) << "1.1." << true << "\r\n您没有甲库的出库审核权限";
    QTest::newRow("stock-out save, stock-out right")
        << int(TPubFrm::Takeout) << "1.2." << false << "";
    QTest::newRow("transfer save, no right tells both")
        << int(TPubFrm::Move) << "9.1." << false
        << "\r\n您没有甲库的调出操作权限\r\n您没有乙库的调入操作权限";
    QTest::newRow("transfer save, issuing right only")
        << int(TPubFrm::Move) << "1.2." << false << "\r\n您没有乙库的调入操作权限";
    QTest::newRow("transfer save, issuing right held as receiving")
        << int(TPubFrm::Move) << "1.1.,2.1." << false << "\r\n您没有甲库的调出操作权限";
    QTest::newRow("transfer audit, issuing checked first")
        << int(TPubFrm::Move) << "9.1." << true << "\r\n您没有甲库的调出审核权限";
    QTest::newRow("transfer audit, then receiving")
        << int(TPubFrm::Move) << "1.2." << true << "\r\n您没有乙库的调入审核权限";
    QTest::newRow("transfer audit, both rights") << int(TPubFrm::Move) << "1.2.,2.1." << true << "";
}

void TakeoutMoveBillTest::warehouseRightRefusals() {
    QFETCH(int, kind);
    QFETCH(QString, houses);
    QFETCH(bool, audit);
    QFETCH(QString, message);
    StorePutin();
    // li's warehouse rights are stored on the operator row; LogInAs then gives the document rights
    // 17, 18, 27 and 28, which carry none of these.
    AppDatabase().Execute(QStringLiteral("insert into operator(LoginId, [Password], Rights, "
                                         "Menus, Houses) values ('li', '', '', '', :h)"),
                          {{QStringLiteral("h"), houses}});
    const QString li = QStringLiteral("li");
    // The document is stored under li's name, so li may open and change it.
    const qint64 id = kind == TPubFrm::Takeout ? StoreTakeout(li) : StoreMove(li);
    LogInAs(li, QStringLiteral(",17,18,27,28,"));
    std::unique_ptr<TBillFrm> frm(NewEditor(kind));
    QVERIFY(frm->LoadDocument(id));
    if (audit) {
        frm->AuditClick();
        // An allowed audit ends audited; a refused one leaves the document in browse state.
        QCOMPARE(frm->State(), int(message.isEmpty() ? bsAudited : bsBrowse));
    } else {
        // Changing the note gives the save something to write, so a refused save leaves the
        // document changed.
        frm->findChild<TqzEdit*>(QStringLiteral("edtNote1"))->setText(QStringLiteral("改"));
        QCOMPARE(frm->SaveClick(), message.isEmpty());
        QCOMPARE(frm->State(), int(message.isEmpty() ? bsBrowse : bsChanged));
    }
    // A transfer's save lists both missing warehouse rights, while its audit stops at the first it
    // finds, issuing before receiving.
    QCOMPARE(prompts_->Texts(), message.isEmpty() ? QStringList{} : QStringList{Info(message)});
}

// Lines of a transfer take the stock price of the issuing warehouse, not the receiving one.
void TakeoutMoveBillTest::transferPricesFromTheIssuingWarehouse() {
    StorePutin(1);  // ware 1 at 1.00 in 甲库
    RPutin dear;
    dear.BizDate = QDate::currentDate();
    dear.HouseId = 2;
    dear.SignId = 1;
    dear.Billman = QStringLiteral("sa");
    dear.Lines << LineOf<RPutindl>(1, 10, 7);  // and at 7.00 in 乙库
    QString msg;
    QVERIFY2(TPutinBill2::Save(dear, msg), qPrintable(msg));
    TMoveBillFrm frm;
    // With the stock-price option the price comes from stock, not from the ware's reference
    // prices.
    frm.SetPriceOption(TBillFrm::poStockPrice);
    frm.show();
    frm.NewClick();
    frm.cmbOutHouse1->SelectId(2);
    frm.cmbInHouse1->SelectId(1);
    RWare ware;
    ware.Id = 1;
    ware.Code = QStringLiteral("A001");
    QVERIFY(frm.AddWareLine(ware));
    TBillLineSet* lines = frm.LineSet();
    lines->Edit();
    lines->QtyFld->SetValue(2);
    lines->Post();
    // Issuing warehouse 2 holds ware 1 at 7.00, so 2 units cost 2 * 7 = 14; warehouse 1's 1.00 is
    // not used.
    QCOMPARE(lines->PriceFld->AsFloat(), 7.0);
    QCOMPARE(lines->FundFld->AsFloat(), 14.0);
}

void TakeoutMoveBillTest::stockOutFromAuditedStockIn() {
    const qint64 id = StorePutin();
    Tmain1Frm main;
    // Opens the stored stock-in by its id in an editor that belongs to the main window.
    auto* putin = qobject_cast<TPutinBillFrm*>(TPubFrm::OpenBillEditor(TPubFrm::Putin, &main, id));
    QVERIFY(putin);
    putin->AuditClick();
    QCOMPARE(putin->State(), int(bsAudited));
    QTest::mouseClick(putin->btnMakeTakeout1, Qt::LeftButton);
    QVERIFY(prompts_->Texts().isEmpty());
    auto* takeout = main.findChild<TTakeoutBillFrm*>();
    QVERIFY(takeout);
    QVERIFY(takeout->isVisible());
    // The new stock-out sits 30 right and 30 down from the stock-in editor.
    QCOMPARE(takeout->pos(), putin->pos() + QPoint(30, 30));
    QCOMPARE(takeout->State(), int(bsNew));
    QCOMPARE(takeout->windowTitle(), QStringLiteral("出库单 - 新建"));
    // The stock-out takes both lines and the warehouse of the stock-in but leaves client and type
    // empty, so they must be chosen before the save.
    QCOMPARE(takeout->LineSet()->RecordCount(), 2);
    QCOMPARE(takeout->cmbHouse1->currentText(), QStringLiteral("甲库"));
    QCOMPARE(takeout->cmbClient1->currentIndex(), -1);
    QCOMPARE(takeout->cmbType1->currentIndex(), -1);  // stock-in types are not stock-out types
    QCOMPARE(putin->State(), int(bsAudited));

    takeout->cmbClient1->SelectId(1);
    takeout->cmbType1->SelectId(1);
    QVERIFY(takeout->SaveClick());
    QCOMPARE(takeout->State(), int(bsBrowse));
    RTakeout stored;
    stored.Id = takeout->Current().Id;
    QVERIFY(stored.Id > 0);
    QVERIFY(TTakeoutBill2::Load(stored));
    QCOMPARE(stored.ClientId.toInt(), 1);
    QCOMPARE(stored.Lines.size(), 2);
    QCOMPARE(stored.Lines[1].Qty.toDouble(), 10.0);
    // The stored fund is 10 * 1 + 10 * 2 = 30, taken over from the stock-in lines.
    QCOMPARE(stored.Fund.toDouble(), 30.0);

    // The stock-out stays open when the stock-in editor closes.
    QPointer<TTakeoutBillFrm> kept(takeout);
    delete putin;
    QVERIFY(kept);
}

void TakeoutMoveBillTest::stockOutSaveChecksNegativeStock_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("answer");  // the shortage handler's
    QTest::addColumn<bool>("mayGoOn");
    QTest::addColumn<bool>("saved");
    QTest::newRow("control 1, go on") << 1 << true << true << true;
    QTest::newRow("control 1, stop") << 1 << false << true << false;
    // Control 2 passes false as goOn and refuses the save even though the handler answers yes.
    QTest::newRow("control 2 refuses whatever the answer") << 2 << true << false << false;
}

void TakeoutMoveBillTest::stockOutSaveChecksNegativeStock() {
    QFETCH(int, control);
    QFETCH(bool, answer);
    QFETCH(bool, mayGoOn);
    QFETCH(bool, saved);
    StorePutin();  // ten of ware 1 in 甲库
    QStringList shown;
    QList<bool> asked;
    // The handler records the codes of the short wares and the goOn flag it was given, then
    // returns the row's answer instead of showing the dialog.
    SetStockShortageHandler([&](QObject*, TuWareStockSet& set, bool goOn) {
        for (int v = 0; v < set.RecordCount(); ++v)
            shown << set.WareCodeFld->StringAt(v);
        asked << goOn;
        return answer;
    });
    AppSettings().NegativeStockControl = control;
    TTakeoutBillFrm frm;
    frm.show();
    frm.NewClick();
    Choose(&frm, {"cmbType1", "cmbHouse1", "cmbHandman1"});
    RWare ware;
    ware.Id = 1;
    ware.Code = QStringLiteral("A001");
    QVERIFY(frm.AddWareLine(ware));
    frm.LineSet()->Edit();
    // 12 taken from 10 in stock leaves -2, so A001 is the one short ware.
    frm.LineSet()->QtyFld->SetValue(12);
    frm.LineSet()->Post();
    QCOMPARE(frm.SaveClick(), saved);
    QCOMPARE(shown, QStringList{QStringLiteral("A001")});
    // The handler is asked exactly once; its flag is true only under control 1.
    QCOMPARE(asked, QList<bool>{mayGoOn});
    QVERIFY(prompts_->Texts().isEmpty());  // a refusal says nothing more
    // A refused save leaves the stock-out new and stores nothing.
    QCOMPARE(frm.State(), int(saved ? bsBrowse : bsNew));
    QCOMPARE(CountOf(AppDatabase(), QStringLiteral("select count(*) from takeout")), saved ? 1 : 0);
}

// The finder is made once, its pick loads the document, and 上一单/下一单 then walk its list
// (newest first), staying on the document at either end.
void TakeoutMoveBillTest::finderLoadsAndSteps() {
    const qint64 first = StorePutin();
    const qint64 second = StorePutin();
    const qint64 third = StorePutin();
    TPutinBillFrm frm;
    frm.show();
    QVERIFY(frm.LoadDocument(first));
    // The zero-delay timer runs inside the finder's modal loop, finds the second document and
    // opens it.
    QTimer::singleShot(0, [second] {
        auto* finder = qobject_cast<TPutinFinderFrm*>(QApplication::activeModalWidget());
        QVERIFY(finder);
        QVERIFY(finder->BillSet()->Locate(QStringLiteral("Id"), second));
        QVERIFY(finder->OpenClick());
    });
    frm.FindClick();
    QCOMPARE(frm.Current().Id, second);
    // The finder stays as a child of the editor after closing, so the later search reuses it.
    QCOMPARE(frm.findChildren<TPutinFinderFrm*>().size(), 1);
    frm.PriorClick();
    // Prior moves to the newer document, since the list runs newest first: from second to third.
    QCOMPARE(frm.Current().Id, third);
    frm.PriorClick();  // the newest stays
    QCOMPARE(frm.Current().Id, third);
    frm.NextClick();
    frm.NextClick();
    // Two Next steps from third pass second and reach first, the oldest.
    QCOMPARE(frm.Current().Id, first);
    frm.NextClick();  // the oldest stays
    QCOMPARE(frm.Current().Id, first);
    QVERIFY(prompts_->Texts().isEmpty());

    QTimer::singleShot(0, [] {
        auto* finder = qobject_cast<TPutinFinderFrm*>(QApplication::activeModalWidget());
        QVERIFY(finder);
        // Rejecting the finder leaves the loaded document as it was.
        finder->reject();
    });
    frm.FindClick();
    QCOMPARE(frm.findChildren<TPutinFinderFrm*>().size(), 1);
    QCOMPARE(frm.Current().Id, first);
}

// The picker stays beside the editor; once the document is audited its wares are refused.
void TakeoutMoveBillTest::pickerAddsLinesUntilAudited() {
    const qint64 id = StorePutin();
    TPutinBillFrm frm;
    frm.show();
    QVERIFY(frm.LoadDocument(id));
    frm.AddLineClick();
    auto* picker = frm.findChild<TPutinPickerFrm*>();
    QVERIFY(picker);
    QVERIFY(picker->PickCurrent());
    // The stock-in's two lines plus the picked one make 3, and the document becomes changed.
    QCOMPARE(frm.LineSet()->RecordCount(), 3);
    QCOMPARE(frm.State(), int(bsChanged));
    frm.LineSet()->Edit();
    // The picked line gets a quantity of 1 before the save.
    frm.LineSet()->QtyFld->SetValue(1);
    frm.LineSet()->Post();
    QVERIFY(frm.SaveClick());
    frm.AuditClick();
    QCOMPARE(frm.State(), int(bsAudited));
    // The picker stays visible after the audit, but its pick is refused and the line count stays
    // at 3.
    QVERIFY(!picker->PickCurrent());
    QVERIFY(picker->isVisible());
    QCOMPARE(frm.LineSet()->RecordCount(), 3);
}

void TakeoutMoveBillTest::pickedWareWaitsForItsQuantity_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("houses");
    QTest::addColumn<QString>("quantity");  // the field typed first
    QTest::addColumn<bool>("autoHide");
    const struct {
        const char* Name;
        int Kind;
        QStringList Houses;
        const char* Quantity;
    } kinds[] = {{"stock-in", TPubFrm::Putin, {"cmbHouse1"}, "Qty"},
                 {"stock-out", TPubFrm::Takeout, {"cmbHouse1"}, "Qty"},
                 {"transfer", TPubFrm::Move, {"cmbOutHouse1", "cmbInHouse1"}, "Qty"},
                 {"stock count", TPubFrm::Regulate, {"cmbHouse1"}, "ReguQty"}};
    // Each of the four kinds runs once with the picker staying in view and once with it hiding
    // itself after a pick.
    for (const auto& k : kinds)
        for (bool autoHide : {false, true})
            QTest::addRow("%s, %s", k.Name, autoHide ? "auto-hide" : "picker stays")
                << k.Kind << k.Houses << QString::fromLatin1(k.Quantity) << autoHide;
}

// Enter in the picker adds the ware and the keyboard goes to the new line's quantity, whether
// or not the picker stays in view; asking for the next line gives the keyboard back to it.
void TakeoutMoveBillTest::pickedWareWaitsForItsQuantity() {
    QFETCH(int, kind);
    QFETCH(QStringList, houses);
    QFETCH(QString, quantity);
    QFETCH(bool, autoHide);
    std::unique_ptr<TBillFrm> frm = NewDocument(kind, houses);
    QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    frm->AddLineClick();
    auto* picker = frm->findChild<TBillPickerFrm*>();
    QVERIFY(picker);
    // The auto-hide box decides whether the picker closes after Enter adds the ware.
    picker->chkAutoHide1->setChecked(autoHide);
    // AddLineClick activates the picker, and the test waits for that before it types into the ware
    // grid.
    QTRY_COMPARE(QApplication::activeWindow(), picker);
    auto* wares = picker->findChild<QWidget*>(QStringLiteral("grdWare1"));
    QVERIFY(wares);
    wares->setFocus();
    QTest::keyClick(wares, Qt::Key_Return);
    QCOMPARE(frm->LineSet()->RecordCount(), 1);
    QCOMPARE(picker->isVisible(), !autoHide);
    // The editor becomes active again and focus lands inside its line grid, in the quantity column
    // the kind counts by.
    QTRY_COMPARE(QApplication::activeWindow(), frm.get());
    QWidget* typing = QApplication::focusWidget();
    QVERIFY(typing);
    QVERIFY(frm->grdLines1->isAncestorOf(typing));
    const TBillGrid* grid = frm->grdLines1;
    QCOMPARE(grid->Column(grid->currentIndex().column()).FieldName, quantity);
    QTest::keyClicks(typing, QStringLiteral("4"));
    QTest::keyClick(typing, Qt::Key_Return);
    // Typing 4 and Enter in the focused editor posts 4 into the quantity field.
    QCOMPARE(frm->LineSet()->FieldByName(quantity)->AsFloat(), 4.0);

    frm->AddLineClick();
    QTRY_COMPARE(QApplication::activeWindow(), picker);
    // A second AddLineClick brings back the one existing picker and activates it.
    QCOMPARE(frm->findChildren<TBillPickerFrm*>().size(), 1);
}

LUMORA_UI_TEST_MAIN(TakeoutMoveBillTest)
#include "ui_takeoutmovebill.moc"
