/*
 * Checks BatchUpdate, which converts one text value for a named field, writes it into each listed
 * view row and calls a procedure after each row is posted. Each test builds the five-ware set with
 * FillWares, may sort or filter it, and runs the update. It then compares the Ids the procedure
 * saw with the prices that Prices reads back in load order. The sort cases show that rows are
 * tracked through their moves, and the conversion cases show that a refused value touches nothing.
 * The last test covers how bookmarks behave across re-sorting, filtering and deletion.
 */
#include <QtTest/QTest>

#include "data/ConvertError.h"
#include "data/DataSet.h"
#include "data/WhereText.h"
#include "support/SetRows.h"
#include "support/TestSupport.h"
#include "widgets/BatchUpdate.h"

namespace {

// Id, Name, Price: five wares loaded in Id order.
void FillWares(TDataSet& ds) {
    ds.CreateField(TFieldKind::Integer, QStringLiteral("Id"));
    ds.CreateField(TFieldKind::Text, QStringLiteral("Name"));
    ds.CreateField(TFieldKind::Float, QStringLiteral("Price"));
    ds.CreateField(TFieldKind::DateTime, QStringLiteral("Since"));
    LoadRows(ds, {{1, "a", 5.0, QVariant()},
                  {2, "b", 4.0, QVariant()},
                  {3, "c", 3.0, QVariant()},
                  {4, "d", 2.0, QVariant()},
                  {5, "e", 1.0, QVariant()}});
}

// Clears the caller's sort so rows read back in load order, which FillWares makes Id order. The
// list is therefore the prices for Ids 1 to 5, and the set stays unsorted afterwards.
QList<double> Prices(TDataSet& ds) {
    QList<double> prices;
    ds.SetSort(QString());
    for (int v = 0; v < ds.RecordCount(); ++v)
        prices << ds.Field(2)->FloatAt(v);
    return prices;
}

}  // namespace

class BatchUpdateTest : public QObject {
    Q_OBJECT
private slots:
    void rowsFollowTheirMovesUnderASort_data();
    void rowsFollowTheirMovesUnderASort();
    void badValueChangesNothing_data();
    void badValueChangesNothing();
    void rowLeavingTheFilterIsStillUpdatedOnce();
    void bookmarksGoStaleWhenRowsAreRenumbered();
};

void BatchUpdateTest::rowsFollowTheirMovesUnderASort_data() {
    // In the first row, ascending price orders the Ids 5, 4, 3, 2, 1, so view rows 0 to 2 are Ids
    // 5, 4 and 3. Once Id 5 takes 9 the order becomes 4, 3, 2, 1, 5, and view row 1 would then be
    // Id 3 rather than Id 4.
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QList<int>>("viewRows");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<qint64>>("changedIds");  // in the order BatchProc saw them
    QTest::addColumn<QList<double>>("prices");      // by Id afterwards
    // Sorted by price, each posted row jumps to the end; view positions taken before the
    // update would then name other rows.
    QTest::newRow("sorted, rows move to the end")
        << "Price" << QList<int>{0, 1, 2} << "9" << QList<qint64>{5, 4, 3}
        << QList<double>{5, 4, 9, 9, 9};
    // Descending by price the order is Ids 1 to 5, so view rows 3 and 4 are Ids 4 and 5. At 7.5
    // both become the highest prices and move to the top.
    QTest::newRow("sorted descending, rows move to the top")
        << "Price DESC" << QList<int>{3, 4} << "7.5" << QList<qint64>{4, 5}
        << QList<double>{5, 4, 3, 7.5, 7.5};
    // Without a sort, view rows equal load positions, so rows 1 and 3 are Ids 2 and 4.
    QTest::newRow("unsorted") << "" << QList<int>{1, 3} << "0" << QList<qint64>{2, 4}
                              << QList<double>{5, 0, 3, 0, 1};
    QTest::newRow("empty text is Null (0)")
        << "" << QList<int>{0} << "" << QList<qint64>{1} << QList<double>{0, 4, 3, 2, 1};
}

void BatchUpdateTest::rowsFollowTheirMovesUnderASort() {
    QFETCH(QString, sort);
    QFETCH(QList<int>, viewRows);
    QFETCH(QString, value);
    QFETCH(QList<qint64>, changedIds);
    QFETCH(QList<double>, prices);
    TDataSet ds;
    FillWares(ds);
    ds.SetSort(sort);
    // Puts the cursor on a row outside every case's viewRows: row 4, or row 0 when row 4 is
    // updated. The restore check at the end then compares against a row the batch never touched.
    ds.MoveTo(viewRows.last() == 4 ? 0 : 4);
    const qint64 currentId = ds.Field(0)->AsInteger();
    QList<qint64> seen;
    int frozenCalls = 0;
    // The field is given as "price" while FillWares creates "Price", so these cases expect the
    // field to be found regardless of case.
    const int changed = BatchUpdate(ds, viewRows, QStringLiteral("price"), value, [&] {
        seen << ds.Field(0)->AsInteger();
        QVERIFY(!ds.Editing());  // each row is posted before the batch procedure runs
        // Counting the calls made with controls disabled, then checking that the count equals the
        // row count, shows that controls stay disabled through every callback and are enabled
        // again once BatchUpdate returns.
        frozenCalls += ds.ControlsDisabled() ? 1 : 0;
    });
    QCOMPARE(changed, int(viewRows.size()));
    QCOMPARE(seen, changedIds);
    QCOMPARE(frozenCalls, int(viewRows.size()));
    QVERIFY(!ds.ControlsDisabled());
    QCOMPARE(ds.Field(0)->AsInteger(), currentId);  // the row that was current is again
    QCOMPARE(Prices(ds), prices);
}

void BatchUpdateTest::badValueChangesNothing_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("text into a number") << "Price"
                                        << "abc"
                                        << "\"abc\" 不是有效的数字.";
    QTest::newRow("fraction into an integer") << "Id"
                                              << "1.5"
                                              << "\"1.5\" 不是有效的整数.";
    QTest::newRow("not a date") << "Since"
                                << "2024-02-30"
                                << "\"2024-02-30\" 不是有效的日期.";
}

// The value is converted before the first row is touched: a refused value leaves every row
// and the batch procedure alone.
void BatchUpdateTest::badValueChangesNothing() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    TDataSet ds;
    FillWares(ds);
    int calls = 0;
    try {
        BatchUpdate(ds, {0, 1, 2}, field, value, [&] { ++calls; });
        QFAIL("the value was accepted");
    } catch (const EConvertError& e) {
        QCOMPARE(e.Message(), message);
        // The same message is also expected from what(), decoded as UTF-8.
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
    QCOMPARE(calls, 0);
    QVERIFY(!ds.Editing());
    QCOMPARE(Prices(ds), (QList<double>{5, 4, 3, 2, 1}));
    QCOMPARE(Ids(ds), (QList<qint64>{1, 2, 3, 4, 5}));
}

void BatchUpdateTest::rowLeavingTheFilterIsStillUpdatedOnce() {
    TDataSet ds;
    FillWares(ds);
    ApplyFilter(ds, QStringLiteral("Price < 4"));  // Ids 3, 4, 5
    QList<qint64> seen;
    // Setting 8 makes both chosen rows, Ids 3 and 5, fail the filter. Once Id 3 leaves, the
    // filtered view holds only Ids 4 and 5 and row 2 no longer exists, so the rows must be fixed
    // before any is changed.
    const int changed = BatchUpdate(ds, {0, 2}, QStringLiteral("Price"), QStringLiteral("8"),
                                    [&] { seen << ds.Field(0)->AsInteger(); });
    QCOMPARE(changed, 2);
    QCOMPARE(seen, (QList<qint64>{3, 5}));
    // Only Id 4 still passes the filter.
    QCOMPARE(Ids(ds), (QList<qint64>{4}));
    ds.SetFiltered(false);
    QCOMPARE(Prices(ds), (QList<double>{5, 4, 8, 2, 8}));
}

void BatchUpdateTest::bookmarksGoStaleWhenRowsAreRenumbered() {
    TDataSet ds;
    FillWares(ds);
    ds.SetSort(QStringLiteral("Price"));
    const TDataSet::TBookmark third = ds.BookmarkAt(2);  // Id 3
    ds.SetSort(QStringLiteral("Name DESC"));
    ds.First();
    // The bookmark finds Id 3 even though the re-sort moved it, so it does not depend on the sort
    // in force when it was taken.
    QVERIFY(ds.GotoBookmark(third));
    QCOMPARE(ds.Field(0)->AsInteger(), 3);
    ApplyFilter(ds, QStringLiteral("Id <> 3"));
    ds.First();
    QVERIFY(!ds.GotoBookmark(third));  // filtered out: the position stays
    QCOMPARE(ds.RecNo(), 0);
    ds.SetFiltered(false);
    const TDataSet::TBookmark last = ds.BookmarkAt(4);
    ds.First();
    ds.Delete();  // the row numbers behind every bookmark shift
    // After the delete, the bookmark taken once the filter was lifted fails as well, and an empty
    // bookmark fails too.
    QVERIFY(!ds.GotoBookmark(third));
    QVERIFY(!ds.GotoBookmark(last));
    QVERIFY(!ds.GotoBookmark(TDataSet::TBookmark{}));
}

LUMORA_TEST_MAIN(BatchUpdateTest)
#include "tst_batchupdate.moc"
