/*
 * Tests the text filter of TDataSet and the condition builder TWhereText. Most tests load six ware
 * rows through FillWares, set a filter, switch it on, and compare the ids left visible against a
 * hand-checked list. The filter tests cover operators, precedence, null logic, like patterns,
 * quoting, dates and booleans, and they check that malformed text is rejected while the old filter
 * stays in force. Other tests check that a kept filter still applies across reloads, rebuilt
 * fields and edited rows, and that indexed key lookups count the same rows as a plain scan. The
 * rest check the exact text that TWhereText and ContainsLiterally build for client and server use,
 * and that each built text filters the intended rows.
 */
#include <QtTest/QTest>
#include <stdexcept>

#include "data/DataSet.h"
#include "data/WhereText.h"
#include "support/SetRows.h"
#include "support/TestSupport.h"

namespace {

// A default QVariant, used as the null cell in the row table below.
const QVariant Null;

// Id, ClassId, CataCode, Name, Qty, BizDate, Flag, Note
void FillWares(TDataSet& ds) {
    ds.CreateField(TFieldKind::Integer, QStringLiteral("Id"));
    ds.CreateField(TFieldKind::Integer, QStringLiteral("ClassId"));
    ds.CreateField(TFieldKind::Text, QStringLiteral("CataCode"));
    ds.CreateField(TFieldKind::Text, QStringLiteral("Name"));
    ds.CreateField(TFieldKind::Float, QStringLiteral("Qty"));
    ds.CreateField(TFieldKind::DateTime, QStringLiteral("BizDate"));
    ds.CreateField(TFieldKind::Boolean, QStringLiteral("Flag"));
    ds.CreateField(TFieldKind::Memo, QStringLiteral("Note"));
    // Every date is midnight unless built by hand; row 4's 10:30 and row 6's February date exist
    // so that equality, time and range tests can tell them apart.
    const auto day = [](int d) { return QVariant(QDateTime(QDate(2013, 1, d), QTime(0, 0))); };
    // The nulls are placed on purpose: row 3 has no ClassId, CataCode or Flag, row 5 has no
    // BizDate, and row 6 has no Name or Qty. Row 6's Note is an empty text, which is not null.
    // Filter rows below rely on these exact cells.
    const QList<QVariantList> rows{
        {1, 3, "3.", "Apple", 1.5, day(4), true, "red"},
        {2, 4, "3.4.", "Pineapple", 2.0, day(5), false, Null},
        {3, Null, Null, "O'Brien", -2.0, day(31), Null, "it's"},
        {4, 9, "3.4.9.", "apple pie", 10.0, QVariant(QDateTime(QDate(2013, 1, 5), QTime(10, 30))),
         true, "50% off"},
        {5, 33, "33.", "螺丝", 0.0, Null, false, "big_box"},
        {6, 5, "5.", Null, Null, QVariant(QDateTime(QDate(2013, 2, 1), QTime(0, 0))), true, ""},
    };
    LoadRows(ds, rows);
}

}  // namespace

// In Qt Test, each slot named X_data fills a table of rows, and the slot X runs once per row,
// reading the columns with QFETCH.
class FilterTest : public QObject {
    Q_OBJECT
private slots:
    void filter_data();
    void filter();
    void malformedFilter_data();
    void malformedFilter();
    void filterSwitchesAndKeepsTextAcrossLoads();
    void indexedFilterMatchesScan_data();
    void indexedFilterMatchesScan();
    void textFilterAfterReload();
    void filterAndSortBeforeFieldsExist();
    void clientConditionText_data();
    void clientConditionText();
    void serverConditionText_data();
    void serverConditionText();
    void emptyConditionSwitchesFilterOff();
    void containsLiterally_data();
    void containsLiterally();
};

void FilterTest::filter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<qint64>>("ids");
    using L = QList<qint64>;

    QTest::newRow("integer equality") << "Id = 3" << L{3};
    QTest::newRow("field names without regard to case") << "iD=3" << L{3};
    QTest::newRow("not equal") << "Id <> 3" << L{1, 2, 4, 5, 6};
    QTest::newRow("!= too") << "Id != 3" << L{1, 2, 4, 5, 6};
    QTest::newRow("range") << "Id > 2 and Id <= 4" << L{3, 4};
    QTest::newRow("value on the left") << "2 < Id and 4 >= Id" << L{3, 4};
    // Here "and" binds first, so the filter reads Id=1 or (Id=2 and Qty>5). Row 2 has Qty 2.0,
    // which fails, so only row 1 is left.
    QTest::newRow("and binds tighter than or") << "Id = 1 or Id = 2 and Qty > 5" << L{1};
    // The parentheses group the or first. Row 1 then fails on Qty, since 1.5 is not above 1.6, and
    // row 2 passes with 2.0.
    QTest::newRow("parentheses") << "(Id = 1 or Id = 2) and Qty > 1.6" << L{2};
    QTest::newRow("not") << "not Id = 1" << L{2, 3, 4, 5, 6};
    QTest::newRow("not over parentheses") << "not (Id = 1 or Id > 2)" << L{2};
    QTest::newRow("keywords in capitals") << "Id = 1 OR Id = 2 AND NOT Id = 2" << L{1};
    QTest::newRow("key of two integer fields") << "ClassId=4 and Id=2" << L{2};
    QTest::newRow("key in capitals with blanks") << " ClassId = 3  AND  iD = 1 " << L{1};
    // The value -3 must be read as a signed literal on the key path; no row has that id, so the
    // result is empty.
    QTest::newRow("key with a negative value") << "Id=-3" << L{};
    QTest::newRow("key and another condition") << "Id=3 and Qty<0" << L{3};
    QTest::newRow("key of a float field") << "Qty=2 and Id=2" << L{2};
    QTest::newRow("negative number") << "Qty < -1" << L{3};
    QTest::newRow("fraction") << "Qty >= 1.5 and Qty < 2.5" << L{1, 2};
    QTest::newRow("integer literal on a float field") << "Qty = 2" << L{2};
    QTest::newRow("number in quotes") << "Id = '4'" << L{4};
    // Compares two fields of the same row. 1.5>1 and 10>4 pass; 2>2, -2>3 and 0>5 fail; row 6 has
    // a null Qty and drops out.
    QTest::newRow("two fields") << "Qty > Id" << L{1, 4};
    QTest::newRow("bracketed name") << "[Note] = 'red'" << L{1};

    QTest::newRow("like contains") << "Name like '%apple%'" << L{1, 2, 4};
    QTest::newRow("like without regard to case") << "Name like 'APPLE%'" << L{1, 4};
    QTest::newRow("like one character") << "Name like '_pple'" << L{1};
    QTest::newRow("like * as %") << "Name like '*pie'" << L{4};
    // Row 6 has a null Name, so "not like" leaves it out as well; only rows 3 and 5 have a name
    // without "apple".
    QTest::newRow("not like (nulls stay out)") << "Name not like '%apple%'" << L{3, 5};
    QTest::newRow("like Chinese") << "Name like '%螺%'" << L{5};
    QTest::newRow("like on a memo") << "Note like '%off%'" << L{4};
    QTest::newRow("like on an integer") << "ClassId like '3%'" << L{1, 5};
    // The prefix "3." matches "3.", "3.4." and "3.4.9." but not "33.", because the second
    // character of "33." is not a dot.
    QTest::newRow("class prefix keeps 33. out") << "CataCode like '3.%'" << L{1, 2, 4};
    QTest::newRow("parenthesised like") << "(Name like '%pie%')" << L{4};
    // Row 5 matches on its Name and row 6 on the 5 in its CataCode "5."; the other rows match none
    // of the three likes.
    QTest::newRow("or of likes as the pickers build it")
        << "(Name like '%螺%') or (Note like '%螺%') or (CataCode like '%5%')" << L{5, 6};
    QTest::newRow("text equality without regard to case") << "Name = 'APPLE'" << L{1};
    QTest::newRow("text order") << "Name < 'b' and Name >= 'a'" << L{1, 4};

    QTest::newRow("is null") << "ClassId is null" << L{3};
    QTest::newRow("is not null") << "Name is not null" << L{1, 2, 3, 4, 5};
    QTest::newRow("= null is the null test") << "ClassId = null" << L{3};
    QTest::newRow("<> null is the not-null test") << "ClassId<>null" << L{1, 2, 4, 5, 6};
    // Row 6 has ClassId 5 and fails. Row 3 has a null ClassId, so the comparison is unknown and
    // the row drops out; null never counts as "not equal".
    QTest::newRow("null equals nothing") << "ClassId <> 5" << L{1, 2, 4, 5};
    // "not" of an unknown result stays unknown, so row 3 stays out here too, just as with <>.
    QTest::newRow("not of unknown stays unknown") << "not ClassId = 5" << L{1, 2, 4, 5};
    // For row 3, unknown or true gives true, so that row passes even though its ClassId comparison
    // is unknown.
    QTest::newRow("unknown or true") << "ClassId = 1 or Id = 3" << L{3};
    QTest::newRow("empty text is not null") << "Note = ''" << L{6};

    QTest::newRow("quote inside a value") << "Name = 'O''Brien'" << L{3};
    QTest::newRow("quote inside a like") << "Note like '%''%'" << L{3};
    // The doubled quotes keep the whole tail inside one literal, x' or Id > 0 or Name = ', which
    // no Name equals. The "or Id > 0" inside it never acts as a condition.
    QTest::newRow("quoted value cannot widen the filter")
        << "Name = 'x'' or Id > 0 or Name = '''" << L{};
    QTest::newRow("percent in data matched by like") << "Note like '50%'" << L{4};
    // With the escape character, "\%" stands for a literal percent sign, so the pattern asks for
    // "0%" anywhere; only "50% off" has it.
    QTest::newRow("escaped % is literal") << "Note like '%0\\%%' escape '\\'" << L{4};
    QTest::newRow("escaped _ is literal") << "Note like '%g\\_b%' escape '\\'" << L{5};
    QTest::newRow("escaped * is literal") << "Name like '\\*%' escape '\\'" << L{};
    QTest::newRow("escape of another character") << "Note like '%!%%' ESCAPE '!'" << L{4};
    // Rows with a literal % are removed (row 4), and row 2's null Note drops out. Row 6's empty
    // Note stays, because an empty text does not contain %.
    QTest::newRow("not like with escape") << "Note not like '%!%%' escape '!'" << L{1, 3, 5, 6};

    QTest::newRow("date from") << "BizDate >= '2013-01-05'" << L{2, 3, 4, 6};
    QTest::newRow("date range") << "BizDate >= '2013-01-05' and BizDate <= '2013-01-31'"
                                << L{2, 3, 4};
    // A bare date means midnight, so row 4 at 10:30 on the same day is not equal to it; only row 2
    // is.
    QTest::newRow("date equality is the whole day start") << "BizDate = '2013-01-05'" << L{2};
    QTest::newRow("date with time") << "BizDate > '2013-01-05 10:00'" << L{3, 4, 6};
    QTest::newRow("#date#") << "BizDate < #2013-01-05#" << L{1};

    QTest::newRow("boolean true") << "Flag = true" << L{1, 4, 6};
    QTest::newRow("boolean 1") << "Flag = 1" << L{1, 4, 6};
    QTest::newRow("boolean false") << "Flag = False" << L{2, 5};
    QTest::newRow("boolean 0") << "Flag = 0" << L{2, 5};
    QTest::newRow("boolean text") << "Flag = 'true'" << L{1, 4, 6};
    // Row 3's null Flag gives an unknown result and is excluded, so only the false rows 2 and 5
    // are left.
    QTest::newRow("boolean not equal leaves nulls out") << "Flag <> true" << L{2, 5};

    QTest::newRow("constant true") << "1 = 1" << L{1, 2, 3, 4, 5, 6};
    QTest::newRow("constant false") << "1 = 2 or 'a' = 'b'" << L{};
}

void FilterTest::filter() {
    QFETCH(QString, filter);
    QFETCH(QList<qint64>, ids);
    TDataSet ds;
    FillWares(ds);
    ds.SetFilter(filter);
    // SetFilter only stores the text; rows stay unfiltered until SetFiltered(true) is called.
    QCOMPARE(Ids(ds), (QList<qint64>{1, 2, 3, 4, 5, 6}));  // not switched on yet
    ds.SetFiltered(true);
    QCOMPARE(Ids(ds), ids);
    // Filter() hands back the text exactly as it was given, not a normalised form of it.
    QCOMPARE(ds.Filter(), filter);
}

void FilterTest::malformedFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing value") << "Id ="
                                   << "value or field expected";
    QTest::newRow("escape of two characters") << "Name like 'a' escape 'ab'"
                                              << "escape needs one character";
    QTest::newRow("escape without a character") << "Name like 'a' escape"
                                                << "value or field expected";
    QTest::newRow("unknown field") << "Nope = 1"
                                   << "unknown field \"Nope\"";
    QTest::newRow("open text") << "Name = 'abc"
                               << "not closed by '";
    QTest::newRow("quote ends the text") << "Name = 'O'Brien'"
                                         << "unexpected \"Brien\"";
    QTest::newRow("missing )") << "(Id = 1 or Id = 2"
                               << "missing )";
    QTest::newRow("two conditions without and") << "Id = 1 Id = 2"
                                                << "unexpected \"Id\"";
    QTest::newRow("key without its second term") << "Id = 1 and"
                                                 << "value or field expected";
    QTest::newRow("no comparison") << "Id"
                                   << "comparison expected";
    QTest::newRow("bad date") << "BizDate = 'hello'"
                              << "not a date";
    QTest::newRow("bad number") << "Id = 'abc'"
                                << "not a number";
    QTest::newRow("bad boolean") << "Flag = 'maybe'"
                                 << "not true or false";
    QTest::newRow("ordering against null") << "Id < null"
                                           << "null can only be compared";
    QTest::newRow("strange character") << "Id ~ 1"
                                       << "unexpected character '~'";
    QTest::newRow("like without a pattern") << "Name like"
                                            << "value or field expected";
    QTest::newRow("like on a value") << "'a' like 'a'"
                                     << "like needs a field";
    QTest::newRow("is without null") << "Id is 5"
                                     << "null expected";
    QTest::newRow("dangling and") << "Id = 1 and"
                                  << "value or field expected";
    QTest::newRow("keyword as a value") << "Id = and"
                                        << "value or field expected";
}

void FilterTest::malformedFilter() {
    QFETCH(QString, filter);
    QFETCH(QString, reason);
    TDataSet ds;
    FillWares(ds);
    // A working filter is put in force first, so the test can show that a rejected text leaves
    // both it and its result in place.
    ds.SetFilter(QStringLiteral("Id > 4"));
    ds.SetFiltered(true);
    try {
        ds.SetFilter(filter);
        QFAIL("no error");
    } catch (const std::invalid_argument& e) {
        const QString message = QString::fromStdString(e.what());
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY2(message.contains(filter), qPrintable(message));
    }
    // The filter in force stays.
    QCOMPARE(ds.Filter(), QStringLiteral("Id > 4"));
    QCOMPARE(Ids(ds), (QList<qint64>{5, 6}));
}

void FilterTest::filterSwitchesAndKeepsTextAcrossLoads() {
    TDataSet ds;
    FillWares(ds);
    // Filtering is switched on before any text is set. Setting the text afterwards takes effect at
    // once, and an empty text shows all six rows again.
    ds.SetFiltered(true);
    ds.SetFilter(QStringLiteral("Flag = true"));
    QCOMPARE(Ids(ds), (QList<qint64>{1, 4, 6}));
    ds.SetFilter(QString());
    QCOMPARE(ds.RecordCount(), 6);
    ds.SetFilter(QStringLiteral("Qty > 1"));
    // Close and Open start a new load, and the kept text "Qty > 1" is applied again after EndLoad:
    // 3.0 passes and 0.5 does not.
    ds.Close();
    ds.Open();
    const QVariantList row{7, 1, "1.", "New", 3.0};
    ds.AppendRow(row.constData(), int(row.size()));
    const QVariantList low{8, 1, "1.", "Low", 0.5};
    ds.AppendRow(low.constData(), int(low.size()));
    ds.EndLoad();
    QCOMPARE(Ids(ds), (QList<qint64>{7}));
    // Fields made again (a query without declared fields) take the filter too.
    ds.ClearFields();
    ds.CreateField(TFieldKind::Integer, QStringLiteral("ID"));
    ds.CreateField(TFieldKind::Float, QStringLiteral("qty"));
    ds.Open();
    const QVariantList a{1, 5.0}, b{2, 0.0};
    ds.AppendRow(a.constData(), 2);
    ds.AppendRow(b.constData(), 2);
    ds.EndLoad();
    QCOMPARE(Ids(ds), (QList<qint64>{1}));
}

// Key filters ("field = value") take their candidate rows from an index: a large set at once,
// a small one from its second key filter on the same rows. The result must equal a plain scan,
// also after rows change.
void FilterTest::indexedFilterMatchesScan_data() {
    QTest::addColumn<int>("rows");
    // With 20000 rows and 101 wares, and with 1000 rows and 11 wares, the two rows reach the two
    // index paths named in the comment above.
    QTest::addColumn<int>("wares");  // WareId = row % wares
    QTest::newRow("large set") << 20000 << 101;
    QTest::newRow("small set filtered again and again") << 1000 << 11;
}

void FilterTest::indexedFilterMatchesScan() {
    QFETCH(int, rows);
    QFETCH(int, wares);
    TDataSet ds;
    TField* house = ds.CreateField(TFieldKind::Integer, QStringLiteral("HouseId"));
    TField* ware = ds.CreateField(TFieldKind::Integer, QStringLiteral("WareId"));
    TField* qty = ds.CreateField(TFieldKind::Float, QStringLiteral("Qty"));
    ds.Open();
    for (int i = 0; i < rows; ++i) {
        // HouseId cycles through 0..6, WareId through 0..wares-1, and Qty through 0..12, so every
        // filter below has a count that can be worked out.
        const QVariantList row{i % 7, i % wares, double(i % 13)};
        ds.AppendRow(row.constData(), 3);
    }
    ds.EndLoad();
    // Counts matching rows by a plain scan with filtering switched off, so it must run before each
    // ApplyFilter. A negative h leaves the house out of the test.
    const auto expected = [&](int h, int w, double minQty) {
        int count = 0;
        ds.SetFiltered(false);
        for (int v = 0; v < ds.RecordCount(); ++v)
            count += (h < 0 || house->IntegerAt(v) == h) && ware->IntegerAt(v) == w &&
                     qty->FloatAt(v) > minQty;
        return count;
    };
    // For the large set this is 17 % 101 = 17; for the small set it is 17 % 11 = 6.
    const int someWare = 17 % wares;
    for (const auto& [h, w] : {std::pair{3, someWare}, std::pair{0, 0}, std::pair{6, wares - 1}}) {
        const int want = expected(h, w, 4);
        ApplyFilter(ds, QStringLiteral("HouseId=%1 and WareId=%2 and Qty > 4").arg(h).arg(w));
        QCOMPARE(ds.RecordCount(), want);
        // A zero count would make the comparison prove nothing, so each chosen combination must
        // hit rows.
        QVERIFY(want > 0);
    }
    ApplyFilter(ds, QStringLiteral("HouseId=3 and WareId=%1").arg(someWare));
    const int before = ds.RecordCount();
    ds.First();
    // First goes to a row that has HouseId 3. After Post it no longer matches the filter, so the
    // visible count drops by exactly one.
    house->SetValue(4);  // leaves the scope when posted
    ds.Post();
    QCOMPARE(ds.RecordCount(), before - 1);
    // A minimum of -1000 makes the Qty test always pass, since Qty is never below 0. The lookup
    // for house 4 must now include the moved row.
    const int moved = expected(4, someWare, -1000);
    ApplyFilter(ds, KeyFilter("HouseId", 4, "WareId", someWare));
    QCOMPARE(ds.RecordCount(), moved);
    // One key, looked up again after a row changed its ware.
    const int wareRows = expected(-1, 1, -1000);
    ApplyFilter(ds, KeyFilter("WareId", 1));
    QCOMPARE(ds.RecordCount(), wareRows);
    ds.First();
    // This row leaves ware 1 for ware 2, so the next lookup of ware 1 must see one row fewer than
    // the earlier scan.
    ware->SetValue(2);
    ds.Post();
    ApplyFilter(ds, QStringLiteral("WareId = 1"));
    QCOMPARE(ds.RecordCount(), wareRows - 1);
    // Houses only run from 0 to 6, so this key finds nothing and the set must show no rows.
    ApplyFilter(ds, QStringLiteral("HouseId = 99"));
    QCOMPARE(ds.RecordCount(), 0);
}

// A kept filter must judge the new texts of a reloaded table, not remember the old ones.
void FilterTest::textFilterAfterReload() {
    TDataSet ds;
    TField* name = ds.CreateField(TFieldKind::Text, QStringLiteral("Name"));
    // The filter is set while the set holds no rows and is then kept through three reloads. The
    // expected results are {apple}, {apricot} and no rows.
    ApplyFilter(ds, QStringLiteral("Name like 'a%'"));
    for (const QStringList& names : {QStringList{"apple", "pear"}, QStringList{"plum", "apricot"},
                                     QStringList{"fig", "grape"}}) {
        ds.Close();
        ds.Open();
        for (const QString& n : names) {
            const QVariant v(n);
            ds.AppendRow(&v, 1);
        }
        ds.EndLoad();
        QStringList seen;
        for (int v = 0; v < ds.RecordCount(); ++v)
            seen << name->StringAt(v);
        QStringList want;
        for (const QString& n : names)
            if (n.startsWith(QLatin1Char('a')))
                want << n;
        QCOMPARE(seen, want);
    }
    // After EmptyTable, a row added by Append and Post is judged by the same filter, so "avocado"
    // is visible.
    ds.EmptyTable();
    ds.Append();
    name->SetValue(QStringLiteral("avocado"));
    ds.Post();
    QCOMPARE(ds.RecordCount(), 1);
}

// A set whose fields come with its first result may be given its filter and sort first.
void FilterTest::filterAndSortBeforeFieldsExist() {
    TDataSet ds;
    ds.SetFilter(QStringLiteral("Id > 1"));
    ds.SetFiltered(true);
    // The filter, the switch and the sort are all set before the field Id exists. They must take
    // hold once rows 1 to 3 are loaded: Id > 1, highest id first.
    ds.SetSort(QStringLiteral("Id desc"));
    ds.CreateField(TFieldKind::Integer, QStringLiteral("Id"));
    ds.Open();
    for (int i = 1; i <= 3; ++i) {
        const QVariant v(i);
        ds.AppendRow(&v, 1);
    }
    ds.EndLoad();
    QCOMPARE(Ids(ds), (QList<qint64>{3, 2}));
}

void FilterTest::clientConditionText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("ids");
    using L = QList<qint64>;
    QTest::newRow("contains") << "apple"
                              << "Name like '%apple%' and Flag = true" << L{1, 4};
    QTest::newRow("quote finds the row") << "O'Brien"
                                         << "Name like '%O''Brien%' and Flag = true" << L{};
    QTest::newRow("injection attempt is data")
        << "x' or Id > 0 or Name like '"
        << "Name like '%x'' or Id > 0 or Name like ''%' and Flag = true" << L{};
    QTest::newRow("typed % is literal") << "p%e"
                                        << "Name like '%p\\%e%' escape '\\' and Flag = true" << L{};
}

// The client variant builds filter text from typed values; the set filtered with it finds
// exactly the intended rows.
void FilterTest::clientConditionText() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QList<qint64>, ids);
    // ClientFilter joins clauses with " and ". AddContains wraps the value in % signs, doubles
    // quotes, and when the value has a wildcard it escapes it and adds an escape clause.
    TWhereText where = TWhereText::ClientFilter();
    where.AddContains(QStringLiteral("Name"), typed).AddClause(QStringLiteral("Flag = true"));
    QCOMPARE(where.Text(), text);
    TDataSet ds;
    FillWares(ds);
    ApplyFilter(ds, where.Text());
    QCOMPARE(Ids(ds), ids);

    // Without the flag clause the quote case finds its row.
    TWhereText quote = TWhereText::ClientFilter();
    // Without the flag clause, the equality on O'Brien finds row 3. This shows that the empty
    // result above came from the flag, not from the quote.
    quote.AddTextEquals(QStringLiteral("Name"), QStringLiteral("O'Brien"));
    ApplyFilter(ds, quote.Text());
    QCOMPARE(Ids(ds), (QList<qint64>{3}));
}

void FilterTest::serverConditionText_data() {
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<QString>("text");
    QTest::newRow("SQLite")
        << false
        << "SupplierId=5 and Code like '%A''1\\\\%' escape '\\' and BizDate>='2013-01-05' and "
           "BizDate<='2013-01-31' and p.Id in (select MastId from putindl where WareId in "
           "(select Id from ware where Name like '%螺%' and ClassId is null))";
    QTest::newRow("PostgreSQL")
        << true
        << "SupplierId=5 and Code ilike '%A''1\\\\%' escape '\\' and BizDate>='2013-01-05' and "
           "BizDate<='2013-01-31' and p.Id in (select MastId from putindl where WareId in "
           "(select Id from ware where Name ilike '%螺%' and ClassId is null))";
}

void FilterTest::serverConditionText() {
    QFETCH(bool, postgres);
    QFETCH(QString, text);
    // The dialect decides which like keyword is written, as the two data rows show.
    const TDialect dialect(postgres ? TBackend::PostgreSQL : TBackend::SQLite);
    TWhereText ware(dialect);
    ware.AddContains(QStringLiteral("Name"), QStringLiteral("螺"))
        .AddContains(QStringLiteral("PartNo"), QString())
        .AddIsNull(QStringLiteral("ClassId"));
    TWhereText where(dialect);
    where.AddEquals(QStringLiteral("SupplierId"), 5)
        .AddContains(QStringLiteral("Code"), QStringLiteral("A'1\\"))
        .AddDateFrom(QStringLiteral("BizDate"), QDate(2013, 1, 5))
        .AddDateTo(QStringLiteral("BizDate"), QDate(2013, 1, 31))
        .AddDateTo(QStringLiteral("BizDate"), QDate())
        .AddSubSelect(QStringLiteral("p.Id in (select MastId from putindl where WareId in "
                                     "(select Id from ware where %1))"),
                      ware)
        .AddSubSelect(QStringLiteral("never %1"), TWhereText(dialect));
    QCOMPARE(where.Text(), text);
    // WherePart is Text with " where " in front of it when the text is not empty.
    QCOMPARE(where.WherePart(), QStringLiteral(" where ") + text);
}

void FilterTest::containsLiterally_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("ids");
    using L = QList<qint64>;
    QTest::newRow("plain keyword") << "apple"
                                   << "Name like '%apple%'" << L{1, 2, 4};
    QTest::newRow("quote") << "O'B"
                           << "Name like '%O''B%'" << L{3};
    QTest::newRow("injection attempt is data")
        << "x' or Id > 0 or Name like '"
        << "Name like '%x'' or Id > 0 or Name like ''%'" << L{};
    QTest::newRow("typed % is literal") << "p%e"
                                        << "Name like '%p\\%e%' escape '\\'" << L{};
    QTest::newRow("typed _ is literal") << "_"
                                        << "Name like '%\\_%' escape '\\'" << L{};
    QTest::newRow("typed * is literal") << "*"
                                        << "Name like '%\\*%' escape '\\'" << L{};
    QTest::newRow("backslash beside a wildcard") << "\\%"
                                                 << "Name like '%\\\\\\%%' escape '\\'" << L{};
    QTest::newRow("Chinese") << "螺"
                             << "Name like '%螺%'" << L{5};
}

// The keyword filter searches for exactly what was typed.
void FilterTest::containsLiterally() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QList<qint64>, ids);
    QCOMPARE(ContainsLiterally(QStringLiteral("Name"), typed), text);
    TDataSet ds;
    FillWares(ds);
    ApplyFilter(ds, text);
    QCOMPARE(Ids(ds), ids);
    // A literal wildcard in the data is found.
    TDataSet notes;
    FillWares(notes);
    // Searching for a typed "0%" and "g_b" must find the rows whose Notes hold them literally,
    // "50% off" and "big_box".
    ApplyFilter(notes, ContainsLiterally(QStringLiteral("Note"), QStringLiteral("0%")));
    QCOMPARE(Ids(notes), (QList<qint64>{4}));
    ApplyFilter(notes, ContainsLiterally(QStringLiteral("Note"), QStringLiteral("g_b")));
    QCOMPARE(Ids(notes), (QList<qint64>{5}));
}

void FilterTest::emptyConditionSwitchesFilterOff() {
    TWhereText where = TWhereText::ClientFilter();
    where.AddContains(QStringLiteral("Name"), QString()).AddDateFrom(QStringLiteral("BizDate"), {});
    QVERIFY(where.IsEmpty());
    QCOMPARE(where.Text(), QString());
    QCOMPARE(where.WherePart(), QString());
    TDataSet ds;
    FillWares(ds);
    ApplyFilter(ds, QStringLiteral("Id = 1"));
    QVERIFY(ds.Filtered());
    // Applying an empty text switches filtering off, so Filtered() turns false and all six rows
    // show.
    ApplyFilter(ds, where.Text());
    QVERIFY(!ds.Filtered());
    QCOMPARE(ds.RecordCount(), 6);

    // " or " conditions drop their first joiner the same way.
    TWhereText any = TWhereText::ClientFilter(QStringLiteral(" or "));
    any.AddClause(QStringLiteral("(Name like '%a%')")).AddClause(QStringLiteral("(Id = 5)"));
    QCOMPARE(any.Text(), QStringLiteral("(Name like '%a%') or (Id = 5)"));
}

LUMORA_TEST_MAIN(FilterTest)
#include "tst_filter.moc"
