#pragma once

#include <QList>
#include <QString>

#include "widgets/GridExport.h"

class TDataSet;

// The formats of the export wizard, by their place in its format group.
enum class TExportFormat { Text = 0, Xls = 1, Html = 2, Csv = 3, Xlsx = 4 };

struct TExportFormatInfo {
    TExportFormat Format;
    QString ItemText;   // the format group's item
    QString Filter;     // the save dialog's filter
    QString Extension;  // the default extension, without the dot
};

// Every format in the order of the format group.
const QList<TExportFormatInfo>& ExportFormats();
const TExportFormatInfo& ExportFormatInfo(TExportFormat format);
// The format of a name as scripts give it ("txt", "xls", "html", "csv", "xlsx"); false when
// there is none of that name.
bool ExportFormatByName(const QString& name, TExportFormat* format);

// The file name with the format's default extension in place of the one it ends in, or added
// when it has none (an empty name, or a folder ending in a slash, stays as it is).
QString WithExportExtension(const QString& fileName, TExportFormat format);

// The columns of the fields at these indexes of the set, titled by their display labels.
TExportColumns ExportColumnsOf(const TDataSet& set, const QList<int>& fieldIndexes);

// Writes the rows of the set's view in the chosen columns to the file: TAB text (the .xls
// format writes the same bytes), CSV, a web page or a workbook; text files in the encoding.
// Controls bound to the set are not told of anything while it writes, and the current row is
// where it was afterwards. An existing file is replaced only by a complete export. False with
// the reason in *error when the file cannot be written or the progress stopped the export;
// *lossy tells whether a text held characters the encoding has no code for.
bool ExportDataSet(TDataSet& set, const TExportColumns& columns, TExportFormat format,
                   TTextEncoding encoding, const QString& path, QString* error,
                   bool* lossy = nullptr, const TExportProgress& progress = {});
