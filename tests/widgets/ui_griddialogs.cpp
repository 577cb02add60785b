/*
 * Qt Test cases for the grid's sort, column-choice, keyword-filter and batch-update dialogs. Each
 * test drives a form through its public methods and child widgets, then compares the text or items
 * the form answers. Several tests also call the Execute…Dialog wrappers, which open the form
 * modally. Before each such call, PressInNextDialog queues a zero-delay timer that edits the open
 * dialog and presses one of its buttons. The sort and filter tests also hand the produced text to
 * a TDataSet, so the text must suit the set as well as the dialog.
 */
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "data/DataSet.h"
#include "data/WhereText.h"
#include "support/SetRows.h"
#include "support/UiTestMain.h"
#include "widgets/ui/BatchUpdateFrm.h"
#include "widgets/ui/FltrDlgFrm.h"
#include "widgets/ui/GridDialogs.h"
#include "widgets/ui/SortFrm.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/xVisibleFrm.h"

namespace {

// Field name and caption pairs in a fixed order: the sort form lists unsorted fields in this
// order, and the batch-update form's item 0 is Id.
const RFieldChoices WareFields{{QStringLiteral("Id"), QStringLiteral("编号")},
                               {QStringLiteral("Code"), QStringLiteral("编码")},
                               {QStringLiteral("Name"), QStringLiteral("名称")},
                               {QStringLiteral("Price"), QStringLiteral("单价")}};

// Reads the form's rows top to bottom, so tests can check the row order: sorted fields first, then
// the rest.
QStringList Fields(const TSortFrm& frm) {
    QStringList names;
    for (int row = 0; row < frm.RowCount(); ++row)
        names << frm.RowField(row);
    return names;
}

// Presses the button of the modal dialog that opens next, once it is shown.
void PressInNextDialog(const char* button, const std::function<void(QWidget*)>& fill = {}) {
    // A zero-delay timer fires only once control is back in an event loop, which by then is the
    // modal dialog's own loop, so activeModalWidget finds the new dialog. The lambda captures by
    // copy because this function returns before the timer fires.
    QTimer::singleShot(0, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        if (fill)
            fill(dialog);
        // The button is found by object name, so the name passed in must match a QPushButton
        // inside the dialog.
        dialog->findChild<QPushButton*>(QLatin1String(button))->click();
    });
}

}  // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name without the suffix.
class GridDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void sortText_data();
    void sortText();
    void sortRowsCycleAndMove();
    void sortDialogAnswers();
    void columnChoice();
    void filterText_data();
    void filterText();
    void filterPages();
    void batchUpdateNeedsAnItem();
};

void GridDialogsTest::sortText_data() {
    QTest::addColumn<QString>("sortText");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("sortString");
    QTest::addColumn<QString>("sortLabels");
    const QStringList fieldOrder{"Id", "Code", "Name", "Price"};
    // Empty text sorts nothing, leaves the rows in WareFields order and gives empty sort and label
    // strings.
    QTest::newRow("unsorted") << "" << fieldOrder << ""
                              << "";
    QTest::newRow("one column from a title click")
        << "Code" << QStringList{"Code", "Id", "Name", "Price"} << "Code ASC"
        << "编码 升序";
    // A bare name means ascending, and spaces around names and words are dropped. The output joins
    // entries with a comma and no space.
    QTest::newRow("title clicks: ascending then descending")
        << "Name, Code DESC " << QStringList{"Name", "Code", "Id", "Price"} << "Name ASC,Code DESC"
        << "名称 升序,编码 降序";
    QTest::newRow("as the dialog writes it")
        << "Price DESC,Id ASC" << QStringList{"Price", "Id", "Code", "Name"} << "Price DESC,Id ASC"
        << "单价 降序,编号 升序";
    QTest::newRow("names and words without regard to case")
        << "name desc,CODE asc" << QStringList{"Name", "Code", "Id", "Price"}
        << "Name DESC,Code ASC"
        << "名称 降序,编码 升序";
    // Memo is not among the fields and is dropped. The remaining sorted field, Name, moves to the
    // top, ahead of the unsorted Id, Code, Price.
    QTest::newRow("unknown field skipped")
        << "Memo DESC,Name DESC" << QStringList{"Name", "Id", "Code", "Price"} << "Name DESC"
        << "名称 降序";
    // The first mention wins: Code stays descending and the second, bare Code is ignored.
    QTest::newRow("a field named twice counts once")
        << "Code DESC,Code" << QStringList{"Code", "Id", "Name", "Price"} << "Code DESC"
        << "编码 降序";
}

void GridDialogsTest::sortText() {
    QFETCH(QString, sortText);
    QFETCH(QStringList, order);
    QFETCH(QString, sortString);
    QFETCH(QString, sortLabels);
    TSortFrm frm;
    frm.SetFields(WareFields);
    frm.SetSortString(sortText);
    QCOMPARE(Fields(frm), order);
    QCOMPARE(frm.SortString(), sortString);
    QCOMPARE(frm.SortLabels(), sortLabels);
    // What the dialog writes, read back, is the same answer.
    TSortFrm again;
    again.SetFields(WareFields);
    again.SetSortString(frm.SortString());
    QCOMPARE(again.SortString(), sortString);
    // The set takes the text.
    TDataSet ds;
    for (const RFieldChoice& f : WareFields)
        ds.CreateField(TFieldKind::Text, f.FieldName);
    ds.Open();
    // The set has a text field for every name in WareFields, so each name the form writes is one
    // the set holds.
    ds.SetSort(frm.SortString());
}

void GridDialogsTest::sortRowsCycleAndMove() {
    TSortFrm frm;
    frm.SetFields(WareFields);
    // Row 2 is Name. Each call steps its direction none → ascending → descending → none, and
    // column 1 shows the label for the current step.
    frm.CycleDirection(2);
    QCOMPARE(frm.SortString(), QStringLiteral("Name ASC"));
    QCOMPARE(frm.sgFields1->topLevelItem(2)->text(1), QStringLiteral("升序"));
    frm.CycleDirection(2);
    QCOMPARE(frm.SortString(), QStringLiteral("Name DESC"));
    frm.CycleDirection(2);
    QCOMPARE(frm.SortString(), QString());
    QCOMPARE(frm.sgFields1->topLevelItem(2)->text(1), QString());

    // Double-click cycles too.
    QTreeWidgetItem* price = frm.sgFields1->topLevelItem(3);
    // Emitting the signal runs the form's handler as a real double-click would, so Price becomes
    // ascending. The expected string lists Id before Price: entries follow row order, not the
    // order in which they were set.
    emit frm.sgFields1->itemDoubleClicked(price, 0);
    frm.CycleDirection(0);
    QCOMPARE(frm.SortString(), QStringLiteral("Id ASC,Price ASC"));

    // Up and down follow the selected row and are disabled at the ends.
    frm.MoveRow(3, 0);
    QCOMPARE(frm.SortString(), QStringLiteral("Price ASC,Id ASC"));
    QVERIFY(!frm.btnUp1->isEnabled());
    QVERIFY(frm.btnDown1->isEnabled());
    frm.btnDown1->click();
    frm.btnDown1->click();
    frm.btnDown1->click();
    QCOMPARE(Fields(frm), (QStringList{"Id", "Code", "Name", "Price"}));
    QVERIFY(frm.btnUp1->isEnabled());
    QVERIFY(!frm.btnDown1->isEnabled());
    frm.btnUp1->click();
    QCOMPARE(Fields(frm), (QStringList{"Id", "Code", "Price", "Name"}));
}

// The grid's call: OK gives the new sort text, Cancel keeps the old one.
void GridDialogsTest::sortDialogAnswers() {
    QString sort = QStringLiteral("Code");
    // The sort text "Code" puts Code on row 0 as ascending, so one cycle makes it descending.
    PressInNextDialog("btnOK1", [](QWidget* dialog) {
        static_cast<TSortFrm*>(dialog)->CycleDirection(0);  // Code: ascending to descending
    });
    QVERIFY(ExecuteSortDialog(nullptr, WareFields, &sort));
    QCOMPARE(sort, QStringLiteral("Code DESC"));
    // Cancel returns false and leaves sort unchanged, even though row 1 was cycled inside the
    // dialog.
    PressInNextDialog("btnCancel1",
                      [](QWidget* dialog) { static_cast<TSortFrm*>(dialog)->CycleDirection(1); });
    QVERIFY(!ExecuteSortDialog(nullptr, WareFields, &sort));
    QCOMPARE(sort, QStringLiteral("Code DESC"));
}

void GridDialogsTest::columnChoice() {
    const RColItems columns{{0, QStringLiteral("编码"), true},
                            {1, QStringLiteral("名称"), false},
                            {2, QStringLiteral("单价"), true}};
    TxVisibleFrm frm;
    frm.SetItems(columns);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    // Column 1 holds "√" for a visible column and is empty for a hidden one.
    QCOMPARE(frm.sgCols1->topLevelItem(0)->text(1), QStringLiteral("√"));
    QCOMPARE(frm.sgCols1->topLevelItem(1)->text(1), QString());
    // Toggle flips one row: item 0 becomes hidden, item 1 visible, and a mouse click on item 2
    // hides it too. Items keeps each entry's Index and Caption as given.
    frm.Toggle(0);
    frm.Toggle(1);
    QTest::mouseClick(frm.sgCols1->viewport(), Qt::LeftButton, {},
                      frm.sgCols1->visualItemRect(frm.sgCols1->topLevelItem(2)).center());
    const RColItems items = frm.Items();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0].Visible, false);
    QCOMPARE(items[1].Visible, true);
    QCOMPARE(items[2].Visible, false);
    QCOMPARE(items[1].Caption, QStringLiteral("名称"));
    QCOMPARE(items[2].Index, 2);

    // The answer starts from the original list, so Cancel must leave item 0 visible. OK then
    // applies only item 0's toggle and keeps item 2 visible.
    RColItems answer = columns;
    PressInNextDialog("btnCancel1",
                      [](QWidget* dialog) { static_cast<TxVisibleFrm*>(dialog)->Toggle(0); });
    QVERIFY(!ExecuteColumnChoice(nullptr, &answer));
    QCOMPARE(answer[0].Visible, true);
    PressInNextDialog("btnOK1",
                      [](QWidget* dialog) { static_cast<TxVisibleFrm*>(dialog)->Toggle(0); });
    QVERIFY(ExecuteColumnChoice(nullptr, &answer));
    QCOMPARE(answer[0].Visible, false);
    QCOMPARE(answer[2].Visible, true);
}

void GridDialogsTest::filterText_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<qint64>>("ids");
    using L = QList<qint64>;
    // Rows 1 and 3 contain 螺. The keyword is wrapped in % on both sides of a single quoted
    // literal.
    QTest::newRow("keyword") << "螺"
                             << "Name like '%螺%'" << L{1, 3};
    QTest::newRow("empty keyword: no filter") << ""
                                              << "" << L{1, 2, 3, 4};
    // A single quote is doubled inside the literal, so the row O'Brien is found.
    QTest::newRow("a quote is searched for") << "O'B"
                                             << "Name like '%O''B%'" << L{2};
    // The whole typed text stays inside one literal, so only a name containing all of it would
    // match, and none of the four rows does.
    QTest::newRow("a quote cannot widen the filter") << "' or Name like '"
                                                     << "Name like '%'' or Name like ''%'" << L{};
    // % and _ are escaped with a backslash, and the escape clause is appended only in these cases.
    // 50\% matches only the row "50% 折扣".
    QTest::newRow("% is searched for") << "50%"
                                       << "Name like '%50\\%%' escape '\\'" << L{4};
    QTest::newRow("_ is searched for") << "_"
                                       << "Name like '%\\_%' escape '\\'" << L{};
}

// The keyword dialog's filter finds exactly the rows that contain the typed text.
void GridDialogsTest::filterText() {
    QFETCH(QString, keyword);
    QFETCH(QString, filter);
    QFETCH(QList<qint64>, ids);
    TFltrDlgFrm frm;
    frm.SetFields({{QStringLiteral("Code"), QStringLiteral("编码")},
                   {QStringLiteral("Name"), QStringLiteral("名称")}});
    // Row 1 is Name. GoNext moves to the keyword page, and FilterText joins the chosen field with
    // the typed keyword.
    frm.lbFields1->setCurrentRow(1);
    frm.GoNext();
    frm.edtKeyword1->setText(keyword);
    QCOMPARE(frm.FilterText(), filter);

    TDataSet ds;
    ds.CreateField(TFieldKind::Integer, QStringLiteral("Id"));
    ds.CreateField(TFieldKind::Text, QStringLiteral("Name"));
    // Expected ids are those of these four rows whose Name contains the keyword.
    LoadRows(ds, {{1, "螺丝"}, {2, "O'Brien"}, {3, "大螺母"}, {4, "50% 折扣"}});
    ApplyFilter(ds, frm.FilterText());
    QCOMPARE(Ids(ds), ids);
}

void GridDialogsTest::filterPages() {
    TFltrDlgFrm frm;
    frm.SetFields({{QStringLiteral("Code"), QStringLiteral("编码")},
                   {QStringLiteral("Name"), QStringLiteral("名称")}});
    frm.show();
    QVERIFY(QTest::qWaitForWindowActive(&frm));
    // The form opens on the field page with the first field, Code, selected, so Next is enabled.
    QVERIFY(!frm.OnKeywordPage());
    QCOMPARE(frm.SelectedField(), QStringLiteral("Code"));
    QVERIFY(frm.btnNext1->isEnabled());
    // With no field selected, Next is disabled and OK is hidden. A forced OK click still leaves
    // the form open.
    frm.lbFields1->clearSelection();
    QVERIFY(!frm.btnNext1->isEnabled());  // nothing chosen
    QVERIFY(!frm.OkButton()->isVisible());
    frm.OkButton()->click();  // even if it were pressed, nothing is answered without a field
    QVERIFY(frm.isVisible());
    frm.lbFields1->setCurrentRow(0);
    QVERIFY(frm.btnNext1->isEnabled());
    // A double-click moves on as "下一步" does.
    const QRect rect = frm.lbFields1->visualItemRect(frm.lbFields1->item(0));
    // The single click selects the item, and the double-click then moves to the keyword page and
    // focuses the keyword edit.
    QTest::mouseClick(frm.lbFields1->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(frm.lbFields1->viewport(), Qt::LeftButton, {}, rect.center());
    QVERIFY(frm.OnKeywordPage());
    QVERIFY(frm.edtKeyword1->hasFocus());
    // Going back keeps Code selected, so Return on the list moves on with the same field.
    frm.GoBack();
    QTest::keyClick(frm.lbFields1, Qt::Key_Return);  // Enter on the field moves on too
    QVERIFY(frm.OnKeywordPage());
    QTest::keyClicks(frm.edtKeyword1, QStringLiteral("A1"));
    // Return in the keyword edit accepts the dialog, and the filter uses the field chosen on the
    // first page.
    QTest::keyClick(frm.edtKeyword1, Qt::Key_Return);  // presses "确定"
    QVERIFY(!frm.isVisible());
    QCOMPARE(frm.result(), int(QDialog::Accepted));
    QCOMPARE(frm.FilterText(), QStringLiteral("Code like '%A1%'"));

    QString filter = QStringLiteral("unchanged");
    PressInNextDialog("btnCancel1");
    QVERIFY(!ExecuteFilterDialog(nullptr, WareFields, &filter));
    QCOMPARE(filter, QStringLiteral("unchanged"));
}

void GridDialogsTest::batchUpdateNeedsAnItem() {
    TBatchUpdateFrm frm;
    frm.SetItems({{QStringLiteral("Price"), QStringLiteral("单价")},
                  {QStringLiteral("Note"), QStringLiteral("备注")}});
    QCOMPARE(frm.Items(), (QStringList{"单价", "备注"}));
    // Items holds captions, not field names, and no item is chosen at first, so OK keeps the form
    // open.
    QCOMPARE(frm.ItemIndex(), -1);
    frm.show();
    QVERIFY(QTest::qWaitForWindowActive(&frm));
    frm.OkButton()->click();
    QVERIFY(frm.isVisible());  // no item chosen: it stays open
    // Index 1 is Note, so FieldName answers the field name behind the chosen caption.
    frm.SetItemIndex(1);
    frm.SetValue(QStringLiteral("补货"));
    frm.OkButton()->click();
    QVERIFY(!frm.isVisible());
    QCOMPARE(frm.FieldName(), QStringLiteral("Note"));
    QCOMPARE(frm.Value(), QStringLiteral("补货"));

    QString field;
    QString value;
    // Item 0 of WareFields is Id, so the wrapper writes Id and the typed value into field and
    // value.
    PressInNextDialog("btnOK1", [](QWidget* dialog) {
        auto* batch = static_cast<TBatchUpdateFrm*>(dialog);
        batch->cbItems1->setCurrentIndex(0);
        batch->edtValue1->setText(QStringLiteral("12.5"));
    });
    QVERIFY(ExecuteBatchUpdateDialog(nullptr, WareFields, &field, &value));
    QCOMPARE(field, QStringLiteral("Id"));
    QCOMPARE(value, QStringLiteral("12.5"));
}

LUMORA_UI_TEST_MAIN(GridDialogsTest)
#include "ui_griddialogs.moc"
