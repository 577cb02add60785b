/*
 * Tests the ware picker that a document editor shows beside itself, for each of the four document
 * kinds. init builds a fresh database with five wares in two classes before every test and data
 * row, and cleanup deletes it, so one test dropping tables cannot affect another. NewPicker builds
 * the kind's picker around an onWare callback whose bool return says whether the editor took the
 * ware. ShownCodes reads back the codes the grid lists. The tests cover appearance, filtering the
 * wares loaded at creation without a query, auto-hide and handing the focus back, settings stored
 * in the key-value table and shared across kinds, the static placement arithmetic, and barcode
 * entry.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <QtTest/QTest>
#include <memory>

#include "data/KeyValue2.h"
#include "data/Operator.h"
#include "documents/ui/BillPickerFrm.h"
#include "masterdata/WareSet.h"
#include "masterdata/ui/WareClassTree.h"
#include "masterdata/ui/WareGrid.h"
#include "shell/HelpPages.h"
#include "support/StockFixture.h"
#include "support/UiTestMain.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzEdit.h"

namespace {

// Indexes into cmbField1, the field the search box matches. Other tests use index 1 for the code
// field and 6 as a further field.
enum { NameField = 2, BarcodeField = 5 };

// Any other kind falls through to the stock count picker. An empty {} callback makes a picker that
// reports picks to no one.
std::unique_ptr<TBillPickerFrm> NewPicker(const QString& kind, QWidget* editor,
                                          TBillPickerFrm::TPick onWare, TDatabase* db) {
    if (kind == QLatin1String("putin"))
        return std::make_unique<TPutinPickerFrm>(editor, std::move(onWare), db);
    if (kind == QLatin1String("takeout"))
        return std::make_unique<TTakeoutPickerFrm>(editor, std::move(onWare), db);
    if (kind == QLatin1String("move"))
        return std::make_unique<TMovePickerFrm>(editor, std::move(onWare), db);
    return std::make_unique<TRegulatePickerFrm>(editor, std::move(onWare), db);
}

// Reads the code of each row of the grid's ware set in row order, so the expected lists follow the
// grid's own order.
QStringList ShownCodes(TBillPickerFrm& frm) {
    QStringList codes;
    TWareSet* set = frm.grdWare1->WareSet();
    for (int row = 0; row < set->RecordCount(); ++row)
        codes << set->CodeFld->StringAt(row);
    return codes;
}

}  // namespace

// QtTest calls init before, and cleanup after, each test function and each of its data rows.
class BillPickerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eachKind_data();
    void eachKind();
    void filtersWithoutAQuery_data();
    void filtersWithoutAQuery();
    void autoHide_data();
    void autoHide();
    void settingsSurviveANewPicker_data();
    void settingsSurviveANewPicker();
    void storingFailureIsIgnored();
    void placedBesideTheEditor();
    void placementStaysOnTheScreen_data();
    void placementStaysOnTheScreen();
    void barcodeEnter_data();
    void barcodeEnter();

private:
    TDatabase* db_ = nullptr;
};

// Wares W1 to W5: W1 "Neil bolt" and W2 "Neil nut" in class "1.", W3 "washer" in class "2.",
// W4 "Neil pin" and W5 "spring" unclassified. Barcodes: W1 "6901", W2 "69012", W3 and W4
// both "7700", W5 none.
void BillPickerTest::init() {
    db_ = new TDatabase(QStringLiteral("t_billpicker"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    // The operator is cleared and then named sa, which is the login the pickers run under.
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
    // Classes 5 and 6 get codes "1." and "2.". Each ware is created, then its name and barcode are
    // set by parameter. Only wares 1 to 3 are classified, which leaves W4 and W5 unclassified.
    TStockFixture f(*db_);
    f.WareClass(5, QStringLiteral("1."));
    f.WareClass(6, QStringLiteral("2."));
    const QStringList names{"Neil bolt", "Neil nut", "washer", "Neil pin", "spring"};
    const QStringList barcodes{"6901", "69012", "7700", "7700", ""};
    for (int id = 1; id <= names.size(); ++id) {
        f.Ware(id, 1);
        db_->ExecSql(
            QStringLiteral("update ware set Name=:N, Barcode=:B where Id=:Id"),
            {DBParam(QStringLiteral("N"), names[id - 1]),
             DBParam(QStringLiteral("B"), barcodes[id - 1]), DBParam(QStringLiteral("Id"), id)});
    }
    f.Classify(1, 5);
    f.Classify(2, 5);
    f.Classify(3, 6);
}

void BillPickerTest::cleanup() {
    delete db_;
}

void BillPickerTest::eachKind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("stock-in") << "putin"
                              << "PutinPickerFrm";
    QTest::newRow("stock-out") << "takeout"
                               << "TakeoutPickerFrm";
    QTest::newRow("transfer") << "move"
                              << "MovePickerFrm";
    QTest::newRow("stock count") << "regulate"
                                 << "RegulatePickerFrm";
}

// An on-screen editor gives the picker a parent window. The callback records each code and accepts
// it.
void BillPickerTest::eachKind() {
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QWidget editor;
    editor.show();
    QStringList seen;
    auto frm = NewPicker(
        kind, &editor,
        [&](const RWare& ware) {
            seen << ware.Code;
            return true;
        },
        db_);
    QCOMPARE(frm->objectName(), name);
    QCOMPARE(frm->windowTitle(), QStringLiteral("选择"));
    QCOMPARE(frm->chkAutoHide1->text(), QStringLiteral("自动隐藏"));
    QVERIFY(!HelpPageFile(TBillPickerFrm::HelpPage).isEmpty());
    // Stays-on-top and non-modal, so the picker floats over the editor while the editor keeps
    // working.
    QVERIFY(frm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    frm->ShowBeside();
    QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    QVERIFY(!frm->isModal());
    QCOMPARE(ShownCodes(*frm), (QStringList{"W1", "W2", "W3", "W4", "W5"}));
    frm->grdWare1->setFocus();
    // Row 3 is the fourth ware, W4, which Return hands to the callback.
    frm->grdWare1->selectRow(3);
    QTest::keyClick(frm->grdWare1, Qt::Key_Return);
    QCOMPARE(seen, QStringList{"W4"});
}

// classCode is passed to SelectCode, and "sys-nulled" and "sys-all" select the unclassified and
// all-wares nodes. typed narrows by the Name field, matching part of a name: "nut" matches only
// "Neil nut".
void BillPickerTest::filtersWithoutAQuery_data() {
    QTest::addColumn<QString>("classCode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("a class") << "1."
                             << "" << QStringList{"W1", "W2"};
    QTest::newRow("a class, narrowed by typing") << "1."
                                                 << "nut" << QStringList{"W2"};
    QTest::newRow("unclassified, narrowed") << "sys-nulled"
                                            << "Neil" << QStringList{"W4"};
    QTest::newRow("all, narrowed") << "sys-all"
                                   << "Neil" << QStringList{"W1", "W2", "W4"};
    QTest::newRow("a class without the typed ware") << "2."
                                                    << "Neil" << QStringList{};
}

void BillPickerTest::filtersWithoutAQuery() {
    QFETCH(QString, classCode);
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);
    // Records every prompt box shown; the test expects none, so a failed query would show up here.
    PromptRecorder prompts;
    auto frm = NewPicker(QStringLiteral("putin"), nullptr, {}, db_);
    frm->ShowBeside();
    frm->chkAdvanced1->setChecked(true);
    // The search panel must be shown and set to the Name field before typing, or the typed text
    // would match another field.
    frm->cmbField1->setCurrentIndex(NameField);
    // Without the ware tables any query would fail: the wares loaded at creation serve.
    db_->ExecSql(QStringLiteral("drop table ware"), {});
    db_->ExecSql(QStringLiteral("drop table wareclass"), {});
    // SelectCode returns false if the tree has no node with that code.
    QVERIFY(frm->tvClass1->SelectCode(classCode));
    // keyClicks types one key at a time, and the filter follows each keystroke.
    QTest::keyClicks(frm->edtValue1, typed);
    QCOMPARE(ShownCodes(*frm), codes);
    QCOMPARE(prompts.Texts(), QStringList{});
}

// accept is the callback's answer, taken lists the codes the callback must see, and visible is the
// picker's state after the picks.
void BillPickerTest::autoHide_data() {
    QTest::addColumn<bool>("autoHide");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<bool>("visible");
    QTest::newRow("auto-hide: one ware, then hidden") << true << true << QStringList{"W2"} << false;
    QTest::newRow("no auto-hide: several wares in a row")
        << false << true << QStringList{"W2", "W3"} << true;
    // The editor refused (an audited document): the picker stays, auto-hide or not.
    QTest::newRow("auto-hide, refused") << true << false << QStringList{"W2", "W3"} << true;
}

void BillPickerTest::autoHide() {
    QFETCH(bool, autoHide);
    QFETCH(bool, accept);
    QFETCH(QStringList, taken);
    QFETCH(bool, visible);
    QStringList seen;
    QWidget editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto frm = NewPicker(
        QStringLiteral("takeout"), &editor,
        [&](const RWare& ware) {
            seen << ware.Code;
            return accept;
        },
        db_);
    frm->chkAutoHide1->setChecked(autoHide);
    frm->ShowBeside();
    QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    // Rows 1 and 2 are W2 and W3. After an accepted pick with auto-hide on, the picker is hidden
    // and the loop stops, so only W2 is seen.
    for (int row : {1, 2}) {
        if (!frm->isVisible())
            break;
        frm->grdWare1->setFocus();
        frm->grdWare1->selectRow(row);
        QTest::keyClick(frm->grdWare1, Qt::Key_Return);
    }
    QCOMPARE(seen, taken);
    QCOMPARE(frm->isVisible(), visible);
    // A taken ware hands the keys back to the editor, where the new line waits for its
    // quantity, whether the picker hides or stays in view; a refused one leaves them here.
    QTRY_COMPARE(QApplication::activeWindow(), accept ? &editor : frm.get());
    // Shown again, it still takes wares.
    frm->ShowBeside();
    QVERIFY(frm->isVisible());
    frm->grdWare1->selectRow(0);
    // PickCurrent returns the callback's answer for the selected ware, W1.
    QVERIFY(frm->PickCurrent() == accept);
    // Esc hides it and hands the keys back too.
    frm->ShowBeside();
    QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    QTest::keyClick(frm->grdWare1, Qt::Key_Escape);
    QVERIFY(!frm->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &editor);
}

// The field index, whether the search panel is shown, and auto-hide, as set on one picker and
// expected on the next.
void BillPickerTest::settingsSurviveANewPicker_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<bool>("autoHide");
    QTest::newRow("name, search shown, auto-hide") << int(NameField) << true << true;
    QTest::newRow("barcode, search hidden, no auto-hide") << int(BarcodeField) << false << false;
    QTest::newRow("location, search shown, no auto-hide") << 6 << true << false;
}

void BillPickerTest::settingsSurviveANewPicker() {
    QFETCH(int, field);
    QFETCH(bool, advanced);
    QFETCH(bool, autoHide);
    {
        // Never closed: the editor drops its picker when it closes itself.
        auto first = NewPicker(QStringLiteral("putin"), nullptr, {}, db_);
        first->ShowBeside();
        first->chkAdvanced1->setChecked(!advanced);
        first->chkAdvanced1->setChecked(advanced);
        first->chkAutoHide1->setChecked(!autoHide);
        first->chkAutoHide1->setChecked(autoHide);
        first->cmbField1->setCurrentIndex(field);
    }
    // Reads the stored values straight from the key-value table of the test database.
    TKeyValue2 stored(db_);
    QCOMPARE(stored.ReadInt(TWarePickerFrm::SearchFieldKey), field);
    QCOMPARE(stored.ReadBool(TWarePickerFrm::AdvancedSearchKey), advanced);
    QCOMPARE(stored.ReadBool(TBillPickerFrm::AutoHideKey), autoHide);
    // Another kind's picker shares them.
    auto again = NewPicker(QStringLiteral("regulate"), nullptr, {}, db_);
    again->ShowBeside();
    QCOMPARE(again->cmbField1->currentIndex(), field);
    QCOMPARE(again->chkAdvanced1->isChecked(), advanced);
    // The panel's visibility follows the advanced setting once the picker is shown.
    QCOMPARE(again->pnlSearch1->isVisible(), advanced);
    QCOMPARE(again->chkAutoHide1->isChecked(), autoHide);
}

void BillPickerTest::storingFailureIsIgnored() {
    // Auto-hide is changed so that there is a setting to store, and then the key-value table is
    // dropped, so storing it on close and destruction fails. The recorder proves no prompt reports
    // that failure.
    PromptRecorder prompts;
    auto frm = NewPicker(QStringLiteral("move"), nullptr, {}, db_);
    frm->ShowBeside();
    frm->chkAutoHide1->setChecked(true);
    db_->ExecSql(QStringLiteral("drop table keyvalue"), {});
    frm->close();
    QVERIFY(!frm->isVisible());
    frm.reset();
    QCOMPARE(prompts.Texts(), QStringList{});
}

void BillPickerTest::placedBesideTheEditor() {
    QWidget editor;
    editor.setGeometry(70, 20, 900, 600);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto frm = NewPicker(QStringLiteral("putin"), &editor, {}, db_);
    // The expected y is measured from the bottom of the editor's screen, so the height of the test
    // screen enters the arithmetic.
    const int screenHeight = editor.screen()->geometry().height();
    QCOMPARE(frm->height(), TBillPickerFrm::DesignHeight);
    frm->resize(500, frm->height());  // room beside the editor on the test screen
    frm->ShowBeside();
    // The picker's left edge sits 150 pixels right of the editor's frame.
    QCOMPARE(frm->x(), editor.frameGeometry().left() + 150);
    // The first showing starts from the design height, later ones from 500.
    QCOMPARE(frm->y(), screenHeight - TBillPickerFrm::DesignHeight - 60);
    QCOMPARE(frm->height(), TBillPickerFrm::ShownHeight);
    frm->hide();
    // Moving the editor moves the picker on the next showing, which now starts from ShownHeight.
    editor.move(120, 20);
    frm->ShowBeside();
    QCOMPARE(frm->x(), editor.frameGeometry().left() + 150);
    QCOMPARE(frm->y(), screenHeight - TBillPickerFrm::ShownHeight - 60);
    QCOMPARE(frm->height(), TBillPickerFrm::ShownHeight);
}

// Each row gives a screen rectangle, the editor's left edge, and the picker's height before
// showing. placed is the expected rectangle, always 760 by 500 whatever height is passed in.
void BillPickerTest::placementStaysOnTheScreen_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<int>("editorLeft");
    QTest::addColumn<int>("height");  // before the showing
    QTest::addColumn<QRect>("placed");
    const QRect wide(0, 0, 1280, 800);
    // x = 100 + 150 = 250 and y = 800 − 469 − 60 = 271. The later showing has y = 800 − 500 − 60 =
    // 240.
    QTest::newRow("first showing") << wide << 100 << 469 << QRect(250, 271, 760, 500);
    QTest::newRow("later showing") << wide << 100 << 500 << QRect(250, 240, 760, 500);
    // 700 + 150 = 850 would end at 1610, past the 1280-pixel screen, so x is pulled back to 1280 −
    // 760 = 520.
    QTest::newRow("editor far right") << wide << 700 << 500 << QRect(520, 240, 760, 500);
    // 480 − 500 − 60 = −80 would start above the screen, so y is held at the top, 0; x is 0 + 150
    // = 150.
    QTest::newRow("short screen") << QRect(0, 0, 1024, 480) << 0 << 500 << QRect(150, 0, 760, 500);
    // 150 + 760 overruns a 700-pixel screen, and 700 − 760 = −60, so x is held at the left edge,
    // 0.
    QTest::newRow("narrow screen") << QRect(0, 0, 700, 800) << 0 << 500 << QRect(0, 240, 760, 500);
    // The screen rectangle starts at y 800, so y = 800 + 1024 − 500 − 60 = 1264, and x = 50 + 150
    // = 200.
    QTest::newRow("second screen below")
        << QRect(0, 800, 1280, 1024) << 50 << 500 << QRect(200, 1264, 760, 500);
}

void BillPickerTest::placementStaysOnTheScreen() {
    QFETCH(QRect, screen);
    QFETCH(int, editorLeft);
    QFETCH(int, height);
    QFETCH(QRect, placed);
    // Placement is static and takes the screen rectangle as an argument, so these edge cases run
    // whatever screen the test machine has.
    QCOMPARE(TBillPickerFrm::Placement(screen, editorLeft, QSize(760, height)), placed);
}

// field is the cmbField1 index, scanned is the text typed, taken lists the codes handed to the
// callback, and signShown says whether lblScan1 shows a notice.
void BillPickerTest::barcodeEnter_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("scanned");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<bool>("signShown");
    QTest::newRow("one ware") << int(BarcodeField) << "6901" << QStringList{"W1"} << false;
    // "6901" is part of W2's barcode too: only the whole barcode counts.
    QTest::newRow("longer barcode") << int(BarcodeField) << "69012" << QStringList{"W2"} << false;
    QTest::newRow("no such barcode") << int(BarcodeField) << "5555" << QStringList{} << true;
    // A barcode must match one ware whole and exactly: part of one, or one shared by W3 and W4,
    // takes nothing and shows the notice.
    QTest::newRow("part of a barcode") << int(BarcodeField) << "690" << QStringList{} << true;
    QTest::newRow("two wares share it") << int(BarcodeField) << "7700" << QStringList{} << true;
    // Another field: Enter goes into the list (taking nothing yet), a second Enter takes.
    QTest::newRow("code field") << 1 << "W1" << QStringList{} << false;
}

void BillPickerTest::barcodeEnter() {
    QFETCH(int, field);
    QFETCH(QString, scanned);
    QFETCH(QStringList, taken);
    QFETCH(bool, signShown);
    QStringList seen;
    auto frm = NewPicker(
        QStringLiteral("takeout"), nullptr,
        [&](const RWare& ware) {
            seen << ware.Code;
            return true;
        },
        db_);
    // Auto-hide is off so the picker is still there for the second scan.
    frm->chkAutoHide1->setChecked(false);
    frm->ShowBeside();
    QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    frm->chkAdvanced1->setChecked(true);
    frm->cmbField1->setCurrentIndex(field);
    frm->edtValue1->setFocus();
    QTest::keyClicks(frm->edtValue1, scanned);
    QTest::keyClick(frm->edtValue1, Qt::Key_Return);
    QCOMPARE(seen, taken);
    QCOMPARE(!frm->lblScan1->text().isEmpty(), signShown);
    // Three outcomes follow: a ware taken, a notice shown, or the focus moved to the grid.
    if (!taken.isEmpty()) {
        // Ready for the next scan: the box is empty and keeps the focus.
        QVERIFY(frm->edtValue1->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), frm->edtValue1);
        QTest::keyClicks(frm->edtValue1, scanned);
        QTest::keyClick(frm->edtValue1, Qt::Key_Return);
        QCOMPARE(seen, taken + taken);
    } else if (signShown) {
        // The value is selected, so the next scan replaces it; typing clears the sign.
        QCOMPARE(frm->edtValue1->selectedText(), scanned);
        // Typing over the selection replaces it with W1's barcode, which the following Enter
        // takes.
        QTest::keyClicks(frm->edtValue1, QStringLiteral("6901"));
        QVERIFY(frm->lblScan1->text().isEmpty());
        QTest::keyClick(frm->edtValue1, Qt::Key_Return);
        QCOMPARE(seen, QStringList{"W1"});
    } else {
        // For a field other than the barcode, Enter moves to the grid, and Enter there takes the
        // row found, W1.
        QCOMPARE(QApplication::focusWidget(), frm->grdWare1);
        QTest::keyClick(frm->grdWare1, Qt::Key_Return);
        QCOMPARE(seen, QStringList{scanned});
    }
}

// The moc include that follows is required because BillPickerTest declares Q_OBJECT in this source
// file.
LUMORA_UI_TEST_MAIN(BillPickerTest)
#include "ui_billpicker.moc"
