/*
 * Writes rows through TRowWriter and reads them back with TQuerySet to check that values keep
 * their exact value, including text, dates, 64-bit integers and doubles. It also checks the order
 * in which head and line rows are written, and what happens when an insert fails. QtTest runs init
 * before each test and cleanup after it. init opens a database through OpenEmptyTestDatabase and
 * creates a head table and a line table whose MastId references head. A line writer built with the
 * head writer as its last argument is flushed alone, and the head rows are expected to reach the
 * table first.
 */
#include <QtTest/QTest>

#include "data/QuerySet.h"
#include "data/RowWriter.h"
#include "support/TestSupport.h"

// The multi-row insert writer: every value arrives as it was given, on both back ends.

class RowWriterTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void valuesArriveExactly();
    void parentRowsGoFirst();
    void failingInsertThrows();

private:
    TDatabase* db_ = nullptr;
};

void RowWriterTest::init() {
    db_ = new TDatabase(QStringLiteral("t_rowwriter"));
    QVERIFY(OpenEmptyTestDatabase(*db_));
    const bool pg = db_->IsServer();
    // Column types differ by back end: date and bigint on a server, DATETIME and INTEGER on
    // SQLite. Either way the dates and the Big values above the 32-bit range have a column to go
    // in.
    db_->Execute(QStringLiteral("create table head (Id integer primary key, Name varchar(50), "
                                "D %1, Big %2)")
                     .arg(pg ? "date" : "DATETIME", pg ? "bigint" : "INTEGER"));
    db_->Execute(QStringLiteral("create table line (Id integer primary key, MastId integer "
                                "references head (Id), F %1)")
                     .arg(pg ? "double precision" : "DOUBLE"));
}

void RowWriterTest::cleanup() {
    delete db_;
    db_ = nullptr;
}

// Numbers whose shortest decimal text SQLite would read a unit in the last place off, rounded
// amounts, sums with binary noise, texts with quotes, Nulls; more rows than one statement holds.
void RowWriterTest::valuesArriveExactly() {
    // 0.1 + 0.2 carries binary noise, since it is not the double nearest 0.3. 1e-300 lies near the
    // bottom of the normal range, and 1e15 + 0.5 needs all seventeen significant digits. i % 10
    // cycles through the list, so row 12 gets 741.382047.
    const QList<double> numbers{
        732.717962, -928668.6113484621, 741.382047, 0.1 + 0.2, 33.33, 99.99, 1e-300,
        -2.5,       1e15 + 0.5,         0.0};
    // Two full statements plus 7 rows, so the writer crosses a batch boundary and ends with a
    // part-filled batch; a RowsPerStatement of 100 would give 207 rows.
    const int rows = TRowWriter::RowsPerStatement * 2 + 7;
    {
        // The writers live in this block, so they are gone before the read-back query opens.
        TRowWriter heads(*db_, QStringLiteral("head"), {"Id", "Name", "D", "Big"});
        TRowWriter lines(*db_, QStringLiteral("line"), {"Id", "MastId", "F"}, &heads);
        for (int i = 0; i < rows; ++i) {
            // Every third row (i = 0, 3, 6, ...) writes a Null name; the others get a name with an
            // apostrophe and a non-ASCII character. Big starts at 5000000000, above the 32-bit
            // range, so a truncated write would show.
            heads.Add({i + 1,
                       i % 3 == 0 ? QVariant(QString())
                                  : QVariant(QStringLiteral("O'Brien %1 甲").arg(i)),
                       QDate(2026, 1, 1).addDays(i), qint64(5000000000) + i});
            lines.Add({i + 1, i + 1, numbers[i % numbers.size()]});
        }
        // Only the lines writer is flushed. The heads must reach the table through it, or the join
        // below would return fewer rows than were written.
        lines.Flush();
    }
    TQuerySet set(db_);
    TField* name = set.AddField(TFieldKind::Text, QStringLiteral("Name"));
    TField* date = set.AddField(TFieldKind::DateTime, QStringLiteral("D"));
    TField* big = set.AddField(TFieldKind::Integer, QStringLiteral("Big"));
    TField* f = set.AddField(TFieldKind::Float, QStringLiteral("F"));
    QCOMPARE(set.OpenSql(QStringLiteral("select h.Name, h.D, h.Big, l.F from head h join line l on "
                                        "l.MastId=h.Id order by h.Id")),
             rows);
    for (int i = 0; i < rows; ++i) {
        QCOMPARE(name->IsNullAt(i), i % 3 == 0);
        if (i % 3)
            QCOMPARE(name->StringAt(i), QStringLiteral("O'Brien %1 甲").arg(i));
        QCOMPARE(date->ValueAt(i).toDate(), QDate(2026, 1, 1).addDays(i));
        QCOMPARE(big->IntegerAt(i), qint64(5000000000) + i);
        const double want = numbers[i % numbers.size()];
        // The comparison is exact. Printed with 17 significant digits, two different doubles never
        // show the same text, so a failure names both values precisely.
        if (f->FloatAt(i) != want)
            QFAIL(qPrintable(QStringLiteral("row %1: %2 read back as %3")
                                 .arg(i)
                                 .arg(want, 0, 'g', 17)
                                 .arg(f->FloatAt(i), 0, 'g', 17)));
    }
}

// Lines refer to their heads: flushing the lines writes the heads held so far first.
void RowWriterTest::parentRowsGoFirst() {
    TRowWriter heads(*db_, QStringLiteral("head"), {"Id", "Name", "D", "Big"});
    TRowWriter lines(*db_, QStringLiteral("line"), {"Id", "MastId", "F"}, &heads);
    heads.Add({1, QStringLiteral("a"), QDate(2026, 1, 1), 1});
    lines.Add({1, 1, 1.5});
    lines.Flush();
    TQuerySet set(db_);
    set.AddField(TFieldKind::Integer, QStringLiteral("N"));
    QCOMPARE(set.OpenSql(QStringLiteral("select count(*) as N from line")), 1);
    QCOMPARE(set.Field(0)->AsInteger(), qint64(1));
}

void RowWriterTest::failingInsertThrows() {
    TRowWriter lines(*db_, QStringLiteral("line"), {"Id", "MastId", "F"});
    lines.Add({1, 77, 1.0});  // no head 77
    // Add only holds the row, and this writer has no head writer to write first. The foreign-key
    // violation must therefore come out of Flush as EDatabaseError.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, lines.Flush());
}

LUMORA_TEST_MAIN(RowWriterTest)
#include "db_rowwriter.moc"
