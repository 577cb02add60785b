#include "ImportFigures.h"

#include <QTemporaryDir>

#include "BenchConnection.h"
#include "BenchDatabases.h"
#include "BenchTimer.h"
#include "data/DataSet.h"
#include "data/Database.h"
#include "data/RowWriter.h"
#include "masterdata/Importers.h"
#include "widgets/GridExport.h"
#include "widgets/Importer.h"
#include "widgets/Workbook.h"

namespace {

// A workbook of `rows` wares titled by the ware importer's labels, written by the grid's own
// workbook writer; every ware unique.
bool WriteWares(const QString& path, int rows, QString* error) {
    TDataSet set;
    const QStringList labels = {
        QStringLiteral("助查码"), QStringLiteral("货号"),   QStringLiteral("品名"),
        QStringLiteral("规格"),   QStringLiteral("品牌"),   QStringLiteral("单位"),
        QStringLiteral("入库价"), QStringLiteral("出库价"), QStringLiteral("货位")};
    TExportColumns columns;
    for (int c = 0; c < labels.size(); ++c) {
        const bool number = c == 6 || c == 7;
        TField* f = set.CreateField(number ? TFieldKind::Float : TFieldKind::Text,
                                    QStringLiteral("F%1").arg(c), true, labels[c]);
        columns << TExportColumn{labels[c], f};
    }
    set.Open();
    for (int r = 0; r < rows; ++r) {
        const QVariant values[] = {QStringLiteral("IMP%1").arg(r),
                                   QStringLiteral("IM-%1").arg(r, 6, 10, QLatin1Char('0')),
                                   QStringLiteral("导入商品%1").arg(r % 997),
                                   QStringLiteral("%1x%2").arg(r % 50).arg(r % 7),
                                   QStringLiteral("品牌%1").arg(r % 13),
                                   QStringLiteral("个"),
                                   1.25 + r % 100,
                                   2.5 + r % 100,
                                   QStringLiteral("A-%1").arg(r % 40)};
        set.AppendRow(values, int(std::size(values)));
    }
    set.EndLoad();
    return WriteXlsxTable(path, columns, &set, error);
}

}  // namespace

ImportFigures::TFigures ImportFigures::Measure(const QString& backend, TBenchDatabases& databases,
                                               int rows) {
    TFigures f;
    f.Rows = rows;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wares.xlsx"));
    if (!WriteWares(path, rows, &f.Error))
        return f;
    TGenOptions options;
    options.Lines = 10000;
    const QString base = databases.Get(backend, options, &f.Error);
    if (base.isEmpty())
        return f;
    const QString storeUrl = databases.Copy(base, &f.Error);
    const QString insertUrl = storeUrl.isEmpty() ? QString() : databases.Copy(base, &f.Error);
    if (insertUrl.isEmpty())
        return f;
    {
        TDatabase db(QStringLiteral("lumora_bench_import"));
        if (!BenchConnection::Connect(db, storeUrl, false, &f.Error))
            return f;
        const double cpuStart = ProcessCpuMs();
        std::unique_ptr<TWorkbook> book;
        TSheetRows sheet;
        f.ReadMs = TimeMs([&] {
            book = TWorkbook::Open(path, &f.Error);
            if (book)
                book->ReadSheet(book->SheetNames().value(0), sheet, &f.Error);
        });
        if (!book || sheet.size() != rows + 1) {
            f.Error =
                QStringLiteral("the workbook read back %1 rows: %2").arg(sheet.size()).arg(f.Error);
            return f;
        }
        auto importer = Importers::New(TImportKind::Ware, db);
        const TImportSource source = TImportSource::FromSheet(sheet);
        bool converted = false;
        f.ConvertMs = TimeMs([&] {
            converted = importer->Convert(source, importer->PreMap(source.Columns), &f.Error);
        });
        if (!converted)
            return f;
        TImportProblems problems;
        bool stored = false;
        f.StoreMs = TimeMs([&] { stored = importer->StoreAll(db, &problems); });
        f.CpuMs = ProcessCpuMs() - cpuStart;
        if (!stored) {
            f.Error = QStringLiteral("the import was refused: %1")
                          .arg(problems.isEmpty() ? QString() : problems.first().Text());
            return f;
        }
        // The yardstick: the same rows as plain values, one multi-row insert in a transaction.
        const QStringList columns = {QStringLiteral("Id"),       QStringLiteral("LookId"),
                                     QStringLiteral("Code"),     QStringLiteral("Name"),
                                     QStringLiteral("PartNo"),   QStringLiteral("Brand"),
                                     QStringLiteral("Unit"),     QStringLiteral("InPrice"),
                                     QStringLiteral("OutPrice"), QStringLiteral("Location")};
        QList<QVariantList> values;
        TDataSet* set = importer->Set();
        for (int r = 0; r < set->RecordCount(); ++r) {
            QVariantList row{0};
            for (int c = 1; c < columns.size(); ++c)
                row << set->FieldByName(columns[c])->ValueAt(r);
            values << row;
        }
        TDatabase other(QStringLiteral("lumora_bench_insert"));
        if (!BenchConnection::Connect(other, insertUrl, false, &f.Error))
            return f;
        f.InsertMs = TimeMs([&] {
            other.InTrans([&] {
                qint64 id = other.NewKey(QStringLiteral("ware"));
                TRowWriter writer(other, QStringLiteral("ware"), columns);
                for (QVariantList& row : values) {
                    row[0] = id++;
                    writer.Add(row);
                }
                writer.Flush();
                return true;
            });
        });
    }
    databases.Remove(storeUrl);
    databases.Remove(insertUrl);
    return f;
}
