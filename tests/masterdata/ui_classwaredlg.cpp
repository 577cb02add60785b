/*
 * Tests the class-choosing dialog TClassWareDlgFrm. It shows a tree of classes with a start code
 * selected, and hands the chosen class to a callback on OK or on a double click. It closes only
 * when the callback accepts. Its setup button runs a class editor and reloads the tree. init seeds
 * the two top-level classes 1. and 2.
 */
#include <QPushButton>
#include <QtTest/QTest>

#include "masterdata/ui/ClassWareDlgFrm.h"
#include "masterdata/ui/WareClassTree.h"
#include "support/StockFixture.h"
#include "support/UiTestMain.h"

class ClassWareDlgTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void okHandsTheSelectedClass_data();
    void okHandsTheSelectedClass();
    void doubleClickChoosesOnlyLeaves_data();
    void doubleClickChoosesOnlyLeaves();
    void setupReloadsTheTreeAfterOk_data();
    void setupReloadsTheTreeAfterOk();

private:
    TDatabase* db_ = nullptr;
};

void ClassWareDlgTest::init() {
    db_ = new TDatabase(QStringLiteral("t_classwaredlg"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    TStockFixture f(*db_);
    f.WareClass(1, QStringLiteral("1."));
    f.WareClass(2, QStringLiteral("2."));
}

void ClassWareDlgTest::cleanup() {
    delete db_;
}

// An empty initial code selects the sys-all node. With nothing selected, OK calls no callback and
// the dialog stays open.
void ClassWareDlgTest::okHandsTheSelectedClass_data() {
    QTest::addColumn<QString>("initialCode");
    QTest::addColumn<bool>("select");     // false: nothing selected
    QTest::addColumn<bool>("accepts");    // the callback's answer
    QTest::addColumn<QString>("handed");  // the Code the callback got, empty when not called
    QTest::addColumn<bool>("closed");
    QTest::newRow("class accepted") << "2." << true << true << "2." << true;
    QTest::newRow("class refused") << "2." << true << false << "2." << false;
    QTest::newRow("unclassified node") << "sys-nulled" << true << true << "sys-nulled" << true;
    QTest::newRow("no initial code") << "" << true << true << "sys-all" << true;
    QTest::newRow("nothing selected") << "1." << false << true << "" << false;
}

void ClassWareDlgTest::okHandsTheSelectedClass() {
    QFETCH(QString, initialCode);
    QFETCH(bool, select);
    QFETCH(bool, accepts);
    QFETCH(QString, handed);
    QFETCH(bool, closed);
    QStringList got;
    // The callback records each code it receives and answers with the row's accepts value.
    TClassWareDlgFrm frm(
        initialCode,
        [&](const RWareCata& chosen) {
            got << chosen.Code;
            return accepts;
        },
        nullptr, db_);
    QCOMPARE(frm.windowTitle(), QStringLiteral("分类"));
    QVERIFY(frm.btnSetup1->isVisibleTo(&frm));
    frm.show();
    if (!select)
        frm.tvClass1->clearSelection();
    frm.OkButton()->click();
    QCOMPARE(got, handed.isEmpty() ? QStringList() : QStringList{handed});
    QCOMPARE(!frm.isVisible(), closed);
    // Cancel closes without asking the callback.
    if (!closed) {
        // Cancel closes the dialog without calling the callback a second time.
        frm.CancelButton()->click();
        QVERIFY(!frm.isVisible());
        QCOMPARE(got.size(), handed.isEmpty() ? 0 : 1);
    }
}

// Only a node without children is chosen by a double click; sys-classed holds 1. and 2., so it
// neither closes the dialog nor calls back.
void ClassWareDlgTest::doubleClickChoosesOnlyLeaves_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("closed");
    QTest::newRow("class without children") << "1." << true;
    QTest::newRow("unclassified node") << "sys-nulled" << true;
    QTest::newRow("node with children") << "sys-classed" << false;
}

void ClassWareDlgTest::doubleClickChoosesOnlyLeaves() {
    QFETCH(QString, code);
    QFETCH(bool, closed);
    int calls = 0;
    TClassWareDlgFrm frm(
        code,
        [&](const RWareCata&) {
            ++calls;
            return true;
        },
        nullptr, db_);
    frm.show();
    // Emits the signal directly for the node the start code selected, in column 0.
    emit frm.tvClass1->itemDoubleClicked(frm.tvClass1->SelectedNode(), 0);
    QCOMPARE(!frm.isVisible(), closed);
    QCOMPARE(calls, closed ? 1 : 0);
}

void ClassWareDlgTest::setupReloadsTheTreeAfterOk_data() {
    QTest::addColumn<bool>("editorOk");
    QTest::addColumn<int>("classes");
    QTest::newRow("ok") << true << 3;
    QTest::newRow("cancelled") << false << 2;
}

// The editor adds class 3. whatever it returns, yet the tree shows it only when the editor returns
// true: 3 children, otherwise 2. The selection stays on 2. either way.
void ClassWareDlgTest::setupReloadsTheTreeAfterOk() {
    QFETCH(bool, editorOk);
    QFETCH(int, classes);
    TClassWareDlgFrm frm(QStringLiteral("2."), {}, nullptr, db_);
    frm.SetClassEditor([&] {
        TStockFixture(*db_).WareClass(3, QStringLiteral("3."));
        return editorOk;
    });
    QVERIFY(frm.btnSetup1->isVisibleTo(&frm));
    frm.btnSetup1->click();
    QCOMPARE(frm.tvClass1->ClassedNode()->childCount(), classes);
    QCOMPARE(frm.tvClass1->SelectedRecord().Code, QStringLiteral("2."));
}

LUMORA_UI_TEST_MAIN(ClassWareDlgTest)
#include "ui_classwaredlg.moc"
