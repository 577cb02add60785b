/*
 * Checks the data grid and the bill grid built over TDataSet. The areas covered are the item
 * model, the popup menu, column layouts stored in the syscols table, default widths, title-click
 * sorting, arrow and Enter keys, the summing footer, batch updates, and HTML and workbook export.
 * init gives every test a fresh test database and PromptRecorder, and the grids save and reload
 * layouts through that database. WareRows has six fields, and the hidden HouseId gets no column,
 * so grids over it show five. The workbook is read back with python3 and openpyxl, and the desktop
 * opener is swapped for a shell line and then set back to xdg-open.
 */
#include <QAbstractItemModelTester>
#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "data/Database.h"
#include "data/Operator.h"
#include "support/UiTestMain.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/DesktopOpen.h"
#include "widgets/ui/GridFooter.h"
#include "widgets/ui/qzBillGrid.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzPopupMenu.h"

namespace {

// Wares in a warehouse: Code, Name, Qty (two decimals), Day, the hidden warehouse key and the
// warehouse name looked up by it.
struct WareRows {
    // Opened empty by the constructor; Add and Fill load rows afterwards.
    TDataSet set;
    WareRows() {
        // A '|' in a label makes a two-level title, yet the model's header returns the whole text.
        set.CreateField(TFieldKind::Text, QStringLiteral("Code"), true, QStringLiteral("编码"));
        set.CreateField(TFieldKind::Text, QStringLiteral("Name"), true,
                        QStringLiteral("货品|名称"));
        // Qty shows two decimals, so 10 displays as 10.00 and the footer sum as 12.50.
        set.CreateField(TFieldKind::Float, QStringLiteral("Qty"), true, QStringLiteral("货品|数量"))
            ->DisplayFormat = QStringLiteral("0.00");
        set.CreateField(TFieldKind::DateTime, QStringLiteral("Day"), true, QStringLiteral("日期"));
        // HouseId is not visible and gets no column, yet clicks on HouseName's title sort by it.
        set.CreateField(TFieldKind::Integer, QStringLiteral("HouseId"), false);
        // A calculated field keyed on HouseId; Add supplies its value directly.
        set.CreateCalcField(TFieldKind::Text, QStringLiteral("HouseName"), true,
                            QStringLiteral("仓库"))
            ->KeyFields = QStringLiteral("HouseId");
        set.Open();
    }
    // Appends one ware with values in field order, the day at midnight and the house name built
    // from the number: house 2 gives H2.
    void Add(const QString& code, const QString& name, const QVariant& qty, const QDate& day,
             int house) {
        const QVariant values[] = {
            code, name, qty, QDateTime(day, QTime(0, 0)), house, QStringLiteral("H%1").arg(house)};
        set.AppendRow(values, 6);
        set.EndLoad();
    }
    // Loads B, A, C out of code order so sorts visibly change it; B's name holds HTML special
    // characters, C's Qty is null, and houses run 2, 3, 1.
    void Fill() {
        Add(QStringLiteral("B"), QStringLiteral("<b>&"), 2.5, QDate(2021, 3, 1), 2);
        Add(QStringLiteral("A"), QStringLiteral("Bolt"), 10, QDate(2021, 1, 2), 3);
        Add(QStringLiteral("C"), QStringLiteral("Nut"), QVariant(), QDate(2021, 2, 5), 1);
    }
};

// Counts the events of one type an object receives.
class TEventCounter : public QObject {
public:
    // The count belongs to the caller and must outlive the filter.
    TEventCounter(QEvent::Type type, int* count) : type_(type), count_(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_)
            ++*count_;
        // Returning false lets every event still reach the watched object.
        return false;
    }

private:
    QEvent::Type type_;
    int* count_;
};

// Reads the first field, Code, row by row in the set's current order.
QStringList Codes(const TDataSet& set) {
    QStringList codes;
    for (int r = 0; r < set.RecordCount(); ++r)
        codes << set.Field(0)->StringAt(r);
    return codes;
}

// Counts syscols rows whose F02 is key and, when text is given, stores the last row's F06 there.
int SyscolsRows(TDatabase& db, int key, QString* text = nullptr) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, QStringLiteral("select F06 from syscols where F02=:K"),
                {DBParam(QStringLiteral("K"), key)});
    int n = 0;
    while (q.next()) {
        ++n;
        if (text)
            *text = q.value(0).toString();
    }
    return n;
}

QString Python() {
    // Debian's interpreter carries Debian's openpyxl; a pyenv shim earlier in PATH may not.
    if (QFile::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    // Otherwise searches PATH; an empty result makes the workbook test skip.
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

}  // namespace

class DataGridTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void modelKeepsTheContract();
    void menuAndActions();
    void defaultColumnsSaveInsertsThenUpdates();
    void defaultWidthsFit_data();
    void defaultWidthsFit();
    void layoutSurvivesReopen();
    void applyLayout_data();
    void applyLayout();
    void saveLayoutClickTellsTheOutcome();
    void titleClicks_data();
    void titleClicks();
    void checkDataReady();
    void arrowKeys();
    void footerSum();
    void footerFollowsTheColumns_data();
    void footerFollowsTheColumns();
    void batchUpdate();
    void htmlExport_data();
    void htmlExport();
    void xlsxReadBack();
    void excelOpensOrSaysWhere_data();
    void excelOpensOrSaysWhere();
    void billGridEnter();
    void billGridArrowsLeaveTheCell();
    void billGridColours();

private:
    // Fresh database per test, named t_datagrid; layouts are saved into its syscols table.
    TDatabase* db_ = nullptr;
    PromptRecorder* prompts_ = nullptr;
};

void DataGridTest::init() {
    db_ = new TDatabase(QStringLiteral("t_datagrid"));
    // A database that cannot be set up fails the test here.
    QVERIFY(OpenFreshTestDatabase(*db_));
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
    prompts_ = new PromptRecorder;
}

void DataGridTest::cleanup() {
    delete prompts_;
    delete db_;
}

// QAbstractItemModelTester watches the model for the whole test, including the set changes below,
// and fails it on any broken model rule.
void DataGridTest::modelKeepsTheContract() {
    WareRows rows;
    rows.Fill();
    TqzDBGrid grid(nullptr, db_);
    grid.SetDataSet(&rows.set);
    QAbstractItemModelTester tester(grid.Model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(grid.Model()->rowCount(), 3);
    QCOMPARE(grid.Model()->columnCount(), 5);  // the hidden key has no column
    const QModelIndex qty = grid.Model()->index(1, 2);
    // Row 1 holds A, whose Qty of 10 shows through the two-decimal format.
    QCOMPARE(qty.data().toString(), QStringLiteral("10.00"));
    // A null value shows as an empty string.
    QCOMPARE(grid.Model()->index(2, 2).data().toString(), QString());
    // Days show as year-month-day without a time.
    QCOMPARE(grid.Model()->index(0, 3).data().toString(), QStringLiteral("2021-03-01"));
    QCOMPARE(grid.Model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("货品|名称"));
    // The set changing under the model: sort, filter, append, edit, delete, close.
    rows.set.SetSort(QStringLiteral("Code"));
    QCOMPARE(grid.Model()->index(0, 0).data().toString(), QStringLiteral("A"));
    rows.set.SetFilter(QStringLiteral("Code<>'A'"));
    rows.set.SetFiltered(true);
    QCOMPARE(grid.Model()->rowCount(), 2);
    // After the filter leaves B and C, appending D makes three rows.
    rows.set.Append();
    rows.set.Field(0)->SetValue(QStringLiteral("D"));
    rows.set.Post();
    QCOMPARE(grid.Model()->rowCount(), 3);
    rows.set.First();
    rows.set.Field(1)->SetValue(QStringLiteral("Screw"));
    rows.set.Post();
    QCOMPARE(grid.Model()->index(0, 1).data().toString(), QStringLiteral("Screw"));
    // Delete removes the current record, the renamed first row, leaving two.
    rows.set.Delete();
    QCOMPARE(grid.Model()->rowCount(), 2);
    rows.set.Close();
    QCOMPARE(grid.Model()->rowCount(), 0);
}

void DataGridTest::menuAndActions() {
    TqzDBGrid grid(nullptr, db_);
    QStringList items;
    for (QAction* a : grid.PopupMenuQz()->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(items, (QStringList{"排序", "-", "列选择", "保存表格样式", "-", "导出到Excel文档",
                                 "导出到Html网页文件"}));
    QCOMPARE((QStringList{grid.ActionExport->text(), grid.ActionExport2Excel->text(),
                          grid.ActionExport2Html->text(), grid.ActionColVisible->text(),
                          grid.ActionTableStyleSave->text(), grid.ActionSort->text()}),
             (QStringList{"导出", "导出到Excel文档", "导出到Html网页文件", "列选择", "保存表格样式",
                          "排序"}));
    QVERIFY(grid.ActionExport->isEnabled());

    // An owner's items go first, in the order the menu shows them.
    QMenu* menu = grid.PopupMenuQz();
    // An owner's items go above the grid's: each AddMenuItem with true lands at the top, so the
    // one added last is shown first.
    InsertSeparator(menu, 0);
    AddMenuItem(menu, QStringLiteral("删除"), &grid, {}, true);
    AddMenuItem(menu, QStringLiteral("添加"), &grid, {}, true);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("添加"));
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("删除"));
    QVERIFY(menu->actions().at(2)->isSeparator());
    QCOMPARE(menu->actions().at(3)->text(), QStringLiteral("排序"));
}

void DataGridTest::defaultColumnsSaveInsertsThenUpdates() {
    WareRows rows;
    TqzDBGrid grid(nullptr, db_);
    grid.SetDataSet(&rows.set);
    grid.SetLayoutId(777);  // nothing saved under it yet
    QStringList fields;
    // The hidden HouseId has no column, so the columns are the five visible fields in set order.
    for (int i = 0; i < grid.ColumnCount(); ++i)
        fields << grid.Column(i).FieldName;
    QCOMPARE(fields, (QStringList{"Code", "Name", "Qty", "Day", "HouseName"}));
    QCOMPARE(SyscolsRows(*db_, 777), 0);

    // The first save inserts one syscols row holding exactly the layout text.
    QVERIFY(grid.SaveLayout(777));
    QString stored;
    QCOMPARE(SyscolsRows(*db_, 777, &stored), 1);
    QCOMPARE(stored, grid.LayoutText());
    grid.SetColumnVisible(0, false);
    // The second save updates that row instead of adding one, and Code now reads False.
    QVERIFY(grid.SaveLayout(777));
    QCOMPARE(SyscolsRows(*db_, 777, &stored), 1);
    QVERIFY(stored.startsWith(QStringLiteral("Code=False")));
}

void DataGridTest::defaultWidthsFit_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("displayWidth");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("exactWidth");  // 0: wide enough for the title and the cell
    const int queryDefault = 75;          // what a query set's field asks for
    QTest::newRow("short title, phone number")
        << QStringLiteral("电话") << queryDefault << QStringLiteral("0571-88886666 转 8012") << 0;
    QTest::newRow("long title, no rows")
        << QStringLiteral("供应商联系电话号码") << queryDefault << QString() << 0;
    QTest::newRow("Chinese text") << QStringLiteral("备注") << queryDefault
                                  << QStringLiteral("上海市浦东新区张江高科技园区三号仓库") << 0;
    QTest::newRow("two-level title")
        << QStringLiteral("往来单位|联系人电话号码") << queryDefault << QStringLiteral("李") << 0;
    // A hundred wide characters need more room than the cap allows, so the width stops at 320.
    QTest::newRow("very long text is capped")
        << QStringLiteral("备注") << queryDefault << QString(100, QChar(0x4ED3)) << 320;
    // A DisplayWidth of 400 is kept although the title and "x" need far less.
    QTest::newRow("a field's own wide width stays")
        << QStringLiteral("备注") << 400 << QStringLiteral("x") << 400;
}

void DataGridTest::defaultWidthsFit() {
    QFETCH(QString, caption);
    QFETCH(int, displayWidth);
    QFETCH(QString, cell);
    QFETCH(int, exactWidth);
    TDataSet set;
    TField* f = set.CreateField(TFieldKind::Text, QStringLiteral("Note"), true, caption);
    f->Size = 50;
    f->DisplayWidth = displayWidth;
    set.Open();
    if (!cell.isEmpty()) {
        const QVariant values[] = {cell};
        set.AppendRow(values, 1);
        set.EndLoad();
    }
    TqzDBGrid grid(nullptr, db_);
    grid.SetDataSet(&set);
    // The column record and the view must agree on the width.
    const int width = grid.Column(0).Width;
    QCOMPARE(grid.columnWidth(0), width);
    if (exactWidth > 0) {
        QCOMPARE(width, exactWidth);
        return;
    }
    // Only the text after '|' is the title; with no '|', indexOf gives -1 and mid(0) keeps the
    // whole caption.
    const QString title = caption.mid(caption.indexOf(QLatin1Char('|')) + 1);
    // The width must leave at least 28 pixels beside the title and 8 beside the cell text.
    QVERIFY2(grid.horizontalHeader()->fontMetrics().horizontalAdvance(title) + 28 <= width,
             qPrintable(QString::number(width)));
    QVERIFY2(grid.fontMetrics().horizontalAdvance(cell) + 8 <= width,
             qPrintable(QString::number(width)));
}

void DataGridTest::layoutSurvivesReopen() {
    WareRows rows;
    {
        // This grid saves under 201 and is destroyed before the second one loads the layout.
        TqzDBGrid grid(nullptr, db_);
        grid.SetDataSet(&rows.set);
        grid.SetLayoutId(201);
        grid.SetColumnVisible(grid.FindColumn(QStringLiteral("Code")), false);
        // Moving Name to 0 puts Code at 1; widths are then set by position and by Code's new
        // index.
        grid.MoveColumn(grid.FindColumn(QStringLiteral("Name")), 0);
        grid.SetColumnWidth(0, 150);
        grid.SetColumnWidth(grid.FindColumn(QStringLiteral("Code")), 33);
        QVERIFY(grid.SaveLayout(201));
    }
    TqzDBGrid reopened(nullptr, db_);
    reopened.SetDataSet(&rows.set);
    reopened.SetLayoutId(201);
    // Loading restores order, visibility and the set widths; the other widths are the reopened
    // grid's defaults, so they are read back from it.
    QCOMPARE(reopened.LayoutText(), QStringLiteral("Name=True150\r\nCode=False33\r\nQty=True%1\r\n"
                                                   "Day=True%2\r\nHouseName=True%3\r\n")
                                        .arg(reopened.Column(2).Width)
                                        .arg(reopened.Column(3).Width)
                                        .arg(reopened.Column(4).Width));
    // Code, now column 1, stays hidden.
    QVERIFY(reopened.isColumnHidden(1));
    QCOMPARE(reopened.columnWidth(0), 150);
    QCOMPARE(reopened.Model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("货品|名称"));
}

void DataGridTest::applyLayout_data() {
    // {Field} in the expected layout stands for the field's default width.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("layout");
    // The Day and HouseName lines most rows end with.
    const QString tail = QStringLiteral("Day=True90\r\nHouseName=True70\r\n");
    // Text naming every column comes back unchanged, order included.
    QTest::newRow("exact") << QStringLiteral("Qty=False40\r\nCode=True50\r\nName=True60\r\n") + tail
                           << QStringLiteral("Qty=False40\r\nCode=True50\r\nName=True60\r\n") +
                                  tail;
    QTest::newRow("empty") << QString()
                           << QStringLiteral(
                                  "Code=True{Code}\r\nName=True{Name}\r\nQty=True{Qty}\r\n"
                                  "Day=True{Day}\r\nHouseName=True{HouseName}\r\n");
    // Names match without regard to case; "true" in lower case is not "True" (hidden), and
    // both words are taken out of the width without regard to case.
    QTest::newRow("case") << QStringLiteral("code=true50\r\nName=TrueFALSE60\r\nQty=True40\r\n") +
                                 tail
                          << QStringLiteral("Code=False50\r\nName=True60\r\nQty=True40\r\n") + tail;
    // Lines of a field that is gone or hidden are passed over; a hidden field gets no column.
    QTest::newRow("gone field")
        << QStringLiteral(
               "Old=True10\r\nHouseId=True20\r\nName=True60\r\nCode=True50\r\nQty=True40"
               "\r\n") +
               tail
        << QStringLiteral("Name=True60\r\nCode=True50\r\nQty=True40\r\n") + tail;
    // A width that is not a number ends the application where it stands: Code (before it) is
    // applied, the rest keeps the default and nothing is reordered.
    QTest::newRow("bad width")
        << QStringLiteral("Qty=True40\r\nName=Truex\r\nCode=False50\r\n")
        << QStringLiteral(
               "Code=False50\r\nName=True{Name}\r\nQty=True{Qty}\r\nDay=True{Day}\r\n"
               "HouseName=True{HouseName}\r\n");
}

void DataGridTest::applyLayout() {
    QFETCH(QString, text);
    QFETCH(QString, layout);
    WareRows rows;
    TqzDBGrid grid(nullptr, db_);
    grid.SetDataSet(&rows.set);
    // Each {Field} placeholder becomes the grid's default width for that field.
    for (int i = 0; i < grid.ColumnCount(); ++i)
        layout.replace(QLatin1Char('{') + grid.Column(i).FieldName + QLatin1Char('}'),
                       QString::number(grid.Column(i).Width));
    grid.ApplyLayout(text);
    QCOMPARE(grid.LayoutText(), layout);
}

void DataGridTest::saveLayoutClickTellsTheOutcome() {
    WareRows rows;
    TqzDBGrid grid(nullptr, db_);
    grid.SetDataSet(&rows.set);
    // Tag is the key the save click stores under, so the row is then found under 5.
    grid.Tag = 5;
    grid.SaveLayoutClick();
    QCOMPARE(prompts_->Last(), QStringLiteral("\r\n列样式保存成功.\t"));
    QCOMPARE(SyscolsRows(*db_, 5), 1);
    // Without syscols the next save fails; its message must name the table and no success message
    // may appear.
    db_->Execute(QStringLiteral("drop table syscols"));
    prompts_->Clear();
    grid.SaveLayoutClick();
    QVERIFY(!prompts_->Texts().join(QString()).contains(QStringLiteral("列样式保存成功.")));
    QVERIFY(prompts_->Last().contains(QStringLiteral("列样式保存失败")));
    QVERIFY(prompts_->Last().contains(QStringLiteral("syscols")));
}

void DataGridTest::titleClicks_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("ascending") << QStringList{"Code"} << "Code" << QStringList{"A", "B", "C"};
    // A second click on the same column turns it descending; the sort text keeps a trailing space.
    QTest::newRow("descending") << QStringList{"Code", "Code"} << "Code DESC "
                                << QStringList{"C", "B", "A"};
    // A third click clears the sort, leaving load order B, A, C.
    QTest::newRow("three clicks") << QStringList{"Code", "Code", "Code"} << ""
                                  << QStringList{"B", "A", "C"};
    // Clicking another column adds it behind the first; C's null Qty sorts before 2.5 and 10.
    QTest::newRow("two columns") << QStringList{"Qty", "Code", "Code"} << "Qty, Code DESC "
                                 << QStringList{"C", "B", "A"};
    // A lookup column sorts by its key: houses 1, 2, 3 belong to C, B, A.
    QTest::newRow("lookup by key")
        << QStringList{"HouseName"} << "HouseId" << QStringList{"C", "B", "A"};
}

void DataGridTest::titleClicks() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, sort);
    QFETCH(QStringList, codes);
    WareRows rows;
    rows.Fill();
    TqzDBGrid grid(nullptr, db_);
    grid.SetDataSet(&rows.set);
    for (const QString& field : clicks)
        grid.TitleClick(grid.FindColumn(field));
    QCOMPARE(rows.set.Sort(), sort);
    QCOMPARE(Codes(rows.set), codes);
}

void DataGridTest::checkDataReady() {
    TqzDBGrid grid(nullptr, db_);
    // With no data set the check fails and says so.
    QVERIFY(!grid.CheckDataReady());
    QCOMPARE(
        prompts_->Last(),
        QStringLiteral("\r\n系统错误: 没有为DBGrid.DataSource指定DataSet对象,请与作者联系!\t"));
    WareRows rows;
    rows.set.Close();
    // A closed set is refused with its own message.
    grid.SetDataSet(&rows.set);
    QVERIFY(!grid.CheckDataReady());
    QCOMPARE(prompts_->Last(), QStringLiteral("\r\n系统提示: 请先打开数据再操作!\t"));
    rows.set.Open();
    prompts_->Clear();
    QVERIFY(grid.CheckDataReady());
    // An open set passes without any prompt.
    QVERIFY(prompts_->Prompts.isEmpty());

    // Without a data set or an update procedure the batch update says so and does nothing.
    TqzDBGrid bare(nullptr, db_);
    // This grid has no set; the second one has a set but no BatchProc, and each gets its own
    // message.
    bare.BatchUpdateClick();
    QCOMPARE(prompts_->Last(), QStringLiteral("\r\n没有指定数据集DataSet, 操作被取消.\t"));
    grid.BatchUpdateClick();
    QCOMPARE(prompts_->Last(), QStringLiteral("\r\n没有指定更新过程BatchProc, 操作被取消.\t"));
}

void DataGridTest::arrowKeys() {
    WareRows rows;
    rows.Fill();
    TqzDBGrid grid(nullptr, db_);
    grid.SetDataSet(&rows.set);
    // Hiding Qty at column 2 leaves Code, Name, Day and HouseName visible.
    grid.SetColumnVisible(2, false);
    grid.setCurrentIndex(grid.Model()->index(0, 3));
    QSignalSpy keys(&grid, &TqzDBGrid::KeyDown);
    QTest::keyClick(&grid, Qt::Key_Left);  // over the hidden Qty
    QCOMPARE(grid.currentIndex().column(), 1);
    QTest::keyClick(&grid, Qt::Key_Left);  // the first column is not reached this way
    QCOMPARE(grid.currentIndex().column(), 1);
    // Down moves the set's record along with the grid row.
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.currentIndex().row(), 1);
    QCOMPARE(rows.set.RecNo(), 1);
    // Right from Name passes over the hidden Qty to Day.
    QTest::keyClick(&grid, Qt::Key_Right);
    QCOMPARE(grid.currentIndex().column(), 3);
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(rows.set.RecNo(), 0);
    QTest::keyClick(&grid, Qt::Key_A);
    // Every key press emits KeyDown, handled or not, so six presses give six signals.
    QCOMPARE(keys.count(), 6);
    // The set moving moves the grid.
    rows.set.Last();
    QCOMPARE(grid.currentIndex().row(), 2);
}

void DataGridTest::footerSum() {
    WareRows rows;
    rows.Fill();
    // Shows the room the footer row takes below the rows.
    struct Grid : TqzDBGrid {
        using TqzDBGrid::TqzDBGrid;
        using TqzDBGrid::viewportMargins;
    } grid(nullptr, db_);
    // Summing Qty: 2.5 + 10 + null gives 12.50 in the field's format.
    grid.SetDataSet(&rows.set);
    grid.SetFooterSum(QStringLiteral("Qty"));
    const int qty = grid.FindColumn(QStringLiteral("Qty"));
    QCOMPARE(grid.FooterText(qty), QStringLiteral("12.50"));
    // Columns without a sum show nothing.
    QCOMPARE(grid.FooterText(0), QString());
    rows.set.SetFilter(QStringLiteral("Code='A'"));
    rows.set.SetFiltered(true);
    QCOMPARE(grid.FooterText(qty), QStringLiteral("10.00"));

    // New columns (another set, as a report's other view) sum nothing: the footer row goes.
    auto* footer = grid.findChild<TGridFooter*>();
    QVERIFY(footer && footer->isVisibleTo(&grid));
    QVERIFY(grid.viewportMargins().bottom() > 0);
    // Setting the set again, even the same one, drops the sum, hides the footer and gives its
    // margin back.
    grid.SetDataSet(&rows.set);
    QVERIFY(!footer->isVisibleTo(&grid));
    QCOMPARE(grid.viewportMargins().bottom(), 0);
}

void DataGridTest::footerFollowsTheColumns_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("scrolled sideways") << "scroll";
    QTest::newRow("a column widened") << "widen";
    QTest::newRow("a column moved") << "move";
}

// The footer is painted again whenever the title row moves its columns, and its cell of the
// summed column stands under that column.
void DataGridTest::footerFollowsTheColumns() {
    QFETCH(QString, change);
    WareRows rows;
    rows.Fill();
    TqzDBGrid grid(nullptr, db_);
    grid.SetDataSet(&rows.set);
    grid.SetFooterSum(QStringLiteral("Qty"));
    // Five columns of 90 make 450 pixels, wider than the 260-wide grid, so it can scroll sideways.
    for (int column = 0; column < grid.ColumnCount(); ++column)
        grid.setColumnWidth(column, 90);
    grid.resize(260, 180);  // narrower than the columns: it scrolls sideways
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    auto* footer = grid.findChild<TGridFooter*>();
    QVERIFY(footer);
    QVERIFY(footer->isVisible());
    int paints = 0;
    // Installed after the window is exposed, so only repaints caused by the change are counted.
    TEventCounter counter(QEvent::Paint, &paints);
    footer->installEventFilter(&counter);
    if (change == QLatin1String("scroll"))
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    else if (change == QLatin1String("widen"))
        grid.setColumnWidth(0, 150);
    else
        grid.MoveColumn(grid.FindColumn(QStringLiteral("Qty")), 0);
    QTRY_VERIFY(paints > 0);
    const int qty = grid.FindColumn(QStringLiteral("Qty"));
    // The footer's Qty cell must start at the column's x in grid coordinates and match its width.
    const QRect cell = footer->CellRect(qty);
    const QPoint column =
        grid.viewport()->mapTo(&grid, QPoint(grid.columnViewportPosition(qty), 0));
    QCOMPARE(footer->mapTo(&grid, cell.topLeft()).x(), column.x());
    QCOMPARE(cell.width(), grid.columnWidth(qty));
    if (change == QLatin1String("scroll"))
        QVERIFY(grid.horizontalScrollBar()->value() > 0);
}

void DataGridTest::batchUpdate() {
    WareRows rows;
    rows.Fill();
    TqzDBGrid grid(nullptr, db_);
    grid.SetDataSet(&rows.set);
    int calls = 0;
    // BatchProc runs once for each row updated.
    grid.BatchProc = [&] { ++calls; };
    rows.set.Last();
    // Rows 0 and 1 are selected while row 2, the current record, is not.
    grid.selectionModel()->select(
        QItemSelection(grid.Model()->index(0, 0), grid.Model()->index(1, 0)),
        QItemSelectionModel::ClearAndSelect);
    QString error;
    // A value that is not a number fails before any row changes or any call.
    QVERIFY(!grid.BatchUpdate(QStringLiteral("Qty"), QStringLiteral("abc"), &error));
    QCOMPARE(error, QStringLiteral("\"abc\" 不是有效的数字."));
    QCOMPARE(calls, 0);
    QCOMPARE(rows.set.Field(2)->FloatAt(0), 2.5);
    // 7 goes to the two selected rows only, BatchProc runs twice, row 2 keeps its null and the
    // current record returns to 2.
    QVERIFY(grid.BatchUpdate(QStringLiteral("Qty"), QStringLiteral("7"), &error));
    QCOMPARE(calls, 2);
    QCOMPARE(rows.set.Field(2)->FloatAt(0), 7.0);
    QCOMPARE(rows.set.Field(2)->FloatAt(1), 7.0);
    QVERIFY(rows.set.Field(2)->IsNullAt(2));
    QCOMPARE(rows.set.RecNo(), 2);
}

void DataGridTest::htmlExport_data() {
    QTest::addColumn<int>("state");  // 0 closed, 1 open and empty, 2 with rows
    QTest::addColumn<QString>("body");
    // After the layout below only Code and Name are visible, so each row has two cells, each
    // ending in &nbsp;.
    const QString titles = QStringLiteral(
        "<tr>\r\n<td nowrap>编码&nbsp;</td>\r\n<td nowrap>货品|名称&nbsp;</td>\r\n</tr>\r\n");
    // A closed or empty set still writes the title row.
    QTest::newRow("closed") << 0 << titles;
    QTest::newRow("empty") << 1 << titles;
    // The name <b>& comes out escaped, and rows keep load order.
    QTest::newRow("rows") << 2
                          << titles + QStringLiteral(
                                          "<tr>\r\n<td nowrap>B&nbsp;</td>\r\n<td nowrap>&lt;b&gt;"
                                          "&amp;&nbsp;</td>\r\n</tr>\r\n<tr>\r\n<td nowrap>A&nbsp;"
                                          "</td>\r\n<td nowrap>Bolt&nbsp;</td>\r\n</tr>\r\n<tr>"
                                          "\r\n<td nowrap>C&nbsp;</td>\r\n<td nowrap>Nut&nbsp;"
                                          "</td>\r\n</tr>\r\n");
}

void DataGridTest::htmlExport() {
    QFETCH(int, state);
    QFETCH(QString, body);
    WareRows rows;
    if (state == 2)
        rows.Fill();
    TqzDBGrid grid(nullptr, db_);
    grid.SetDataSet(&rows.set);
    // Hides Qty, Day and HouseName so two columns export.
    grid.ApplyLayout(
        QStringLiteral("Code=True50\r\nName=True60\r\nQty=False1\r\nDay=False1\r\n"
                       "HouseName=False1\r\n"));
    // Closed after the layout, so the columns remain while the set gives no rows.
    if (state == 0)
        rows.set.Close();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.html"));
    QVERIFY(grid.ExportToHtml(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString expected = QStringLiteral(
                                 "<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title></title>"
                                 "\r\n</head>\r\n<body>\r\n<table>\r\n") +
                             body + QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
    QCOMPARE(QString::fromUtf8(file.readAll()), expected);

    QString error;
    // A path inside a missing folder fails and fills error.
    QVERIFY(!grid.ExportToHtml(dir.filePath(QStringLiteral("no/such/folder.html")), &error));
    QVERIFY(!error.isEmpty());
}

void DataGridTest::xlsxReadBack() {
    const QString python = Python();
    if (python.isEmpty())
        QSKIP("no python3");
    WareRows rows;
    rows.Fill();
    TqzDBGrid grid(nullptr, db_);
    grid.SetDataSet(&rows.set);
    // With HouseName hidden four columns export, and the sort puts A first.
    grid.SetColumnVisible(grid.FindColumn(QStringLiteral("HouseName")), false);
    rows.set.SetSort(QStringLiteral("Code"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.xlsx"));
    QVERIFY(grid.ExportToExcel(path));
    QProcess reader;
    // The script prints each row as type:value pairs joined by '|', checking cell types as well as
    // values; the path arrives as argv[1].
    reader.start(python, {QStringLiteral("-c"),
                          QStringLiteral("import sys, openpyxl\n"
                                         "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                         "for row in ws.iter_rows(values_only=True):\n"
                                         "    print('|'.join(type(v).__name__ + ':' + str(v) "
                                         "for v in row))\n"),
                          path});
    // Waits up to 60 seconds for the reader.
    QVERIFY(reader.waitForFinished(60000));
    const QString err = QString::fromUtf8(reader.readAllStandardError());
    // A missing openpyxl skips the test instead of failing it.
    if (err.contains(QLatin1String("No module named")))
        QSKIP("python3-openpyxl is not installed");
    QCOMPARE(err, QString());
    const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Titles keep their '|'; 10 reads back as int and 2.5 as float, the null as None, and days as
    // datetimes at midnight.
    QCOMPARE(lines, (QStringList{
                        "str:编码|str:货品|名称|str:货品|数量|str:日期",
                        "str:A|str:Bolt|int:10|datetime:2021-01-02 00:00:00",
                        "str:B|str:<b>&|float:2.5|datetime:2021-03-01 00:00:00",
                        "str:C|str:Nut|NoneType:None|datetime:2021-02-05 00:00:00",
                    }));
}

// The desktop's opener stands in as a shell line: it moves the workbook it is handed ($0)
// to "opened.xlsx" in the test's folder and ends with the given code.
void DataGridTest::excelOpensOrSaysWhere_data() {
    QTest::addColumn<QString>("opener");  // empty: an opener that cannot start
    QTest::addColumn<bool>("opened");
    QTest::newRow("a program opens it") << QStringLiteral("exit 0") << true;
    QTest::newRow("no program for the type") << QStringLiteral("exit 3") << false;
    QTest::newRow("no opener at all") << QString() << false;
}

void DataGridTest::excelOpensOrSaysWhere() {
    QFETCH(QString, opener);
    QFETCH(bool, opened);
    WareRows rows;
    rows.Fill();
    TqzDBGrid grid(nullptr, db_);
    grid.SetDataSet(&rows.set);
    QTemporaryDir dir;
    const QString moved = dir.filePath(QStringLiteral("opened.xlsx"));
    // A program that does not exist cannot start at all.
    if (opener.isEmpty())
        SetDesktopOpener(dir.filePath(QStringLiteral("no-such-opener")));
    else
        SetDesktopOpener(
            QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("mv \"$0\" '%1'; %2").arg(moved, opener)});
    grid.ActionExport2Excel->trigger();
    if (opened) {
        // Success shows as the moved file; the short wait then makes sure no late prompt arrives.
        QTRY_VERIFY(QFile::exists(moved));
        QTest::qWait(100);
        QCOMPARE(prompts_->Texts(), QStringList());
    } else {
        // Failure gives exactly one prompt, waited for since it arrives later.
        QTRY_COMPARE(prompts_->Prompts.size(), 1);
        const QString text = prompts_->Last();
        const QString head = QStringLiteral("没有找到能打开Excel文档的程序,文件已保存在:\r\n");
        // The information box's frame: a line break before and a tab after the text.
        QVERIFY2(text.startsWith(QStringLiteral("\r\n") + head) && text.endsWith(QLatin1Char('\t')),
                 qPrintable(text));
        // Cuts the leading CRLF and head from the front and the tab from the end, leaving the
        // path.
        const QString path = text.mid(2 + head.size()).chopped(1);
        QVERIFY2(path.endsWith(QLatin1String(".xlsx")), qPrintable(path));
        // With exit 3 the file was moved before the failure, so it is looked for at the moved
        // place.
        QVERIFY(QFile::exists(opener.isEmpty() ? path : moved));
        QFile::remove(path);
    }
    // Restores the usual opener for the tests that follow.
    SetDesktopOpener(QStringLiteral("xdg-open"));
}

void DataGridTest::billGridEnter() {
    WareRows rows;
    rows.Fill();
    TqzBillGrid grid(nullptr, db_);
    grid.SetDataSet(&rows.set);
    grid.SetColumnReadOnly(QStringLiteral("Day"), true);
    // Naming a field the set lacks returns false.
    QVERIFY(!grid.SetColumnReadOnly(QStringLiteral("Nothing"), true));
    QSignalSpy past(&grid, &TqzBillGrid::PastLastCell);
    grid.setCurrentIndex(grid.Model()->index(0, 1));
    // Name -> Qty; Day is read-only and HouseName calculated, so the next line's Name follows.
    const QList<QPair<int, int>> moves{{0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}};
    for (const auto& [row, column] : moves) {
        grid.EnterPressed();
        QCOMPARE(grid.currentIndex().row(), row);
        QCOMPARE(grid.currentIndex().column(), column);
    }
    QCOMPARE(past.count(), 0);
    // Enter on the last editable cell emits PastLastCell and stays on row 2.
    grid.EnterPressed();
    QCOMPARE(past.count(), 1);
    QCOMPARE(grid.currentIndex().row(), 2);

    // Entering an editable cell opens its editor; what is typed there is posted when Enter
    // leaves the cell.
    grid.setCurrentIndex(grid.Model()->index(1, 2));
    // The editor sits on the cell as an index widget.
    QWidget* editor = grid.indexWidget(grid.Model()->index(1, 2));
    QVERIFY(editor);
    // Ctrl+A selects the old text so the typing replaces it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("4.25"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter posts the edit, taking the set out of editing, and moves on to the next row's Name.
    QVERIFY(!rows.set.Editing());
    QCOMPARE(rows.set.Field(2)->FloatAt(1), 4.25);
    QCOMPARE(grid.currentIndex(), grid.Model()->index(2, 1));
    // The read-only Day is not editable in the model.
    QVERIFY(!(grid.Model()->flags(grid.Model()->index(1, 3)) & Qt::ItemIsEditable));
}

void DataGridTest::billGridArrowsLeaveTheCell() {
    WareRows rows;
    rows.Fill();
    TqzBillGrid grid(nullptr, db_);
    grid.SetDataSet(&rows.set);
    // Shown so key presses reach the cell editors.
    grid.show();
    auto editorAt = [&grid](int column) {
        return qobject_cast<QLineEdit*>(grid.indexWidget(grid.Model()->index(0, column)));
    };
    grid.setCurrentIndex(grid.Model()->index(0, 1));
    QLineEdit* name = editorAt(1);
    QVERIFY(name);
    // Entered, the cell's text is all selected: Right goes on to the next cell.
    QTest::keyClick(name, Qt::Key_Right);
    QCOMPARE(grid.currentIndex().column(), 2);
    QLineEdit* qty = editorAt(2);
    QVERIFY(qty);
    // Ctrl+A selects the old Qty so "75" replaces it.
    QTest::keyClick(qty, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(qty, QStringLiteral("75"));
    // Inside the typed text the cursor moves; at its start Left leaves with the text posted.
    QTest::keyClick(qty, Qt::Key_Left);
    QCOMPARE(grid.currentIndex().column(), 2);
    // Typing leaves the cursor at 2; one Left puts it at 1.
    QCOMPARE(qty->cursorPosition(), 1);
    QTest::keyClick(qty, Qt::Key_Right);
    QCOMPARE(grid.currentIndex().column(), 2);
    // Two Lefts reach position 0 without leaving; the third then leaves the cell.
    QTest::keyClick(qty, Qt::Key_Left);
    QTest::keyClick(qty, Qt::Key_Left);
    QCOMPARE(grid.currentIndex().column(), 2);
    QTest::keyClick(qty, Qt::Key_Left);
    QCOMPARE(grid.currentIndex().column(), 1);
    QCOMPARE(rows.set.Field(2)->FloatAt(0), 75.0);
}

void DataGridTest::billGridColours() {
    WareRows rows;
    rows.Fill();
    TqzBillGrid grid(nullptr, db_);
    grid.SetDataSet(&rows.set);
    grid.SetColumnReadOnly(QStringLiteral("Code"), true);
    // An editable cell of row 0 is white and the read-only Code has its own shade; in row 1 the
    // read-only Code and calculated HouseName share one colour.
    QCOMPARE(grid.Model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    QCOMPARE(grid.Model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
             QColor(0xFF, 0xFB, 0xF0));
    QCOMPARE(grid.Model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
             QColor(0xC0, 0xDC, 0xC0));
    QCOMPARE(grid.Model()->index(1, 4).data(Qt::BackgroundRole).value<QColor>(),
             QColor(0xC0, 0xDC, 0xC0));
}

// Supplies the program's main, which runs DataGridTest's slots.
LUMORA_UI_TEST_MAIN(DataGridTest)
#include "ui_datagrid.moc"
