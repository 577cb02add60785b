/*
 * Tests the ware editing dialog TWareEditorFrm. It fills its controls from an RWare, and
 * BuildRecord reads them back into a record. OK first checks the name and costing method, then
 * passes the record to the store callback given to the constructor, and the dialog closes only
 * when that callback returns true. ChooseClassHook replaces the class chooser behind btnClass1.
 * init seeds classes 5 ("1.") and 6 ("2.") and a PromptRecorder for messages.
 */
#include <QPushButton>
#include <QtTest/QTest>

#include "masterdata/ui/RefComboBox.h"
#include "masterdata/ui/WareEditorFrm.h"
#include "support/StockFixture.h"
#include "support/UiTestMain.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzEdit.h"

namespace {

// ClassId 5 and CataCode "1." match the class seeded in init; OutPrice and MinQty are left unset
// so their boxes start empty, and the two-line note checks that line breaks survive.
RWare Screw() {
    RWare w;
    w.Id = 12;
    w.ClassId = 5;
    w.CataCode = QStringLiteral("1.");
    w.Code = QStringLiteral("A-1");
    w.LookId = QStringLiteral("LS");
    w.Name = QStringLiteral("螺丝");
    w.PartNo = QStringLiteral("M3");
    w.Unit = QStringLiteral("个");
    w.InPrice = 1.5;
    w.MaxQty = 200.0;
    w.CostId = 1;
    w.Note = QStringLiteral("两行\n备注");
    return w;
}

}  // namespace

class WareEditorTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsAndBuildsTheRecord();
    void okChecksThenStores_data();
    void okChecksThenStores();
    void chooseClass_data();
    void chooseClass();

private:
    TDatabase* db_ = nullptr;
    PromptRecorder* prompts_ = nullptr;
};

void WareEditorTest::init() {
    db_ = new TDatabase(QStringLiteral("t_wareeditor"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    TStockFixture f(*db_);
    f.WareClass(5, QStringLiteral("1."));
    f.WareClass(6, QStringLiteral("2."));
    prompts_ = new PromptRecorder;
}

void WareEditorTest::cleanup() {
    delete prompts_;
    delete db_;
}

// An empty braces argument passes no store callback; this test only builds records and never
// presses OK.
void WareEditorTest::showsAndBuildsTheRecord() {
    TWareEditorFrm frm(Screw(), {}, nullptr, db_);
    QCOMPARE(frm.windowTitle(), QStringLiteral("货品资料"));
    frm.show();
    // Focus starts on the code box when the dialog is shown.
    QCOMPARE(frm.focusWidget(), frm.edtCode1);
    QCOMPARE(frm.cmbClass1->currentText(), QStringLiteral("class 1."));
    QCOMPARE(frm.edtInPrice1->text(), QStringLiteral("1.5"));
    QVERIFY(frm.edtOutPrice1->text().isEmpty());
    const RWare w = frm.BuildRecord();
    QCOMPARE(w.Id, 12);
    QCOMPARE(w.ClassId, QVariant(5));
    QCOMPARE(w.CataCode, QStringLiteral("1."));
    QCOMPARE(w.CostId, 1);
    QCOMPARE(w.Name, QStringLiteral("螺丝"));
    QCOMPARE(w.PartNo, QStringLiteral("M3"));
    QCOMPARE(w.Unit, QStringLiteral("个"));
    QCOMPARE(w.Note, QStringLiteral("两行\n备注"));
    // The prices and quantities come back as QVariant, so they are compared as doubles.
    QCOMPARE(w.InPrice.toDouble(), 1.5);
    QCOMPARE(w.MaxQty.toDouble(), 200.0);
    // Empty number boxes give Null, not 0.
    QVERIFY(w.OutPrice.isNull());
    QVERIFY(w.MinQty.isNull());
    // An unclassified ware stays unclassified.
    RWare loose = Screw();
    // A null QVariant marks an unclassified ware, and BuildRecord must not turn it into class 0.
    loose.ClassId = QVariant();
    TWareEditorFrm frm2(loose, {}, nullptr, db_);
    QVERIFY(frm2.BuildRecord().ClassId.isNull());
}

// A failed check shows its message and never calls the store; a refused store is called once but
// keeps the dialog open; the message is empty where no prompt text is expected.
void WareEditorTest::okChecksThenStores_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withCost");
    QTest::addColumn<bool>("storeAnswer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("stores");
    QTest::addColumn<bool>("closed");
    QTest::newRow("stored") << "螺丝" << true << true << "" << 1 << true;
    QTest::newRow("store refused") << "螺丝" << true << false << "" << 1 << false;
    QTest::newRow("no name") << "" << true << true << "\r\n品名必须填写\t" << 0 << false;
    QTest::newRow("no costing method")
        << "螺丝" << false << true << "\r\n必须选择一种成本核算法.\t" << 0 << false;
}

void WareEditorTest::okChecksThenStores() {
    QFETCH(QString, name);
    QFETCH(bool, withCost);
    QFETCH(bool, storeAnswer);
    QFETCH(QString, message);
    QFETCH(int, stores);
    QFETCH(bool, closed);
    QList<RWare> stored;
    TWareEditorFrm frm(
        Screw(),
        [&](RWare& w) {
            stored << w;
            return storeAnswer;
        },
        nullptr, db_);
    frm.show();
    frm.cmbName1->setCurrentText(name);
    if (!withCost)
        frm.cmbCost1->setCurrentIndex(-1);
    frm.OkButton()->click();
    QCOMPARE(prompts_->Last(), message);
    QCOMPARE(stored.size(), stores);
    QCOMPARE(!frm.isVisible(), closed);
    if (name.isEmpty())
        QCOMPARE(frm.focusWidget(), static_cast<QWidget*>(frm.cmbName1));
    if (stores)
        QCOMPARE(stored[0].Id, 12);
}

// A chooser answer of Id -1 with code "sys-nulled" leaves the ware unclassified (null ClassId); a
// cancelled choice keeps class 5.
void WareEditorTest::chooseClass_data() {
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<int>("classId");  // the chooser's answer
    QTest::addColumn<QVariant>("result");
    QTest::newRow("a class") << true << 6 << QVariant(6);
    QTest::newRow("fixed node") << true << -1 << QVariant();
    QTest::newRow("cancelled") << false << 6 << QVariant(5);
}

void WareEditorTest::chooseClass() {
    QFETCH(bool, chosen);
    QFETCH(int, classId);
    QFETCH(QVariant, result);
    TWareEditorFrm frm(Screw(), {}, nullptr, db_);
    QString asked;
    // The hook receives the ware's current CataCode and fills cata with the chosen class; its
    // return value tells whether a choice was made.
    frm.ChooseClassHook = [&](const QString& code, RWareCata& cata) {
        asked = code;
        cata.Id = classId;
        cata.Code = classId > 0 ? QStringLiteral("2.") : QStringLiteral("sys-nulled");
        return chosen;
    };
    frm.btnClass1->click();
    QCOMPARE(asked, QStringLiteral("1."));
    QCOMPARE(frm.BuildRecord().ClassId, result);
}

LUMORA_UI_TEST_MAIN(WareEditorTest)
#include "ui_wareeditor.moc"
