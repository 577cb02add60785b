#include "ExportFigures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchTimer.h"
#include "GridFigures.h"
#include "data/DataSet.h"
#include "widgets/DataExport.h"

namespace ExportFigures {

TFigures Measure(const QString& format, int rows) {
    TFigures f;
    TExportFormat kind;
    if (!ExportFormatByName(format, &kind)) {
        f.Error = QStringLiteral("no export format %1").arg(format);
        return f;
    }
    std::unique_ptr<TDataSet> set = GridFigures::LargeSet(rows);
    QList<int> all;
    for (int i = 0; i < set->FieldCount(); ++i)
        all << i;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.") + format);
    f.SetKiB = ReadMemoryStatus().RssKiB;
    bool ok = false;
    QString error;
    f.Ms = TimeMs([&] {
        ok =
            ExportDataSet(*set, ExportColumnsOf(*set, all), kind, TTextEncoding::Gbk, path, &error);
    });
    if (!ok)
        f.Error = error;
    f.PeakKiB = ReadMemoryStatus().PeakKiB;
    f.Rows = set->RecordCount();
    f.FileBytes = QFileInfo(path).size();
    return f;
}

int RunChild(const QString& format, int rows) {
    const TFigures f = Measure(format, rows);
    if (!f.Error.isEmpty()) {
        std::fprintf(stderr, "%s\n", f.Error.toUtf8().constData());
        return 1;
    }
    std::printf("ms: %.3f\nrows: %lld\nset_kib: %lld\npeak_kib: %lld\nfile_bytes: %lld\n", f.Ms,
                qint64(f.Rows), f.SetKiB, f.PeakKiB, qint64(f.FileBytes));
    return 0;
}

TFigures InChild(const QString& format, int rows) {
    TFigures f;
    QMap<QString, QString> values;
    if (!RunBenchChild({QStringLiteral("--child"), QStringLiteral("export-") + format,
                        QStringLiteral("--export-rows"), QString::number(rows)},
                       &values)) {
        f.Error = QStringLiteral("the %1 export run failed").arg(format);
        return f;
    }
    f.Ms = values.value(QStringLiteral("ms")).toDouble();
    f.Rows = values.value(QStringLiteral("rows")).toLongLong();
    f.SetKiB = values.value(QStringLiteral("set_kib")).toLongLong();
    f.PeakKiB = values.value(QStringLiteral("peak_kib")).toLongLong();
    f.FileBytes = values.value(QStringLiteral("file_bytes")).toLongLong();
    return f;
}

}  // namespace ExportFigures
