/*
 * Drives the stock-count editor end to end against a test database. Each test starts from
 * StartEditorTest with the price option reset to 0 and a fresh prompt recorder, so prompts are
 * read back as text instead of shown. The helpers store stock-ins through TPutinBill2::Save to
 * give a ware a book quantity, open a new count on a house, and type counted quantities into the
 * current line. The tests then read the line set's fields and the stored record to check the book
 * quantity at the header's date, the difference and its fund, rounding, required fields, workbook
 * import and audit.
 */
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <memory>

#include "EditorTestSetup.h"
#include "data/AppSettings.h"
#include "data/KeyValue.h"
#include "data/NumberFormats.h"
#include "documents/BillLineSet.h"
#include "documents/PutinBill2.h"
#include "documents/RegulateBill2.h"
#include "documents/ui/PubFrm.h"
#include "documents/ui/RegulateBillFrm.h"
#include "masterdata/ui/BillGrid.h"
#include "masterdata/ui/RefComboBox.h"
#include "shell/HelpPages.h"
#include "shell/ui/main1Frm.h"
#include "support/UiTestMain.h"
#include "valuation/WareCalc.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzPopupMenu.h"

namespace {

// Id 1 gets the A001 code and name and any other id gets A002's; both share the same reference
// prices, so a line added from either starts with 1.5 in and 2.5 out.
RWare Ware(int id) {
    RWare w;
    w.Id = id;
    w.Code = id == 1 ? QStringLiteral("A001") : QStringLiteral("A002");
    w.Name = id == 1 ? QStringLiteral("螺丝") : QStringLiteral("螺母");
    w.InPrice = 1.5;
    w.OutPrice = 2.5;
    return w;
}

// Uses the database server's clock, so bill dates line up with the day the stock queries treat as
// today.
QDate Today() {
    return AppDatabase().ServerNow().date();
}

// A stored stock-in of qty of ware 1 (or `ware`) into the house, `daysAgo` days before today.
void StorePutin(int house, double qty, double price, int daysAgo, int ware = 1) {
    // A failed save only logs a warning, so the test goes on and fails later at the first figure
    // that depends on this stock.
    RPutin r;
    r.BizDate = Today().addDays(-daysAgo);
    r.HouseId = house;
    r.SignId = 1;
    r.TypeId = 1;
    r.SupplierId = 1;
    r.HandmanId = 1;
    r.Billman = QStringLiteral("sa");
    RPutindl l;
    l.WareId = ware;
    l.Qty = qty;
    l.Price = price;
    // The fund is qty times price, e.g. 10 at 2.00 gives 20, the same figure the line would carry
    // if typed in the editor.
    l.Fund = qty * price;
    r.Lines << l;
    QString msg;
    if (!TPutinBill2::Save(r, msg))
        qWarning() << "stock-in not stored:" << msg;
}

// A new count of house 1 handled by employee 1, dated today.
void NewCount(TRegulateBillFrm& frm, int house = 1) {
    // NewClick comes first because the house and handman boxes are filled on the new document it
    // opens.
    frm.NewClick();
    frm.cmbHouse1->SelectId(house);
    frm.cmbHandman1->SelectId(1);
}

// Types the counted quantity (and a price, when given) into the current line and posts it.
void Count(TRegulatedlSet* lines, const QVariant& counted, const QVariant& price = QVariant()) {
    // The line must be in edit state before its fields take values; Post then runs the line set's
    // recalculation of difference and fund.
    lines->Edit();
    lines->ReguQtyFld->SetValue(counted);
    // An invalid price leaves the price the line already has, which is how the tests keep the book
    // price.
    if (price.isValid())
        lines->PriceFld->SetValue(price);
    lines->Post();
}

// A null field becomes an invalid QVariant, so data rows can expect QVariant() for an empty cell
// and a double for a filled one.
QVariant Cell(const TField* f) {
    return f->IsNull() ? QVariant() : QVariant(f->AsFloat());
}

QString Info(const QString& text) {
    return FramePromptText(TPromptKind::Info, text);
}

TRegulatedlSet* Lines(TRegulateBillFrm& frm) {
    return static_cast<TRegulatedlSet*>(frm.LineSet());
}

// Writes a sheet of comma-separated rows to a .csv file in the folder.
QString WriteSheet(const QTemporaryDir& dir, const QStringList& rows) {
    // The name is fixed, so a second call in the same folder overwrites the earlier sheet.
    const QString path = dir.filePath(QStringLiteral("count.csv"));
    QFile file(path);
    // On a failed open the path is empty; ImportWorkbook then gets no file and the test fails at
    // its result.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // The rows are joined with newlines and a last newline is added, so the final row ends like
    // the others.
    file.write(rows.join(QLatin1Char('\n')).toUtf8());
    file.write("\n");
    return path;
}

}  // namespace

class RegulateBillTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensFromTheMenu();
    void bookQuantityAtTheDate_data();
    void bookQuantityAtTheDate();
    void bookQuantitiesFollowTheHeader();
    void differenceAndRounding_data();
    void differenceAndRounding();
    void gridColumns();
    void addingNeedsAHouse();
    void requiredFieldsAndLineChecks();
    void saveAuditRoundTrip();
    void importFromWorkbook_data();
    void importFromWorkbook();
    void importReplacesLinesAfterAQuestion();
    void helpPageIsBundled();

private:
    // Recreated in init and dropped in cleanup, so each test sees only the prompts its own steps
    // raised.
    std::unique_ptr<PromptRecorder> prompts_;
};

void RegulateBillTest::init() {
    QVERIFY(StartEditorTest());
    // Option 0 is the default for every test; the tests that need another value set it again
    // before building the editor.
    AppKeyValue().SetValue(TRegulateBillFrm::PriceOptionKey, 0);
    prompts_ = std::make_unique<PromptRecorder>();
}

void RegulateBillTest::cleanup() {
    // The recorder goes before the editors close, so prompts raised while closing are not
    // collected by a finished test.
    prompts_.reset();
    CloseEditors();
}

void RegulateBillTest::opensFromTheMenu() {
    Tmain1Frm main;
    // No right is needed to open the editor.
    LogInAs(QStringLiteral("clerk"));
    // The clerk account has no stored count to show, so the editor opens empty and reports that it
    // found document 0, and its title shows the closed state.
    main.RunEntry(QStringLiteral("mnuRegulate1"));  // "库存盘点"
    auto* frm = main.findChild<TRegulateBillFrm*>();
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QStringLiteral("盘点单 - 关闭"));
    QCOMPARE(prompts_->Texts(), QStringList{Info("对不起,找不到单据(0),请刷新检查.")});
    QVERIFY(!frm->btnMakeTakeout1->isVisible());
    QCOMPARE(frm->actProperties1->text(), QStringLiteral("货物属性"));
    // The import sits on the "相关▼" menu after the window's own items.
    const QList<QAction*> items = frm->grdLines1->PopupMenuQz()->actions();
    QVERIFY(items.contains(frm->actImport1));
    QVERIFY(items.indexOf(frm->actImport1) > items.indexOf(frm->actProperties1));
    // Deleted here so the second half finds only the editor opened by OpenBillEditor.
    delete frm;

    // A stored count opens as the newest one.
    LogInAs(QStringLiteral("sa"));
    TRegulateBillFrm first;
    NewCount(first);
    QVERIFY(first.AddWareLine(Ware(1)));
    QVERIFY(first.SaveClick());
    // An id of -1 asks for the newest stored count, which is the one just saved, so it opens in
    // browse state with its single line.
    TBillFrm* opened = TPubFrm::OpenBillEditor(TPubFrm::Regulate, &main, -1);
    QVERIFY(qobject_cast<TRegulateBillFrm*>(opened));
    QCOMPARE(opened->windowTitle(), QStringLiteral("盘点单 - 浏览"));
    QCOMPARE(opened->LineSet()->RecordCount(), 1);
    delete opened;
}

void RegulateBillTest::bookQuantityAtTheDate_data() {
    QTest::addColumn<int>("daysAgo");  // the count's date
    QTest::addColumn<double>("book");
    QTest::addColumn<QVariant>("price");
    // Stock-ins of 10 at 2.00 ten days ago and 5 at 5.00 two days ago into house 1, and 7
    // into house 2.
    QTest::newRow("before the first stock-in") << 20 << 0.0 << QVariant(0.0);
    QTest::newRow("on the day of the first") << 10 << 10.0 << QVariant(2.0);
    QTest::newRow("between the two") << 5 << 10.0 << QVariant(2.0);
    // Today both stock-ins count: 10 + 5 = 15, and the price is their weighted average, (10*2 +
    // 5*5) / 15 = 45 / 15 = 3.00. House 2's stock-in never counts toward house 1.
    QTest::newRow("today") << 0 << 15.0 << QVariant(3.0);
}

void RegulateBillTest::bookQuantityAtTheDate() {
    QFETCH(int, daysAgo);
    QFETCH(double, book);
    QFETCH(QVariant, price);
    // All three stock-ins are stored before the editor opens, so the line's book quantity is read
    // from stored data only.
    StorePutin(1, 10, 2, 10);
    StorePutin(1, 5, 5, 2);
    StorePutin(2, 7, 9, 10);
    TRegulateBillFrm frm;
    NewCount(frm);
    // The date is set before the line is added, so the book quantity is taken at that date from
    // the start.
    frm.dtpBizDate1->SetAsDate(Today().addDays(-daysAgo));
    QVERIFY(frm.AddWareLine(Ware(1)));
    TRegulatedlSet* lines = Lines(frm);
    QCOMPARE(lines->RecordCount(), 1);
    QCOMPARE(lines->BookQtyFld->AsFloat(), book);
    QCOMPARE(Cell(lines->PriceFld), price);
    // Nothing counted yet: the whole book quantity is missing.
    QVERIFY(lines->ReguQtyFld->IsNull());
    // With no counted quantity the difference is 0 minus the book quantity, e.g. 15 booked gives
    // -15.
    QCOMPARE(lines->QtyFld->AsFloat(), -book);
    // The counted-quantity cell has the focus.
    QCOMPARE(frm.grdLines1->currentIndex().column(),
             frm.grdLines1->FindColumn(QStringLiteral("ReguQty")));
}

void RegulateBillTest::bookQuantitiesFollowTheHeader() {
    StorePutin(1, 10, 2, 10);
    StorePutin(1, 5, 2, 2);
    StorePutin(2, 7, 2, 10);
    TRegulateBillFrm frm;
    NewCount(frm);
    QVERIFY(frm.AddWareLine(Ware(1)));
    TRegulatedlSet* lines = Lines(frm);
    // Counted 12 against a book of 10 + 5 = 15 gives a difference of 12 - 15 = -3.
    Count(lines, 12, 2);
    QCOMPARE(lines->BookQtyFld->AsFloat(), 15.0);
    QCOMPARE(lines->QtyFld->AsFloat(), -3.0);

    // An earlier date: the counted quantity and the price stay, the difference follows.
    frm.dtpBizDate1->SetAsDate(Today().addDays(-5));
    // Five days back only the first stock-in of 10 counts, so the difference turns to 12 - 10 = 2
    // and the fund to 2 * 2.00 = 4. QTRY_COMPARE waits because the header change may recalculate
    // later.
    QTRY_COMPARE(lines->BookQtyFld->AsFloat(), 10.0);
    QCOMPARE(lines->ReguQtyFld->AsFloat(), 12.0);
    QCOMPARE(lines->QtyFld->AsFloat(), 2.0);
    QCOMPARE(lines->FundFld->AsFloat(), 4.0);
    // Another warehouse.
    frm.cmbHouse1->SelectId(2);
    // House 2 holds 7, so the difference becomes 12 - 7 = 5.
    QTRY_COMPARE(lines->BookQtyFld->AsFloat(), 7.0);
    QCOMPARE(lines->QtyFld->AsFloat(), 5.0);

    // A saved document shown again keeps its stored figures.
    QVERIFY(frm.SaveClick());
    QCOMPARE(frm.State(), int(bsBrowse));
    // A stock-in of 100 into house 2 dated before the count would change its book quantity if it
    // were worked out again.
    StorePutin(2, 100, 2, 7);
    const qint64 id = frm.Current().Id;
    QVERIFY(frm.LoadDocument(id));
    // The wait gives any deferred recalculation its chance to run; the book quantity must still
    // read the stored 7.
    QTest::qWait(400);
    QCOMPARE(lines->BookQtyFld->AsFloat(), 7.0);
    QCOMPARE(frm.State(), int(bsBrowse));
}

void RegulateBillTest::differenceAndRounding_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QVariant>("counted");
    QTest::addColumn<QVariant>("price");  // typed; invalid: untouched, null: cleared
    QTest::addColumn<QVariant>("wantCounted");
    QTest::addColumn<double>("wantQty");
    QTest::addColumn<QVariant>("wantPrice");
    QTest::addColumn<double>("wantFund");
    // A book quantity of 10 at 3.00.
    const QVariant untouched;
    // A null double, which the test turns into SetNull on the price, as opposed to the invalid
    // QVariant that leaves the price untouched.
    const QVariant cleared = QVariant(QMetaType::fromType<double>());
    QTest::newRow("loss") << 0 << QVariant(8) << untouched << QVariant(8.0) << -2.0 << QVariant(3.0)
                          << -6.0;
    QTest::newRow("gain") << 0 << QVariant(12) << untouched << QVariant(12.0) << 2.0
                          << QVariant(3.0) << 6.0;
    QTest::newRow("as booked") << 0 << QVariant(10) << untouched << QVariant(10.0) << 0.0
                               << QVariant(3.0) << 0.0;
    QTest::newRow("nothing counted")
        << 0 << QVariant() << untouched << QVariant() << -10.0 << QVariant(3.0) << -30.0;
    // The counted quantity is rounded to two places (10.456 to 10.46) and the price to three
    // (3.14159 to 3.142); the difference is 10.46 - 10 = 0.46 and the fund 0.46 * 3.142 = 1.44532,
    // shown as 1.45.
    QTest::newRow("counted and price rounded")
        << 0 << QVariant(10.456) << QVariant(3.14159) << QVariant(10.46) << 0.46 << QVariant(3.142)
        << 1.45;
    // A typed price of -3 is stored as 3, so the loss of 2 still costs -2 * 3 = -6.
    QTest::newRow("a negative price turns")
        << 0 << QVariant(8) << QVariant(-3) << QVariant(8.0) << -2.0 << QVariant(3.0) << -6.0;
    // With option 1 a cleared price falls back to the ware's stock-out reference price of 2.5, so
    // a gain of 2 is worth 5; with option 0 the price stays empty and the fund is 0.
    QTest::newRow("cleared price, stock-out reference")
        << 1 << QVariant(12) << cleared << QVariant(12.0) << 2.0 << QVariant(2.5) << 5.0;
    QTest::newRow("cleared price, manual")
        << 0 << QVariant(12) << cleared << QVariant(12.0) << 2.0 << QVariant() << 0.0;
}

void RegulateBillTest::differenceAndRounding() {
    QFETCH(int, option);
    QFETCH(QVariant, counted);
    QFETCH(QVariant, price);
    QFETCH(QVariant, wantCounted);
    QFETCH(double, wantQty);
    QFETCH(QVariant, wantPrice);
    QFETCH(double, wantFund);
    // One stock-in of 10 at 3.00 a day ago gives every row its book of 10 at 3.00.
    StorePutin(1, 10, 3, 1);
    AppKeyValue().SetValue(TRegulateBillFrm::PriceOptionKey, option);
    TRegulateBillFrm frm;
    // The editor reads the option when it is built, so the setting must be stored before the
    // constructor runs.
    QCOMPARE(frm.PriceOption(), option);
    NewCount(frm);
    QVERIFY(frm.AddWareLine(Ware(1)));
    TRegulatedlSet* lines = Lines(frm);
    lines->Edit();
    if (counted.isValid())
        lines->ReguQtyFld->SetValue(counted);
    if (price.isValid()) {
        if (price.isNull())
            lines->PriceFld->SetNull();
        else
            lines->PriceFld->SetValue(price);
    }
    lines->Post();
    QCOMPARE(Cell(lines->ReguQtyFld), wantCounted);
    QCOMPARE(lines->BookQtyFld->AsFloat(), 10.0);
    QCOMPARE(lines->QtyFld->AsFloat(), wantQty);
    QCOMPARE(Cell(lines->PriceFld), wantPrice);
    QCOMPARE(lines->FundFld->AsFloat(), wantFund);
}

void RegulateBillTest::gridColumns() {
    // Options 0 and 4 both leave the same columns editable, so the column read-only flags do not
    // follow the price option.
    for (int option : {0, 4}) {
        AppKeyValue().SetValue(TRegulateBillFrm::PriceOptionKey, option);
        TRegulateBillFrm frm;
        QCOMPARE(frm.windowTitle(), QStringLiteral("盘点单 - 关闭"));
        QCOMPARE(frm.grdLines1->Tag, 15);
        NewCount(frm);
        const TBillGrid* grid = frm.grdLines1;
        auto readOnly = [grid](const char* name) {
            const int column = grid->FindColumn(QLatin1String(name));
            return column >= 0 && grid->Column(column).ReadOnly;
        };
        for (const char* column : {"BookQty", "Qty", "Fund", "WareCode"})
            QVERIFY2(readOnly(column), column);
        for (const char* column : {"ReguQty", "Price", "dlNote"})
            QVERIFY2(!readOnly(column), column);
    }
}

void RegulateBillTest::addingNeedsAHouse() {
    TRegulateBillFrm frm;
    frm.NewClick();
    // Without a house there is no book quantity to read, so the line is refused with a prompt and
    // the line set stays empty.
    QVERIFY(!frm.AddWareLine(Ware(1)));
    QCOMPARE(prompts_->Texts(), QStringList{Info("请先选择仓库.")});
    QCOMPARE(frm.LineSet()->RecordCount(), 0);
    // An empty window takes no line.
    TRegulateBillFrm closed;
    // An editor on which NewClick was never called has no document, and it refuses the line
    // without needing a house.
    QVERIFY(!closed.AddWareLine(Ware(1)));
}

void RegulateBillTest::requiredFieldsAndLineChecks() {
    TRegulateBillFrm frm;
    NewCount(frm);
    QVERIFY(frm.AddWareLine(Ware(1)));
    Count(Lines(frm), 3, 1);
    // Setting the index to -1 clears both boxes, so both required fields are missing at save time.
    frm.cmbHouse1->setCurrentIndex(-1);
    frm.cmbHandman1->setCurrentIndex(-1);
    prompts_->Clear();
    QVERIFY(!frm.SaveClick());
    QCOMPARE(prompts_->Texts(), QStringList{Info("\r\n必须填写以下项目: 仓库, 经手人")});
    QCOMPARE(
        frm.findChild<QLabel*>(QStringLiteral("lblHouse1"))->palette().color(QPalette::WindowText),
        QColor(Qt::red));
    QCOMPARE(frm.findChild<QLabel*>(QStringLiteral("lblHandman1"))
                 ->palette()
                 .color(QPalette::WindowText),
             QColor(Qt::red));
    // Both labels turn red, and the keyboard goes to the first missing box, the house.
    QCOMPARE(frm.focusWidget(), frm.cmbHouse1);

    // A ware on two lines is refused whatever the duplicate-ware setting says; a counted
    // quantity of 0 is no fault.
    frm.cmbHouse1->SelectId(1);
    frm.cmbHandman1->SelectId(1);
    // A counted quantity of 0 is set on the first line to show that 0 passes the line checks; only
    // the duplicate that follows stops the save.
    Count(Lines(frm), 0);
    QVERIFY(frm.AddWareLine(Ware(1)));
    prompts_->Clear();
    QVERIFY(!frm.SaveClick());
    QCOMPARE(
        prompts_->Texts(),
        QStringList{Info("\r\n明细第 1 行与第 2 行的记录重复\r\n明细第 2 行与第 1 行的记录重复")});
    // A refused save writes nothing to the regulate table.
    QCOMPARE(CountOf(AppDatabase(), QStringLiteral("select count(*) from regulate")), 0);
    // Removing the second line of ware 1 leaves no duplicate, and the same document then saves as
    // one stored row.
    frm.LineSet()->Last();
    frm.DeleteLineClick();
    QVERIFY(frm.SaveClick());
    QCOMPARE(CountOf(AppDatabase(), QStringLiteral("select count(*) from regulate")), 1);
}

void RegulateBillTest::saveAuditRoundTrip() {
    StorePutin(1, 10, 3, 1);
    TRegulateBillFrm frm;
    NewCount(frm);
    QCOMPARE(frm.windowTitle(), QStringLiteral("盘点单 - 新建"));
    frm.edtNote1->setText(QStringLiteral("年终盘点"));
    QVERIFY(frm.AddWareLine(Ware(1)));
    Count(Lines(frm), 8);
    QVERIFY(frm.SaveClick());
    QCOMPARE(frm.windowTitle(), QStringLiteral("盘点单 - 浏览"));

    // The count is read back through TRegulateBill2::Load, so the checks cover what was stored,
    // not what the window shows.
    RRegulate stored;
    stored.Id = frm.Current().Id;
    QVERIFY(TRegulateBill2::Load(stored));
    QCOMPARE(stored.Code.left(2), QStringLiteral("PD"));
    QCOMPARE(stored.HouseId.toInt(), 1);
    QCOMPARE(stored.HandmanId.toInt(), 1);
    QCOMPARE(stored.Note, QStringLiteral("年终盘点"));
    // Book 10 at 3.00, counted 8: difference -2, fund -2 * 3 = -6, and the header fund is the sum
    // of its lines.
    QCOMPARE(stored.Fund.toDouble(), -6.0);
    QCOMPARE(stored.Lines.size(), 1);
    QCOMPARE(stored.Lines[0].BookQty.toDouble(), 10.0);
    QCOMPARE(stored.Lines[0].ReguQty.toDouble(), 8.0);
    QCOMPARE(stored.Lines[0].Qty.toDouble(), -2.0);
    QCOMPARE(stored.Lines[0].Price.toDouble(), 3.0);
    QCOMPARE(stored.Lines[0].Fund.toDouble(), -6.0);

    frm.AuditClick();
    QCOMPARE(frm.windowTitle(), QStringLiteral("盘点单 - 审核"));
    // An audited count refuses new lines.
    QVERIFY(!frm.AddWareLine(Ware(2)));
    TWareCalc calc;
    calc.OpenHouseWare(1, 1, Today());
    const TStockSum stock = calc.SumHouse(1);
    // After the audit the house holds the counted 8, valued at 8 * 3.00 = 24.
    QCOMPARE(stock.Qty, 8.0);
    QCOMPARE(stock.Fund, 24.0);

    // A second AuditClick on an audited count takes the audit back.
    frm.AuditClick();  // "反审"
    QCOMPARE(frm.windowTitle(), QStringLiteral("盘点单 - 浏览"));
    Count(Lines(frm), 9);
    // Editing a line of a browsed document turns it to the changed state, which the title shows.
    QCOMPARE(frm.windowTitle(), QStringLiteral("盘点单 - 修改"));
    QVERIFY(frm.SaveClick());
    // The list is cleared before the second Load, so Lines[0] can only come from the reload; 9
    // counted against 10 gives -1 and a fund of -3.
    stored.Lines.clear();
    QVERIFY(TRegulateBill2::Load(stored));
    QCOMPARE(stored.Lines[0].Qty.toDouble(), -1.0);
    QCOMPARE(stored.Fund.toDouble(), -3.0);
}

void RegulateBillTest::importFromWorkbook_data() {
    QTest::addColumn<QStringList>("sheet");
    QTest::addColumn<QStringList>("wantWares");  // empty: refused
    QTest::addColumn<QList<double>>("wantCounted");
    QTest::addColumn<QStringList>("wantProblems");
    // The second row has no code, only a look-up code, and is still matched to the second ware; an
    // empty price cell is accepted.
    QTest::newRow("codes and look-up codes")
        << QStringList{"货号,助查码,盘点数量,单价", "A001,,8,", ",LM,4,2.5"}
        << QStringList{"A001", "A002"} << QList<double>{8, 4} << QStringList{};
    // Rows are numbered with the header as row 1: row 3 has an unknown code, row 4 a quantity that
    // is not a number and row 5 a negative quantity. One bad row refuses the whole sheet, and a
    // single prompt lists every bad row.
    QTest::newRow("every bad row at once")
        << QStringList{"货号,盘点数量,单价", "A001,8,", "Z999,1,", "A002,abc,", "B001,-2,"}
        << QStringList{} << QList<double>{} << QStringList{"第3行", "第4行", "第5行"};
    // Without the counted-quantity column the sheet is refused, and the prompt names that column.
    QTest::newRow("no quantity column") << QStringList{"货号,单价", "A001,1"} << QStringList{}
                                        << QList<double>{} << QStringList{"盘点数量"};
}

void RegulateBillTest::importFromWorkbook() {
    QFETCH(QStringList, sheet);
    QFETCH(QStringList, wantWares);
    QFETCH(QList<double>, wantCounted);
    QFETCH(QStringList, wantProblems);
    // The stock-in gives the first imported line a book of 10, so counted 8 shows a difference of
    // -2.
    StorePutin(1, 10, 3, 1);
    QTemporaryDir dir;
    const QString path = WriteSheet(dir, sheet);
    TRegulateBillFrm frm;
    NewCount(frm);
    const bool imported = frm.ImportWorkbook(path);
    QCOMPARE(imported, !wantWares.isEmpty());
    TRegulatedlSet* lines = Lines(frm);
    // A refused import adds no line, so the count stays at 0 when wantWares is empty.
    QCOMPARE(lines->RecordCount(), int(wantWares.size()));
    if (imported) {
        QCOMPARE(prompts_->Texts(), QStringList{});
        for (int row = 0; row < wantWares.size(); ++row) {
            lines->MoveTo(row);
            QCOMPARE(lines->WareCodeFld->AsString(), wantWares[row]);
            QCOMPARE(lines->ReguQtyFld->AsFloat(), wantCounted[row]);
        }
        lines->MoveTo(0);
        QCOMPARE(lines->BookQtyFld->AsFloat(), 10.0);
        QCOMPARE(lines->QtyFld->AsFloat(), -2.0);
        QVERIFY(frm.SaveClick());
        QCOMPARE(frm.State(), int(bsBrowse));
    } else {
        QCOMPARE(prompts_->Texts().size(), 1);
        for (const QString& problem : wantProblems)
            QVERIFY2(prompts_->Last().contains(problem), qPrintable(prompts_->Last()));
        // A refused import leaves the document new and unsaved.
        QCOMPARE(frm.State(), int(bsNew));
    }
}

void RegulateBillTest::importReplacesLinesAfterAQuestion() {
    QTemporaryDir dir;
    const QString path = WriteSheet(dir, {"货号,盘点数量,单价", "A002,4,", "B001,6,1.5"});
    TRegulateBillFrm frm;
    NewCount(frm);
    QVERIFY(frm.AddWareLine(Ware(1)));
    // The count is saved first with one line, so the import must ask before it replaces that line.
    QVERIFY(frm.SaveClick());

    // "No" keeps the line.
    prompts_->Answers = {false};
    // Answering no returns false and leaves the saved line and the browse state as they were.
    QVERIFY(!frm.ImportWorkbook(path));
    QCOMPARE(frm.LineSet()->RecordCount(), 1);
    QCOMPARE(frm.State(), int(bsBrowse));
    QVERIFY2(prompts_->Last().contains(QStringLiteral("替换")),
             qPrintable(prompts_->Texts().join(QLatin1Char('|'))));

    prompts_->Answers = {true};
    // Answering yes replaces the one line with the sheet's two, and the document becomes changed
    // until it is saved.
    QVERIFY(frm.ImportWorkbook(path));
    QCOMPARE(frm.LineSet()->RecordCount(), 2);
    QCOMPARE(frm.State(), int(bsChanged));
    QVERIFY(frm.SaveClick());
    RRegulate stored;
    stored.Id = frm.Current().Id;
    QVERIFY(TRegulateBill2::Load(stored));
    QCOMPARE(stored.Lines.size(), 2);
    QCOMPARE(stored.Lines[1].ReguQty.toDouble(), 6.0);

    // An audited count takes nothing.
    frm.AuditClick();
    // An audited count refuses the import.
    QVERIFY(!frm.ImportWorkbook(path));
}

void RegulateBillTest::helpPageIsBundled() {
    TRegulateBillFrm frm;
    QCOMPARE(frm.HelpTopic(), QStringLiteral("RegulateBill"));
    // HelpPageFile gives an empty path when no page is bundled for the topic.
    QVERIFY(!HelpPageFile(frm.HelpTopic()).isEmpty());
}

LUMORA_UI_TEST_MAIN(RegulateBillTest)
#include "ui_regulatebill.moc"
