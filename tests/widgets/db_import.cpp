/*
 * Tests the importers. A file is read with TWorkbook into a TImportSource, an importer of a given
 * kind pre-maps its columns by title, converts the rows into its review set, and stores them into
 * a fresh database. The tests cover each file format, each import kind and the example workbooks,
 * then the failure cases. Those are duplicate wares within the sheet and against stored ones,
 * several failing rows reported together, and conversion stopping at text in a number column.
 */
#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "data/DataSet.h"
#include "data/Database.h"
#include "masterdata/Importers.h"
#include "support/TestSupport.h"
#include "widgets/Importer.h"
#include "widgets/Workbook.h"

namespace {

// Reads only the first sheet. A file that cannot be opened ends the run through qFatal, since no
// test can go on without its source.
TImportSource ReadSource(const QString& path) {
    QString error;
    auto book = TWorkbook::Open(path, &error);
    if (!book)
        qFatal("%s", qPrintable(error));
    TSheetRows rows;
    book->ReadSheet(book->SheetNames().first(), rows, &error);
    return TImportSource::FromSheet(rows);
}

// Always writes rows.csv in the directory and truncates it, so a second call with the same
// directory replaces the first file.
QString WriteCsv(const QTemporaryDir& dir, const QString& text) {
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
    return path;
}

// Returns the first column of the first row, or an invalid QVariant when there is no row, which
// Count turns into 0.
QVariant Scalar(TDatabase& db, const QString& sql) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, sql, {});
    return q.next() ? q.value(0) : QVariant();
}

int Count(TDatabase& db, const QString& table) {
    return Scalar(db, QStringLiteral("select count(*) from ") + table).toInt();
}

// Ware sheet titles. The sixth column, F, is the in-price that the number-column test fills with
// text.
const QString WareHead = QStringLiteral("货号,品名,规格,品牌,封装,入库价\n");

// Converts the sheet with its columns pre-mapped by title.
std::unique_ptr<TImporter> Converted(TDatabase& db, TImportKind kind, const TImportSource& source,
                                     QString* error = nullptr) {
    auto importer = Importers::New(kind, db);
    QString e;
    // Conversion errors go to the caller's string, or to a local one that is discarded. The
    // importer is returned even on failure so its set can still be inspected.
    importer->Convert(source, importer->PreMap(source.Columns), error ? error : &e);
    return importer;
}

}  // namespace

class TestImport : public QObject {
    Q_OBJECT
private:
    // A member reopened fresh by init before each test.
    TDatabase db_;

private slots:
    void init() { QVERIFY(OpenFreshTestDatabase(db_)); }

    // A ware sheet saved in each format maps completely by its titles, skips its blank rows and
    // stores what the sheet holds.
    void waresFromEveryFormat_data() {
        QTest::addColumn<QString>("file");
        for (const char* f : {"wares.xlsx", "wares.xls", "wares.ods", "wares.csv"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void waresFromEveryFormat() {
        QFETCH(QString, file);
        const TImportSource source = ReadSource(QFINDTESTDATA(QStringLiteral("import/") + file));
        auto importer = Importers::New(TImportKind::Ware, db_);
        const TImportMappings mappings = importer->PreMap(source.Columns);
        // Every one of the 15 ware targets must find a column by its title, so no mapping has a
        // negative column.
        QCOMPARE(mappings.size(), 15);
        for (const TImportMapping& m : mappings)
            QVERIFY2(m.Column >= 0, qPrintable(m.Target->FieldName()));
        QString error;
        QVERIFY2(importer->Convert(source, mappings, &error), qPrintable(error));
        // Two records come out of the file, because its blank rows are skipped.
        QCOMPARE(importer->Set()->RecordCount(), 2);

        const int before = Count(db_, QStringLiteral("ware"));
        // Reading only rows with an Id above the current maximum isolates the two new wares from
        // any already present.
        const int maxId =
            Scalar(db_, QStringLiteral("select coalesce(max(Id),0) from ware")).toInt();
        TImportProblems problems;
        QVERIFY(importer->StoreAll(db_, &problems));
        QVERIFY(problems.isEmpty());
        QCOMPARE(Count(db_, QStringLiteral("ware")), before + 2);
        QSqlQuery q = db_.NewQuery();
        db_.RunQuery(
            q,
            QStringLiteral("select LookId,Code,Name,Barcode,InPrice,OutPrice,MinQty,[Note],"
                           "CostId,ClassId from ware where Id>:Id order by Id"),
            {DBParam(QStringLiteral("Id"), maxId)});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ZC"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("10001"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("轴承"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("6901234567890"));
        QCOMPARE(q.value(4).toDouble(), 12.5);
        QCOMPARE(q.value(6).toDouble(), 10.0);
        QVERIFY(q.value(9).isNull());
        QVERIFY(q.next());
        QCOMPARE(q.value(2).toString(), QStringLiteral("螺丝, 内六角"));
        // In the second row, the barcode is stored as an empty string while MinQty stays NULL.
        QCOMPARE(q.value(3).toString(), QString(""));
        QCOMPARE(q.value(5).toDouble(), 4.25);
        QVERIFY(q.value(6).isNull());
        QCOMPARE(q.value(7).toString(), QStringLiteral("含\"引号\""));
        QCOMPARE(q.value(8).toInt(), 1);
    }

    // Every kind maps its sheet by the labels of its fields and stores the rows.
    void everyKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("targets");
        QTest::newRow("ware") << int(TImportKind::Ware) << "ware" << 15;
        QTest::newRow("house") << int(TImportKind::House) << "warehouse" << 4;
        QTest::newRow("supplier") << int(TImportKind::Supplier) << "supplier" << 14;
        QTest::newRow("client") << int(TImportKind::Client) << "client" << 14;
        QTest::newRow("dept") << int(TImportKind::Dept) << "department" << 6;
        QTest::newRow("employee") << int(TImportKind::Employee) << "employee" << 5;
    }
    void everyKind() {
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(int, targets);
        auto importer = Importers::New(TImportKind(kind), db_);
        QCOMPARE(importer->TargetFields().size(), targets);
        QStringList titles, values;
        for (TField* f : importer->TargetFields()) {
            titles << f->DisplayLabel;
            // Number fields get "1" and the others get "x", so every cell converts to its field's
            // kind.
            const bool number = f->Kind() == TFieldKind::Float || f->Kind() == TFieldKind::Integer;
            values << (number ? QStringLiteral("1") : QStringLiteral("x"));
        }
        QTemporaryDir dir;
        const TImportSource source =
            ReadSource(WriteCsv(dir, titles.join(',') + "\n" + values.join(',') + "\n"));
        QString error;
        QVERIFY2(importer->Convert(source, importer->PreMap(source.Columns), &error),
                 qPrintable(error));
        const int before = Count(db_, table);
        QVERIFY(importer->StoreAll(db_));
        QCOMPARE(Count(db_, table), before + 1);
        // Each target table is expected to store the Name field as text, so the newest row's Name
        // reads back as "x".
        QCOMPARE(
            Scalar(
                db_,
                QStringLiteral("select Name from %1 where Id=(select max(Id) from %1)").arg(table))
                .toString(),
            QStringLiteral("x"));
    }

    // The example workbook beside the program maps completely by its titles and its two rows
    // store.
    void exampleWorkbooks_data() { everyKind_data(); }
    void exampleWorkbooks() {
        QFETCH(int, kind);
        QFETCH(QString, table);
        auto importer = Importers::New(TImportKind(kind), db_);
        // The example workbook is looked up by its ExampleName beside the running test executable.
        const TImportSource source = ReadSource(QCoreApplication::applicationDirPath() +
                                                QLatin1Char('/') + importer->ExampleName());
        const TImportMappings mappings = importer->PreMap(source.Columns);
        for (const TImportMapping& m : mappings)
            QVERIFY2(m.Column >= 0, qPrintable(m.Target->DisplayLabel));
        QString error;
        QVERIFY2(importer->Convert(source, mappings, &error), qPrintable(error));
        QCOMPARE(importer->Set()->RecordCount(), 2);
        const int before = Count(db_, table);
        TImportProblems problems;
        QVERIFY2(importer->StoreAll(db_, &problems),
                 qPrintable(problems.isEmpty() ? QString() : problems[0].Text()));
        QCOMPARE(Count(db_, table), before + 2);
    }

    // Two equal wares in one sheet store neither (nor any other row), and each names the other
    // row; a ware equal to a stored one names the stored ware. A refused store changes nothing
    // in the database and marks the rows in the review set.
    void duplicateWares() {
        QTemporaryDir dir;
        const TImportSource source =
            ReadSource(WriteCsv(dir, WareHead + "A1,甲,,,,1\nB2,乙,,,,2\nA1,甲,,,,3\n"));
        auto importer = Converted(db_, TImportKind::Ware, source);
        QCOMPARE(importer->Set()->RecordCount(), 3);
        const int before = Count(db_, QStringLiteral("ware"));
        TImportProblems problems;
        // One duplicate refuses the whole store, so B2 is not written either.
        QVERIFY(!importer->StoreAll(db_, &problems));
        QCOMPARE(Count(db_, QStringLiteral("ware")), before);
        QCOMPARE(problems.size(), 2);
        QCOMPARE(problems[0].SheetRow, 2);
        QVERIFY2(problems[0].Reason.contains(QStringLiteral("第4行")),
                 qPrintable(problems[0].Text()));
        QCOMPARE(problems[1].SheetRow, 4);
        QVERIFY(problems[1].Reason.contains(QStringLiteral("第2行")));
        TDataSet* set = importer->Set();
        // Only the two duplicate records carry a problem text in the review set, and B2's stays
        // empty.
        QVERIFY(!importer->ProblemFld->StringAt(0).isEmpty());
        QVERIFY(importer->ProblemFld->StringAt(1).isEmpty());
        QVERIFY(!importer->ProblemFld->StringAt(2).isEmpty());

        // Deleting a row on the review page keeps it out of the store.
        set->MoveTo(2);
        set->Delete();
        // Even with the set sorted by sheet row in descending order, B2 still gets the highest new
        // Id, as the check below confirms.
        set->SetSort(QStringLiteral("SheetRow desc"));  // new keys still follow the sheet
        QVERIFY(importer->StoreAll(db_, &problems));
        QVERIFY(problems.isEmpty());
        QCOMPARE(Count(db_, QStringLiteral("ware")), before + 2);
        QCOMPARE(Scalar(db_, "select count(*) from ware where Code='A1'").toInt(), 1);
        QCOMPARE(
            Scalar(db_, "select Code from ware where Id=(select max(Id) from ware)").toString(),
            QStringLiteral("B2"));

        // The same wares again: both are stored already.
        auto again = Converted(db_, TImportKind::Ware,
                               ReadSource(WriteCsv(dir, WareHead + "B2,乙,,,,2\nC3,丙,,,,3\n")));
        QVERIFY(!again->StoreAll(db_, &problems));
        // Only B2 is reported, because it is already stored. C3 is still not written because the
        // whole store is refused.
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems[0].SheetRow, 2);
        QVERIFY2(problems[0].Reason.contains(QStringLiteral("已有")),
                 qPrintable(problems[0].Text()));
        QCOMPARE(Count(db_, QStringLiteral("ware")), before + 2);
    }

    // Every failing row is reported at once: a missing name, a text longer than its field.
    void everyFailingRowReported() {
        QTemporaryDir dir;
        // A name of 21 characters, one more than the 20 that the reason text names.
        const QString longName(21, QChar(u'库'));
        const TImportSource source = ReadSource(WriteCsv(
            dir, QStringLiteral("名称,负责人\n一号库,张\n,李\n%1,王\n四号库,赵\n").arg(longName)));
        auto importer = Converted(db_, TImportKind::House, source);
        const int before = Count(db_, QStringLiteral("warehouse"));
        TImportProblems problems;
        // The store is refused, and the missing name on sheet row 3 and the long name on row 4 are
        // both reported in one call.
        QVERIFY(!importer->StoreAll(db_, &problems));
        QCOMPARE(problems.size(), 2);
        QCOMPARE(problems[0].SheetRow, 3);
        QCOMPARE(problems[0].Field, QStringLiteral("名称"));
        QCOMPARE(problems[1].SheetRow, 4);
        QVERIFY(problems[1].Reason.contains(QStringLiteral("20")));
        QCOMPARE(Count(db_, QStringLiteral("warehouse")), before);
    }

    // A text in a number column stops the conversion at its cell, naming the sheet row and
    // column; the rows converted before it stay.
    void textInNumberColumn_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");
        QTest::newRow("word") << "abc" << QStringLiteral("第3行 F列(入库价)");
        // The quotes make "1,200" a single CSV cell, and grouped digits are still refused as a
        // number.
        QTest::newRow("grouped digits") << "\"1,200\"" << QStringLiteral("第3行 F列(入库价)");
    }
    void textInNumberColumn() {
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const TImportSource source = ReadSource(
            WriteCsv(dir, WareHead + "A1,甲,,,,1.5\nB2,乙,,,," + cell + "\nC3,丙,,,,2\n"));
        QString error;
        auto importer = Converted(db_, TImportKind::Ware, source, &error);
        QVERIFY2(error.startsWith(expected), qPrintable(error));
        // The quote characters are removed from cell, and the error must quote the cell as it was
        // read.
        QVERIFY(error.contains(cell.remove('"')));
        // Only A1, the row before the bad cell, was converted. C3 after it was not.
        QCOMPARE(importer->Set()->RecordCount(), 1);
    }
};

LUMORA_TEST_MAIN(TestImport)
#include "db_import.moc"
