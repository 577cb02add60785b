/*
 * Drives the ware picker dialog against a fresh database with two classes (codes 1. and 2.) and
 * five named wares W1 to W5, with ware 1 in the first class and ware 2 in the second. A picker is
 * built around a callback that receives each chosen RWare; its return value decides whether the
 * dialog accepts and closes or stays open for another pick, and tests that pick nothing pass {}
 * instead. The tests check the look, how the class tree and the advanced panel's value filter
 * combine in either order, the field and panel state the dialog stores in the key-value table on
 * close, picking by Enter or double click, and keyboard paths from the value box, the tree and the
 * grid into a search and a pick.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "data/KeyValue2.h"
#include "data/Operator.h"
#include "masterdata/WareSet.h"
#include "masterdata/ui/WareClassTree.h"
#include "masterdata/ui/WareGrid.h"
#include "masterdata/ui/WarePickerFrm.h"
#include "support/StockFixture.h"
#include "support/UiTestMain.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzEdit.h"

namespace {

// The same walk as in the ware list test, over the picker's grid set; it leaves the set's current
// record at the end.
QStringList ShownCodes(TWarePickerFrm& frm) {
    QStringList codes;
    TWareSet* set = frm.grdWare1->WareSet();
    for (set->First(); !set->Eof(); set->Next())
        codes << set->CodeFld->AsString();
    return codes;
}

// Index of the name field in cmbField1; index 1 is the code field.
enum { NameField = 2 };

}  // namespace

class WarePickerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void looksLikeThePicker();
    void classAndValueFilterTogether_data();
    void classAndValueFilterTogether();
    void clearingAdvancedSearchShowsTheClassAgain();
    void reopensWithTheLastSearch_data();
    void reopensWithTheLastSearch();
    void closesWhenTheSearchCannotBeStored();
    void picking_data();
    void picking();
    void keyboardFromValueBoxToPick();
    void enterOnAClassGoesToItsWares();
    void typingStartsASearch_data();
    void typingStartsASearch();

private:
    TDatabase* db_ = nullptr;
};

void WarePickerTest::init() {
    db_ = new TDatabase(QStringLiteral("t_warepicker"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
    TStockFixture f(*db_);
    f.WareClass(5, QStringLiteral("1."));
    f.WareClass(6, QStringLiteral("2."));
    // With these names Neil is part of wares 1, 2, 3 and 5 but not 4; they also carry a quote, a
    // percent sign and an underscore.
    const QStringList names = {QStringLiteral("Neil bolt"), QStringLiteral("Neil nut"),
                               QStringLiteral("O'Neil 50%"), QStringLiteral("washer"),
                               QStringLiteral("Neil_pin")};
    for (int id = 1; id <= names.size(); ++id) {
        f.Ware(id, 1);
        // Bound parameters set each name, so the quote in O'Neil needs no doubling here, unlike
        // the literal SQL of the ware list test.
        db_->ExecSql(
            QStringLiteral("update ware set Name=:N where Id=:Id"),
            {DBParam(QStringLiteral("N"), names[id - 1]), DBParam(QStringLiteral("Id"), id)});
    }
    f.Classify(1, 5);
    f.Classify(2, 6);
}

void WarePickerTest::cleanup() {
    delete db_;
}

void WarePickerTest::looksLikeThePicker() {
    TWarePickerFrm frm({}, nullptr, db_);
    QCOMPARE(frm.windowTitle(), QStringLiteral("选择"));
    QVERIFY(frm.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(frm.rbWare1->isChecked());
    QCOMPARE(frm.grdWare1->LayoutId(), 114);
    QCOMPARE(frm.cmbField1->count(), 7);
    QCOMPARE(frm.cmbField1->itemText(0), QStringLiteral("助查码"));
    QCOMPARE(frm.cmbField1->itemText(1), QStringLiteral("货号"));
    QCOMPARE(frm.btnOther1->text(), QStringLiteral("其它 ▼"));
    QCOMPARE(frm.lblHint1->text(), QStringLiteral("提示: 在表格中用上下键移动记录,回车或双击选入"));
    // The tree starts on its all node, which is why all five wares show.
    QVERIFY(frm.tvClass1->SelectedNode() == frm.tvClass1->AllNode());
    QCOMPARE(ShownCodes(frm), (QStringList{"W1", "W2", "W3", "W4", "W5"}));
}

void WarePickerTest::classAndValueFilterTogether_data() {
    QTest::addColumn<QString>("classCode");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    // Each row gives a tree node, a field index, typed text and the codes expected; sys-nulled,
    // sys-classed and sys-all are the tree's nodes for unclassified, classified and all wares. For
    // the first row, the unclassified wares are 3, 4 and 5, and Neil is in the names of 3 and 5,
    // giving W3 and W5.
    QTest::newRow("unclassified, name part")
        << "sys-nulled" << int(NameField) << "Neil" << QStringList{"W3", "W5"};
    QTest::newRow("unclassified, nothing typed")
        << "sys-nulled" << int(NameField) << "" << QStringList{"W3", "W4", "W5"};
    QTest::newRow("class, name part") << "1." << int(NameField) << "Neil" << QStringList{"W1"};
    QTest::newRow("classified, name part")
        << "sys-classed" << int(NameField) << "Neil" << QStringList{"W1", "W2"};
    QTest::newRow("all, name part")
        << "sys-all" << int(NameField) << "Neil" << QStringList{"W1", "W2", "W3", "W5"};
    QTest::newRow("quote typed") << "sys-nulled" << int(NameField) << "O'N" << QStringList{"W3"};
    QTest::newRow("code field") << "sys-all" << 1 << "W4" << QStringList{"W4"};
    // W2 exists but is in class 2., so with class 1. selected the two filters together leave
    // nothing.
    QTest::newRow("code of a ware in another class") << "1." << 1 << "W2" << QStringList{};
}

void WarePickerTest::classAndValueFilterTogether() {
    QFETCH(QString, classCode);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);
    TWarePickerFrm frm({}, nullptr, db_);
    // The dialog is shown first, so that isVisible can report the panel the checkbox opens.
    frm.show();
    frm.chkAdvanced1->setChecked(true);
    QVERIFY(frm.pnlSearch1->isVisible());
    frm.cmbField1->setCurrentIndex(field);
    // Both orders: the class after the value, and the value after the class.
    QTest::keyClicks(frm.edtValue1, typed);
    QVERIFY(frm.tvClass1->SelectCode(classCode));
    QCOMPARE(ShownCodes(frm), codes);
    // Clearing and retyping applies the value after the class, the second order the earlier
    // comment names.
    frm.edtValue1->clear();
    QTest::keyClicks(frm.edtValue1, typed);
    QCOMPARE(ShownCodes(frm), codes);
    frm.close();
}

void WarePickerTest::clearingAdvancedSearchShowsTheClassAgain() {
    TWarePickerFrm frm({}, nullptr, db_);
    frm.show();
    frm.chkAdvanced1->setChecked(true);
    frm.cmbField1->setCurrentIndex(NameField);
    QVERIFY(frm.tvClass1->SelectCode(QStringLiteral("sys-nulled")));
    QTest::keyClicks(frm.edtValue1, QStringLiteral("wash"));
    QCOMPARE(ShownCodes(frm), QStringList{"W4"});
    // Unchecking the panel empties the value box and drops its filter while the class stays, so
    // sys-nulled again shows W3, W4 and W5.
    frm.chkAdvanced1->setChecked(false);
    QVERIFY(!frm.pnlSearch1->isVisible());
    QVERIFY(frm.edtValue1->text().isEmpty());
    QCOMPARE(ShownCodes(frm), (QStringList{"W3", "W4", "W5"}));
    // Changing the field refilters with the text in the box.
    frm.chkAdvanced1->setChecked(true);
    // With the name field still chosen, W4 matches no name; switching to the code field must
    // refilter with the same text.
    QTest::keyClicks(frm.edtValue1, QStringLiteral("W4"));
    QCOMPARE(ShownCodes(frm), QStringList{});
    frm.cmbField1->setCurrentIndex(1);
    QCOMPARE(ShownCodes(frm), QStringList{"W4"});
    frm.close();
}

void WarePickerTest::reopensWithTheLastSearch_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<int>("reopenedField");
    // field and advanced are set on a first showing; reopenedField is the index a second picker
    // must offer.
    QTest::newRow("name, panel shown") << int(NameField) << true << int(NameField);
    QTest::newRow("barcode, panel hidden") << 5 << false << 5;
    QTest::newRow("location, panel shown") << 6 << true << 6;
    // Delete clears a drop-down list's choice; the next showing offers the first field.
    QTest::newRow("no field chosen") << -1 << true << 0;
}

void WarePickerTest::reopensWithTheLastSearch() {
    QFETCH(int, field);
    QFETCH(bool, advanced);
    QFETCH(int, reopenedField);
    {
        TWarePickerFrm first({}, nullptr, db_);
        first.show();
        // Setting the opposite state first makes the second call a real change, so the box emits
        // its change for either value of advanced.
        first.chkAdvanced1->setChecked(!advanced);
        first.chkAdvanced1->setChecked(advanced);
        first.cmbField1->setCurrentIndex(field);
        first.close();
    }
    // The values are read straight from the key-value table: -1 is stored as it is, while the
    // reopened combo falls back to index 0.
    TKeyValue2 stored(db_);
    QCOMPARE(stored.ReadInt(TWarePickerFrm::SearchFieldKey), field);
    QCOMPARE(stored.ReadBool(TWarePickerFrm::AdvancedSearchKey), advanced);

    TWarePickerFrm again({}, nullptr, db_);
    again.show();
    QCOMPARE(again.cmbField1->currentIndex(), reopenedField);
    QCOMPARE(again.chkAdvanced1->isChecked(), advanced);
    QCOMPARE(again.pnlSearch1->isVisible(), advanced);
    again.close();
}

void WarePickerTest::closesWhenTheSearchCannotBeStored() {
    PromptRecorder prompts;
    TWarePickerFrm frm({}, nullptr, db_);
    frm.show();
    frm.chkAdvanced1->setChecked(true);
    // Dropping the keyvalue table after showing makes storing the search on close fail; the picker
    // must still close, and no prompt may be raised.
    db_->ExecSql(QStringLiteral("drop table keyvalue"), {});
    frm.close();
    QVERIFY(!frm.isVisible());
    QCOMPARE(prompts.Texts(), QStringList{});
}

void WarePickerTest::picking_data() {
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("classCode");
    QTest::addColumn<QStringList>("picked");
    // picked lists the codes the callback sees; rows 1 and 2 of the unfiltered list are W2 and W3.
    QTest::newRow("Enter, accepted") << false << true << "sys-all" << QStringList{"W2"};
    QTest::newRow("double click, accepted") << true << true << "sys-all" << QStringList{"W2"};
    // A refusal keeps the picker open, so one showing takes several wares.
    QTest::newRow("Enter, refused") << false << false << "sys-all" << QStringList{"W2", "W3"};
    QTest::newRow("double click, refused") << true << false << "sys-all" << QStringList{"W2", "W3"};
    // A class without wares: nothing to hand over.
    QTest::newRow("empty list") << false << true << "sys-classed-none" << QStringList{};
}

void WarePickerTest::picking() {
    QFETCH(bool, doubleClick);
    QFETCH(bool, accept);
    QFETCH(QString, classCode);
    QFETCH(QStringList, picked);
    QStringList seen;
    TWarePickerFrm frm(
        [&](const RWare& ware) {
            seen << ware.Code;
            return accept;
        },
        nullptr, db_);
    frm.show();
    if (classCode == QLatin1String("sys-classed-none")) {
        // Class 7 with code 3. is inserted after showing, so RefreshTree must run before the tree
        // can select it; no ware is in it.
        db_->ExecSql(QStringLiteral("insert into wareclass (Id, Code, Name, SlfId, PrtId) "
                                    "values (7, '3.', 'empty', 7, 0)"),
                     {});
        frm.tvClass1->RefreshTree();
        QVERIFY(frm.tvClass1->SelectCode(QStringLiteral("3.")));
        QCOMPARE(ShownCodes(frm), QStringList{});
    }
    auto pickRow = [&](int row) {
        frm.grdWare1->setFocus();
        frm.grdWare1->selectRow(row);
        if (doubleClick) {
            // columnAt(5) is the column under viewport x position 5, the leftmost one in view, so
            // the click lands inside the row's cell.
            const int column = frm.grdWare1->columnAt(5);
            const QModelIndex cell = frm.grdWare1->model()->index(row, column);
            const QPoint at = frm.grdWare1->visualRect(cell).center();
            // A user's double click: a click, then the second press and release.
            QTest::mouseClick(frm.grdWare1->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(frm.grdWare1->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::keyClick(frm.grdWare1, Qt::Key_Return);
        }
    };
    pickRow(1);
    // A refusal leaves the dialog open with result 0, and a second pick, row 2, must reach the
    // callback too.
    if (!accept) {
        QVERIFY(frm.isVisible());
        QCOMPARE(frm.result(), 0);
        pickRow(2);
    }
    QCOMPARE(seen, picked);
    // Only an accepted pick closes with Accepted; the empty class hands nothing to the callback,
    // so the dialog stays open.
    const bool closes = accept && !picked.isEmpty();
    QCOMPARE(frm.isVisible(), !closes);
    QCOMPARE(frm.result(), closes ? int(QDialog::Accepted) : 0);
    frm.close();
}

void WarePickerTest::keyboardFromValueBoxToPick() {
    QStringList seen;
    TWarePickerFrm frm(
        [&](const RWare& ware) {
            seen << ware.Code;
            return true;
        },
        nullptr, db_);
    frm.show();
    QVERIFY(QTest::qWaitForWindowActive(&frm));
    // F3 opens the search panel when it is hidden and puts the cursor in the value box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QVERIFY(frm.chkAdvanced1->isChecked());
    QCOMPARE(QApplication::focusWidget(), frm.edtValue1);
    frm.cmbField1->setCurrentIndex(NameField);
    // No name holds zzz, so Down has no row to move to.
    QTest::keyClicks(frm.edtValue1, QStringLiteral("zzz"));
    QTest::keyClick(frm.edtValue1, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), frm.edtValue1);  // no rows to go to
    frm.edtValue1->clear();
    // nut is only in W2's name, so Down moves focus to the grid, and Return there hands W2 over;
    // the callback accepts, so the result is Accepted.
    QTest::keyClicks(frm.edtValue1, QStringLiteral("nut"));
    QTest::keyClick(frm.edtValue1, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), frm.grdWare1);
    QTest::keyClick(frm.grdWare1, Qt::Key_Return);
    QCOMPARE(seen, QStringList{"W2"});
    QCOMPARE(frm.result(), int(QDialog::Accepted));
}

void WarePickerTest::enterOnAClassGoesToItsWares() {
    TWarePickerFrm frm({}, nullptr, db_);
    frm.show();
    QVERIFY(QTest::qWaitForWindowActive(&frm));
    // Class 2. holds only ware 2; Return on the tree must move focus to the grid and list it, with
    // no pick made.
    QVERIFY(frm.tvClass1->SelectCode(QStringLiteral("2.")));
    frm.tvClass1->setFocus();
    QTest::keyClick(frm.tvClass1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), frm.grdWare1);
    QCOMPARE(ShownCodes(frm), QStringList{"W2"});
    QVERIFY(frm.isVisible());  // Enter on the class picks nothing
}

void WarePickerTest::typingStartsASearch_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("panelShown");
    // from is the objectName of the widget typing starts in; in the second row the panel is open
    // with washer already typed, and the first letter must replace it.
    QTest::newRow("grid, panel hidden") << "grdWare1" << false;
    QTest::newRow("grid, old value replaced") << "grdWare1" << true;
    QTest::newRow("class tree") << "tvClass1" << false;
}

void WarePickerTest::typingStartsASearch() {
    QFETCH(QString, from);
    QFETCH(bool, panelShown);
    QStringList seen;
    TWarePickerFrm frm(
        [&](const RWare& ware) {
            seen << ware.Code;
            return true;
        },
        nullptr, db_);
    // Set before showing, so the first showing starts with the name field and the chosen panel
    // state.
    frm.cmbField1->setCurrentIndex(NameField);
    frm.chkAdvanced1->setChecked(panelShown);
    if (panelShown)
        frm.edtValue1->setText(QStringLiteral("washer"));
    frm.show();
    QVERIFY(QTest::qWaitForWindowActive(&frm));
    auto* start = frm.findChild<QWidget*>(from);
    start->setFocus();
    // Space and shortcuts keep their meaning in the list.
    QTest::keyClick(start, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), start);
    // The first letter opens the search; the rest goes on into the value box.
    QTest::keyClicks(start, QStringLiteral("n"));
    QVERIFY(frm.chkAdvanced1->isChecked());
    QCOMPARE(QApplication::focusWidget(), frm.edtValue1);
    QTest::keyClicks(frm.edtValue1, QStringLiteral("ut"));
    QCOMPARE(frm.edtValue1->text(), QStringLiteral("nut"));
    QCOMPARE(ShownCodes(frm), QStringList{"W2"});
    // Two Returns, the second to whichever widget then has focus, must hand over W2 exactly once.
    QTest::keyClick(frm.edtValue1, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(seen, QStringList{"W2"});
}

LUMORA_UI_TEST_MAIN(WarePickerTest)
#include "ui_warepicker.moc"
