/*
 * Compares what TQuerySet reads through the back end's native reader with what it reads through
 * QSqlQuery, switching between them with SetNativeReads. One connection, db_, is opened in
 * initTestCase and shared by every slot, and CreateTable fills table nt with six rows of edge
 * values. TEverySet and SelectEvery read each source expression once for every field kind. Cells
 * renders the results as text lists that compare exactly. Load switches the read path and opens
 * the set, then restores native reads. Further slots cover parameters, large results, failures and
 * visibility inside and outside transactions.
 */
#include <QSqlQuery>
#include <QtTest/QTest>

#include "data/FieldValue.h"
#include "data/NativeRows.h"
#include "data/QuerySet.h"
#include "support/TestSupport.h"

// The sets read rows through the back end's own client library when they can, and through
// QSqlQuery otherwise. Both must give every set the same cells.

namespace {

// The seven kinds each expression is read as; this order fixes the column order shared by
// SelectEvery, TEverySet and the null list in sameCellsBothWays.
const TFieldKind AllKinds[] = {TFieldKind::Integer, TFieldKind::Float, TFieldKind::DateTime,
                               TFieldKind::Boolean, TFieldKind::Text,  TFieldKind::Memo,
                               TFieldKind::Binary};

// Short suffix used in field names and column aliases; the final empty return covers a value
// outside the listed kinds.
QString KindName(TFieldKind kind) {
    switch (kind) {
        case TFieldKind::Integer:
            return QStringLiteral("int");
        case TFieldKind::Float:
            return QStringLiteral("float");
        case TFieldKind::DateTime:
            return QStringLiteral("date");
        case TFieldKind::Boolean:
            return QStringLiteral("bool");
        case TFieldKind::Text:
            return QStringLiteral("text");
        case TFieldKind::Memo:
            return QStringLiteral("memo");
        case TFieldKind::Binary:
            return QStringLiteral("bin");
    }
    return QString();
}

void CreateTable(TDatabase& db) {
    const bool pg = db.IsServer();
    db.Execute(QStringLiteral("create table nt (Id integer primary key, I integer, F %1, "
                              "T varchar(100), D %2, DT %3, B boolean, M %4, Bin %5)")
                   .arg(pg ? "double precision" : "DOUBLE", pg ? "date" : "DATETIME",
                        pg ? "timestamp(0)" : "DATETIME", pg ? "text" : "TEXT",
                        pg ? "bytea" : "BLOB"));
    struct TRow {
        QVariant i, f, t, d, dt, b, m, bin;
    };
    const QVariant none;
    // Six rows chosen for conversions. Row 3 is all null, and row 2 has an empty text and an empty
    // byte array. Row 4 holds the 32-bit integer maximum and 1e300, and rows 4 to 6 store texts
    // that look like numbers, dates or booleans. Row 5 has a null flag and blob, and row 6 a null
    // date pair plus a float needing 17 digits.
    const QList<TRow> rows = {
        {1, 2.5, QStringLiteral("甲"), QDate(2026, 1, 5),
         QDateTime(QDate(2026, 1, 5), QTime(9, 7, 3)), true, QStringLiteral("备注\r\n两行"),
         QByteArray("\x00\x01\xff", 3)},
        {-7, -0.1, QStringLiteral(""), QDate(1999, 12, 31),
         QDateTime(QDate(2000, 2, 29), QTime(23, 59, 59)), false, QStringLiteral("x"),
         QByteArray("")},
        {none, none, none, none, none, none, none, none},
        {2147483647, 1e300, QStringLiteral("42"), QDate(2026, 2, 28),
         QDateTime(QDate(2026, 2, 28), QTime(0, 0)), true, QStringLiteral("2026-03-04"),
         QByteArray("abc")},
        {0, 3.0, QStringLiteral(" 17.5 "), QDate(2026, 12, 31),
         QDateTime(QDate(1970, 1, 1), QTime(0, 0, 1)), none, QStringLiteral("true"), none},
        {5, 0.30000000000000004, QStringLiteral("2026-7-8 10:11"), none, none, false,
         QStringLiteral("Ärger 😀"), QByteArray("\xe7\x94\xb2")},
    };
    // Ids run 1 to 6 in list order; later slots rely on Id 4 holding I=2147483647 and on six rows
    // in all.
    int id = 0;
    for (const TRow& r : rows)
        db.ExecSql(QStringLiteral("insert into nt (Id, I, F, T, D, DT, B, M, Bin) values (:Id, :I, "
                                  ":F, :T, :D, :DT, :B, :M, :Bin)"),
                   {DBParam(QStringLiteral("Id"), ++id), DBParam(QStringLiteral("I"), r.i),
                    DBParam(QStringLiteral("F"), r.f), DBParam(QStringLiteral("T"), r.t),
                    DBParam(QStringLiteral("D"), r.d), DBParam(QStringLiteral("DT"), r.dt),
                    DBParam(QStringLiteral("B"), r.b), DBParam(QStringLiteral("M"), r.m),
                    DBParam(QStringLiteral("Bin"), r.bin)});
}

// A set with one field of every kind for each source expression, named e<n>_<kind>.
class TEverySet : public TQuerySet {
public:
    // For 2 expressions this adds 14 fields, e0_int through e0_bin and then e1_int through e1_bin,
    // the same names SelectEvery gives as aliases.
    TEverySet(TDatabase* db, int expressions) : TQuerySet(db) {
        for (int e = 0; e < expressions; ++e)
            for (TFieldKind kind : AllKinds)
                AddField(kind, QStringLiteral("e%1_%2").arg(e).arg(KindName(kind)));
    }
};

// Emits each expression seven times, aliased per kind, so column n of the select feeds field n of
// TEverySet; from supplies the rest of the statement, leading space included.
QString SelectEvery(const QStringList& expressions, const QString& from) {
    QStringList columns;
    for (int e = 0; e < expressions.size(); ++e)
        for (TFieldKind kind : AllKinds)
            columns
                << QStringLiteral("%1 as e%2_%3").arg(expressions[e]).arg(e).arg(KindName(kind));
    return QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + from;
}

// Every cell of the set as text, with Nulls told apart from empty values.
QStringList Cells(const TDataSet& set) {
    // Each entry reads "row:field=text". Floats use 17 significant digits so any bit difference
    // between the two paths shows. Binary becomes hex so zero bytes and bytes that are not valid
    // text compare exactly.
    QStringList cells;
    for (int v = 0; v < set.RecordCount(); ++v)
        for (int f = 0; f < set.FieldCount(); ++f) {
            const TField* field = set.Field(f);
            const QVariant value = set.ValueAt(v, f);
            QString text = set.IsNullAt(v, f) ? QStringLiteral("<null>")
                                              : FieldValue::Text(value, field->Kind());
            if (field->Kind() == TFieldKind::Float && !set.IsNullAt(v, f))
                text = QString::number(value.toDouble(), 'g', 17);
            if (field->Kind() == TFieldKind::Binary && !set.IsNullAt(v, f))
                text = QString::fromLatin1(value.toByteArray().toHex());
            cells << QStringLiteral("%1:%2=%3").arg(v).arg(field->FieldName(), text);
        }
    return cells;
}

}  // namespace

class NativeRowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameCellsBothWays_data();
    void sameCellsBothWays();
    void parametersBothWays_data();
    void parametersBothWays();
    void manyRowsInBatches();
    void failingStatement_data();
    void failingStatement();
    void failureAfterManyRows_data();
    void failureAfterManyRows();
    void readInsideTransactionSeesItsWrites();
    void readOutsideTransactionLeavesNoneOpen();

private:
    QStringList Load(const QStringList& expressions, const QString& from, bool native,
                     const TDBParameters& params = {});
    // Owned connection shared by all slots, created in initTestCase and deleted in
    // cleanupTestCase.
    TDatabase* db_ = nullptr;
};

void NativeRowsTest::initTestCase() {
    db_ = new TDatabase(QStringLiteral("t_nativerows"));
    QVERIFY(OpenEmptyTestDatabase(*db_));
    CreateTable(*db_);
}

void NativeRowsTest::cleanupTestCase() {
    delete db_;
}

// Native reads are set back to true before either return. A negative row count means the open
// failed and yields the single entry "failed", which never equals a real cell list.
QStringList NativeRowsTest::Load(const QStringList& expressions, const QString& from, bool native,
                                 const TDBParameters& params) {
    db_->SetNativeReads(native);
    TEverySet set(db_, int(expressions.size()));
    const int rows = set.OpenSql(SelectEvery(expressions, from), params);
    db_->SetNativeReads(true);
    if (rows < 0)
        return {QStringLiteral("failed")};
    return Cells(set);
}

void NativeRowsTest::sameCellsBothWays_data() {
    QTest::addColumn<QStringList>("expressions");
    QTest::addColumn<QString>("from");
    const QString table = QStringLiteral(" from nt order by Id");
    QTest::newRow("stored columns")
        << QStringList{"I", "F", "T", "D", "DT", "B", "M", "Bin"} << table;
    QTest::newRow("expressions") << QStringList{"-1*I",         "I*2.5",  "F-F",   "null",
                                                "'2026-03-04'", "'盘盈'", "I+0.0", "Id=1"}
                                 << table;
    QTest::newRow("aggregates") << QStringList{"count(*)", "sum(I)",  "sum(F)", "max(T)",
                                               "min(D)",   "max(DT)", "avg(I)"}
                                << QStringLiteral(" from nt");
    // With no rows, count(*) is 0 and the other aggregates are null, yet one row still comes back,
    // so the cell list is not empty.
    QTest::newRow("aggregates over no rows")
        << QStringList{"count(*)", "sum(I)", "sum(F)", "max(D)"}
        << QStringLiteral(" from nt where Id<0");
    // The {nulls} marker is replaced in the slot by one null per column of the first select, so
    // the second member adds one all-null row for Id 2.
    QTest::newRow("union with a row of nulls")
        << QStringList{"I", "T"}
        << QStringLiteral(" from nt where Id=1 union all select {nulls} from nt where Id=2");
}

void NativeRowsTest::sameCellsBothWays() {
    QFETCH(QStringList, expressions);
    QFETCH(QString, from);
    // A second member of a union has as many columns as the first.
    QStringList nulls;
    // For 2 expressions that is 2 × 7 = 14 nulls.
    for (int i = 0; i < expressions.size() * int(std::size(AllKinds)); ++i)
        nulls << QStringLiteral("null");
    const QString sql =
        QString(from).replace(QLatin1String("{nulls}"), nulls.join(QStringLiteral(", ")));
    // The statement really takes the native way.
    QVERIFY(db_->NativeSelect(SelectEvery(expressions, sql), {}) != nullptr);
    const QStringList viaQt = Load(expressions, sql, false);
    // More than one cell is required, so two empty results cannot pass as a match.
    QVERIFY(viaQt.size() > 1);
    QCOMPARE(Load(expressions, sql, true), viaQt);
}

void NativeRowsTest::parametersBothWays_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QVariant>("value");
    // Each row binds one value of a different type into the where clause. The 64-bit case compares
    // against the 32-bit maximum in row 4, and the null text must select no row on either path.
    QTest::newRow("integer") << "I>:V" << QVariant(0);
    QTest::newRow("64-bit integer") << "I<:V" << QVariant(qint64(2147483647));
    QTest::newRow("double") << "F<:V" << QVariant(2.75);
    QTest::newRow("text") << "T=:V" << QVariant(QStringLiteral("甲"));
    QTest::newRow("date") << "D<=:V" << QVariant(QDate(2026, 1, 5));
    QTest::newRow("date and time")
        << "DT<:V" << QVariant(QDateTime(QDate(2026, 1, 5), QTime(9, 7, 4)));
    QTest::newRow("null text matches nothing") << "T=:V" << QVariant(QString());
}

void NativeRowsTest::parametersBothWays() {
    QFETCH(QString, where);
    QFETCH(QVariant, value);
    const QString from = QStringLiteral(" from nt where ") + where + QStringLiteral(" order by Id");
    const TDBParameters params{DBParam(QStringLiteral("V"), value)};
    const QStringList expressions{"Id", "T", "DT"};
    // Records prompts so that a failed open puts the back end's reason into the assertion message.
    PromptRecorder prompts;
    const QStringList viaQt = Load(expressions, from, false, params);
    QVERIFY2(!viaQt.contains(QStringLiteral("failed")), qPrintable(prompts.Last()));
    QCOMPARE(Load(expressions, from, true, params), viaQt);
}

// More rows than one batch of the reader and of the set's row store.
void NativeRowsTest::manyRowsInBatches() {
    // A recursive query yields 45000 rows; the spot checks cover the first and last rows and
    // neighbouring pairs in between, each value derived from its index plus one.
    const QString sql = QStringLiteral(
        "select x as N, x*0.5 as Half, 'r' || x as Name from (with recursive s(x) as (select 1 "
        "union all select x+1 from s where x<45000) select x from s) q order by x");
    TQuerySet set(db_);
    TField* n = set.AddField(TFieldKind::Integer, QStringLiteral("N"));
    TField* half = set.AddField(TFieldKind::Float, QStringLiteral("Half"));
    TField* name = set.AddField(TFieldKind::Text, QStringLiteral("Name"));
    QCOMPARE(set.OpenSql(sql), 45000);
    for (int v : {0, 999, 1000, 1023, 1024, 20999, 21000, 44999}) {
        QCOMPARE(n->IntegerAt(v), qint64(v + 1));
        QCOMPARE(half->FloatAt(v), (v + 1) * 0.5);
        QCOMPARE(name->StringAt(v), QStringLiteral("r%1").arg(v + 1));
    }
    set.SetFilter(QStringLiteral("Name='r44321'"));
    set.SetFiltered(true);
    QCOMPARE(set.RecordCount(), 1);
    QCOMPARE(n->AsInteger(), qint64(44321));
    // Texts written afterwards join those that were read.
    name->SetValue(QStringLiteral("r5"));
    set.Post();
    set.SetFilter(QStringLiteral("Name='r5'"));
    QCOMPARE(set.RecordCount(), 2);
    name->SetValue(QStringLiteral("new"));
    set.Post();
    QCOMPARE(set.RecordCount(), 1);
    set.SetFilter(QStringLiteral("Name='new'"));
    QCOMPARE(set.RecordCount(), 1);
}

void NativeRowsTest::failingStatement_data() {
    QTest::addColumn<bool>("native");
    QTest::newRow("native") << true;
    QTest::newRow("QSqlQuery") << false;
}

// A failing select shows the statement and the back end's reason and leaves the set closed;
// inside a transaction the caller can still roll back and go on.
void NativeRowsTest::failingStatement() {
    // Runs once per read path. After the -1 result the set must be inactive, and the prompt must
    // include the statement and the table name taken from the back end's reason.
    QFETCH(bool, native);
    db_->SetNativeReads(native);
    PromptRecorder prompts;
    TQuerySet set(db_);
    set.AddField(TFieldKind::Integer, QStringLiteral("I"));
    QCOMPARE(set.OpenSql(QStringLiteral("select I from no_such_table")), -1);
    QVERIFY(!set.Active());
    QVERIFY2(prompts.Last().contains(
                 QStringLiteral("SQL语句错误,原文如下:\r\nselect I from no_such_table")),
             qPrintable(prompts.Last()));
    QVERIFY(prompts.Last().contains(QStringLiteral("no_such_table"), Qt::CaseInsensitive));
    db_->BeginTrans();
    QCOMPARE(set.OpenSql(QStringLiteral("select I from no_such_table")), -1);
    db_->RollbackTrans();
    QCOMPARE(set.OpenSql(QStringLiteral("select I from nt where Id=1")), 1);
    QCOMPARE(set.Field(0)->AsInteger(), qint64(1));
    // Reset by hand because this slot does not go through Load.
    db_->SetNativeReads(true);
}

void NativeRowsTest::failureAfterManyRows_data() {
    // Reuses the two rows, native and QSqlQuery.
    failingStatement_data();
}

// A statement that fails after rows have come (an overflow at row 1500) fails as a whole, and
// the connection goes on serving.
void NativeRowsTest::failureAfterManyRows() {
    QFETCH(bool, native);
    db_->SetNativeReads(native);
    PromptRecorder prompts;
    TQuerySet set(db_);
    TField* n = set.AddField(TFieldKind::Integer, QStringLiteral("N"));
    // abs of the smallest 64-bit integer overflows at x=1500, after 1499 good rows. The open must
    // still return -1 rather than a partial set. The next read of Id 4 then returns 2147483647 on
    // the same connection.
    QCOMPARE(set.OpenSql(QStringLiteral(
                 "select case when x=1500 then abs(-9223372036854775807-1) else x end as N "
                 "from (with recursive s(x) as (select 1 union all select x+1 from s where "
                 "x<3000) select x from s) q;")),
             -1);
    QVERIFY(prompts.Last().contains(QStringLiteral("SQL语句错误")));
    QCOMPARE(set.OpenSql(QStringLiteral("select I as N from nt where Id=4")), 1);
    QCOMPARE(n->AsInteger(), qint64(2147483647));
    db_->SetNativeReads(true);
}

void NativeRowsTest::readInsideTransactionSeesItsWrites() {
    // Reads through the set inside the transaction see the uncommitted insert and update of Id 99
    // on the same connection; after the rollback the row is gone, so the last open returns 0.
    db_->BeginTrans();
    db_->ExecSql(QStringLiteral("insert into nt (Id, I) values (99, 990)"));
    TQuerySet set(db_);
    set.AddField(TFieldKind::Integer, QStringLiteral("I"));
    QCOMPARE(set.OpenSql(QStringLiteral("select I from nt where Id=99")), 1);
    QCOMPARE(set.Field(0)->AsInteger(), qint64(990));
    db_->ExecSql(QStringLiteral("update nt set I=991 where Id=99"));
    QCOMPARE(set.OpenSql(QStringLiteral("select I from nt where Id=99")), 1);
    QCOMPARE(set.Field(0)->AsInteger(), qint64(991));
    db_->RollbackTrans();
    QCOMPARE(set.OpenSql(QStringLiteral("select I from nt where Id=99")), 0);
}

// A read outside a transaction holds nothing afterwards: another connection can take the table
// for itself at once.
void NativeRowsTest::readOutsideTransactionLeavesNoneOpen() {
    TQuerySet set(db_);
    set.AddField(TFieldKind::Integer, QStringLiteral("I"));
    QCOMPARE(set.OpenSql(QStringLiteral("select I from nt order by Id")), 6);
    TDatabase other(QStringLiteral("t_nativerows_other"));
    QVERIFY(other.TryConnect(db_->ConnectionString(), nullptr));
    other.BeginTrans();
    // On PostgreSQL the nowait exclusive lock fails at once if anything still holds nt; on SQLite
    // the update and commit make the check.
    if (other.IsServer())
        other.Execute(QStringLiteral("lock table nt in access exclusive mode nowait"));
    other.ExecSql(QStringLiteral("update nt set I=I where Id=1"));
    other.CommitTrans();
}

LUMORA_TEST_MAIN(NativeRowsTest)
#include "db_nativerows.moc"
