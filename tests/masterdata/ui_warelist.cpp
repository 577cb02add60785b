/*
 * Drives the ware list window against a fresh test database holding two ware classes (codes 1. and
 * 2.) and four wares, with ware 1 in the first class and ware 2 in the second. Each test builds
 * its own TWareListFrm and reads the rows its grid's TWareSet holds through ShownCodes, so each
 * filter is judged by the codes left. The tests cover the window's fixed look, typed search with
 * quoting, how the class tree's filter and the typed filter replace each other, the class a new
 * ware is given, the remembered search field, and the default and saved column layouts. init runs
 * before every test and rebuilds the database and the operator login that each window opens
 * against.
 */
#include <QToolButton>
#include <QtTest/QTest>

#include "data/AppSettings.h"
#include "data/Operator.h"
#include "masterdata/WareSet.h"
#include "masterdata/ui/WareClassTree.h"
#include "masterdata/ui/WareGrid.h"
#include "masterdata/ui/WareListFrm.h"
#include "support/StockFixture.h"
#include "support/UiTestMain.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzEdit.h"

namespace {

// Walks the grid's set from First to Eof and collects each record's code, in set order. It moves
// the set's current record and leaves it at the end.
QStringList ShownCodes(TWareListFrm& frm) {
    QStringList codes;
    TWareSet* set = frm.grdWare1->WareSet();
    for (set->First(); !set->Eof(); set->Next())
        codes << set->CodeFld->AsString();
    return codes;
}

}  // namespace

class WareListTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void looksLikeTheList();
    void typedSearch_data();
    void typedSearch();
    void treeAndTypedFilterReplaceEachOther();
    void newWareLandsInTheBrowsedClass();
    void searchFieldIsRemembered();
    void defaultColumnsShowCodeAndName();
    void savedLayoutWinsOverTheDefault();

private:
    TDatabase* db_ = nullptr;
    PromptRecorder* prompts_ = nullptr;
};

// Runs before each test: a new database object, an operator logged in as sa, and a PromptRecorder
// that cleanup deletes again.
void WareListTest::init() {
    db_ = new TDatabase(QStringLiteral("t_warelist"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
    prompts_ = new PromptRecorder;
    TStockFixture f(*db_);
    // Class ids 5 and 6 carry codes 1. and 2.; the tree tests select them by code, and the
    // new-ware test expects the id back.
    f.WareClass(5, QStringLiteral("1."));
    f.WareClass(6, QStringLiteral("2."));
    // Ids 1 to 4; the tests expect them to show as codes W1 to W4.
    for (int id = 1; id <= 4; ++id)
        f.Ware(id, 1);
    f.Classify(1, 5);
    f.Classify(2, 6);
    // Names with the characters a filter must quote.
    db_->ExecSql(QStringLiteral("update ware set Name='O''Neil 50%' where Id=3"), {});
    // Ware 4 differs from ware 3 by a space where the quote was and a 5 where the percent sign
    // was, so the quote row of typedSearch can tell them apart.
    db_->ExecSql(QStringLiteral("update ware set Name='O Neil 505' where Id=4"), {});
}

void WareListTest::cleanup() {
    delete prompts_;
    delete db_;
}

// Expected look: title, 800 by 600 size, grid layout 114, seven search fields with the first two
// in this order, all four wares unfiltered, and tool buttons that never take focus.
void WareListTest::looksLikeTheList() {
    TWareListFrm frm(nullptr, db_);
    QCOMPARE(frm.windowTitle(), QStringLiteral("货品资料"));
    QCOMPARE(frm.size(), QSize(800, 600));
    QCOMPARE(frm.grdWare1->LayoutId(), 114);
    QCOMPARE(frm.cmbField1->count(), 7);
    QCOMPARE(frm.cmbField1->itemText(0), QStringLiteral("助查码"));
    QCOMPARE(frm.cmbField1->itemText(1), QStringLiteral("货号"));
    QCOMPARE(ShownCodes(frm), (QStringList{"W1", "W2", "W3", "W4"}));
    for (QToolButton* b : frm.findChildren<QToolButton*>())
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
}

void WareListTest::typedSearch_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    // Field index 1 searches the code and 2 the name. The rows give a whole code, a part matched
    // by two names, text with a quote, and empty text that must drop the filter.
    QTest::newRow("code") << 1 << "W2" << QStringList{"W2"};
    QTest::newRow("name part") << 2 << "Neil" << QStringList{"W3", "W4"};
    QTest::newRow("quote") << 2 << "O'N" << QStringList{"W3"};
    QTest::newRow("cleared") << 2 << "" << QStringList{"W1", "W2", "W3", "W4"};
}

void WareListTest::typedSearch() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    TWareListFrm frm(nullptr, db_);
    frm.cmbField1->setCurrentIndex(field);
    // A first filter on W goes in before the row's text, so the empty row checks that clearing
    // restores all wares rather than the unfiltered start.
    frm.SearchChanged(QStringLiteral("W"));
    frm.SearchChanged(text);
    QCOMPARE(ShownCodes(frm), codes);
}

void WareListTest::treeAndTypedFilterReplaceEachOther() {
    TWareListFrm frm(nullptr, db_);
    frm.cmbField1->setCurrentIndex(2);
    // Each tree selection replaces the typed Neil filter: sys-nulled shows W3 and W4, sys-classed
    // W1 and W2. Typing 505 afterwards replaces the class filter in turn, since W4 is not in any
    // class.
    frm.SearchChanged(QStringLiteral("Neil"));
    QVERIFY(frm.tvClass1->SelectCode(QStringLiteral("1.")));
    QCOMPARE(ShownCodes(frm), QStringList{"W1"});
    QVERIFY(frm.tvClass1->SelectCode(QStringLiteral("sys-nulled")));
    QCOMPARE(ShownCodes(frm), (QStringList{"W3", "W4"}));
    QVERIFY(frm.tvClass1->SelectCode(QStringLiteral("sys-classed")));
    QCOMPARE(ShownCodes(frm), (QStringList{"W1", "W2"}));
    frm.SearchChanged(QStringLiteral("505"));
    QCOMPARE(ShownCodes(frm), QStringList{"W4"});
    QVERIFY(frm.tvClass1->SelectCode(QStringLiteral("sys-all")));
    QCOMPARE(ShownCodes(frm).size(), 4);
}

void WareListTest::newWareLandsInTheBrowsedClass() {
    TWareListFrm frm(nullptr, db_);
    QVERIFY(frm.tvClass1->SelectCode(QStringLiteral("2.")));
    // Class code 2. is class id 6, so the new ware takes the browsed class's id, not its code.
    QCOMPARE(frm.grdWare1->NewWare().ClassId, QVariant(6));
}

void WareListTest::searchFieldIsRemembered() {
    // The setting is written before the window is built, so the combo must start on it.
    AppSettings().WareSearchIndex = 3;
    auto* frm = new TWareListFrm(nullptr, db_);
    QCOMPARE(frm->cmbField1->currentIndex(), 3);
    frm->show();
    frm->edtValue1->setText(QStringLiteral("x"));
    // Changing the field empties the value box, as the next check shows.
    frm->cmbField1->setCurrentIndex(5);
    QVERIFY(frm->edtValue1->text().isEmpty());
    frm->close();
    // After close the setting holds the index chosen last.
    QCOMPARE(AppSettings().WareSearchIndex, 5);
    delete frm;
}

void WareListTest::defaultColumnsShowCodeAndName() {
    TWareListFrm frm(nullptr, db_);
    TWareGrid* grid = frm.grdWare1;
    QCOMPARE(grid->Column(0).FieldName, QStringLiteral("Code"));
    QCOMPARE(grid->Column(1).FieldName, QStringLiteral("Name"));
    // "分类" repeats "类别": hidden, but still offered by the column choice.
    const int path = grid->FindColumn(QStringLiteral("CataPath"));
    QVERIFY(path >= 0);
    QVERIFY(!grid->Column(path).Visible);
    QVERIFY(grid->Column(grid->FindColumn(QStringLiteral("CataName"))).Visible);
    // Every field the set shows still has its column.
    QCOMPARE(grid->FindColumn(QStringLiteral("LookId")) >= 0, true);
    QCOMPARE(grid->FindColumn(QStringLiteral("Note")) >= 0, true);
    // At the window's 800 pixels both are in view without scrolling.
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    // Right edge of the Name column in viewport pixels, its position plus its width; it must not
    // pass the viewport's width.
    const int nameRight = grid->columnViewportPosition(1) + grid->columnWidth(1);
    QVERIFY2(nameRight <= grid->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(nameRight).arg(grid->viewport()->width())));
}

// The first window moves CataName to the front, shows CataPath and saves under
// TWareGrid::GridNumber. Its scope ends before the second window is built, which must load that
// layout instead of the default one.
void WareListTest::savedLayoutWinsOverTheDefault() {
    {
        TWareListFrm frm(nullptr, db_);
        TWareGrid* grid = frm.grdWare1;
        grid->MoveColumn(grid->FindColumn(QStringLiteral("CataName")), 0);
        grid->SetColumnVisible(grid->FindColumn(QStringLiteral("CataPath")), true);
        QVERIFY(grid->SaveLayout(TWareGrid::GridNumber));
    }
    TWareListFrm frm(nullptr, db_);
    TWareGrid* grid = frm.grdWare1;
    QCOMPARE(grid->Column(0).FieldName, QStringLiteral("CataName"));
    QVERIFY(grid->Column(grid->FindColumn(QStringLiteral("CataPath"))).Visible);
}

LUMORA_UI_TEST_MAIN(WareListTest)
#include "ui_warelist.moc"
