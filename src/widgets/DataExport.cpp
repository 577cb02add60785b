/*
 * Maps the export wizard's formats to their captions, filters and extensions, and runs one export
 * of a data set's view. ExportDataSet freezes the set with TFrozenSet and wraps the caller's
 * progress so a stop can be told apart from a write failure. It then dispatches through Write to
 * the writers of GridExport: the delimited writer runs inside a QSaveFile here, while the page and
 * workbook writers open their own files.
 */
#include "widgets/DataExport.h"

#include <QFileInfo>
#include <QSaveFile>
#include <functional>

#include "data/DataSet.h"

const QList<TExportFormatInfo>& ExportFormats() {
    // Built once on first use. Its order must match the values of TExportFormat, because
    // ExportFormatInfo indexes it by the enum's integer.
    static const QList<TExportFormatInfo> formats = {
        {TExportFormat::Text, QStringLiteral("文本文件 (*.txt)"), QStringLiteral("文本文件(*.txt)"),
         QStringLiteral("txt")},
        {TExportFormat::Xls, QStringLiteral("Microsoft Excel电子表格 (*.xls)"),
         QStringLiteral("Microsoft Excel 电子表格 (*.xls)"), QStringLiteral("xls")},
        {TExportFormat::Html, QStringLiteral("网页 (*.html)"),
         QStringLiteral("网页文件(*.htm *.html)"), QStringLiteral("html")},
        {TExportFormat::Csv, QStringLiteral("CSV文件 (*.csv)"), QStringLiteral("CSV文件(*.csv)"),
         QStringLiteral("csv")},
        {TExportFormat::Xlsx, QStringLiteral("Excel 工作簿 (*.xlsx)"),
         QStringLiteral("Excel 工作簿(*.xlsx)"), QStringLiteral("xlsx")},
    };
    return formats;
}

const TExportFormatInfo& ExportFormatInfo(TExportFormat format) {
    return ExportFormats()[int(format)];
}

bool ExportFormatByName(const QString& name, TExportFormat* format) {
    // The comparison ignores case, so "XLSX" finds Xlsx, while "htm" finds nothing because only
    // "html" is listed.
    for (const TExportFormatInfo& f : ExportFormats())
        if (f.Extension.compare(name, Qt::CaseInsensitive) == 0) {
            *format = f.Format;
            return true;
        }
    return false;
}

QString WithExportExtension(const QString& fileName, TExportFormat format) {
    const QString extension = ExportFormatInfo(format).Extension;
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (name.isEmpty())
        return fileName;
    // A dot at position 0, as in ".profile", counts as no extension, so ".csv" is appended.
    if (dot <= 0)
        return fileName + QLatin1Char('.') + extension;
    // For "/tmp/a.b.txt" and Csv: name is "a.b.txt" and dot is 3, so the last 7 - 3 - 1 = 3
    // characters are cut and "csv" is added, giving "/tmp/a.b.csv".
    return fileName.left(fileName.size() - (name.size() - dot - 1)) + extension;
}

TExportColumns ExportColumnsOf(const TDataSet& set, const QList<int>& fieldIndexes) {
    TExportColumns columns;
    for (int index : fieldIndexes) {
        const TField* field = set.Field(index);
        // A field with no display label is titled by its field name.
        columns.append(
            {field->DisplayLabel.isEmpty() ? field->FieldName() : field->DisplayLabel, field});
    }
    return columns;
}

namespace {

// Keeps bound controls quiet while it lives and puts the current row back afterwards.
class TFrozenSet {
public:
    explicit TFrozenSet(TDataSet& set) : set_(set), bookmark_(set.Bookmark()) {
        set_.DisableControls();
    }
    // The row is restored while controls are still disabled, so when they are enabled again they
    // show the row they showed before.
    ~TFrozenSet() {
        set_.GotoBookmark(bookmark_);
        set_.EnableControls();
    }
    TFrozenSet(const TFrozenSet&) = delete;
    TFrozenSet& operator=(const TFrozenSet&) = delete;

private:
    TDataSet& set_;
    TDataSet::TBookmark bookmark_;
};

bool WriteTextFile(const QString& path, QString* error,
                   const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    // When the callback or the commit fails, nothing is committed, so QSaveFile drops its
    // temporary file and an existing file at path is left as it was.
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool Write(TDataSet& set, const TExportColumns& columns, TExportFormat format,
           TTextEncoding encoding, const QString& path, QString* error, bool* lossy,
           const TExportProgress& progress) {
    switch (format) {
        case TExportFormat::Text:
        case TExportFormat::Xls:
        case TExportFormat::Csv: {
            // Xls writes the same tab-separated bytes as Text; only Csv uses a comma.
            const QChar separator =
                format == TExportFormat::Csv ? QLatin1Char(',') : QLatin1Char('\t');
            return WriteTextFile(path, error, [&](QIODevice& out) {
                return WriteDelimitedText(out, columns, &set, separator, encoding, lossy, progress);
            });
        }
        case TExportFormat::Html:
            return WriteHtmlTable(path, columns, &set, error, encoding, lossy, progress);
        case TExportFormat::Xlsx:
            // The workbook writer takes no encoding and never sets *lossy, so it stays false as
            // ExportDataSet set it.
            return WriteXlsxTable(path, columns, &set, error, progress);
    }
    return false;
}

}  // namespace

bool ExportDataSet(TDataSet& set, const TExportColumns& columns, TExportFormat format,
                   TTextEncoding encoding, const QString& path, QString* error, bool* lossy,
                   const TExportProgress& progress) {
    TFrozenSet frozen(set);
    if (lossy)
        *lossy = false;
    bool stopped = false;
    // This wrapper is always passed, even when the caller gave no progress, and it records whether
    // the caller asked to stop; with no caller progress it never stops.
    const TExportProgress watched = [&](int done, int total) {
        stopped = progress && !progress(done, total);
        return !stopped;
    };
    const bool written = Write(set, columns, format, encoding, path, error, lossy, watched);
    // A stop replaces whatever reason the writer left in *error with the cancel message.
    if (stopped && error)
        *error = QStringLiteral("导出已取消.");
    return written && !stopped;
}
