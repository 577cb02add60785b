/*
 * Exercises TQuerySet and TRecordSet against fresh client and item tables that init creates for
 * each test. It covers opening statements with named parameters, matching declared fields to
 * result columns, building undeclared fields from those columns, reporting a failing statement,
 * and in-memory work on an open set. TWhereText conditions are checked for how they treat quotes,
 * backslashes and LIKE wildcards on the active back end. A failing statement is seen through
 * PromptRecorder, which keeps the prompt texts, while parameter errors arrive as EDatabaseError.
 * The last test uses the process-wide AppDatabase and AppRecordSet.
 */
#include <QtTest/QTest>

#include "data/FieldValue.h"
#include "data/QuerySet.h"
#include "data/WhereText.h"
#include "support/TestSupport.h"

// Lets TFieldKind serve as a QTest data column and travel in a QVariant.
Q_DECLARE_METATYPE(TFieldKind)

namespace {

void CreateTables(TDatabase& db) {
    // The server gets its own types where SQLite takes DOUBLE and DATETIME. timestamp(0) keeps no
    // fraction of a second, which matches the whole-second values tested.
    const bool pg = db.IsServer();
    db.Execute(
        QStringLiteral("create table client (Id integer primary key, Name varchar(50), "
                       "LookId varchar(20))"));
    db.Execute(QStringLiteral("create table item (Id integer primary key, I integer, F %1, "
                              "T varchar(100), D %2, DT %3, B boolean)")
                   .arg(pg ? "double precision" : "DOUBLE", pg ? "date" : "DATETIME",
                        pg ? "timestamp(0)" : "DATETIME"));
}

void AddClient(TDatabase& db, int id, const QString& name) {
    db.ExecSql(QStringLiteral("insert into client(Id, Name) values(:Id, :Name)"),
               {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Name"), name)});
}

// The Ids of the clients the condition selects, in Id order; false with the message shown
// when the statement failed.
bool SelectClientIds(TDatabase& db, const TWhereText& where, QList<qint64>& ids, QString& error) {
    TQuerySet q(&db);
    q.AddField(TFieldKind::Integer, QStringLiteral("Id"));
    PromptRecorder rec;
    // WherePart's text is appended directly after the table name and before the order clause.
    const int rows = q.OpenSql(QStringLiteral("select Id from client") + where.WherePart() +
                               QStringLiteral(" order by Id"));
    // A failing statement shows up as a prompt rather than a throw, so the last prompt text
    // becomes the error, and any prompt at all counts as a failure.
    error = rec.Last();
    if (rows < 0 || !rec.Prompts.isEmpty())
        return false;
    for (int v = 0; v < q.RecordCount(); ++v)
        ids << q.Field(0)->IntegerAt(v);
    return true;
}

// The opening of the prompt text a failed statement produces, with CRLF line breaks around it.
const QString SqlErrorHead = QStringLiteral("\r\nSQL语句错误,原文如下:\r\n");

}  // namespace

class SetsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void maxOfEmptyTableReadsZero();
    void failingStatementShowsMessageAndReturnsMinusOne();
    void missingParameterIsAnError();
    void parametersRoundTrip_data();
    void parametersRoundTrip();
    void countsAndBigIntegers();
    void declaredFieldsMatchedWithoutCase();
    void missingDeclaredFieldNamed();
    void undeclaredFieldsFollowEachStatement();
    void columnTypeTakenFromValues();
    void undeclaredDateColumnsReadAsDates();
    void conditionWithQuoteFindsRowInjectsNothing_data();
    void conditionWithQuoteFindsRowInjectsNothing();
    void typedWildcardsMatchLiterally_data();
    void typedWildcardsMatchLiterally();
    void reopen();
    void joinValuesAndInMemoryDeletes();
    void appRecordSetAndClosedConnection();

private:
    TDatabase* db_ = nullptr;
};

void SetsTest::init() {
    db_ = new TDatabase(QStringLiteral("t_sets"));
    QVERIFY(OpenEmptyTestDatabase(*db_));
    CreateTables(*db_);
}

void SetsTest::cleanup() {
    delete db_;
    db_ = nullptr;
}

void SetsTest::maxOfEmptyTableReadsZero() {
    TRecordSet rs(db_);
    // An aggregate over no rows still gives one row, which holds Null.
    QCOMPARE(rs.OpenSql(QStringLiteral("select max(Id) from client")), 1);
    QVERIFY(rs.Field(0)->IsNull());
    // AsInteger reads the Null as 0.
    QCOMPARE(rs.Field(0)->AsInteger(), 0);
    AddClient(*db_, 7, QStringLiteral("a"));
    // The same set opens a second statement without being closed first.
    QCOMPARE(rs.OpenSql(QStringLiteral("select max(Id) from client")), 1);
    QCOMPARE(rs.Field(0)->AsInteger(), 7);
}

void SetsTest::failingStatementShowsMessageAndReturnsMinusOne() {
    PromptRecorder rec;
    TQuerySet q(db_);
    q.AddField(TFieldKind::Integer, QStringLiteral("Id"));
    // A statement that returns nothing gives 0, which is distinct from the -1 of a failure.
    QCOMPARE(q.OpenSql(QStringLiteral("select Id from client")), 0);
    const QString sql = QStringLiteral("select Id from nosuchtable where Id=:Id");
    // The failure leaves the set closed and empty and shows exactly one Info prompt. The prompt
    // holds the heading, the statement text, a second heading, and then the driver's own message.
    QCOMPARE(q.OpenSql(sql, {DBParam(QStringLiteral("Id"), 1)}), -1);
    QVERIFY(!q.Active());
    QCOMPARE(q.RecordCount(), 0);
    QCOMPARE(rec.Prompts.size(), 1);
    QCOMPARE(rec.Prompts[0].first, TPromptKind::Info);
    const QString head = SqlErrorHead + sql + QStringLiteral("\r\n\r\n错误提示:\r\n");
    QVERIFY2(rec.Last().startsWith(head), qPrintable(rec.Last()));
    // The text after the headings comes from the driver and names the missing table.
    const QString provider = rec.Last().mid(head.size());
    QVERIFY2(provider.contains(QLatin1String("nosuchtable")), qPrintable(provider));
    // The set works again afterwards.
    QCOMPARE(q.OpenSql(QStringLiteral("select Id from client")), 0);
    QVERIFY(q.Active());
}

void SetsTest::missingParameterIsAnError() {
    PromptRecorder rec;
    TQuerySet q(db_);
    try {
        // Code has no placeholder in the statement. The surplus parameter throws before any
        // prompt, and the error names it.
        q.OpenSql(QStringLiteral("select * from client where Id=:Id"),
                  {DBParam(QStringLiteral("Id"), 1), DBParam(QStringLiteral("Code"), 2)});
        QFAIL("no error");
    } catch (const EDatabaseError& e) {
        QVERIFY2(e.Message().contains(QLatin1String("Code")), qPrintable(e.Message()));
    }
    QVERIFY(rec.Prompts.isEmpty());
    QVERIFY(!q.Active());
    // Parameter names match without regard to case.
    QCOMPARE(q.OpenSql(QStringLiteral("select * from client where Id=:Id"),
                       {DBParam(QStringLiteral("ID"), 1)}),
             0);
}

void SetsTest::parametersRoundTrip_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<TFieldKind>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("read");  // as the declared field holds it

    // A date read through a DateTime field comes back as that day at midnight.
    const QDateTime day(QDate(2013, 1, 5), QTime(0, 0));
    const QDateTime moment(QDate(2013, 1, 5), QTime(10, 20, 30));
    QTest::newRow("integer") << "I" << TFieldKind::Integer << QVariant(-42)
                             << QVariant(qint64(-42));
    // 1234.5625 is 1234 + 9/16, exact in binary, so QCOMPARE can expect it unchanged.
    QTest::newRow("float") << "F" << TFieldKind::Float << QVariant(1234.5625)
                           << QVariant(1234.5625);
    QTest::newRow("text with quotes")
        << "T" << TFieldKind::Text << QVariant(QStringLiteral("O'Brien \"x\" ''y'' \\"))
        << QVariant(QStringLiteral("O'Brien \"x\" ''y'' \\"));
    QTest::newRow("Chinese text") << "T" << TFieldKind::Text << QVariant(QStringLiteral("螺丝刀"))
                                  << QVariant(QStringLiteral("螺丝刀"));
    QTest::newRow("date") << "D" << TFieldKind::DateTime << QVariant(QDate(2013, 1, 5))
                          << QVariant(day);
    QTest::newRow("date-time") << "DT" << TFieldKind::DateTime << QVariant(moment)
                               << QVariant(moment);
    QTest::newRow("true") << "B" << TFieldKind::Boolean << QVariant(true) << QVariant(true);
    QTest::newRow("false") << "B" << TFieldKind::Boolean << QVariant(false) << QVariant(false);
    QTest::newRow("null text") << "T" << TFieldKind::Text << QVariant() << QVariant();
    QTest::newRow("null integer") << "I" << TFieldKind::Integer << QVariant() << QVariant();
    QTest::newRow("null date") << "D" << TFieldKind::DateTime << QVariant() << QVariant();
}

// A value bound by name goes in and comes back, into a declared field of its kind and into a
// field made from the result column; a bound value also selects its row.
void SetsTest::parametersRoundTrip() {
    QFETCH(QString, column);
    QFETCH(TFieldKind, kind);
    QFETCH(QVariant, value);
    QFETCH(QVariant, read);
    db_->ExecSql(QStringLiteral("insert into item(Id, %1) values(:Id, :V)").arg(column),
                 {DBParam(QStringLiteral("Id"), 1), DBParam(QStringLiteral("V"), value)});
    // Row 2 holds Null in every column but Id, so only the select by Id picks row 1.
    db_->ExecSql(QStringLiteral("insert into item(Id) values(2)"));

    TQuerySet q(db_);
    q.AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
    TField* f = q.AddField(kind, column, 20, true, QStringLiteral("值"));
    QCOMPARE(f->DisplayWidth, 75);
    QCOMPARE(f->Size, 20);
    const QString sql = QStringLiteral("select Id, %1 from item where Id=:Id").arg(column);
    QCOMPARE(q.OpenSql(sql, {DBParam(QStringLiteral("Id"), 1)}), 1);
    QCOMPARE(f->IsNull(), !read.isValid());
    if (read.isValid())
        QCOMPARE(f->Value(), read);

    TRecordSet rs(db_);
    // The set without declared fields builds its fields from the result, and the lower-case
    // parameter name still matches. ToKind brings the column's value to the declared kind so it
    // compares with read.
    QCOMPARE(rs.OpenSql(sql, {DBParam(QStringLiteral("id"), 1)}), 1);
    QCOMPARE(rs.FieldCount(), 2);
    QCOMPARE(FieldValue::ToKind(rs.Field(1)->Value(), kind), read);

    // Skipped for Null: a comparison with Null is never true in SQL, so no row would match.
    if (value.isValid()) {
        TRecordSet byValue(db_);
        // Bound in the where clause, the value must select exactly row 1.
        QCOMPARE(byValue.OpenSql(QStringLiteral("select Id from item where %1=:V").arg(column),
                                 {DBParam(QStringLiteral("V"), value)}),
                 1);
        QCOMPARE(byValue.Field(0)->AsInteger(), 1);
    }
}

void SetsTest::countsAndBigIntegers() {
    for (int id = 1; id <= 3; ++id)
        AddClient(*db_, id, QStringLiteral("c%1").arg(id));
    TRecordSet rs(db_);
    // 5000000000 is above 2^31, so reading it as a 32-bit value would lose it.
    QCOMPARE(rs.OpenSql(QStringLiteral("select count(*) as Cnt, 5000000000 as Big from client")),
             1);
    QCOMPARE(rs.Field(0)->Kind(), TFieldKind::Integer);
    QCOMPARE(rs.Field(0)->AsInteger(), 3);
    QCOMPARE(rs.Field(1)->AsInteger(), Q_INT64_C(5000000000));

    TQuerySet q(db_);
    TField* cnt = q.AddField(TFieldKind::Integer, QStringLiteral("Cnt"));
    // A Float field declared over an integer column reads the converted value.
    TField* big = q.AddField(TFieldKind::Float, QStringLiteral("Big"));
    QCOMPARE(q.OpenSql(QStringLiteral("select count(*) as Cnt, 5000000000 as Big from client")), 1);
    QCOMPARE(cnt->AsInteger(), 3);
    QCOMPARE(big->AsFloat(), 5e9);
}

// PostgreSQL returns lower-case names; the declared fields find them.
void SetsTest::declaredFieldsMatchedWithoutCase() {
    AddClient(*db_, 1, QStringLiteral("甲"));
    TQuerySet q(db_);
    // The fields are declared as WareId, WareName, while the statement selects them in the reverse
    // order, so matching must go by name.
    TField* ware = q.AddField(TFieldKind::Integer, QStringLiteral("WareId"));
    TField* name = q.AddField(TFieldKind::Text, QStringLiteral("WareName"), 50);
    TField* calc = nullptr;
    {
        TDataSet& ds = q;
        calc = ds.CreateCalcField(TFieldKind::Text, QStringLiteral("Label"));
        // Label joins the name and the Id, giving 甲1 for client 1.
        ds.SetOnCalcFields([&](TDataSet&) {
            calc->SetValue(name->AsString() + QString::number(ware->AsInteger()));
        });
    }
    QCOMPARE(q.OpenSql(QStringLiteral("select Name as WareName, Id as WareId from client")), 1);
    QCOMPARE(ware->AsInteger(), 1);
    QCOMPARE(name->AsString(), QStringLiteral("甲"));
    QCOMPARE(calc->AsString(), QStringLiteral("甲1"));  // not looked for in the result
}

void SetsTest::missingDeclaredFieldNamed() {
    PromptRecorder rec;
    TQuerySet q(db_);
    q.AddField(TFieldKind::Integer, QStringLiteral("Id"));
    q.AddField(TFieldKind::Text, QStringLiteral("Missing"));
    // A declared field missing from the result fails the open like a statement error: -1, a closed
    // set, and one prompt naming the field.
    QCOMPARE(q.OpenSql(QStringLiteral("select Id from client")), -1);
    QVERIFY(!q.Active());
    QCOMPARE(rec.Prompts.size(), 1);
    QVERIFY2(rec.Last().startsWith(SqlErrorHead), qPrintable(rec.Last()));
    QVERIFY2(rec.Last().contains(QLatin1String("Missing")), qPrintable(rec.Last()));
}

// A set without declared fields takes its fields from each statement anew.
void SetsTest::undeclaredFieldsFollowEachStatement() {
    AddClient(*db_, 1, QStringLiteral("a"));
    AddClient(*db_, 2, QStringLiteral("b"));
    TRecordSet rs(db_);
    // One column here; the next statement must replace it rather than add to it.
    QCOMPARE(rs.OpenSql(QStringLiteral("select max(Id) from client")), 1);
    QCOMPARE(rs.FieldCount(), 1);
    QCOMPARE(rs.OpenSql(QStringLiteral("select Name, Id, Name as Other from client order by Id")),
             2);
    QCOMPARE(rs.FieldCount(), 3);
    // Lower-cased for the comparison, since the back ends report names in different case.
    QCOMPARE(rs.Field(0)->FieldName().toLower(), QStringLiteral("name"));
    QCOMPARE(rs.Field(1)->Kind(), TFieldKind::Integer);
    // FieldByName ignores case.
    QCOMPARE(rs.FieldByName(QStringLiteral("ID"))->AsInteger(), 1);
    // Repeated result names stay apart.
    QCOMPARE(rs.OpenSql(QStringLiteral("select Id, Id from client order by Id")), 2);
    QCOMPARE(rs.FieldCount(), 2);
    // Two columns both called Id must get names that differ even when case is ignored.
    QVERIFY(rs.Field(0)->FieldName().compare(rs.Field(1)->FieldName(), Qt::CaseInsensitive) != 0);
}

// SQLite tells an expression column's type by its first row; a Null first row or a whole
// number before a fraction must not lose what follows.
void SetsTest::columnTypeTakenFromValues() {
    TRecordSet rs(db_);
    // Column S holds Null, 2.5 and 3, so its kind must be Float although its first row tells
    // nothing. SumField skips the Null: 2.5 + 3 = 5.5.
    QCOMPARE(rs.OpenSql(QStringLiteral(
                 "select null as S, 1 as K union all select 2.5, 2 union all select 3, 3")),
             3);
    QCOMPARE(rs.Field(0)->Kind(), TFieldKind::Float);
    QVERIFY(rs.IsNullAt(0, 0));
    QCOMPARE(rs.Field(0)->FloatAt(1), 2.5);
    QCOMPARE(rs.Field(0)->FloatAt(2), 3.0);
    QCOMPARE(rs.SumField(rs.Field(0)), 5.5);

    // Here a whole number comes first, and 1 must not make the column Integer and cut off 2.5.
    QCOMPARE(rs.OpenSql(QStringLiteral("select 1 as S union all select 2.5")), 2);
    QCOMPARE(rs.Field(0)->FloatAt(0), 1.0);
    QCOMPARE(rs.Field(0)->FloatAt(1), 2.5);
}

// Fields made from the result columns have the same kinds on both back ends, though SQLite
// reports a date column as text.
void SetsTest::undeclaredDateColumnsReadAsDates() {
    const QDateTime moment(QDate(2013, 1, 5), QTime(10, 20, 30));
    // Row 1 sets D from a QDate, DT from a QDateTime, and T to date-like text. Row 2 leaves D and
    // DT Null and puts non-date text in T.
    db_->ExecSql(
        QStringLiteral("insert into item(Id, D, DT, T) values(1, :D, :DT, :T)"),
        {DBParam(QStringLiteral("D"), QDate(2013, 1, 5)), DBParam(QStringLiteral("DT"), moment),
         DBParam(QStringLiteral("T"), QStringLiteral("2013-01-05"))});
    db_->ExecSql(QStringLiteral("insert into item(Id, T) values(2, 'not a date')"));
    TRecordSet rs(db_);
    QCOMPARE(rs.OpenSql(QStringLiteral("select D, DT, T from item order by Id")), 2);
    QCOMPARE(rs.Field(0)->Kind(), TFieldKind::DateTime);
    QCOMPARE(rs.Field(1)->Kind(), TFieldKind::DateTime);
    QCOMPARE(rs.Field(0)->AsDate(), QDate(2013, 1, 5));
    QCOMPARE(rs.Field(1)->AsDateTime(), moment);
    // Row 2's D is Null.
    QVERIFY(rs.IsNullAt(1, 0));
    // A text column keeps its texts when one of them is no date.
    QCOMPARE(rs.Field(2)->Kind(), TFieldKind::Text);
    QCOMPARE(rs.Field(2)->StringAt(1), QStringLiteral("not a date"));
    // An in-memory filter on the date range keeps only row 1, since row 2's DT is Null.
    ApplyFilter(rs, QStringLiteral("DT >= '2013-01-05' and DT < '2013-01-06'"));
    QCOMPARE(rs.RecordCount(), 1);
}

void SetsTest::conditionWithQuoteFindsRowInjectsNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<qint64>>("ids");
    using L = QList<qint64>;
    // The rows are 1 O'Brien, 2 Smith, 3 a\b and 4 ab\.
    QTest::newRow("quote") << "O'Brien" << L{1};
    QTest::newRow("quote, other case") << "o'brien" << L{1};
    // An injection attempt must match nothing, and the table still holds four rows afterwards.
    QTest::newRow("or injection") << "x' or '1'='1" << L{};
    QTest::newRow("statement injection") << "'; delete from client; --" << L{};
    QTest::newRow("backslash") << "a\\b" << L{3};
    QTest::newRow("trailing backslash") << "b\\" << L{4};
    // Treated as a plain character, % does not let S%th match Smith.
    QTest::newRow("typed % is no wildcard") << "S%th" << L{};
}

void SetsTest::conditionWithQuoteFindsRowInjectsNothing() {
    QFETCH(QString, typed);
    QFETCH(QList<qint64>, ids);
    AddClient(*db_, 1, QStringLiteral("O'Brien"));
    AddClient(*db_, 2, QStringLiteral("Smith"));
    AddClient(*db_, 3, QStringLiteral("a\\b"));
    AddClient(*db_, 4, QStringLiteral("ab\\"));
    // Every LookId is Null, yet the expected Ids are found, so the LookId term with nothing typed
    // does not narrow the condition.
    TWhereText where(db_->Dialect());
    where.AddContains(QStringLiteral("Name"), typed).AddContains(QStringLiteral("LookId"), {});
    QList<qint64> found;
    QString error;
    QVERIFY2(SelectClientIds(*db_, where, found, error), qPrintable(error));
    QCOMPARE(found, ids);
    TRecordSet count(db_);
    // The count of four shows that no injected delete ran.
    QCOMPARE(count.OpenSql(QStringLiteral("select count(*) from client")), 1);
    QCOMPARE(count.Field(0)->AsInteger(), 4);
}

void SetsTest::typedWildcardsMatchLiterally_data() {
    QTest::addColumn<bool>("startsWith");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<qint64>>("ids");
    using L = QList<qint64>;
    // The names are 1 100%棉, 2 100元, 3 a_b, 4 axb, 5 x\%y, 6 x\y and 7 it'%s. 0% matches only name
    // 1; as a wildcard it would also match name 2.
    QTest::newRow("% contained") << false << "0%" << L{1};
    QTest::newRow("% leading") << true << "100%" << L{1};
    // A % on its own occurs in names 1, 5 and 7.
    QTest::newRow("% alone") << false << "%" << L{1, 5, 7};
    // A literal _ keeps axb (Id 4) out.
    QTest::newRow("_ contained") << false << "a_b" << L{3};
    QTest::newRow("_ leading") << true << "a_" << L{3};
    QTest::newRow("backslash and %") << false << "\\%" << L{5};
    // A lone backslash occurs in x\%y and x\y.
    QTest::newRow("backslash alone") << false << "\\" << L{5, 6};
    QTest::newRow("plain text still matches") << false << "100" << L{1, 2};
    // Names starting with A, case ignored: a_b and axb.
    QTest::newRow("case still ignored") << true << "A" << L{3, 4};
    QTest::newRow("quote beside %") << false << "'%" << L{7};
}

// A %, _ or backslash typed into a search is a character to find, on either back end.
void SetsTest::typedWildcardsMatchLiterally() {
    QFETCH(bool, startsWith);
    QFETCH(QString, typed);
    QFETCH(QList<qint64>, ids);
    const QStringList names = {QStringLiteral("100%棉"), QStringLiteral("100元"),
                               QStringLiteral("a_b"),    QStringLiteral("axb"),
                               QStringLiteral("x\\%y"),  QStringLiteral("x\\y"),
                               QStringLiteral("it'%s")};
    for (int i = 0; i < names.size(); ++i)
        AddClient(*db_, i + 1, names[i]);
    TWhereText where(db_->Dialect());
    if (startsWith)
        where.AddStartsWith(QStringLiteral("Name"), typed);
    else
        where.AddContains(QStringLiteral("Name"), typed);
    QList<qint64> found;
    QString error;
    QVERIFY2(SelectClientIds(*db_, where, found, error), qPrintable(error));
    QCOMPARE(found, ids);
}

void SetsTest::reopen() {
    AddClient(*db_, 1, QStringLiteral("a"));
    TQuerySet q(db_);
    q.Tag = 5;
    QCOMPARE(q.Reopen(), -1);  // never opened: stays closed
    QVERIFY(!q.Active());
    const QString sql = QStringLiteral("select Id, Name from client where Id>=:Id order by Id");
    QCOMPARE(q.OpenSql(sql, {DBParam(QStringLiteral("Id"), 1)}), 1);
    AddClient(*db_, 2, QStringLiteral("b"));
    // The sort set between the open and the reopen must survive the reopen.
    q.SetSort(QStringLiteral("Id desc"));
    // Reopen runs the same statement with the same parameters and sees row 2, which was added
    // after the first open.
    QCOMPARE(q.Reopen(), 2);
    QCOMPARE(q.SqlText(), sql);
    QCOMPARE(q.Params().size(), 1);
    QCOMPARE(q.Field(0)->AsInteger(), 2);  // the sort stays
    // Reopening leaves Tag as it was.
    QCOMPARE(q.Tag, 5);
    q.Close();
    // After Close there is nothing to reopen.
    QCOMPARE(q.Reopen(), -1);
    QVERIFY(!q.Active());
}

void SetsTest::joinValuesAndInMemoryDeletes() {
    AddClient(*db_, 1, QStringLiteral("a"));
    AddClient(*db_, 2, QStringLiteral("b"));
    TRecordSet rs(db_);
    TField* name = rs.AddField(TFieldKind::Text, QStringLiteral("Name"));
    QCOMPARE(rs.JoinValues(name, QStringLiteral("\r\n")), QString());  // closed
    QCOMPARE(rs.OpenSql(QStringLiteral("select Name from client order by Id")), 2);
    QCOMPARE(rs.JoinValues(name, QStringLiteral("\r\n")), QStringLiteral("a\r\nb"));
    // DataSet() of a record set is the set itself.
    QCOMPARE(rs.DataSet(), static_cast<TDataSet*>(&rs));

    rs.First();
    // Deletes act on the set's rows only: deleting the current first row leaves b.
    rs.DeleteCurrent();
    QCOMPARE(rs.JoinValues(name, QStringLiteral(",")), QStringLiteral("b"));
    rs.DeleteAll();
    QVERIFY(rs.IsEmpty());
    rs.DeleteCurrent();  // empty: nothing happens
    QCOMPARE(rs.JoinValues(name, QStringLiteral(",")), QString());
    // Nothing reached the database.
    TRecordSet count(db_);
    // The table still counts 2 rows.
    count.OpenSql(QStringLiteral("select count(*) from client"));
    QCOMPARE(count.Field(0)->AsInteger(), 2);
}

void SetsTest::appRecordSetAndClosedConnection() {
    // Connects the process-wide database to this test's database, where client is empty.
    QVERIFY(AppDatabase().TryConnect(db_->ConnectionString(), nullptr));
    TRecordSet& shared = AppRecordSet();
    // Each call returns the same shared set, bound to AppDatabase.
    QCOMPARE(&shared, &AppRecordSet());
    QCOMPARE(shared.Database(), &AppDatabase());
    AppDatabase().SetConnected(false);  // the next read opens it again
    QCOMPARE(shared.OpenSql(QStringLiteral("select max(Id) from client")), 1);
    // client is empty, so max(Id) is Null and reads as 0.
    QCOMPARE(shared.Field(0)->AsInteger(), 0);
    QVERIFY(AppDatabase().Connected());
    TQuerySet onApp;  // sets default to the process-wide connection
    QCOMPARE(onApp.Database(), &AppDatabase());
    AppDatabase().SetConnected(false);
}

LUMORA_TEST_MAIN(SetsTest)
#include "db_sets.moc"
